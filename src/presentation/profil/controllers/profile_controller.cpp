/*
 * Loads the user's profile, address choices, skills, role requests and network into observable
 * fields and sends edits back to the service. The requests need the service that onInit creates
 * and do nothing without it. After a wait, a life ticket or a QPointer is checked before members
 * are written, because the controller may have been destroyed meanwhile. Successful saves are
 * followed by a new fetch, so the fields show what the server holds. In the address part a choice
 * clears the levels below it, and load tickets keep replies to earlier choices out of the lists.
 */
#include "presentation/profil/controllers/profile_controller.h"

#include "datalayers/domain/config_environments.h"
#include "datalayers/service/local/authentication_manager.h"
#include "datalayers/service/remote/profil_service.h"
#include "infrastructure/component/atom/textfield/text_editing_controller.h"
#include "platform/alerts.h"
#include "platform/image_cache.h"
#include "platform/registry.h"
#include "platform/tab_state.h"

#include <QDateTime>
#include <QLocale>
#include <QPointer>

namespace {

QString text(const std::optional<QString>& v) {
    return v.value_or(QString());
}

const QString kSuccessProfile = QStringLiteral("Changed Profile Successfully");

}  // namespace

// The password inputs exist from construction on, whereas the profile's text inputs are created in
// onInit.
ProfileController::ProfileController(QObject* parent) : qb::Controller(parent) {
    passwordInput = new TextEditingController(QString(), this);
    passwordConfirmationInput = new TextEditingController(QString(), this);
}

ProfileController::~ProfileController() = default;

// The service and the text inputs must exist before the fetches at the end: a fetch returns at
// once without a service, and the profile reply writes straight into the inputs.
void ProfileController::onInit() {
    controller = new qb::TabState(4, this);
    _profileService = qb::Registry::instance().put(
        new ProfilService(ConfigEnvironments::getEnvironments().value(QStringLiteral("urlApps"))));
    firstName = new TextEditingController(QString(), this);
    middleName = new TextEditingController(QString(), this);
    lastName = new TextEditingController(QString(), this);
    phoneNumber = new TextEditingController(QString(), this);
    addressUser = new TextEditingController(QString(), this);
    searchSkill = new TextEditingController(QString(), this);
    // The picture is fetched anew on every visit.
    qb::ImageCache::instance().clear(QStringLiteral("Profil"));
    fetchProfil();
    fetchNetwork();
}

// Gives "07 May 1990" for "1990-05-07", with English month names whatever the system's language. A
// text shorter than 10 characters or an impossible date gives an empty text.
QString ProfileController::formatDateOfBirth(const QString& isoDate) {
    QDate date;
    if (isoDate.size() == 10) {
        date = QDate::fromString(isoDate, QStringLiteral("yyyy-MM-dd"));
    } else if (isoDate.size() > 10) {
        const QDateTime dt = QDateTime::fromString(isoDate, Qt::ISODate);
        // The whole text must be a valid date and time, but the day comes from its first 10
        // characters. No time zone conversion takes place, so "1990-05-07T23:00:00Z" stays 7 May.
        if (dt.isValid()) date = QDate::fromString(isoDate.left(10), QStringLiteral("yyyy-MM-dd"));
    }
    if (!date.isValid()) return QString();
    return QLocale(QLocale::English).toString(date, QStringLiteral("dd MMMM yyyy"));
}

