/*
 * Builds the parts that show a payment confirmation: table columns and cells, the detail cards and
 * a pager for receipts. A status is first turned into the word to display and the colour is chosen
 * from that word, which lets a table cell, holding only text, and the detail cards agree. The
 * pager works apart from the confirmation, on its own copy of the receipt addresses, and builds
 * one receipt widget at a time.
 */
#include "infrastructure/component/molekul/biling/payment_confirmation_parts.h"

#include "datalayers/models/finance/response/billing_invoice_detail_response_model.h"
#include "infrastructure/component/atom/button/kit_button.h"
#include "infrastructure/component/atom/card/card_veltaro.h"
#include "infrastructure/component/atom/image/full_screen_picture.h"
#include "infrastructure/component/atom/image/network_picture.h"
#include "infrastructure/component/atom/label/kit_label.h"
#include "infrastructure/component/extentions/date_format.h"
#include "infrastructure/component/extentions/is_image_file.h"
#include "infrastructure/component/extentions/launch_url.h"
#include "infrastructure/component/extentions/money_figures.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/finance/view/contractview/contract_detail_parts.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <functional>

namespace paymentconfirmation {

namespace {

constexpr QRgb kConfirmationYellow = 0xFFFFD02C;

// Shows one receipt between two arrows. The arrows check the bounds before moving, so index_ stays
// inside the list, or at 0 when the list is empty.
class ReceiptPager : public QWidget {
public:
    ReceiptPager(QStringList urls, PagerNames names) : urls_(std::move(urls)), names_(std::move(names)) {
        setObjectName(names_.pager);
        // The fixed size leaves room for the 300 by 300 picture between the arrows, so they stay
        // in place when a smaller file button or text takes its turn.
        setFixedSize(410, 350);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        back_ = arrow(QStringLiteral("assets/icons/ic_arrowback.svg"), QStringLiteral("Back"), [this] {
            if (index_ > 0) showReceipt(index_ - 1);
        });
        next_ = arrow(QStringLiteral("assets/icons/ic_arrownext.svg"), QStringLiteral("Next"), [this] {
            // With three receipts the last index is 2, and 2 + 1 < 3 is false, so a tap there does
            // nothing.
            if (index_ + 1 < urls_.size()) showReceipt(index_ + 1);
        });
        slot_ = new QVBoxLayout;
        row->addWidget(back_, 0, Qt::AlignVCenter);
        row->addLayout(slot_, 1);
        row->addWidget(next_, 0, Qt::AlignVCenter);
        // Comes last because it tints both arrows and fills the slot, all of which must exist by
        // then.
        showReceipt(0);
    }

private:
    // Reads names_ for the object name, so the names must be set before the first arrow is made.
    KitButton* arrow(const QString& icon, const QString& name, std::function<void()> onTap) {
        KitButton::Look look;
        look.icon = icon;
        look.iconWidth = 20;
        look.iconOnly = true;
        look.paddingH = 0;
        auto* b = new KitButton(look, std::move(onTap));
        b->setObjectName(names_.prefix + name);
        b->setFixedSize(32, 32);
        b->setCursor(Qt::PointingHandCursor);
        return b;
    }
    // Dark marks an arrow that cannot move further, red one that can. With one receipt or none,
    // both arrows are dark.
    static void tint(KitButton* b, bool dark) {
        KitButton::Look look = b->look();
        look.iconTint = QColor::fromRgba(dark ? KitColor::darkText : KitColor::brandRed);
        b->setLook(look);
    }
    void showReceipt(int index) {
        index_ = index;
        tint(back_, index_ == 0);
        tint(next_, index_ + 1 >= urls_.size());
        // The old widget leaves the layout and is hidden before its deferred deletion, so it
        // neither takes up space nor shows beside the next one.
        if (current_) {
            slot_->removeWidget(current_);
            current_->hide();
            current_->deleteLater();
        }
        // value() gives an empty string for an index outside the list, so an empty list and an
        // empty entry both end at "No Image".
        const QString url = urls_.value(index_);
        if (url.isEmpty()) {
            auto* none = contractdetail::label(QStringLiteral("No Image"), regular4, KitColor::grey, names_.prefix + QStringLiteral("None"));
            none->setAlignment(Qt::AlignCenter);
            current_ = none;
        } else if (isImageFile(url)) {
            auto* picture = new NetworkPicture;
            picture->setObjectName(names_.prefix + QStringLiteral("Image"));
            picture->setFixedSize(300, 300);
            picture->setUrl(url);
            // A button with an empty look covers the whole picture to catch taps. It is a child of
            // the picture and is destroyed with it, and it holds its own copy of the address.
            auto* tap = new KitButton(KitButton::Look{}, [url] { FullScreenPicture::open({.url = url}); });
            tap->setObjectName(names_.prefix + names_.imageTap);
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
                // A file that is not an image is handed to the launcher; if that does not open it,
                // the reason goes to the debug output and the pager stays as it is.
                const LaunchResult r = LaunchUrl::instance().launchURL(url);
                if (!r.opened) qDebug() << "The receipt could not be opened:" << r.error;
            });
            tap->setObjectName(names_.prefix + QStringLiteral("File"));
            tap->setCursor(Qt::PointingHandCursor);
            tap->setFixedSize(180, 180);
            current_ = tap;
        }
        slot_->addWidget(current_, 0, Qt::AlignCenter);
    }

    QStringList urls_;
    PagerNames names_;
    int index_ = 0;
    KitButton* back_ = nullptr;
    KitButton* next_ = nullptr;
    QVBoxLayout* slot_ = nullptr;
    QPointer<QWidget> current_;
};

