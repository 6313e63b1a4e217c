/*
 * Lays out the billing invoice list and connects it to the controller in both directions. Clicks
 * on chips, cards and the sort dialog call the controller; its state comes back through signals
 * that restyle the chips and through a callback that refills the cards. The shared finance helpers
 * make the list's body and follow its state, so this class adds only what differs for billing.
 * They work on this view's member widgets, which therefore have to exist before followInvoiceList
 * is called. Without a controller the view stays on its empty state.
 */
#include "infrastructure/component/molekul/biling/view/biling_content_view.h"

#include "infrastructure/component/atom/buttonicon/veltaro_button_icon.h"
#include "infrastructure/component/atom/textfield/input_veltaro_sufix.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/size.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/finance/helperwidget/finance_list_parts.h"
#include "infrastructure/component/molekul/finance/helperwidget/paging_view.h"
#include "infrastructure/component/molekul/finance/view/invoiceview/invoice_card_list.h"
#include "infrastructure/component/molekul/finance/view/invoiceview/invoice_card_model.h"
#include "infrastructure/component/molekul/finance/view/invoiceview/invoice_sort_dialog.h"
#include "presentation/biling/controllers/biling_controller.h"
#include "presentation/biling/controllers/biling_state.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {


// One chip: the text shown, the status handed to the controller and compared with its state, and
// the button's object name.
struct BilingChip {
    const char* text;
    const char* status;
    const char* name;
};
// The order counts: the constructor adds the buttons to chips_ in this order, and restyleChips()
// pairs both lists by index.
constexpr BilingChip kBilingChips[] = {{"All", "", "bilingChipAll"},
                                       {"Unpaid", "Unpaid", "bilingChipUnpaid"},
                                       {"Paid", "Paid", "bilingChipPaid"}};

// A billing card shows no line texts for an invoice without lines.
InvoiceCardModel::Card bilingCardOf(const finance::billing_invoice_list::Datum& row) {
    InvoiceCardModel::Card card = InvoiceCardModel::cardOf(row);
    if (!card.texts.hasLines) {
        card.texts.firstItem.clear();
        card.texts.quantityLine.clear();
    }
    return card;
}

}  // namespace

