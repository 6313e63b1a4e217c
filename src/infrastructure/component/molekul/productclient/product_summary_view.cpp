/*
 * Lays out the summary of the ticked cart lines, with a card per group on the left and the totals
 * and quotation request on the right. Everything is read from the controller once, in the
 * constructor, so cards and totals are a snapshot that later cart changes do not touch. Only the
 * request button and its spinner stay live: the saving flag and the name-filled flag both lead to
 * refreshRequest. Typing in the name field sets the second flag, and pressing the button hands the
 * controller this page's route id.
 */
#include "infrastructure/component/molekul/productclient/product_summary_view.h"

#include "datalayers/models/product/cart_list_response_model.h"
#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/loading/loading_veltaro.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/productclient/cart_product_view.h"
#include "infrastructure/component/organism/global/global_page.h"
#include "platform/money.h"
#include "platform/navigator.h"
#include "presentation/productclient/controllers/product_client_controller.h"
#include "presentation/productclient/widgets/shop_app_bar_actions.h"
#include "presentation/productclient/widgets/shop_parts.h"
#include "presentation/productclient/widgets/shop_price.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using ShopParts::label;

using ShopParts::rule;

// The name serves as object name and as the "#name" selector, which keeps the border and the
// rounding on this frame and off the labels inside it. Two panels may share the code as long as
// each name is a valid style sheet id.
QFrame* panel(const char* name, QWidget* parent) {
    auto* p = new QFrame(parent);
    p->setObjectName(QLatin1String(name));
    p->setFixedWidth(300);
    p->setStyleSheet(QStringLiteral("#%1 { background: white; border: 1px solid %2; border-radius: 10px; }")
                         .arg(QLatin1String(name), KitColor::argb(KitColor::lightGrey).name()));
    return p;
}

// A group card of the summary: the group's frame and name, its ticked lines and their amount.
class SummaryGroupCard : public QFrame {
public:
    // The amount is passed in and not added up from the lines, so the caller must give lines and
    // amount from the same group state.
    SummaryGroupCard(ProductGroup::Id group, const QList<CartLinePtr>& lines, qint64 amount, QWidget* parent)
        : QFrame(parent), group_(group) {
        setObjectName(QStringLiteral("summaryGroup"));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        auto* header = new QWidget(this);
        // CartGroupCard also paints this card's frame, so the header borrows its height from there
        // instead of having a number of its own.
        header->setFixedHeight(CartGroupCard::kHeaderHeight);
        auto* headerRow = new QHBoxLayout(header);
        headerRow->setContentsMargins(14, 0, 14, 0);
        headerRow->addWidget(label(ProductGroup::name(group), headingB4.copyWith(KitColor::white), "summaryGroupName", header));
        column->addWidget(header);
        auto* body = new QVBoxLayout;
        body->setContentsMargins(14, 14, 14, 10);
        body->setSpacing(15);
        for (const auto& line : lines) {
            auto* row = new QHBoxLayout;
            // A line without a product still gets its row, with an empty name. The stretch of 1
            // gives the name all width that the amounts leave over.
            row->addWidget(label(line->product ? line->product->name.value_or(QString()) : QString(), headingSemi3,
                                 "summaryProductName", this),
                           1);
            auto* right = new QVBoxLayout;
            right->setSpacing(2);
            right->addWidget(label(ShopPrice::idrWhole(line->lineAmount), headingB4, "summaryLineAmount", this), 0,
                             Qt::AlignRight);
            // A quantity that reads as a whole amount is printed as a plain number, so "3" gives
            // "3 x " and the price. Text that does not parse is shown as it came, and a missing
            // quantity leaves nothing before the " x ".
            const auto qty = line->qty ? qb::wholeAmount(*line->qty) : std::nullopt;
            const QString price = ShopPrice::idr(ShopPrice::amountOf(line->product ? line->product->priceAmount : std::nullopt));
            right->addWidget(label((qty ? QString::number(*qty) : line->qty.value_or(QString())) + QStringLiteral(" x ") + price,
                                   regular5.copyWith(KitColor::grey), "summaryLineQty", this),
                             0, Qt::AlignRight);
            row->addLayout(right);
            body->addLayout(row);
        }
        column->addLayout(body);
        auto* foot = new QVBoxLayout;
        foot->setContentsMargins(14, 0, 14, 12);
        foot->setSpacing(10);
        foot->addWidget(rule(this));
        auto* amountRow = new QHBoxLayout;
        amountRow->addWidget(label(QStringLiteral("Amount"), regular4, nullptr, this));
        amountRow->addStretch(1);
        amountRow->addWidget(label(ShopPrice::idrWhole(amount), headingB4, "summaryGroupAmount", this));
        foot->addLayout(amountRow);
        column->addLayout(foot);
    }

protected:
    // Replaces the QFrame painting completely, and the child labels are then drawn on top.
    void paintEvent(QPaintEvent*) override { CartGroupCard::paintFrame(this, group_); }

private:
    // Kept because painting happens again and again after the constructor is done.
    ProductGroup::Id group_;
};

}  // namespace

