/*
 * Loads the settings screen's reference tables, sends their adds, updates and deletes, and reads
 * one commission tier into its form. List loads and writes take a ticket of the controller's
 * lifetime before they await the service, and stop if it has died by the reply. A list load also
 * drops a reply that a newer load of the same table has overtaken. Most writes pass through one
 * helper that shows the outcome and starts the table's reload. The services exist only between
 * onInit and onClose; outside that span these operations end without sending anything.
 */
#include "presentation/settingadmin/controllers/settingadmin_controller.h"

#include "datalayers/domain/config_environments.h"
#include "datalayers/service/remote/finance_service.h"
#include "datalayers/service/remote/login_service.h"
#include "datalayers/service/remote/setting_admin_service.h"
#include "datalayers/service/remote/users_service.h"
#include "platform/alerts.h"
#include "platform/desktop.h"
#include "platform/registry.h"
#include "presentation/crm/controllers/crm_number_text.h"
#include "presentation/settingadmin/controllers/settingadmin_loads.h"

#include <QDebug>
#include <QFileInfo>

#include <algorithm>

SettingadminController::SettingadminController(QObject* parent)
    : qb::Controller(parent), loads_(std::make_unique<Loads>()) {
    // Leaving the form, or the menu entry, ends the row: what it read or saved writes nothing more.
    menuIndex.listen(this, [this] { editedRow.close(); });
    // Sub-page 1 is the form, so moving to it keeps the row open and any other value closes it.
    subIndex.listen(this, [this] {
        if (subIndex() != 1) editedRow.close();
    });
}

// Defined here because `Loads` is only declared in the header: the unique_ptr needs the complete
// type to delete it.
SettingadminController::~SettingadminController() = default;

void SettingadminController::onInit() {
    // The role has to be read before the branch below; an absent one takes the last branch, the
    // commission list.
    roles = getRoles().value_or(QString());
    auto& registry = qb::Registry::instance();
    const QString urlApps = ConfigEnvironments::getEnvironments().value(QStringLiteral("urlApps"));
    // Keeps the pointer `put` returns, not the new object, because an instance registered earlier
    // wins. All this precedes the first load, as fetchListCommision gives up at once on a null
    // service.
    settingAdminService_ = registry.put(new SettingAdminService(urlApps));
    loginService_ = registry.put(new LoginService(urlApps));
    usersService_ = registry.put(new UsersService());
    financeService_ = registry.put(new FinanceService(urlApps));
    if (roles() == u"Engineer Veltaro") {
        menuIndex = 9;
        subIndex = 0;
        fetchSettingListSystemData();
    } else if (roles() == u"Finance") {
        menuIndex = 11;
        subIndex = 0;
        openBilingItems();
    } else {
        fetchListCommision();
    }
    qb::Controller::onInit();
}

// Comes from the lifetime that onClose closes, so a coroutine holding the ticket across an await
// can tell that the route has gone even while the object still exists.
qb::OwnTicket SettingadminController::ownTicket() const { return loads_->own.ticket(); }

// Closing the lifetime kills the tickets of operations still waiting for a reply, and closing the
// row does the same for a commission read. Calls begun later stop at the null service check. Only
// the pointers are dropped; nothing is deleted here.
void SettingadminController::onClose() {
    loads_->own.close();
    editedRow.close();
    settingAdminService_ = nullptr;
    usersService_ = nullptr;
    loginService_ = nullptr;
    financeService_ = nullptr;
    qb::Controller::onClose();
}

// ---- Number fields ----

void SettingadminController::renewField(TextFieldHolder& field, const QString& text) {
    // A new holder, not just new text: numberToSend recognises a filled field by its holder, so
    // renewing one also voids the stored text kept for it.
    field.renew();
    field.current()->setText(text);
}

// Records the holder that is current after the renewal, so the two steps cannot be swapped. The
// entry is keyed by the field's address, and filling the same field again replaces it.
void SettingadminController::fillNumber(TextFieldHolder& field, const QString& shown, const QString& stored) {
    renewField(field, shown);
    filled_.insert(&field, Filled{field.current(), shown, stored});
}

