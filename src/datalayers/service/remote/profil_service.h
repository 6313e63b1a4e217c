#pragma once
// The REST client of the signed-in user's own account. It holds only the REST base, so one
// instance serves the home page and the profile page.
#include "datalayers/models/global/global_response.h"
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
#include "datalayers/models/profil/upgrade_profil_response.h"
#include "datalayers/service/local/cache_manager.h"
#include "platform/call_frame.h"

#include <QCoroTask>
#include <QStringList>

class ProfilService : public CacheManager {
public:
    explicit ProfilService(QString urlApps) : urlApps(std::move(urlApps)) {}

    const QString urlApps;

    QCoro::Task<std::optional<profile::ProfilResponse>> fetchProfil() const;
    // The six texts go out unchanged; the password fields are always sent empty.
    QCoro::Task<std::optional<profile::UpdateProfilResponse>> updateProfil(const QString& firstName, const QString& middleName,
                                                                  const QString& lastName, const QString& phone,
                                                                  const QString& gender,
                                                                  const QString& dateOfBirth) const;
    QCoro::Task<std::optional<GlobalResponse>> deleteAccount(const QString& password,
                                                             const QString& passwordConfirmation) const;

    // The region look-ups; an empty id sends nothing and gives no reply.
    QCoro::Task<std::optional<profile::ProvinceResponse>> fetchProvince() const;
    QCoro::Task<std::optional<profile::CityResponse>> fetchCity(const QString& provinceId) const;
    QCoro::Task<std::optional<profile::DistrictResponse>> fetchDistrict(const QString& cityId) const;
    QCoro::Task<std::optional<profile::VillageResponse>> fetchVillage(const QString& districtId) const;
    QCoro::Task<std::optional<profile::UpdateProfilResponse>> updateAddress(
        const QString& province, const QString& provinceId, const QString& city, const QString& cityId,
        const QString& district, const QString& districtId, const QString& village, const QString& villageId,
        const QString& address) const;

    // The own skills, the catalogue's first 100 entries, and the replacement of the whole own set.
    QCoro::Task<std::optional<profile::SkillProfilResponse>> fetchProfilSkill() const;
    QCoro::Task<std::optional<profile::SkillResponse>> fetchSkill() const;
    QCoro::Task<std::optional<profile::SkillResponse>> upgradeSkill(const QStringList& selected) const;

    // Role upgrade: the groups on offer, the own requests, a new request and its withdrawal (an
    // empty request id sends nothing and gives no reply).
    QCoro::Task<std::optional<profile::RolesRequestResponse>> fetchRolesRequest() const;
    QCoro::Task<std::optional<profile::RolesProfilResponse>> fetchRolesProfil() const;
    QCoro::Task<std::optional<GlobalResponse>> upgradeRolesProfil(const QString& roleId) const;
    QCoro::Task<std::optional<GlobalResponse>> upgradeRolesProfilCancel(const QString& requestId) const;

    // The signed-in user's downline tree.
    QCoro::Task<std::optional<profile::NetworkResponse>> fetchNetwork() const;

    // The frame every call of this service shares (the later profile calls use it too).
    qb::CallFrame frame() const;
};
