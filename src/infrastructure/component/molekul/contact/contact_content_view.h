#pragma once
// The tabs panel of the contact page: "Contact Link" and "Address" over the selected tab's
// body. The tab bar and the bodies follow the controller's tab state, so the tab chosen
// outlives the page.
#include <QPointer>
#include <QWidget>

class ContactController;
class QStackedWidget;
class QTabBar;

class ContactContentView : public QWidget {
    Q_OBJECT
public:
    explicit ContactContentView(ContactController* c, QWidget* parent = nullptr);
    QTabBar* tabBar() const { return tabs_; }
    QStackedWidget* bodies() const { return bodies_; }

private:
    QPointer<ContactController> controller_;
    QTabBar* tabs_ = nullptr;
    QStackedWidget* bodies_ = nullptr;
};
