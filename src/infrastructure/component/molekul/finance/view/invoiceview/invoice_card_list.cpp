/*
 * Draws invoice cards straight onto a list viewport and turns mouse clicks into named controls of
 * a row. One geometry function derives a card's places from its row rectangle, and both the
 * delegate's painting and the list's hit test call it, so a button is clickable exactly where it
 * is drawn. Selection mode and ticks are not stored here: they are asked from the host's callbacks
 * at each paint and each hit test. A click goes from press to release through `hitAt`, and reaches
 * the host's `onControl` only when both ends name the same control of the same row.
 */
#include "infrastructure/component/molekul/finance/view/invoiceview/invoice_card_list.h"

#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/badge_color.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/kit_paint.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/finance/view/invoiceview/invoice_card_model.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace {

// The layout is fixed in pixels and has to add up to `kCardHeight`. Inside the padding 208 - 4 - 2
// * 16 = 172 are left: the body starts at 48 and its rule ends at 126, and the bottom row takes
// the last 36, from 136 on. A taller body needs a taller card.
constexpr int kCardPad = 16;
constexpr int kTopRow = 32;
constexpr int kBodyTop = 48;  // below the top row and its rule
constexpr int kBottomRow = 36;
constexpr int kTotalColumn = 240;
constexpr int kTick = 24;
constexpr int kMark = 32;

// Every place on one card, from the row's rectangle: what is painted and what a click hits.
struct InvoiceCardGeometry {
    // A control the card does not show keeps a null rectangle, which hit tests and `controlRect`
    // rely on. At most one of `tick` and `mark` is set, and `payment` is set only on an unpaid
    // card.
    QRect card, inner, tick, mark, details, payment;
    // The x of the vertical rule between the left column and the total.
    int ruleX = 0;
};

// For a row at the origin, 800 wide: the card spans x 4 to 795, the inner area 20 to 779, and the
// rule stands at 539. An unpaid card gets its payment button at 590 and details at 460; a paid one
// has details alone, at 630. `marks` false leaves both top row controls null whatever `selecting`
// says.
InvoiceCardGeometry invoiceCardGeometry(const QRect& row, const InvoiceCardTexts& t, bool marks, bool selecting) {
    InvoiceCardGeometry g;
    // The card starts 2 below the row's top and is 204 high in a row of 218, so 14 pixels stay
    // free between two cards, where the shadow can show.
    g.card = QRect(row.left() + 4, row.top() + 2, row.width() - 8, InvoiceCardList::kCardHeight - 4);
    g.inner = g.card.adjusted(kCardPad, kCardPad, -kCardPad, -kCardPad);
    const QRect& in = g.inner;
    if (marks) {
        if (selecting) g.tick = QRect(in.right() - kTick + 1, in.top() + (kTopRow - kTick) / 2, kTick, kTick);
        else g.mark = QRect(in.right() - kMark + 1, in.top() + (kTopRow - kMark) / 2, kMark, kMark);
    }
    // QRect's `right()` and `bottom()` name the last pixel inside, hence the + 1 wherever a box is
    // set flush with that edge.
    const int bottom = in.bottom() - kBottomRow + 1;
    if (t.paid) {
        g.details = QRect(in.right() - 150 + 1, bottom, 150, kBottomRow);
    } else {
        g.payment = QRect(in.right() - 190 + 1, bottom, 190, kBottomRow);
        g.details = QRect(g.payment.left() - 10 - 120, bottom, 120, kBottomRow);
    }
    g.ruleX = in.right() - kTotalColumn;
    return g;
}

// Text wider than the rectangle is cut with an ellipsis rather than wrapped. The painter keeps the
// font and pen set here, so code that draws lines afterwards has to set its own pen again.
void invoiceCardText(QPainter& p, const QRect& r, const TextStyle& style, QRgb colour, const QString& text,
                     Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    p.setFont(style.font());
    p.setPen(KitColor::argb(colour));
    p.drawText(r, align, p.fontMetrics().elidedText(text, Qt::ElideRight, r.width()));
}

