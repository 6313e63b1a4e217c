#pragma once
// The billing side of the payment receipt upload form: the payment page's fields on
// `BilingController`, the open invoice's banks as the destinations, and this screen's upload.
// One per controller, made when the form first opens and gone with it.
#include "infrastructure/component/molekul/biling/payment_upload_form.h"

#include <QObject>

class BilingController;

class BilingUploadHost : public QObject, public PaymentUploadHost {
    Q_OBJECT
public:
    static BilingUploadHost& of(BilingController& controller);

    const qb::RxRead<QList<finance::bank_account_list::Datum>>& uploadBankList() const override { return banks_; }
    const qb::RxRead<bool>& uploadBanksLoading() const override;
    qb::Rx<QString>& uploadBankAccountId() override;
    qb::Rx<QString>& uploadPaymentDate() override;
    TextFieldHolder& uploadDescField() override;
    TextFieldHolder& uploadProviderField() override;
    TextFieldHolder& uploadAccountNameField() override;
    TextFieldHolder& uploadAccountNumberField() override;
    TextFieldHolder& uploadAmountField() override;
    QStringList uploadFiles() const override;
    QMetaObject::Connection listenUploadFiles(const QObject* context, std::function<void()> changed) const override;
    void pickUploadFiles(QWidget* parent) override;
    void dropUploadFiles() override;
    void submitUpload() override;

private:
    explicit BilingUploadHost(BilingController& controller);
    void mirrorBanks();
    BilingController& c_;
    // The invoice's banks in the form's row shape, following `bankList`.
    qb::RxList<finance::bank_account_list::Datum> banks_;
};
