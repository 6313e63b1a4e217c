#pragma once
// The one state holder of "/settingadmin": the menu's choice, and per reference table its page,
// rows, paging, form fields and the id of the row being edited, with every load, save and
// delete. The pages only set `menuIndex`, `subIndex`, `isEdit` and `isLoading`; the operations
// never do. Adds, updates and the commission read tell their caller whether they succeeded, so a
// form can stay open after a failure.
#include "datalayers/models/finance/response/bank_account_list_response_model.h"
#include "datalayers/models/finance/response/billing_item_list_response_model.h"
#include "datalayers/models/finance/response/item_category_list_response_model.h"
#include "datalayers/models/global/global_response.h"
#include "datalayers/models/settingadmin/master_list_response.h"
#include "datalayers/models/settingadmin/reference_table_responses.h"
#include "datalayers/models/systemdata/setting_list_system_data_response.h"
#include "datalayers/models/users/list_users_response_model.h"
#include "datalayers/models/users/user_company_response_models.h"
#include "datalayers/service/local/cache_manager.h"
#include "infrastructure/component/atom/textfield/text_field_holder.h"
#include "platform/controller.h"
#include "platform/latest_load.h"
#include "platform/open_record.h"
#include "platform/rx.h"
#include "presentation/settingadmin/controllers/settingadmin_row_state.h"

#include <QCoroTask>
#include <QHash>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <optional>

class FinanceService;
class QWidget;
class LoginService;
class SettingAdminService;
class UsersService;

class SettingadminController : public qb::Controller, public CacheManager {
    Q_OBJECT
public:
    explicit SettingadminController(QObject* parent = nullptr);
    ~SettingadminController() override;

    // The role, the four services (an instance already registered is the one kept), then the
    // first page by role and its load.
    void onInit() override;
    // The route's services go with the route at once, the controller only at the deferred
    // delete: an operation resuming in between finds no service and ends.
    void onClose() override;

    // ---- The row whose form or dialog is open ----
    // Opened by "Add" and "Edit" (and the site and account dialogs); leaving the form, or the
    // menu entry, ends it. Its group is declared after it.
    qb::OpenRecord editedRow;
    SettingadminRowState edited{editedRow};

    // ---- Screen state ----
    // The lists' pages, rows and paging, the ids chosen by "Edit", the typed form fields and the
    // busy flags of the controller's own writes are free: they outlive a row's opening.
    qb::Rx<int> menuIndex{0};
    qb::Rx<int> subIndex{0};
    qb::Rx<bool> isLoading{false};
    qb::Rx<bool> isEdit{false};
    // The stored role, "" when none is stored.
    qb::Rx<QString> roles;
    TextFieldHolder searchController;

    // ---- Commission rates (entry 0) ----
    qb::Rx<QString> idCommision;
    qb::Rx<int> pageCommision{1};
    qb::RxList<settingadmin::CommisionRateDatum> listCommision;
    qb::Rx<PageMeta> metaCommision;
    TextFieldHolder commisionAmount;
    TextFieldHolder commisionPercent;

    // ---- Skills (entry 2) ----
    qb::Rx<int> pageSkills{1};
    qb::RxList<settingadmin::SkillsDatum> listSkills;
    qb::Rx<PageMeta> metaSkills;
    TextFieldHolder skillName;
    TextFieldHolder skillDesc;
    qb::Rx<QString> idSkills;

    // ---- Flexilease rates (entry 1) ----
    TextFieldHolder searchFlexileaseRate;
    qb::Rx<int> pageFlexileaseRate{1};
    // The lease year a new rate gets: past the larger of `meta.total` and the highest year shown.
    qb::Rx<int> nextYearFlexileaseRate{0};
    qb::RxList<settingadmin::FlexileaseRateDatum> listFlexileaseRate;
    qb::Rx<PageMeta> metaFlexileaseRate;
    qb::Rx<QString> idFlexileaseRate;
    TextFieldHolder flexileaseYear;
    TextFieldHolder flexileaseYield;
    TextFieldHolder flexileasePrice;