QCoro::Task<> ProfileController::fetchProfil() {
    if (!_profileService) co_return;
    const qb::OwnTicket life = life_.ticket();
    const auto reply = co_await _profileService->fetchProfil();
    // The status is optional, and an absent one also differs from true, so it counts as a failure
    // and the present values stay.
    if (!life.lives() || !reply || reply->status != true) co_return;
    dataProfil = reply->data.value_or(profile::DataProfil{});
    const profile::DataProfil& d = dataProfil();

    // An absent or unreadable date of birth stays empty alone: every other field still comes from
    // the record, so a save sends the default for the date and the user's own names and gender.
    const QString dob = text(d.dateOfBirth);
    const QString shown = formatDateOfBirth(dob);
    // The server's own text is kept for saving, but only if it could be read as a date.
    const QString readDate = shown.isEmpty() ? QString() : dob;
    dateOfBirthText = shown;
    savedDateOfBirth = readDate;
    if (editing_) {
        // The open dialog keeps its values; the record and the date row are up to date.
        dataProfil.refresh();
        co_return;
    }
    firstName->setText(text(d.firstName));
    middleName->setText(text(d.middleName));
    lastName->setText(text(d.lastName));
    phoneNumber->setText(text(d.phone));
    dateFormat = readDate;
    gender = text(d.gender);
    provinceId = text(d.provinceId);
    provinceName = text(d.province);
    cityId = text(d.cityId);
    cityName = text(d.city);
    districtId = text(d.districtId);
    districtName = text(d.district);
    villageId = text(d.villageId);
    villageName = text(d.village);
    if (d.roles.isEmpty()) {
        dataProfil.refresh();
        co_return;
    }
    roles = text(d.roles.first().name);
    addressUser->setText(text(d.address));
    // The card reads the date row and the role with the record.
    dataProfil.refresh();
}

// Empty fields are replaced by defaults before sending: the email for the first name, "-" for the
// last name and "+62" for the phone. The middle name has no default and may go out empty.
QCoro::Task<> ProfileController::upgradeProfil() {
    if (!_profileService) co_return;
    auto orDefault = [](const QString& v, const QString& fallback) { return v.isEmpty() ? fallback : v; };
    const QString first = orDefault(firstName->text(), text(dataProfil().email));
    const QString middle = middleName->text();
    const QString last = orDefault(lastName->text(), QStringLiteral("-"));
    const QString phone = orDefault(phoneNumber->text(), QStringLiteral("+62"));
    const QString sex = orDefault(gender(), QStringLiteral("Male"));
    const QString date = orDefault(dateFormat(), QStringLiteral("1945-08-17"));
    // Inputs and fields are read before the wait, so later typing does not affect this save.
    const qb::OwnTicket life = life_.ticket();
    const auto reply = co_await _profileService->updateProfil(first, middle, last, phone, sex, date);  // unguarded: the save's own outcome
    const bool saved = reply && reply->status == true;
    if (saved) qb::Alerts::instance().success(kSuccessProfile);
    else qb::Alerts::instance().failed(qb::kUnknownNetworkError);
    // The outcome is announced even if the controller has gone; only the reload needs it alive.
    if (!life.lives() || !saved) co_return;
    fetchProfil();
}

QCoro::Task<> ProfileController::deleteAccount() {
    if (!_profileService) co_return;
    // A deactivated account's session ends whatever is shown by then.
    const auto reply =
        co_await _profileService->deleteAccount(passwordInput->text(), passwordConfirmationInput->text());  // unguarded: the deactivation's own outcome
    if (reply && reply->status == true) {
        qb::Alerts::instance().success(QStringLiteral("Deactive Account Successful"));
        // A deactivated account keeps no session: the login page must not sign it straight back in.
        logOutAction();
    } else {
        qb::Alerts::instance().failed(QStringLiteral("Deactive Account Unsuccessful"));
    }
}

QCoro::Task<> ProfileController::fetchProvince() {
    if (!_profileService) co_return;
    const qb::OwnTicket life = life_.ticket();
    const auto reply = co_await _profileService->fetchProvince();
    if (!life.lives() || !reply || reply->status != true) co_return;
    // A successful reply without data empties the list, while a failed one returned above and left
    // it as it was.
    provinceList.assign(reply->data ? reply->data->provinces : QList<Province>{});
}

