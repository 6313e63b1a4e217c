#include "infrastructure/component/molekul/biling/view/biling_payment.h"

#include "datalayers/models/finance/response/billing_invoice_detail_response_model.h"
#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/button/kit_button.h"
#include "infrastructure/component/atom/card/card_veltaro.h"
#include "infrastructure/component/atom/datatable/check_data_table.h"
#include "infrastructure/component/atom/dialog/dialog_veltaro.h"
#include "infrastructure/component/atom/image/full_screen_picture.h"
#include "infrastructure/component/atom/image/network_picture.h"
#include "infrastructure/component/extentions/date_format.h"
#include "infrastructure/component/extentions/is_image_file.h"
#include "infrastructure/component/extentions/launch_url.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/biling/payment_upload_form.h"
#include "infrastructure/component/molekul/biling/view/biling_invoice_parts.h"
#include "infrastructure/component/molekul/biling/view/biling_page_frame.h"
#include "infrastructure/component/molekul/finance/view/contractview/contract_detail_parts.h"
#include "platform/navigator.h"
#include "presentation/biling/controllers/biling_controller.h"
#include "presentation/biling/controllers/biling_state.h"
#include "presentation/biling/controllers/biling_upload_host.h"

#include <QApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QHeaderView>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>

namespace {

constexpr QRgb kPaymentRed = 0xFFE11F26;
constexpr QRgb kPaymentYellow = 0xFFFFD02C;
constexpr int kPaymentRowHeight = 49;

using Confirmation = finance::billing_invoice_detail::PaymentConfirmation;

// The receipt pager of a preview: the back arrow, the current receipt, the next arrow; its
// position lives only while the dialog is open.
class BilingReceiptPager : public QWidget {
public:
    explicit BilingReceiptPager(QStringList urls) : urls_(std::move(urls)) {
        setObjectName(QStringLiteral("bilingReceiptPager"));
        setFixedSize(410, 350);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        back_ = arrow(QStringLiteral("assets/icons/ic_arrowback.svg"), QStringLiteral("bilingPreviewBack"), [this] {
            if (index_ > 0) show(index_ - 1);
        });
        next_ = arrow(QStringLiteral("assets/icons/ic_arrownext.svg"), QStringLiteral("bilingPreviewNext"), [this] {
            if (index_ + 1 < urls_.size()) show(index_ + 1);
        });
        slot_ = new QVBoxLayout;
        row->addWidget(back_, 0, Qt::AlignVCenter);
        row->addLayout(slot_, 1);
        row->addWidget(next_, 0, Qt::AlignVCenter);
        show(0);
    }
    int index() const { return index_; }

private:
    KitButton* arrow(const QString& icon, const QString& name, std::function<void()> onTap) {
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
    void tint(KitButton* b, bool grey) {
        KitButton::Look look = b->look();
        look.iconTint = QColor::fromRgba(grey ? KitColor::darkText : kPaymentRed);
        b->setLook(look);
    }
    void show(int index) {
        index_ = index;
        tint(back_, index_ == 0);
        tint(next_, index_ + 1 >= urls_.size());
        if (current_) {
            slot_->removeWidget(current_);
            current_->hide();
            current_->deleteLater();
        }
        const QString url = urls_.value(index_);
        if (url.isEmpty()) {
            auto* none = contractdetail::label(QStringLiteral("No Image"), regular4, KitColor::grey, QStringLiteral("bilingPreviewNone"));
            none->setAlignment(Qt::AlignCenter);
            current_ = none;
        } else if (isImageFile(url)) {
            auto* picture = new NetworkPicture;
            picture->setObjectName(QStringLiteral("bilingPreviewImage"));
            picture->setFixedSize(300, 300);
            picture->setUrl(url);
            picture->setCursor(Qt::PointingHandCursor);
            auto* button = new KitButton(KitButton::Look{}, [url] { FullScreenPicture::open({.url = url}); });
            button->setObjectName(QStringLiteral("bilingPreviewOpen"));
            auto* holder = new QWidget;
            auto* stack = new QVBoxLayout(holder);
            stack->setContentsMargins(0, 0, 0, 0);
            stack->addWidget(picture, 0, Qt::AlignCenter);
            button->setParent(picture);
            button->setGeometry(0, 0, 300, 300);
            current_ = holder;
        } else {
            KitButton::Look look;
            look.icon = QStringLiteral("assets/icons/ic_upload_pdf.svg");
            look.iconWidth = 170;
            look.iconOnly = true;
            look.paddingH = 0;
            auto* button = new KitButton(look, [url] {
                                             const LaunchResult r = LaunchUrl::instance().launchURL(url);
                                             if (!r.opened) qDebug() << "The receipt could not be opened:" << r.error;
                                         });
            button->setObjectName(QStringLiteral("bilingPreviewFile"));
            button->setFixedSize(180, 180);
            current_ = button;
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

QWidget* bilingPreviewPair(const QString& label, const QString& value, QRgb tone, const QString& name) {
    auto* w = new QWidget;
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 4, 0, 4);
    row->addWidget(contractdetail::label(label, regular5, KitColor::darkText), 1);
    auto* v = contractdetail::label(value, headingSemi5, tone, name);
    v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(v);
    return w;
}

}  // namespace

QString BillingPaymentView::statusText(const std::optional<QString>& status) {
    if (status == QStringLiteral("Fail")) return QStringLiteral("Failed");
    if (status == QStringLiteral("Confirm")) return QStringLiteral("Confirmed");
    return QStringLiteral("Unconfirmed");
}

QRgb BillingPaymentView::statusColour(const QString& text) {
    if (text == u"Failed") return kPaymentRed;
    if (text == u"Confirmed") return KitColor::successGreen;
    return kPaymentYellow;
}

QStringList BillingPaymentView::rowCells(const Confirmation& c) {
    return {c.desc.value_or(QString()),
            c.accountName.value_or(QString()) + u'\n' + c.provider.value_or(QString()) + QStringLiteral(" (") +
                c.accountNumber.value_or(QString()) + u')',
            FormatTimeString::asSent(c.date.value_or(QString()), QStringLiteral("dd MMMM yyyy")),
            QStringLiteral("IDR ") + bilinginvoice::whole(c.amount), statusText(c.status)};
}

BillingPaymentView::BillingPaymentView(BilingController* controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("BillingPaymentView"));
    bodyBox_ = new QVBoxLayout(this);
    bodyBox_->setContentsMargins(0, 0, 0, 0);
    if (controller) controller->state().invoiceDetail.listen(this, [this] { rebuild(); });
    rebuild();
}

void BillingPaymentView::rebuild() {
    bilingpage::swapBody(bodyBox_, body_, buildBody());
}

QWidget* BillingPaymentView::buildBody() {
    QVBoxLayout* column = nullptr;
    QWidget* page = bilingpage::body(QStringLiteral("bilingPaymentBody"), column);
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
    const int windowHeight = window ? window->height() : 700;
    scroll->setFixedHeight(count > 0 ? count * kPaymentRowHeight + 180 : windowHeight * 3 / 4);
    auto* inner = new QWidget;
    auto* list = new QVBoxLayout(inner);
    list->setContentsMargins(4, 4, 12, 12);
    list->setSpacing(12);
    list->addWidget(bilinginvoice::numberCards(inv));
    QPointer<BillingPaymentView> self(this);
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
    table_ = new CheckDataTable({.columns = {{QStringLiteral("Payment Description"), 1},
                                             {QStringLiteral("Payment Name"), 1, CheckCell::TwoLine},
                                             {QStringLiteral("Payment Date"), 1},
                                             {QStringLiteral("Total Amount of Payment (IDR)"), 1.4},
                                             {QStringLiteral("Status"), 0.6, CheckCell::Status, 0,
                                              [](const QString& t) { return statusColour(t); }}},
                                 .minimumWidth = 700,
                                 .ticks = false,
                                 .rowHeight = kPaymentRowHeight,
                                 .onRowTap = [self](int row) {
                                     if (self) self->openPreview(row);
                                 }});
    table_->setObjectName(QStringLiteral("bilingPaymentTable"));
    QList<QStringList> rows;
    for (const auto& c : inv.paymentConfirmations) rows.append(rowCells(c));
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

int BillingPaymentView::openPreview(int row) {
    if (!controller_) return 0;
    const auto& all = controller_->state().invoiceDetail().paymentConfirmations;
    if (row < 0 || row >= all.size()) return 0;
    const Confirmation c = all.at(row);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("bilingPreview"));
    auto* line = new QHBoxLayout(content);
    line->setContentsMargins(20, 0, 20, 16);
    line->setSpacing(16);
    auto* cards = new QVBoxLayout;
    cards->setSpacing(12);
    auto* destBox = new QWidget;
    auto* dest = new QVBoxLayout(destBox);
    dest->setContentsMargins(12, 10, 12, 10);
    dest->addWidget(contractdetail::label(QStringLiteral("Bank Account Destination"), regular5, KitColor::darkText));
    if (c.bankAccount) {
        const auto& b = *c.bankAccount;
        dest->addWidget(contractdetail::label(b.provider.value_or(QString()) + QStringLiteral(" - ") + b.name.value_or(QString()) +
                                                  QStringLiteral(" (") + b.number.value_or(QString()) + u')',
                                              headingSemi5, KitColor::darkText, QStringLiteral("bilingPreviewDestination")));
    }
    auto* destCard = new CardVeltaro({.child = destBox, .width = 300});
    destCard->setFixedWidth(300);
    cards->addWidget(destCard);
    auto* pairsBox = new QWidget;
    auto* pairs = new QVBoxLayout(pairsBox);
    pairs->setContentsMargins(12, 8, 12, 8);
    pairs->setSpacing(0);
    const QString status = statusText(c.status);
    const QList<std::tuple<QString, QString, QRgb, QString>> entries{
        {QStringLiteral("Payment Description"), c.desc.value_or(QStringLiteral("No Description")), KitColor::darkText,
         QStringLiteral("bilingPreviewDesc")},
        {QStringLiteral("Bank Account"), c.provider.value_or(QString()), KitColor::darkText, QStringLiteral("bilingPreviewProvider")},
        {QStringLiteral("Bank Account Name"), c.accountName.value_or(QString()), KitColor::darkText,
         QStringLiteral("bilingPreviewAccountName")},
        {QStringLiteral("Bank Account No"), c.accountNumber.value_or(QString()), KitColor::darkText,
         QStringLiteral("bilingPreviewAccountNo")},
        {QStringLiteral("Total Amount of Payment"), QStringLiteral("IDR ") + bilinginvoice::whole(c.amount), KitColor::darkText,
         QStringLiteral("bilingPreviewAmount")},
        {QStringLiteral("Status"), status, statusColour(status), QStringLiteral("bilingPreviewStatus")}};
    for (int i = 0; i < entries.size(); ++i) {
        if (i > 0) pairs->addWidget(contractdetail::divider());
        const auto& [label, value, tone, name] = entries.at(i);
        pairs->addWidget(bilingPreviewPair(label, value, tone, name));
    }
    auto* pairsCard = new CardVeltaro({.child = pairsBox, .width = 300});
    pairsCard->setFixedWidth(300);
    cards->addWidget(pairsCard);
    cards->addStretch(1);
    line->addLayout(cards);
    QStringList urls;
    for (const auto& image : c.images) urls << image.image.value_or(QString());
    line->addWidget(new BilingReceiptPager(urls), 0, Qt::AlignTop);

    DialogVeltaro::Options o;
    o.titleHeading = QStringLiteral("Preview Payment Confirmation      ");
    o.styleheading = headingSemi3;
    o.column = content;
    o.hide = false;
    return DialogVeltaro::confirmationDialog(MainAxisAlignment::Center, std::move(o));
}

int BillingPaymentView::openUpload() {
    if (!controller_) return 0;
    controller_->cleanConfirmationPayment();
    return paymentupload::open(BilingUploadHost::of(*controller_), QStringLiteral("Upload Payment Confirmation      "));
}

BilingPayment::BilingPayment(BilingController* controller, QWidget* parent) : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("BilingPayment"));
    view_ = new BillingPaymentView(controller);
    bilingpage::frame(this, QStringLiteral("Invoices"), view_, controller, false);
}