// The amount arrives as finished text, so the caller decides how it is rounded and formatted. The
// stretch between the labels pushes the value to the right edge.
QWidget* tileAmount(const QString& labelText, const QString& amount, int fontSize, bool isBold, QWidget* parent) {
    auto* w = new QWidget(parent);
    w->setObjectName(QStringLiteral("tileAmount"));
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    const TextStyle style{fontSize, isBold ? QFont::Bold : QFont::Normal};
    row->addWidget(label(labelText, style, "tileAmountLabel", w));
    row->addStretch(1);
    row->addWidget(label(amount, style, "tileAmountValue", w));
    return w;
}

// The route id is read while the page is being built, so the view has to be created when its own
// route is the current one. A later read could return a page opened on top of it.
ProductSummaryView::ProductSummaryView(ProductClientController* controller, QWidget* parent)
    : QWidget(parent), controller_(controller), routeId_(qb::Navigator::instance().currentRouteId()) {
    setObjectName(QStringLiteral("ProductSummaryView"));
    QPointer<ProductClientController> guard(controller);
    QWidget* quotations = ShopAppBarActions::quotationButton([guard] {
        if (guard) guard->goingToQuotation();
    });
    auto* column = GlobalPage::frame(this, {.title = QStringLiteral("Cart"), .action = quotations});
    auto* body = new QWidget(this);
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(16, 16, 16, 0);
    bodyColumn->setSpacing(16);
    bodyColumn->addWidget(ShopParts::headerBox("summaryHeader", QStringLiteral("Product Summary"), "summaryTitle", body));
    auto* columns = new QHBoxLayout;
    columns->setSpacing(20);
    // Only the groups column stretches; the right column stays as wide as its 300 pixel panels.
    columns->addWidget(groups(), 1);
    auto* right = new QVBoxLayout;
    right->setSpacing(16);
    right->addWidget(orderDetail());
    right->addWidget(quotationPanel());
    right->addStretch(1);
    columns->addLayout(right);
    bodyColumn->addLayout(columns, 1);
    column->addWidget(body, 1);
    if (controller) {
        controller->isSavingQuotation.listen(this, [this] { refreshRequest(); });
        controller->isQuotationNameFilled.listen(this, [this] { refreshRequest(); });
    }
    // Sets the first state by hand. It must come after quotationPanel(), which creates the spinner
    // and the button that refreshRequest uses without a null check.
    refreshRequest();
}

