#pragma once
// What a message bubble shows, decided from its inputs alone: the kind of its file, its layout,
// whether the quote shows and what it says, the time text and the read mark.
#include <QString>

struct ChatBubbleRules {
    enum class Variant { Private, Group };
    enum class Kind { Picture, Video, Document };
    enum class Layout { Text, File, TextAndFile };
    enum class QuoteIcon { None, Picture, Play, Document };

    // The inputs the room pane fills for each message.
    struct Input {
        QString name;  // group bubbles: the sender's name
        QString body;
        QString file;
        QString createdAt;
        bool isMe = false;
        bool isRead = false;
        bool hasParent = false;
        QString parentName;
        QString parentBody;
        QString parentFile;
    };

    // Picture or video only when exactly that test holds; anything else (an unknown kind, the
    // empty path) is drawn as a document.
    static Kind kindOf(const QString& path);
    static Layout layoutOf(const Input& in);
    // The quote of a file bubble in a private room shows only for a picture.
    static bool showsQuote(const Input& in, Variant variant);
    // The quote's line: the parent's body, or for a bodiless file "Images", "Video" or "Document".
    static QString quoteLine(const Input& in);
    // Stricter than kindOf: a document icon only when the document test holds.
    static QuoteIcon quoteIcon(const QString& parentFile);
    // "HH:mm" on the UTC clock of a text with a zone, as written without one; "" when unreadable.
    static QString timeText(const QString& createdAt);
    // Group bubbles name the sender of others' messages, even with an empty name.
    static bool showsName(const Input& in, Variant variant) { return variant == Variant::Group && !in.isMe; }
    // The text after the last "/" of the file, the query included.
    static QString fileName(const QString& file);
};

#include <QMetaType>
Q_DECLARE_METATYPE(ChatBubbleRules::Input)
