/*
 * Each call builds one request, sends it through a call frame made for `urlApps` and hands back
 * the decoded reply, or nothing when there is none to decode. No method keeps anything from a
 * reply, so carrying an access token from one call to the next is left to the caller. Statuses up
 * to 404 are decoded too, so holding a reply does not prove success.
 */
#pragma once
// The REST client of authentication: sign-in, token refresh, the version check, the activity
// record of each sign-in, the one-time codes, the referral check, registration and password reset.
#include "datalayers/models/global/global_response.h"
#include "datalayers/models/login/login_response.h"
#include "datalayers/models/login/register_response_model.h"
#include "datalayers/models/login/version_app_response.h"

#include <QCoroTask>

class LoginService {
public:
    explicit LoginService(QString urlApps) : urlApps(std::move(urlApps)) {}

    QString urlApps;

    // Strings are taken by value because these are coroutines: the copies live in the coroutine,
    // so a caller's temporaries may end while the reply is awaited.
    QCoro::Task<std::optional<login::LoginResponse>> fetchLogin(QString email, QString password) const;
    QCoro::Task<std::optional<GlobalResponse>> fetchUserActivity(QString accessToken) const;
    QCoro::Task<std::optional<login::LoginResponse>> fetchRefreshToken() const;
    // Goes out under the prefix "api/", where the other calls use "api/v1/".
    QCoro::Task<std::optional<login::VersionAppResponse>> fetchVersionApp() const;
    QCoro::Task<std::optional<GlobalResponse>> sentCodeOTP(QString email, QString code) const;
    QCoro::Task<std::optional<GlobalResponse>> fetchCheckReferral(QString referral) const;
    QCoro::Task<std::optional<login::RegisterResponseModel>> fetchRegister(QString referral, QString email, QString password,
                                                                    QString confirmation) const;
    QCoro::Task<std::optional<GlobalResponse>> sentCodeOTPForgetPassword(QString email, QString code) const;
    QCoro::Task<std::optional<GlobalResponse>> fetchForgetPassword(QString code, QString email, QString password,
                                                                   QString confirmation) const;
};