    // ---- Tariff groups (entry 3) ----
    qb::Rx<QString> idRatePLN;
    qb::Rx<int> pageRatePLN{1};
    TextFieldHolder searchRatePLN;
    qb::RxList<settingadmin::RatePlnDatum> listRatePLN;
    qb::Rx<PageMeta> metaRatePLN;
    const QStringList listPhaseVoltage{QStringLiteral("220 V - 1 Phase"), QStringLiteral("380 V - 3 Phase"),
                                       QStringLiteral("20 kV - 3 Phase")};
    const QStringList listPowerUnit{QStringLiteral("VA"), QStringLiteral("kVA"), QStringLiteral("MVA")};
    TextFieldHolder rateGroup;
    TextFieldHolder powerLimit;
    TextFieldHolder electricalCharges;
    TextFieldHolder powerLimitMin;
    qb::Rx<QString> powerLimitMinUom;
    TextFieldHolder powerLimitMax;
    qb::Rx<QString> powerLimitMaxUom;
    TextFieldHolder powerLimitConversion;
    qb::Rx<QString> phaseVoltage;

    // ---- Contact types (entry 4) ----
    TextFieldHolder searchContactType;
    qb::Rx<int> pageContactType{1};
    qb::RxList<settingadmin::ContactTypeDatum> listContactType;
    qb::Rx<PageMeta> metaContactType;
    TextFieldHolder contactTypeName;
    TextFieldHolder contactTypeDesc;
    qb::Rx<QString> type;
    qb::Rx<QString> page;
    // The picked PNG file's path.
    qb::Rx<std::optional<QString>> iconFile;

    // ---- Customer groups, lead categories, lead types, system types (entries 5 to 8) ----
    TextFieldHolder searchCostumerGroup;
    qb::Rx<int> pageCostumerGroup{1};
    TextFieldHolder costumerGroupName;
    TextFieldHolder costumerGroupDesc;
    qb::RxList<settingadmin::CostumerGroupDatum> listCostumerGroup;
    qb::Rx<PageMeta> metaCostumerGroup;
    qb::Rx<QString> idCostumerGroup;

    TextFieldHolder searchLeadCategory;
    TextFieldHolder leadCategoryName;
    TextFieldHolder leadCategoryDesc;
    qb::Rx<int> pageLeadCategory{1};
    qb::RxList<settingadmin::LeadCategoryDatum> listLeadCategory;
    qb::Rx<PageMeta> metaLeadCategory;
    qb::Rx<QString> idLeadCategory;

    TextFieldHolder searchLeadType;
    TextFieldHolder leadTypeName;
    TextFieldHolder leadTypeDesc;
    qb::Rx<int> pageLeadType{1};
    qb::RxList<settingadmin::LeadTypeDatum> listLeadType;
    qb::Rx<PageMeta> metaLeadType;
    qb::Rx<QString> idLeadType;

    TextFieldHolder searchSystemType;
    TextFieldHolder systemTypeName;
    TextFieldHolder systemTypeDesc;
    qb::Rx<int> pageSystemType{1};
    qb::RxList<settingadmin::SystemTypeDatum> listSystemType;
    qb::Rx<PageMeta> metaSystemType;
    qb::Rx<QString> idSystemType;

    // ---- System data (entries 9 and 10) ----
    // The monitoring-site records ("List Project"), in reply order.
    qb::RxList<systemdata::SettingListSystemDataResponse> listSettingListSystemData;
    TextFieldHolder searchSettingListSystemData;
    qb::Rx<QString> dateFormat;
    TextFieldHolder siteProjectId;
    TextFieldHolder siteProjectName;
    TextFieldHolder siteDbName;
    TextFieldHolder siteInvestment;
    TextFieldHolder siteCapacity;
    TextFieldHolder siteInverter;
    TextFieldHolder siteChint;
    TextFieldHolder siteModelInverter;
    TextFieldHolder siteModelChint;
    qb::Rx<QString> siteStartDateLabel;
    qb::Rx<QString> siteStartDate;
    TextFieldHolder searchUsers;
    qb::Rx<int> pageUsers{1};
    qb::RxList<users::list_users::Datum> listUsers;
    qb::Rx<QString> companyName;
    qb::RxList<users::CustomerReference> listCompany;
    qb::Rx<PageMeta> metaUsers;
    TextFieldHolder registerEmail;

    // ---- Billing items (entry 11) and categories (entry 12) ----
    TextFieldHolder searchBilingItem;
    qb::Rx<bool> isLoadingBilingItem{false};
    qb::RxList<finance::billing_item_list::Datum> listBilingItem;
    qb::Rx<PageMeta> metaBilingItem;
    qb::Rx<int> pageBilingItem{1};
    TextFieldHolder searchBilingCategory;
    qb::Rx<bool> isLoadingBilingCategory{false};
    qb::RxList<finance::item_category_list::Datum> listBilingCategory;
    qb::Rx<PageMeta> metaBilingCategory;
    qb::Rx<int> pageBilingCategory{1};
    TextFieldHolder bilingItemName;
    TextFieldHolder bilingItemDesc;
    qb::Rx<QString> idBilingItem;
    qb::Rx<QString> idBilingCategory;
    TextFieldHolder bilingCategoryName;
    TextFieldHolder bilingCategoryDesc;

