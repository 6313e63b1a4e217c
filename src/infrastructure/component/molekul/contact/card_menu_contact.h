#pragma once
// The contacts menu pane: "Contact List", the only entry; a click shows and reloads the list.
#include <QPointer>
#include <QWidget>

class ContactController;
class MenuItem;

class CardMenuContact : public QWidget {
    Q_OBJECT
public:
    explicit CardMenuContact(ContactController* controller, QWidget* parent = nullptr);
    MenuItem* listEntry() const { return entry_; }

private:
    void updateEntry();
    QPointer<ContactController> controller_;
    MenuItem* entry_ = nullptr;
};