// The id is taken by value because the coroutine outlives the call, and a reference could dangle
// once it is suspended.
QCoro::Task<> ProfileController::fetchCity(QString id) {
    if (!_profileService) co_return;
    QPointer<ProfileController> self(this);
    const int ticket = cityLoad_.begin();
    const auto reply = co_await _profileService->fetchCity(id);
    // `self` is tested first, since cityLoad_ is itself a member. After two quick province choices
    // only the second request is the latest, so the first one's cities are dropped whichever reply
    // arrives last.
    if (!self || !cityLoad_.isLatest(ticket) || !reply || reply->status != true) co_return;
    cityList.assign(reply->data && reply->data->cities ? reply->data->cities->cities : QList<City>{});
}

QCoro::Task<> ProfileController::fetchDistrict(QString id) {
    if (!_profileService) co_return;
    QPointer<ProfileController> self(this);
    const int ticket = districtLoad_.begin();
    const auto reply = co_await _profileService->fetchDistrict(id);
    // As with the cities, only the latest request may fill the list, here for the city chosen
    // last.
    if (!self || !districtLoad_.isLatest(ticket) || !reply || reply->status != true) co_return;
    districtList.assign(reply->data && reply->data->districts ? reply->data->districts->districts
                                                              : QList<District>{});
}

QCoro::Task<> ProfileController::fetchVillage(QString id) {
    if (!_profileService) co_return;
    QPointer<ProfileController> self(this);
    const int ticket = villageLoad_.begin();
    const auto reply = co_await _profileService->fetchVillage(id);
    // A reply that was overtaken by a newer district choice, or voided by clearVillages, ends
    // here.
    if (!self || !villageLoad_.isLatest(ticket) || !reply || reply->status != true) co_return;
    villageList.assign(reply->data && reply->data->villages ? reply->data->villages->villages
                                                            : QList<Village>{});
}

// Loads the lists for a saved address from the top down, each for the id chosen one level above.
// It stops at the first level without a saved choice: with a city but no district, provinces and
// cities are loaded and the rest is not.
QCoro::Task<> ProfileController::getAddress() {
    const qb::OwnTicket life = life_.ticket();
    co_await fetchProvince();
    // The ids are read again after each wait, so a choice made in the meantime is the one that
    // counts.
    if (!life.lives() || cityId().isEmpty()) co_return;
    co_await fetchCity(provinceId());
    if (!life.lives() || districtId().isEmpty()) co_return;
    co_await fetchDistrict(cityId());
    if (!life.lives() || villageId().isEmpty()) co_return;
    co_await fetchVillage(districtId());  // unguarded: the last step, nothing follows
}

QCoro::Task<> ProfileController::updateAddress() {
    if (!_profileService) co_return;
    const qb::OwnTicket life = life_.ticket();
    // Names and ids are sent together for all four levels, along with the street text, as they
    // stand when the save starts.
    const auto reply = co_await _profileService->updateAddress(provinceName(), provinceId(), cityName(), cityId(),
                                                               districtName(), districtId(), villageName(),
                                                               villageId(), addressUser->text());  // unguarded: the save's own outcome
    const bool saved = reply && reply->status == true;
    if (saved) qb::Alerts::instance().success(QStringLiteral("Changed Address Successful"));
    else qb::Alerts::instance().failed(QStringLiteral("Changed Address Fail"));
    if (!life.lives() || !saved) co_return;
    fetchProfil();
}

void ProfileController::clearVillages() {
    villageId = QString();
    villageName = QString();
    villageList.clear();
    villageLoad_.begin();  // a list still on its way belongs to the earlier choice
}

// Clearing runs downwards: cities clear districts and districts clear villages, so one call at the
// changed level leaves no choice below it that belongs to another parent.
void ProfileController::clearDistricts() {
    districtId = QString();
    districtName = QString();
    districtList.clear();
    // Starting a ticket without a request makes any district list still on its way outdated.
    districtLoad_.begin();
    clearVillages();
}

void ProfileController::clearCities() {
    cityId = QString();
    cityName = QString();
    cityList.clear();
    cityLoad_.begin();
    clearDistricts();
}