QWidget* ProductSummaryView::groups() {
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("summaryScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Made without a parent, since setWidget below hands it to the scroll area.
    auto* host = new QWidget;
    auto* col = new QVBoxLayout(host);
    col->setContentsMargins(0, 0, 6, 16);
    col->setSpacing(16);
    if (controller_) {
        for (ProductGroup::Id g : ProductGroup::kDisplayOrder) {
            const CartGroupState& state = controller_->cartGroups[g];
            // Without this a group with nothing ticked would show a header and an amount over an
            // empty body.
            if (state.selected.isEmpty()) continue;
            col->addWidget(new SummaryGroupCard(g, state.selected(), state.amount(), host));
        }
    }
    // Takes up the spare height, so that a few cards stay at the top instead of spreading out.
    col->addStretch(1);
    scroll->setWidget(host);
    return scroll;
}

QWidget* ProductSummaryView::orderDetail() {
    auto* p = panel("summaryOrderDetail", this);
    auto* col = new QVBoxLayout(p);
    col->setContentsMargins(16, 16, 16, 16);
    col->setSpacing(10);
    col->addWidget(label(QStringLiteral("Order Detail"), headingB3, "summaryOrderTitle", p));
    col->addWidget(rule(p));
    // Without a controller the panel keeps its title and rule but has no amounts.
    if (!controller_) return p;
    const ProductClientController& c = *controller_;
    col->addWidget(tileAmount(QStringLiteral("Gross Amount"), ShopPrice::idrWhole(c.grossAmount()), 12, false, p));
    col->addWidget(tileAmount(QStringLiteral("Discount Amount (0%)"), ShopPrice::idrWhole(0), 12, false, p));
    col->addWidget(tileAmount(QStringLiteral("Total Amount"), ShopPrice::idrWhole(c.totalAmount()), 12, true, p));
    // The rate in the label is plain text while the value comes from the controller, so a changed
    // rate needs both places edited. This row and the final total use idr, not idrWhole: 11 % of a
    // whole amount need not be whole, as 11 % of 150 is 16.5.
    col->addWidget(tileAmount(QStringLiteral("VAT (11%)"), ShopPrice::idr(c.vatAmount()), 12, false, p));
    col->addWidget(rule(p));
    col->addWidget(tileAmount(QStringLiteral("Total Including VAT"), ShopPrice::idr(c.totalFinal()), 14, true, p));
    return p;
}

QWidget* ProductSummaryView::quotationPanel() {
    auto* p = panel("quotationPanel", this);
    auto* col = new QVBoxLayout(p);
    col->setContentsMargins(16, 16, 16, 16);
    col->setSpacing(10);
    col->addWidget(label(QStringLiteral("Quotation ID"), headingB3, "quotationPanelTitle", p));
    col->addWidget(rule(p));
    QPointer<ProductClientController> c(controller_);
    const int route = routeId_;
    // The typed text is held by the controller's quotationNameController, which is why the button
    // below passes a route but no name.
    name_ = new InputVeltaroText(
        {.controller = controller_ ? &controller_->quotationNameController : nullptr,
         .label = QStringLiteral("Quotation Name"),
         .hint = QStringLiteral("eg. Veltaro Indonesia"),
         .width = 0,
         .onChanged = [c](const QString& text) {
             // The same test as in the validator below. If the two drift apart, the button's look
             // and the error message contradict each other.
             if (c) c->isQuotationNameFilled = !text.isEmpty();
         },
         .validator = [](const QString& text) -> std::optional<QString> {
             if (!text.isEmpty()) return std::nullopt;
             return QStringLiteral("Quotation name field must be filled");
         }},
        p);
    name_->setObjectName(QStringLiteral("quotationName"));
    col->addWidget(name_);
    spinner_ = new LoadingVeltaro({}, p);
    spinner_->setObjectName(QStringLiteral("quotationSaving"));
    col->addWidget(spinner_, 0, Qt::AlignHCenter);
    // Starts in the look for an unfilled name; refreshRequest puts in the real state before the
    // page is shown.
    request_ = new ElevatedVeltaroButton(ShopParts::button(QStringLiteral("Request for Quotation"),
                                                           [c, route] {
                                                               if (c) c->requestQuotation(route);
                                                           },
                                                           std::nullopt, {}, false),
                                         p);
    request_->setObjectName(QStringLiteral("requestQuotation"));
    col->addWidget(request_);
    return p;
}

// Spinner and button take turns, so exactly one of them is meant to be visible. Without a
// controller both flags are false, which leaves the button in its unfilled look.
void ProductSummaryView::refreshRequest() {
    const bool saving = controller_ && controller_->isSavingQuotation();
    const bool filled = controller_ && controller_->isQuotationNameFilled();
    spinner_->setVisible(saving);
    request_->setVisible(!saving);
    // These options only serve to derive a look, hence the empty callback; the working one was
    // given in quotationPanel.
    request_->setLook(ElevatedVeltaroButton::lookFor(
        ShopParts::button(QStringLiteral("Request for Quotation"), {}, std::nullopt, {}, filled)));
    request_->setCursor(filled ? Qt::PointingHandCursor : Qt::ArrowCursor);
}
