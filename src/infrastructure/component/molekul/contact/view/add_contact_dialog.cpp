/*
 * Builds the contact form, whose fields are bound to the controller, so entered values live there
 * and not in the dialog. show() puts the form into the dialog frame and hands the save callback
 * nothing but the controller. An e-mail text that passes isLookupText() starts a look-up; the form
 * does not wait for it but redraws picture and mark when the controller's values change. As the
 * fields also take their starting values from the controller, it has to be prepared before show()
 * is called.
 */
#include "infrastructure/component/molekul/contact/view/add_contact_dialog.h"

#include "infrastructure/component/atom/avatar/network_avatar.h"
#include "infrastructure/component/atom/dialog/dialog_veltaro.h"
#include "infrastructure/component/atom/dropdown/dropdown_veltaro.h"
#include "infrastructure/component/atom/loading/loading_veltaro.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/ion/size.h"
#include "platform/navigator.h"
#include "presentation/contact/controllers/contact_controller.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <memory>

namespace {


// The e-mail's end mark keeps its colours also inside a read-only (disabled) field.
class Mark : public KitLabel {
protected:
    // QLabel greys its pixmap when disabled; drawing the pixmap directly avoids that.
    void paintEvent(QPaintEvent*) override {
        const QPixmap pm = pixmap();
        if (pm.isNull()) return;
        QPainter p(this);
        // The size is taken in logical units: a pixmap of 40 device pixels at ratio 2 counts as
        // 20, which leaves an offset of (24 - 20) / 2 = 2 on either side of the 24 wide mark.
        const QSizeF size = pm.deviceIndependentSize();
        p.drawPixmap(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), pm);
    }
};

QLabel* svgLabel(const QString& asset, int width, const char* name) {
    auto* l = new KitLabel;
    l->setObjectName(QString::fromLatin1(name));
    l->setPixmap(Assets::svg(asset, width, std::nullopt, 2.0));
    l->setAlignment(Qt::AlignCenter);
    return l;
}

}  // namespace

int AddContactDialog::show(ContactController* c, Options o, Save onSave) {
    // Filled in only after the dialog has been shown, which is later than the callbacks are made;
    // sharing the integer lets them read the final route when pressed.
    auto route = std::make_shared<int>(0);
    // The dialog can stay open for long, so the save callback holds the controller weakly and
    // skips the save if it is gone.
    QPointer<ContactController> guard = c;
    DialogVeltaro::Options d;
    d.titleHeading = o.heading;
    // The options are copied, not moved, because onCancel and closeOnSave are still read below.
    d.column = new AddContactDialog(c, o);
    d.stringConfirm = QStringLiteral("Cancel");
    // A caller's own callback replaces the closing altogether, so it has to pop the route itself
    // if the dialog is to go away.
    if (o.onCancel) d.onConfirm = o.onCancel;
    else d.onConfirm = [route] { qb::Navigator::instance().popRoute(*route); };
    d.stringCancel = QStringLiteral("Save");
    // This is the "Save" button, which sits in the dialog's cancel slot. With closeOnSave false
    // the dialog stays open and the save has to close it. The task returned by onSave is not
    // awaited; a QCoro task starts at once and runs on by itself.
    d.onCancel = [route, guard, onSave, close = o.closeOnSave] {
        if (close) qb::Navigator::instance().popRoute(*route);
        if (guard && onSave) onSave(guard);
    };
    d.barrierDismissible = false;
    *route = DialogVeltaro::confirmationDialog(MainAxisAlignment::End, d);
    return *route;
}

