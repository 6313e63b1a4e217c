/*
 * Builds the receipt upload form as two separate widgets, the fields and the button row, and puts
 * them in one dialog. The form keeps no values of its own: text fields take their controllers from
 * the host's holders, while the bank id and the date are read from and written to the host's
 * observable values. Changes come back through listeners that rebuild the bank box and the proof
 * box or relabel the date button. The callbacks hold the host's address, so the host has to
 * outlive the form. Both buttons get the same close callback, which works once the dialog's route
 * id is known.
 */
#include "infrastructure/component/molekul/biling/payment_upload_form.h"

#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/button/outlined_veltaro_button.h"
#include "infrastructure/component/atom/card/card_veltaro.h"
#include "infrastructure/component/atom/dashed/dashed_frame.h"
#include "infrastructure/component/atom/date/date_veltaro_pick_one.h"
#include "infrastructure/component/atom/dialog/dialog_veltaro.h"
#include "infrastructure/component/atom/dialog/unsaved_alert.h"
#include "infrastructure/component/atom/dropdown/dropdown_veltaro.h"
#include "infrastructure/component/atom/image/full_screen_picture.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/atom/textfield/text_field_holder.h"
#include "infrastructure/component/extentions/date_format.h"
#include "infrastructure/component/extentions/is_image_file.h"
#include "infrastructure/component/extentions/launch_url.h"
#include "infrastructure/component/extentions/threedigit/digit_splitter_input_formatter.h"
#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/finance/helperwidget/rebuild_box.h"
#include "platform/navigator.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QDate>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// Plain text format makes a file path or other text containing something like "<b>" appear as
// written, where Qt's automatic detection could render it as markup. The object name is set only
// when one is given.
QLabel* uploadLabel(const QString& text, const TextStyle& style, QRgb colour, const QString& name = {}) {
    auto* l = new KitLabel(text);
    l->setTextFormat(Qt::PlainText);
    if (!name.isEmpty()) l->setObjectName(name);
    style.copyWith(colour).applyTo(l);
    return l;
}

// The field edits the controller that the holder has at this moment, so what the user types lands
// on the host's side and not in the widget alone. The formatters are taken by value and moved on,
// and a field without special input rules passes none.
InputVeltaroText* uploadField(TextFieldHolder& holder, const QString& label, const QString& hint, const QString& name,
                              QList<TextInputFormatterPtr> formatters = {}, QWidget* prefix = nullptr) {
    auto* field = new InputVeltaroText({.controller = holder.current(),
                                        .label = label,
                                        .hint = hint,
                                        .width = 0,
                                        .maxLines = 1,
                                        .inputFormatters = std::move(formatters),
                                        .prefix = prefix,
                                        .optional = true});
    field->setObjectName(name);
    return field;
}

// A chosen file: a picture opens full screen, any other file with the system's handler.
class UploadFileCard : public QFrame {
public:
    explicit UploadFileCard(const QString& path) : path_(path) {
        setObjectName(QStringLiteral("uploadFileCard"));
        setCursor(Qt::PointingHandCursor);
        setStyleSheet(QStringLiteral("QFrame#uploadFileCard { background: white; border: 1px solid #E0E0E0; border-radius: 6px; }"));
        auto* h = new QHBoxLayout(this);
        h->setContentsMargins(10, 6, 10, 6);
        auto* icon = new KitLabel;
        icon->setObjectName(QStringLiteral("uploadFileIcon"));
        // The suffix of the icon and the "picture" property follow the same test that the click
        // uses, so a card with the picture icon is one that opens full screen.
        const bool picture = isImageFile(path);
        icon->setProperty("picture", picture);
        icon->setPixmap(Assets::svg(picture ? QStringLiteral("assets/icons/ic_picture.svg") : QStringLiteral("assets/icons/ic_file.svg"),
                                    22, std::nullopt, devicePixelRatioF()));
        h->addWidget(icon);
        auto* text = uploadLabel(path, regular6, KitColor::darkText, QStringLiteral("uploadFilePath"));
        h->addWidget(text, 1);
    }

protected:
    // Only the left button opens the file. The picture is read from the path at the click, so the
    // card holds just the path and no image data, however many files are chosen.
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return;
        if (isImageFile(path_)) FullScreenPicture::open({.image = QImage(path_)});
        else LaunchUrl::instance().openFile(path_);
    }

