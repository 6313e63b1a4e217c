#pragma once
// One row of the chat room lists, as values: what the room is, its title, the time and preview of
// its last message, the read mark, the unread dot and whether it is the open room. Rows are
// painted by ListChatDelegate; a tap opens the room through `open`.
#include <QDateTime>
#include <QString>

#include <QCoroTask>

class ChatController;
class QImage;
class QPainter;
class QRect;
namespace chat::list_chat {
struct Datum;
}

struct ListChat {
    using Room = chat::list_chat::Datum;
    enum class Variant { Group, Private };
    enum class FileKind { None, Image, Video, Document };

    // What decides a row's mark and own messages; read from the controller.
    struct Context {
        QString idUser;
        int selectedIndex = -1;
        QString typeChat;
        QString idChat;
    };

    Variant variant = Variant::Private;
    bool isSelected = false;
    QString status;   // group: "Lead", "Bid" or anything else (a project)
    QString picture;  // private: the other member's picture URL
    QString file;
    QString title;
    QString body;
    bool isRead = false;
    bool isReadByMe = true;
    QString time;
    bool isMe = false;

    static ListChat group(const Room& room, int index, const Context& context);
    static ListChat personal(const Room& room, int index, const Context& context);
    // A group room without a record takes no row.
    static bool takesNoSpace(const Room& room, Variant variant);

    // "HH:mm" today, "Yesterday" up to one whole day back (or ahead), the English weekday up to
    // six, "d/M/y" beyond; a time with a zone is read on its UTC clock, one without as written.
    // An empty or unreadable time gives no text.
    static QString timeText(const QString& time, const QDateTime& now);

    struct Preview {
        FileKind kind = FileKind::None;
        QString text;
    };
    // The preview line of a last message: its body, or for a bodiless picture, video or document
    // "Images", "Video" or "Document"; files of other kinds show only their body.
    static Preview preview(const QString& body, const QString& file);
    // The icon asset of a file kind (none for FileKind::None).
    static QString kindIcon(FileKind kind);
    // The leading icon asset of a group row.
    static QString statusIcon(const QString& status);

    static constexpr int kHeight = 68;
    // Draws the row into `rect`; `picture` is the private row's loaded picture, or null.
    void paint(QPainter& p, const QRect& rect, const QImage* picture, bool highlighted, const QDateTime& now) const;

    // The tap: opens the room (leaving reply mode and the emoji picker of the room before), then
    // its read mark, which loads the first page and the list of its kind.
    static QCoro::Task<> open(ChatController* controller, Room room, int index, Variant variant);
};
