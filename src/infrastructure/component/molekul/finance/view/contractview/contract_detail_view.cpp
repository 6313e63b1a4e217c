/*
 * Builds the page of one billing contract out of the controller's contract state and small static
 * helpers that turn contract data into text. The constructor subscribes to that state, draws the
 * page once and only then asks for the contract to be loaded, so later changes come back through
 * `rebuild`. `rebuild` swaps the single body widget: a blank card under a veil while loading,
 * otherwise the result of `buildBody`, which stacks the heading above three scrolling sections.
 * Those sections read the controller directly and rely on `buildBody` having checked it. Button
 * and row handlers call back through guarded controller pointers.
 */
#include "infrastructure/component/molekul/finance/view/contractview/contract_detail_view.h"
#include "infrastructure/component/molekul/finance/view/contractview/contract_detail_parts.h"

#include "datalayers/models/finance/response/billing_contract_detail_response_model.h"
#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/buttonicon/veltaro_button_icon.h"
#include "infrastructure/component/atom/card/card_veltaro.h"
#include "infrastructure/component/atom/dialog/print_dialog.h"
#include "infrastructure/component/atom/loading/loading_waiting_detail.h"
#include "infrastructure/component/extentions/date_format.h"
#include "infrastructure/component/extentions/format_number.h"
#include "infrastructure/component/extentions/money_figures.h"
#include "infrastructure/component/ion/badge_color.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/biling/card_with_no.h"
#include "infrastructure/component/molekul/finance/helperwidget/content_container.h"
#include "infrastructure/component/molekul/systemdata/chart_column.h"
#include "platform/navigator.h"
#include "presentation/finance/controllers/billing_lists.h"
#include "presentation/finance/controllers/finance_contract_detail_state.h"
#include "presentation/finance/controllers/finance_controller.h"
#include "presentation/finance/controllers/finance_payment_state.h"
#include "presentation/finance/controllers/finance_print_source.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Each tint goes with one text colour where the cards are made below: white on the green, dark on
// the amber.
constexpr QRgb kDetailCardGreen = KitColor::successGreen;
constexpr QRgb kDetailCardAmber = KitColor::amberStar;

using contractdetail::detailCard;
using contractdetail::equalRow;
using contractdetail::statementChip;
using StatementRowFrame = contractdetail::TapRow;
// A call through a function pointer gets no default arguments, so every argument has to be written
// out at the calls below.
constexpr auto contractDatePart = &contractdetail::datePart;

// Title on top; under it, aligned right, the two parts, the first or the second one bold.
QWidget* contractValueCard(bool firstBold, const QString& title, const QString& first, const QString& second,
                           const QString& name, QRgb cardColor = KitColor::white, QRgb textColor = KitColor::darkText) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(8);
    auto* titleLabel = contractdetail::label(title, headingSemi5, textColor);
    titleLabel->setWordWrap(true);
    column->addWidget(titleLabel);
    auto* row = new QHBoxLayout;
    row->setSpacing(5);
    // The stretch takes the free width, which pushes both parts to the right edge.
    row->addStretch(1);
    // The suffix of the object name goes by position and not by weight: "startBillingCard" gives
    // "startBillingCardFirst" and "startBillingCardValue", whichever of the two is bold.
    row->addWidget(contractdetail::label(first, firstBold ? headingB4 : regular4, textColor, name + QStringLiteral("First")));
    row->addWidget(contractdetail::label(second, firstBold ? regular4 : headingB4, textColor, name + QStringLiteral("Value")));
    column->addLayout(row);
    return detailCard(box, name, cardColor);
}

}  // namespace

// `bodyBox_` has to exist before `rebuild` runs, since the body is put into it. Without a
// controller nothing is subscribed or loaded and the page keeps an empty body.
ContractDetailView::ContractDetailView(FinanceController* controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("ContractDetailView"));
    auto* holder = new QWidget;
    bodyBox_ = new QVBoxLayout(holder);
    bodyBox_->setContentsMargins(0, 0, 0, 0);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new ContentContainer(QStringLiteral("Finance"), holder));
    if (controller) {
        FinanceContractDetailState& d = controller->contract();
        // One closure serves all the fields, and it builds the whole body, not just the part
        // showing the changed field. A field read by a section but not listed here would leave old
        // figures on the page until another one changes.
        auto again = [this] { rebuild(); };
        d.contractDetail.listen(this, again);
        d.contractInvoices.listen(this, again);
        d.rentInvoiceCount.listen(this, again);
        d.harvest.listen(this, again);
        d.usageMonth.listen(this, again);
        d.isLoadingDetail.listen(this, again);
        d.harvestItems.listen(this, again);
        d.maintenanceItems.listen(this, again);
        d.contractItemsLocked.listen(this, again);
        d.isSavingHarvestItem.listen(this, again);
        d.isSavingMaintenanceItem.listen(this, again);
    }
    // Draws the present state first, so there is a body before the load starts and also when there
    // is no controller.
    rebuild();
    if (controller) {
        // The load comes after the subscriptions, so changes it makes, even during the call
        // itself, reach `rebuild`. An absent argument turns into the empty text, and the load is
        // still requested with it.
        const QString id = qb::Navigator::instance().arguments().value(kContractIdArgument).toString();
        controller->initBillingContractDetail(id);
    }
}

