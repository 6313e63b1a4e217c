#include "datalayers/service/remote/login_service.h"

#include "platform/call_frame.h"

using qb::CallFrame;
using qb::CallPolicy;
using qb::Request;

namespace {
// 200 to 404 is read (a refusal's body decides); a failed transfer or body shows the network
// error; calls without a stored-token header are the public ones.
CallFrame frame(const QString& base, bool authorization, QString prefix = QStringLiteral("api/v1/")) {
    return CallFrame(base, CallPolicy{.minStatus = 200,
                                      .maxStatus = 404,
                                      .alertOnException = true,
                                      .prefix = std::move(prefix),
                                      .authorization = authorization});
}
}  // namespace

QCoro::Task<std::optional<login::LoginResponse>> LoginService::fetchLogin(QString email, QString password) const {
    Request r = Request::postForm("auth/login", {{"email", email}, {"password", password}});
    co_return co_await frame(urlApps, false).call<login::LoginResponse>(std::move(r));  // unguarded: returns the reply to its caller
}

QCoro::Task<std::optional<GlobalResponse>> LoginService::fetchUserActivity(QString accessToken) const {
    Request r = Request::postForm("user/activity/store", {{"page", "Login"}, {"page_id", ""}});
    r.bearer = accessToken;
    co_return co_await frame(urlApps, true).call<GlobalResponse>(std::move(r));  // unguarded: returns the reply to its caller
}

QCoro::Task<std::optional<login::LoginResponse>> LoginService::fetchRefreshToken() const {
    Request r = Request::postEmpty("auth/refresh");
    co_return co_await frame(urlApps, true).call<login::LoginResponse>(std::move(r));  // unguarded: returns the reply to its caller
}

QCoro::Task<std::optional<login::VersionAppResponse>> LoginService::fetchVersionApp() const {
    co_return co_await frame(urlApps, true, QStringLiteral("api/"))  // unguarded: returns the reply to its caller
        .call<login::VersionAppResponse>(Request::get("updater/adminveltaro", {}, false));
}

QCoro::Task<std::optional<GlobalResponse>> LoginService::sentCodeOTP(QString email, QString code) const {
    Request r = Request::postForm("public/email/otp", {{"email", email}, {"otp", code}});
    co_return co_await frame(urlApps, false).call<GlobalResponse>(std::move(r));  // unguarded: returns the reply to its caller
}

QCoro::Task<std::optional<GlobalResponse>> LoginService::fetchCheckReferral(QString referral) const {
    Request r = Request::get("public/referral/" + qb::seg(referral), {}, false);
    co_return co_await frame(urlApps, false).call<GlobalResponse>(std::move(r));  // unguarded: returns the reply to its caller
}

QCoro::Task<std::optional<login::RegisterResponseModel>> LoginService::fetchRegister(QString referral, QString email,
                                                                              QString password,
                                                                              QString confirmation) const {
    Request r = Request::postForm(
        "auth/register",
        {{"referral", referral}, {"email", email}, {"password", password}, {"password_confirmation", confirmation}});
    co_return co_await frame(urlApps, false).call<login::RegisterResponseModel>(std::move(r));  // unguarded: returns the reply to its caller
}

QCoro::Task<std::optional<GlobalResponse>> LoginService::sentCodeOTPForgetPassword(QString email, QString code) const {
    Request r = Request::postForm("auth/reset/request", {{"email", email}, {"otp", code}});
    co_return co_await frame(urlApps, false).call<GlobalResponse>(std::move(r));  // unguarded: returns the reply to its caller
}

QCoro::Task<std::optional<GlobalResponse>> LoginService::fetchForgetPassword(QString code, QString email,
                                                                             QString password,
                                                                             QString confirmation) const {
    Request r = Request::postForm(
        "auth/reset/process",
        {{"otp", code}, {"email", email}, {"password", password}, {"password_confirmation", confirmation}});
    co_return co_await frame(urlApps, false).call<GlobalResponse>(std::move(r));  // unguarded: returns the reply to its caller
}