// Filled, the text is white on `colour`; otherwise only the text is drawn, in `colour`, with no
// outline.
void invoiceCardButton(QPainter& p, const QRect& r, const QString& text, bool filled, QRgb colour) {
    if (filled) p.fillPath(KitPaint::roundedPath(QRectF(r), 8), KitColor::argb(colour));
    invoiceCardText(p, r, headingSemi5, filled ? KitColor::white : colour, text, Qt::AlignCenter);
}

}  // namespace

// Paints the cards of an `InvoiceCardList`, asking the list for its marks and ticks.
class InvoiceCardPainter : public QStyledItemDelegate {
public:
    explicit InvoiceCardPainter(InvoiceCardList* list) : QStyledItemDelegate(list), list_(list) {}

    // The list lays rows out at this width; each card spans the viewport (`InvoiceCardList::cardRow`).
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return {1, InvoiceCardList::kCardHeight + InvoiceCardList::kCardGap};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const auto* model = qobject_cast<const InvoiceCardModel*>(index.model());
        // `card()` exists only on `InvoiceCardModel`, so behind a proxy model the cast yields null
        // and the row stays blank.
        if (!model || index.row() >= model->rowCount()) return;
        const InvoiceCardModel::Card& card = model->card(index.row());
        const InvoiceCardTexts& t = card.texts;
        const InvoiceCardList::Options& o = list_->o_;
        // Both callbacks are optional; an unset one counts as false, so a host without them gets
        // cards with neither tick box nor mark.
        const bool marks = o.showMarks && o.showMarks();
        const bool selecting = o.selecting && o.selecting();
        // These arguments must stay the same as in `controlRect`, or clicks would land beside the
        // painted controls.
        const InvoiceCardGeometry g = invoiceCardGeometry(list_->cardRow(option.rect), t, marks, selecting);
        QPainter& p = *painter;
        // The view paints its rows with one painter, so pen, font and render hint are put back at
        // the end.
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        KitPaint::shadow(p, QRectF(g.card), 10, 4, KitColor::withOpacity(KitColor::greyShade, 0.3));
        const QPainterPath box = KitPaint::roundedPath(QRectF(g.card), 10);
        p.fillPath(box, KitColor::argb(KitColor::white));
        p.setPen(QPen(KitColor::withOpacity(KitColor::greyShade, 0.2), 1));
        p.drawPath(box);
        const QRect& in = g.inner;

        // Top row: date, badge, number; the tick box or the delete mark at the right end.
        int x = in.left();
        // The number may run up to 10 pixels before the tick box or mark, or before the inner edge
        // when there is neither.
        const int topRight = (marks ? (selecting ? g.tick.left() : g.mark.left()) : in.right()) - 10;
        p.setFont(regular5.font());
        const int dateWidth = p.fontMetrics().horizontalAdvance(t.date) + 2;
        invoiceCardText(p, QRect(x, in.top(), dateWidth, kTopRow), regular5, KitColor::darkText, t.date);
        // An empty date takes no gap, so the badge moves almost to the left edge.
        x += dateWidth + (t.date.isEmpty() ? 0 : 10);
        p.setFont(headingSemi6.font());
        // The badge is as wide as its text in the badge's own font plus 10 on either side, which
        // is why the font is set before measuring.
        const QRect badge(x, in.top() + 4, p.fontMetrics().horizontalAdvance(t.badge) + 20, kTopRow - 8);
        p.fillPath(KitPaint::roundedPath(QRectF(badge), 6), KitColor::argb(t.paid ? KitColor::paleGreen : KitColor::paleYellow));
        invoiceCardText(p, badge, headingSemi6, t.paid ? KitColor::successGreen : KitColor::brandRed, t.badge, Qt::AlignCenter);
        x = badge.right() + 11;
        // On a narrow card the badge can reach past `topRight`; the width then stops at 0 instead
        // of going negative.
        invoiceCardText(p, QRect(x, in.top(), qMax(0, topRight - x), kTopRow), headingB5, KitColor::darkText, t.number);
        if (marks && selecting) {
            const bool on = o.ticked && o.ticked(index.row());
            p.drawPixmap(g.tick, Assets::svg(on ? QStringLiteral("assets/icons/ic_check_true.svg")
                                                : QStringLiteral("assets/icons/ic_check_false.svg"),
                                             kTick, std::nullopt, 2.0));
        } else if (marks) {
            const QRectF mark(g.mark);
            KitPaint::shadow(p, mark, 8, 3, KitColor::withOpacity(KitColor::greyShade, 0.3));
            const QPainterPath markBox = KitPaint::roundedPath(mark, 8);
            p.fillPath(markBox, KitColor::argb(KitColor::white));
            p.setPen(QPen(KitColor::withOpacity(KitColor::greyShade, 0.3), 1));
            p.drawPath(markBox);
            p.drawPixmap(g.mark.adjusted(7, 7, -7, -7),
                         Assets::svg(QStringLiteral("assets/icons/ic_delete.svg"), kMark - 14, KitColor::argb(KitColor::brandRed), 2.0));
        }
        p.setPen(QPen(KitColor::argb(KitColor::lightGrey), 1));
        p.drawLine(in.left(), in.top() + kTopRow + 8, in.right(), in.top() + kTopRow + 8);

