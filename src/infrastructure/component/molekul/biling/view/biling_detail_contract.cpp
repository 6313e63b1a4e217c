/*
 * Builds the contract page of the billing area out of the controller's BilingState and replaces
 * its whole body whenever one of the listened signals fires. A rebuild runs through buildBody,
 * which stacks the header, the number and period cards and, when their conditions hold, the usage
 * and statement sections. The section builders take no contract data as arguments; they read the
 * state again through controller_ without checking it, so they must only run after the null check
 * in buildBody. No widget is updated in place, which means that a rebuild also resets the scroll
 * position. Taps and print clicks go back to the controller.
 */
#include "infrastructure/component/molekul/biling/view/biling_detail_contract.h"

#include "datalayers/models/finance/response/billing_contract_detail_response_model.h"
#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/card/card_veltaro.h"
#include "infrastructure/component/atom/dialog/print_dialog.h"
#include "infrastructure/component/atom/loading/loading_waiting_detail.h"
#include "infrastructure/component/extentions/date_format.h"
#include "infrastructure/component/extentions/money_figures.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/biling/card_with_no.h"
#include "infrastructure/component/molekul/biling/card_with_unit.h"
#include "infrastructure/component/molekul/biling/card_with_value.h"
#include "infrastructure/component/molekul/biling/view/biling_page_frame.h"
#include "infrastructure/component/molekul/finance/view/contractview/contract_detail_parts.h"
#include "infrastructure/component/molekul/finance/view/contractview/contract_detail_view.h"
#include "infrastructure/component/molekul/systemdata/chart_column.h"
#include "presentation/biling/controllers/biling_controller.h"
#include "presentation/biling/controllers/biling_print_source.h"
#include "presentation/biling/controllers/biling_state.h"
#include "presentation/finance/controllers/billing_lists.h"
#include "presentation/finance/controllers/finance_controller.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// A dark card with a centred white line.
QWidget* bilingEmptyItems(const QString& text, const QString& name) {
    auto* inner = new QWidget;
    auto* line = new QVBoxLayout(inner);
    line->setContentsMargins(16, 14, 16, 14);
    auto* label = contractdetail::label(text, headingSemi5, KitColor::white);
    label->setAlignment(Qt::AlignCenter);
    line->addWidget(label);
    auto* card = new CardVeltaro({.child = inner, .color = KitColor::darkText, .shadow = false, .border = false});
    card->setObjectName(name);
    return card;
}

QLabel* bilingSectionTitle(const QString& text) {
    return contractdetail::label(text, headingB3, KitColor::darkText);
}

}  // namespace

QString BilingDetailContractView::title(const finance::billing_contract_detail::Data& contract) {
    // The project is tested first, so the heading is asked for here only when the contract has
    // one.
    return contract.project ? ContractDetailView::heading(contract) : QStringLiteral("Project is missing");
}

QString BilingDetailContractView::subtitle(const finance::billing_contract_detail::Data& contract) {
    return contract.project ? ContractDetailView::address(contract) : QStringLiteral("Project address is missing");
}

bool BilingDetailContractView::showsUsage(const finance::billing_contract_detail::Data& contract, int rentInvoices) {
    // Compares the very text that the "Total Billing Months Left" card shows, so card and section
    // cannot disagree: "0" hides the section, while "3", or a text that is not a number, keeps it.
    return ContractDetailView::monthsLeftText(contract, rentInvoices) != u"0";
}

// Subscribes before the first rebuild. Without a controller there is nothing to listen to, and the
// view stays an empty page.
BilingDetailContractView::BilingDetailContractView(BilingController* controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("BilingDetailContractView"));
    bodyBox_ = new QVBoxLayout(this);
    bodyBox_->setContentsMargins(0, 0, 0, 0);
    if (controller) {
        BilingState& s = controller->state();
        auto again = [this] { rebuild(); };
        // The values the sections depend on. A builder that starts to read another reactive value
        // needs its signal added here, or a change to it shows only at the next rebuild. Passing
        // this as the context ends the connections when the view is destroyed, so the lambda
        // cannot run on a dead view.
        for (const qb::RxSignal* sig : {s.contractDetail.signal(), s.contractInvoices.signal(),
                                        s.rentInvoiceCount.signal(), s.harvest.signal(), s.harvestItems.signal(),
                                        s.maintenanceItems.signal(), s.isLoadingDetail.signal(), s.roles.signal()})
            connect(sig, &qb::RxSignal::changed, this, again);
    }
    // Fills the page at once from whatever the state already holds, since the signals report only
    // later changes.
    rebuild();
}