// The label takes the spare width, which keeps the value at the right edge in its own width.
QWidget* confirmationPair(const QString& label, const QString& value, QRgb tone, const QString& name) {
    auto* w = new QWidget;
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 5, 0, 5);
    row->addWidget(contractdetail::label(label, regular5, KitColor::darkText), 1);
    auto* v = contractdetail::label(value, headingSemi5, tone, name);
    v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(v);
    return w;
}

QWidget* confirmationCard(QWidget* child) {
    auto* card = new CardVeltaro({.child = child, .width = 300});
    card->setFixedWidth(300);
    return card;
}

}  // namespace

// An absent status equals neither text, so it becomes "Unconfirmed", as does any status other than
// "Fail" and "Confirm".
QString statusText(const std::optional<QString>& status) {
    if (status == QStringLiteral("Fail")) return QStringLiteral("Failed");
    if (status == QStringLiteral("Confirm")) return QStringLiteral("Confirmed");
    return QStringLiteral("Unconfirmed");
}

// The raw status must pass through statusText first: "Fail" becomes "Failed" and then red, while
// "Fail" given straight to labelColour would come out yellow.
QRgb statusColour(const std::optional<QString>& status) {
    return labelColour(statusText(status));
}

QRgb labelColour(const QString& label) {
    if (label == u"Failed") return KitColor::brandRed;
    if (label == u"Confirmed") return KitColor::successGreen;
    return kConfirmationYellow;
}

// The order must match rowCells, which fills the cells by position. The status column gets its
// colour from the text in the cell, so that cell must hold the displayed word and not the raw
// status.
QList<CheckColumn> tableColumns() {
    return {{QStringLiteral("Payment Description"), 1},
            {QStringLiteral("Payment Name"), 1, CheckCell::TwoLine},
            {QStringLiteral("Payment Date"), 1},
            {QStringLiteral("Total Amount of Payment (IDR)"), 1.4},
            {QStringLiteral("Status"), 0.7, CheckCell::Status, 0, [](const QString& text) { return labelColour(text); }}};
}

// The second cell holds two lines split by a line break, such as "Name" over "Bank (123)", for the
// column marked TwoLine. When all three values are missing, an empty line over " ()" remains.
QStringList rowCells(const Confirmation& c) {
    return {c.desc.value_or(QString()),
            c.accountName.value_or(QString()) + u'\n' + c.provider.value_or(QString()) + QStringLiteral(" (") +
                c.accountNumber.value_or(QString()) + u')',
            c.date ? FormatTimeString::asSent(*c.date, QStringLiteral("dd MMMM yyyy")) : QString(), moneyfigure::amount(c.amount),
            statusText(c.status)};
}

QWidget* detailCards(const Confirmation& c, const DetailLook& look) {
    auto* box = new QWidget;
    auto* cards = new QVBoxLayout(box);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(12);

    auto* destBox = new QWidget;
    auto* dest = new QVBoxLayout(destBox);
    dest->setContentsMargins(12, 10, 12, 10);
    dest->addWidget(contractdetail::label(QStringLiteral("Bank Account Destination"), regular5, KitColor::darkText));
    // Without a bank account the line appears only if the look asks for it, and then as a lone
    // dash between two empty values. Otherwise the card holds just its heading.
    if (c.bankAccount || look.destinationWithoutBank) {
        QString provider, account;
        if (c.bankAccount) {
            provider = c.bankAccount->provider.value_or(QString());
            account = c.bankAccount->name.value_or(QString()) + QStringLiteral(" (") + c.bankAccount->number.value_or(QString()) + u')';
        }
        auto* text = new RichLabel(QStringLiteral("<b>%1 - </b>%2"), {provider, account});
        text->setObjectName(look.names + QStringLiteral("Destination"));
        regular5.copyWith(KitColor::darkText).applyTo(text);
        text->setWordWrap(true);
        dest->addWidget(text);
    }
    cards->addWidget(confirmationCard(destBox));

    auto* pairsBox = new QWidget;
    auto* pairs = new QVBoxLayout(pairsBox);
    pairs->setContentsMargins(12, 8, 12, 8);
    pairs->setSpacing(0);
    // The last field is the ending of the value's object name, put after the prefix from the look.
    // Only the status has a colour that depends on the confirmation.
    const QList<std::tuple<QString, QString, QRgb, const char*>> entries{
        {QStringLiteral("Payment Description"), c.desc.value_or(QStringLiteral("No Description")), KitColor::darkText, "Desc"},
        {QStringLiteral("Bank Account"), c.provider.value_or(QString()), KitColor::darkText, "Provider"},
        {QStringLiteral("Bank Account Name"), c.accountName.value_or(QString()), KitColor::darkText, "AccountName"},
        {QStringLiteral("Bank Account No"), c.accountNumber.value_or(QString()), KitColor::darkText, "AccountNo"},
        {QStringLiteral("Total Amount of Payment"), moneyfigure::amount(c.amount), KitColor::darkText, "Amount"},
        {QStringLiteral("Status"), statusText(c.status), statusColour(c.status), "Status"}};
    for (int i = 0; i < entries.size(); ++i) {
        // Dividers go between entries and not before the first, so six entries get five.
        if (i > 0) pairs->addWidget(contractdetail::divider());
        const auto& [label, value, tone, name] = entries.at(i);
        pairs->addWidget(confirmationPair(label, value, tone, look.names + QString::fromLatin1(name)));
    }
    cards->addWidget(confirmationCard(pairsBox));
    // Takes the spare height, which keeps the cards at the top at their natural size.
    cards->addStretch(1);
    return box;
}

// The pager class is local to this unit, so callers get a plain widget without a parent and must
// place or own it.
QWidget* receiptPager(const QStringList& urls, const PagerNames& names) {
    return new ReceiptPager(urls, names);
}

}  // namespace paymentconfirmation