private:
    QString path_;
};

// Takes one snapshot of the host's files: an empty list gives the upload picture, otherwise there
// is one card per path in the host's order. It does not follow later changes itself; the
// RebuildBox in form() calls it again for those.
QWidget* uploadProofBox(PaymentUploadHost& host) {
    auto* frame = new DashedFrame;
    frame->setObjectName(QStringLiteral("uploadProof"));
    QVBoxLayout* v = frame->body();
    const QStringList files = host.uploadFiles();
    if (files.isEmpty()) {
        auto* pic = new KitLabel;
        pic->setObjectName(QStringLiteral("uploadProofEmpty"));
        pic->setPixmap(Assets::svg(QStringLiteral("assets/icons/ic_upload_image.svg"), 100, std::nullopt, 2.0));
        v->addWidget(pic, 0, Qt::AlignCenter);
    } else {
        for (const QString& f : files) v->addWidget(new UploadFileCard(f));
    }
    return frame;
}

// "Date": a white button showing the day; it opens the single-day picker (no day after today).
QWidget* uploadDateButton(PaymentUploadHost& host) {
    auto* box = new QWidget;
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(8);
    v->addWidget(uploadLabel(QStringLiteral("Date"), TextStyle{14, QFont::DemiBold, KitColor::darkText}, KitColor::darkText));
    auto* button = new QPushButton;
    button->setObjectName(QStringLiteral("uploadDate"));
    button->setFixedSize(300, 48);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { background: white; border: 1px solid #B3B3B3; border-radius: 10px; "
                                         "text-align: left; padding-left: 14px; color: #3F3F3F; }"));
    // The pointer goes to the host's own value and is kept by the lambdas below, which run long
    // after this function has returned.
    qb::Rx<QString>* date = &host.uploadPaymentDate();
    // Turns the stored text into the button's label. A value such as "2024-03-05" parses and is
    // shown in the full date format; one that is no real day, such as "2024-02-30", gives an
    // invalid QDate and is shown unchanged.
    const auto show = [button, date] {
        const QDate day = QDate::fromString((*date)(), QStringLiteral("yyyy-MM-dd"));
        button->setText(day.isValid() ? FormatTime::toDateFull(QDateTime(day, QTime(0, 0))) : (*date)());
    };
    // Labels the button with the date the host already holds; the listener on the next line takes
    // care of later changes.
    show();
    date->listen(button, show);
    // The picker is handed the same observable date, so a day written there reaches the label
    // through the listener and nothing has to be passed back from the dialog.
    QObject::connect(button, &QPushButton::clicked, button, [date] {
        DialogVeltaro::confirmationDialog(MainAxisAlignment::Center, {
                                                                         .column = new DateVeltaroPickOne({.date = date}),
                                                                         .hide = false,
                                                                     });
    });
    v->addWidget(button);
    return box;
}

}  // namespace

