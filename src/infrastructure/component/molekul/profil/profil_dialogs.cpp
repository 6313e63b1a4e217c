/*
 * Builds the dialogs that change the profile, log out and delete the account. Each edit dialog
 * first reloads the profile, then builds a body bound to the controller's own fields and shows it
 * through openEdit(), which keeps the controller's editing flag set meanwhile. Input thus lands in
 * the controller as it is made, and Save only closes the dialog and asks the controller to store
 * its values. Deleting takes two stacked dialogs, a question and a password form, whose route ids
 * are kept so both can be closed together. Controllers are held as QPointer because callbacks may
 * run after one is destroyed.
 */
#include "infrastructure/component/molekul/profil/profil_dialogs.h"

#include "datalayers/service/local/authentication_manager.h"
#include "infrastructure/component/atom/image/network_picture.h"
#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/button/text_button_veltaro.h"
#include "infrastructure/component/atom/date/date_veltaro.h"
#include "infrastructure/component/atom/dialog/close_current_route.h"
#include "infrastructure/component/atom/dialog/dialog_veltaro.h"
#include "infrastructure/component/atom/dropdown/dropdown_veltaro.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/atom/textfield/text_editing_controller.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/molekul/login/eye_button.h"
#include "platform/navigator.h"
#include "presentation/profil/controllers/profile_controller.h"

#include <QCoroTask>
#include <QLineEdit>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

// Checks the complete text after each edit, not just the typed character. A text that fails is
// replaced by an empty one: adding "a" to "+62 8" gives "+62 8a", which is refused, and the field
// is cleared.
class PhoneFilter : public TextInputFormatter {
public:
    TextEditingValue formatEditUpdate(const TextEditingValue&, const TextEditingValue& newValue) const override {
        if (ProfilDialogs::phoneTextAllowed(newValue.text)) return newValue;
        return TextEditingValue::caretAtEnd(QString());
    }
};

QWidget* column(QWidget* parent = nullptr) {
    auto* w = new QWidget(parent);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);
    return w;
}

// The static cast is valid only for widgets made by column(), which always installs a QVBoxLayout;
// a widget with another layout must not be passed.
QVBoxLayout* layoutOf(QWidget* w) {
    return static_cast<QVBoxLayout*>(w->layout());
}

// An edit dialog: heading with a close cross, the body, "Cancel" (outlined) and "Save" (filled)
// at the right end. While it is open, profile loads leave the edited values alone.
void openEdit(QPointer<ProfileController> c, const QString& heading, QWidget* body, std::function<void()> onSave,
              std::function<void()> onCancel = closeCurrentRoute) {
    // Set before the dialog is shown, so no load can slip in between; the callback given last to
    // the dialog resets it. The controller is used unchecked here, so callers must pass a live
    // one, as afterReload() does.
    c->setEditing(true);
    // The slots are crossed on purpose of layout: the dialog's confirm slot carries "Cancel" and
    // its cancel slot carries "Save". A new handler has to go into the slot matching the button
    // text, not the slot's name.
    DialogVeltaro::confirmationDialog(MainAxisAlignment::End,
                                      {.titleHeading = heading,
                                       .column = body,
                                       .stringConfirm = QStringLiteral("Cancel"),
                                       .onConfirm = std::move(onCancel),
                                       .stringCancel = QStringLiteral("Save"),
                                       .onCancel = std::move(onSave),
                                       .barrierDismissible = false},
                                      [c] {
                                          // The dialog can outlast the controller, hence the
                                          // check.
                                          if (c) c->setEditing(false);
                                      });
}

// Closes the dialog, then saves all six personal values.
void closeAndSave(QPointer<ProfileController> c) {
    // Closing comes before the check, so the dialog goes away even if the controller no longer
    // exists; only the save is skipped then.
    closeCurrentRoute();
    if (c) c->upgradeProfil();
}

// Reloads the profile and then calls open with a live controller, so a dialog starts from the
// stored values and not from an earlier abandoned edit. The parameters are taken by value because
// the coroutine's frame has to own them across the wait; references to a caller's locals would
// dangle.
QCoro::Task<> afterReload(QPointer<ProfileController> c, std::function<void(QPointer<ProfileController>)> open) {
    if (!c) co_return;
    // Taken before the wait and tested after it: if the controller's life ended during the fetch,
    // no dialog opens. This is why the open callbacks may use c without a check, while their
    // button handlers, which run later, test it again.
    const qb::OwnTicket life = c->ownTicket();
    co_await c->fetchProfil();
    if (!life.lives()) co_return;
    open(c);
}