QString SettingadminController::numberToSend(const TextFieldHolder& field) const {
    // Untouched: still the holder the row filled, with the text filled in.
    const auto it = filled_.constFind(&field);
    // Holder and text must both match. The weak pointer goes null when the filled holder is
    // deleted, so a later one at the same address cannot pass for it. A text changed and then
    // typed back to the shown figure counts as untouched.
    if (it != filled_.constEnd() && it->field && it->field.data() == field.current() && field.text() == it->shown)
        return it->stored;
    // Dots are taken as group marks: "1.600.000" goes out as "1600000".
    return crmnumber::withoutDots(field.text());
}

// ---- Messages ----

QString SettingadminController::message(const char* verb, const char* word, bool succeeded) {
    // For example "Add", "Skill" and true give "Add Skill Successfully".
    return QString::fromLatin1(verb) + u' ' + QString::fromLatin1(word) +
           (succeeded ? QStringLiteral(" Successfully") : QStringLiteral(" Unsuccessfully"));
}

// Strings, task and reload are taken by value so that they live in the coroutine's frame;
// references to the caller's temporaries would dangle once the await suspends.
QCoro::Task<bool> SettingadminController::write(Done call, QString success, QString failure,
                                                std::function<void()> reload) {
    const qb::OwnTicket own = loads_->own.ticket();
    const auto reply = co_await std::move(call);
    // The outcome is the user's own, whatever row is open now; the route left shows nothing.
    if (!own.lives()) co_return false;
    // A missing reply and one whose status is not true both count as failure.
    if (reply && reply->status == true) {
        qb::Alerts::instance().success(success);
        // Started but not awaited: the caller learns of the success at once while the list
        // refreshes on its own. The lambda holds a bare `this`, which is why the ticket is checked
        // first.
        reload();
        co_return true;
    }
    qb::Alerts::instance().failed(failure);
    co_return false;
}

// The methods that hand on write's task are plain functions, not coroutines; this gives them a
// finished task of the same type to return.
QCoro::Task<bool> SettingadminController::refused() { co_return false; }

namespace {

// Awaits a list call; the reply when it is the table's latest and came with `status` true.
template <class R>
QCoro::Task<std::optional<R>> settingLatest(QPointer<SettingadminController> self, qb::LatestLoad* load,
                                            QCoro::Task<std::optional<R>> call) {
    // Makes this the table's newest load. If page 2 is asked for and then page 3, a late reply for
    // page 2 no longer holds the latest ticket and is dropped.
    const int ticket = load->begin();
    auto reply = co_await std::move(call);
    // `self` has to be tested first: `load` points into the controller's `Loads` and is gone with
    // it, and the short circuit keeps it from being read then.
    if (!self || !load->isLatest(ticket) || !reply || reply->status != true) co_return std::nullopt;
    co_return reply;
}

// Rows and meta of a list reply: no `data` empties both; rows without `meta` keep the old meta
// unless `emptyMetaWithout`. A list's rows and meta are the screen's, not a row's: free fields.
template <class R, class Row>
void settingApply(const R& reply, qb::RxList<Row>& list, qb::Rx<PageMeta>& meta, bool emptyMetaWithout) {
    if (!reply.data) {
        list.assign({});
        meta = PageMeta{};
        return;
    }
    list.assign(reply.data->data);
    // The rows are already replaced at this point, so without a new meta the paging shown belongs
    // to the previous reply unless the flag blanks it.
    if (reply.data->meta)
        meta = *reply.data->meta;
    else if (emptyMetaWithout)
        meta = PageMeta{};
}

}  // namespace

// ---- Lists ----