namespace paymentupload {

// Lower-case suffixes without a dot, so a caller that builds file dialog filters has to add the
// "*." itself.
QStringList receiptExtensions() {
    return {"jpg", "jpeg", "png", "gif", "bmp", "tiff", "webp", "mp4", "avi", "mkv", "mov", "wmv",
            "flv", "webm", "3gp", "pdf", "doc", "docx", "txt", "rtf", "odt", "csv", "xls"};
}

// Builds the fields in three rows, then the proof box and its button, in a fixed width of 820. The
// cancel and submit row is left to buttons(), so that open() can place it apart as the dialog's
// footer.
QWidget* form(PaymentUploadHost& host) {
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("paymentUploadForm"));
    w->setFixedWidth(820);
    auto* column = new QVBoxLayout(w);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);

    PaymentUploadHost* h = &host;
    // The picker is made anew on each rebuild from the host's list, chosen id and loading flag.
    // The id itself has no listener here: the picker writes it to the host, and the next rebuild
    // reads it back, so a choice survives a reload of the list.
    auto* bankBox = new RebuildBox([h]() -> QWidget* {
        QList<DropdownItem> items;
        for (const auto& row : h->uploadBankList()()) {
            // Provider "BRI", name "Budi" and number "123" give the lead "BRI - " and the text
            // "Budi (123)". A missing part counts as empty text, so the row still appears.
            DropdownItem item{row.id.value_or(QString()),
                              row.name.value_or(QString()) + QStringLiteral(" (") + row.number.value_or(QString()) + u')',
                              regular4.copyWith(KitColor::darkText)};
            item.lead = row.provider.value_or(QString()) + QStringLiteral(" - ");
            items.append(std::move(item));
        }
        const QString chosen = h->uploadBankAccountId()();
        // No chosen id becomes an invalid QVariant, which means no value, instead of an empty
        // string that would match a row whose id is missing. In the other direction, toString() of
        // an invalid QVariant stores an empty id again.
        auto* picker = new DropdownVeltaro({.label = QStringLiteral("Bank Account Destination"),
                                            .items = std::move(items),
                                            .value = chosen.isEmpty() ? QVariant() : QVariant(chosen),
                                            .onChanged = [h](const QVariant& v) { h->uploadBankAccountId() = v.toString(); },
                                            .hint = QStringLiteral("Choose Bank Account Destination"),
                                            .loading = h->uploadBanksLoading()()});
        picker->setObjectName(QStringLiteral("uploadBank"));
        return picker;
    });
    bankBox->setFixedWidth(420);
    // The bank list and the loading flag can change independently, so either one rebuilds the box.
    // The box is also the listeners' context, tying them to the widget they touch.
    host.uploadBankList().listen(bankBox, [bankBox] { bankBox->rebuild(); });
    host.uploadBanksLoading().listen(bankBox, [bankBox] { bankBox->rebuild(); });
    // Fills the box from what the host holds now, without waiting for a first change.
    bankBox->rebuild();
    auto* first = new QHBoxLayout;
    first->setSpacing(16);
    first->addWidget(bankBox, 0, Qt::AlignTop);
    // Only this field stretches: beside the fixed 420 of the bank box and the gap of 16 it gets
    // 820 - 420 - 16 = 384.
    first->addWidget(uploadField(host.uploadDescField(), QStringLiteral("Payment Description"), QStringLiteral("e.g Payment 50%"),
                                 QStringLiteral("uploadDesc")),
                     1, Qt::AlignTop);
    column->addLayout(first);

    // Three fields with equal stretch share 820 - 2 x 16 = 788, about 262 each.
    auto* second = new QHBoxLayout;
    second->setSpacing(16);
    second->addWidget(uploadField(host.uploadProviderField(), QStringLiteral("Bank Account"), QStringLiteral("e.g. BRI"),
                                  QStringLiteral("uploadProvider")),
                      1);
    second->addWidget(uploadField(host.uploadAccountNameField(), QStringLiteral("Bank Account Name"),
                                  QStringLiteral("e.g. Budi Santoso"), QStringLiteral("uploadAccountName")),
                      1);
    // The account number is kept to digits while typing, so dashes and spaces do not get in, but
    // it stays text.
    second->addWidget(uploadField(host.uploadAccountNumberField(), QStringLiteral("Bank Account No"),
                                  QStringLiteral("e.g. 1029384839"), QStringLiteral("uploadAccountNumber"),
                                  {FilteringTextInputFormatter::digitsOnly()}),
                      1);
    column->addLayout(second);

    auto* third = new QHBoxLayout;
    third->setSpacing(16);
    third->addWidget(uploadDateButton(host), 0, Qt::AlignTop);
    auto* idr = uploadLabel(QStringLiteral("IDR"), headingSemi5, KitColor::grey);
    // The order of the formatters matters: digits are filtered first and grouped second. The other
    // way round, the digit filter would strip the separators that the grouping had just put in.
    third->addWidget(uploadField(host.uploadAmountField(), QStringLiteral("Total Amount of Payment"), QStringLiteral("0"),
                                 QStringLiteral("uploadAmount"),
                                 {FilteringTextInputFormatter::digitsOnly(), DigitSplitterInputFormatter::shared()}, idr),
                     1, Qt::AlignTop);
    column->addLayout(third);

    column->addWidget(uploadLabel(QStringLiteral("Payment Proof"), TextStyle{14, QFont::DemiBold, KitColor::darkText},
                                  KitColor::darkText));
    auto* proof = new RebuildBox([h]() -> QWidget* { return uploadProofBox(*h); });
    // The host offers its files through a plain getter and not as an observable value, so the box
    // relies on this hook to hear of a new choice or a drop.
    host.listenUploadFiles(proof, [proof] { proof->rebuild(); });
    proof->rebuild();
    column->addWidget(proof);
    // window() is asked for at the click, not here: while form() runs, the widget has no parent
    // yet and would name itself as the window, whereas later it finds the dialog's window for the
    // file dialog.
    auto* choose = new ElevatedVeltaroButton({.text = QStringLiteral("Choose File"),
                                              .textStyle = headingSemi5,
                                              .textColor = KitColor::white,
                                              .backgroundColor = KitColor::darkText,
                                              .onPressed = [h, w] { h->pickUploadFiles(w->window()); },
                                              .shape = 8,
                                              .width = 140,
                                              .height = 40});
    choose->setObjectName(QStringLiteral("uploadChooseFile"));
    column->addWidget(choose, 0, Qt::AlignLeft);

    return w;
}

