#include "presentation/login/controllers/login_controller.h"

#include "datalayers/domain/config_environments.h"
#include "datalayers/service/local/authentication_manager.h"
#include "datalayers/service/remote/login_service.h"
#include "datalayers/service/remote/updater_service.h"
#include "platform/alerts.h"
#include "infrastructure/component/atom/dialog/dialog_veltaro.h"
#include "infrastructure/component/molekul/login/update_dialog.h"
#include "platform/desktop.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "platform/settings.h"
#include "presentation/login/controllers/version_gate.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTimer>

namespace {
// The session restore runs once per program run, so a failed refresh that reopens "/login"
// never restores again.
bool g_sessionRestoreDone = false;

QString digits(int length) {
    QString code;
    code.reserve(length);
    for (int i = 0; i < length; ++i) code += QChar(u'0' + int(QRandomGenerator::system()->bounded(10)));
    return code;
}

QStringList splitVersion(const std::optional<QString>& v) {
    return v ? v->split(u'.') : QStringList{};
}

const QString kSignInFailed = QStringLiteral("Incorrect Username or Password");
const QString kTryAgain = QStringLiteral("Error, please try again!");
}  // namespace

LoginController::LoginController()
    : formKey(new FormKey(this)),
      registerCodeInput(new TextEditingController({}, this)),
      registerCodeShake(new ShakeSignal(this)),
      resetCodeInput(new TextEditingController({}, this)),
      resetCodeShake(new ShakeSignal(this)),
      emailInput(new TextEditingController({}, this)),
      passwordInput(new TextEditingController({}, this)),
      confirmationInput(new TextEditingController({}, this)),
      referralInput(new TextEditingController({}, this)) {}

void LoginController::resetRunState() {
    g_sessionRestoreDone = false;
}

void LoginController::onInit() {
    delete formKey;
    delete emailInput;
    delete passwordInput;
    formKey = new FormKey(this);
    emailInput = new TextEditingController({}, this);
    passwordInput = new TextEditingController({}, this);
    auto& registry = qb::Registry::instance();
    _loginService = registry.put(new LoginService(ConfigEnvironments::getEnvironments().value("urlApps")));
    _authManager = registry.put(new AuthenticationManager);
    localVersionParts.assign(splitVersion(_authManager->getVersion()));
}

void LoginController::onReady() {
    fetchVersion();
}

void LoginController::applyVersion(const login::VersionAppResponse::Version& version) {
    remoteVersion = version;
    remoteVersionParts.assign(splitVersion(version.versions));
}

QCoro::Task<> LoginController::fetchVersion() {
    const qb::OwnTicket life = life_.ticket();
    auto reply = co_await _loginService->fetchVersionApp();
    if (!life.lives()) co_return;
    std::optional<bool> same;
    if (reply && reply->status == true) {
        applyVersion(reply->data.value_or(login::VersionAppResponse::Version{}));
        // A sign-in under way has its own gate; the start check leaves the way to it.
        if (!signInRunning_) same = VersionGate::sameVersion(remoteVersionParts(), localVersionParts());
    }
    emit versionChecked();
    if (!same) co_return;
    if (*same) co_await fetchRefreshToken();  // unguarded: the last step, nothing follows
    else appCheckSession();
}

QCoro::Task<> LoginController::fetchRefreshToken() {
    if (g_sessionRestoreDone) co_return;
    g_sessionRestoreDone = true;
    const qb::OwnTicket life = life_.ticket();
    auto reply = co_await _loginService->fetchRefreshToken();
    if (!life.lives()) co_return;
    // A reply that says yes but carries no token restores nothing.
    const std::optional<QString> token = reply && reply->status == true ? reply->token() : std::nullopt;
    _authManager->refreshToken(token);
    initialize();
}

void LoginController::initialize() {
    const bool signedIn = _authManager->getAccessToken().has_value();
    qb::Navigator::instance().offNamed(signedIn ? QStringLiteral("/home") : QStringLiteral("/login"));
}

