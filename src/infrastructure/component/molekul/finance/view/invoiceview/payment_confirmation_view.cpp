#include "infrastructure/component/molekul/finance/view/invoiceview/payment_confirmation_view.h"

#include "datalayers/models/finance/response/billing_invoice_detail_response_model.h"
#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/button/kit_button.h"
#include "infrastructure/component/atom/button/outlined_veltaro_button.h"
#include "infrastructure/component/atom/card/card_veltaro.h"
#include "infrastructure/component/atom/datatable/check_data_table.h"
#include "infrastructure/component/atom/dialog/dialog_veltaro.h"
#include "infrastructure/component/atom/image/full_screen_picture.h"
#include "infrastructure/component/atom/image/network_picture.h"
#include "infrastructure/component/atom/loading/loading_waiting_detail.h"
#include "infrastructure/component/extentions/date_format.h"
#include "infrastructure/component/extentions/is_image_file.h"
#include "infrastructure/component/extentions/launch_url.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/biling/card_with_no.h"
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
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

using ReviewedConfirmation = finance::billing_invoice_detail::PaymentConfirmation;

// The file viewer of a confirmation: back arrow, the current file, next arrow. The position
// lives only while the dialog is open.
class ConfirmationFileViewer : public QWidget {
public:
    explicit ConfirmationFileViewer(QStringList urls) : urls_(std::move(urls)) {
        setObjectName(QStringLiteral("paymentViewer"));
        setFixedSize(410, 350);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        back_ = arrowButton(QStringLiteral("assets/icons/ic_arrowback.svg"), QStringLiteral("paymentViewerBack"), [this] {
            if (index_ > 0) showFile(index_ - 1);
        });
        next_ = arrowButton(QStringLiteral("assets/icons/ic_arrownext.svg"), QStringLiteral("paymentViewerNext"), [this] {
            if (index_ + 1 < urls_.size()) showFile(index_ + 1);
        });
        slot_ = new QVBoxLayout;
        row->addWidget(back_, 0, Qt::AlignVCenter);
        row->addLayout(slot_, 1);
        row->addWidget(next_, 0, Qt::AlignVCenter);
        showFile(0);
    }

private:
    static KitButton* arrowButton(const QString& icon, const QString& name, std::function<void()> onTap) {
        KitButton::Look look;
        look.icon = icon;
        look.iconWidth = 20;
        look.iconOnly = true;
        look.paddingH = 0;
        auto* b = new KitButton(look, std::move(onTap));
        b->setObjectName(name);
        b->setFixedSize(32, 32);
        b->setCursor(Qt::PointingHandCursor);
        return b;
    }
    static void tintArrow(KitButton* b, bool dark) {
        KitButton::Look look = b->look();
        look.iconTint = QColor::fromRgba(dark ? KitColor::darkText : KitColor::brandRed);
        b->setLook(look);
    }
    void showFile(int index) {
        index_ = index;
        tintArrow(back_, index_ == 0);
        tintArrow(next_, index_ + 1 >= urls_.size());
        if (current_) {
            slot_->removeWidget(current_);
            current_->hide();
            current_->deleteLater();
        }
        const QString url = urls_.value(index_);
        if (urls_.isEmpty()) {
            auto* none = contractdetail::label(QStringLiteral("No Image"), regular4, KitColor::grey, QStringLiteral("paymentViewerNone"));
            none->setAlignment(Qt::AlignCenter);
            current_ = none;
        } else if (isImageFile(url)) {
            auto* picture = new NetworkPicture;
            picture->setObjectName(QStringLiteral("paymentViewerImage"));
            picture->setFixedSize(300, 300);
            picture->setUrl(url);
            auto* tap = new KitButton(KitButton::Look{}, [url] { FullScreenPicture::open({.url = url}); });
            tap->setObjectName(QStringLiteral("paymentViewerFile"));
            tap->setCursor(Qt::PointingHandCursor);
            tap->setParent(picture);
            tap->setGeometry(0, 0, 300, 300);
            current_ = picture;
        } else {
            KitButton::Look look;
            look.icon = QStringLiteral("assets/icons/ic_upload_pdf.svg");
            look.iconWidth = 170;
            look.iconOnly = true;
            look.paddingH = 0;
            auto* tap = new KitButton(look, [url] {
                const LaunchResult r = LaunchUrl::instance().launchURL(url);
                if (!r.opened) qDebug() << "The payment file could not be opened:" << r.error;
            });
            tap->setObjectName(QStringLiteral("paymentViewerFile"));
            tap->setCursor(Qt::PointingHandCursor);
            tap->setFixedSize(180, 180);
            current_ = tap;
        }
        slot_->addWidget(current_, 0, Qt::AlignCenter);
    }

