#pragma once
// A box whose one child is made again by `build` on every `rebuild()`: the finance pickers and
// sections that follow a list and its loading state. The old child leaves the box at once and is
// deleted later (a handler of it may be running).
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>

class RebuildBox : public QWidget {
public:
    explicit RebuildBox(std::function<QWidget*()> build, QWidget* parent = nullptr)
        : QWidget(parent), build_(std::move(build)) {
        box_ = new QVBoxLayout(this);
        box_->setContentsMargins(0, 0, 0, 0);
    }
    void rebuild() {
        if (child_) {
            box_->removeWidget(child_);
            child_->hide();
            child_->setParent(nullptr);
            child_->deleteLater();
        }
        child_ = build_ ? build_() : nullptr;
        if (child_) box_->addWidget(child_);
    }
    QWidget* child() const { return child_; }

private:
    std::function<QWidget*()> build_;
    QVBoxLayout* box_ = nullptr;
    QPointer<QWidget> child_;
};
