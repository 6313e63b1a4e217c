/*
 * Builds one cart row and keeps its quantity in step with the server. The plus and minus buttons
 * and the typed text all change counter_ first and then go through send, which holds at most one
 * waiting value while an update is under way. The stored record in cart_ is what the row falls
 * back to, through showStored, when the field is left or a save is refused. The tick is not kept
 * here: it is reported to the controller and read back from it.
 */
#include "infrastructure/component/molekul/productclient/cart_item.h"

#include "datalayers/models/product/cart_list_response_model.h"
#include "infrastructure/component/atom/image/network_picture.h"
#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "platform/money.h"
#include "presentation/productclient/controllers/product_client_controller.h"
#include "presentation/productclient/widgets/shop_parts.h"
#include "presentation/productclient/widgets/shop_price.h"
#include "presentation/productclient/widgets/shop_tick_box.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

#include <limits>
#include <utility>

namespace {

QToolButton* iconButton(const char* name, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setIconSize(QSize(18, 18));
    return b;
}

// An absent or unreadable quantity counts as 0, so a row can show 0 although typing and the
// buttons send at least 1.
qint64 storedQuantity(const product::DataCart& line) {
    return line.qty ? qb::wholeAmount(*line.qty).value_or(0) : 0;
}

}  // namespace

CartItem::CartItem(ProductClientController* controller, CartLinePtr cart, std::function<void()> onDelete,
                   QWidget* parent)
    : QWidget(parent), controller_(controller), cart_(std::move(cart)), onDelete_(std::move(onDelete)) {
    setObjectName(QStringLiteral("cartItem"));
    // The line is read without a check, so the caller must pass a record; setCart, by contrast,
    // ignores null.
    const product::DataCart& line = *cart_;
    // Taken once, when the row is built: setCart does not work it out again, so a reloaded line
    // must belong to the same category.
    cartType_ = ProductGroup::categoryName(line);
    const QRgb colour = ProductGroup::colour(ProductGroup::fromName(cartType_));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);

    auto* first = new QHBoxLayout;
    first->setSpacing(12);
    tick_ = new ShopTickBox(ShopTickBox::filled(colour), QString(), this);
    tick_->setObjectName(QStringLiteral("cartLineTick"));
    // The controller decides what is ticked, so the box is set again from its answer after each
    // toggle rather than trusting the click.
    connect(tick_, &QCheckBox::toggled, this, [this](bool value) {
        if (controller_) controller_->itemCartSelected(value, cart_, cartType_);
        refreshTick();
    });
    first->addWidget(tick_, 0, Qt::AlignTop);

    auto* picture = ShopParts::picture(line.product ? line.product->picture : std::nullopt, 78, 84, this);
    picture->setObjectName(QStringLiteral("cartPicture"));
    first->addWidget(picture, 0, Qt::AlignTop);

    auto* text = new QVBoxLayout;
    text->setSpacing(4);
    auto* name = ShopParts::label(line.product ? line.product->name.value_or(QString()) : QString(), headingSemi3,
                                  "cartProductName", this);
    name->setWordWrap(true);
    text->addWidget(name);
    auto* price = ShopParts::label(
        ShopPrice::idr(ShopPrice::amountOf(line.product ? line.product->priceAmount : std::nullopt)), headingB4,
        "cartUnitPrice", this);
    text->addWidget(price);
    text->addStretch(1);
    first->addLayout(text, 1);
    column->addLayout(first);

    auto* second = new QHBoxLayout;
    second->setSpacing(6);
    second->addStretch(1);
    auto* remove = iconButton("cartDelete", this);
    remove->setIcon(QIcon(Assets::svg(QStringLiteral("assets/icons/ic_delete.svg"), 18,
                                      KitColor::argb(KitColor::brandRed), devicePixelRatioF())));
    connect(remove, &QToolButton::clicked, this, [this] {
        if (onDelete_) onDelete_();
    });
    second->addWidget(remove);
    second->addSpacing(10);
    minus_ = iconButton("cartMinus", this);
    connect(minus_, &QToolButton::clicked, this, [this] { decrementCounter(); });
    second->addWidget(minus_);
    qtyController_ = new QLineEdit(this);
    qtyController_->setObjectName(QStringLiteral("cartQtyField"));
    qtyController_->setFixedWidth(40);
    qtyController_->setAlignment(Qt::AlignCenter);
    qtyController_->setInputMethodHints(Qt::ImhDigitsOnly);
    // The pattern also accepts an empty text, so the field can be cleared before a new number is
    // typed; typed ignores that state.
    qtyController_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), qtyController_));
    // textEdited is emitted for the user's edits only. With textChanged, each setText in this
    // class would call typed and send the quantity again.
    connect(qtyController_, &QLineEdit::textEdited, this, [this](const QString& t) { typed(t); });
    qtyController_->installEventFilter(this);
    second->addWidget(qtyController_);
    auto* plus = iconButton("cartPlus", this);
    plus->setIcon(QIcon(Assets::svg(QStringLiteral("assets/icons/ic_add.svg"), 18, KitColor::argb(KitColor::black),
                                    devicePixelRatioF())));
    connect(plus, &QToolButton::clicked, this, [this] { incrementCounter(); });
    second->addWidget(plus);
    column->addLayout(second);

    // Comes last because showStored writes to the field and the minus icon, which must exist by
    // then.
    showStored();
    refreshTick();
}