QCoro::Task<> LoginController::signInPressed() {
    // Presses queued while a sign-in is out start nothing: one sign-in, one home page.
    if (signInRunning_) co_return;
    const qb::OwnTicket life = life_.ticket();
    isBusy = true;
    co_await fetchLogin();
    if (!life.lives()) co_return;
    isBusy = false;
}

QCoro::Task<> LoginController::fetchLogin() {
    QPointer<LoginController> self(this);
    const qb::OwnTicket life = life_.ticket();
    const QString email = emailInput->text();
    const QString password = passwordInput->text();
    if (signInRunning_) co_return;
    signInRunning_ = true;
    auto reply = co_await _loginService->fetchLogin(email, password);
    if (!life.lives()) co_return;
    struct Done {  // unguarded: the sign-in's own running flag ends with it, whatever follows
        QPointer<LoginController> c;
        ~Done() {
            if (c) c->signInRunning_ = false;
        }
    } done{self};

    if (email == qb::AppSettings::value("guestEmail") && password.isEmpty()) {
        modeGuest();
        co_return;
    }
    const auto token = reply && reply->status == true ? reply->token() : std::nullopt;
    if (!token) {
        qb::Alerts::instance().failed(kSignInFailed);
        co_return;
    }
    co_await _loginService->fetchUserActivity(*token);
    if (!life.lives()) co_return;

    // The start check may not have finished (or failed): the sign-in asks for the version itself.
    if (remoteVersionParts.size() < 3) {
        auto version = co_await _loginService->fetchVersionApp();
        if (!life.lives()) co_return;
        if (version && version->status == true) applyVersion(version->data.value_or(login::VersionAppResponse::Version{}));
    }
    const auto same = VersionGate::sameVersion(remoteVersionParts(), localVersionParts());
    if (!same) {
        qb::Alerts::instance().failed(kTryAgain);
        co_return;
    }
    if (*same) {
        _authManager->signIn(*token, email);
        qb::Navigator::instance().offAllNamed(QStringLiteral("/home"));
        co_return;
    }
    appCheckLogin(*token, email);
}

void LoginController::modeGuest() {
    _authManager->modeGuest(emailInput->text());
    qb::Navigator::instance().offAllNamed(QStringLiteral("/home"));
}

void LoginController::appCheckSession() {
    showUpdateDialog(false, {}, {});
}

void LoginController::appCheckLogin(const QString& accessToken, const QString& email) {
    showUpdateDialog(true, accessToken, email);
}

void LoginController::showUpdateDialog(bool afterSignIn, const QString& accessToken, const QString& email) {
    const auto exitApp = VersionGate::mustExit(remoteVersionParts(), localVersionParts());
    if (!exitApp || updateDialogRoute) return;
    QPointer<LoginController> self(this);
    std::function<void()> second;
    if (*exitApp) {
        second = [] { qb::Desktop::instance().quit(); };
    } else if (afterSignIn) {
        second = [self, accessToken, email] {
            if (!alive(self)) return;
            self->_authManager->signIn(accessToken, email);
            qb::Navigator::instance().offAllNamed(QStringLiteral("/home"));
        };
    } else {
        second = [self] {
            if (!alive(self)) return;
            qb::Navigator::instance().popRoute(self->updateDialogRoute);
            self->fetchRefreshToken();
        };
    }
    QWidget* body = UpdateDialog::build(remoteVersion(), *exitApp, [self] {
        if (alive(self)) self->_downloadAndOpenFile();
    }, second);
    DialogVeltaro::Options options;
    options.column = body;
    options.hide = false;
    options.barrierDismissible = false;
    updateDialogRoute = DialogVeltaro::confirmationDialog(MainAxisAlignment::Center, options, [self] {
        if (self) self->updateDialogRoute = 0;
    });
}

