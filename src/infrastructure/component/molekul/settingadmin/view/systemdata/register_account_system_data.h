#pragma once
// The "Account" page of the settings: the user list with its search and page buttons, the
// "Register Account" dialog, and per account the "Status System Data" dialog of its energy-data
// company link, from which that link is registered or removed. The dialogs hold the controller
// weakly and do nothing once it is gone.
#include <QCoroTask>
#include <QPointer>
#include <QWidget>

class CheckDataTable;
class QHBoxLayout;
class SettingadminController;

class RegisterAccountSystemData : public QWidget {
    Q_OBJECT
public:
    explicit RegisterAccountSystemData(SettingadminController* controller, QWidget* parent = nullptr);

    CheckDataTable* table() const { return table_; }

    // The search button: the list of the page shown for the text typed, then the counter back
    // to 1.
    static void search(QPointer<SettingadminController> c);
    // "Register Account": a new, empty e-mail field in its dialog. The route's id.
    static int openRegister(QPointer<SettingadminController> c);
    // Its "Save": the registration, then the status dialog with the e-mail and the password once
    // the account is created.
    static QCoro::Task<> registerAccount(QPointer<SettingadminController> c);
    // A row: the customer references, the account of `email`, then its status dialog, unless
    // another account has been opened meanwhile.
    static QCoro::Task<> openStatus(QPointer<SettingadminController> c, QString email);
    // The status dialog of `accountEmail`; `registered` is its form after a registration. The
    // route's id.
    static int statusDialog(QPointer<SettingadminController> c, bool registered);
    // The status dialog's "Register Company" and "Delete Company".
    static int openRegisterCompany(QPointer<SettingadminController> c);
    static int openDeleteCompany(QPointer<SettingadminController> c);

private:
    void showRows();
    void showPages();
    QPointer<SettingadminController> controller_;
    CheckDataTable* table_ = nullptr;
    QHBoxLayout* pagerRow_ = nullptr;
    QPointer<QWidget> pageBar_;
};
