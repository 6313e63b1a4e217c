/*
 * Builds the invoice list pane once in the constructor and afterwards restyles it or swaps its
 * rows as the controller's list state changes. Taps on chips, cards and buttons call the
 * controller or change its list state; the signals of that state lead to restyleFilters, which
 * recolours the chips and refreshes the card marks. Rows arrive through the callback given to
 * followInvoiceList. Deletes go through a question dialog first and reach the controller after a
 * yes. A null controller is allowed: the pane then shows its empty state and its handlers do
 * nothing.
 */
#include "infrastructure/component/molekul/finance/view/invoiceview/invoice_list_view.h"

#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/button/outlined_veltaro_button.h"
#include "infrastructure/component/atom/button/text_button_veltaro.h"
#include "infrastructure/component/atom/buttonicon/veltaro_button_icon.h"
#include "infrastructure/component/atom/dialog/dialog_veltaro.h"
#include "infrastructure/component/atom/textfield/input_veltaro_sufix.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/size.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/finance/helperwidget/finance_list_parts.h"
#include "infrastructure/component/molekul/finance/helperwidget/paging_view.h"
#include "infrastructure/component/molekul/finance/view/invoiceview/invoice_card_list.h"
#include "infrastructure/component/molekul/finance/view/invoiceview/invoice_card_model.h"
#include "infrastructure/component/molekul/finance/view/invoiceview/invoice_sort_dialog.h"
#include "platform/navigator.h"
#include "presentation/finance/controllers/billing_lists.h"
#include "presentation/finance/controllers/finance_controller.h"
#include "presentation/finance/controllers/finance_list_state.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {


struct InvoiceChip {
    const char* text;
    const char* status;
    const char* cancelled;
    const char* name;
};
// The order counts: restyleFilters pairs chips_[i] with entry i and shows or hides the last chip
// by role, so "Delete" has to stay at the end and a new chip goes before it.
constexpr InvoiceChip kInvoiceChips[] = {{"All", "", "false", "invoiceChipAll"},
                                         {"Unpaid", "Unpaid", "false", "invoiceChipUnpaid"},
                                         {"Paid", "Paid", "false", "invoiceChipPaid"},
                                         {"Delete", "", "true", "invoiceChipDelete"}};

OutlinedVeltaroButton::Options invoiceChipOptions(const InvoiceChip& chip, bool on) {
    return financelist::statusChip(QString::fromLatin1(chip.text), on);
}

TextButtonVeltaro::Options invoiceActionOptions(const QString& text, QRgb colour) {
    return {.text = text, .textStyle = headingSemi5.copyWith(colour)};
}

// A wrapping line of the card's delete dialog. The plain text format keeps characters such as "<"
// in an invoice number or project name from being read as markup, which a QLabel would otherwise
// detect by itself.
QLabel* invoiceDialogLine(const QString& text, const TextStyle& style, const char* name) {
    auto* label = new KitLabel(text);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    style.applyTo(label);
    return label;
}

// A question of the list: "Yes, delete it" closes it and runs `onYes`; "Nope, don’t delete it"
// only closes it.
int invoiceDeleteQuestion(DialogVeltaro::Options o, std::function<void()> onYes) {
    // The handlers are made before the dialog has returned its route id. They share this int,
    // which is 0 until the assignment below and holds the real id by the time a button can be
    // tapped.
    auto route = std::make_shared<int>(0);
    auto close = [route] { qb::Navigator::instance().popRoute(*route); };
    o.titleHeading = QStringLiteral("Delete Invoice");
    o.onCloseTitleHeading = close;
    o.stringConfirm = QStringLiteral("Yes, delete it");
    // The dialog closes before the action starts, so whatever the action puts on screen does not
    // meet a question that is still open.
    o.onConfirm = [close, onYes] {
        close();
        onYes();
    };
    o.stringCancel = QStringLiteral("Nope, don\u2019t delete it");
    o.onCancel = close;
    *route = DialogVeltaro::confirmationDialog(MainAxisAlignment::End, std::move(o));
    return *route;
}

}  // namespace

