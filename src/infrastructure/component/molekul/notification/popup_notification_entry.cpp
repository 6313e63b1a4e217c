/*
 * Draws one notification as a clickable row of fixed size. The constructor works out the age text
 * and wraps the body once for the given width, and the height follows from the lines kept.
 * paintEvent() then draws from these stored results and shortens just the category and title,
 * since their room depends on the width of the age.
 */
#include "infrastructure/component/molekul/notification/popup_notification_entry.h"

#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/notification/notification_age.h"
#include "infrastructure/component/molekul/notification/notification_look.h"

#include <QPainter>
#include <QTextLayout>

namespace {
constexpr int kIconGap = 10;
const TextStyle kCategory = regular6;
const TextStyle kTitle = headingSemi5;
const TextStyle kAge = regular6;
const TextStyle kBody = regular5;

int textLeft() {
    return PopupNotificationEntry::kPadding + int(NotificationLook::kIconWidth) + kIconGap;
}
}  // namespace

// age_ is built from n_, not from the moved-from parameter, so n_ must stay declared before age_.
// The age is taken once and does not advance while the entry lives.
PopupNotificationEntry::PopupNotificationEntry(notification::DataElement n, int width, QWidget* parent)
    : QAbstractButton(parent), n_(std::move(n)), age_(NotificationAge::label(n_.createdAt.value_or(QString()))) {
    setCursor(Qt::PointingHandCursor);
    layoutTexts(width);
    setFixedSize(width, height_);
}

// Wraps the body (its line breaks kept) to the text column and keeps two lines.
void PopupNotificationEntry::layoutTexts(int width) {
    // The text starts at 20 + 18 + 10 = 48, so an entry 360 wide leaves 360 - 48 - 20 = 292 for
    // the body. The floor of 40 keeps a usable line width in very narrow entries.
    const int textWidth = qMax(40, width - textLeft() - kPadding);
    const QFont font = kBody.font();
    const QFontMetrics fm(font);
    QString body = n_.body.value_or(QString());
    // The pair goes first; replacing the single "\r" before it would turn one "\r\n" into two line
    // breaks.
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    body.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    bodyLines_.clear();
    const QStringList paragraphs = body.split(QLatin1Char('\n'));
    // The test is <= on purpose: one line more than kBodyLines may be collected, and that third
    // line is the sign that the body was cut.
    for (int p = 0; p < paragraphs.size() && bodyLines_.size() <= kBodyLines; ++p) {
        if (paragraphs[p].isEmpty()) {
            // Blank paragraphs take up a line too. An empty body splits into one empty paragraph
            // and so still reserves one line of height.
            bodyLines_ << QString();
            continue;
        }
        QTextLayout layout(paragraphs[p], font);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid() && bodyLines_.size() <= kBodyLines;
             line = layout.createLine()) {
            line.setLineWidth(textWidth);
            bodyLines_ << paragraphs[p].mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
    }
    if (bodyLines_.size() > kBodyLines) {
        bodyLines_ = bodyLines_.mid(0, kBodyLines);
        const QString cut = bodyLines_.last() + QStringLiteral("…");
        // The mark is added even when the last kept line has room to spare, because text after it
        // was dropped. If line and mark are too wide together, elidedText() shortens the line
        // until they fit.
        bodyLines_.last() = fm.horizontalAdvance(cut) <= textWidth ? cut : fm.elidedText(cut, Qt::ElideRight, textWidth);
    }
    const int head = QFontMetrics(kCategory.font()).height() + QFontMetrics(kTitle.font()).height();
    // Adds up the same font heights by which paintEvent() moves y down; a change of fonts or rows
    // in one must be made in the other, or the body runs out of the entry.
    height_ = qMax(48, kPadding + head + int(bodyLines_.size()) * fm.height() + kPadding);
}

QSize PopupNotificationEntry::sizeHint() const {
    return QSize(width(), height_);
}

void PopupNotificationEntry::enterEvent(QEnterEvent*) {
    hovered_ = true;
    update();
}

void PopupNotificationEntry::leaveEvent(QEvent*) {
    hovered_ = false;
    update();
}

void PopupNotificationEntry::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), NotificationLook::background(n_.status));
    // The shade lies over the status background, and pressed wins over hovered.
    if (isDown()) p.fillRect(rect(), QColor(0, 0, 0, 30));
    else if (hovered_) p.fillRect(rect(), QColor(0, 0, 0, 10));

    const QPixmap icon = NotificationLook::icon(n_.status, devicePixelRatioF());
    // The pixmap is rendered for the screen's pixel ratio, so centring needs its size in logical
    // pixels.
    const QSizeF iconSize = icon.deviceIndependentSize();
    p.drawPixmap(QPointF(kPadding, (height() - iconSize.height()) / 2), icon);

    const int left = textLeft();
    const int right = width() - kPadding;
    const QColor text = KitColor::argb(KitColor::themeText);
    p.setPen(text);

    // Top row: category over title at the left, the age at the right.
    const QFontMetrics ageFm(kAge.font());
    const int ageWidth = ageFm.horizontalAdvance(age_);
    // Category and title share what the age leaves, less a gap of 8, and never get less than 10.
    const int headWidth = qMax(10, right - left - ageWidth - 8);
    int y = kPadding;
    const QFontMetrics catFm(kCategory.font());
    p.setFont(kCategory.font());
    p.drawText(QRect(left, y, headWidth, catFm.height()), Qt::AlignLeft | Qt::AlignVCenter,
               catFm.elidedText(n_.category.value_or(QString()), Qt::ElideRight, headWidth));
    p.setFont(kAge.font());
    const QFontMetrics titleFm(kTitle.font());
    const int headHeight = catFm.height() + titleFm.height();
    // The age is centred over the height of both head rows, not set level with the category.
    p.drawText(QRect(right - ageWidth, y, ageWidth, headHeight), Qt::AlignRight | Qt::AlignVCenter, age_);
    y += catFm.height();
    p.setFont(kTitle.font());
    p.drawText(QRect(left, y, headWidth, titleFm.height()), Qt::AlignLeft | Qt::AlignVCenter,
               titleFm.elidedText(n_.title.value_or(QString()), Qt::ElideRight, headWidth));
    y += titleFm.height();

    p.setFont(kBody.font());
    const QFontMetrics bodyFm(kBody.font());
    for (const QString& line : bodyLines_) {
        p.drawText(QRect(left, y, right - left, bodyFm.height()), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += bodyFm.height();
    }
}