#define QB_SETTING_LIST(Op, Load, Page, List, Meta, EmptyMeta)                                              \
    QCoro::Task<> SettingadminController::Op() {                                                            \
        if (!settingAdminService_) co_return;                                                               \
        QPointer<SettingadminController> self(this);                                                        \
        const qb::OwnTicket own = loads_->own.ticket();                                                     \
        const auto reply = co_await settingLatest(self, &loads_->Load, settingAdminService_->Op(Page()));   \
        if (!own.lives() || !reply) co_return;                                                              \
        settingApply(*reply, List, Meta, EmptyMeta);                                                        \
    }

// Each use generates one loader. The first argument names both the method and the service call,
// and the second picks the table's own load counter, so loading one table never makes another's
// reply stale. The page counter is read as the call is built, so it must be set beforehand. Only
// bank accounts blank the paging when a reply has no meta.
QB_SETTING_LIST(fetchListCommision, commision, pageCommision, listCommision, metaCommision, false)
QB_SETTING_LIST(fetchListSkills, skills, pageSkills, listSkills, metaSkills, false)
QB_SETTING_LIST(fetchListRatePLN, ratePln, pageRatePLN, listRatePLN, metaRatePLN, false)
QB_SETTING_LIST(fetchListContactType, contactType, pageContactType, listContactType, metaContactType, false)
QB_SETTING_LIST(fetchListCostumerGroup, costumerGroup, pageCostumerGroup, listCostumerGroup, metaCostumerGroup, false)
QB_SETTING_LIST(fetchListLeadCategory, leadCategory, pageLeadCategory, listLeadCategory, metaLeadCategory, false)
QB_SETTING_LIST(fetchListLeadType, leadType, pageLeadType, listLeadType, metaLeadType, false)
QB_SETTING_LIST(fetchListSystemType, systemType, pageSystemType, listSystemType, metaSystemType, false)
QB_SETTING_LIST(fetchListBankAccount, bankAccount, pageBankAccount, listBankAccount, metaBankAccount, true)
#undef QB_SETTING_LIST

QCoro::Task<> SettingadminController::fetchListFlexileaseRate() {
    // Takes the same steps as the generated loaders, then works out the lease year to propose for
    // a new rate.
    if (!settingAdminService_) co_return;
    QPointer<SettingadminController> self(this);
    const qb::OwnTicket own = loads_->own.ticket();
    const auto reply = co_await settingLatest(self, &loads_->flexileaseRate,
                                              settingAdminService_->fetchListFlexileaseRate(pageFlexileaseRate()));
    // The two tests differ: the ticket covers a route that was closed, the empty reply a load that
    // was overtaken or refused.
    if (!own.lives() || !reply) co_return;
    settingApply(*reply, listFlexileaseRate, metaFlexileaseRate, false);
    if (!reply->data) {
        // An empty table starts at year 1.
        nextYearFlexileaseRate = 1;
        co_return;
    }
    // Without a total the proposal stays; with one it passes the highest year shown as well, so a
    // gap left by a deleted year is never proposed again.
    if (!reply->data->meta || !reply->data->meta->total) co_return;
    // With a total of 3 and years 1, 2 and 5 on the page, the highest is 5 and the proposal 6.
    // With a total of 12 and a page ending at year 10, the total wins and gives 13. A row without
    // a year counts as 0.
    qint64 highest = *reply->data->meta->total;
    for (const auto& row : reply->data->data) highest = std::max(highest, row.year.value_or(0));
    nextYearFlexileaseRate = int(highest + 1);
}

// ---- Adds and updates ----

#define QB_SETTING_RELOAD(Op) [this] { Op(); }

QCoro::Task<bool> SettingadminController::fetchAddCommision() {
    if (!settingAdminService_) return refused();
    // The fields are read while the call is built, before anything is awaited, so typing during
    // the save does not change what is sent.
    return write(
        settingAdminService_->fetchAddCommision(numberToSend(commisionAmount), numberToSend(commisionPercent)),
        message("Add", "Commision", true), message("Add", "Commision", false), QB_SETTING_RELOAD(fetchListCommision));
}
QCoro::Task<bool> SettingadminController::fetchUpdateCommision() {
    if (!settingAdminService_) return refused();
    // The row is whatever `idCommision` holds. fetchDetailCommision does not set it, so the page
    // must do so before the save.
    return write(settingAdminService_->fetchUpdateCommision(idCommision(), numberToSend(commisionAmount),
                                                            numberToSend(commisionPercent)),
                 message("Update", "Commision", true), message("Update", "Commision", false),
                 QB_SETTING_RELOAD(fetchListCommision));
}