// The input edits the controller's own text field, so nothing has to be copied back on Save.
// objectName must be a Latin-1 literal.
InputVeltaroText* nameInput(TextEditingController* field, const QString& label, const char* objectName,
                            bool optional = false) {
    auto* in = new InputVeltaroText({.controller = field, .label = label, .width = 0, .optional = optional});
    in->setObjectName(QLatin1String(objectName));
    return in;
}

}  // namespace

bool ProfilDialogs::phoneTextAllowed(const QString& text) {
    // Allows digits, plus, minus, round brackets and white space, in any order and number. "+62
    // (812) 345-678" passes and "+62x" does not. The empty text passes too, so the field can be
    // cleared; the phone dialog's Save does the check for emptiness. Being static, the pattern is
    // compiled once.
    static const QRegularExpression pattern(QStringLiteral("^[\\d\\+\\-\\(\\)\\s]*$"));
    return pattern.match(text).hasMatch();
}

// Returns a round, fixed-size picture without a parent; the caller has to put it into a layout,
// which then gives it an owner. The profile card uses it at 120 and the account dialog at 130.
QWidget* ProfilDialogs::picture(const QString& url, int size) {
    auto* picture = new NetworkPicture;
    picture->setObjectName(QStringLiteral("profilePicture"));
    picture->setFixedSize(size, size);
    picture->setCacheGroup(QStringLiteral("Profil"));
    picture->setFit(NetworkPicture::Fit::Cover);
    picture->setCircle(true);
    picture->setFallbackSvg(QStringLiteral("assets/icons/ic_person_empty.svg"));
    picture->setUrl(url);
    return picture;
}

void ProfilDialogs::editAccount(QPointer<ProfileController> controller) {
    // The returned task is dropped here and in the other edit functions: a QCoro task starts at
    // once and runs on without its handle, so these functions return before the dialog appears.
    afterReload(controller, [](QPointer<ProfileController> c) {
        QWidget* body = column();
        body->setObjectName(QStringLiteral("editAccountBody"));
        body->setMinimumWidth(400);
        auto* l = layoutOf(body);
        l->addWidget(picture(c->dataProfil().picture.value_or(QString()), 130), 0, Qt::AlignHCenter);
        auto* change = new TextButtonVeltaro(
            {.text = QStringLiteral("Change Photo profil"), .textStyle = headingB5.copyWith(KitColor::brandRed)});
        change->setObjectName(QStringLiteral("changePhotoButton"));
        l->addWidget(change, 0, Qt::AlignHCenter);
        l->addWidget(nameInput(c->firstName, QStringLiteral("First Name"), "firstNameInput"));
        l->addWidget(nameInput(c->middleName, QStringLiteral("Middle Name (optional)"), "middleNameInput", true));
        l->addWidget(nameInput(c->lastName, QStringLiteral("Last Name"), "lastNameInput"));
        openEdit(c, QStringLiteral("Edit Account"), body, [c] {
            // Save does nothing, and the dialog stays open, only when first and last name are both
            // empty; one of them is enough, and the middle name does not count.
            if (!c || (c->firstName->text().isEmpty() && c->lastName->text().isEmpty())) return;
            closeAndSave(c);
        });
    });
}

void ProfilDialogs::editPhone(QPointer<ProfileController> controller) {
    afterReload(controller, [](QPointer<ProfileController> c) {
        QWidget* body = column();
        body->setMinimumWidth(400);
        // The formatter filters what is typed, while the Save handler below refuses an empty
        // number and leaves the dialog open.
        auto* in = new InputVeltaroText({.controller = c->phoneNumber,
                                         .label = QStringLiteral("Phone Number"),
                                         .hint = QStringLiteral("+62 812 3456 7890"),
                                         .width = 0,
                                         .keyboardType = KeyboardType::Phone,
                                         .maxLines = 1,
                                         .inputFormatters = {std::make_shared<PhoneFilter>()}});
        in->setObjectName(QStringLiteral("phoneInput"));
        layoutOf(body)->addWidget(in);
        openEdit(c, QStringLiteral("Edit Phone Number"), body, [c] {
            if (!c || c->phoneNumber->text().isEmpty()) return;
            closeAndSave(c);
        });
    });
}

