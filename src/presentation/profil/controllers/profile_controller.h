#pragma once
// The one controller of the own profile page: the signed-in user's record, the personal data
// being edited, the region address, the skills, the role requests, the downline network and the
// tabs.
#include "datalayers/models/profil/address_city_response.h"
#include "datalayers/models/profil/address_district_response.h"
#include "datalayers/models/profil/address_province_response.h"
#include "datalayers/models/profil/address_village_response.h"
#include "datalayers/models/profil/network_response_model.h"
#include "datalayers/models/profil/profil_response.h"
#include "datalayers/models/profil/roles_request_profil_response_model.h"
#include "datalayers/models/profil/roles_request_response_model.h"
#include "datalayers/models/profil/skill_profil_response_model.h"
#include "datalayers/models/profil/skill_response_model.h"
#include "platform/controller.h"
#include "platform/latest_load.h"
#include "platform/open_record.h"
#include "platform/rx.h"

#include <QCoroTask>
#include <QStringList>

class ProfilService;
class TextEditingController;

namespace qb {
class TabState;
}

class ProfileController : public qb::Controller {
    Q_OBJECT
public:
    using Province = profile::address_province::Province;
    using City = profile::address_city::City;
    using District = profile::address_district::District;
    using Village = profile::address_village::Village;
    using Skill = profile::skill_profil::Skill;
    using SkillData = profile::skill::SkillData;
    using RoleGroup = profile::roles_request::Datum;
    using RoleRequest = profile::roles_request_profil::Datum;

    explicit ProfileController(QObject* parent = nullptr);
    ~ProfileController() override;
    void onInit() override;

    qb::TabState* controller = nullptr;
    ProfilService* _profileService = nullptr;
    qb::Rx<profile::DataProfil> dataProfil;

    TextEditingController* firstName = nullptr;
    TextEditingController* middleName = nullptr;
    TextEditingController* lastName = nullptr;
    TextEditingController* phoneNumber = nullptr;
    TextEditingController* addressUser = nullptr;

    qb::RxList<Province> provinceList;
    qb::RxList<City> cityList;
    qb::RxList<District> districtList;
    qb::RxList<Village> villageList;
    qb::Rx<QString> provinceId, provinceName, cityId, cityName, districtId, districtName, villageId, villageName;

    // Shown as "dd MMMM yyyy" with English month names; empty until a date has loaded.
    QString dateOfBirthText;
    qb::Rx<int> isCalender{0};
    qb::Rx<QString> dateFormat;
    qb::Rx<QString> savedDateOfBirth;
    qb::Rx<QString> gender;
    qb::Rx<QString> roles;
    const QStringList genderOptions{QStringLiteral("Male"), QStringLiteral("Female")};

    // Skills. `skillShownList` is the own skills filtered by the last search that ran (all of them
    // before any search), made again at every reload of the own skills.
    TextEditingController* searchSkill = nullptr;
    qb::RxList<Skill> skillProfilList;
    qb::RxList<Skill> skillShownList;
    qb::RxList<QString> skillSelected;
    qb::RxList<SkillData> skillList;
    qb::Rx<QString> skillChoice;

    // Role upgrade.
    qb::RxList<RoleGroup> roleGroupList;
    qb::Rx<QString> levelUserChoice;
    qb::Rx<int> levelUserIndex{0};
    qb::Rx<QString> roleRequestChoice;
    qb::RxList<RoleRequest> roleRequestList;
    // One read-only text per shown request (group name, role name), made anew with the rows.
    QList<TextEditingController*> levelUserFields;
    QList<TextEditingController*> roleRequestFields;

    // Network.
    qb::Rx<profile::Network> networkData;
    qb::Rx<bool> isExpandAll{false};

    qb::Rx<bool> showPassword{false};
    qb::Rx<bool> showConfirmationPassword{false};
    TextEditingController* passwordInput = nullptr;
    TextEditingController* passwordConfirmationInput = nullptr;

    QCoro::Task<> fetchProfil();
    QCoro::Task<> upgradeProfil();
    QCoro::Task<> deleteAccount();
    void togglePassword() { showPassword = !showPassword(); }
    void toggleConfirmationPassword() { showConfirmationPassword = !showConfirmationPassword(); }

    QCoro::Task<> fetchProvince();
    QCoro::Task<> fetchCity(QString id);
    QCoro::Task<> fetchDistrict(QString id);
    QCoro::Task<> fetchVillage(QString id);
    QCoro::Task<> getAddress();
    QCoro::Task<> updateAddress();

    QCoro::Task<> fetchProfilSkill();
    QCoro::Task<> fetchSkill();
    void findSkill();
    QCoro::Task<> upgradeSkill();
    // "Save" of "Add Skill": the chosen id (empty when none) joins the own ids, and the set goes out.
    void addChosenSkill();
    // "Delete" of a card: the first occurrence of the card's id leaves the set, and the rest goes out.
    void deleteSkill(const QString& id);
    // The own skills whose name contains `search` in any letter case; an empty search keeps all,
    // a skill without a name matches no other.
    QList<Skill> filterSkills(const QString& search) const;

    QCoro::Task<> fetchRolesRequest();
    QCoro::Task<> fetchRolesProfil();
    QCoro::Task<> upgradeRolesProfil();
    QCoro::Task<> upgradeRolesProfilCancel(QString id);
    // The "Level User" choice: the group's position selects the roles offered and clears the role.
    void chooseLevelUser(int index);
    // The roles offered in "Role Request": those of the group at `levelUserIndex`.
    QList<profile::roles_request::Role> offeredRoles() const;
    // Makes `levelUserFields` and `roleRequestFields` anew for the shown requests.
    void renewRequestFields();

    QCoro::Task<> fetchNetwork();

    // The cascade of the address dialog: each choice clears the levels below (ids, names and
    // lists) and loads the next level.
    void chooseProvince(const QString& id, const QString& name);
    void chooseCity(const QString& id, const QString& name);
    void chooseDistrict(const QString& id, const QString& name);
    void chooseVillage(const QString& id, const QString& name);

    // While an edit dialog is open, a profile load leaves what the dialog edits alone, so its
    // save sends what it shows.
    void setEditing(bool on) { editing_ = on; }
    bool isEditing() const { return editing_; }

    // "1990-02-03" (optionally with a time) as "03 February 1990"; empty when it does not parse.
    static QString formatDateOfBirth(const QString& isoDate);

    // A ticket of the profile's own lifetime, for a view that awaits one of its loads.
    qb::OwnTicket ownTicket() const { return life_.ticket(); }

private:
    void clearCities();
    void clearDistricts();
    void clearVillages();
    bool editing_ = false;
    QString lastSkillSearch_;
    qb::LatestLoad cityLoad_, districtLoad_, villageLoad_;
    // The profile's own loads: dropped once the controller is gone.
    qb::Lifetime life_;
};
