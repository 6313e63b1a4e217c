#include "datalayers/service/local/authentication_manager.h"

#include "platform/navigator.h"

void AuthenticationManager::logOut() {
    removeSession();
    qb::Navigator::instance().offAllNamed(QStringLiteral("/login"));
}

void logOutAction() {
    AuthenticationManager().logOut();
}