void ProfilDialogs::editDateOfBirth(QPointer<ProfileController> controller) {
    afterReload(controller, [](QPointer<ProfileController> c) {
        c->isCalender = 1;  // opens on the year view
        QWidget* body = column();
        // The picker is given the controller itself, so the chosen date lives there and Save needs
        // no value from the widget.
        auto* picker = DateVeltaro::of(*c);
        picker->setObjectName(QStringLiteral("dateOfBirthPicker"));
        picker->setFixedSize(250, 250);
        layoutOf(body)->addWidget(picker, 0, Qt::AlignHCenter);
        openEdit(c, QStringLiteral("Date of Birth"), body, [c] { closeAndSave(c); });
    });
}

void ProfilDialogs::editGender(QPointer<ProfileController> controller) {
    afterReload(controller, [](QPointer<ProfileController> c) {
        QWidget* body = column();
        body->setMinimumWidth(400);
        QList<DropdownItem> items;
        for (const QString& g : c->genderOptions) items.append(stringDropdownItem(g));
        // A gender that is not among the options, such as an empty one, is passed as an invalid
        // QVariant, so that no item is preselected and the hint can show.
        const QVariant value = c->genderOptions.contains(c->gender()) ? QVariant(c->gender()) : QVariant();
        auto* dropdown = new DropdownVeltaro({.items = items,
                                              .value = value,
                                              .onChanged = [c](const QVariant& v) {
                                                  if (c) c->gender = v.toString();
                                              },
                                              .hint = QStringLiteral("Select Gender")});
        dropdown->setObjectName(QStringLiteral("genderDropdown"));
        layoutOf(body)->addWidget(dropdown);
        // The only edit dialog with its own cancel handler: choosing an item has already changed
        // the controller's gender, so Cancel must undo it.
        openEdit(
            c, QStringLiteral("Gender"), body, [c] { closeAndSave(c); },
            [c] {
                // Puts back the gender of the stored record, or an empty text if it has none,
                // before the dialog closes.
                if (c) c->gender = c->dataProfil().gender.value_or(QString());
                closeCurrentRoute();
            });
    });
}

void ProfilDialogs::logOutQuestion() {
    // Here the confirm slot really holds the confirming button, unlike in openEdit(). No
    // controller is needed, so the question also works without one.
    DialogVeltaro::confirmationDialog(MainAxisAlignment::Center,
                                      {.title = QStringLiteral("Are you sure to Logout?"),
                                       .stringConfirm = QStringLiteral("Logout"),
                                       .onConfirm = [] { logOutAction(); },
                                       .stringCancel = QStringLiteral("Cancel"),
                                       .onCancel = closeCurrentRoute,
                                       .barrierDismissible = false});
}