QCoro::Task<bool> SettingadminController::fetchAddFlexileaseRate() {
    if (!settingAdminService_) return refused();
    // `nextYearFlexileaseRate` is not read here: the proposal counts only once it has been put
    // into the year field.
    return write(settingAdminService_->fetchAddFlexileaseRate(numberToSend(flexileaseYear),
                                                              numberToSend(flexileaseYield),
                                                              numberToSend(flexileasePrice)),
                 message("Add", "FlexileaseRate", true), message("Add", "FlexileaseRate", false),
                 QB_SETTING_RELOAD(fetchListFlexileaseRate));
}
QCoro::Task<bool> SettingadminController::fetchEditFlexileaseRate() {
    if (!settingAdminService_) return refused();
    // Stored decimals survive only in fields filled through fillNumber. A "7.50" put in by
    // renewField alone would lose its dot and go out as "750".
    return write(
        settingAdminService_->fetchEditFlexileaseRate(idFlexileaseRate(), numberToSend(flexileaseYear),
                                                      numberToSend(flexileaseYield), numberToSend(flexileasePrice)),
        message("Update", "FlexileaseRate", true), message("Update", "FlexileaseRate", false),
        QB_SETTING_RELOAD(fetchListFlexileaseRate));
}

QCoro::Task<bool> SettingadminController::fetchAddRatePLN() {
    if (!settingAdminService_) return refused();
    // `powerLimit` is sent as typed, dots included, unlike the numeric fields. The minimum and
    // maximum each travel with their own unit and are not converted here.
    return write(
        settingAdminService_->fetchAddRatePLN(rateGroup.text(), powerLimit.text(), numberToSend(electricalCharges),
                                              numberToSend(powerLimitMin), powerLimitMinUom(),
                                              numberToSend(powerLimitMax), powerLimitMaxUom(),
                                              numberToSend(powerLimitConversion), phaseVoltage()),
        message("Add", "Tarif Group", true), message("Add", "Tarif Group", false), QB_SETTING_RELOAD(fetchListRatePLN));
}
QCoro::Task<bool> SettingadminController::fetchEditRatePLN() {
    if (!settingAdminService_) return refused();
    // The same arguments in the same order as the add, after the id; a field added to one call
    // belongs in the other too.
    return write(
        settingAdminService_->fetchEditRatePLN(idRatePLN(), rateGroup.text(), powerLimit.text(),
                                               numberToSend(electricalCharges), numberToSend(powerLimitMin),
                                               powerLimitMinUom(), numberToSend(powerLimitMax), powerLimitMaxUom(),
                                               numberToSend(powerLimitConversion), phaseVoltage()),
        message("Update", "Tarif Group", true), message("Update", "Tarif Group", false),
        QB_SETTING_RELOAD(fetchListRatePLN));
}

// Generates the add and edit pair of a table whose form is only a name and a description. `Id` is
// read by the edit alone, and `Word` must be a string literal because message takes a plain
// character pointer.
#define QB_SETTING_NAME_DESC(Add, Edit, Reload, Id, Name, Desc, Word)                                       \
    QCoro::Task<bool> SettingadminController::Add() {                                                       \
        if (!settingAdminService_) return refused();                                                        \
        return write(settingAdminService_->Add(Name.text(), Desc.text()), message("Add", Word, true),      \
                     message("Add", Word, false), QB_SETTING_RELOAD(Reload));                               \
    }                                                                                                       \
    QCoro::Task<bool> SettingadminController::Edit() {                                                      \
        if (!settingAdminService_) return refused();                                                        \
        return write(settingAdminService_->Edit(Id(), Name.text(), Desc.text()),                            \
                     message("Update", Word, true), message("Update", Word, false),                         \
                     QB_SETTING_RELOAD(Reload));                                                            \
    }