    QStringList urls_;
    int index_ = 0;
    KitButton* back_ = nullptr;
    KitButton* next_ = nullptr;
    QVBoxLayout* slot_ = nullptr;
    QPointer<QWidget> current_;
};

QWidget* reviewPair(const QString& label, const QString& value, QRgb tone, const QString& name) {
    auto* w = new QWidget;
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 6, 0, 6);
    row->addWidget(contractdetail::label(label, regular5, KitColor::darkText), 1);
    auto* v = contractdetail::label(value, headingSemi5, tone, name);
    v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(v);
    return w;
}

QWidget* reviewCard(QWidget* child) {
    auto* card = new CardVeltaro({.child = child, .width = 300});
    card->setFixedWidth(300);
    return card;
}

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

}  // namespace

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
    table_ = nullptr;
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
    QPointer<PaymentConfirmationView> self(this);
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
         .rowHeight = 49,
         .onRowTap = [self](int row) {
             if (self) self->openConfirmation(row);
         }});
    table_ = table;
    table->setObjectName(QStringLiteral("paymentConfirmationTable"));
    QList<QStringList> rows;
    for (const auto& pc : inv.paymentConfirmations)
        rows.append({pc.desc.value_or(QString()),
                     pc.accountName.value_or(QString()) + u'\n' + pc.provider.value_or(QString()) + QStringLiteral(" (") +
                         pc.accountNumber.value_or(QString()) + u')',
                     pc.date ? FormatTimeString::asSent(*pc.date, QStringLiteral("dd MMMM yyyy")) : QString(),
                     InvoicesDetailView::amountText(pc.amount), statusLabel(pc.status.value_or(QString()))});
    QStringList names;
    for (int i = 0; i < rows.size(); ++i) names << QStringLiteral("paymentConfirmationRow%1").arg(i);
    table->model()->setRowNames(std::move(names));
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