QCoro::Task<> LoginController::_downloadAndOpenFile() {
    if (isUpdating()) co_return;
    isUpdating = true;
    const qb::OwnTicket life = life_.ticket();
    const UpdaterService updater(qb::AppSettings::value("updaterUrl"), qb::AppSettings::value("updaterPublicKey"));
    const auto download = co_await updater.fetchVerifiedScript();
    if (!life.lives()) co_return;
    isUpdating = false;
    // A failed download, check, write or start starts nothing and shows nothing.
    if (download.failure != UpdaterService::Failure::None) co_return;
    auto& desktop = qb::Desktop::instance();
    if (!desktop.canRunBatchScripts()) co_return;
    const auto path =
        UpdaterService::writePrivateCopy(download.script, QDir(qb::AppSettings::dataDir()).filePath("updates"));
    if (path) desktop.startDetached(QStringLiteral("cmd.exe"), {QStringLiteral("/c"), QDir::toNativeSeparators(*path)});
}

QString LoginController::generateRandomString() {
    return digits(4);
}

QString LoginController::generateRandomStringForgotPassword() {
    return digits(5);
}

void LoginController::startCodeLock() {
    // Each sent code starts its own lock; none is restarted. Leaving the code page releases them
    // all (releaseCodeLock), so a lock of a code page already left never touches the next send.
    const int generation = codeLockGeneration_;
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, [this, timer, generation] {
        if (generation == codeLockGeneration_) isBusy = false;
        timer->deleteLater();
    });
    timer->start(codeLockMs);
}

void LoginController::releaseCodeLock() {
    ++codeLockGeneration_;
    isBusy = false;
}

QCoro::Task<bool> LoginController::sendCode(bool reset) {
    const qb::OwnTicket life = life_.ticket();
    isBusy = true;
    const QString email = emailInput->text();
    const QString code = sentCode();
    // Named first: GCC 12 destroys the result of an await inside a conditional expression twice.
    auto sending = reset ? _loginService->sentCodeOTPForgetPassword(email, code) : _loginService->sentCodeOTP(email, code);
    const auto reply = co_await sending;  // unguarded: the send's own outcome
    const bool sent = reply && reply->status == true;
    if (sent) qb::Alerts::instance().success(QStringLiteral("Code already sent to Email!"));
    else qb::Alerts::instance().failed(kTryAgain);
    if (!life.lives()) co_return sent;
    // A sent code locks RESEND and the busy-bound buttons; a send that failed sent nothing, so
    // the user may try again at once.
    if (sent) startCodeLock();
    else isBusy = false;
    co_return sent;
}

QCoro::Task<> LoginController::sentOTPCode() {
    co_await sendCode(false);  // unguarded: the send's own outcome, nothing follows
}

QCoro::Task<> LoginController::sentCodeOTPForgetPassword() {
    co_await sendCode(true);  // unguarded: the send's own outcome, nothing follows
}

QCoro::Task<> LoginController::sendRegisterCode() {
    if (confirmationInput->text() != passwordInput->text() || emailInput->text().isEmpty()) co_return;
    const qb::OwnTicket life = life_.ticket();
    registerCodeInput->clear();
    sentCode = generateRandomString();
    const bool sent = co_await sendCode(false);
    if (!life.lives()) co_return;
    // Only a sent code leads to the code page; a failed send stays on the form as typed.
    if (sent) registerStep = 1;
}

QCoro::Task<> LoginController::resendRegisterCode() {
    if (isBusy()) co_return;
    co_await sentOTPCode();  // unguarded: the last step, nothing follows
}

void LoginController::checkOTP() {
    formKey->validate();
    if (typedCode().size() == 4 && typedCode() == sentCode()) registerStep = 2;
    else registerCodeShake->notify();
}

QCoro::Task<> LoginController::registerAccount() {
    const qb::OwnTicket life = life_.ticket();
    const bool registered = co_await checkReferralAndRegister();
    if (!life.lives()) co_return;
    // Only a registration leaves the page; a refusal keeps what was typed.
    if (!registered) co_return;
    registerStep = 0;
    loginMode = 0;
    clearFields({emailInput, passwordInput, confirmationInput});
}

