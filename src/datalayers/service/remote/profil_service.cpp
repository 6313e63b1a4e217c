#include "datalayers/service/remote/profil_service.h"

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
    r.headers.append(qMakePair(QByteArray("Accept"), QByteArray("application/json")));
    return frame().call<profile::UpdateProfilResponse>(std::move(r));
}

QCoro::Task<std::optional<GlobalResponse>> ProfilService::deleteAccount(const QString& password,
                                                                       const QString& passwordConfirmation) const {
    return frame().call<GlobalResponse>(Request::postForm(
        QStringLiteral("api/v1/profile/delete"), {{"password", password}, {"password_confirmation", passwordConfirmation}}));
}