// For instance, a stored fetchEditSkills shows "Update Skill Successfully" and runs
// fetchListSkills.
QB_SETTING_NAME_DESC(fetchAddSkills, fetchEditSkills, fetchListSkills, idSkills, skillName, skillDesc, "Skill")
QB_SETTING_NAME_DESC(fetchAddCostumerGroup, fetchEditCostumerGroup, fetchListCostumerGroup, idCostumerGroup,
                     costumerGroupName, costumerGroupDesc, "Costumer Group")
QB_SETTING_NAME_DESC(fetchAddLeadCategory, fetchEditLeadCategory, fetchListLeadCategory, idLeadCategory,
                     leadCategoryName, leadCategoryDesc, "Lead Category")
QB_SETTING_NAME_DESC(fetchAddLeadType, fetchEditLeadType, fetchListLeadType, idLeadType, leadTypeName, leadTypeDesc,
                     "Lead Type")
QB_SETTING_NAME_DESC(fetchAddSystemType, fetchEditSystemType, fetchListSystemType, idSystemType, systemTypeName,
                     systemTypeDesc, "System Type")
#undef QB_SETTING_NAME_DESC

QCoro::Task<bool> SettingadminController::fetchAddBankAccount() {
    if (!settingAdminService_) return refused();
    // The account number goes out as text, not through numberToSend, so dots and leading zeros
    // stay as typed.
    return write(
        settingAdminService_->fetchAddBankAccount(bankProvider.text(), bankBranch.text(), bankAccountName.text(),
                                                  bankAccountNumber.text(), bankAccountStatus(),
                                                  bankAccountDesc.text()),
        message("Add", "Bank Account", true), message("Add", "Bank Account", false),
        QB_SETTING_RELOAD(fetchListBankAccount));
}
QCoro::Task<bool> SettingadminController::fetchUpdateBankAccount() {
    if (!settingAdminService_) return refused();
    return write(
        settingAdminService_->fetchUpdateBankAccount(idBankAccount(), bankProvider.text(), bankBranch.text(),
                                                     bankAccountName.text(), bankAccountNumber.text(),
                                                     bankAccountStatus(), bankAccountDesc.text()),
        message("Update", "Bank Account", true), message("Update", "Bank Account", false),
        QB_SETTING_RELOAD(fetchListBankAccount));
}

// A coroutine of its own instead of a call to write, because a success must also drop the picked
// icon and a failure shows a different text.
QCoro::Task<bool> SettingadminController::fetchAddContactType() {
    if (!settingAdminService_) co_return false;
    // Guards the dereference in the call below; nothing is awaited in between, so the icon cannot
    // vanish. This exit only logs and shows no alert.
    if (!iconFile()) {
        qDebug().noquote() << "error no icon picked";
        co_return false;
    }
    const qb::OwnTicket own = loads_->own.ticket();
    const auto reply = co_await settingAdminService_->fetchAddContactType(contactTypeName.text(), *iconFile(), page(),
                                                                          contactTypeDesc.text(), type());
    // The add's own outcome, whatever row is open now.
    if (!own.lives()) co_return false;
    if (reply && reply->status == true) {
        qb::Alerts::instance().success(QStringLiteral("Add Contact Type Successfully"));
        // Cleared on success only: after a failure the same file can be sent again, while the next
        // contact type needs a new pick.
        iconFile = std::nullopt;
        fetchListContactType();
        co_return true;
    }
    qb::Alerts::instance().failed(crmnumber::uploadTooLarge());
    co_return false;
}

// ---- Deletes ----

#define QB_SETTING_DELETE(Op, Reload, Word)                                                                  \
    QCoro::Task<bool> SettingadminController::Op(QString id) {                                               \
        if (!settingAdminService_) return refused();                                                         \
        return write(settingAdminService_->Op(id), message("Delete", Word, true),                            \
                     message("Delete", Word, false), QB_SETTING_RELOAD(Reload));                             \
    }