int PaymentConfirmationView::openConfirmation(int row) {
    if (!controller_) return 0;
    const auto& all = controller_->payment().invoiceDetail().paymentConfirmations;
    if (row < 0 || row >= all.size()) return 0;
    const ReviewedConfirmation pc = all.at(row);
    const financedialog::RouteCell dialog = financedialog::newRoute();
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("paymentReview"));
    auto* outer = new QVBoxLayout(content);
    outer->setContentsMargins(20, 0, 20, 16);
    outer->setSpacing(16);
    auto* line = new QHBoxLayout;
    line->setSpacing(16);
    auto* cards = new QVBoxLayout;
    cards->setSpacing(12);

    auto* destBox = new QWidget;
    auto* dest = new QVBoxLayout(destBox);
    dest->setContentsMargins(12, 10, 12, 10);
    dest->addWidget(contractdetail::label(QStringLiteral("Bank Account Destination"), regular5, KitColor::darkText));
    QString provider, account;
    if (pc.bankAccount) {
        provider = pc.bankAccount->provider.value_or(QString());
        account = pc.bankAccount->name.value_or(QString()) + QStringLiteral(" (") + pc.bankAccount->number.value_or(QString()) + u')';
    }
    auto* destText = contractdetail::label(QStringLiteral("<b>%1 - </b>%2").arg(provider.toHtmlEscaped(), account.toHtmlEscaped()),
                                           regular5, KitColor::darkText, QStringLiteral("paymentReviewDestination"));
    destText->setTextFormat(Qt::RichText);
    destText->setWordWrap(true);
    dest->addWidget(destText);
    cards->addWidget(reviewCard(destBox));

    auto* pairsBox = new QWidget;
    auto* pairs = new QVBoxLayout(pairsBox);
    pairs->setContentsMargins(12, 8, 12, 8);
    pairs->setSpacing(0);
    const QString status = statusLabel(pc.status.value_or(QString()));
    const QList<std::tuple<QString, QString, QRgb, QString>> entries{
        {QStringLiteral("Payment Description"), pc.desc.value_or(QStringLiteral("No Description")), KitColor::darkText,
         QStringLiteral("paymentReviewDesc")},
        {QStringLiteral("Bank Account"), pc.provider.value_or(QString()), KitColor::darkText, QStringLiteral("paymentReviewProvider")},
        {QStringLiteral("Bank Account Name"), pc.accountName.value_or(QString()), KitColor::darkText,
         QStringLiteral("paymentReviewAccountName")},
        {QStringLiteral("Bank Account No"), pc.accountNumber.value_or(QString()), KitColor::darkText,
         QStringLiteral("paymentReviewAccountNo")},
        {QStringLiteral("Total Amount of Payment"), InvoicesDetailView::amountText(pc.amount), KitColor::darkText,
         QStringLiteral("paymentReviewAmount")},
        {QStringLiteral("Status"), status, statusColour(pc.status.value_or(QString())), QStringLiteral("paymentReviewStatus")}};
    for (int i = 0; i < entries.size(); ++i) {
        if (i > 0) pairs->addWidget(contractdetail::divider());
        const auto& [label, value, tone, name] = entries.at(i);
        pairs->addWidget(reviewPair(label, value, tone, name));
    }
    cards->addWidget(reviewCard(pairsBox));
    cards->addStretch(1);
    line->addLayout(cards);
    QStringList urls;
    for (const auto& image : pc.images) urls << image.image.value_or(QString());
    line->addWidget(new ConfirmationFileViewer(urls), 0, Qt::AlignTop);
    outer->addLayout(line);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPointer<FinanceController> guard = controller_;
    const bool reviewable = pc.status == QStringLiteral("Open");
    if (reviewable) {
        buttons->addWidget(outlinedReviewButton(QStringLiteral("Refute The Payment"), QStringLiteral("paymentRefute"), [guard, pc, dialog] {
            if (!guard || guard->payment().isReviewingPayment()) return;
            askReview(guard, QStringLiteral("Refute The Payment"), QStringLiteral("Yes, Refute The Payment"), KitColor::brandRed,
                      QStringLiteral("paymentRefuteYes"), [guard, pc, dialog](financedialog::RouteCell question) {
                          guard->fetchPaymentFail(pc.id.value_or(QString()), pc.billingProjectInvoiceId.value_or(QString()),
                                                  [question, dialog] {
                                                      financedialog::close(question);
                                                      financedialog::close(dialog);
                                                  });
                      });
        }));
        buttons->addWidget(filledReviewButton(QStringLiteral("Confirm The Payment"), KitColor::successGreen, QStringLiteral("paymentConfirm"),
                                              [guard, pc] {
            if (!guard || guard->payment().isReviewingPayment()) return;
            askReview(guard, QStringLiteral("Confirm The Payment"), QStringLiteral("Yes, Confirm The Payment"),
                      KitColor::successGreen, QStringLiteral("paymentConfirmYes"), [guard, pc](financedialog::RouteCell question) {
                          guard->fetchPaymentConfirm(pc, financedialog::closer(question));
                      });
        }));
    } else if (pc.status == QStringLiteral("Confirm") || pc.status == QStringLiteral("Fail")) {
        buttons->addWidget(filledReviewButton(QStringLiteral("Done"), KitColor::brandRed, QStringLiteral("paymentDone"),
                                              financedialog::closer(dialog)));
    }
    outer->addLayout(buttons);

    DialogVeltaro::Options o;
    o.titleHeading = QStringLiteral("Payment Confirmation");
    o.styleheading = headingSemi3;
    o.column = content;
    o.hide = false;
    o.onCloseTitleHeading = financedialog::closer(dialog);
    *dialog = DialogVeltaro::confirmationDialog(MainAxisAlignment::Center, std::move(o));
    return *dialog;
}
