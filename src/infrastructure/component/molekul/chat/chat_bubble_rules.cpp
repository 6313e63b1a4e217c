/*
 * Turns the fields of one message into the choices its bubble needs: which layout to draw, what
 * the quoted parent shows and which clock time it carries. The functions keep no state between
 * calls. File kinds come from the tests isImageFile, isVideoFile and isDocumentFile, and
 * showsQuote combines layoutOf and kindOf to reach its answer.
 */
#include "infrastructure/component/molekul/chat/chat_bubble_rules.h"

#include "infrastructure/component/extentions/is_image_file.h"
#include "platform/record.h"

ChatBubbleRules::Kind ChatBubbleRules::kindOf(const QString& path) {
    const bool image = isImageFile(path), video = isVideoFile(path), document = isDocumentFile(path);
    if (image && !video && !document) return Kind::Picture;
    if (!image && video && !document) return Kind::Video;
    return Kind::Document;
}

ChatBubbleRules::Layout ChatBubbleRules::layoutOf(const Input& in) {
    // The body is tested first, so a message with neither body nor file also gets the File layout.
    if (in.body.isEmpty()) return Layout::File;
    if (in.file.isEmpty()) return Layout::Text;
    return Layout::TextAndFile;
}

bool ChatBubbleRules::showsQuote(const Input& in, Variant variant) {
    if (!in.hasParent) return false;
    if (variant == Variant::Group || layoutOf(in) != Layout::File) return true;
    return kindOf(in.file) == Kind::Picture;
}

QString ChatBubbleRules::quoteLine(const Input& in) {
    if (in.parentFile.isEmpty() || !in.parentBody.isEmpty()) return in.parentBody;
    switch (kindOf(in.parentFile)) {
    case Kind::Picture: return QStringLiteral("Images");
    case Kind::Video: return QStringLiteral("Video");
    case Kind::Document: break;
    }
    return QStringLiteral("Document");
}

ChatBubbleRules::QuoteIcon ChatBubbleRules::quoteIcon(const QString& parentFile) {
    if (parentFile.isEmpty()) return QuoteIcon::None;
    const bool image = isImageFile(parentFile), video = isVideoFile(parentFile), document = isDocumentFile(parentFile);
    if (image && !video && !document) return QuoteIcon::Picture;
    if (!image && video && !document) return QuoteIcon::Play;
    if (!image && !video && document) return QuoteIcon::Document;
    return QuoteIcon::None;
}

QString ChatBubbleRules::timeText(const QString& createdAt) {
    // The view below points into these bytes, so they need a name that lives until both parses are
    // done.
    const QByteArray utf8 = createdAt.toUtf8();
    const std::string_view text(utf8.constData(), size_t(utf8.size()));
    const auto parsed = qb::parseIsoDateTime(text, false);
    if (!parsed) return {};
    // A zone's text shows on UTC; one without keeps its written clock.
    const QDateTime shown = parsed->timeSpec() != Qt::LocalTime ? parsed->toUTC() : *qb::parseIsoDateTime(text, true);
    return shown.time().toString(QStringLiteral("HH:mm"));
}

QString ChatBubbleRules::fileName(const QString& file) {
    // Without a slash lastIndexOf gives -1, so mid starts at 0 and the whole text comes back;
    // "a/b.png" gives "b.png".
    return file.mid(file.lastIndexOf(QLatin1Char('/')) + 1);
}