const QString& InvoiceListView::cannotUndoText() {
    static const QString text = QStringLiteral("Once you delete it, you\u2019re not be able to taking it back.");
    return text;
}

InvoiceListView::InvoiceListView(FinanceController* controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("InvoiceListView"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, KitColor::argb(KitColor::white));
    setPalette(pal);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Guards the handlers below: the QPointer turns null when the controller is destroyed, so a
    // late tap ends at the check instead of reaching a dead object.
    QPointer<FinanceController> guard = controller;

    // Heading row.
    auto* heading = new QHBoxLayout;
    heading->setSpacing(10);
    title_ = new KitLabel;
    title_->setObjectName(QStringLiteral("invoiceListTitle"));
    headingB1.copyWith(KitColor::darkText).applyTo(title_);
    heading->addWidget(title_, 1);
    auto* add = new ElevatedVeltaroButton({.text = QStringLiteral("Add Invoice"),
                                           .textStyle = headingSemi5,
                                           .textColor = KitColor::white,
                                           .backgroundColor = KitColor::darkText,
                                           .onPressed = [guard] {
                                               if (guard) guard->addInvoice();
                                           },
                                           .shape = 10,
                                           .width = 160,
                                           .height = 48,
                                           .icon = QStringLiteral("assets/icons/ic_add.svg"),
                                           .iconWidth = 20,
                                           .iconColor = KitColor::white});
    add->setObjectName(QStringLiteral("addInvoice"));
    add->setCursor(Qt::PointingHandCursor);
    heading->addWidget(add);
    column->addLayout(heading);
    paddingEnterMid.addTo(column);

    // Search row with the sort button.
    auto* searchRow = new QHBoxLayout;
    searchRow->setSpacing(10);
    searchBox_ = new QVBoxLayout;
    searchBox_->setContentsMargins(0, 0, 0, 0);
    searchRow->addLayout(searchBox_, 1);
    auto* sort = new VeltaroButtonIcon({.icon = QStringLiteral("assets/icons/ic_sort.svg"),
                                        .width = 48,
                                        .height = 48,
                                        .onTap = [this] { openSortDialog(); }});
    sort->setObjectName(QStringLiteral("invoiceSortButtonBox"));
    sort->button()->setObjectName(QStringLiteral("invoiceSortButton"));
    searchRow->addWidget(sort);
    column->addLayout(searchRow);
    paddingEnterMid.addTo(column);

    // Filter row: the chips, then the selection actions at the right end.
    auto* filters = new QHBoxLayout;
    filters->setSpacing(10);
    auto* status = new KitLabel(QStringLiteral("Status"));
    status->setObjectName(QStringLiteral("invoiceStatusLabel"));
    headingSemi5.copyWith(KitColor::darkText).applyTo(status);
    filters->addWidget(status);
    for (const InvoiceChip& chip : kInvoiceChips) {
        OutlinedVeltaroButton::Options o = invoiceChipOptions(chip, false);
        o.onPressed = [guard, chip] {
            if (guard) guard->chooseInvoiceFilter(QString::fromLatin1(chip.status), QString::fromLatin1(chip.cancelled));
        };
        auto* b = new OutlinedVeltaroButton(o);
        b->setObjectName(QString::fromLatin1(chip.name));
        b->setMinimumWidth(80);
        b->setCursor(Qt::PointingHandCursor);
        chips_.append(b);
        filters->addWidget(b);
    }
    filters->addStretch(1);
    TextButtonVeltaro::Options selected = invoiceActionOptions(QStringLiteral("Selected"), KitColor::grey);
    selected.onPressed = [guard] {
        // Only the flag is flipped here. The new colour, the Delete button and the card marks
        // follow from its signal, which is connected to restyleFilters further down.
        if (guard) guard->lists().isSelectingInvoices = !guard->lists().isSelectingInvoices();
    };
    selected_ = new TextButtonVeltaro(selected);
    selected_->setObjectName(QStringLiteral("invoiceSelected"));
    selected_->setCursor(Qt::PointingHandCursor);
    deleteSelected_ = new TextButtonVeltaro(
        {.text = QStringLiteral("Delete"), .textStyle = headingSemi5.copyWith(KitColor::brandRed), .onPressed = [this] {
             openSelectionDeleteDialog();
         }});
    deleteSelected_->setObjectName(QStringLiteral("invoiceDeleteSelected"));
    deleteSelected_->setCursor(Qt::PointingHandCursor);
    filters->addWidget(deleteSelected_);
    filters->addWidget(selected_);
    column->addLayout(filters);
    paddingEnterMid.addTo(column);

    // Content.
    body_ = financelist::invoiceBody(QStringLiteral("invoiceList"), 180, placeholders_, empty_);
    // The marks are described by callbacks that read the controller at the time of the call, so
    // refreshMarks is what brings a changed selection onto the cards. Once the controller is gone,
    // the three answers are false.
    cards_ = new InvoiceCardList({.showMarks = [guard] { return guard && guard->invoicesSelectable(); },
                                  .selecting = [guard] { return guard && guard->lists().isSelectingInvoices(); },
                                  .ticked = [this, guard](int row) {
                                      // cards_ is read when the callback runs, not when it is
                                      // made, since the member is assigned only after the card
                                      // list's constructor returns.
                                      return guard && guard->isInvoiceTicked(cards_->cards()->card(row).id);
                                  },
                                  .greyWithoutLines = true,
                                  .onControl = [this, guard](int row, InvoiceCardList::Control control) {
                                      if (!guard) return;
                                      switch (control) {
                                      case InvoiceCardList::Control::Tick: {
                                          // Ticks are kept by invoice id rather than by row, so
                                          // the tap first translates the row and then flips the
                                          // present state: a ticked invoice is unticked and the
                                          // reverse.
                                          const QString id = cards_->cards()->card(row).id;
                                          guard->setInvoiceTicked(id, !guard->isInvoiceTicked(id));
                                          break;
                                      }
                                      case InvoiceCardList::Control::DeleteMark: openCardDeleteDialog(row); break;
                                      case InvoiceCardList::Control::Details: guard->openInvoiceDetail(row); break;
                                      case InvoiceCardList::Control::PaymentConfirmation:
                                          guard->openPaymentConfirmation(row);
                                          break;
                                      case InvoiceCardList::Control::None: break;
                                      }
                                  }});
    body_->addWidget(cards_);
    column->addWidget(body_, 1);

    // Footer.
    pagingBox_ = new QVBoxLayout;
    pagingBox_->setContentsMargins(0, 10, 0, 0);
    column->addLayout(pagingBox_);

    // Everything past this point reads the list state, so without a controller the constructor
    // stops here with the empty state up, nothing connected and no title text.
    if (!controller) {
        body_->setCurrentWidget(empty_);
        return;
    }
    FinanceListState& s = controller->lists();
    auto setTitle = [this, guard] {
        if (guard) title_->setText(guard->lists().invoiceTitle());
    };
    s.invoiceTitle.listen(this, setTitle);
    setTitle();
    // These are the state fields that restyleFilters reads. If it comes to depend on another one,
    // that signal has to join the list, or the chips and actions would stay stale until one of
    // these changes.
    for (const qb::RxSignal* sig : {s.roles.signal(), s.invoiceStatus.signal(), s.cancelledFilter.signal(),
                                    s.isSelectingInvoices.signal(), s.selectedInvoiceIds.signal()})
        connect(sig, &qb::RxSignal::changed, this, [this] { restyleFilters(); });
    restyleFilters();
    // Hands over the boxes and widgets built above, so this call has to come after them. The
    // callback puts the current invoiceList into the card model.
    financelist::followInvoiceList(this, guard, s,
                                   {searchBox_, search_, body_, placeholders_, empty_, cards_, pagingBox_, paging_},
                                   QStringLiteral("invoiceSearch"), [this, guard] {
                                       if (guard) cards_->cards()->setRows(guard->lists().invoiceList());
                                   });
}

