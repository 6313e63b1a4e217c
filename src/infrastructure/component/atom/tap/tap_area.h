#pragma once
#include <QWidget>

#include <functional>

// A widget that runs its tap on a left click released inside it (a press dragged out cancels).
class TapArea : public QWidget {
public:
    explicit TapArea(std::function<void()> onTap = {}, QWidget* parent = nullptr);
    void setOnTap(std::function<void()> onTap) { onTap_ = std::move(onTap); }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    std::function<void()> onTap_;
};
