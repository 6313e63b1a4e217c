/*
 * Reads and changes the signed-in user's profile, address, skills and roles, and looks up the
 * regions an address is made of. Each method builds one request with its full path and runs it on
 * a new frame from frame(). The region lookups form a chain: the id of a chosen province leads to
 * its cities, a city to its districts and a district to its villages, and updateAddress takes the
 * chosen names and ids together. Ids placed in a path are guarded; those in a form or JSON body
 * are not.
 */
#include "datalayers/service/remote/profil_service.h"

#include "datalayers/service/remote/id_guard.h"
#include "platform/url_encoding.h"

using qb::Request;

qb::CallFrame ProfilService::frame() const {
    // The paths of this service carry their own "api/v1/".
    return qb::CallFrame(urlApps, qb::CallPolicy{.alertOnException = true, .prefix = QString()});
}

QCoro::Task<std::optional<profile::ProfilResponse>> ProfilService::fetchProfil() const {
    return frame().call<profile::ProfilResponse>(Request::get(QStringLiteral("api/v1/profile/index")));
}

QCoro::Task<std::optional<profile::UpdateProfilResponse>> ProfilService::updateProfil(
    const QString& firstName, const QString& middleName, const QString& lastName, const QString& phone,
    const QString& gender, const QString& dateOfBirth) const {
    // The form is posted with "_method" set to PUT. Both password fields are always empty here, so
    // a caller cannot pass a new password through this method. The six texts are sent as given,
    // including empty ones.
    Request r = Request::postForm(QStringLiteral("api/v1/profile/update"),
                                  {{"first_name", firstName},
                                   {"middle_name", middleName},
                                   {"last_name", lastName},
                                   {"phone", phone},
                                   {"gender", gender},
                                   {"date_of_birth", dateOfBirth},
                                   {"password", QString()},
                                   {"password_confirmation", QString()},
                                   {"_method", "PUT"}});
    // Has to be added before `r` is moved into the call. No other request in this class sets this
    // header itself.
    r.headers.append(qMakePair(QByteArray("Accept"), QByteArray("application/json")));
    return frame().call<profile::UpdateProfilResponse>(std::move(r));
}

QCoro::Task<std::optional<GlobalResponse>> ProfilService::deleteAccount(const QString& password,
                                                                       const QString& passwordConfirmation) const {
    // The two passwords are sent as typed and are not compared here, so a mismatch does not stop
    // the request.
    return frame().call<GlobalResponse>(Request::postForm(
        QStringLiteral("api/v1/profile/delete"), {{"password", password}, {"password_confirmation", passwordConfirmation}}));
}

QCoro::Task<std::optional<profile::ProvinceResponse>> ProfilService::fetchProvince() const {
    return frame().call<profile::ProvinceResponse>(Request::get(QStringLiteral("api/v1/region/province")));
}

namespace {
// `id` belongs to the parent region and `level` names the children wanted: "11" with "city" gives
// "api/v1/region/11/city". Only the id goes through seg(), so `level` must be a fixed word.
QString regionPath(const QString& id, const char* level) {
    return QStringLiteral("api/v1/region/") + qb::seg(id) + u'/' + QLatin1String(level);
}
}  // namespace

QCoro::Task<std::optional<profile::CityResponse>> ProfilService::fetchCity(const QString& provinceId) const {
    // The guard keeps a lookup from going out before a province is chosen; the district and
    // village lookups rely on it in the same way.
    return qb::callWithId<profile::CityResponse>(frame(), provinceId, Request::get(regionPath(provinceId, "city")));
}

QCoro::Task<std::optional<profile::DistrictResponse>> ProfilService::fetchDistrict(const QString& cityId) const {
    return qb::callWithId<profile::DistrictResponse>(frame(), cityId, Request::get(regionPath(cityId, "district")));
}

QCoro::Task<std::optional<profile::VillageResponse>> ProfilService::fetchVillage(const QString& districtId) const {
    return qb::callWithId<profile::VillageResponse>(frame(), districtId,
                                                   Request::get(regionPath(districtId, "village")));
}