// Number "P-12" and name "Depot" give "P-12 Depot". The blank depends on the address being there,
// not on its name having text.
QString ContractDetailView::heading(const finance::billing_contract_detail::Data& contract) {
    if (!contract.project) return {};
    QString text = contract.project->projectNo.value_or(QString());
    if (contract.project->contactAddress) text += u' ' + contract.project->contactAddress->name.value_or(QString());
    return text;
}

// The pair "\r\n" is replaced before the single characters, so "A\r\nB" becomes "A B"; in the
// other order the pair would leave two blanks.
QString ContractDetailView::address(const finance::billing_contract_detail::Data& contract) {
    if (!contract.project || !contract.project->contactAddress) return {};
    QString text = contract.project->contactAddress->address.value_or(QString());
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(u'\n', u' ');
    text.replace(u'\r', u' ');
    return text;
}

// The result stays a text because the card shows it as it is; `monthsLeftText` parses the same
// text back, so its form matters to both.
QString ContractDetailView::billingMonthsText(const finance::billing_contract_detail::Data& contract) {
    if (!contract.startDate || !contract.endDate) return {};
    return DateFormater::calculateDateDifference(*contract.startDate, *contract.endDate);
}

// Parsing decides whether there is a result: an empty or non-numeric text fails `toInt` and gives
// an empty text instead of a false 0. With "12" months, 5 invoices give "7" and 14 give "-2", as
// nothing is clamped.
QString ContractDetailView::monthsLeftText(const finance::billing_contract_detail::Data& contract, int rentInvoices) {
    const QString months = billingMonthsText(contract);
    bool ok = false;
    const int count = months.toInt(&ok);
    return ok ? QString::number(count - rentInvoices) : QString();
}

// Replaces the body and brings the veil in line with the loading state. On the first call `body_`
// is null and there is nothing to take out.
void ContractDetailView::rebuild() {
    if (body_) {
        // Out of the page at once (a button of it may be the caller), gone once control returns.
        bodyBox_->removeWidget(body_);
        // A widget without a parent counts as a window of its own, so it is hidden before it is
        // cut loose.
        body_->hide();
        body_->setParent(nullptr);
        body_->deleteLater();
    }
    // Read once, so the choice of body and the veil below follow the same answer. No controller
    // counts as not loading.
    const bool loading = controller_ && controller_->contract().isLoadingDetail();
    if (loading) {
        // The blank card stands in for the body while loading, so figures of the contract shown
        // before do not remain under the veil.
        auto* blank = new CardVeltaro({.child = new QWidget});
        blank->setObjectName(QStringLiteral("contractDetailBlank"));
        body_ = blank;
    } else {
        body_ = buildBody();
    }
    bodyBox_->addWidget(body_);
    // The veil is created on the first loading pass and reused by further rebuilds during the same
    // load, so veils do not pile up. It is a child of the page, not of the body, and therefore
    // survives the swap above.
    if (loading && !veil_) veil_ = new LoadingWaitingDetail(this);
    if (veil_) {
        if (loading) {
            veil_->show();
            veil_->raise();
        } else {
            // `veil_` is a QPointer and turns null with the deletion, which lets the test above
            // create a new veil for the next load.
            delete veil_;
        }
    }
}

