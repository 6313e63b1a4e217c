/*
 * Shows the payment confirmations of one invoice and lets the user upload a new one or confirm or
 * refute an open one. The constructor stores the navigator's "billingId" in the controller's
 * payment state and starts the fetch; from then on each change of the invoice or of its loading
 * flag makes rebuild() replace the whole body. A tapped table row goes to openConfirmation(),
 * which shows a review dialog filled by fillReview(), whose buttons ask once more through
 * askReview() before the controller is called. The dialog has its own listener on the same invoice
 * state, so page and dialog both follow the controller and never each other.
 */
#include "infrastructure/component/molekul/finance/view/invoiceview/payment_confirmation_view.h"

#include "datalayers/models/finance/response/billing_invoice_detail_response_model.h"
#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/button/outlined_veltaro_button.h"
#include "infrastructure/component/atom/card/card_veltaro.h"
#include "infrastructure/component/atom/datatable/check_data_table.h"
#include "infrastructure/component/atom/dialog/dialog_veltaro.h"
#include "infrastructure/component/atom/loading/loading_waiting_detail.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/biling/card_with_no.h"
#include "infrastructure/component/molekul/biling/payment_confirmation_parts.h"
#include "infrastructure/component/molekul/biling/payment_upload_form.h"
#include "infrastructure/component/molekul/finance/helperwidget/content_container.h"
#include "infrastructure/component/molekul/finance/helperwidget/finance_dialog_route.h"
#include "infrastructure/component/molekul/finance/view/contractview/contract_detail_parts.h"
#include "infrastructure/component/molekul/finance/view/invoiceview/invoices_detail_view.h"
#include "platform/navigator.h"
#include "presentation/finance/controllers/finance_contract_detail_state.h"
#include "presentation/finance/controllers/finance_controller.h"
#include "presentation/finance/controllers/finance_payment_state.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

using ReviewedConfirmation = finance::billing_invoice_detail::PaymentConfirmation;

// The tap handler is moved into the button, so it must own or guard all it captures. The name
// becomes the Qt object name.
QAbstractButton* filledReviewButton(const QString& text, QRgb colour, const QString& name, std::function<void()> onTap) {
    auto* b = new ElevatedVeltaroButton({.text = text,
                                         .textStyle = headingSemi5,
                                         .textColor = KitColor::white,
                                         .backgroundColor = colour,
                                         .onPressed = std::move(onTap),
                                         .shape = 8,
                                         .height = 40});
    b->setObjectName(name);
    b->setMinimumWidth(180);
    return b;
}

// Takes no colour, unlike the filled one: text and border are always brandRed. The same height of
// 40 and minimum width of 180 keep a pair of both kinds even in one row.
QAbstractButton* outlinedReviewButton(const QString& text, const QString& name, std::function<void()> onTap) {
    auto* b = new OutlinedVeltaroButton({.text = text,
                                         .textStyle = TextStyle{14, QFont::DemiBold, KitColor::brandRed},
                                         .borderColor = KitColor::brandRed,
                                         .onPressed = std::move(onTap),
                                         .shape = 8,
                                         .height = 40});
    b->setObjectName(name);
    b->setMinimumWidth(180);
    return b;
}