// The new province's cities are fetched only after clearCities has run. The other way round, its
// begin() would make the fresh request outdated and the list would stay empty.
void ProfileController::chooseProvince(const QString& id, const QString& name) {
    provinceName = name;
    clearCities();
    provinceId = id;
    fetchCity(id);
}

void ProfileController::chooseCity(const QString& id, const QString& name) {
    cityName = name;
    // This must come before fetchDistrict, whose ticket it would otherwise void. The city list
    // stays, since the province has not changed.
    clearDistricts();
    cityId = id;
    fetchDistrict(id);
}

void ProfileController::chooseDistrict(const QString& id, const QString& name) {
    districtName = name;
    // Only the villages depend on the district, so the levels above keep their lists and choices.
    clearVillages();
    districtId = id;
    fetchVillage(id);
}

// The village is the lowest level, so there is nothing to clear or load after it.
void ProfileController::chooseVillage(const QString& id, const QString& name) {
    villageName = name;
    villageId = id;
}

// Skills.

QList<ProfileController::Skill> ProfileController::filterSkills(const QString& search) const {
    // An empty search returns the full list, including skills without a name; any other search
    // leaves those out.
    if (search.isEmpty()) return skillProfilList();
    // Both sides are lowered, so "qt" also finds "Qt Widgets".
    const QString needle = search.toLower();
    QList<Skill> out;
    for (const Skill& s : skillProfilList())
        if (s.name && s.name->toLower().contains(needle)) out.append(s);
    return out;
}

QCoro::Task<> ProfileController::fetchProfilSkill() {
    if (!_profileService) co_return;
    const qb::OwnTicket life = life_.ticket();
    const auto reply = co_await _profileService->fetchProfilSkill();
    if (!life.lives() || !reply || reply->status != true) co_return;
    QStringList ids;
    for (const Skill& s : reply->data) ids.append(text(s.id));
    // The full list is replaced before the filter runs, because filterSkills reads it.
    skillProfilList.assign(reply->data);
    // The selection is rebuilt from the user's stored skills, which makes it the base for the next
    // addition or removal.
    skillSelected.assign(ids);
    // The shown cards follow the reload, still filtered by the last search.
    skillShownList.assign(filterSkills(lastSkillSearch_));
}

QCoro::Task<> ProfileController::fetchSkill() {
    if (!_profileService) co_return;
    const qb::OwnTicket life = life_.ticket();
    const auto reply = co_await _profileService->fetchSkill();
    if (!life.lives() || !reply || reply->status != true) co_return;
    skillList.assign(reply->data ? reply->data->data : QList<SkillData>{});
}

void ProfileController::findSkill() {
    // The search input is created only in onInit, so it may still be null. The text is remembered
    // so that a reload can apply the same filter.
    lastSkillSearch_ = searchSkill ? searchSkill->text() : QString();
    skillShownList.assign(filterSkills(lastSkillSearch_));
}

QCoro::Task<> ProfileController::upgradeSkill() {
    if (!_profileService) co_return;
    // The body always holds the whole set, and never an empty list.
    const QStringList selected = skillSelected.isEmpty() ? QStringList{QString()} : QStringList(skillSelected());
    const qb::OwnTicket life = life_.ticket();
    const auto reply = co_await _profileService->upgradeSkill(selected);
    if (!life.lives() || !reply || reply->status != true) co_return;
    qb::Alerts::instance().success(QStringLiteral("Upgrade Skill Successful"));
    skillChoice = QString();
    // The selection is emptied here and filled again by the fetch that follows, once the server's
    // list has arrived.
    skillSelected.clear();
    fetchProfilSkill();
}

void ProfileController::addChosenSkill() {
    // The id joins the selection first, because upgradeSkill sends the whole set: with "3" and "5"
    // present, choosing "8" sends all three.
    skillSelected.append(skillChoice());
    upgradeSkill();
}

void ProfileController::deleteSkill(const QString& id) {
    // Removal works the same way: the id is taken out and the remaining set is sent.
    skillSelected.update([&](QList<QString>& ids) { ids.removeOne(id); });
    upgradeSkill();
}

