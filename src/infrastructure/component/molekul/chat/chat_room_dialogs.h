#pragma once
// The dialogs of the open room, each on the kit's confirmation dialog: "Groups Info" (the
// record, its members and, for an administrator, "Add participants"), "Participants" (contacts
// to add), "Info Message" (who has read a message and who has not yet) and "Attach File" (the
// picked file's preview, its description and "Sent Message"). Each returns its route id.
#include <QString>
#include <QWidget>

class ChatController;
class ChatView;

class ChatRoomDialogs {
public:
    static int groupsInfo(ChatController* controller);
    static int participants(ChatController* controller);
    // For the message at `position` of the controller's list.
    static int infoMessage(ChatController* controller, int position);
    // `pane` lends the player of a video preview; closing the dialog pauses it.
    static int attachFile(ChatController* controller, ChatView* pane = nullptr);

    // A member, reader or sender: the user's name, or the e-mail when the name is empty.
    template <class User>
    static QString displayName(const User& user) {
        const QString name = user.name.value_or(QString());
        return name.isEmpty() ? user.email.value_or(QString()) : name;
    }
    // The count line of "Groups Info".
    static QString membersText(qsizetype count) { return QString::number(count) + QStringLiteral(" Members"); }
};