// The heading row stays in place while the sections below it scroll.
QWidget* ContractDetailView::buildBody() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("contractDetailBody"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    // This is the check the section builders count on: they use `controller_` without testing it,
    // so they must be reached through here or after the same test.
    if (!controller_) return page;
    const auto& contract = controller_->contract().contractDetail();

    auto* head = new QHBoxLayout;
    head->setContentsMargins(12, 8, 4, 0);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(contractdetail::label(heading(contract), headingB1, KitColor::darkText, QStringLiteral("contractHeading")));
    // The address wraps but its height is capped at two lines plus 2 pixels: a line spacing of 18
    // gives 2 * 18 + 2 = 38. Further lines are cut off.
    auto* where = contractdetail::label(address(contract), regular4, KitColor::grey, QStringLiteral("contractAddress"));
    where->setWordWrap(true);
    where->setMaximumHeight(where->fontMetrics().lineSpacing() * 2 + 2);
    texts->addWidget(where);
    head->addLayout(texts, 1);
    // The handler holds a QPointer of its own, so a tap after the controller is gone does nothing.
    QPointer<FinanceController> settingsGuard = controller_;
    auto* settings = new VeltaroButtonIcon({.icon = QStringLiteral("assets/icons/ic_settings.svg"),
                                            .width = 44,
                                            .height = 44,
                                            .onTap = [settingsGuard] {
                                                if (settingsGuard) openContractSettings(*settingsGuard);
                                            }});
    settings->setObjectName(QStringLiteral("contractSettings"));
    head->addWidget(settings, 0, Qt::AlignTop);
    column->addLayout(head);

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("contractDetailScroll"));
    // Lets the inner widget follow the width of the view, so the cards stretch with the page.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* inner = new QWidget;
    auto* list = new QVBoxLayout(inner);
    list->setContentsMargins(4, 4, 12, 12);
    list->setSpacing(16);
    list->addWidget(billingPeriodeView());
    list->addWidget(monthUsegeView());
    list->addWidget(billingStatementView());
    // Takes the spare height when the sections are shorter than the view, so they stay at the top
    // instead of spreading out.
    list->addStretch(1);
    scroll->setWidget(inner);
    column->addWidget(scroll, 1);
    return page;
}

// Both rows come from the same contract, except the months left, which also need
// `rentInvoiceCount`; that is why the constructor listens to that field as well.
QWidget* ContractDetailView::billingPeriodeView() {
    const FinanceContractDetailState& d = controller_->contract();
    const auto& contract = d.contractDetail();
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("billingPeriode"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto* number = new CardWithNo(QStringLiteral("Contract No"), contract.number.value_or(QString()));
    number->setObjectName(QStringLiteral("contractNoCard"));
    // A contract without a bank, or a bank without a provider, keeps the card with an empty value,
    // so the row always has its two cards.
    auto* method = new CardWithNo(QStringLiteral("Payment Method"),
                                  contract.bank ? contract.bank->provider.value_or(QString()) : QString());
    method->setObjectName(QStringLiteral("paymentMethodCard"));
    column->addLayout(equalRow({number, method}));
    const QString months = QStringLiteral("Months");
    // The first part is the bold one here: the month name before the year, the figure before
    // "Months". A start in March 2024 is split into "March" and "2024" by the two format patterns.
    column->addLayout(equalRow(
        {contractValueCard(true, QStringLiteral("Start Billing Contract"), contractDatePart(contract.startDate, QStringLiteral("MMMM")),
                           contractDatePart(contract.startDate, QStringLiteral("yyyy")), QStringLiteral("startBillingCard")),
         contractValueCard(true, QStringLiteral("End Billing Contract"), contractDatePart(contract.endDate, QStringLiteral("MMMM")),
                           contractDatePart(contract.endDate, QStringLiteral("yyyy")), QStringLiteral("endBillingCard")),
         contractValueCard(true, QStringLiteral("Total Billing Months"), billingMonthsText(contract), months,
                           QStringLiteral("billingMonthsCard"), kDetailCardGreen, KitColor::white),
         contractValueCard(true, QStringLiteral("Total Billing Months Left"), monthsLeftText(contract, d.rentInvoiceCount()),
                           months, QStringLiteral("billingMonthsLeftCard"), kDetailCardAmber, KitColor::darkText)}));
    return box;
}

// Shows the prices and running usage of the contract, then the chart and both item sections, all
// inside one card.
QWidget* ContractDetailView::monthUsegeView() {
    FinanceController* c = controller_;
    const FinanceContractDetailState& d = c->contract();
    const auto& contract = d.contractDetail();
    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);

    auto* title = new QHBoxLayout;
    title->addWidget(contractdetail::label(QStringLiteral("Current Month Usage"), headingB2, KitColor::darkText), 1);
    auto* monthBox = new QWidget;
    auto* monthLine = new QHBoxLayout(monthBox);
    monthLine->setContentsMargins(12, 6, 12, 6);
    monthLine->addWidget(contractdetail::label(FormatTime::toMonthYear(d.usageMonth()), headingSemi5, KitColor::darkText,
                                     QStringLiteral("usageMonthText")));
    title->addWidget(detailCard(monthBox, QStringLiteral("usageMonthCard")));
    column->addLayout(title);

    const QString idr = QStringLiteral("IDR");
    // An absent discount counts as 0 both in its own card and in the total price, so the two cards
    // agree. The total is worked out from the same `plnPrice` as the first card.
    column->addLayout(equalRow(
        {contractValueCard(false, QStringLiteral("PLN Price"), idr,
                           moneyfigure::plnPrice(contract.plnPrice, moneyfigure::PlnDecimals::DropZeroCents), QStringLiteral("plnPriceCard")),
         contractValueCard(false, QStringLiteral("Discount"), QString::number(contract.discount.value_or(0)), QStringLiteral("%"),
                           QStringLiteral("discountCard")),
         contractValueCard(false, QStringLiteral("PLN Total Price"), idr,
                           moneyfigure::plnTotalPrice(contract.plnPrice, contract.discount.value_or(0)), QStringLiteral("plnTotalPriceCard")),
         contractValueCard(false, QStringLiteral("On Going"), QStringLiteral("kWh"), moneyfigure::kwh(d.harvest()),
                           QStringLiteral("onGoingCard"))}));
    column->addWidget(contractdetail::divider());
    // The chart belongs to the body, so each rebuild makes a new one and anything held only in the
    // old widget is lost.
    auto* chart = new ChartColumn(c, c, {.period = 1, .type = systemdata::ChartType::HARVEST, .isBiling = true});
    chart->setObjectName(QStringLiteral("contractHarvestChart"));
    column->addWidget(chart);
    // The flag picks the section: true for the harvest items, false for the maintenance items.
    column->addWidget(contractItems(true));
    column->addWidget(contractItems(false));
    return detailCard(inner, QStringLiteral("monthUsage"));
}

