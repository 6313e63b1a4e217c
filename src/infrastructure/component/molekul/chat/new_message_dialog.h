#pragma once
// "New Message": a contact search that runs on its button, the contact rows with the chosen one
// framed, "Cancel" and "Start Message", which opens the private room shared with that contact.
#include <QHash>
#include <QPointer>
#include <QWidget>

class ChatController;
class QFrame;
class QVBoxLayout;
namespace contact::contact_list {
struct Datum;
}

class NewMessageBody : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 300;

    explicit NewMessageBody(ChatController* controller, QWidget* parent = nullptr);
    // The rows shown, in order (objectName "newMessageContact"); the frame of the chosen one
    // carries the property "chosen".
    QList<QFrame*> rows() const;

    // Shows the dialog on the controller; returns its route id.
    static int open(ChatController* controller);
    // The name a contact row shows: "" without a user, the e-mail without a first name, else the
    // present parts of first, middle and last name joined by single spaces.
    static QString contactName(const contact::contact_list::Datum& contact);

private:
    void rebuildRows();
    void markChosen();

    QPointer<ChatController> controller_;
    QWidget* list_ = nullptr;
    QVBoxLayout* rowsLayout_ = nullptr;
};