void InvoiceListView::restyleFilters() {
    if (!controller_) return;
    const FinanceListState& s = controller_->lists();
    for (int i = 0; i < chips_.size(); ++i) {
        const InvoiceChip& chip = kInvoiceChips[i];
        // Both values must match. With status "Paid" and cancelled "false" the Paid chip alone
        // lights; once cancelled turns "true", the three chips that carry "false" go dark whatever
        // the status is.
        const bool on = s.invoiceStatus() == QLatin1String(chip.status) && s.cancelledFilter() == QLatin1String(chip.cancelled);
        chips_[i]->setLook(OutlinedVeltaroButton::lookFor(invoiceChipOptions(chip, on)));
    }
    // The last chip is the bin's; roles outside the back office do not see it, though it stays in
    // chips_.
    chips_.last()->setVisible(billing::isBackOffice(s.roles()));
    const bool actions = controller_->invoicesSelectable();
    const bool selecting = s.isSelectingInvoices();
    selected_->setLook(TextButtonVeltaro::lookFor(
        invoiceActionOptions(QStringLiteral("Selected"), selecting ? KitColor::brandRed : KitColor::grey)));
    selected_->setVisible(actions);
    // Three conditions at once: the list allows selecting, selecting is on, and at least one
    // invoice is ticked. With selecting on and 0 ids the button stays hidden.
    deleteSelected_->setVisible(actions && selecting && !s.selectedInvoiceIds.isEmpty());
    cards_->refreshMarks();
}