// The question under the review dialog: "Cancel" and the "Yes, ..." button in `colour`, which
// does nothing while a review runs.
void askReview(FinanceController* c, const QString& heading, const QString& yes, QRgb colour, const QString& yesName,
               std::function<void(financedialog::RouteCell)> onYes) {
    // The cell is made before the dialog exists because the buttons need something to capture.
    // They hold it while it is still unset, and the last statement of this function stores the
    // dialog in it, so a tap finds the right dialog to close.
    const financedialog::RouteCell route = financedialog::newRoute();
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("paymentQuestion"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(20, 0, 20, 16);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(outlinedReviewButton(QStringLiteral("Cancel"), QStringLiteral("paymentQuestionCancel"),
                                        financedialog::closer(route)));
    QPointer<FinanceController> guard = c;
    // Both conditions are tested at the tap, not when the dialog is built, since the controller
    // may go away or a review may start in between. The question is not closed here: the route is
    // handed to onYes, which decides when to close it.
    row->addWidget(filledReviewButton(yes, colour, yesName, [guard, route, onYes] {
        if (guard && !guard->payment().isReviewingPayment()) onYes(route);
    }));
    column->addLayout(row);
    DialogVeltaro::Options o;
    o.titleHeading = heading;
    o.styleheading = headingSemi3;
    o.column = content;
    o.hide = false;
    *route = DialogVeltaro::confirmationDialog(MainAxisAlignment::Center, std::move(o));
}

// The review dialog's two cards and the buttons of the confirmation's status, (re)built into
// their holders.
void fillReview(FinanceController* c, QWidget* cards, QWidget* buttons, const ReviewedConfirmation& pc,
                const financedialog::RouteCell& dialog) {
    // Empties both holders before refilling them; on the first call they are empty and the loop
    // does nothing. takeAt() only detaches an item, so the item is deleted by hand, and a stretch
    // has no widget to remove. Widgets placed in a nested layout would not be reached, so keep the
    // holders flat.
    for (QWidget* holder : {cards, buttons}) {
        QLayout* box = holder->layout();
        while (QLayoutItem* item = box->takeAt(0)) {
            if (QWidget* w = item->widget()) {
                // Deletion waits for the event loop, so the old widget is hidden at once to keep
                // it from showing beside its replacement.
                w->hide();
                w->deleteLater();
            }
            delete item;
        }
    }
    cards->layout()->addWidget(paymentconfirmation::detailCards(
        pc, {.names = QStringLiteral("paymentReview"), .destinationWithoutBank = true}));
    // The cast is unchecked: the buttons holder must have been given a QHBoxLayout, as
    // openConfirmation() does.
    auto* row = static_cast<QHBoxLayout*>(buttons->layout());
    row->addStretch(1);
    QPointer<FinanceController> guard = c;
    // The status text picks the buttons: "Open" gives refute and confirm, "Confirm" or "Fail"
    // gives only "Done", and any other value leaves the row without buttons. The handlers capture
    // their own copy of the confirmation, so they stay valid when the controller replaces its
    // invoice.
    if (pc.status == QStringLiteral("Open")) {
        row->addWidget(outlinedReviewButton(QStringLiteral("Refute The Payment"), QStringLiteral("paymentRefute"), [guard, pc, dialog] {
            // Tested before the question opens and again at its "Yes" button, because a review can
            // start while the question is on screen.
            if (!guard || guard->payment().isReviewingPayment()) return;
            askReview(guard, QStringLiteral("Refute The Payment"), QStringLiteral("Yes, Refute The Payment"), KitColor::brandRed,
                      QStringLiteral("paymentRefuteYes"), [guard, pc, dialog](financedialog::RouteCell question) {
                          // A missing id is passed on as an empty string. The callback closes the
                          // question first and then the review dialog beneath it.
                          guard->fetchPaymentFail(pc.id.value_or(QString()), pc.billingProjectInvoiceId.value_or(QString()),
                                                  [question, dialog] {
                                                      financedialog::close(question);
                                                      financedialog::close(dialog);
                                                  });
                      });
        }));
        row->addWidget(filledReviewButton(QStringLiteral("Confirm The Payment"), KitColor::successGreen, QStringLiteral("paymentConfirm"),
                                          [guard, pc] {
            if (!guard || guard->payment().isReviewingPayment()) return;
            askReview(guard, QStringLiteral("Confirm The Payment"), QStringLiteral("Yes, Confirm The Payment"),
                      KitColor::successGreen, QStringLiteral("paymentConfirmYes"), [guard, pc](financedialog::RouteCell question) {
                          // Only the question is closed here. The review dialog stays open, and
                          // its listener in openConfirmation() redraws it once the invoice carries
                          // the new status.
                          guard->fetchPaymentConfirm(pc, financedialog::closer(question));
                      });
        }));
    } else if (pc.status == QStringLiteral("Confirm") || pc.status == QStringLiteral("Fail")) {
        row->addWidget(filledReviewButton(QStringLiteral("Done"), KitColor::brandRed, QStringLiteral("paymentDone"),
                                          financedialog::closer(dialog)));
    }
}

}  // namespace

PaymentConfirmationView::PaymentConfirmationView(FinanceController* controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("PaymentConfirmationView"));
    auto* holder = new QWidget;
    bodyBox_ = new QVBoxLayout(holder);
    bodyBox_->setContentsMargins(0, 0, 0, 0);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new ContentContainer(QStringLiteral("Finance"), holder));
    // Without a controller the page keeps its frame with an empty holder: nothing is fetched,
    // listened to or built.
    if (!controller_) return;
    const QVariantMap args = qb::Navigator::instance().arguments();
    // The id must be stored before the next line reads it back for the fetch. An absent
    // "billingId" becomes an empty string.
    controller_->payment().invoiceId = args.value(QStringLiteral("billingId")).toString();
    controller_->fetchShowBillingInvoice(controller_->payment().invoiceId());
    controller_->payment().invoiceDetail.listen(this, [this] { rebuild(); });
    controller_->payment().isLoadingDetail.listen(this, [this] { rebuild(); });
    // Draws the first body from the state as it stands now, including anything the fetch changed
    // before the two listeners were attached.
    rebuild();
}

