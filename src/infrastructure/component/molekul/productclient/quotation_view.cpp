/*
 * Shows a page of quotations or an empty state, and lets an administrator tick and delete some.
 * The controller owns the list, the ticks and the loading flag; their changes pass through
 * scheduleRebuild, which folds them into one rebuild on a later turn of the event loop. That
 * rebuild picks the stacked page and makes the rows and page links anew. Deleting goes through a
 * dialog to the controller, and the reload after it returns through the same listeners.
 */
#include "infrastructure/component/molekul/productclient/quotation_view.h"

#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/dialog/dialog_veltaro.h"
#include "infrastructure/component/atom/pagebar/page_bar.h"
#include "infrastructure/component/extentions/launch_url.h"
#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/organism/global/global_page.h"
#include "platform/navigator.h"
#include "presentation/productclient/controllers/product_client_controller.h"
#include "presentation/productclient/widgets/cart_icon_badge.h"
#include "presentation/productclient/widgets/shop_parts.h"
#include "presentation/productclient/widgets/shop_shimmer.h"
#include "presentation/productclient/widgets/shop_tick_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

using ShopParts::label;

QuotationItem::QuotationItem(std::function<void()> onTap, product::DataQuotation data, QWidget* parent)
    : QAbstractButton(parent), data_(std::move(data)) {
    setObjectName(QStringLiteral("quotationItem"));
    setCursor(Qt::PointingHandCursor);
    headingB4.applyTo(this);
    // Read from data_, as data has been moved from. A code "Q1" with subject "Pump" gives "Q1 -
    // Pump". setText derives a shortcut from an "&", so the clearing below must stay after it.
    setText(data_.code.value_or(QString()) + QStringLiteral(" - ") + data_.subject.value_or(QString()));
    setShortcut(QKeySequence());  // drawn as written: an "&" in the server text is no shortcut
    if (onTap) connect(this, &QAbstractButton::clicked, this, std::move(onTap));
}

// The layout stretches the width, so the hint mostly matters for the height of 48.
QSize QuotationItem::sizeHint() const { return {300, 48}; }

void QuotationItem::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(KitColor::argb(KitColor::lightGrey), 1));
    // Nothing of the native button is drawn, so the grey fill is the only sign of a press.
    p.setBrush(isDown() ? KitColor::argb(KitColor::lightGrey) : KitColor::argb(KitColor::white));
    // A 1 pixel pen is centred on its path. The half pixel inset keeps the line inside the widget:
    // at a width of 300 it runs from 0.5 to 299.5.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    const QPixmap icon = Assets::svg(QStringLiteral("assets/icons/ic_quotation.svg"), 24,
                                     KitColor::argb(KitColor::darkText), devicePixelRatioF());
    p.drawPixmap(QPointF(14, (height() - 24) / 2.0), icon);
    p.setPen(KitColor::argb(KitColor::darkText));
    p.setFont(font());
    // The icon ends at 14 + 24 = 38, and the text starts at 50. Taking 64 off the width leaves 14
    // free at the right: at 300 the text may fill 236 and ends at 286. The elision must use the
    // same width.
    p.drawText(QRectF(50, 0, width() - 64, height()), Qt::AlignVCenter | Qt::AlignLeft,
               fontMetrics().elidedText(text(), Qt::ElideRight, width() - 64));
}