AddContactDialog::AddContactDialog(ContactController* c, Options o, QWidget* parent)
    : QWidget(parent), controller_(c), o_(std::move(o)) {
    setObjectName(QStringLiteral("addContactDialog"));
    setMinimumWidth(420);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 10, 0, 10);
    column->setSpacing(0);
    picture_ = new QWidget;
    picture_->setObjectName(QStringLiteral("addContactPicture"));
    // As high as the avatar and the placeholder are wide, so changing between spinner, placeholder
    // and picture does not shift the fields below.
    picture_->setFixedHeight(120);
    auto* pictureBox = new QVBoxLayout(picture_);
    pictureBox->setContentsMargins(0, 0, 0, 0);
    column->addWidget(picture_);
    paddingItem.addTo(column);
    // Without a controller the form ends with the empty picture box. mark_ stays null then, which
    // is why updateMark() must not be reached on this path.
    if (!c) return;

    auto* name = new InputVeltaroText({.controller = c->aliasController.current(), .label = QStringLiteral("Name"),
                                       .width = 0});
    name->setObjectName(QStringLiteral("addContactName"));
    column->addWidget(name);
    paddingEnterMid.addTo(column);

    mark_ = new Mark;
    mark_->setObjectName(QStringLiteral("addContactEmailMark"));
    mark_->setFixedSize(24, 24);
    QPointer<ContactController> guard = c;
    auto* email = new InputVeltaroText({.controller = c->emailController.current(),
                                        .label = QStringLiteral("Email"),
                                        .width = 0,
                                        .readOnly = o_.emailReadOnly ? std::optional<bool>(true) : std::nullopt,
                                        .keyboardType = KeyboardType::Email,
                                        .onChanged = [guard](const QString& text) {
                                            // Checked on each change, so half-typed text that is
                                            // no look-up text starts nothing. The address is
                                            // looked up in lower case, while the text in the field
                                            // stays as typed.
                                            if (guard && ContactController::isLookupText(text))
                                                guard->checkEmailContact(text.toLower());
                                        },
                                        .suffix = mark_});
    email->setObjectName(QStringLiteral("addContactEmail"));
    column->addWidget(email);
    // Without this option note_ stays null, so its users have to test it.
    if (o_.registrationNote) {
        note_ = new KitLabel(QStringLiteral(
            "Currently the account has not been registered,\nthe account will be automatically registered into the system"));
        note_->setObjectName(QStringLiteral("addContactRegistrationNote"));
        note_->setAlignment(Qt::AlignLeft);
        TextStyle{9, QFont::Normal, KitColor::brandRed}.applyTo(note_);
        column->addSpacing(4);
        column->addWidget(note_);
    }
    paddingEnterMid.addTo(column);

    // An empty type is handed over as an invalid QVariant, meaning nothing is selected, rather
    // than as a selected empty string. The relation below is treated the same way.
    auto* type = new DropdownVeltaro({.label = QStringLiteral("Contact Type"),
                                      .items = stringDropdownItems(c->contactTypes),
                                      .value = c->contactType().isEmpty() ? QVariant() : QVariant(c->contactType()),
                                      .onChanged = [guard](const QVariant& v) {
                                          if (guard) guard->contactType = v.toString();
                                      },
                                      .hint = QStringLiteral("Select Contact Type")});
    type->setObjectName(QStringLiteral("addContactType"));
    column->addWidget(type);
    paddingEnterMid.addTo(column);
    auto* relation = new DropdownVeltaro({.label = QStringLiteral("Relation"),
                                          .items = stringDropdownItems(c->contactRelations),
                                          .value = c->contactRelation().isEmpty() ? QVariant()
                                                                                  : QVariant(c->contactRelation()),
                                          .onChanged = [guard](const QVariant& v) {
                                              if (guard) guard->contactRelation = v.toString();
                                          },
                                          .hint = QStringLiteral("Select Relation")});
    relation->setObjectName(QStringLiteral("addContactRelation"));
    column->addWidget(relation);

    c->isCheckingEmail.listen(this, [this] { updatePicture(); });
    c->selectedUserPicture.listen(this, [this] { updatePicture(); });
    c->isEmailFound.listen(this, [this] { updateMark(); });
    // Shows what the controller already holds, for instance a user found before the dialog was
    // opened.
    updatePicture();
    updateMark();
}

void AddContactDialog::updatePicture() {
    auto* box = static_cast<QVBoxLayout*>(picture_->layout());
    // takeAt() hands the layout item to the caller but leaves the widget with its parent, so both
    // have to be disposed of. The widget is hidden at once because its deletion waits for the
    // event loop.
    while (QLayoutItem* item = box->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    ContactController* c = controller_;
    if (!c) return;
    QWidget* shown = nullptr;
    // A running look-up comes before the picture, so the picture of the previously found user is
    // not shown for a new address.
    if (c->isCheckingEmail()) {
        shown = new LoadingVeltaro;
        shown->setObjectName(QStringLiteral("addContactSpinner"));
    } else if (c->selectedUserPicture().isEmpty()) {
        shown = svgLabel(QString::fromLatin1(kPersonEmptyIcon), 120, "addContactPlaceholder");
    } else {
        auto* avatar = new NetworkAvatar(120);
        avatar->setObjectName(QStringLiteral("addContactAvatar"));
        avatar->setUrl(c->selectedUserPicture());
        shown = avatar;
    }
    box->addWidget(shown, 0, Qt::AlignCenter);
}

void AddContactDialog::updateMark() {
    ContactController* c = controller_;
    const bool found = c && c->isEmailFound();
    // With no user found, markAlways true shows the false mark and markAlways false shows none.
    // The note goes the opposite way to a find: it is visible just while nobody is found.
    mark_->setVisible(found || o_.markAlways);
    if (note_) note_->setVisible(!found);
    const QString icon = found ? QStringLiteral("assets/icons/ic_check_true.svg")
                               : QStringLiteral("assets/icons/ic_check_false.svg");
    mark_->setPixmap(Assets::svg(icon, 20, std::nullopt, 2.0));
    mark_->setProperty("found", found);
}