BilingContentView::BilingContentView(BilingController* controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("BilingContentView"));
    // A plain QWidget does not paint its palette's window colour unless this is on, so the white
    // set below depends on it.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, KitColor::argb(KitColor::white));
    setPalette(pal);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The lambdas below can run after the controller is gone. QPointer turns null by then, and
    // each of them checks it before the call.
    QPointer<BilingController> guard = controller;

    auto* heading = new QHBoxLayout;
    heading->setSpacing(10);
    title_ = new KitLabel(QStringLiteral("Invoices"));
    title_->setObjectName(QStringLiteral("bilingInvoiceTitle"));
    headingB1.copyWith(KitColor::darkText).applyTo(title_);
    heading->addWidget(title_, 1);
    filter_ = new VeltaroButtonIcon({.icon = QStringLiteral("assets/icons/ic_filter.svg"),
                                     .width = 48,
                                     .height = 48,
                                     .onTap = [this] { openSortDialog(); }});
    filter_->setObjectName(QStringLiteral("bilingInvoiceFilterBox"));
    filter_->button()->setObjectName(QStringLiteral("bilingInvoiceFilter"));
    filter_->setCursor(Qt::PointingHandCursor);
    heading->addWidget(filter_);
    column->addLayout(heading);
    paddingEnterMid.addTo(column);

    // Only a place for the search field at this point; the layout and search_ are handed to
    // followInvoiceList at the end.
    searchBox_ = new QVBoxLayout;
    searchBox_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(searchBox_);
    paddingEnterMid.addTo(column);

    auto* chipsRow = new QHBoxLayout;
    chipsRow->setSpacing(10);
    auto* status = new KitLabel(QStringLiteral("Status"));
    status->setObjectName(QStringLiteral("bilingStatusLabel"));
    headingSemi5.copyWith(KitColor::darkText).applyTo(status);
    chipsRow->addWidget(status);
    // Each chip starts in the "off" look, and restyleChips() sets the right one. The handler
    // copies the chip, which is cheap and stays valid because it holds only pointers to string
    // literals.
    for (const BilingChip& chip : kBilingChips) {
        OutlinedVeltaroButton::Options o = financelist::statusChip(QString::fromLatin1(chip.text), false);
        o.onPressed = [guard, chip] {
            if (guard) guard->chooseInvoiceStatus(QString::fromLatin1(chip.status));
        };
        auto* b = new OutlinedVeltaroButton(o);
        b->setObjectName(QString::fromLatin1(chip.name));
        b->setMinimumWidth(80);
        b->setCursor(Qt::PointingHandCursor);
        chips_.append(b);
        chipsRow->addWidget(b);
    }
    chipsRow->addStretch(1);
    column->addLayout(chipsRow);
    paddingEnterMid.addTo(column);

    // Besides returning the stack, this call sets placeholders_ and empty_, two of its pages. The
    // cards are added as a further page below.
    body_ = financelist::invoiceBody(QStringLiteral("bilingInvoice"), 190, placeholders_, empty_);
    // The card list is shared with views that can select invoices; the three constant answers
    // switch marks and selection off here.
    cards_ = new InvoiceCardList({.showMarks = [] { return false; },
                                  .selecting = [] { return false; },
                                  .ticked = [](int) { return false; },
                                  .greyWithoutLines = false,
                                  .onControl = [guard](int row, InvoiceCardList::Control control) {
                                      // Only two controls do anything in this view, and others are
                                      // ignored. The row number fits the controller's list because
                                      // the cards are filled from it one for one and in the same
                                      // order.
                                      if (!guard) return;
                                      if (control == InvoiceCardList::Control::Details) guard->openInvoiceStatement(row);
                                      else if (control == InvoiceCardList::Control::PaymentConfirmation)
                                          guard->openInvoicePayment(row);
                                  }});
    cards_->setObjectName(QStringLiteral("bilingInvoiceCards"));
    body_->addWidget(cards_);
    column->addWidget(body_, 1);

    pagingBox_ = new QVBoxLayout;
    pagingBox_->setContentsMargins(0, 10, 0, 0);
    column->addLayout(pagingBox_);

    // The early return leaves search_ and paging_ null, so callers of search() and paging() have
    // to allow for that when the view has no controller.
    if (!controller) {
        body_->setCurrentWidget(empty_);
        return;
    }
    BilingState& s = controller->state();
    // The look of a chip depends on both values, so a change of either restyles the whole row.
    for (const qb::RxSignal* sig : {s.invoiceStatus.signal(), s.cancelledFilter.signal()})
        connect(sig, &qb::RxSignal::changed, this, [this] { restyleChips(); });
    restyleChips();
    // Comes last because it receives the layouts, stack pages and card list made above. The
    // callback converts the complete invoice list each time and replaces all cards, so no old row
    // can remain.
    financelist::followInvoiceList(this, guard, s,
                                   {searchBox_, search_, body_, placeholders_, empty_, cards_, pagingBox_, paging_},
                                   QStringLiteral("bilingInvoiceSearch"), [this, guard] {
                                       if (!guard) return;
                                       QList<InvoiceCardModel::Card> cards;
                                       for (const auto& row : guard->state().invoiceList()) cards.append(bilingCardOf(row));
                                       cards_->cards()->setCards(std::move(cards));
                                   });
}

// A chip is lit when its status equals the chosen one and the cancelled filter is "false". With
// status "Paid" and filter "false" only "Paid" lights up; with filter "true" none does. The
// statuses differ, so two chips are never lit together.
void BilingContentView::restyleChips() {
    if (!controller_) return;
    const BilingState& s = controller_->state();
    for (int i = 0; i < chips_.size(); ++i) {
        const BilingChip& chip = kBilingChips[i];
        const bool on = s.invoiceStatus() == QLatin1String(chip.status) && s.cancelledFilter() == u"false";
        // Changes the look of the existing button, so its handler and object name stay as they
        // are.
        chips_[i]->setLook(OutlinedVeltaroButton::lookFor(financelist::statusChip(QString::fromLatin1(chip.text), on)));
    }
}

// Returns 0 when there is no controller and so no dialog.
int BilingContentView::openSortDialog() {
    if (!controller_) return 0;
    BilingState& s = controller_->state();
    s.sortType = QString();
    s.sortBy = QString();
    QPointer<BilingController> guard = controller_;
    invoicesort::Fields fields;
    // The dialog works directly on the state's two sort values through these pointers, and the
    // controller that provides the state is named as owner.
    fields.owner = guard.data();
    fields.sortType = &s.sortType;
    fields.sortBy = &s.sortBy;
    // The first callback fetches the list again, by then with the sort values held in the state;
    // the second leaves the reset to the controller.
    return invoicesort::show(fields,
                             [guard] {
                                 if (guard) guard->fetchBillingInvoiceList();
                             },
                             [guard] {
                                 if (guard) guard->resetInvoiceSort();
                             });
}
