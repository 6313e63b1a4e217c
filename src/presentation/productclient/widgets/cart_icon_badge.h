#pragma once
// The shop's cart icon: a white cart with, on request, a red badge holding a count.
#include <QToolButton>

class CartIconBadge : public QToolButton {
    Q_OBJECT
public:
    explicit CartIconBadge(bool withBadge = true, QWidget* parent = nullptr);
    // Shown as a whole number (3.0 gives "3").
    void setCount(double count);
    QString badgeText() const { return badge_; }
    static QString countText(double count);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool withBadge_;
    QString badge_ = QStringLiteral("0");
};