// The id comes from the caller, not from the table's id field, so a delete does not depend on
// which row was last chosen for editing. The reload asks for the page already in the counter,
// which the delete leaves unchanged.
QB_SETTING_DELETE(fetchDeleteCommision, fetchListCommision, "Commision")
QB_SETTING_DELETE(fetchDeleteFlexileaseRate, fetchListFlexileaseRate, "Flexilease Rate")
QB_SETTING_DELETE(fetchDeleteSkills, fetchListSkills, "Skill")
QB_SETTING_DELETE(fetchDeleteRatePLN, fetchListRatePLN, "Tarif Group")
QB_SETTING_DELETE(fetchDeleteContactType, fetchListContactType, "Contact Type")
QB_SETTING_DELETE(fetchDeleteCostumerGroup, fetchListCostumerGroup, "Costumer Group")
QB_SETTING_DELETE(fetchDeleteLeadCategory, fetchListLeadCategory, "Lead Category")
QB_SETTING_DELETE(fetchDeleteLeadType, fetchListLeadType, "Lead Type")
QB_SETTING_DELETE(fetchDeleteSystemType, fetchListSystemType, "System Type")
QB_SETTING_DELETE(fetchDeleteBankAccount, fetchListBankAccount, "Bank Account")
#undef QB_SETTING_DELETE
#undef QB_SETTING_RELOAD

// ---- Commission read ----

QCoro::Task<bool> SettingadminController::fetchDetailCommision(QString id) {
    if (!settingAdminService_) co_return false;
    // "Edit" on a tier: its row opens now, emptied.
    const qb::RecordTicket life = editedRow.open();
    const auto reply = co_await settingAdminService_->fetchDetailCommision(id);
    // Opening another tier or leaving the form during the await ends this ticket, so a late reply
    // cannot fill another row's form. Nothing below awaits, so this one check covers all the
    // writes that follow.
    if (!life.lives() || !reply || reply->status != true) co_return false;
    // Besides emptying the form, the new holders void the stored texts of the tier shown before; a
    // field left unfilled below cannot send that tier's value.
    commisionAmount.renew();
    commisionPercent.renew();
    if (!reply->data) co_return false;
    edited.commisionDetail.set(life, *reply->data);
    // Each value is read as a number and shown grouped without decimals; an absent or unreadable
    // one ends the read there, the fields before it filled.
    const QString amount = crmnumber::grouped(reply->data->commissionAmount);
    // The result is true because the row did come. This exit also protects the dereference below,
    // since an absent amount gives an empty text.
    if (amount.isEmpty()) co_return true;
    fillNumber(commisionAmount, amount, *reply->data->commissionAmount);
    const QString percent = crmnumber::grouped(reply->data->commissionPercent);
    if (percent.isEmpty()) co_return true;
    fillNumber(commisionPercent, percent, *reply->data->commissionPercent);
    // Taken from the shown text, not the stored one: a stored "12.00" is shown as "12" and gives
    // 12, whereas stripping the dot from the stored text would give 1200.
    edited.commisionPercentValue.set(life, crmnumber::withoutDots(percent).toInt());
    co_return true;
}

// ---- Icon and form resets ----

void SettingadminController::pickImageFile(QWidget* parent) {
    const QStringList files =
        qb::Desktop::instance().pickFiles(parent, QString(), {QStringLiteral("png")}, false);
    // An empty choice keeps the icon picked earlier.
    if (files.isEmpty()) return;
    // Only the path is kept; the file is not opened here.
    iconFile = std::optional<QString>(files.first());
}

void SettingadminController::clearBankAccount() {
    bankProvider.renew();
    bankBranch.renew();
    bankAccountName.renew();
    bankAccountNumber.renew();
    bankAccountDesc.renew();
    // The status is a chosen value, not a text field, so it is assigned directly. It gets no
    // default, and an add sends it as it stands.
    bankAccountStatus = QString();
}

