/*
 * Turns a chat room record into the values of one list row, paints those values and opens the room
 * on a tap. The two builders, one for each kind of room, share fillShared for the last message and
 * marked for the open room, both fed by a Context read beforehand. Painting works out the time
 * text, preview and icons from the row's plain strings, so it needs the current time but no
 * controller. Opening builds the same row first, because its title and its status or picture are
 * handed on to the controller. Between calls only the icon cache is kept.
 */
#include "infrastructure/component/molekul/chat/list_chat.h"

#include "datalayers/models/chat/list_chat_response_model.h"
#include "infrastructure/component/extentions/is_image_file.h"
#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "platform/record.h"
#include "presentation/chat/controllers/chat_controller.h"

#include <QHash>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>

namespace {

constexpr int kPad = 12;
constexpr int kLeading = 40;
constexpr int kListReadMark = 25;
constexpr int kKindIcon = 16;
constexpr int kDot = 15;
constexpr qint64 kDayMs = 86'400'000;

const QString kLead = QStringLiteral("Lead");
const QString kBid = QStringLiteral("Bid");

std::optional<QDateTime> parse(const QString& text, bool wallClock) {
    // The bytes need a name of their own, since the view passed on only points into them.
    const QByteArray utf8 = text.toUtf8();
    return qb::parseIsoDateTime(std::string_view(utf8.constData(), size_t(utf8.size())), wallClock);
}

// The type is checked first because get would throw on a null or a number; both read as empty text
// here.
QString jsonText(const qb::Json& j) {
    return j.is_string() ? QString::fromStdString(j.get<std::string>()) : QString();
}

// Decoded SVGs at twice their size, one per asset, width and tint.
const QPixmap& icon(const QString& asset, int width, std::optional<QRgb> tint = std::nullopt) {
    // Entries stay until the program ends, so asset and width should come from a small fixed set.
    // The reference returned holds only until the next insertion, which may move the values of a
    // QHash: draw with one icon before asking for another.
    static QHash<QString, QPixmap> made;
    // Width and tint are part of the key, so the read mark at 25 wide is held twice, once plain
    // and once red.
    const QString key = asset + u'|' + QString::number(width) + u'|' + (tint ? QString::number(*tint) : QString());
    auto it = made.find(key);
    if (it == made.end())
        it = made.insert(key, Assets::svg(asset, width, tint ? std::optional<QColor>(KitColor::argb(*tint)) : std::nullopt, 2.0));
    return *it;
}

// Without a last message the row keeps its defaults, which paint as no read mark, no dot and no
// preview.
void fillShared(ListChat& row, const ListChat::Room& room, const ListChat::Context& c) {
    const auto* last = room.latest();
    if (!last) return;  // isReadByMe stays true: nothing to read
    row.isMe = last->createdBy && *last->createdBy == c.idUser;
    // A reader without an id counts as empty text, which differs from a real user id, so such an
    // entry marks the message as read by someone else.
    row.isRead = std::any_of(last->readBy.begin(), last->readBy.end(),
                             [&](const auto& r) { return r.userId.value_or(QString()) != c.idUser; });
    // Here the id must be present, so a reader without one can't pass for the user even when
    // idUser is empty.
    row.isReadByMe = std::any_of(last->readBy.begin(), last->readBy.end(),
                                 [&](const auto& r) { return r.userId && *r.userId == c.idUser; });
    row.body = last->body.value_or(QString());
    row.file = last->file.value_or(QString());
}

// Marked only as the open room itself: the index alone would also mark row 500 of a long list
// before anything is open, or the other kind's row at the same place.
bool marked(const ListChat::Room& room, int index, const ListChat::Context& c, bool privateKind) {
    // Any typeChat other than kPrivate counts as the group kind. A room without an id compares as
    // empty text.
    return c.selectedIndex == index && (c.typeChat == ChatController::kPrivate) == privateKind &&
           room.id.value_or(QString()) == c.idChat;
}

}  // namespace

bool ListChat::takesNoSpace(const Room& room, Variant variant) {
    return variant == Variant::Group && !room.project;
}

ListChat ListChat::group(const Room& room, int index, const Context& context) {
    ListChat row;
    row.variant = Variant::Group;
    // Only the variant is set in this case; takesNoSpace tells the list to leave the same room
    // out.
    if (!room.project) return row;
    fillShared(row, room, context);
    row.status = room.project->status.value_or(QString());
    row.title = ChatController::groupTitle(room);
    if (const auto* last = room.latest()) row.time = last->createdAt.value_or(QString());
    row.isSelected = marked(room, index, context, false);
    return row;
}

