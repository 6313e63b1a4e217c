#include "datalayers/service/local/cache_manager.h"

#include "platform/call_frame.h"
#include "platform/key_value_store.h"
#include "platform/secret_store.h"

QString CacheManager::storageKey(CacheManagerKey key) {
    switch (key) {
    case CacheManagerKey::ACCESSTOKEN: return QStringLiteral("CacheManagerKey.ACCESSTOKEN");
    case CacheManagerKey::EMAIL: return QStringLiteral("CacheManagerKey.EMAIL");
    case CacheManagerKey::USERID: return QStringLiteral("CacheManagerKey.USERID");
    case CacheManagerKey::ROLES: return QStringLiteral("CacheManagerKey.ROLES");
    case CacheManagerKey::REFERRAL: return QStringLiteral("CacheManagerKey.REFERRAL");
    case CacheManagerKey::VERSION: return QStringLiteral("CacheManagerKey.VERSION");
    }
    return {};
}

std::optional<QString> CacheManager::read(CacheManagerKey key) {
    if (key == CacheManagerKey::ACCESSTOKEN) return qb::SecretStore::instance().read(storageKey(key));
    return qb::KeyValueStore::instance().read(storageKey(key));
}

void CacheManager::write(CacheManagerKey key, const QString& value) {
    if (key == CacheManagerKey::ACCESSTOKEN) qb::SecretStore::instance().write(storageKey(key), value);
    else qb::KeyValueStore::instance().write(storageKey(key), value);
}

void CacheManager::remove(CacheManagerKey key) {
    if (key == CacheManagerKey::ACCESSTOKEN) qb::SecretStore::instance().remove(storageKey(key));
    else qb::KeyValueStore::instance().remove(storageKey(key));
}

bool CacheManager::saveToken(const QString& token, const QString& email) {
    write(CacheManagerKey::ACCESSTOKEN, token);
    write(CacheManagerKey::EMAIL, email);
    return true;
}

bool CacheManager::userSave(const QString& userId, const QString& role, const QString& referral) {
    write(CacheManagerKey::USERID, userId);
    write(CacheManagerKey::ROLES, role);
    write(CacheManagerKey::REFERRAL, referral);
    return true;
}

bool CacheManager::guestMode(const QString& email) {
    write(CacheManagerKey::ROLES, QStringLiteral("Guest"));
    write(CacheManagerKey::EMAIL, email);
    remove(CacheManagerKey::ACCESSTOKEN);
    remove(CacheManagerKey::USERID);
    remove(CacheManagerKey::REFERRAL);
    return true;
}

bool CacheManager::saveRefreshToken(const std::optional<QString>& token) {
    if (token) write(CacheManagerKey::ACCESSTOKEN, *token);
    else remove(CacheManagerKey::ACCESSTOKEN);
    return true;
}

bool CacheManager::versionSave(const QString& version) {
    write(CacheManagerKey::VERSION, version);
    return true;
}

void CacheManager::removeAccessToken() {
    remove(CacheManagerKey::ACCESSTOKEN);
    remove(CacheManagerKey::USERID);
    remove(CacheManagerKey::REFERRAL);
    remove(CacheManagerKey::EMAIL);
}

void CacheManager::removeSession() {
    removeAccessToken();
    remove(CacheManagerKey::ROLES);
}

std::optional<QString> CacheManager::getAccessToken() const { return read(CacheManagerKey::ACCESSTOKEN); }
std::optional<QString> CacheManager::getEmailAccess() const { return read(CacheManagerKey::EMAIL); }
std::optional<QString> CacheManager::getIdUser() const { return read(CacheManagerKey::USERID); }
std::optional<QString> CacheManager::getRoles() const { return read(CacheManagerKey::ROLES); }
std::optional<QString> CacheManager::getReferral() const { return read(CacheManagerKey::REFERRAL); }
std::optional<QString> CacheManager::getVersion() const { return read(CacheManagerKey::VERSION); }

QString CacheManager::accessToken() const {
    return qb::accessTokenText();
}
