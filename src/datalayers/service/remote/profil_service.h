#pragma once
// The REST client of the signed-in user's own account. It holds only the REST base, so one
// instance serves the home page and the profile page.
#include "datalayers/models/global/global_response.h"
#include "datalayers/models/profil/profil_response.h"
#include "datalayers/models/profil/upgrade_profil_response.h"
#include "datalayers/service/local/cache_manager.h"
#include "platform/call_frame.h"

#include <QCoroTask>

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

    // The frame every call of this service shares (the later profile calls use it too).
    qb::CallFrame frame() const;
};
