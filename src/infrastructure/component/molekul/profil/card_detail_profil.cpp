/*
 * Lays out the profile record as a scrollable column and recreates that column whenever the record
 * or the role changes. Change notices do not rebuild directly: they set a pending flag and queue a
 * single rebuild() for the next turn of the event loop. The rows show values read at rebuild time,
 * and their buttons open the dialogs of ProfilDialogs, which work on the controller. A saved value
 * therefore appears here only through a new change notice, not by the dialog writing to a row.
 */
#include "infrastructure/component/molekul/profil/card_detail_profil.h"

#include "infrastructure/component/atom/button/outlined_veltaro_button.h"
#include "infrastructure/component/atom/button/text_button_veltaro.h"
#include "infrastructure/component/atom/formlist/form_list.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/profil/profil_dialogs.h"
#include "presentation/profil/controllers/profile_controller.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

CardDetailProfil::CardDetailProfil(ProfileController* controller, QWidget* parent)
    : QScrollArea(parent), controller_(controller) {
    setObjectName(QStringLiteral("CardDetailProfil"));
    // The body follows the viewport's width, which goes with the horizontal scroll bar being off:
    // content has to wrap, not scroll sideways.
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    if (controller) {
        // Several fields change in one load: one rebuild on the next turn serves them all.
        auto later = [this] {
            // Example: a load sets the record and then the role. The record's notice queues the
            // rebuild, the role's finds pending_ true and returns, and both values are in place
            // when rebuild() runs.
            if (pending_) return;
            pending_ = true;
            // With this as context object, Qt drops the call if the card is destroyed first.
            QTimer::singleShot(0, this, [this] {
                // Cleared before rebuilding, so that a change arriving during rebuild() can queue
                // another one instead of being lost.
                pending_ = false;
                rebuild();
            });
        };
        controller->dataProfil.listen(this, later);
        controller->roles.listen(this, later);
    }
    // Built directly the first time, so the card has a body before any change is reported, even
    // with a null controller.
    rebuild();
}

QString CardDetailProfil::fullName(const std::optional<QString>& first, const std::optional<QString>& middle,
                                   const std::optional<QString>& last) {
    // A last name alone is not shown: no first name with the last name "Doe" gives an empty
    // string.
    if (!first || first->isEmpty()) return QString();
    QString name = *first + u' ';
    if (middle && !middle->isEmpty()) name += *middle + u' ';
    name += last.value_or(QString());
    // Removes the blank left over when there is no last name: "Jane" alone becomes "Jane " above
    // and "Jane" here. "Jane" and "Doe" without a middle name give "Jane Doe".
    return name.trimmed();
}