QCoro::Task<std::optional<profile::UpdateProfilResponse>> ProfilService::updateAddress(
    const QString& province, const QString& provinceId, const QString& city, const QString& cityId,
    const QString& district, const QString& districtId, const QString& village, const QString& villageId,
    const QString& address) const {
    // Each region is sent as both name and id, and nothing checks that the two match. The nine
    // parameters are all QString in name, id order, so the compiler will not catch a swapped pair.
    // The country is fixed and cannot be chosen by the caller.
    return frame().call<profile::UpdateProfilResponse>(Request::postForm(QStringLiteral("api/v1/profile/address/update"),
                                                                        {{"country_id", "104"},
                                                                         {"province", province},
                                                                         {"province_id", provinceId},
                                                                         {"city", city},
                                                                         {"city_id", cityId},
                                                                         {"district", district},
                                                                         {"district_id", districtId},
                                                                         {"village", village},
                                                                         {"village_id", villageId},
                                                                         {"address", address},
                                                                         {"_method", "PUT"}}));
}

QCoro::Task<std::optional<profile::SkillProfilResponse>> ProfilService::fetchProfilSkill() const {
    return frame().call<profile::SkillProfilResponse>(Request::get(QStringLiteral("api/v1/profile/skill/index")));
}

QCoro::Task<std::optional<profile::SkillResponse>> ProfilService::fetchSkill() const {
    // Lists skills from the general skill address, while fetchProfilSkill reads those under the
    // profile. "q_paging" is fixed at 100 and no page is sent.
    return frame().call<profile::SkillResponse>(
        Request::get(QStringLiteral("api/v1/skill/index"), {{"q_paging", "100"}}));
}

QCoro::Task<std::optional<profile::SkillResponse>> ProfilService::upgradeSkill(const QStringList& selected) const {
    // Ids are sent as JSON strings, in the order given and with duplicates kept. An empty
    // selection still sends {"selected":[]}.
    qb::Json ids = qb::Json::array();
    for (const QString& id : selected) ids.push_back(id.toStdString());
    return frame().call<profile::SkillResponse>(
        Request::putJson(QStringLiteral("api/v1/profile/skill/update"), qb::Json{{"selected", ids}}));
}

QCoro::Task<std::optional<profile::RolesRequestResponse>> ProfilService::fetchRolesRequest() const {
    return frame().call<profile::RolesRequestResponse>(Request::get(QStringLiteral("api/v1/profile/role/upgradable")));
}

QCoro::Task<std::optional<profile::RolesProfilResponse>> ProfilService::fetchRolesProfil() const {
    return frame().call<profile::RolesProfilResponse>(
        Request::get(QStringLiteral("api/v1/access/user/role/request/user/index")));
}

QCoro::Task<std::optional<GlobalResponse>> ProfilService::upgradeRolesProfil(const QString& roleId) const {
    // The role id is a form value, so an empty one is not held back here. The description is a
    // fixed text.
    return frame().call<GlobalResponse>(
        Request::postForm(QStringLiteral("api/v1/access/user/role/request/user/store"),
                          {{"role_id", roleId}, {"desc", "Request New Roles"}}));
}

QCoro::Task<std::optional<GlobalResponse>> ProfilService::upgradeRolesProfilCancel(const QString& requestId) const {
    // Takes the id of the request, not of the role asked for in upgradeRolesProfil. Since the id
    // is part of the path, this call is guarded: "12" posts an empty body to ".../user/12/cancel".
    return qb::callWithId<GlobalResponse>(
        frame(), requestId,
        Request::postEmpty(QStringLiteral("api/v1/access/user/role/request/user/") + qb::seg(requestId) +
                           QStringLiteral("/cancel")));
}

QCoro::Task<std::optional<profile::NetworkResponse>> ProfilService::fetchNetwork() const {
    return frame().call<profile::NetworkResponse>(Request::get(QStringLiteral("api/v1/profile/downlines")));
}
