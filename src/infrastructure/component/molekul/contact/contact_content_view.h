#pragma once
// The tabs panel of the contact page: "Contact Link" and "Address" over the selected tab's
// body. The tab bar and the bodies follow the controller's tab state, so the tab chosen
// outlives the page.
#include <QPointer>
#include <QWidget>

class ContactContentAddress;
class ContactContentContactLink;
class ContactController;
class ContactTabList;
class QStackedWidget;
class QTabBar;

class ContactContentView : public QWidget {
    Q_OBJECT
public:
    explicit ContactContentView(ContactController* c, QWidget* parent = nullptr);
    QTabBar* tabBar() const { return tabs_; }
    QStackedWidget* bodies() const { return bodies_; }
    ContactContentContactLink* links() const { return links_; }
    ContactContentAddress* addresses() const { return addresses_; }
    // The body of tab `index`: 0 the links, 1 the addresses.
    ContactTabList* body(int index) const;

private:
    QPointer<ContactController> controller_;
    QTabBar* tabs_ = nullptr;
    QStackedWidget* bodies_ = nullptr;
    ContactContentContactLink* links_ = nullptr;
    ContactContentAddress* addresses_ = nullptr;
};
