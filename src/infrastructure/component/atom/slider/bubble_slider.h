#pragma once
#include <QSlider>

// A slider that shows its value in a bubble over the handle while it is dragged.
class BubbleSlider : public QSlider {
    Q_OBJECT
public:
    explicit BubbleSlider(QWidget* parent = nullptr);
    void setBubbleText(const QString& text);
    QString bubbleText() const { return bubble_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString bubble_;
};