ListChat ListChat::personal(const Room& room, int index, const Context& context) {
    ListChat row;
    row.variant = Variant::Private;
    fillShared(row, room, context);
    if (const auto* user = ChatController::otherUser(room, context.idUser)) {
        row.picture = user->picture.value_or(QString());
        const QString name = user->name.value_or(QString());
        // A missing name and an empty one are treated alike, and both fall back to the e-mail.
        row.title = name.isEmpty() ? user->email.value_or(QString()) : name;
    }
    // The room's own dates stand in only when there is no message at all; a message without
    // createdAt leaves the time empty. updatedAt is raw JSON and may hold something other than
    // text, in which case createdAt is used.
    if (const auto* last = room.latest()) {
        row.time = last->createdAt.value_or(QString());
    } else {
        row.time = jsonText(room.updatedAt);
        if (row.time.isEmpty()) row.time = room.createdAt.value_or(QString());
    }
    row.isSelected = marked(room, index, context, true);
    return row;
}

QString ListChat::timeText(const QString& time, const QDateTime& now) {
    if (time.isEmpty()) return {};
    const auto parsed = parse(time, false);
    if (!parsed) return {};
    // A text without a zone comes back in local time, which is how the two cases are told apart.
    const bool zoned = parsed->timeSpec() != Qt::LocalTime;
    // The clock shown: a zone's text on UTC, anything else as written.
    QDate day;
    QTime clock;
    QDateTime instant = *parsed;
    if (zoned) {
        const QDateTime utc = parsed->toUTC();
        day = utc.date();
        clock = utc.time();
    } else {
        const auto wall = parse(time, true);
        day = wall->date();
        clock = wall->time();
        QDateTime there = now;  // a text without a zone is on the clock of "now"
        there.setDate(day);
        there.setTime(clock);
        // If that date and time do not make a valid moment in the zone of "now", the instant
        // parsed first stays in use.
        if (there.isValid()) instant = there;
    }
    if (day == now.date()) return clock.toString(QStringLiteral("HH:mm"));
    // Today is decided by the date, the steps after it by full 24 hour spans. With now on the 10th
    // at 09:00, the 8th at 20:00 is 37 hours back, one whole day, so "Yesterday"; the 8th at 08:00
    // is 49 hours back, two days, so its weekday.
    const qint64 days = instant.msecsTo(now) / kDayMs;
    if (days <= 1) return QStringLiteral("Yesterday");
    if (days <= 6) return QLocale(QLocale::English, QLocale::UnitedStates).dayName(day.dayOfWeek(), QLocale::LongFormat);
    return QStringLiteral("%1/%2/%3").arg(day.day()).arg(day.month()).arg(day.year());
}

ListChat::Preview ListChat::preview(const QString& body, const QString& file) {
    FileKind kind = FileKind::None;
    if (!file.isEmpty()) {
        if (isImageFile(file)) kind = FileKind::Image;
        else if (isVideoFile(file)) kind = FileKind::Video;
        else if (isDocumentFile(file)) kind = FileKind::Document;
    }
    // The kind is returned beside a body too, so a captioned picture keeps its icon in front of
    // its own text.
    if (kind == FileKind::None || !body.isEmpty()) return {kind, body};
    switch (kind) {
    case FileKind::Image: return {kind, QStringLiteral("Images")};
    case FileKind::Video: return {kind, QStringLiteral("Video")};
    // Only Document gets here, as None has returned above.
    default: return {kind, QStringLiteral("Document")};
    }
}

QString ListChat::kindIcon(FileKind kind) {
    switch (kind) {
    case FileKind::Image: return QStringLiteral("assets/icons/ic_chatphoto.svg");
    case FileKind::Video: return QStringLiteral("assets/icons/ic_chatvideo.svg");
    case FileKind::Document: return QStringLiteral("assets/icons/ic_chatdocument.svg");
    case FileKind::None: break;
    }
    return {};
}

// The match is exact, case included; an empty or unknown status gets the project icon.
QString ListChat::statusIcon(const QString& status) {
    if (status == kLead) return QStringLiteral("assets/icons/ic_chatlead.svg");
    if (status == kBid) return QStringLiteral("assets/icons/ic_chatbid.svg");
    return QStringLiteral("assets/icons/ic_chatproject.svg");
}

