/*
 * Lists notifications as painted cards: the model supplies the data, a delegate draws each row,
 * and no widget is made per card. The delegate's row height includes the margin that paint() takes
 * off again, so the two must change together. A click ends in tap(), which hands a copy of the
 * row's notification to the shared tap handling.
 */
#include "infrastructure/component/molekul/notification/card_notification.h"

#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/kit_paint.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/notification/notification_list_model.h"
#include "infrastructure/component/molekul/notification/notification_look.h"
#include "presentation/notification/controllers/notification_controller.h"
#include "presentation/notification/notification_tap.h"

#include <QPainter>
#include <QStyledItemDelegate>

namespace {
constexpr qreal kNotificationRadius = 10;
constexpr qreal kBlur = 4;

// One card: the read-look background on the kit's card, the two text lines and the age at the
// left, the info icon centred at the right.
class CardDelegate : public QStyledItemDelegate {
public:
    explicit CardDelegate(QListView* view) : QStyledItemDelegate(view), view_(view) {}

    // Full width: as wide as the list's viewport.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        // The height is the same for every row, which setUniformItemSizes() in the constructor
        // depends on. With a card of 90 and a margin of 5, a row would be 100 high.
        return QSize(view_->viewport()->width(), CardNotification::kCardHeight + 2 * CardNotification::kMargin);
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const notification::DataElement n = index.data(NotificationListModel::ElementRole).value<notification::DataElement>();
        // The view uses one painter for its rows, so the pen, font and render hint set here are
        // undone by the restore at the end.
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        const QRectF card = QRectF(option.rect).adjusted(CardNotification::kMargin, CardNotification::kMargin,
                                                         -CardNotification::kMargin, -CardNotification::kMargin);
        KitPaint::shadow(*p, card, kNotificationRadius, kBlur, KitColor::withOpacity(KitColor::greyShade, 0.3));
        // Half a unit is taken off each side so that the border, drawn 1 wide and centred on the
        // path, stays within the card instead of straddling its edge.
        const QPainterPath path = KitPaint::roundedPath(card.adjusted(0.5, 0.5, -0.5, -0.5), kNotificationRadius);
        p->fillPath(path, KitColor::argb(KitColor::white));
        // Laid over the white fill, so a status colour with transparency would mix with white and
        // not with the shadow beneath.
        p->fillPath(path, NotificationLook::background(n.status));
        // A black of alpha 8 out of 255, about 3 percent, darkens the card under the mouse.
        if (option.state & QStyle::State_MouseOver) p->fillPath(path, QColor(0, 0, 0, 8));
        p->setPen(QPen(KitColor::withOpacity(KitColor::greyShade, 0.2), 1));
        p->drawPath(path);

        const QRectF inner = card.adjusted(CardNotification::kPadding, CardNotification::kPadding,
                                           -CardNotification::kPadding, -CardNotification::kPadding);
        const QPixmap icon = NotificationLook::icon(n.status, p->device()->devicePixelRatioF());
        // The pixmap is made for the screen's pixel ratio, so it is placed by its logical size: 48
        // pixels at ratio 2 take up 24 units. Using the pixel size would push it off centre and
        // narrow the text.
        const QSizeF iconSize = icon.deviceIndependentSize();
        p->drawPixmap(QPointF(inner.right() - iconSize.width(), inner.center().y() - iconSize.height() / 2), icon);

        // Ends the text 10 units before the icon. With a very wide icon this would shrink towards
        // zero, and the texts are cut accordingly.
        const qreal textWidth = inner.width() - iconSize.width() - 10;
        p->setPen(KitColor::argb(KitColor::themeText));
        // First line: "category -" regular, then " title" semi-bold, cut together.
        const QFont first = regular4.font();
        const QFont second = headingB4.withWeight(QFont::DemiBold).font();
        const QString head = n.category.value_or(QString()) + QStringLiteral(" -");
        const QString title = QStringLiteral(" ") + n.title.value_or(QString());
        const QFontMetricsF fmFirst(first), fmSecond(second);
        qreal y = inner.top();
        // The two fonts differ in height, so both halves are centred vertically in a line as high
        // as the taller one.
        const qreal line1 = qMax(fmFirst.height(), fmSecond.height());
        const QString headShown = fmFirst.elidedText(head, Qt::ElideRight, textWidth);
        p->setFont(first);
        p->drawText(QRectF(inner.left(), y, textWidth, line1), Qt::AlignLeft | Qt::AlignVCenter, headShown);
        const qreal used = fmFirst.horizontalAdvance(headShown);
        // The title is drawn only after an uncut category. With 200 units of text width and a
        // category of 80, the title is cut to the remaining 120; a category that was itself cut
        // leaves no title at all.
        if (headShown == head && used < textWidth) {
            p->setFont(second);
            p->drawText(QRectF(inner.left() + used, y, textWidth - used, line1), Qt::AlignLeft | Qt::AlignVCenter,
                        fmSecond.elidedText(title, Qt::ElideRight, textWidth - used));
        }
        y += line1 + 4;
        const QFont small = regular5.font();
        const QFontMetricsF fmSmall(small);
        p->setFont(small);
        p->drawText(QRectF(inner.left(), y, textWidth, fmSmall.height()), Qt::AlignLeft | Qt::AlignVCenter,
                    fmSmall.elidedText(index.data(NotificationListModel::BodyRole).toString(), Qt::ElideRight, textWidth));
        // The age follows in the same small font and isn't shortened, unlike the body text above
        // it.
        y += fmSmall.height() + 4;
        p->drawText(QRectF(inner.left(), y, textWidth, fmSmall.height()), Qt::AlignLeft | Qt::AlignVCenter,
                    index.data(NotificationListModel::AgeRole).toString());
        p->restore();
    }

private:
    QListView* view_;
};
}  // namespace

CardNotification::CardNotification(NotificationController* controller, QWidget* parent)
    : QListView(parent), controller_(controller), model_(new NotificationListModel(controller, this)) {
    setObjectName(QStringLiteral("CardNotification"));
    setModel(model_);
    setItemDelegate(new CardDelegate(this));
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::NoSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lays the rows out again when the view is resized, which the delegate needs because its width
    // follows the viewport.
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true);
    // Together with the viewport's hover attribute, this lets the rows repaint as the mouse moves
    // without a button held, which the hover shade depends on.
    setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral("QListView{background:transparent}"));
    // A tap anywhere on a card, its margin included.
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) { tap(index.row()); });
}

void CardNotification::tap(int row) {
    const notification::DataElement* n = model_->at(row);
    if (!n || !controller_) return;
    // `n` points into the model's data; the copy keeps the notification intact should the list
    // change while the tap is handled.
    const notification::DataElement copy = *n;
    NotificationTap::run(controller_, copy, NotificationTap::From::Page);
}
