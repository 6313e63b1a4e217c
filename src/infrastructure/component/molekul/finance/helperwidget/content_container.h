#pragma once
// The frame of every page pushed from the finance and billing screens: the app bar with the
// title (its back arrow closes the page without a result) over a white, softly shadowed box that
// holds the page and fills the rest.
#include <QWidget>

class GlobalAppBar;

class ContentContainer : public QWidget {
    Q_OBJECT
public:
    ContentContainer(const QString& title, QWidget* child, QWidget* parent = nullptr);
    GlobalAppBar* appBar() const { return appBar_; }
    QWidget* child() const { return child_; }

private:
    GlobalAppBar* appBar_ = nullptr;
    QWidget* child_ = nullptr;
};
