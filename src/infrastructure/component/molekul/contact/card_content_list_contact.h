#pragma once
// The contacts content pane: the contact book while "Contact List" is chosen, else nothing.
#include <QPointer>
#include <QWidget>

class ContactController;

class CardContentListContact : public QWidget {
    Q_OBJECT
public:
    explicit CardContentListContact(ContactController* controller, QWidget* parent = nullptr);
    QWidget* shown() const { return shown_; }

private:
    void rebuild();
    QPointer<ContactController> controller_;
    QWidget* shown_ = nullptr;
    int shownIndex_ = -1;
};