        // Body: the left column, then the total behind a vertical rule.
        const int y = in.top() + kBodyTop;
        const int leftWidth = g.ruleX - 16 - in.left();
        invoiceCardText(p, QRect(in.left(), y, leftWidth, 20), headingB4, KitColor::darkText, t.projectLine);
        invoiceCardText(p, QRect(in.left(), y + 22, leftWidth, 18), regular5, KitColor::darkText, t.firstItem);
        // "+N more product" moves up when there is no quantity line: it sits at y + 62 below one
        // and at y + 42 without.
        int line = y + 42;
        if (!t.quantityLine.isEmpty()) {
            invoiceCardText(p, QRect(in.left(), line, leftWidth, 18), regular5, KitColor::grey, t.quantityLine);
            line += 20;
        }
        if (!t.moreProducts.isEmpty())
            invoiceCardText(p, QRect(in.left(), line, leftWidth, 16), headingSemi6, KitColor::brandRed, t.moreProducts);
        p.setPen(QPen(KitColor::argb(KitColor::lightGrey), 1));
        p.drawLine(g.ruleX, y, g.ruleX, y + 78);
        const int tx = g.ruleX + 16;
        const int tw = in.right() - tx;
        invoiceCardText(p, QRect(tx, y, tw, 18), regular5, KitColor::grey, QStringLiteral("Total Amount"));
        invoiceCardText(p, QRect(tx, y + 20, tw, 16), regular6, KitColor::grey, t.vatLine);
        invoiceCardText(p, QRect(tx, y + 42, tw, 28), headingB2, KitColor::darkText, t.total);

        // Bottom row: the contract label, the buttons by status.
        const QRect& first = g.details;
        // The label ends 10 pixels before the leftmost button. The null test matters on a paid
        // card: a null rectangle's `left()` is 0, and the minimum would then leave the label no
        // room.
        const int labelRight = (g.payment.isNull() ? first.left() : qMin(first.left(), g.payment.left())) - 10;
        invoiceCardText(p, QRect(in.left(), first.top(), labelRight - in.left(), kBottomRow), headingSemi5,
                        KitColor::successGreen, t.contractLabel);
        const QString details = QStringLiteral("Go to details");
        if (t.paid) {
            invoiceCardButton(p, g.details, details, true, KitColor::brandRed);
        } else {
            invoiceCardButton(p, g.details, details, false, KitColor::brandRed);
            // This picks the colour only; the hit test does not look at the lines, so a click on
            // the grey button is still passed to `onControl`.
            const bool live = t.hasLines || !o.greyWithoutLines;
            invoiceCardButton(p, g.payment, QStringLiteral("Payment Confirmation"), true,
                              live ? KitColor::brandRed : KitColor::grey);
        }
        p.restore();
    }

private:
    // The list is also the delegate's parent and owns it.
    InvoiceCardList* list_;
};

