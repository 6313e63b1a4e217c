#pragma once
// The one way the login, the home page and the log-out actions change the sign-in state.
#include "datalayers/service/local/cache_manager.h"
#include "platform/controller.h"

class AuthenticationManager : public qb::Controller, public CacheManager {
    Q_OBJECT
public:
    using qb::Controller::Controller;
    // A session whose token cannot be kept goes on for this run and logs one line (never the token).
    bool signIn(const QString& token, const QString& email);
    bool saveUser(const QString& userId, const QString& role, const QString& referral) {
        return userSave(userId, role, referral);
    }
    bool modeGuest(const QString& email) { return guestMode(email); }
    bool refreshToken(const std::optional<QString>& token);
    bool saveVersion(const QString& version) { return versionSave(version); }
    // Clears the session (the role too) and leaves "/login" alone on the stack; logs one line
    // when the stored session could not be removed.
    void logOut();
};

// The confirm action of the log-out dialogs.
void logOutAction();