namespace {

// The password input of the second delete dialog; its text is shown while `shown` is true.
InputVeltaroText* passwordInput(ProfileController* c, TextEditingController* field, qb::Rx<bool>& shown,
                                std::function<void()> toggle, const QString& label, const char* objectName,
                                TextValidator validator = {}) {
    // The eye button does not change the input itself. Its click runs toggle, which is expected to
    // flip the flag behind shown; the listener then runs apply, which sets echo mode and icon
    // together so that they cannot disagree.
    auto* eye = new EyeButton;
    eye->setObjectName(QLatin1String(objectName) + QStringLiteral("Eye"));
    auto* in = new InputVeltaroText({.controller = field,
                                     .label = label,
                                     .width = 300,
                                     .obscureText = true,
                                     .suffix = eye,
                                     .validator = std::move(validator)});
    in->setObjectName(QLatin1String(objectName));
    QPointer<InputVeltaroText> guard(in);
    // The lambda keeps a reference to the flag, so shown must be a member of the controller, as at
    // both calls, and never a local variable.
    auto apply = [guard, eye, &shown] {
        if (!guard) return;
        // The cast yields null if the editor is not a single-line edit; the echo mode is then left
        // alone and only the icon changes.
        if (auto* line = qobject_cast<QLineEdit*>(guard->editor()))
            line->setEchoMode(shown() ? QLineEdit::Normal : QLineEdit::Password);
        eye->setRevealed(shown());
    };
    QObject::connect(eye, &QAbstractButton::clicked, in, std::move(toggle));
    shown.listen(in, apply);
    // Applies the current flag right away, so the input is correct before the first toggle.
    apply();
    Q_UNUSED(c);
    return in;
}

void openPasswordDialog(QPointer<ProfileController> c, int questionRoute) {
    // The inputs belong to the controller and outlive the dialog, so text and visibility from an
    // earlier attempt are reset before the new inputs are bound to them. The caller must have
    // checked c, as the question dialog does.
    c->passwordInput->clear();
    c->passwordConfirmationInput->clear();
    c->showPassword = false;
    c->showConfirmationPassword = false;
    QWidget* body = column();
    auto* l = layoutOf(body);
    l->addWidget(passwordInput(c, c->passwordInput, c->showPassword, [c] { if (c) c->togglePassword(); },
                               QStringLiteral("Password"), "deletePasswordInput"),
                 0, Qt::AlignHCenter);
    // Compares with the password as it stands when the check runs. An empty confirmation counts as
    // a mismatch even if the password is empty too, and so does a controller that is gone.
    TextValidator matches = [c](const QString& text) -> std::optional<QString> {
        if (text.isEmpty() || !c || text != c->passwordInput->text()) return QStringLiteral("Passwords does not match");
        return std::nullopt;
    };
    l->addWidget(passwordInput(c, c->passwordConfirmationInput, c->showConfirmationPassword,
                               [c] { if (c) c->toggleConfirmationPassword(); }, QStringLiteral("Confirm Password"),
                               "deletePasswordConfirmationInput", matches),
                 0, Qt::AlignHCenter);
    // The button is built before the dialog has an id, so both share this cell: it starts at -1,
    // is filled when the dialog call returns, and is read only when the button is pressed.
    auto routeId = std::make_shared<int>(-1);
    auto* go = new ElevatedVeltaroButton({.text = QStringLiteral("Continue, to delete my account"),
                                          .textStyle = headingB5,
                                          .textColor = KitColor::white,
                                          .backgroundColor = KitColor::brandRed,
                                          .onPressed = [c, routeId, questionRoute] {
                                              auto& nav = qb::Navigator::instance();
                                              // Closes the password form first and then the
                                              // question beneath it, each by its own id, before
                                              // the deletion is requested from the controller.
                                              nav.popRoute(*routeId);
                                              nav.popRoute(questionRoute);
                                              if (c) c->deleteAccount();
                                          },
                                          .width = 300});
    go->setObjectName(QStringLiteral("continueDeleteButton"));
    l->addSpacing(8);
    l->addWidget(go, 0, Qt::AlignHCenter);
    *routeId = DialogVeltaro::confirmationDialog(MainAxisAlignment::Center,
                                                 {.titleHeading = QStringLiteral("Delete Account"),
                                                  .column = body,
                                                  .hide = false,
                                                  .barrierDismissible = false});
}

}  // namespace

void ProfilDialogs::deleteAccountQuestion(QPointer<ProfileController> c) {
    // The same late-filled id as in openPasswordDialog(): the confirm handler reads it at the
    // press and passes it on by value. The question is not closed there, since the password form
    // closes both once the user continues.
    auto questionRoute = std::make_shared<int>(-1);
    *questionRoute = DialogVeltaro::confirmationDialog(
        MainAxisAlignment::SpaceBetween,
        {.titleHeading = QStringLiteral("Delete Account"),
         .title = QStringLiteral("Are you sure want to delete your account?"),
         .desc = QStringLiteral("Once you delete your account here you may lose access to it everywhere. \n"
                                "And if you delete your account now, it may not be possible to sign up again \n"
                                "for several days."),
         .icon = QStringLiteral("assets/icons/ic_deleteaccount.svg"),
         .sizeicon = 150,
         .stringConfirm = QStringLiteral("Yes, delete my account"),
         .onConfirm = [c, questionRoute] {
             if (c) openPasswordDialog(c, *questionRoute);
         },
         .stringCancel = QString::fromUtf8("Nope, I\u2019ll give it another try"),
         .onCancel = closeCurrentRoute,
         .barrierDismissible = false});
}
