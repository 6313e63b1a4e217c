#pragma once
// The page of "/contact": the app bar "Contact" over the menu pane and the contact book.
#include <QPointer>
#include <QWidget>

class ContactController;
class GlobalAppBar;
class OrganismContact;

class ContactScreen : public QWidget {
    Q_OBJECT
public:
    explicit ContactScreen(QWidget* parent = nullptr);
    ContactController* controller() const { return controller_; }
    GlobalAppBar* appBar() const { return appBar_; }
    OrganismContact* body() const { return body_; }

private:
    QPointer<ContactController> controller_;
    GlobalAppBar* appBar_ = nullptr;
    OrganismContact* body_ = nullptr;
};
