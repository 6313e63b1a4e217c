/*
 * Supplies the building blocks from which the login pages assemble themselves. Each add method
 * creates a widget, appends it to one vertical column and usually adds a gap below, so the order
 * of calls is the order on screen. The pages share state through the LoginController: fields edit
 * its text controllers and join its form key, while eye buttons, the primary button and the resend
 * link follow its observable flags. User actions are passed in as callbacks.
 */
#include "infrastructure/component/molekul/login/login_page.h"

#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/button/outlined_veltaro_button.h"
#include "infrastructure/component/atom/button/text_button_veltaro.h"
#include "infrastructure/component/atom/loading/loading_veltaro.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/login/code_field.h"
#include "infrastructure/component/molekul/login/eye_button.h"
#include "presentation/login/controllers/login_controller.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
constexpr int kButtonHeight = 40;
constexpr qreal kButtonRadius = 18;

// A colour already set in the style wins; dark text is the fallback. The label has no parent until
// it is put into a layout.
QLabel* label(const QString& text, const TextStyle& style, const QString& name, bool centred = true) {
    auto* l = new KitLabel(text);
    l->setObjectName(name);
    style.copyWith(style.colorOr(KitColor::darkText)).applyTo(l);
    if (centred) l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    return l;
}
}  // namespace

// The page keeps a plain pointer to the controller and its callbacks use it later, so the
// controller must outlive the page's use.
LoginPage::LoginPage(LoginController* c, const QString& objectName, QWidget* parent)
    : QWidget(parent), c_(c), column_(new QVBoxLayout(this)) {
    setObjectName(objectName);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
}

void LoginPage::addTitle(bool signInPage) {
    if (signInPage) {
        addWidget(label(QStringLiteral("Quorbit"), headingB1, "loginTitle"));
        addGap(5);
        addWidget(label(QStringLiteral("Desktop - ") + c_->localVersionParts().join(u'.'), headingB2, "loginSubtitle"));
    } else {
        addWidget(label(QStringLiteral("Veltaro App"), headingB1, "loginTitle"));
        addGap(5);
        addWidget(label(QStringLiteral("Desktop"), headingSemi2, "loginSubtitle"));
    }
    addGap(30);
}

void LoginPage::addHeading(const QString& heading, const QString& hint) {
    addWidget(label(heading, headingSemi3, "loginHeading"));
    addGap(10);
    addWidget(label(hint, regular4, "loginHint"));
    addGap(30);
}

// Builds a field, registers it with the form and, for a secret, wires up its eye. Secret picks the
// flag that reveals the text and Check picks the validator; the two are independent, so a password
// field can go without a length rule.
InputVeltaroText* LoginPage::addField(const QString& text, TextEditingController* value, Secret secret, Check check) {
    InputVeltaroText::Options o;
    o.controller = value;
    o.label = text;
    o.width = 0;
    // Only plain fields get the e-mail keyboard type, so a new non-secret field that isn't an
    // e-mail address would get it as well.
    o.keyboardType = secret == Secret::None ? KeyboardType::Email : KeyboardType::Text;
    if (secret != Secret::None) o.maxLines = 1;
    LoginController* c = c_;
    switch (check) {
    // Accepts everything, including empty text.
    case Check::None: o.validator = [](const QString&) { return std::optional<QString>(); }; break;
    case Check::PasswordLength:
        o.validator = [](const QString& t) -> std::optional<QString> {
            // Five characters fail and six pass; nothing is trimmed first.
            if (t.size() < 6) return QStringLiteral("Passwords must be at least 6 character");
            return std::nullopt;
        };
        break;
    case Check::MatchesPassword:
        o.validator = [c](const QString& t) -> std::optional<QString> {
            // Reads the password at validation time, so later edits to it count. The empty check
            // rejects two empty fields, which would otherwise match.
            if (t.isEmpty() || t != c->passwordInput->text()) return QStringLiteral("Passwords does not match");
            return std::nullopt;
        };
        break;
    }
    EyeButton* eye = nullptr;
    if (secret != Secret::None) {
        eye = new EyeButton;
        o.suffix = eye;
        o.obscureText = true;
    }
    auto* field = new InputVeltaroText(o);
    // Spaces are removed for the object name: "Confirm Password" becomes "fieldConfirmPassword".
    field->setObjectName(QStringLiteral("field") + QString(text).remove(u' '));
    c_->formKey->add(field);
    if (eye) {
        const bool password = secret == Secret::Password;
        // A reference to the controller's own flag, not a copy. The lambda below captures that
        // flag by reference and stays valid after this method returns, as long as the controller
        // lives.
        const qb::Rx<bool>& flag = password ? c_->showPassword : c_->showConfirmation;
        eye->setObjectName(password ? QStringLiteral("eyePassword") : QStringLiteral("eyeConfirmation"));
        auto apply = [field, eye, &flag] {
            eye->setRevealed(flag());
            // The echo mode exists only on QLineEdit; with another kind of editor the cast gives
            // null and only the eye changes.
            if (auto* line = qobject_cast<QLineEdit*>(field->editor()))
                line->setEchoMode(flag() ? QLineEdit::Normal : QLineEdit::Password);
        };
        // Run once by hand so a field built while its flag is already set starts out right; the
        // listener covers later changes.
        apply();
        flag.listen(field, apply);
        // The click only toggles the controller's flag. The eye and the echo mode then follow
        // through the listener, so both always show the same state.
        connect(eye, &QAbstractButton::clicked, this, [c, password] {
            if (password) c->togglePassword();
            else c->toggleConfirmationPassword();
        });
    }
    addWidget(field);
    addGap(20);
    return field;
}