    // ---- Bank accounts (entry 13) ----
    qb::Rx<int> pageBankAccount{1};
    qb::Rx<PageMeta> metaBankAccount;
    qb::RxList<finance::bank_account_list::Datum> listBankAccount;
    TextFieldHolder bankProvider;
    TextFieldHolder bankBranch;
    TextFieldHolder bankAccountName;
    TextFieldHolder bankAccountNumber;
    TextFieldHolder bankAccountDesc;
    qb::Rx<QString> bankAccountStatus;
    qb::Rx<QString> idBankAccount;
    const QStringList listStatusBankAccount{QStringLiteral("Active"), QStringLiteral("Inactive")};

    // ---- Services (set once by onInit; null before) ----
    SettingAdminService* settingAdminService() const { return settingAdminService_; }
    UsersService* usersService() const { return usersService_; }
    LoginService* loginService() const { return loginService_; }
    FinanceService* financeService() const { return financeService_; }

    // ---- Fields filled from a row ----
    // Replaces `field` by a new holder holding `text` (views bound to the old one follow).
    static void renewField(TextFieldHolder& field, const QString& text);
    // Fills `field` with `shown` (the grouped figure) and keeps the row's `stored` text: while the
    // user leaves that field as filled, the save sends `stored` ("7.50" stays "7.50").
    void fillNumber(TextFieldHolder& field, const QString& shown, const QString& stored);
    // What a save sends of a number field: the kept row text while untouched, else the typed
    // text without its "." group marks.
    QString numberToSend(const TextFieldHolder& field) const;

    // ---- Reference tables: the page in the table's counter; only the latest load applies ----
    QCoro::Task<> fetchListCommision();
    QCoro::Task<> fetchListFlexileaseRate();
    QCoro::Task<> fetchListSkills();
    QCoro::Task<> fetchListRatePLN();
    QCoro::Task<> fetchListContactType();
    QCoro::Task<> fetchListCostumerGroup();
    QCoro::Task<> fetchListLeadCategory();
    QCoro::Task<> fetchListLeadType();
    QCoro::Task<> fetchListSystemType();
    QCoro::Task<> fetchListBankAccount();

    // Adds and updates: true when the row was stored (the list then reloads); the fields stay.
    QCoro::Task<bool> fetchAddCommision();
    QCoro::Task<bool> fetchAddFlexileaseRate();
    QCoro::Task<bool> fetchAddSkills();
    QCoro::Task<bool> fetchAddRatePLN();
    // Without a picked icon sends nothing and gives false.
    QCoro::Task<bool> fetchAddContactType();
    QCoro::Task<bool> fetchAddCostumerGroup();
    QCoro::Task<bool> fetchAddLeadCategory();
    QCoro::Task<bool> fetchAddLeadType();
    QCoro::Task<bool> fetchAddSystemType();
    QCoro::Task<bool> fetchAddBankAccount();
    QCoro::Task<bool> fetchUpdateCommision();
    QCoro::Task<bool> fetchEditFlexileaseRate();
    QCoro::Task<bool> fetchEditSkills();
    QCoro::Task<bool> fetchEditRatePLN();
    QCoro::Task<bool> fetchEditCostumerGroup();
    QCoro::Task<bool> fetchEditLeadCategory();
    QCoro::Task<bool> fetchEditLeadType();
    QCoro::Task<bool> fetchEditSystemType();
    QCoro::Task<bool> fetchUpdateBankAccount();

    QCoro::Task<bool> fetchDeleteCommision(QString id);
    QCoro::Task<bool> fetchDeleteFlexileaseRate(QString id);
    QCoro::Task<bool> fetchDeleteSkills(QString id);
    QCoro::Task<bool> fetchDeleteRatePLN(QString id);
    QCoro::Task<bool> fetchDeleteContactType(QString id);
    QCoro::Task<bool> fetchDeleteCostumerGroup(QString id);
    QCoro::Task<bool> fetchDeleteLeadCategory(QString id);
    QCoro::Task<bool> fetchDeleteLeadType(QString id);
    QCoro::Task<bool> fetchDeleteSystemType(QString id);
    QCoro::Task<bool> fetchDeleteBankAccount(QString id);

