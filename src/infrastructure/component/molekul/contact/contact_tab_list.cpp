/*
 * Lays out a contact tab as an add row above a two-page stack, cards or empty screen, and fills
 * the cards from what the subclass delivers through rowCount() and buildCard(). rebuild() throws
 * the old cards away, makes new ones, picks the page and, one event-loop turn later, restores the
 * scroll position and runs checkLastCard(). That check also follows the scroll bar and asks for
 * more rows at most once per rebuild, so a subclass has to call rebuild() when its list changes or
 * paging stops. The free functions at the end supply the cards' text actions and the dialogs,
 * whose buttons close them through a shared route number.
 */
#include "infrastructure/component/molekul/contact/contact_tab_list.h"

#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/button/text_button_veltaro.h"
#include "infrastructure/component/atom/dialog/dialog_veltaro.h"
#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/kit_paint.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/organism/global/screen_blank.h"
#include "platform/navigator.h"
#include "presentation/contact/controllers/contact_controller.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace {
constexpr int kSide = 20;     // cards and the top row stand 20 in from the tab's sides
constexpr int kGap = 10;      // between cards
constexpr int kGlow = kGap / 2;  // reach of a card's glow: two glows make the gap
constexpr qreal kTabRadius = 10;
}  // namespace

// Builds the frame only. The hooks are pure virtual and the subclass does not exist yet at this
// point, so the first cards come when the subclass calls rebuild(). Until then the stack stays on
// the page added first, the card list.
ContactTabList::ContactTabList(ContactController* c, Options o, QWidget* parent)
    : QWidget(parent), controller_(c), o_(std::move(o)) {
    setObjectName(o_.name);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* top = new QHBoxLayout;
    // The bottom margin is 15, not 20, because the first card brings 5 of its own for the glow;
    // its white box thus starts 20 below the button row. The side margins of the card column are
    // cut by the same 5.
    top->setContentsMargins(kSide, kSide, kSide, kSide - kGlow);
    top->addStretch();
    addButton_ = makeAddButton(180, o_.name + QStringLiteral("Add"));
    top->addWidget(addButton_);
    column->addLayout(top);

    body_ = new QStackedWidget;
    body_->setObjectName(o_.name + QStringLiteral("Body"));
    scroll_ = new QScrollArea;
    scroll_->setObjectName(o_.name + QStringLiteral("Cards"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->viewport()->setAutoFillBackground(false);
    cards_ = new QWidget;
    auto* cards = new QVBoxLayout(cards_);
    // The glow of a card is painted inside its own margins.
    cards->setContentsMargins(kSide - kGlow, 0, kSide - kGlow, kSide - kGlow);
    cards->setSpacing(0);
    // The stretch keeps a few cards at the top instead of spreading them over the height. It has
    // to stay the last item: rebuild() inserts card i at index i, which lands before it.
    cards->addStretch();
    scroll_->setWidget(cards_);
    // The panel's white shows through (a scroll area would fill its page with the window grey).
    cards_->setAutoFillBackground(false);
    body_->addWidget(scroll_);
    auto* blank = new ScreenBlank({.title = o_.emptyTitle,
                              .desc = o_.emptyDesc,
                              .icon = o_.emptyIcon,
                              .iconWidth = 200,
                              .extra = makeAddButton(220, o_.name + QStringLiteral("EmptyAdd"))});
    blank->setObjectName(o_.name + QStringLiteral("Empty"));
    blank->viewport()->setAutoFillBackground(false);
    blank->widget()->setAutoFillBackground(false);
    empty_ = blank;
    body_->addWidget(empty_);
    column->addWidget(body_, 1);

    QScrollBar* bar = scroll_->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, [this] { checkLastCard(); });
    // A change of range matters as well as scrolling: after a resize the last card can come into
    // view without the bar's value having changed.
    connect(bar, &QScrollBar::rangeChanged, this, [this] { checkLastCard(); });
}

// showAddDialog() is looked up when the button is pressed, not here, so the constructor may call
// this although the hook is pure virtual. It reads o_.addText, so o_ must be set first.
QWidget* ContactTabList::makeAddButton(int width, const QString& name) {
    auto* b = new ElevatedVeltaroButton({.text = o_.addText,
                                         .textStyle = headingSemi5,
                                         .textColor = KitColor::white,
                                         .backgroundColor = KitColor::darkText,
                                         .onPressed = [this] { showAddDialog(); },
                                         .shape = 6,
                                         .width = width,
                                         .height = 44,
                                         .icon = QStringLiteral("assets/icons/ic_add.svg"),
                                         .iconWidth = 18,
                                         .iconColor = KitColor::white});
    b->setObjectName(name);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

QString ContactTabList::bodyState() const {
    return body_->currentWidget() == empty_ ? QStringLiteral("empty") : QStringLiteral("cards");
}

int ContactTabList::cardCount() const {
    return int(cardList_.size());
}

QWidget* ContactTabList::card(int i) const {
    // QList::value() gives a null pointer for an index outside the list, so callers may probe
    // without checking the count.
    return cardList_.value(i);
}

void ContactTabList::rebuild() {
    QScrollBar* bar = scroll_->verticalScrollBar();
    // Read before the cards go: a shorter column shrinks the bar's range, which would pull the
    // value down with it.
    const int at = bar->value();
    auto* cards = static_cast<QVBoxLayout*>(cards_->layout());
    // The member list is emptied before the loop starts, so a scroll signal during the removal
    // finds no cards and checkLastCard() returns at once.
    for (QWidget* w : std::exchange(cardList_, {})) {
        cards->removeWidget(w);
        w->hide();
        w->setParent(nullptr);  // out of lookups at once
        // Deletion waits for the event loop because the rebuild can be the result of a press on a
        // button inside this very card, whose handler is then still running.
        w->deleteLater();
    }
    // Without a controller the count is 0 and rowCount() is not called, so the tab falls back to
    // the empty page.
    const int n = controller_ ? rowCount() : 0;
    for (int i = 0; i < n; ++i) {
        QWidget* w = buildCard(i);
        cards->insertWidget(i, w);
        cardList_.append(w);
    }
    addButton_->setVisible(n > 0);
    body_->setCurrentWidget(n > 0 ? static_cast<QWidget*>(scroll_) : empty_);
    asked_ = false;
    // The user stays where the list was scrolled to; the last card is looked at once laid out.
    QTimer::singleShot(0, this, [this, at] {
        // The bar clamps the value, so a list that has become shorter ends at its new bottom. The
        // check below is called by hand because setting an unchanged value, such as 0 on a list
        // that was never scrolled, emits no signal.
        scroll_->verticalScrollBar()->setValue(at);
        checkLastCard();
    });
}

void ContactTabList::checkLastCard() {
    // A hidden tab does not page: isVisible() is also false while a parent is hidden.
    if (asked_ || cardList_.isEmpty() || !isVisible() || !controller_) return;
    QWidget* last = cardList_.last();
    // The card's rectangle is moved into viewport coordinates. In a viewport 600 high, a last card
    // whose top is at 590 counts as in view, one at 600 does not.
    const QRect inView(last->mapTo(scroll_->viewport(), QPoint(0, 0)), last->size());
    if (!inView.intersects(scroll_->viewport()->rect()) || !wantsMore()) return;
    // Set before the call: if loadMore() led straight to a rebuild(), setting it afterwards would
    // undo the reset made there and block the next window.
    asked_ = true;
    loadMore();
}

// ---- Card ----

ContactTabCard::ContactTabCard(QWidget* content, bool isDefault, std::function<void()> onSetDefault, QWidget* parent)
    : QWidget(parent), default_(isDefault) {
    setObjectName(QStringLiteral("contactTabCard"));
    setProperty("isDefault", isDefault);
    auto* row = new QHBoxLayout(this);
    // paintEvent() draws the white box 5 inside the widget, so the content stands 20 and 14 from
    // the box's edge, which is 25 and 19 from the widget's.
    row->setContentsMargins(kGlow + 20, kGlow + 14, kGlow + 20, kGlow + 14);
    row->setSpacing(20);
    row->addWidget(content, 1);
    if (isDefault) {
        auto* mark = new KitLabel;
        mark->setObjectName(QStringLiteral("contactTabDefaultMark"));
        mark->setPixmap(Assets::svg(QStringLiteral("assets/icons/ic_true.svg"), 30, std::nullopt, 2.0));
        row->addWidget(mark, 0, Qt::AlignVCenter);
    } else {
        auto* b = new ElevatedVeltaroButton({.text = QStringLiteral("Set Default"),
                                             .textStyle = headingSemi5,
                                             .textColor = KitColor::white,
                                             .backgroundColor = KitColor::brandRed,
                                             .onPressed = std::move(onSetDefault),
                                             .shape = 6,
                                             .width = 120,
                                             .height = 36});
        b->setObjectName(QStringLiteral("contactTabSetDefault"));
        b->setCursor(Qt::PointingHandCursor);
        row->addWidget(b, 0, Qt::AlignVCenter);
    }
}

void ContactTabCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(kGlow, kGlow, -kGlow, -kGlow);
    const QColor glow = default_ ? KitColor::withOpacity(KitColor::brandRed, 0.45)
                                 : KitColor::withOpacity(KitColor::greyShade, 0.2);
    // The glow goes first, so the white box painted over it leaves only the rim visible.
    KitPaint::shadow(p, box, kTabRadius, default_ ? 4 : 3, glow);
    p.setPen(Qt::NoPen);
    p.setBrush(KitColor::argb(KitColor::white));
    p.drawRoundedRect(box, kTabRadius, kTabRadius);
}

// ---- Buttons and dialogs ----

namespace contacttab {

QWidget* action(const QString& text, const QString& icon, std::function<void()> onPressed, const QString& name) {
    auto* b = new TextButtonVeltaro({.text = text,
                                     .textStyle = headingSemi5.copyWith(KitColor::brandRed),
                                     .onPressed = std::move(onPressed),
                                     .icon = icon,
                                     .iconWidth = 16,
                                     .iconColor = KitColor::brandRed});
    b->setObjectName(name);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

QWidget* actionPair(QWidget* first, QWidget* second) {
    auto* pair = new QWidget;
    auto* row = new QHBoxLayout(pair);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(first);
    auto* line = new QFrame;
    line->setObjectName(QStringLiteral("contactTabActionLine"));
    line->setFixedSize(1, 18);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(KitColor::argb(KitColor::grey).name()));
    row->addWidget(line);
    row->addWidget(second);
    // Takes up the spare width, so both actions keep their natural size at the left.
    row->addStretch();
    return pair;
}

int askDelete(const QString& title, const QString& desc, std::function<void()> onDelete) {
    // The callbacks are made before the route number exists, so they share an integer that is
    // filled in once the dialog has been shown. If that returns 7, a later press reads 7; a copy
    // taken here would still hold 0.
    auto route = std::make_shared<int>(0);
    DialogVeltaro::Options d;
    d.title = title;
    d.desc = desc;
    // The dialog's confirm slot carries "Cancel" and its cancel slot "Delete", so onConfirm is the
    // harmless way out and onCancel does the deleting.
    d.stringConfirm = QStringLiteral("Cancel");
    d.onConfirm = [route] { qb::Navigator::instance().popRoute(*route); };
    d.stringCancel = QStringLiteral("Delete");
    d.onCancel = [route, onDelete = std::move(onDelete)] {
        qb::Navigator::instance().popRoute(*route);
        // Calling an empty std::function throws, hence the test; without a callback the button
        // just closes the dialog.
        if (onDelete) onDelete();
    };
    d.barrierDismissible = false;
    *route = DialogVeltaro::confirmationDialog(MainAxisAlignment::Center, d);
    return *route;
}

int formDialog(const QString& heading, QWidget* content, std::function<void()> onSave) {
    auto route = std::make_shared<int>(0);
    DialogVeltaro::Options d;
    d.titleHeading = heading;
    d.onCloseTitleHeading = [route] { qb::Navigator::instance().popRoute(*route); };
    d.column = content;
    d.stringConfirm = QStringLiteral("Cancel");
    d.onConfirm = [route] { qb::Navigator::instance().popRoute(*route); };
    d.stringCancel = QStringLiteral("Save");
    // The slots are swapped as in askDelete(). onSave runs when the route has already been popped,
    // so it should not count on the widgets in `content` still being there.
    d.onCancel = [route, onSave = std::move(onSave)] {
        qb::Navigator::instance().popRoute(*route);
        if (onSave) onSave();
    };
    d.barrierDismissible = false;
    *route = DialogVeltaro::confirmationDialog(MainAxisAlignment::End, d);
    return *route;
}

}  // namespace contacttab
