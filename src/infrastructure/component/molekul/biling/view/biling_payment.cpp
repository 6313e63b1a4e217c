/*
 * Shows the payment confirmations of the open invoice and lets the user preview one or upload
 * another. The view listens to invoiceDetail and rebuilds its whole body on a change, so table and
 * button always come from the same invoice data. A tap on a table row leads to openPreview with
 * the row index, and the add button leads to openUpload, which works through the controller. Both
 * return the result of their dialog, or 0 when none was opened.
 */
#include "infrastructure/component/molekul/biling/view/biling_payment.h"

#include "datalayers/models/finance/response/billing_invoice_detail_response_model.h"
#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/card/card_veltaro.h"
#include "infrastructure/component/atom/datatable/check_data_table.h"
#include "infrastructure/component/atom/dialog/dialog_veltaro.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/biling/payment_confirmation_parts.h"
#include "infrastructure/component/molekul/biling/payment_upload_form.h"
#include "infrastructure/component/molekul/biling/view/biling_invoice_parts.h"
#include "infrastructure/component/molekul/biling/view/biling_page_frame.h"
#include "infrastructure/component/molekul/finance/view/contractview/contract_detail_parts.h"
#include "platform/navigator.h"
#include "presentation/biling/controllers/biling_controller.h"
#include "presentation/biling/controllers/biling_state.h"
#include "presentation/biling/controllers/biling_upload_host.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QHeaderView>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>

namespace {

// Used for the table's rows, its minimum height and the height of the scroll area; one constant
// keeps the three in agreement.
constexpr int kPaymentRowHeight = 49;

using Confirmation = finance::billing_invoice_detail::PaymentConfirmation;

}  // namespace

BillingPaymentView::BillingPaymentView(BilingController* controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("BillingPaymentView"));
    bodyBox_ = new QVBoxLayout(this);
    bodyBox_->setContentsMargins(0, 0, 0, 0);
    // The view is passed as the listener's owner, and the callback only rebuilds; the data is read
    // afresh in buildBody.
    if (controller) controller->state().invoiceDetail.listen(this, [this] { rebuild(); });
    rebuild();
}

void BillingPaymentView::rebuild() {
    bilingpage::swapBody(bodyBox_, body_, buildBody());
}

