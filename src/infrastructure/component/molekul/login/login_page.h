#pragma once
// What the pages of the login page share: the title lines, headings and hints, the form fields
// with their eye buttons, the busy-bound primary button, the secondary button, the link rows,
// the code field and the RESEND row. A page only lays these out and calls its controller.
#include <QWidget>

#include <functional>

class CodeField;
class InputVeltaroText;
class LoginController;
class QVBoxLayout;
class ShakeSignal;
class TextEditingController;

class LoginPage : public QWidget {
    Q_OBJECT
public:
    enum class Secret { None, Password, Confirmation };
    enum class Check { None, PasswordLength, MatchesPassword };

    LoginController* controller() const { return c_; }

protected:
    LoginPage(LoginController* c, const QString& objectName, QWidget* parent);

    // "Quorbit" and "Desktop - x.y.z" on the sign-in page, "Veltaro App" and "Desktop" elsewhere.
    void addTitle(bool signInPage);
    void addHeading(const QString& heading, const QString& hint);
    InputVeltaroText* addField(const QString& label, TextEditingController* text, Secret secret = Secret::None,
                               Check check = Check::None);
    void addPrimary(const QString& text, const QString& name, bool busyBound, std::function<void()> action);
    void addSecondary(const QString& text, const QString& name, std::function<void()> action);
    void addLinkRow(const QString& text, const QString& link, const QString& name, std::function<void()> action,
                    Qt::Alignment align = Qt::AlignCenter);
    void addCodeField(int length, TextEditingController* text, ShakeSignal* shake);
    void addResendRow(std::function<void()> resend);
    void addGap(int height);
    void addWidget(QWidget* w, Qt::Alignment align = {});

    LoginController* c_;
    QVBoxLayout* column_;
};
