#pragma once
// The header box of the shop's pages: a frame in the category colour around the path of names,
// written in that colour, the last part optionally bold.
#include <QFrame>

class QLabel;

class ShopHeaderBox : public QFrame {
    Q_OBJECT
public:
    ShopHeaderBox(const QColor& color, const QString& text, const QString& boldTail, QWidget* parent = nullptr);
    // The whole path as shown.
    QString text() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor color_;
    QLabel* plain_;
    QLabel* bold_;
};