// Returns 0 without opening anything when the controller is gone or the row lies outside the
// model; with 5 cards the valid rows are 0 to 4.
int InvoiceListView::openCardDeleteDialog(int row) {
    if (!controller_ || row < 0 || row >= cards_->cards()->rowCount()) return 0;
    // A copy, because the rows can be replaced while the dialog is open. The id taken from it
    // below keeps the delete tied to the invoice named in the dialog, even if that row holds
    // another by then.
    const InvoiceCardModel::Card card = cards_->cards()->card(row);
    auto* text = new QWidget;
    text->setObjectName(QStringLiteral("invoiceDeleteBody"));
    auto* lines = new QVBoxLayout(text);
    lines->setContentsMargins(20, 0, 20, 10);
    lines->setSpacing(8);
    lines->addWidget(invoiceDialogLine(card.texts.number, headingB3.copyWith(KitColor::darkText), "invoiceDeleteNumber"));
    lines->addWidget(invoiceDialogLine(card.texts.projectLine, regular4.copyWith(KitColor::darkText), "invoiceDeleteProject"));
    lines->addWidget(invoiceDialogLine(cannotUndoText(), regular4.copyWith(KitColor::darkText), "invoiceDeleteWarning"));
    DialogVeltaro::Options o;
    o.column = text;
    QPointer<FinanceController> guard = controller_;
    const QString id = card.id;
    return invoiceDeleteQuestion(std::move(o), [guard, id] {
        if (guard) guard->goToDeleteInvoice(id);
    });
}

int InvoiceListView::openSelectionDeleteDialog() {
    if (!controller_) return 0;
    DialogVeltaro::Options o;
    o.title = QStringLiteral("Delete All Invoice Selected");
    o.desc = cannotUndoText();
    QPointer<FinanceController> guard = controller_;
    return invoiceDeleteQuestion(std::move(o), [guard] {
        // The ids are read when the question is confirmed, not when it opens, so ticks changed in
        // between count. The dialog of a single card instead fixes its id at the start.
        if (guard) guard->goToDeleteSelectedInvoice(guard->lists().selectedInvoiceIds());
    });
}

int InvoiceListView::openSortDialog() {
    if (!controller_) return 0;
    FinanceListState& s = controller_->lists();
    QPointer<FinanceController> guard = controller_;
    // The dialog writes straight into the two sort fields of the list state. The controller is
    // named as owner, so those pointers are used only while it lives. The fetch is tied to "Done",
    // while "Reset" goes to resetInvoiceSort.
    invoicesort::Fields fields;
    fields.owner = guard.data();
    fields.sortType = &s.sortType;
    fields.sortBy = &s.sortBy;
    return invoicesort::show(fields,
                             [guard] {
                                 if (guard) guard->fetchBillingInvoiceList();
                             },
                             [guard] {
                                 if (guard) guard->resetInvoiceSort();
                             });
}