// With busyBound the button shares its place with a spinner and gives way to it while isBusy is
// set. Without it the button is added alone and ignores the flag.
void LoginPage::addPrimary(const QString& text, const QString& name, bool busyBound, std::function<void()> action) {
    ElevatedVeltaroButton::Options o;
    o.text = text;
    o.textStyle = headingSemi3.copyWith(KitColor::white);
    o.backgroundColor = KitColor::brandRed;
    o.onPressed = std::move(action);
    o.shape = kButtonRadius;
    o.height = kButtonHeight;
    auto* button = new ElevatedVeltaroButton(o);
    button->setObjectName(name);
    if (!busyBound) {
        addWidget(button);
        addGap(10);
        return;
    }
    // While the page is busy the spinner stands where the button was.
    auto* stack = new QStackedWidget;
    stack->setObjectName(name + QStringLiteral("Slot"));
    stack->addWidget(button);
    auto* spinner = new LoadingVeltaro;
    spinner->setObjectName(name + QStringLiteral("Spinner"));
    stack->addWidget(spinner);
    // Fixed to the taller of the two, so the widgets below don't jump when button and spinner
    // swap.
    stack->setFixedHeight(std::max(kButtonHeight, spinner->sizeHint().height()));
    // The cast gives both branches of the conditional one common type, since the button and
    // spinner classes differ.
    auto apply = [this, stack, button, spinner] { stack->setCurrentWidget(c_->isBusy() ? spinner : static_cast<QWidget*>(button)); };
    // Covers a page that is built while a request is already running.
    apply();
    c_->isBusy.listen(stack, apply);
    addWidget(stack);
    addGap(10);
}

void LoginPage::addSecondary(const QString& text, const QString& name, std::function<void()> action) {
    OutlinedVeltaroButton::Options o;
    o.text = text;
    o.textStyle = headingSemi3.copyWith(KitColor::brandRed);
    o.borderColor = KitColor::brandRed;
    o.onPressed = std::move(action);
    o.shape = kButtonRadius;
    o.height = kButtonHeight;
    auto* button = new OutlinedVeltaroButton(o);
    button->setObjectName(name);
    addWidget(button);
    addGap(10);
}

// With empty text only the link is placed, which is how a lone link is made. The alignment applies
// to the row as a whole within the column.
void LoginPage::addLinkRow(const QString& text, const QString& link, const QString& name, std::function<void()> action,
                           Qt::Alignment align) {
    auto* row = new QWidget;
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(4);
    if (!text.isEmpty()) {
        auto* l = label(text, regular4, name + QStringLiteral("Text"), false);
        // Undoes the wrapping that label() turns on, so the prompt stays on one line beside its
        // link.
        l->setWordWrap(false);
        h->addWidget(l);
    }
    TextButtonVeltaro::Options o;
    o.text = link;
    o.textStyle = TextStyle{14, QFont::DemiBold, KitColor::brandRed};
    o.onPressed = std::move(action);
    auto* button = new TextButtonVeltaro(o);
    button->setObjectName(name);
    h->addWidget(button);
    addWidget(row, align);
    addGap(10);
}

void LoginPage::addCodeField(int length, TextEditingController* text, ShakeSignal* shake) {
    LoginController* c = c_;
    // Each edit also goes to typedCode, in addition to the text controller that the field keeps in
    // step.
    addWidget(new CodeField(length, text, shake, [c](const QString& t) { c->typedCode = t; }));
    addGap(20);
}

// The lock has two halves: the click handler checks isBusy when pressed, and the listener
// recolours the link whenever the flag changes.
void LoginPage::addResendRow(std::function<void()> resend) {
    auto* row = new QWidget;
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(4);
    auto* prompt = label(QStringLiteral("Didn’t receive the code?"), regular4, "resendText", false);
    prompt->setWordWrap(false);
    h->addWidget(prompt);
    LoginController* c = c_;
    // A lambda rather than a fixed value, because the colour must be worked out anew from isBusy
    // at each change.
    auto options = [c] {
        TextButtonVeltaro::Options o;
        o.text = QStringLiteral("RESEND");
        o.textStyle = TextStyle{14, QFont::Bold, c->isBusy() ? KitColor::darkText : KitColor::brandRed};
        return o;
    };
    // During the lock the button is inert and drawn in the body colour.
    auto* button = new TextButtonVeltaro([&] {
        // The press handler is added only at construction; later updates take just the look from
        // these options.
        auto o = options();
        o.onPressed = [c, resend] {
            if (!c->isBusy()) resend();
        };
        return o;
    }());
    button->setObjectName(QStringLiteral("resendButton"));
    h->addWidget(button);
    c_->isBusy.listen(button, [button, options] { button->setLook(TextButtonVeltaro::lookFor(options())); });
    addWidget(row, Qt::AlignCenter);
    addGap(20);
}

void LoginPage::addGap(int height) {
    column_->addSpacing(height);
}

// Every widget enters the column here with stretch 0, and the layout makes it a child of the page.
// The default empty alignment lets it fill its cell.
void LoginPage::addWidget(QWidget* w, Qt::Alignment align) {
    column_->addWidget(w, 0, align);
}