// Makes the row for a form that is already tied to the same host. The close callback is copied
// into both handlers, so the caller need not keep it.
QWidget* buttons(PaymentUploadHost& host, std::function<void()> closeForm) {
    PaymentUploadHost* h = &host;
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("paymentUploadButtons"));
    auto* buttons = new QHBoxLayout(row);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch(1);
    auto* cancel = new OutlinedVeltaroButton({.text = QStringLiteral("Cancel"),
                                              .textStyle = headingSemi5.copyWith(KitColor::brandRed),
                                              .borderColor = KitColor::brandRed,
                                              .onPressed =
                                                  [h, closeForm] {
                                                      // The files are counted at the click, so a choice
                                                      // made after the form opened is seen. Text typed in
                                                      // the fields does not count as unsaved.
                                                      if (h->uploadFiles().isEmpty()) return closeForm();
                                                      kitdialog::unsavedAlert(
                                                          [h, closeForm] {
                                                              // The form is closed before the files are dropped,
                                                              // so the user does not watch the proof box empty
                                                              // itself.
                                                              closeForm();
                                                              h->dropUploadFiles();
                                                          },
                                                          {});
                                                  },
                                              .shape = 10,
                                              .width = 140,
                                              .height = 48});
    cancel->setObjectName(QStringLiteral("uploadCancel"));
    auto* submit = new ElevatedVeltaroButton({.text = QStringLiteral("Submit"),
                                              .textStyle = headingSemi5,
                                              .textColor = KitColor::white,
                                              .backgroundColor = KitColor::brandRed,
                                              .onPressed =
                                                  [h, closeForm] {
                                                      // Closing comes first, yet the input is still there
                                                      // for the upload, because it lives in the host's
                                                      // holders and values and not in the form's widgets.
                                                      closeForm();
                                                      h->submitUpload();
                                                  },
                                              .shape = 10,
                                              .width = 140,
                                              .height = 48});
    submit->setObjectName(QStringLiteral("uploadSubmit"));
    buttons->addWidget(cancel);
    buttons->addSpacing(16);
    buttons->addWidget(submit);
    buttons->addStretch(1);
    return row;
}

int open(PaymentUploadHost& host, const QString& heading) {
    // The close callback is needed to build the dialog, but the route id exists only once the
    // dialog has been opened. The shared number bridges this: it is 0 at first and gets the id
    // afterwards, and every copy of the callback sees it.
    auto route = std::make_shared<int>(0);
    const auto close = [route] {
        auto& nav = qb::Navigator::instance();
        // An id of 0 means the dialog has not been opened yet. The contains() check makes a
        // repeated close harmless: once the route has been popped, a second call finds nothing to
        // pop.
        if (*route && nav.contains(*route)) nav.popRoute(*route);
    };
    *route = DialogVeltaro::confirmationDialog(
        MainAxisAlignment::Center,
        {.titleHeading = heading,
         .onCloseTitleHeading = close,
         .column = form(host),
         .footer = buttons(host, close),
         .hide = false});
    return *route;
}

}  // namespace paymentupload
