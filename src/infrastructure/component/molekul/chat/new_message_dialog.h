#pragma once
// "New Message": a contact search that runs on its button, the contact rows with the chosen one
// framed, "Cancel" and "Start Message", which opens the private room shared with that contact.
// The same body serves "Participants" of a group room: there several contacts are chosen (a
// second tap unchooses), and contacts who are members already are greyed and cannot be chosen.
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

    // One person for a private room, or the participants to add to a group room.
    enum class Mode { OnePerson, Participants };

    explicit NewMessageBody(ChatController* controller, Mode mode = Mode::OnePerson, QWidget* parent = nullptr);
    // The rows shown, in order (objectName "<prefix>Contact", the prefix "newMessage" or
    // "participants"); the frame of a chosen one carries the property "chosen", that of a
    // member the property "member".
    QList<QFrame*> rows() const;

    // Gives the controller a new, empty contact search for a dialog that opens.
    static void freshSearch(ChatController* controller);
    // Shows the dialog on the controller; returns its route id.
    static int open(ChatController* controller);
    // The name a contact row shows: "" without a user, the e-mail without a first name, else the
    // present parts of first, middle and last name joined by single spaces.
    static QString contactName(const contact::contact_list::Datum& contact);

private:
    void rebuildRows();
    void markChosen();

    QString name(const char* part) const;
    void tap(const QString& key);

    QPointer<ChatController> controller_;
    Mode mode_;
    QWidget* list_ = nullptr;
    QVBoxLayout* rowsLayout_ = nullptr;
};
