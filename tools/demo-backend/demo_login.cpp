/*
 * Checks passwords, hands out tokens and keeps registered and reset accounts in memory for the
 * run. The role is written into the token itself, so other demo modules can tell the user without
 * asking here. Registration and password reset write to the same store that sign-in reads first,
 * which makes their changes count at once. A reset takes two calls in order: the request stores
 * the client's code, and the processing compares it and uses it up.
 */
#include "demo_data.h"
#include "demo_update_key.h"
#include "ed25519_signer.h"
#include "fake_backend.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>

// The sign-in side of the demo: the accounts "<role>@demo.quorbit.test" with the password
// "demo1234" ("administrator", "finance", "sales", "sales-veltaro", "engineer-veltaro",
// "client"), token refresh, user activity, the version check, the one-time codes, the referral
// code "DEMO2024", registration, password reset, and a signed sample update script.
//
// The "e-mails" with one-time codes go to the demo mailbox file (QUORBIT_DEMO_MAILBOX, by default
// demo-mailbox.txt in the system's temporary folder), which stands in for the user's inbox.
// QUORBIT_DEMO_SERVER_VERSION sets the published version (default: the client's own version, so
// sign-in goes straight through; "1.0.9" shows the dialog with "Exit App", "1.0.3" "Not Now").
namespace {

bool isKnownToken(const QString& token);

const char* const kPassword = "demo1234";
const char* const kReferral = "DEMO2024";
// These have to match the slugs of the home demo's role table. One missing there would be shown as
// the administrator; one missing here, such as "guest", cannot sign in with the demo password.
const QStringList kSlugs{"administrator", "finance", "sales", "sales-veltaro", "engineer-veltaro", "client"};

struct DemoState {
    // Keyed by e-mail; an entry takes the place of the demo password.
    QHash<QString, QString> passwords;  // registered or reset accounts
    // The last code requested per e-mail, until a reset succeeds.
    QHash<QString, QString> resetCodes;
    QSet<QString> issued;               // tokens handed out
};

// One state for the whole process, made on first use and shared by all back ends installed in it.
DemoState& loginState() {
    static DemoState s;
    return s;
}

// A single slot, empty until a listener is set.
std::function<void(const QString&, const QString&)>& registrationListener() {
    static std::function<void(const QString&, const QString&)> f;
    return f;
}

// Demo tokens outlive a restart of the demo, so a stored session restores as it would for real.
bool isKnownToken(const QString& token) {
    // && binds tighter than ||: a token counts when it was issued in this run, or when it has the
    // prefix and a known role after it. The prefix test is needed because mid() just drops eleven
    // characters, whatever they are.
    return loginState().issued.contains(token) || kSlugs.contains(token.mid(int(qstrlen("demo-token-")))) &&
                                                 token.startsWith(QStringLiteral("demo-token-"));
}

QString slugOf(const QString& email) {
    const QString suffix = QStringLiteral("@demo.quorbit.test");
    return email.endsWith(suffix) ? email.chopped(suffix.size()) : QString();
}

// A stored password is looked at first and decides alone, so after a reset the demo password no
// longer opens that account.
bool passwordMatches(const QString& email, const QString& password) {
    if (loginState().passwords.contains(email)) return loginState().passwords.value(email) == password;
    return kSlugs.contains(slugOf(email)) && password == QLatin1String(kPassword);
}

QString mailboxPath() {
    const QString p = qEnvironmentVariable("QUORBIT_DEMO_MAILBOX");
    return p.isEmpty() ? QDir::temp().filePath("demo-mailbox.txt") : p;
}

void deliver(const QString& email, const QString& what, const QString& code) {
    QFile box(mailboxPath());
    // Messages are appended, so the newest code stands last. If the file cannot be opened the
    // message is dropped and the caller is not told.
    if (!box.open(QIODevice::Append | QIODevice::Text)) return;
    box.write(QStringLiteral("To: %1\n%2: %3\n\n").arg(email, what, code).toUtf8());
}

// Accounts of one role share one token. A newly registered address has no known role and gets the
// administrator's.
QString newToken(const QString& email) {
    const QString slug = slugOf(email);
    // The home demo picks the profile by the token's role part.
    const QString token = QStringLiteral("demo-token-") + (kSlugs.contains(slug) ? slug : QStringLiteral("administrator"));
    loginState().issued.insert(token);
    return token;
}

// Shared by sign-in and refresh, so the client reads the same shape from both. The lifetime is
// only reported; nothing here counts it down.
qb::Json tokenReply(const QString& token) {
    return {{"status", true},
            {"message", "Login Successful"},
            {"data", {{"access_token", token.toStdString()}, {"token_type", "bearer"}, {"expires_in", 3600}}}};
}

// The default status suits sign-in and token failures; form errors pass 422.
ScriptedReply refused(const char* message, int status = 401) {
    return ScriptedReply::json({{"status", false}, {"message", message}}, status);
}

// A header shorter than "Bearer " gives an empty string, which isKnownToken turns down.
QString bearerOf(const RecordedRequest& r) {
    return QString::fromUtf8(r.header("Authorization")).mid(int(qstrlen("Bearer ")));
}

// Served and signed from this one array, so an edit here changes both together. The lines end in
// CR LF, as batch files do on Windows.
const QByteArray kSampleScript =
    "@echo off\r\n"
    "rem Quorbit demo update: a harmless sample that only prints a line.\r\n"
    "echo This is the Quorbit demo update script. Nothing was changed.\r\n"
    "pause\r\n";

}  // namespace

