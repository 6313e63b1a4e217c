#pragma once
// The payment receipt upload form that the finance payment confirmations and the billing payment
// page share: the destination bank, "Payment Description", "Bank Account", "Bank Account Name",
// "Bank Account No", "Date" (no day after today), "Total Amount of Payment", "Payment Proof" in a
// dashed box with the chosen files and "Choose File", then "Cancel" and "Submit". The form works
// on its host's fields; each page gives its own heading and runs its own upload.
#include "datalayers/models/finance/response/bank_account_list_response_model.h"
#include "platform/rx.h"

#include <QStringList>

#include <functional>

class QObject;
class QWidget;
class TextFieldHolder;

// What the form reads and writes on its page's controller.
class PaymentUploadHost {
public:
    virtual ~PaymentUploadHost() = default;
    virtual const qb::RxRead<QList<finance::bank_account_list::Datum>>& uploadBankList() const = 0;
    virtual const qb::RxRead<bool>& uploadBanksLoading() const = 0;
    virtual qb::Rx<QString>& uploadBankAccountId() = 0;
    // "yyyy-MM-dd".
    virtual qb::Rx<QString>& uploadPaymentDate() = 0;
    virtual TextFieldHolder& uploadDescField() = 0;
    virtual TextFieldHolder& uploadProviderField() = 0;
    virtual TextFieldHolder& uploadAccountNameField() = 0;
    virtual TextFieldHolder& uploadAccountNumberField() = 0;
    virtual TextFieldHolder& uploadAmountField() = 0;
    // The chosen receipt files, and a hook told whenever they change.
    virtual QStringList uploadFiles() const = 0;
    virtual QMetaObject::Connection listenUploadFiles(const QObject* context, std::function<void()> changed) const = 0;
    // "Choose File": the file dialog; a choice replaces the files, a cancel changes nothing.
    virtual void pickUploadFiles(QWidget* parent) = 0;
    // "Cancel Anyway" of the alert: the chosen files dropped.
    virtual void dropUploadFiles() = 0;
    // "Submit", once the form has closed.
    virtual void submitUpload() = 0;
};

namespace paymentupload {

// The 23 file types a receipt may be.
QStringList receiptExtensions();

// Opens the form in a dialog headed `heading`; returns the dialog's route id. "Cancel" with files
// chosen asks first (the unsaved-files alert: "Save" only closes the alert); without files it
// closes at once. The heading's close mark closes it and keeps everything.
int open(PaymentUploadHost& host, const QString& heading);

// The form's fields and "Choose File" (what `open` shows, scrolling in a low window), and its
// "Cancel" and "Submit" (what `open` keeps in sight under them); `closeForm` closes its dialog.
QWidget* form(PaymentUploadHost& host);
QWidget* buttons(PaymentUploadHost& host, std::function<void()> closeForm);

}  // namespace paymentupload