void CartItem::setCart(CartLinePtr cart) {
    if (!cart) return;
    cart_ = std::move(cart);
    // A quantity being typed, or one still to be stored, stays on the row.
    if (!qtyController_->hasFocus() && !sending_) showStored();
    else amount_ = cart_->lineAmount;
    refreshTick();
}

// Leaving the field brings back the stored quantity, which also refills a field left empty. While
// an update is under way the new value stays, since cart_ may still hold the old one. The event is
// passed on, so the field handles its focus change as usual.
bool CartItem::eventFilter(QObject* watched, QEvent* event) {
    if (watched == qtyController_ && event->type() == QEvent::FocusOut && !sending_) showStored();
    return QWidget::eventFilter(watched, event);
}

void CartItem::refreshTick() {
    tick_->setTicked(controller_ && controller_->isCartLineTicked(cart_, cartType_));
}

// Overwrites whatever the row shows, so callers first make sure that no typing or unfinished save
// would be lost.
void CartItem::showStored() {
    counter_ = storedQuantity(*cart_);
    amount_ = cart_->lineAmount;
    qtyController_->setText(QString::number(counter_));
    showCounter();
}

void CartItem::showCounter() {
    // Grey at 1 is only a look: the button still takes clicks, and decrementCounter handles the
    // limit.
    minus_->setIcon(QIcon(Assets::svg(QStringLiteral("assets/icons/ic_minus.svg"), 18,
                                      KitColor::argb(counter_ == 1 ? KitColor::grey : KitColor::black),
                                      devicePixelRatioF())));
}

void CartItem::incrementCounter() {
    // One more would overflow the signed 64-bit counter, so the click is dropped and nothing is
    // sent.
    if (counter_ == std::numeric_limits<qint64>::max()) return;
    counter_ += 1;
    qtyController_->setText(QString::number(counter_));
    showCounter();
    send(QString::number(counter_));
}

void CartItem::decrementCounter() {
    // At 1 the row stays as it is, and 1 is still sent.
    if (counter_ > 1) {
        counter_ -= 1;
        qtyController_->setText(QString::number(counter_));
        showCounter();
    }
    // A counter of 3 has become 2 above and sends "2"; a stored 0 is raised to "1" in what is
    // sent.
    send(QString::number(qMax<qint64>(counter_, 1)));
}

void CartItem::typed(const QString& text) {
    // An emptied field is taken as the start of a new number: nothing is sent and counter_ keeps
    // its value.
    if (text.isEmpty()) return;
    bool ok = false;
    // The validator lets through digits of any length, so the range is checked here:
    // 9223372036854775807 is still accepted, 9223372036854775808 is not.
    const qint64 value = text.toLongLong(&ok);
    if (!ok) {
        // Beyond 64 bits: refused, the field keeps the quantity it had.
        qtyController_->setText(QString::number(counter_));
        return;
    }
    if (value < 1) {
        counter_ = 1;
        qtyController_->setText(QStringLiteral("1"));
        showCounter();
        send(QStringLiteral("1"));
        return;
    }
    counter_ = value;
    showCounter();
    send(text);
}

// The text is taken by value because a coroutine outlives the call that started it. Callers do not
// wait for it; a call made during an update only leaves its value in pendingQty_ and returns.
QCoro::Task<> CartItem::send(QString qty) {
    if (!controller_) co_return;
    // One update of the line at a time, the newest value waiting: the last one typed is the one
    // the server stores last.
    pendingQty_ = std::move(qty);
    if (sending_) co_return;
    // Taken before the first wait, because the row can be deleted during it; after that not even
    // sending_ may be touched.
    const qb::OwnTicket alive = life_.ticket();
    sending_ = true;
    bool saved = true;
    while (pendingQty_ && controller_) {
        // The slot is emptied before the wait, so whatever is in it afterwards is newer. Typing 1,
        // 12 and 125 while "1" is being saved sends "1" and then "125"; 12 is replaced unsent.
        const QString next = *std::exchange(pendingQty_, std::nullopt);
        // A handle of its own, since setCart may replace cart_ while the update is waiting.
        const CartLinePtr line = cart_;
        // Each round overwrites saved, so only the last update decides whether the row goes back:
        // a refused "1" followed by an accepted "125" leaves 125 standing.
        saved = co_await controller_->updateCartData(line->id.value_or(QString()), line->productId.value_or(QString()),
                                                     next);
        if (!alive.lives()) co_return;
    }
    sending_ = false;
    // Refused: the stored quantity comes back, once the field is left if it is being typed in.
    if (!saved && !qtyController_->hasFocus()) showStored();
}