// Replaces the listener set before. It is called within the registration request, so it should
// return quickly.
void onDemoRegistration(std::function<void(const QString& email, const QString& referral)> listener) {
    registrationListener() = std::move(listener);
}

void installLoginDemo(FakeBackend& backend) {
    backend.onHandler("POST", "/api/v1/auth/login", [](const RecordedRequest& r) {
        const QString email = r.formValue("email");
        if (!passwordMatches(email, r.formValue("password"))) return refused("Unauthorized");
        return ScriptedReply::json(tokenReply(newToken(email)));
    });
    backend.onHandler("POST", "/api/v1/auth/refresh", [](const RecordedRequest& r) {
        const QString token = bearerOf(r);
        if (!isKnownToken(token)) return refused("Token has expired");
        // Refreshing returns the token that was sent, not a new one.
        return ScriptedReply::json(tokenReply(token));
    });
    backend.onHandler("POST", "/api/v1/user/activity/store", [](const RecordedRequest& r) {
        if (!isKnownToken(bearerOf(r))) return refused("Unauthenticated.");
        return ScriptedReply::json({{"status", true}, {"message", "Activity stored"}});
    });
    // Read once at install; a later change of the variable has no effect on this run.
    QString version = qEnvironmentVariable("QUORBIT_DEMO_SERVER_VERSION");
    if (version.isEmpty()) version = QStringLiteral(QUORBIT_VERSION);
    // The script's address is relative and has to match the route registered for it at the end of
    // this function.
    backend.onJson("GET", "/api/updater/adminveltaro",
                   {{"status", true},
                    {"message", "OK"},
                    {"data",
                     {{"app", "adminveltaro"},
                      {"maintainer", "Quorbit"},
                      {"versions", version.toStdString()},
                      {"url", "download/QuorbitUpdate.bat"},
                      {"description", "Faster sign-in and a clearer update notice."},
                      {"updated_at", "2024-05-02T08:00:00.000000Z"}}}});

    backend.onHandler("POST", "/api/v1/public/email/otp", [](const RecordedRequest& r) {
        const QString email = r.formValue("email");
        if (email.isEmpty()) return refused("The email field is required.", 422);
        // The code comes from the client and is only passed on to the mailbox; it is not stored.
        deliver(email, QStringLiteral("Your Quorbit sign-up code"), r.formValue("otp"));
        return ScriptedReply::json({{"status", true}, {"message", "Code sent"}});
    });
    backend.onJson("GET", QStringLiteral("/api/v1/public/referral/") + kReferral,
                   {{"status", true}, {"message", "Referral found"}});
    backend.onHandler("POST", "/api/v1/auth/register", [](const RecordedRequest& r) {
        const QString email = r.formValue("email");
        const QString password = r.formValue("password");
        // The built-in accounts count as taken although they are not in the store. An empty e-mail
        // gets the same answer.
        if (email.isEmpty() || kSlugs.contains(slugOf(email)) || loginState().passwords.contains(email))
            return refused("The email has already been taken.", 422);
        if (password.size() < 6 || password != r.formValue("password_confirmation"))
            return refused("The password confirmation does not match.", 422);
        loginState().passwords.insert(email, password);
        // The account is stored before the listener runs, so the listener can rely on it. The test
        // is needed because calling an empty std::function throws.
        if (registrationListener()) registrationListener()(email, r.formValue("referral"));
        return ScriptedReply::json({{"status", true},
                                    {"message", "Registered"},
                                    {"data",
                                     {{"id", "100"},
                                      {"user_id", "100"},
                                      {"referral", "NEW100"},
                                      {"email", email.toStdString()},
                                      {"status", "Active"},
                                      {"blocked", 0},
                                      {"name", nullptr}}}});
    });
    backend.onHandler("POST", "/api/v1/auth/reset/request", [](const RecordedRequest& r) {
        const QString email = r.formValue("email");
        if (email.isEmpty()) return refused("The email field is required.", 422);
        // A second request replaces the first code, so only the latest one works.
        loginState().resetCodes.insert(email, r.formValue("otp"));
        deliver(email, QStringLiteral("Your Quorbit password reset code"), r.formValue("otp"));
        return ScriptedReply::json({{"status", true}, {"message", "Code sent"}});
    });
    backend.onHandler("POST", "/api/v1/auth/reset/process", [](const RecordedRequest& r) {
        const QString email = r.formValue("email");
        const QString password = r.formValue("password");
        // The test for an empty code is essential: an address that never asked for a reset has an
        // empty stored value, which would equal an empty code.
        if (loginState().resetCodes.value(email) != r.formValue("otp") || r.formValue("otp").isEmpty())
            return refused("The code is not valid.", 422);
        // Refused before the code is removed, so the user can try again with the same code.
        if (password.size() < 6 || password != r.formValue("password_confirmation"))
            return refused("The password confirmation does not match.", 422);
        // Removing the code makes it good for one reset only.
        loginState().resetCodes.remove(email);
        loginState().passwords.insert(email, password);
        return ScriptedReply::json({{"status", true}, {"message", "Password changed"}});
    });

    // The sample update script and its detached signature, made with the demo test key.
    const QByteArray key = QByteArray::fromBase64(kDemoUpdatePrivateKeyBase64);
    ScriptedReply script;
    script.body = kSampleScript;
    script.contentType = "application/octet-stream";
    backend.on("GET", "/download/QuorbitUpdate.bat", script);
    ScriptedReply signature;
    // The signature covers the exact bytes of the script body and is computed once, at install.
    signature.body = ed25519SignatureFile(key, kSampleScript);
    signature.contentType = "text/plain";
    backend.on("GET", "/download/QuorbitUpdate.bat.sig", signature);
}
