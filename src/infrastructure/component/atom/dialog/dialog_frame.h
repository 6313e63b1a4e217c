#pragma once
// The box of a modal dialog: the theme's dialog surface with corner radius 20 and a raised
// shadow, an empty title line, the content with a padding of 8 and a gap of 16 under it.
#include <QMargins>
#include <QWidget>

class DialogFrame : public QWidget {
    Q_OBJECT
public:
    DialogFrame(QWidget* content, QMargins titlePadding);
    QWidget* content() const { return content_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QWidget* content_;
};