// Swaps the body first and settles the veil afterwards. The order matters: the new body joins the
// view as its topmost child and would cover a veil that was raised before it.
void BilingDetailContractView::rebuild() {
    bilingpage::swapBody(bodyBox_, body_, buildBody());
    const bool loading = controller_ && controller_->state().isLoadingDetail();
    // The veil is made on the first rebuild that finds a load running and reused by later rebuilds
    // during that load. It is a child of the view but stays out of bodyBox_, so it can lie over
    // the body instead of below it in the column.
    if (loading && !veil_) veil_ = new LoadingWaitingDetail(this);
    if (veil_) {
        if (loading) {
            veil_->show();
            // Needed on every rebuild during a load, because each one puts a fresh body on top.
            veil_->raise();
        } else {
            // Deleting it clears the QPointer, so the next load starts with a new veil and veil()
            // returns null in between.
            delete veil_;
        }
    }
}

// Returns a page in every case, even an empty one, because swapBody adds the result to the layout
// without a check.
QWidget* BilingDetailContractView::buildBody() {
    QVBoxLayout* column = nullptr;
    QWidget* page = bilingpage::body(QStringLiteral("bilingContractBody"), column);
    if (!controller_) return page;
    const auto& contract = controller_->state().contractDetail();
    auto* head = new QHBoxLayout;
    // The header and the stretch after it both have factor 1, so the texts get about half of the
    // width and wrap there. The subtitle is held to two lines.
    head->addWidget(bilingpage::header(title(contract), subtitle(contract), 2, QStringLiteral("bilingContractHeader")), 1);
    head->addStretch(1);
    column->addLayout(head);

    QVBoxLayout* list = bilingpage::scroll(column, QStringLiteral("bilingContractScroll"));
    list->addWidget(periodCards());
    // Uses the same contract and invoice count as the months left card, so this section is left
    // out exactly when that card reads 0.
    if (showsUsage(contract, controller_->state().rentInvoiceCount())) list->addWidget(usageSection());
    // With no invoices the whole statement card is left out, title included.
    if (!controller_->state().contractInvoices.isEmpty()) list->addWidget(statementSection());
    // Takes up the spare height, so that a short page keeps its sections at the top instead of
    // spreading them out.
    list->addStretch(1);
    return page;
}

