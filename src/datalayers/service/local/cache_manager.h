#pragma once
// The sign-in store: six text keys. The access token goes to the secret store (the system's
// credential store, or an owner-only file); the other keys to the key-value store. Each operation
// answers whether everything it changed was also kept on disk; a value that was not is still
// readable for the rest of the run.
#include <QString>

#include <optional>

enum class CacheManagerKey { ACCESSTOKEN, EMAIL, USERID, ROLES, REFERRAL, VERSION };

class CacheManager {
public:
    // "CacheManagerKey." followed by the member's name.
    static QString storageKey(CacheManagerKey key);

    bool saveToken(const QString& token, const QString& email);
    bool userSave(const QString& userId, const QString& role, const QString& referral);
    bool guestMode(const QString& email);
    bool saveRefreshToken(const std::optional<QString>& token);
    bool versionSave(const QString& version);
    bool removeAccessToken();
    // Also drops ROLES, so the next person to sign in never sees the previous user's menus.
    bool removeSession();

    std::optional<QString> getAccessToken() const;
    std::optional<QString> getEmailAccess() const;
    std::optional<QString> getIdUser() const;
    std::optional<QString> getRoles() const;
    std::optional<QString> getReferral() const;
    std::optional<QString> getVersion() const;

    // The text after "Bearer ": the token, or "null" without one.
    QString accessToken() const;

protected:
    static std::optional<QString> read(CacheManagerKey key);
    static bool write(CacheManagerKey key, const QString& value);
    static bool remove(CacheManagerKey key);
};
