/*
 * Adapts the billing controller to the payment upload form. Fields are handed out as references
 * into the controller's state, so what the form writes is what the upload reads. Only the banks
 * are copied, into a list of the row type the form expects, rebuilt on a change of the source
 * list.
 */
#include "presentation/biling/controllers/biling_upload_host.h"

#include "presentation/biling/controllers/biling_controller.h"
#include "presentation/biling/controllers/biling_state.h"
#include "presentation/finance/controllers/billing_invoice.h"

BilingUploadHost::BilingUploadHost(BilingController& controller) : QObject(&controller), c_(controller) {
    setObjectName(QStringLiteral("bilingUploadHost"));
    c_.state().bankList.listen(this, [this] { mirrorBanks(); });
    // Called once directly, so banks loaded before the form first opens are listed without waiting
    // for a change.
    mirrorBanks();
}

BilingUploadHost& BilingUploadHost::of(BilingController& controller) {
    if (auto* h = controller.findChild<BilingUploadHost*>(QStringLiteral("bilingUploadHost"), Qt::FindDirectChildrenOnly))
        return *h;
    return *new BilingUploadHost(controller);
}

void BilingUploadHost::mirrorBanks() {
    QList<finance::bank_account_list::Datum> rows;
    // Builds a whole new list and assigns it in one go; an empty source empties the form's choices
    // too.
    for (const auto& b : c_.state().bankList()) rows.append(billing::bankRowOf(b));
    banks_.assign(std::move(rows));
}

const qb::RxRead<bool>& BilingUploadHost::uploadBanksLoading() const { return c_.state().isLoadingBank; }
qb::Rx<QString>& BilingUploadHost::uploadBankAccountId() { return c_.state().bankAccountId; }
qb::Rx<QString>& BilingUploadHost::uploadPaymentDate() { return c_.state().paymentDate; }
TextFieldHolder& BilingUploadHost::uploadDescField() { return c_.state().paymentDescField; }
TextFieldHolder& BilingUploadHost::uploadProviderField() { return c_.state().paymentProviderField; }
TextFieldHolder& BilingUploadHost::uploadAccountNameField() { return c_.state().accountNameField; }
TextFieldHolder& BilingUploadHost::uploadAccountNumberField() { return c_.state().accountNumberField; }
TextFieldHolder& BilingUploadHost::uploadAmountField() { return c_.state().paymentAmountField; }

// Files never set and files emptied both read as an empty list here.
QStringList BilingUploadHost::uploadFiles() const {
    return c_.state().imageFileMulti().value_or(QStringList{});
}

QMetaObject::Connection BilingUploadHost::listenUploadFiles(const QObject* context, std::function<void()> changed) const {
    return c_.state().imageFileMulti.listen(context, std::move(changed));
}

void BilingUploadHost::pickUploadFiles(QWidget* parent) { c_.pickImagMultiple(parent); }

void BilingUploadHost::dropUploadFiles() { c_.state().imageFileMulti = std::optional<QStringList>(QStringList{}); }

// Not awaited: the form gets no result back from this call, and the returned acceptance flag is
// dropped.
void BilingUploadHost::submitUpload() { c_.fetchAddPaymentConfirmation(); }
