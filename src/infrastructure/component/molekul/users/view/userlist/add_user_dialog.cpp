/*
 * Builds the "Add User" form and opens it as a dialog route. The order matters:
 * `showAddUserDialog()` renews the controller's text holders and hides both passwords first,
 * because `buildAddUserBody()` binds its inputs to whatever the holders contain at that time. What
 * is typed and whether passwords show both live in the users controller, not in the widgets.
 */
#include "infrastructure/component/molekul/users/view/userlist/add_user_dialog.h"

#include "infrastructure/component/atom/dialog/dialog_veltaro.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/molekul/login/eye_button.h"
#include "platform/navigator.h"
#include "presentation/users/controllers/users_controller.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include <memory>

namespace {

// Serves both password inputs; `toggle` names the controller method that belongs to the flag
// `shown`, so the two must be passed as a pair.
InputVeltaroText* passwordField(QWidget* body, UsersController* c, const QString& label, TextFieldHolder& holder,
                                const qb::Rx<bool>& shown, TextValidator check, const QString& name,
                                void (UsersController::*toggle)()) {
    auto* eye = new EyeButton;
    eye->setObjectName(name + QStringLiteral("Eye"));
    auto* field = new InputVeltaroText({.controller = holder.current(),
                                        .label = label,
                                        .width = 300,
                                        .obscureText = true,
                                        .suffix = eye,
                                        .validator = std::move(check)});
    field->setObjectName(name);
    auto apply = [field, eye, &shown] {
        eye->setRevealed(shown());
        // The echo mode exists only on a line edit; with another kind of editor only the eye
        // changes.
        if (auto* line = qobject_cast<QLineEdit*>(field->editor()))
            line->setEchoMode(shown() ? QLineEdit::Normal : QLineEdit::Password);
    };
    // Sets the eye and the echo mode from the present flag; later changes arrive through the
    // listener.
    apply();
    shown.listen(field, apply);
    QPointer<UsersController> guard = c;
    // The click touches neither eye nor field: it calls the controller, and `apply` follows when
    // `shown` changes.
    QObject::connect(eye, &QAbstractButton::clicked, body, [guard, toggle] {
        if (guard) (guard.data()->*toggle)();
    });
    return field;
}

}  // namespace

QWidget* buildAddUserBody(UsersController* c) {
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("addUserBody"));
    body->setMinimumWidth(620);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    // Without a controller there is nothing to bind, so the body stays empty but still has its
    // name and width.
    if (!c) return body;

    auto* email = new InputVeltaroText({.controller = c->emailAddUser.current(), .label = QStringLiteral("Email"), .width = 0});
    email->setObjectName(QStringLiteral("addUserEmail"));
    column->addWidget(email);

    TextEditingController* password = c->passwordAddUser.current();
    auto* row = new QHBoxLayout;
    row->setSpacing(20);
    row->addWidget(passwordField(
        body, c, QStringLiteral("Password"), c->passwordAddUser, c->isShowPassword,
        [](const QString& t) -> std::optional<QString> {
            // Five characters are refused and six pass. `size()` counts UTF-16 units, so a
            // character outside the basic plane counts as two.
            if (t.size() < 6) return QStringLiteral("Passwords must be at least 6 character");
            return std::nullopt;
        },
        QStringLiteral("addUserPassword"), &UsersController::togglePassword));
    row->addWidget(passwordField(
        body, c, QStringLiteral("Confirm Password"), c->confirmationPasswordAddUser, c->isShowConfirmationPassword,
        [password = QPointer<TextEditingController>(password)](const QString& t) -> std::optional<QString> {
            // Compares with the password as it is when the check runs. An empty confirmation fails
            // even against an empty password, and so does any text once the password's controller
            // is gone.
            if (t.isEmpty() || !password || t != password->text()) return QStringLiteral("Passwords does not match");
            return std::nullopt;
        },
        QStringLiteral("addUserConfirmPassword"), &UsersController::toggleConfirmationPassword));
    row->addStretch();
    column->addLayout(row);

    auto* referral =
        new InputVeltaroText({.controller = c->referralAddUser.current(), .label = QStringLiteral("Referal User"), .width = 0});
    referral->setObjectName(QStringLiteral("addUserReferral"));
    column->addWidget(referral);
    return body;
}

int showAddUserDialog(UsersController* controller) {
    QPointer<UsersController> c = controller;
    // No dialog is opened here, and 0 takes the place of a route id.
    if (!c) return 0;
    c->emailAddUser.renew();
    c->passwordAddUser.renew();
    c->confirmationPasswordAddUser.renew();
    c->referralAddUser.renew();
    c->isShowPassword = false;
    c->isShowConfirmationPassword = false;
    // The close callback must exist before the dialog is opened, but the route id is known only
    // afterwards. Both share this integer, which is filled in once the dialog returns its id.
    auto route = std::make_shared<int>(0);
    auto close = [route] { qb::Navigator::instance().popRoute(*route); };
    DialogVeltaro::Options o;
    o.titleHeading = QStringLiteral("Add User");
    o.onCloseTitleHeading = close;
    o.column = buildAddUserBody(c);
    // The captions are crossed: the confirm slot reads "Cancel" and merely closes, while the
    // cancel slot reads "Save" and does the work.
    o.stringConfirm = QStringLiteral("Cancel");
    o.onConfirm = close;
    o.stringCancel = QStringLiteral("Save");
    o.onCancel = [close, c] {
        close();
        if (c) c->fetchCheckReferral();
    };
    *route = DialogVeltaro::confirmationDialog(MainAxisAlignment::End, o);
    return *route;
}