// Two rows of cards: contract number and payment method, then the dates and month counts. A card
// stays in place when its value is missing, so the rows keep their shape.
QWidget* BilingDetailContractView::periodCards() {
    const BilingState& s = controller_->state();
    const auto& contract = s.contractDetail();
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("bilingPeriod"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto* number = new CardWithNo(QStringLiteral("Contract No"), contract.number.value_or(QString()));
    number->setObjectName(QStringLiteral("bilingContractNo"));
    // The method shown is the provider of the contract's bank; without a bank, or without a
    // provider, the card gets an empty text.
    auto* method = new CardWithNo(QStringLiteral("Payment Method"),
                                  contract.bank ? contract.bank->provider.value_or(QString()) : QString());
    method->setObjectName(QStringLiteral("bilingPaymentMethod"));
    column->addLayout(contractdetail::equalRow({number, method}));
    // Formats one date twice, so that month and year can be styled apart as value and suffix. A
    // date in March 2024 gives "March" and " 2024"; the blank that separates them comes from the
    // second pattern.
    auto dateCard = [](const QString& label, const std::optional<QString>& date, const QString& name) {
        auto* card = new CardWithValue({.label = label,
                                        .value = contractdetail::datePart(date, QStringLiteral("MMMM")),
                                        .suffix = contractdetail::datePart(date, QStringLiteral(" yyyy"))});
        card->setObjectName(name);
        return card;
    };
    const QString months = QStringLiteral(" Months");
    auto* total = new CardWithValue({.label = QStringLiteral("Total Billing Months"),
                                     .value = ContractDetailView::billingMonthsText(contract),
                                     .suffix = months,
                                     .cardColor = KitColor::successGreen,
                                     .textColor = KitColor::white});
    total->setObjectName(QStringLiteral("bilingTotalMonths"));
    // Derived from the contract and the number of rent invoices, which is why rentInvoiceCount is
    // among the signals that cause a rebuild.
    auto* left = new CardWithValue({.label = QStringLiteral("Total Billing Months Left"),
                                    .value = ContractDetailView::monthsLeftText(contract, s.rentInvoiceCount()),
                                    .suffix = months,
                                    .cardColor = KitColor::amberStar});
    left->setObjectName(QStringLiteral("bilingMonthsLeft"));
    column->addLayout(contractdetail::equalRow(
        {dateCard(QStringLiteral("Start Billing Contract"), contract.startDate, QStringLiteral("bilingStartBilling")),
         dateCard(QStringLiteral("End Billing Contract"), contract.endDate, QStringLiteral("bilingEndBilling")), total,
         left}));
    return box;
}

// Called only while months are left. It holds the month, a row of price and harvest cards, the
// chart and the two item lists, all inside one detail card.
QWidget* BilingDetailContractView::usageSection() {
    BilingController* c = controller_;
    const BilingState& s = c->state();
    const auto& contract = s.contractDetail();
    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);

    auto* title = new QHBoxLayout;
    title->addWidget(bilingSectionTitle(QStringLiteral("Current Month Usage")), 1);
    auto* monthBox = new QWidget;
    auto* monthLine = new QHBoxLayout(monthBox);
    monthLine->setContentsMargins(12, 6, 12, 6);
    monthLine->addWidget(contractdetail::label(FormatTime::toMonthYear(s.usageMonth), headingSemi5, KitColor::darkText,
                                               QStringLiteral("bilingUsageMonth")));
    title->addWidget(contractdetail::detailCard(monthBox, QStringLiteral("bilingUsageMonthCard")));
    column->addLayout(title);

    // Collected first and laid out together, since the number of cards depends on the user's
    // roles: four for the back office, one for others.
    QList<QWidget*> cards;
    // Prices and discount are for back office roles. The roles signal triggers a rebuild, so these
    // cards appear or go when the roles change.
    if (billing::isBackOffice(s.roles())) {
        auto* pln = new CardWithValue(
            {.label = QStringLiteral("PLN Price"),
             .value = QStringLiteral("IDR ") + moneyfigure::plnPrice(contract.plnPrice, moneyfigure::PlnDecimals::Two)});
        pln->setObjectName(QStringLiteral("bilingPlnPrice"));
        auto* discount = new CardWithValue({.label = QStringLiteral("Discount"),
                                            .value = QString::number(contract.discount.value_or(0)),
                                            .suffix = QStringLiteral(" %")});
        discount->setObjectName(QStringLiteral("bilingDiscount"));
        // Takes the same price and discount as the two cards before it. A missing discount counts
        // as 0 in both places, so the three figures rest on the same inputs.
        auto* totalPrice = new CardWithValue(
            {.label = QStringLiteral("PLN Total Price"),
             .value = QStringLiteral("IDR ") + moneyfigure::plnTotalPrice(contract.plnPrice, contract.discount.value_or(0))});
        totalPrice->setObjectName(QStringLiteral("bilingPlnTotalPrice"));
        cards << pln << discount << totalPrice;
    }
    auto* onGoing = new CardWithUnit(QStringLiteral("On Going"), s.harvest());
    onGoing->setObjectName(QStringLiteral("bilingOnGoing"));
    cards << onGoing;
    column->addLayout(contractdetail::equalRow(cards));
    // A rebuild creates this chart anew, so nothing set inside the old one is carried over.
    auto* chart = new ChartColumn(c, c, {.period = 1, .type = systemdata::ChartType::HARVEST, .isBiling = true});
    chart->setObjectName(QStringLiteral("bilingHarvestChart"));
    column->addWidget(chart);
    // Harvest items come first, then the maintenance items, both from the same builder.
    column->addWidget(itemsSection(true));
    column->addWidget(itemsSection(false));
    return contractdetail::detailCard(inner, QStringLiteral("bilingUsage"));
}

