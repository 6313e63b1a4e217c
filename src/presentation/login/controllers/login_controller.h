#pragma once
// The controller of the login page: every mode's state, the version gate, the session restore,
// sign-in, guest mode, the updater, and the sign-up and password-reset flows.
#include "datalayers/models/login/version_app_response.h"
#include "infrastructure/component/atom/textfield/text_editing_controller.h"
#include "platform/controller.h"
#include "platform/open_record.h"
#include "platform/rx.h"
#include "presentation/login/controllers/form_key.h"
#include "presentation/login/controllers/shake_signal.h"

#include <QCoroTask>
#include <QPointer>

class AuthenticationManager;
class LoginService;

class LoginController : public qb::Controller {
    Q_OBJECT
public:
    LoginController();

    AuthenticationManager* _authManager = nullptr;
    FormKey* formKey = nullptr;
    LoginService* _loginService = nullptr;
    TextEditingController* registerCodeInput;
    ShakeSignal* registerCodeShake;
    TextEditingController* resetCodeInput;
    ShakeSignal* resetCodeShake;
    qb::Rx<login::VersionAppResponse::Version> remoteVersion;
    qb::RxList<QString> remoteVersionParts;
    qb::RxList<QString> localVersionParts;
    qb::Rx<QString> typedCode;
    qb::Rx<int> loginMode{0};
    qb::Rx<int> registerStep{0};
    qb::Rx<int> resetStep{0};
    qb::Rx<bool> isBusy{false};
    qb::Rx<bool> showPassword{false};
    qb::Rx<bool> showConfirmation{false};
    qb::Rx<QString> sentCode;
    TextEditingController* emailInput = nullptr;
    TextEditingController* passwordInput = nullptr;
    TextEditingController* confirmationInput;
    TextEditingController* referralInput;

    // How long a sent code locks RESEND and the busy-bound buttons.
    int codeLockMs = 30000;
    // The update dialog on screen (its route id), 0 when none.
    int updateDialogRoute = 0;
    // True while the updater downloads; "Update Now" does nothing meanwhile.
    qb::Rx<bool> isUpdating{false};

    void onInit() override;
    void onReady() override;
    void onClose() override {
        closed_ = true;
        life_.close();
    }

    // Start check, session restore and its final navigation.
    QCoro::Task<> fetchVersion();
    QCoro::Task<> fetchRefreshToken();
    void initialize();

    // Sign-in, and the "Sign In" button around it (busy while it runs).
    QCoro::Task<> fetchLogin();
    QCoro::Task<> signInPressed();
    void modeGuest();

    // The update dialog at start and after sign-in.
    void appCheckSession();
    void appCheckLogin(const QString& accessToken, const QString& email);
    QCoro::Task<> _downloadAndOpenFile();

    void togglePassword() { showPassword = !showPassword(); }
    void toggleConfirmationPassword() { showConfirmation = !showConfirmation(); }

    // One-time codes, from a cryptographically secure source.
    static QString generateRandomString();
    static QString generateRandomStringForgotPassword();

    // Sign-up flow.
    QCoro::Task<> sentOTPCode();
    QCoro::Task<> sendRegisterCode();
    QCoro::Task<> resendRegisterCode();
    void checkOTP();
    QCoro::Task<> registerAccount();
    QCoro::Task<> fetchCheckReferral();
    QCoro::Task<> fetchRegister();

    // Password-reset flow.
    QCoro::Task<> sentCodeOTPForgetPassword();
    QCoro::Task<> sendResetCode();
    QCoro::Task<> resendResetCode();
    void checkOTPForgetPassword();
    QCoro::Task<> resetPassword();
    QCoro::Task<> fetchForgetPassword();

    // "Back" from a code page: the locks of the codes sent from it end, so the form's "Continue"
    // shows again and works.
    void releaseCodeLock();

    // Clears the named fields (the pages' mode switches use it).
    void clearFields(std::initializer_list<TextEditingController*> fields);

    // A new program run: the session restore may run once again (start-up and tests).
    static void resetRunState();

signals:
    // The start check has its answer (or none); what follows from it comes next.
    void versionChecked();

private:
    // Alive and still on the stack (a closed controller's service is already gone).
    static bool alive(const QPointer<LoginController>& c) { return c && !c->closed_; }
    void applyVersion(const login::VersionAppResponse::Version& version);
    // True when the server took the send.
    QCoro::Task<bool> sendCode(bool reset);
    QCoro::Task<bool> checkReferralAndRegister();
    QCoro::Task<bool> registerWithTypedFields();
    QCoro::Task<bool> resetWithTypedFields();
    void startCodeLock();
    void showUpdateDialog(bool afterSignIn, const QString& accessToken, const QString& email);

    bool closed_ = false;
    // Tickets of the start check and the sign-in: they end when the route closes.
    qb::Lifetime life_;
    bool signInRunning_ = false;
    // Counts the code pages left with "Back": a lock started before is over.
    int codeLockGeneration_ = 0;
};
