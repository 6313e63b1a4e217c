/*
 * Keeps the sign-in state in two stores: the access token in the secret store, the other values in
 * the key-value store. `read`, `write` and `remove` pick the store by key, and the other methods
 * that touch stored values go through them. The saving and clearing methods return true only if
 * all their steps succeed.
 */
#include "datalayers/service/local/cache_manager.h"

#include "platform/call_frame.h"
#include "platform/key_value_store.h"
#include "platform/secret_store.h"

// These texts are the names under which values are stored, so changing one leaves the earlier
// value out of reach.
QString CacheManager::storageKey(CacheManagerKey key) {
    switch (key) {
    case CacheManagerKey::ACCESSTOKEN: return QStringLiteral("CacheManagerKey.ACCESSTOKEN");
    case CacheManagerKey::EMAIL: return QStringLiteral("CacheManagerKey.EMAIL");
    case CacheManagerKey::USERID: return QStringLiteral("CacheManagerKey.USERID");
    case CacheManagerKey::ROLES: return QStringLiteral("CacheManagerKey.ROLES");
    case CacheManagerKey::REFERRAL: return QStringLiteral("CacheManagerKey.REFERRAL");
    case CacheManagerKey::VERSION: return QStringLiteral("CacheManagerKey.VERSION");
    }
    // Reached only for a value outside the listed cases; a new key needs its own case, or it would
    // share this empty name.
    return {};
}

std::optional<QString> CacheManager::read(CacheManagerKey key) {
    if (key == CacheManagerKey::ACCESSTOKEN) return qb::SecretStore::instance().read(storageKey(key));
    return qb::KeyValueStore::instance().read(storageKey(key));
}

bool CacheManager::write(CacheManagerKey key, const QString& value) {
    if (key == CacheManagerKey::ACCESSTOKEN) return qb::SecretStore::instance().write(storageKey(key), value);
    return qb::KeyValueStore::instance().write(storageKey(key), value);
}

bool CacheManager::remove(CacheManagerKey key) {
    if (key == CacheManagerKey::ACCESSTOKEN) return qb::SecretStore::instance().remove(storageKey(key));
    return qb::KeyValueStore::instance().remove(storageKey(key));
}

// Every step runs even after one failed, so as much as possible is kept (or forgotten).
bool CacheManager::saveToken(const QString& token, const QString& email) {
    bool ok = write(CacheManagerKey::ACCESSTOKEN, token);
    // The call stands left of `&&` on purpose. Written as `ok && write(...)`, a failed token write
    // would skip the e-mail.
    ok = write(CacheManagerKey::EMAIL, email) && ok;
    return ok;
}

bool CacheManager::userSave(const QString& userId, const QString& role, const QString& referral) {
    bool ok = write(CacheManagerKey::USERID, userId);
    ok = write(CacheManagerKey::ROLES, role) && ok;
    ok = write(CacheManagerKey::REFERRAL, referral) && ok;
    return ok;
}

// Turns a signed-in state into a guest one: role and e-mail are set, and what belongs to an
// account is removed. The version stays.
bool CacheManager::guestMode(const QString& email) {
    bool ok = write(CacheManagerKey::ROLES, QStringLiteral("Guest"));
    ok = write(CacheManagerKey::EMAIL, email) && ok;
    ok = remove(CacheManagerKey::ACCESSTOKEN) && ok;
    ok = remove(CacheManagerKey::USERID) && ok;
    ok = remove(CacheManagerKey::REFERRAL) && ok;
    return ok;
}

// No token means removal, but an optional that holds an empty text is still written.
bool CacheManager::saveRefreshToken(const std::optional<QString>& token) {
    return token ? write(CacheManagerKey::ACCESSTOKEN, *token) : remove(CacheManagerKey::ACCESSTOKEN);
}

bool CacheManager::versionSave(const QString& version) {
    return write(CacheManagerKey::VERSION, version);
}

// Also forgets the user id, the referral and the e-mail, but leaves the role, which
// `removeSession` clears.
bool CacheManager::removeAccessToken() {
    bool ok = remove(CacheManagerKey::ACCESSTOKEN);
    ok = remove(CacheManagerKey::USERID) && ok;
    ok = remove(CacheManagerKey::REFERRAL) && ok;
    ok = remove(CacheManagerKey::EMAIL) && ok;
    return ok;
}

bool CacheManager::removeSession() {
    bool ok = removeAccessToken();
    ok = remove(CacheManagerKey::ROLES) && ok;
    return ok;
}

std::optional<QString> CacheManager::getAccessToken() const { return read(CacheManagerKey::ACCESSTOKEN); }
std::optional<QString> CacheManager::getEmailAccess() const { return read(CacheManagerKey::EMAIL); }
std::optional<QString> CacheManager::getIdUser() const { return read(CacheManagerKey::USERID); }
std::optional<QString> CacheManager::getRoles() const { return read(CacheManagerKey::ROLES); }
std::optional<QString> CacheManager::getReferral() const { return read(CacheManagerKey::REFERRAL); }
std::optional<QString> CacheManager::getVersion() const { return read(CacheManagerKey::VERSION); }

// Takes another path than `getAccessToken` and returns plain text, so the type cannot express a
// missing token.
QString CacheManager::accessToken() const {
    return qb::accessTokenText();
}