// An empty invoice list leaves just the title and the add button.
QWidget* ContractDetailView::billingStatementView() {
    QPointer<FinanceController> guard = controller_;
    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);
    auto* title = new QHBoxLayout;
    title->addWidget(contractdetail::label(QStringLiteral("Billing Statement"), headingB2, KitColor::darkText), 1);
    auto* add = new ElevatedVeltaroButton({.text = QStringLiteral("Add Invoice"),
                                           .textStyle = headingSemi5,
                                           .textColor = KitColor::white,
                                           .backgroundColor = KitColor::darkText,
                                           .onPressed = [guard] {
                                               if (guard) guard->addContractInvoice();
                                           },
                                           .shape = 10,
                                           .width = 150,
                                           .height = 40,
                                           .icon = QStringLiteral("assets/icons/ic_add.svg"),
                                           .iconWidth = 18,
                                           .iconColor = KitColor::white});
    add->setObjectName(QStringLiteral("addContractInvoice"));
    add->setCursor(Qt::PointingHandCursor);
    title->addWidget(add);
    column->addLayout(title);
    const int rows = int(controller_->contract().contractInvoices.size());
    for (int i = 0; i < rows; ++i) {
        // Dividers go between rows only, so 3 invoices get 2 of them.
        if (i > 0) column->addWidget(contractdetail::divider());
        column->addWidget(billingItem(i));
    }
    return detailCard(inner, QStringLiteral("billingStatement"));
}

// `row` has to be a valid index of `contractInvoices`; the loop in `billingStatementView` runs
// from 0 to its size less one.
QWidget* ContractDetailView::billingItem(int row) {
    QPointer<FinanceController> guard = controller_;
    const auto& invoice = controller_->contract().contractInvoices.at(row);
    // Copied because `invoice` refers into the list, which may have been replaced by the time the
    // print button is pressed.
    const QString id = invoice.id.value_or(QString());
    // The tap passes the index, not the id. It fits the list because a change of
    // `contractInvoices` rebuilds the rows with new indexes.
    auto* frame = new StatementRowFrame([guard, row] {
        if (guard) guard->openContractInvoice(row);
    });
    frame->setObjectName(QStringLiteral("statementRow%1").arg(row));
    auto* line = new QHBoxLayout(frame);
    line->setContentsMargins(4, 8, 4, 8);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(contractdetail::label(FormatTimeString::asSent(invoice.date.value_or(QString()), QStringLiteral("MMMM yyyy")),
                                 headingSemi3, KitColor::darkText, QStringLiteral("statementMonth")));
    texts->addWidget(contractdetail::label(invoice.number.value_or(QString()), regular6, KitColor::grey, QStringLiteral("statementNumber")));
    line->addLayout(texts, 1);
    line->addWidget(statementChip(invoice.status.value_or(QString())), 0, Qt::AlignVCenter);
    auto* print = contractdetail::printBillsButton(
        [guard, id] {
            if (!guard) return;
            // Emptying the id first makes the next assignment a real change of value even if the
            // same invoice was printed last.
            guard->payment().invoiceId = QString();
            guard->payment().invoiceId = id;
            // The fetch takes no argument, so the id has to be stored before it. The dialog opens
            // without waiting for a result here.
            guard->fetchPrintInvoice();
            PrintDialog::open(FinancePrintSource::of(*guard), QStringLiteral("Print Invoice"));
        },
        36, 18, QStringLiteral("statementPrint%1").arg(row));
    line->addWidget(print, 0, Qt::AlignVCenter);
    return frame;
}