QWidget* BillingPaymentView::buildBody() {
    QVBoxLayout* column = nullptr;
    QWidget* page = bilingpage::body(QStringLiteral("bilingPaymentBody"), column);
    // The table belongs to the body that is about to be replaced, so the pointer is cleared first
    // and stays null if the build stops at the missing controller.
    table_ = nullptr;
    if (!controller_) return page;
    const auto& inv = controller_->state().invoiceDetail();
    auto* heading = contractdetail::label(QStringLiteral("Payment Confirmation"), headingB1, KitColor::darkText,
                                          QStringLiteral("bilingPaymentHeading"));
    heading->setContentsMargins(12, 4, 0, 0);
    column->addWidget(heading);
    auto* head = new QHBoxLayout;
    head->addWidget(bilingpage::header(bilinginvoice::title(inv), bilinginvoice::subtitle(inv), 3,
                                       QStringLiteral("bilingPaymentHeader")),
                    1);
    head->addStretch(1);
    column->addLayout(head);

    const int count = int(inv.paymentConfirmations.size());
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("bilingPaymentScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    const QWidget* window = QApplication::activeWindow();
    // 700 stands in when the application has no active window, for instance while it is in the
    // background.
    const int windowHeight = window ? window->height() : 700;
    // With confirmations the area grows by row: four give 4 * 49 + 180 = 376. Without them it
    // takes three quarters of the window, 600 of 800. The value is fixed at build time, so
    // resizing the window has no effect on it until the next rebuild.
    scroll->setFixedHeight(count > 0 ? count * kPaymentRowHeight + 180 : windowHeight * 3 / 4);
    auto* inner = new QWidget;
    auto* list = new QVBoxLayout(inner);
    list->setContentsMargins(4, 4, 12, 12);
    list->setSpacing(12);
    list->addWidget(bilinginvoice::numberCards(inv));
    // The callbacks below hold this guarded pointer, so a click or tap that arrives after the view
    // is gone does nothing.
    QPointer<BillingPaymentView> self(this);
    // A confirmation can be added only while the status is exactly "Unpaid"; with another status
    // the button is not created.
    if (inv.status == QStringLiteral("Unpaid")) {
        auto* add = new ElevatedVeltaroButton({.text = QStringLiteral("Add Payment Confirmation"),
                                               .textStyle = headingSemi5,
                                               .textColor = KitColor::white,
                                               .backgroundColor = KitColor::darkText,
                                               .onPressed = [self] {
                                                   if (self) self->openUpload();
                                               },
                                               .shape = 10,
                                               .width = 250,
                                               .height = 40,
                                               .icon = QStringLiteral("assets/icons/ic_add.svg"),
                                               .iconWidth = 17,
                                               .iconColor = KitColor::white});
        add->setObjectName(QStringLiteral("bilingAddPaymentConfirmation"));
        add->setCursor(Qt::PointingHandCursor);
        list->addWidget(add, 0, Qt::AlignRight);
    }
    table_ = new CheckDataTable({.columns = paymentconfirmation::tableColumns(),
                                 .minimumWidth = 700,
                                 .ticks = false,
                                 .rowHeight = kPaymentRowHeight,
                                 .onRowTap = [self](int row) {
                                     // The index reported is that of the table row, which equals
                                     // the position in paymentConfirmations because the rows are
                                     // appended in that order.
                                     if (self) self->openPreview(row);
                                 }});
    table_->setObjectName(QStringLiteral("bilingPaymentTable"));
    QList<QStringList> rows;
    for (const auto& c : inv.paymentConfirmations) rows.append(paymentconfirmation::rowCells(c));
    table_->setRows(std::move(rows));
    // The box scrolls, so the table in it is as high as its rows: none is cut.
    if (count > 0) table_->setMinimumHeight(table_->header()->minimumHeight() + count * kPaymentRowHeight + 2);
    auto* card = new CardVeltaro({.child = table_});
    card->setObjectName(QStringLiteral("bilingPaymentTableCard"));
    list->addWidget(card, 1);
    scroll->setWidget(inner);
    column->addWidget(scroll);
    column->addStretch(1);
    return page;
}

// Opens the preview for one confirmation: its detail cards at the left and the receipt images at
// the right.
int BillingPaymentView::openPreview(int row) {
    if (!controller_) return 0;
    const auto& all = controller_->state().invoiceDetail().paymentConfirmations;
    // The list is read from the state at the time of the call, so the index is checked against its
    // present size; one out of range opens nothing and returns 0.
    if (row < 0 || row >= all.size()) return 0;
    const Confirmation c = all.at(row);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("bilingPreview"));
    auto* line = new QHBoxLayout(content);
    line->setContentsMargins(20, 0, 20, 16);
    line->setSpacing(16);
    line->addWidget(paymentconfirmation::detailCards(c, {.names = QStringLiteral("bilingPreview")}), 0, Qt::AlignTop);
    QStringList urls;
    // An image without an address adds an empty entry instead of being skipped, so the pager's
    // positions match those of c.images.
    for (const auto& image : c.images) urls << image.image.value_or(QString());
    line->addWidget(paymentconfirmation::receiptPager(
                        urls, {.pager = QStringLiteral("bilingReceiptPager"), .prefix = QStringLiteral("bilingPreview"),
                               .imageTap = QStringLiteral("Open")}),
                    0, Qt::AlignTop);

    DialogVeltaro::Options o;
    o.titleHeading = QStringLiteral("Preview Payment Confirmation      ");
    o.styleheading = headingSemi3;
    o.column = content;
    o.hide = false;
    return DialogVeltaro::confirmationDialog(MainAxisAlignment::Center, std::move(o));
}

int BillingPaymentView::openUpload() {
    if (!controller_) return 0;
    // Comes before the form opens, because the form works on this same controller and should not
    // start from the entries of an earlier upload.
    controller_->cleanConfirmationPayment();
    return paymentupload::open(BilingUploadHost::of(*controller_), QStringLiteral("Upload Payment Confirmation      "));
}

// Only puts the view into the frame. With false as the last argument no loading state is tied to
// the app bar and no pop guard is set, so going back is not held up by a running load.
BilingPayment::BilingPayment(BilingController* controller, QWidget* parent) : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("BilingPayment"));
    view_ = new BillingPaymentView(controller);
    bilingpage::frame(this, QStringLiteral("Invoices"), view_, controller, false);
}