// Takes the old body out of the layout and hides it before adding the new one, so two bodies are
// never shown together. deleteLater() is used because a rebuild may be triggered from a handler of
// a widget inside that body.
void PaymentConfirmationView::rebuild() {
    if (body_) {
        bodyBox_->removeWidget(body_);
        body_->hide();
        body_->setParent(nullptr);
        body_->deleteLater();
    }
    const bool loading = controller_ && controller_->payment().isLoadingDetail();
    // While loading, an empty card stands in for the body, so details of a previously opened
    // invoice are not shown under the new id.
    body_ = loading ? new CardVeltaro({.child = new QWidget}) : buildBody();
    bodyBox_->addWidget(body_);
    // The veil is created on the first rebuild that finds loading on and reused by later ones. It
    // is raised each time because a body added afterwards could otherwise lie above it, and it is
    // deleted when loading ends.
    if (loading && !veil_) veil_ = new LoadingWaitingDetail(this);
    if (veil_) {
        if (loading) {
            veil_->show();
            veil_->raise();
        } else {
            delete veil_;
        }
    }
}

QWidget* PaymentConfirmationView::buildBody() {
    // Reset before the early return below, so that path does not leave a pointer to the previous
    // body's table.
    table_ = nullptr;
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("paymentConfirmationBody"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(12, 8, 12, 12);
    column->setSpacing(10);
    if (!controller_) return page;
    // A reference into the controller's state, meant for use during this call only. The handlers
    // below do not capture it, as the next load may replace the invoice.
    const auto& inv = controller_->payment().invoiceDetail();
    column->addWidget(contractdetail::label(QStringLiteral("Payment Confirmation"), TextStyle{24, QFont::Bold, KitColor::darkText},
                                            KitColor::darkText));
    // The address half the window wide, once the page is in one.
    InvoicesDetailView::addProjectLines(column, inv, window() != this ? window()->width() / 2 : 0);
    auto* cards = new QHBoxLayout;
    cards->setSpacing(12);
    // The contract card appears only when the invoice has a contract. All cards have stretch 1, so
    // the row is shared by three cards or by two.
    if (inv.contract) cards->addWidget(new CardWithNo(QStringLiteral("Contract No"), inv.contract->number.value_or(QString())), 1);
    cards->addWidget(new CardWithNo(QStringLiteral("Invoice No"), inv.number.value_or(QString())), 1);
    cards->addWidget(new CardWithNo(QStringLiteral("Date of Issue"), inv.date.value_or(QString()), true), 1);
    column->addLayout(cards);
    // Uploading is offered only for an "Unpaid" invoice that is not cancelled; a missing cancel
    // flag counts as not cancelled.
    if (inv.status == QStringLiteral("Unpaid") && !inv.cancel.value_or(false)) {
        QPointer<FinanceController> guard = controller_;
        auto* add = new ElevatedVeltaroButton({.text = QStringLiteral("Add Payment Confirmation"),
                                               .textStyle = headingSemi5,
                                               .textColor = KitColor::white,
                                               .backgroundColor = KitColor::darkText,
                                               .onPressed = [guard] {
                                                   if (!guard) return;
                                                   // Runs before the upload form opens, so the form
                                                   // starts from the state this call leaves.
                                                   guard->cleanConfirmationPayment();
                                                   paymentupload::open(guard->paymentUploadHost(),
                                                                       QStringLiteral("Upload Payment Receipt"));
                                               },
                                               .shape = 10,
                                               .width = 250,
                                               .height = 40,
                                               .icon = QStringLiteral("assets/icons/ic_add.svg"),
                                               .iconWidth = 17,
                                               .iconColor = KitColor::white});
        add->setObjectName(QStringLiteral("addPaymentConfirmation"));
        column->addWidget(add, 0, Qt::AlignRight);
    }
    QPointer<PaymentConfirmationView> self(this);
    auto* table = new CheckDataTable(
        {.columns = paymentconfirmation::tableColumns(),
         .minimumWidth = 700,
         .ticks = false,
         .rowHeight = 49,
         .onRowTap = [self](int row) {
             if (self) self->openConfirmation(row);
         }});
    table_ = table;
    table->setObjectName(QStringLiteral("paymentConfirmationTable"));
    QList<QStringList> rows;
    // Rows are added in the order of the invoice's list, because openConfirmation() uses the
    // tapped row number directly as an index into that list.
    for (const auto& pc : inv.paymentConfirmations) rows.append(paymentconfirmation::rowCells(pc));
    QStringList names;
    for (int i = 0; i < rows.size(); ++i) names << QStringLiteral("paymentConfirmationRow%1").arg(i);
    table->model()->setRowNames(std::move(names));
    table->setRows(rows);
    // May be null when the application has no active window. From here on this local hides the
    // window() method used above.
    const QWidget* window = QApplication::activeWindow();
    // With rows the card is 180 plus 49 for each, so three rows give 327; the 49 must match the
    // table's rowHeight. Without rows it takes three quarters of the active window, 600 for a
    // height of 800, or 500 if there is no window.
    const int height = rows.isEmpty() ? (window ? window->height() * 3 / 4 : 500) : 180 + 49 * int(rows.size());
    auto* card = new CardVeltaro({.child = table});
    card->setObjectName(QStringLiteral("paymentConfirmationCard"));
    card->setFixedHeight(height);
    column->addWidget(card);
    column->addStretch(1);
    return page;
}

// Returns what confirmationDialog() gave back, or 0 when no dialog was opened because the
// controller is gone or the row is outside the current list.
int PaymentConfirmationView::openConfirmation(int row) {
    if (!controller_) return 0;
    const auto& all = controller_->payment().invoiceDetail().paymentConfirmations;
    if (row < 0 || row >= all.size()) return 0;
    // Copied, not referenced: the dialog outlives this call, and the controller may replace the
    // list meanwhile.
    const ReviewedConfirmation pc = all.at(row);
    const financedialog::RouteCell dialog = financedialog::newRoute();
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("paymentReview"));
    auto* outer = new QVBoxLayout(content);
    outer->setContentsMargins(20, 0, 20, 16);
    outer->setSpacing(16);
    auto* line = new QHBoxLayout;
    line->setSpacing(16);
    auto* cards = new QWidget;
    auto* cardsBox = new QVBoxLayout(cards);
    cardsBox->setContentsMargins(0, 0, 0, 0);
    line->addWidget(cards, 0, Qt::AlignTop);
    QStringList urls;
    // An image without an address still adds an empty entry, so the pager gets one entry per image
    // in the original order. The pager lies outside the two refilled holders and keeps these
    // images for as long as the dialog is open.
    for (const auto& image : pc.images) urls << image.image.value_or(QString());
    line->addWidget(paymentconfirmation::receiptPager(
                        urls, {.pager = QStringLiteral("paymentViewer"), .prefix = QStringLiteral("paymentViewer"),
                               .imageTap = QStringLiteral("File")}),
                    0, Qt::AlignTop);
    outer->addLayout(line);
    auto* buttons = new QWidget;
    new QHBoxLayout(buttons);
    buttons->layout()->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(buttons);
    // The first fill happens before the listener is attached, and the listener starts from the
    // same status in `shown`.
    fillReview(controller_, cards, buttons, pc, dialog);
    // The dialog follows its confirmation as the controller holds it: a confirmed one shows its
    // new status and no more review buttons.
    QPointer<FinanceController> guard = controller_;
    controller_->payment().invoiceDetail.listen(
        content, [guard, cards, buttons, pc, dialog, shown = pc.status]() mutable {
            if (!guard) return;
            for (const ReviewedConfirmation& now : guard->payment().invoiceDetail().paymentConfirmations) {
                // A confirmation is recognised by its own id together with its invoice id. If the
                // new invoice holds no such entry, the dialog is left as it is.
                if (now.id != pc.id || now.billingProjectInvoiceId != pc.billingProjectInvoiceId) continue;
                // Other changes of the invoice also arrive here; without this test each would
                // rebuild the cards and buttons. Going from "Open" to "Confirm" passes once,
                // `shown` becomes "Confirm", and a further update with that status stops here.
                if (now.status == shown) return;
                shown = now.status;
                fillReview(guard, cards, buttons, now, dialog);
                return;
            }
        });

    DialogVeltaro::Options o;
    o.titleHeading = QStringLiteral("Payment Confirmation");
    o.styleheading = headingSemi3;
    o.column = content;
    o.hide = false;
    o.onCloseTitleHeading = financedialog::closer(dialog);
    *dialog = DialogVeltaro::confirmationDialog(MainAxisAlignment::Center, std::move(o));
    return *dialog;
}