// `Options` is moved in and stays fixed for the list's life; later changes of mode come through
// its callbacks. The model and the delegate are children of the list.
InvoiceCardList::InvoiceCardList(Options o, QWidget* parent)
    : QListView(parent), o_(std::move(o)), model_(new InvoiceCardModel(this)) {
    setObjectName(QStringLiteral("invoiceCardList"));
    setModel(model_);
    setItemDelegate(new InvoiceCardPainter(this));
    // All rows have one height, so the view can measure a single row instead of thousands; a
    // delegate with varying heights would need this off.
    setUniformItemSizes(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalScrollBar()->setSingleStep(24);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without tracking, move events come only while a button is held, and the hand cursor would
    // not appear on hover.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
}

// The names are also the keys `controlRect` looks up, so a new control needs a case here and a
// line there. `None` has no name.
QString InvoiceCardList::controlName(Control control) {
    switch (control) {
    case Control::Tick: return QStringLiteral("invoiceCardTick");
    case Control::DeleteMark: return QStringLiteral("invoiceCardDelete");
    case Control::Details: return QStringLiteral("invoiceCardDetails");
    case Control::PaymentConfirmation: return QStringLiteral("invoiceCardPayment");
    case Control::None: break;
    }
    return {};
}

// Works from the host's state at the moment of the call, so the answer changes with selection
// mode. A card only partly in view still counts, and its control may then lie outside the
// viewport.
QRect InvoiceCardList::controlRect(int row, const QString& name) const {
    if (row < 0 || row >= model_->rowCount()) return {};
    const QRect rowRect = cardRow(visualRect(model_->index(row)));
    if (!rowRect.isValid() || !viewport()->rect().intersects(rowRect)) return {};
    const InvoiceCardTexts& t = model_->card(row).texts;
    const InvoiceCardGeometry g = invoiceCardGeometry(rowRect, t, o_.showMarks && o_.showMarks(), o_.selecting && o_.selecting());
    if (name == controlName(Control::Tick)) return g.tick;
    if (name == controlName(Control::DeleteMark)) return g.mark;
    if (name == controlName(Control::Details)) return g.details;
    if (name == controlName(Control::PaymentConfirmation)) return g.payment;
    return {};
}

// Only the top and height come from the item; the width is the viewport's, because the delegate's
// size hint gives a width of just 1.
QRect InvoiceCardList::cardRow(const QRect& item) const {
    return QRect(0, item.top(), viewport()->width(), item.height());
}

// A repaint is enough: the delegate asks for ticks again while painting, so the model is not
// touched.
void InvoiceCardList::refreshMarks() {
    viewport()->update();
}

// The row is found from y alone. A point on a card beside its controls, or in the gap below it,
// gives that row with `None`; a point below the last row gives row -1.
InvoiceCardList::Hit InvoiceCardList::hitAt(const QPoint& pos) const {
    const QModelIndex index = indexAt(QPoint(0, pos.y()));
    if (!index.isValid()) return {};
    const int row = index.row();
    for (Control c : {Control::Tick, Control::DeleteMark, Control::Details, Control::PaymentConfirmation})
        if (const QRect r = controlRect(row, controlName(c)); !r.isNull() && r.contains(pos)) return {row, c};
    return {row, Control::None};
}

// The base class is not called, so its own press handling does not run. Any other button clears
// the remembered press.
void InvoiceCardList::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton ? hitAt(event->position().toPoint()) : Hit{};
    event->accept();
}

void InvoiceCardList::mouseReleaseEvent(QMouseEvent* event) {
    // The press is copied and cleared before anything else, so no early return or callback can
    // leave an old one behind.
    const Hit pressed = pressed_;
    pressed_ = {};
    event->accept();
    if (event->button() != Qt::LeftButton || pressed.control == Control::None) return;
    const Hit released = hitAt(event->position().toPoint());
    // Pressing "Go to details" on row 3 and letting go on row 4, or on another control, does
    // nothing.
    if (released.row != pressed.row || released.control != pressed.control) return;
    if (o_.onControl) o_.onControl(released.row, released.control);
}

void InvoiceCardList::mouseMoveEvent(QMouseEvent* event) {
    const Hit over = hitAt(event->position().toPoint());
    viewport()->setCursor(over.control == Control::None ? Qt::ArrowCursor : Qt::PointingHandCursor);
    QListView::mouseMoveEvent(event);
}