void ListChat::paint(QPainter& p, const QRect& rect, const QImage* picture, bool highlighted, const QDateTime& now) const {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The open room's red wins over the highlight, so the two tints never mix.
    if (isSelected) p.fillRect(rect, KitColor::withOpacity(KitColor::brandRed, 0.3));
    else if (highlighted) p.fillRect(rect, KitColor::withOpacity(KitColor::lightGrey, 0.9));

    // Centred in the row: at the height of 68 this leaves 14 above and below the 40 high icon.
    const QRect lead(rect.left() + kPad, rect.top() + (rect.height() - kLeading) / 2, kLeading, kLeading);
    if (variant == Variant::Group) {
        p.drawPixmap(lead, icon(statusIcon(status), kLeading));
    } else if (picture && !picture->isNull()) {
        QPainterPath circle;
        circle.addEllipse(QRectF(lead));
        p.setClipPath(circle);
        // Scaled to 80 by 80 for sharp display at double density. A 400 by 200 picture becomes 160
        // by 80, and the source rectangle starts at 40, so its middle square fills the circle.
        const QSize target = lead.size() * 2;
        const QImage scaled = picture->scaled(target, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        const QRect source((scaled.width() - target.width()) / 2, (scaled.height() - target.height()) / 2,
                           target.width(), target.height());
        p.drawImage(lead, scaled, source);
        // The clip must go before the texts, which lie outside the circle.
        p.setClipping(false);
    } else {
        p.drawPixmap(lead, icon(QStringLiteral("assets/icons/ic_person_empty.svg"), kLeading));
    }

    // QRect::right() is the last pixel inside, hence the added 1. In a row starting at 0 the icon
    // covers 12 to 51 and the texts start at 64.
    const int left = lead.right() + 1 + kPad;
    const int right = rect.right() - kPad;
    const int firstTop = rect.top() + 13;
    const int secondTop = rect.top() + 38;

    // First line: the title, the time at the right end.
    const QString when = timeText(time, now);
    p.setFont(headingSemi6.font());
    const int timeWidth = when.isEmpty() ? 0 : p.fontMetrics().horizontalAdvance(when);
    p.setFont(regular6.font());
    p.setPen(KitColor::argb(KitColor::grey));
    // The added 1 puts the last pixel of the time on the right edge: with right at 287 and a width
    // of 30 it covers 258 to 287, and the title ends at 250.
    const QRect timeRect(right - timeWidth + 1, firstTop, timeWidth, 20);
    if (!when.isEmpty()) p.drawText(timeRect, Qt::AlignRight | Qt::AlignVCenter, when);
    const int titleRight = when.isEmpty() ? right : timeRect.left() - 8;
    p.setFont(TextStyle{14, QFont::DemiBold}.font());
    p.setPen(KitColor::argb(KitColor::darkText));
    p.drawText(QRect(left, firstTop, titleRight - left, 20), Qt::AlignLeft | Qt::AlignVCenter,
               p.fontMetrics().elidedText(title, Qt::ElideRight, titleRight - left));

    // Second line: read mark, preview, unread dot.
    int x = left;
    // Half of the 18 high text box, so marks, icon and dot share its middle.
    const int lineMid = secondTop + 9;
    if (isMe) {
        const QPixmap& mark = isRead ? icon(QStringLiteral("assets/icons/ic_read_chat.svg"), kListReadMark, KitColor::brandRed)
                                     : icon(QStringLiteral("assets/icons/ic_read_chat.svg"), kListReadMark);
        const QSizeF size = mark.deviceIndependentSize();
        // The target is in logical units while mark.rect() counts the pixmap's own pixels, which
        // are twice as many.
        p.drawPixmap(QRectF(x, lineMid - size.height() / 2, size.width(), size.height()), mark, mark.rect());
        x += kListReadMark + 4;
    }
    int textRight = right;
    const bool dot = !isReadByMe && !isMe;
    if (dot) {
        // With right at 287 the dot covers 273 to 288 and the preview has to end at 265.
        const QRectF circle(right - kDot + 1, lineMid - kDot / 2.0, kDot, kDot);
        p.setPen(Qt::NoPen);
        p.setBrush(KitColor::argb(KitColor::brandRed));
        p.drawEllipse(circle);
        textRight = int(circle.left()) - 8;
    }
    const Preview shown = preview(body, file);
    if (shown.kind != FileKind::None) {
        const QPixmap& kind = icon(kindIcon(shown.kind), kKindIcon);
        p.drawPixmap(QRectF(x, lineMid - kKindIcon / 2.0, kKindIcon, kKindIcon), kind, kind.rect());
        x += kKindIcon + 4;
    }
    p.setFont(regular5.font());
    p.setPen(KitColor::argb(KitColor::grey));
    // In a narrow list the mark, icon and dot can use up the line; the text is then left out
    // instead of getting a negative width.
    if (textRight > x)
        p.drawText(QRect(x, secondTop, textRight - x, 18), Qt::AlignLeft | Qt::AlignVCenter,
                   p.fontMetrics().elidedText(shown.text.simplified(), Qt::ElideRight, textRight - x));
    p.restore();
}

// Not a coroutine itself: the selection is set at the call, and only the task of enterRoom is
// awaited. Without a controller an already finished task is returned, so callers can await either.
QCoro::Task<> ListChat::open(ChatController* c, Room room, int index, Variant variant) {
    if (!c) return []() -> QCoro::Task<> { co_return; }();
    const bool group = variant == Variant::Group;
    const ChatRoomState& open = c->room();
    // Read before selectedIndex changes. Only the title, status and picture of the row are used
    // below, not its mark.
    const Context context{c->idUser(), c->selectedIndex(), open.typeChat(), open.idChat()};
    const ListChat row = group ? ListChat::group(room, index, context) : ListChat::personal(room, index, context);
    c->selectedIndex = index;
    // A group room carries its project id directly, a private one only through its project record,
    // if it has one.
    const QString project = group ? room.projectId.value_or(QString())
                                  : (room.project ? room.project->id.value_or(QString()) : QString());
    // Opening empties the room left, its reply preview and emoji picker too; only the chain of
    // the room still open ends its waiting face.
    return c->enterRoom({room.type.value_or(QString()), room.id.value_or(QString()), project, row.title,
                         group ? row.status : row.picture},
                         group);
}
