#pragma once
// The page frame of a main screen whose content is still to come: the app bar with the page's
// title over an empty state. Each such screen names its title and looks up its controller.
#include "platform/registry.h"

#include <QPointer>
#include <QWidget>

class PlaceholderScreen : public QWidget {
    Q_OBJECT
public:
    PlaceholderScreen(const QString& objectName, const QString& title, QWidget* parent = nullptr);
};

// A placeholder page that takes its controller of type C from the registry when it is built.
template <class C>
class PlaceholderPage : public PlaceholderScreen {
public:
    PlaceholderPage(const QString& objectName, const QString& title)
        : PlaceholderScreen(objectName, title), controller_(qb::Registry::instance().find<C>()) {}
    C* controller() const { return controller_; }

private:
    QPointer<C> controller_;
};