void CardDetailProfil::rebuild() {
    ProfileController* c = controller_;
    if (body_) body_->deleteLater();
    body_ = new QWidget;
    body_->setObjectName(QStringLiteral("cardDetailProfilBody"));
    auto* column = new QVBoxLayout(body_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    // The scroll area takes ownership of the body and deletes the one it held before, so no
    // pointer to a widget of the old body may be kept across a rebuild.
    setWidget(body_);
    // Without a controller, or once it has been destroyed, the card stays an empty column.
    if (!c) return;
    // A reference into the controller's record, meant for this call only; the button callbacks
    // below run later and must not capture it.
    const profile::DataProfil& d = c->dataProfil();
    // The callbacks outlive this call and may outlive the controller, so they carry a pointer that
    // turns null instead of a raw one.
    QPointer<ProfileController> guard(c);

    auto* pencil = new TextButtonVeltaro({.text = QString(),
                                          .onPressed = [guard] { ProfilDialogs::editAccount(guard); },
                                          .icon = QStringLiteral("assets/icons/ic_pencil.svg"),
                                          .iconWidth = 20,
                                          .iconColor = KitColor::brandRed});
    pencil->setObjectName(QStringLiteral("editAccountButton"));
    column->addWidget(pencil, 0, Qt::AlignRight);

    auto* picture = ProfilDialogs::picture(d.picture.value_or(QString()), 120);
    column->addWidget(picture, 0, Qt::AlignHCenter);

    auto* name = new KitLabel(fullName(d.firstName, d.middleName, d.lastName));
    name->setObjectName(QStringLiteral("profileName"));
    name->setAlignment(Qt::AlignCenter);
    name->setWordWrap(true);
    headingB3.applyTo(name);
    column->addWidget(name);

    // An empty onEdit marks a read-only row; lines becomes the row's maxLines and stays 1 unless
    // given.
    struct Row {
        const char* objectName;
        QString label;
        QString value;
        std::function<void()> onEdit;
        int lines = 1;
    };
    // The gender row reads the stored record, not the controller's own gender value that the
    // dropdown changes while its dialog is open, so an unsaved choice does not show up here.
    const QList<Row> rows{
        // Shown whole: a long e-mail takes the lines it needs.
        {"emailRow", QStringLiteral("E-mail"), d.email.value_or(QString()), {}, 4},
        {"phoneRow", QStringLiteral("Phone Number"), d.phone.value_or(QString()),
         [guard] { ProfilDialogs::editPhone(guard); }},
        {"dateOfBirthRow", QStringLiteral("Date of Birth"), c->dateOfBirthText,
         [guard] { ProfilDialogs::editDateOfBirth(guard); }},
        {"genderRow", QStringLiteral("Gender"), d.gender.value_or(QString()),
         [guard] { ProfilDialogs::editGender(guard); }},
        {"rolesRow", QStringLiteral("Roles"), c->roles(), {}},
        {"referralRow", QStringLiteral("Referral Code"), d.referral.value_or(QString()), {}},
    };
    for (const Row& r : rows) {
        FormList::Options o{.label = r.label, .value = r.value, .maxLines = r.lines};
        // Testing the std::function tells whether a handler was given; e-mail, roles and referral
        // code have none and so get no edit option.
        if (r.onEdit) {
            o.edit = true;
            o.onEdit = r.onEdit;
        }
        auto* row = new FormList(o);
        row->setObjectName(QLatin1String(r.objectName));
        // Rows without an edit button return null here. The name is the row's plus "Edit", such as
        // "phoneRowEdit".
        if (row->editButton()) row->editButton()->setObjectName(QLatin1String(r.objectName) + QStringLiteral("Edit"));
        column->addWidget(row);
    }

    column->addSpacing(10);
    // copyWith gives a recoloured copy, leaving the shared headingB5 style as it is for its other
    // users.
    const TextStyle red = headingB5.copyWith(KitColor::brandRed);
    auto* changePassword = new OutlinedVeltaroButton({.text = QStringLiteral("Change Your Password"),
                                                      .textStyle = red,
                                                      .borderColor = KitColor::brandRed,
                                                      .icon = QStringLiteral("assets/icons/ic_pencil.svg"),
                                                      .iconWidth = 16});
    changePassword->setObjectName(QStringLiteral("changePasswordButton"));
    column->addWidget(changePassword);
    auto* logOut = new OutlinedVeltaroButton({.text = QStringLiteral("Log Out"),
                                              .textStyle = red,
                                              .borderColor = KitColor::brandRed,
                                              .onPressed = [] { ProfilDialogs::logOutQuestion(); },
                                              .icon = QStringLiteral("assets/icons/ic_logout.svg"),
                                              .iconWidth = 16});
    logOut->setObjectName(QStringLiteral("logOutButton"));
    column->addWidget(logOut);
    auto* remove = new TextButtonVeltaro({.text = QStringLiteral("Delete Account"),
                                          .textStyle = red,
                                          .onPressed = [guard] { ProfilDialogs::deleteAccountQuestion(guard); }});
    remove->setObjectName(QStringLiteral("deleteAccountButton"));
    column->addWidget(remove, 0, Qt::AlignHCenter);
    // Takes up spare height so the widgets stay together at the top when the card is taller than
    // its content.
    column->addStretch(1);
}