QCoro::Task<> LoginController::fetchCheckReferral() {
    co_await checkReferralAndRegister();  // unguarded: the check's own outcome, nothing follows
}

QCoro::Task<bool> LoginController::checkReferralAndRegister() {
    const qb::OwnTicket life = life_.ticket();
    isBusy = true;
    const auto reply = co_await _loginService->fetchCheckReferral(referralInput->text());
    if (!life.lives()) co_return false;
    bool registered = false;
    if (reply && reply->status == true) {
        // The spinner stays until the registration itself is answered.
        registered = co_await registerWithTypedFields();
        if (!life.lives()) co_return registered;
    } else {
        qb::Alerts::instance().failed(QStringLiteral("Referral Not Found"));
    }
    isBusy = false;
    co_return registered;
}

QCoro::Task<> LoginController::fetchRegister() {
    co_await registerWithTypedFields();  // unguarded: the registration's own outcome, nothing follows
}

QCoro::Task<bool> LoginController::registerWithTypedFields() {
    const qb::OwnTicket life = life_.ticket();
    isBusy = true;
    const auto reply = co_await _loginService->fetchRegister(referralInput->text(), emailInput->text(),  // unguarded: the registration's own outcome
                                                             passwordInput->text(), confirmationInput->text());
    const bool registered = reply && reply->status == true;
    if (registered) qb::Alerts::instance().success(QStringLiteral("You Registered now!"));
    else qb::Alerts::instance().failed(QStringLiteral("The email has already been taken."));
    if (!life.lives()) co_return registered;
    isBusy = false;
    co_return registered;
}

QCoro::Task<> LoginController::sendResetCode() {
    const qb::OwnTicket life = life_.ticket();
    sentCode = generateRandomStringForgotPassword();
    resetCodeInput->clear();
    const bool sent = co_await sendCode(true);
    if (!life.lives()) co_return;
    if (sent) resetStep = 1;
}

QCoro::Task<> LoginController::resendResetCode() {
    if (isBusy()) co_return;
    co_await sentCodeOTPForgetPassword();  // unguarded: the last step, nothing follows
}

void LoginController::checkOTPForgetPassword() {
    formKey->validate();
    if (typedCode().size() == 5 && typedCode() == sentCode()) resetStep = 3;
    else resetCodeShake->notify();
}

QCoro::Task<> LoginController::resetPassword() {
    const qb::OwnTicket life = life_.ticket();
    const bool reset = co_await resetWithTypedFields();
    if (!life.lives()) co_return;
    // Only a new password set leaves the page; a refusal keeps what was typed.
    if (!reset) co_return;
    clearFields({emailInput, passwordInput, confirmationInput, resetCodeInput});
    resetStep = 0;
    loginMode = 0;
}

QCoro::Task<> LoginController::fetchForgetPassword() {
    co_await resetWithTypedFields();  // unguarded: the reset's own outcome, nothing follows
}

QCoro::Task<bool> LoginController::resetWithTypedFields() {
    const qb::OwnTicket life = life_.ticket();
    isBusy = true;
    const auto reply = co_await _loginService->fetchForgetPassword(resetCodeInput->text(), emailInput->text(),  // unguarded: the reset's own outcome
                                                                   passwordInput->text(), confirmationInput->text());
    const bool reset = reply && reply->status == true;
    if (reset) qb::Alerts::instance().success(QStringLiteral("Forget Password Succed now!"));
    else qb::Alerts::instance().failed(QStringLiteral("Failed"));
    if (!life.lives()) co_return reset;
    isBusy = false;
    co_return reset;
}

void LoginController::clearFields(std::initializer_list<TextEditingController*> fields) {
    for (auto* f : fields) f->clear();
}
