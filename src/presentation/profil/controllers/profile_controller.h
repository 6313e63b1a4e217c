#pragma once
// The one controller of the own profile page: the signed-in user's record, the personal data
// being edited, the region address and the tabs.
#include "datalayers/models/profil/address_city_response.h"
#include "datalayers/models/profil/address_district_response.h"
#include "datalayers/models/profil/address_province_response.h"
#include "datalayers/models/profil/address_village_response.h"
#include "datalayers/models/profil/profil_response.h"
#include "platform/controller.h"
#include "platform/latest_load.h"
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

private:
    void clearCities();
    void clearDistricts();
    void clearVillages();
    bool editing_ = false;
    qb::LatestLoad cityLoad_, districtLoad_, villageLoad_;
};