// Role upgrade.

QCoro::Task<> ProfileController::fetchRolesRequest() {
    if (!_profileService) co_return;
    const qb::OwnTicket life = life_.ticket();
    const auto reply = co_await _profileService->fetchRolesRequest();
    if (!life.lives() || !reply || reply->status != true) co_return;
    roleGroupList.assign(reply->data);
}

QCoro::Task<> ProfileController::fetchRolesProfil() {
    if (!_profileService) co_return;
    const qb::OwnTicket life = life_.ticket();
    const auto reply = co_await _profileService->fetchRolesProfil();
    if (!life.lives() || !reply || reply->status != true) co_return;
    // Only requests whose status is exactly "Open" are kept; those with another status or none do
    // not reach the list.
    QList<RoleRequest> open;
    for (const RoleRequest& r : reply->data)
        if (r.status == QStringLiteral("Open")) open.append(r);
    roleRequestList.assign(open);
}

QCoro::Task<> ProfileController::upgradeRolesProfil() {
    if (!_profileService) co_return;
    const qb::OwnTicket life = life_.ticket();
    const auto reply = co_await _profileService->upgradeRolesProfil(roleRequestChoice());  // unguarded: the request's own outcome
    if (!reply || reply->status != true) co_return;
    qb::Alerts::instance().success(QStringLiteral("Upgrade Roles Successful"));
    // The message above is shown in either case, but clearing the choice and reloading need a
    // living controller.
    if (!life.lives()) co_return;
    roleRequestChoice = QString();
    fetchRolesProfil();
}

QCoro::Task<> ProfileController::upgradeRolesProfilCancel(QString id) {
    if (!_profileService) co_return;
    const qb::OwnTicket life = life_.ticket();
    const auto reply = co_await _profileService->upgradeRolesProfilCancel(id);  // unguarded: the cancel's own outcome
    if (!reply || reply->status != true) co_return;
    qb::Alerts::instance().success(QStringLiteral("Cancel Upgrade Roles Successful"));
    if (!life.lives()) co_return;
    // The cancelled request leaves the list through this reload, not by being removed locally.
    fetchRolesProfil();
}

void ProfileController::chooseLevelUser(int index) {
    if (index < 0 || index >= roleGroupList.size()) return;
    levelUserIndex = index;
    // The offered roles depend on the group, so a role picked under the previous group is dropped.
    roleRequestChoice = QString();
    levelUserChoice = text(roleGroupList.at(index).id);
}

QList<profile::roles_request::Role> ProfileController::offeredRoles() const {
    const int i = levelUserIndex();
    // The index is checked again here because the group list may have been reloaded with fewer
    // entries since the choice was made.
    if (i < 0 || i >= roleGroupList.size()) return {};
    return roleGroupList.at(i).roles;
}

void ProfileController::renewRequestFields() {
    // The rows that showed the old texts go on the next turn; so do their texts.
    for (auto* f : levelUserFields) f->deleteLater();
    for (auto* f : roleRequestFields) f->deleteLater();
    levelUserFields.clear();
    roleRequestFields.clear();
    for (const RoleRequest& r : roleRequestList()) {
        const auto* role = r.role ? &*r.role : nullptr;
        const QString group = role && role->group ? text(role->group->name) : QString();
        // Each request adds one entry to both lists, with an empty text if its role or group is
        // missing, so position i in either list belongs to request i.
        levelUserFields.append(new TextEditingController(group, this));
        roleRequestFields.append(new TextEditingController(role ? text(role->name) : QString(), this));
    }
}

// Network.

QCoro::Task<> ProfileController::fetchNetwork() {
    if (!_profileService) co_return;
    const qb::OwnTicket life = life_.ticket();
    const auto reply = co_await _profileService->fetchNetwork();
    // A reply without data also ends here, so the network shown before is kept.
    if (!life.lives() || !reply || reply->status != true || !reply->data) co_return;
    networkData = *reply->data;
}