QuotationView::QuotationView(ProductClientController* controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("QuotationView"));
    QPointer<ProductClientController> c(controller);
    auto* cart = new CartIconBadge(true);
    if (controller) {
        // The badge has a listener of its own, so a changed cart count does not rebuild the list.
        cart->setCount(controller->cartCount());
        controller->cartCount.listen(cart, [cart, c] {
            if (c) cart->setCount(c->cartCount());
        });
    }
    connect(cart, &QToolButton::clicked, this, [c] {
        if (c) c->goingToCart();
    });
    auto* column = GlobalPage::frame(this, {.title = QStringLiteral("Quotation List"), .action = cart});
    pages_ = new QStackedWidget(this);
    pages_->setObjectName(QStringLiteral("quotationPages"));
    column->addWidget(pages_, 1);
    // Needs pages_, which emptyState uses as the parent.
    empty_ = emptyState();
    pages_->addWidget(empty_);

    list_ = new QWidget(pages_);
    list_->setObjectName(QStringLiteral("quotationContent"));
    listColumn_ = new QVBoxLayout(list_);
    listColumn_->setContentsMargins(16, 16, 16, 12);
    listColumn_->setSpacing(12);
    auto* header = new QHBoxLayout;
    header->addWidget(label(QStringLiteral("My Quotation List"), headingB1, "quotationTitle", list_));
    auto* filter = new QToolButton(list_);
    filter->setObjectName(QStringLiteral("quotationFilter"));
    filter->setAutoRaise(true);
    filter->setIcon(QIcon(Assets::svg(QStringLiteral("assets/icons/ic_filter.svg"), 20)));
    filter->setIconSize(QSize(20, 20));
    header->addWidget(filter);
    header->addStretch(1);
    deleteButton_ = new ElevatedVeltaroButton(
        ShopParts::button(QStringLiteral("Delete Quotation"), [this] { confirmDelete(); }, 190,
                          QStringLiteral("assets/icons/ic_delete.svg")),
        list_);
    deleteButton_->setObjectName(QStringLiteral("deleteQuotation"));
    header->addWidget(deleteButton_);
    listColumn_->addLayout(header);
    auto* scroll = new QScrollArea(list_);
    scroll->setObjectName(QStringLiteral("quotationScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    rowsHost_ = new QWidget;
    rows_ = new QVBoxLayout(rowsHost_);
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(10);
    scroll->setWidget(rowsHost_);
    listColumn_->addWidget(scroll, 1);
    pages_->addWidget(list_);

    if (controller) {
        // Must be the postponed form. Ticking a row changes selectedQuotationIds while that tick
        // box is still sending its signal, and a direct rebuild would delete the box under it.
        auto again = [this] { scheduleRebuild(); };
        controller->quotationList.listen(this, again);
        controller->isLoadingQuotation.listen(this, again);
        controller->quotationMeta.listen(this, again);
        controller->selectedQuotationIds.listen(this, again);
        controller->roles.listen(this, again);
    }
    // Can run directly, as there are no rows yet that could be in the middle of a signal.
    rebuild();
}

QWidget* QuotationView::emptyState() {
    QPointer<ProductClientController> c(controller_);
    return ShopParts::emptyState({.name = "quotationEmpty",
                                  .picture = QStringLiteral("assets/icons/ic_quotation_empty.svg"),
                                  .title = QStringLiteral("Your quotation list is empty"),
                                  .text = QStringLiteral("Please add any items from your cart to create a quotation"),
                                  .button = QStringLiteral("Go to Cart"),
                                  .buttonName = "goToCart",
                                  .onPressed =
                                      [c] {
                                          if (c) c->goingToCart();
                                      }},
                                 pages_);
}

void QuotationView::scheduleRebuild() {
    // While one rebuild waits, further requests are dropped, so a change of loading flag, list and
    // page data in one go costs a single rebuild.
    if (rebuildPending_) return;
    rebuildPending_ = true;
    // With this as context the timer call is dropped if the view is destroyed first.
    QTimer::singleShot(0, this, [this] { rebuild(); });
}

void QuotationView::rebuild() {
    // Cleared before the work, so a change that arrives during the rebuild can schedule the next
    // one.
    rebuildPending_ = false;
    if (!controller_) return;
    ProductClientController* c = controller_;
    const bool loading = c->isLoadingQuotation();
    // An empty list counts as empty only when nothing is loading; during a load the placeholders
    // are shown instead. Old rows may stay on the hidden page until the next rebuild that shows
    // it.
    if (!loading && c->quotationList.isEmpty()) {
        pages_->setCurrentWidget(empty_);
        return;
    }
    pages_->setCurrentWidget(list_);
    deleteButton_->setVisible(!c->selectedQuotationIds.isEmpty());
    // takeAt hands over the layout item but not its widget, so both are deleted. The closing
    // stretch has no widget, and deleting null does nothing. Immediate deletion relies on rebuild
    // being started by the timer and not by a row.
    while (QLayoutItem* item = rows_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    delete links_;
    links_ = nullptr;
    if (loading) {
        for (int i = 0; i < 7; ++i) rows_->addWidget(ShopShimmer::box(45, rowsHost_));
        rows_->addStretch(1);
        return;
    }
    QPointer<ProductClientController> guard(c);
    // Compared as a whole string. For other roles the rows have no tick box, so they offer no way
    // to select.
    const bool administrator = c->roles() == QLatin1String("Administrator");
    for (const auto& quotation : c->quotationList()) {
        auto* row = new QWidget(rowsHost_);
        row->setObjectName(QStringLiteral("quotationRow"));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(10);
        const QString id = quotation.id.value_or(QString());
        if (administrator) {
            auto* tick = new ShopTickBox(ShopTickBox::filled(KitColor::brandRed), QString(), row);
            tick->setObjectName(QStringLiteral("quotationTick"));
            // Set before the signal is connected. Otherwise restoring a stored tick could reach
            // toggleQuotationSelected and flip the selection.
            tick->setTicked(c->selectedQuotationIds().contains(id));
            // The controller is told to flip the id, not which state the box has, so box and
            // selection must agree from the start.
            connect(tick, &QCheckBox::toggled, this, [guard, id] {
                if (guard) guard->toggleQuotationSelected(id);
            });
            line->addWidget(tick);
        }
        const QString address = quotation.quotation.value_or(QString());
        // The address is copied into the handler, which therefore does not depend on quotationList
        // staying unchanged.
        line->addWidget(new QuotationItem([address] { LaunchUrl::instance().launchURL(address); }, quotation, row), 1);
        rows_->addWidget(row);
    }
    rows_->addStretch(1);
    links_ = new QWidget(list_);
    links_->setObjectName(QStringLiteral("quotationLinks"));
    auto* row = new QHBoxLayout(links_);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    row->addWidget(new PageBar({.links = c->quotationMeta().links,
                                .currentPage = c->quotationPage(),
                                .onPage = [guard](int page) {
                                    if (guard) guard->fetchQuotationPagination(page);
                                }},
                               links_));
    // Placed under the scroll area and outside it, so the page links do not scroll away with the
    // rows.
    listColumn_->addWidget(links_);
}

void QuotationView::confirmDelete() {
    // The callbacks are built before the dialog has a route id. They share this number, which is
    // filled in by the last statement once the dialog is open.
    auto route = std::make_shared<int>(0);
    QPointer<ProductClientController> c(controller_);
    DialogVeltaro::Options o;
    // The dialog's roles are turned round: its confirm button keeps the quotations and its cancel
    // button deletes them. Text and callback must be changed together.
    o.stringConfirm = QStringLiteral("Cancel");
    o.onConfirm = [route] { qb::Navigator::instance().popRoute(*route); };
    o.stringCancel = QStringLiteral("Delete");
    o.onCancel = [route, c] {
        qb::Navigator::instance().popRoute(*route);
        if (!c) return;
        // The page is reloaded whatever the delete came to.
        [](QPointer<ProductClientController> ctl) -> QCoro::Task<> {
            // The controller comes in as a parameter because the coroutine keeps its parameters,
            // while captures would die with the temporary lambda. The ticket is taken before the
            // first co_await, so the check after it can tell whether the controller is still
            // there.
            const qb::OwnTicket alive = ctl->ownTicket();
            co_await ctl->fetchDeleteQuotationSelected();
            if (!alive.lives()) co_return;
            co_await ctl->fetchQuotationList();  // unguarded: the list's reload, the last step
        }(c);
    };
    *route = DialogVeltaro::confirmationDialog(MainAxisAlignment::Center, o);
}
