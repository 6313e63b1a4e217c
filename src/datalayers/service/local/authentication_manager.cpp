#include "datalayers/service/local/authentication_manager.h"

#include "platform/navigator.h"

#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcAuth, "quorbit.auth")
}

bool AuthenticationManager::signIn(const QString& token, const QString& email) {
    if (saveToken(token, email)) return true;
    // The session goes on for this run; only the next start will not find it.
    qCWarning(lcAuth, "The sign-in could not be kept on this computer; the next start asks to sign in again");
    return false;
}

bool AuthenticationManager::refreshToken(const std::optional<QString>& token) {
    if (saveRefreshToken(token)) return true;
    qCWarning(lcAuth, "The refreshed session could not be kept on this computer");
    return false;
}

void AuthenticationManager::logOut() {
    // Removals fall back to rewriting the file in place, so only a file that cannot be written
    // at all still holds the token here.
    if (!removeSession()) qCWarning(lcAuth, "The log-out could not be kept on this computer");
    qb::Navigator::instance().offAllNamed(QStringLiteral("/login"));
}

void logOutAction() {
    AuthenticationManager().logOut();
}