// One builder for two lists. The harvest list shows names alone; the maintenance list adds a
// quantity and price line, an amount at the right, and dividers above and below the section.
QWidget* BilingDetailContractView::itemsSection(bool harvest) {
    const BilingState& s = controller_->state();
    // The loop below reads item, qty, unit, price and amount whichever list was chosen, so the
    // elements of both lists must have these fields.
    const auto& rows = harvest ? s.harvestItems() : s.maintenanceItems();
    // Also the prefix of the object names inside the section: the first harvest row is
    // "bilingHarvestItems0" and the card for an empty list "bilingHarvestItemsEmpty".
    const QString key = harvest ? QStringLiteral("bilingHarvestItems") : QStringLiteral("bilingMaintenanceItems");
    auto* box = new QWidget;
    box->setObjectName(key);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    if (!harvest) column->addWidget(contractdetail::divider());
    column->addWidget(bilingSectionTitle(harvest ? QStringLiteral("Harvest Details") : QStringLiteral("Items Details")));
    column->addWidget(contractdetail::divider());
    // No early return here: the loop simply runs zero times, and the maintenance list still gets
    // its closing divider.
    if (rows.isEmpty()) {
        column->addWidget(bilingEmptyItems(harvest ? QStringLiteral("You don\u2019t have any item harvest to be filled.")
                                                   : QStringLiteral("You don\u2019t have any items to be filled."),
                                           key + QStringLiteral("Empty")));
    }
    for (int i = 0; i < rows.size(); ++i) {
        const auto& item = rows.at(i);
        // An entry without an item, or with an unnamed one, keeps its row and shows an empty name.
        const QString name = item.item ? item.item->name.value_or(QString()) : QString();
        auto* w = new QWidget;
        w->setObjectName(key + QString::number(i));
        auto* line = new QHBoxLayout(w);
        line->setContentsMargins(0, 2, 0, 2);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        // This name carries no row number and repeats from row to row, so a lookup has to start
        // from the numbered row widget.
        texts->addWidget(contractdetail::label(name, headingB4, KitColor::darkText, key + QStringLiteral("Name")));
        if (!harvest) {
            texts->addWidget(contractdetail::label(moneyfigure::subLine(item.qty, item.unit, item.price),
                                                   regular5, KitColor::darkText, key + QStringLiteral("Line")));
        }
        line->addLayout(texts, 1);
        if (!harvest) {
            line->addWidget(contractdetail::label(moneyfigure::amount(item.amount),
                                                  headingB4, KitColor::darkText, key + QStringLiteral("Amount")));
        }
        column->addWidget(w);
    }
    if (!harvest) column->addWidget(contractdetail::divider());
    return box;
}

// Called only with at least one invoice, so the title never stands over an empty card.
QWidget* BilingDetailContractView::statementSection() {
    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);
    column->addWidget(bilingSectionTitle(QStringLiteral("Billing Statement")));
    const int rows = int(controller_->state().contractInvoices.size());
    for (int i = 0; i < rows; ++i) {
        // Dividers go between rows, not around them: three invoices give two.
        if (i > 0) column->addWidget(contractdetail::divider());
        column->addWidget(statementRow(i));
    }
    return contractdetail::detailCard(inner, QStringLiteral("bilingStatement"));
}

// The row must be a valid index into contractInvoices, since at() is called without a test. The
// callbacks capture a guarded pointer, the index and a copied id, never the invoice reference,
// which could dangle once the list is replaced.
QWidget* BilingDetailContractView::statementRow(int row) {
    QPointer<BilingController> guard = controller_;
    const auto& invoice = controller_->state().contractInvoices.at(row);
    const QString id = invoice.id.value_or(QString());
    auto* frame = new contractdetail::TapRow([guard, row] {
        // The index is looked up at the time of the tap. It still fits the list because a change
        // of contractInvoices rebuilds the rows.
        if (guard) guard->openContractInvoice(row);
    });
    frame->setObjectName(QStringLiteral("bilingStatementRow%1").arg(row));
    auto* line = new QHBoxLayout(frame);
    line->setContentsMargins(4, 8, 4, 8);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(contractdetail::label(FormatTimeString::asSent(invoice.date.value_or(QString()), QStringLiteral("MMMM yyyy")),
                                           headingB4, KitColor::darkText, QStringLiteral("bilingStatementMonth")));
    texts->addWidget(contractdetail::label(invoice.number.value_or(QString()), regular6, KitColor::darkText,
                                           QStringLiteral("bilingStatementNumber")));
    line->addLayout(texts, 1);
    line->addWidget(contractdetail::statementChip(invoice.status.value_or(QString())), 0, Qt::AlignVCenter);
    auto* print = contractdetail::printBillsButton(
        [guard, id] {
            if (!guard) return;
            // The id has to be in the state before the fetch, which takes no argument of its own.
            // The dialog opens last and works through a print source made from the same
            // controller.
            guard->state().invoiceId = id;
            guard->fetchPrintInvoice();
            PrintDialog::open(BilingPrintSource::of(*guard), QStringLiteral("Print Invoice"));
        },
        28, 20, QStringLiteral("bilingStatementPrint%1").arg(row));
    line->addWidget(print, 0, Qt::AlignVCenter);
    return frame;
}

// The view is created without a parent and handed to the frame, which places it under the app bar.
// The closing true makes the bar and the back step wait while a detail loads.
BilingDetailContract::BilingDetailContract(BilingController* controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("BilingDetailContract"));
    view_ = new BilingDetailContractView(controller);
    bilingpage::frame(this, QStringLiteral("Billing Contract"), view_, controller, true);
}
