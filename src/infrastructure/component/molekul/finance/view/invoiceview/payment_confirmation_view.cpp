#include "infrastructure/component/molekul/finance/view/invoiceview/payment_confirmation_view.h"

#include "datalayers/models/finance/response/billing_invoice_detail_response_model.h"
#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/card/card_veltaro.h"
#include "infrastructure/component/atom/datatable/check_data_table.h"
#include "infrastructure/component/atom/loading/loading_waiting_detail.h"
#include "infrastructure/component/extentions/date_format.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/biling/card_with_no.h"
#include "infrastructure/component/molekul/biling/payment_upload_form.h"
#include "infrastructure/component/molekul/finance/helperwidget/content_container.h"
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

QString PaymentConfirmationView::statusLabel(const QString& status) {
    if (status == u"Confirm") return QStringLiteral("Confirmed");
    if (status == u"Fail") return QStringLiteral("Failed");
    return QStringLiteral("Unconfirmed");
}

QRgb PaymentConfirmationView::statusColour(const QString& status) {
    if (status == u"Confirm") return 0xFF00B04F;
    if (status == u"Fail") return 0xFFE11F26;
    return 0xFFFFD02C;
}

PaymentConfirmationView::PaymentConfirmationView(FinanceController* controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("PaymentConfirmationView"));
    auto* holder = new QWidget;
    bodyBox_ = new QVBoxLayout(holder);
    bodyBox_->setContentsMargins(0, 0, 0, 0);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new ContentContainer(QStringLiteral("Finance"), holder));
    if (!controller_) return;
    const QVariantMap args = qb::Navigator::instance().arguments();
    controller_->payment().invoiceId = args.value(QStringLiteral("billingId")).toString();
    controller_->fetchShowBillingInvoice(controller_->payment().invoiceId());
    controller_->payment().invoiceDetail.listen(this, [this] { rebuild(); });
    controller_->contract().isLoadingDetail.listen(this, [this] { rebuild(); });
    rebuild();
}

void PaymentConfirmationView::rebuild() {
    if (body_) {
        bodyBox_->removeWidget(body_);
        body_->hide();
        body_->setParent(nullptr);
        body_->deleteLater();
    }
    const bool loading = controller_ && controller_->contract().isLoadingDetail();
    body_ = loading ? new CardVeltaro({.child = new QWidget}) : buildBody();
    bodyBox_->addWidget(body_);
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
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("paymentConfirmationBody"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(12, 8, 12, 12);
    column->setSpacing(10);
    if (!controller_) return page;
    const auto& inv = controller_->payment().invoiceDetail();
    column->addWidget(contractdetail::label(QStringLiteral("Payment Confirmation"), TextStyle{24, QFont::Bold, KitColor::darkText},
                                            KitColor::darkText));
    auto* cards = new QHBoxLayout;
    cards->setSpacing(12);
    if (inv.contract) cards->addWidget(new CardWithNo(QStringLiteral("Contract No"), inv.contract->number.value_or(QString())), 1);
    cards->addWidget(new CardWithNo(QStringLiteral("Invoice No"), inv.number.value_or(QString())), 1);
    cards->addWidget(new CardWithNo(QStringLiteral("Date of Issue"), inv.date.value_or(QString()), true), 1);
    column->addLayout(cards);
    if (inv.status == QStringLiteral("Unpaid") && !inv.cancel.value_or(false)) {
        QPointer<FinanceController> guard = controller_;
        auto* add = new ElevatedVeltaroButton({.text = QStringLiteral("Add Payment Confirmation"),
                                               .textStyle = headingSemi5,
                                               .textColor = KitColor::white,
                                               .backgroundColor = KitColor::darkText,
                                               .onPressed = [guard] {
                                                   if (!guard) return;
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
    auto* table = new CheckDataTable(
        {.columns = {{QStringLiteral("Payment Description"), 1},
                     {QStringLiteral("Payment Name"), 1, CheckCell::TwoLine},
                     {QStringLiteral("Payment Date"), 1},
                     {QStringLiteral("Total Amount of Payment (IDR)"), 1.4},
                     {QStringLiteral("Status"), 0.7, CheckCell::Status, 0,
                      [](const QString& text) {
                          return text == u"Confirmed" ? statusColour(QStringLiteral("Confirm"))
                                 : text == u"Failed"  ? statusColour(QStringLiteral("Fail"))
                                                      : statusColour(QString());
                      }}},
         .minimumWidth = 700,
         .ticks = false,
         .rowHeight = 49});
    table->setObjectName(QStringLiteral("paymentConfirmationTable"));
    QList<QStringList> rows;
    for (const auto& pc : inv.paymentConfirmations)
        rows.append({pc.desc.value_or(QString()),
                     pc.accountName.value_or(QString()) + u'\n' + pc.provider.value_or(QString()) + QStringLiteral(" (") +
                         pc.accountNumber.value_or(QString()) + u')',
                     pc.date ? FormatTimeString::asSent(*pc.date, QStringLiteral("dd MMMM yyyy")) : QString(),
                     InvoicesDetailView::amountText(pc.amount), statusLabel(pc.status.value_or(QString()))});
    table->setRows(rows);
    const QWidget* window = QApplication::activeWindow();
    const int height = rows.isEmpty() ? (window ? window->height() * 3 / 4 : 500) : 180 + 49 * int(rows.size());
    auto* card = new CardVeltaro({.child = table});
    card->setObjectName(QStringLiteral("paymentConfirmationCard"));
    card->setFixedHeight(height);
    column->addWidget(card);
    column->addStretch(1);
    return page;
}