    // Opens the tier's row and reads it into the form; true when the row came (`status` true with
    // `data`) while it was still the open row; else the form is untouched.
    QCoro::Task<bool> fetchDetailCommision(QString id);
    // The PNG picker; a cancelled choice changes nothing.
    void pickImageFile(QWidget* parent = nullptr);
    // Empties the bank form; `idBankAccount` stays.
    void clearBankAccount();

    // ---- Billing (50 a page) ----
    QCoro::Task<> fetchBilingCategoryList();
    QCoro::Task<> fetchBilingItemList();
    // The "Billing Items" page: its list, and the categories its form chooses from while none are
    // held (a list already loaded is not asked again).
    void openBilingItems();
    // True only on `status` true with `message` "OK"; another message shows the failure text.
    QCoro::Task<bool> fetchAddBilingCategory();
    QCoro::Task<bool> fetchUpdateBilingCategory();
    QCoro::Task<bool> fetchAddBilingItem();
    QCoro::Task<bool> fetchUpdateBilingItem();
    // Show the list's placeholder rows while they run; a reply not "OK" with `status` true is silent.
    QCoro::Task<bool> fetchDeleteBilingCategoryList(QString id);
    QCoro::Task<bool> fetchDeleteBilingItemList(QString id);
    QCoro::Task<bool> goToDeleteBillingCategory(QString id);
    QCoro::Task<bool> goToDeleteBillingItem(QString id);
    void fetchBillingCategorysWithPagination(int page);
    void fetchBillingItemsWithPagination(int page);
    void clearBillingCategory();
    void clearBillingItem();

    // ---- Monitoring-site records (settingadmin_controller_sites.cpp) ----
    // The records, or an empty list when nothing readable came.
    QCoro::Task<> fetchSettingListSystemData();
    // Send the site form; the reply's message is shown and the list read again.
    QCoro::Task<> fetchSettingListSystemDataAdd();
    QCoro::Task<> fetchSettingListSystemDataUpdate();
    // The site form emptied for an add, or filled from a row for its edit.
    void startSiteAdd();
    void startSiteEdit(const systemdata::SettingListSystemDataResponse& row);
    // The date dialog: `dateFormat` set to the day it opens on (the form's day, else today), and
    // its Save, which makes `dateFormat` the form's day.
    void startSiteDate();
    void applySiteDate();

    // ---- Energy-data accounts (settingadmin_controller_accounts.cpp) ----
    // The page `pageUsers` of the users whose name or e-mail holds the text of `searchUsers`;
    // only the latest load applies, a refusal changes nothing.
    QCoro::Task<> fetchListUsers();
    // Registers the e-mail of `registerEmail` with the default account password; once created,
    // "Account Created", then the customer references and the new account's look-up. True when
    // the account was created and no other account has been looked up since: its status dialog
    // may open. Otherwise "The email has already been taken.".
    QCoro::Task<bool> fetchRegisterAccount();
    QCoro::Task<> fetchListCompany();
    // The energy-data account of `email` into `accountCompany` and `hasCompany`. False when a
    // look-up started since has taken over (this one then changed nothing).
    QCoro::Task<bool> fetchDetailCompany(QString email);
    // Sign-up of `accountEmail` under `companyName`, and removal of its account; each looks the
    // account up again after a success.
    QCoro::Task<> fetchRegisterCompany();
    QCoro::Task<> fetchDeleteCompany();

    // The controller's own lifetime: a write's outcome and reload, whatever row is open now.
    qb::OwnTicket ownTicket() const;

private:
    qb::LatestLoad usersLoad_;
    qb::LatestLoad accountLoad_;

    struct Words {
        const char* add;
        const char* update;
        const char* remove;
    };
    using Done = QCoro::Task<std::optional<GlobalResponse>>;
    // Awaits a write of a reference table: the green text and the list reloaded on `status`
    // true, else the red text.
    QCoro::Task<bool> write(Done call, QString success, QString failure, std::function<void()> reload);
    QCoro::Task<bool> billingWrite(Done call, const char* operation, std::function<void()> reloads,
                                   qb::Rx<bool>* busy);
    static QString message(const char* verb, const char* word, bool succeeded);
    // An operation that cannot run (no service): false, nothing sent.
    static QCoro::Task<bool> refused();

    SettingAdminService* settingAdminService_ = nullptr;
    UsersService* usersService_ = nullptr;
    LoginService* loginService_ = nullptr;
    FinanceService* financeService_ = nullptr;

    struct Filled {
        QPointer<QObject> field;
        QString shown;
        QString stored;
    };
    QHash<const TextFieldHolder*, Filled> filled_;

    struct Loads;
    std::unique_ptr<Loads> loads_;
};
