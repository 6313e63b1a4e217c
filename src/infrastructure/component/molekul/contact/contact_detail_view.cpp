/*
 * Shows the open contact's picture, name and form rows, and runs the dialogs that edit or remove
 * the contact. The constructor copies the stored values into the controller's edit fields and then
 * listens to contactDetail, so each new detail goes through rebuild(). The edit dialog works on
 * those controller fields, and saving calls fetchEditContact() without arguments. Removal takes
 * the page's route id along, so that the page is popped only after the server has confirmed.
 */
#include "infrastructure/component/molekul/contact/contact_detail_view.h"

#include "infrastructure/component/atom/avatar/network_avatar.h"
#include "infrastructure/component/atom/button/outlined_veltaro_button.h"
#include "infrastructure/component/atom/dialog/dialog_veltaro.h"
#include "infrastructure/component/atom/dropdown/dropdown_veltaro.h"
#include "infrastructure/component/atom/formlist/form_list.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/size.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/contact/contact_detail.h"
#include "platform/navigator.h"
#include "presentation/contact/controllers/contact_controller.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QCoroTask>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>

namespace {

// Absent fields become empty strings, so the form can show an incomplete contact.
QString shown(const std::optional<QString>& v) {
    return v.value_or(QString());
}


// An empty string becomes an invalid QVariant, meaning nothing chosen, rather than a choice whose
// value is empty.
QVariant choiceOf(const QString& v) {
    return v.isEmpty() ? QVariant() : QVariant(v);
}

// The page stays until the server has removed its contact: a refusal leaves it as it was.
QCoro::Task<> removeThenLeave(QPointer<ContactController> c, int page) {
    if (!c) co_return;
    // The ticket is taken before the wait. If the contact's record has been given up by the time
    // the answer comes, neither the controller nor the navigator is touched.
    const qb::RecordTicket life = c->contact().ticket();
    const bool removed = co_await c->fetchDeleteContact();
    // The page of the contact removed, while it is still the one open.
    if (!life.lives()) co_return;
    // The page is popped by its own id, so the step does not depend on which route is on top when
    // the answer arrives.
    if (removed) qb::Navigator::instance().popRoute(page);
}

OutlinedVeltaroButton* action(const QString& text, const QString& icon, std::function<void()> onPressed,
                              const char* name) {
    auto* b = new OutlinedVeltaroButton({.text = text,
                                         .textStyle = headingSemi5.copyWith(KitColor::brandRed),
                                         .borderColor = KitColor::brandRed,
                                         .onPressed = std::move(onPressed),
                                         .shape = 6,
                                         .height = 40,
                                         .icon = icon,
                                         .iconWidth = 18});
    b->setObjectName(QString::fromLatin1(name));
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

}  // namespace

ContactDetailView::ContactDetailView(ContactController* c, QWidget* parent) : QWidget(parent), controller_(c) {
    setObjectName(QStringLiteral("ContactDetailView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 30, 20, 20);
    column->setSpacing(0);
    picture_ = new NetworkAvatar(130);
    picture_->setObjectName(QStringLiteral("contactDetailPicture"));
    picture_->setCacheGroup(ContactDetail::kCacheGroup);
    column->addWidget(picture_, 0, Qt::AlignHCenter);
    paddingItem.addTo(column);
    name_ = new KitLabel;
    name_->setObjectName(QStringLiteral("contactDetailName"));
    name_->setAlignment(Qt::AlignCenter);
    name_->setWordWrap(true);
    headingB2.copyWith(KitColor::darkText).applyTo(name_);
    column->addWidget(name_);
    paddingItem.addTo(column);
    // The form rows are made anew with each detail: a row shows the value it was made with.
    rows_ = new QWidget;
    rows_->setObjectName(QStringLiteral("contactDetailRows"));
    auto* rows = new QVBoxLayout(rows_);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    column->addWidget(rows_);
    paddingEnterMid.addTo(column);
    QPointer<ContactController> guard = c;
    column->addWidget(action(QStringLiteral("Edit Contact Profile"), QStringLiteral("assets/icons/ic_pencil.svg"),
                             [guard] {
                                 if (guard) showEditDialog(guard);
                             },
                             "contactEditProfile"));
    paddingEnterMid.addTo(column);
    column->addWidget(action(QStringLiteral("Remove Contact"), QStringLiteral("assets/icons/ic_delete.svg"),
                             [guard] {
                                 // The id is read at the click, before the dialog is pushed, so
                                 // that it names this page and can be popped after the removal.
                                 if (guard) showRemoveDialog(guard, qb::Navigator::instance().currentPageRouteId());
                             },
                             "contactRemove"));
    column->addStretch();
    // Without a controller the panel stays with an empty name and no rows.
    if (!c) return;

    // The edit fields start from the stored values each time the page opens.
    const auto& detail = c->contact().contactDetail();
    // The field is renewed before the text is set, because the edit dialog later takes whatever
    // current() returns.
    c->emailController.renew();
    c->emailController.current()->setText(detail.user ? shown(detail.user->email) : QString());
    c->contactType = shown(detail.type);
    c->contactRelation = shown(detail.relation);
    // Only the display follows later details; the edit fields filled above are not written again
    // by rebuild().
    c->contact().contactDetail.listen(this, [this] { rebuild(); });
    rebuild();
}

void ContactDetailView::rebuild() {
    ContactController* c = controller_;
    if (!c) return;
    const auto& detail = c->contact().contactDetail();
    picture_->setUrl(detail.user ? shown(detail.user->picture) : QString());
    name_->setText(ContactController::fullName(detail));
    // The cast holds because the constructor gave rows_ a QVBoxLayout; another layout type there
    // would need a change here.
    auto* rows = static_cast<QVBoxLayout*>(rows_->layout());
    // Empties the layout completely, including the spacers between the rows, which have no widget
    // but whose items still need deleting.
    while (QLayoutItem* item = rows->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->setParent(nullptr);  // out of lookups at once
            w->deleteLater();
        }
        delete item;
    }
    auto row = [rows](const QString& label, const QString& v, const char* name) {
        // The literal text "null" is shown as an empty value, just like an absent field.
        auto* r = new FormList({.label = label, .value = v == u"null" ? QString() : v});
        r->setObjectName(QString::fromLatin1(name));
        rows->addWidget(r);
        paddingEnterMid.addTo(rows);
        return r;
    };
    // The three pointers are set anew on every rebuild, as the rows they pointed to before are on
    // their way to deletion. A row pointer must not be kept across a change of the detail.
    email_ = row(QStringLiteral("E-mail"), detail.user ? shown(detail.user->email) : QString(), "contactDetailEmail");
    type_ = row(QStringLiteral("Contact Type"), shown(detail.type), "contactDetailType");
    relation_ = row(QStringLiteral("Relation"), shown(detail.relation), "contactDetailRelation");
}

int ContactDetailView::showEditDialog(ContactController* c) {
    // The callbacks are made before the dialog has a route id. They share this int, which starts
    // at 0 and is filled once confirmationDialog() returns, so a click finds the real id.
    auto route = std::make_shared<int>(0);
    QPointer<ContactController> guard = c;
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("editContactDialog"));
    content->setMinimumWidth(420);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 10, 0, 10);
    column->setSpacing(0);
    const auto& detail = c->contact().contactDetail();
    const QString picture = detail.user ? shown(detail.user->picture) : QString();
    if (picture.isEmpty()) {
        auto* box = new KitLabel;
        box->setObjectName(QStringLiteral("editContactPlaceholder"));
        box->setPixmap(Assets::svg(QStringLiteral("assets/icons/ic_box_person.svg"), 100, std::nullopt, 2.0));
        column->addWidget(box, 0, Qt::AlignHCenter);
    } else {
        auto* avatar = new NetworkAvatar(120);
        avatar->setObjectName(QStringLiteral("editContactPicture"));
        avatar->setCacheGroup(ContactDetail::kCacheGroup);
        avatar->setUrl(picture);
        column->addWidget(avatar, 0, Qt::AlignHCenter);
    }
    paddingItem.addTo(column);
    // The address can be read but not changed here; its text was put into the controller when the
    // panel was built.
    auto* email = new InputVeltaroText({.controller = c->emailController.current(),
                                        .label = QStringLiteral("Email"),
                                        .width = 0,
                                        .readOnly = true,
                                        .keyboardType = KeyboardType::Email});
    email->setObjectName(QStringLiteral("editContactEmail"));
    column->addWidget(email);
    paddingEnterMid.addTo(column);
    // A choice is written to the controller at once, not at "Save", so fetchEditContact() needs no
    // values from the dialog. The callback checks the guard, because the dialog does not own the
    // controller.
    auto* type = new DropdownVeltaro({.label = QStringLiteral("Contact Type"),
                                      .items = stringDropdownItems(c->contactTypes),
                                      .value = choiceOf(c->contactType()),
                                      .onChanged = [guard](const QVariant& v) {
                                          if (guard) guard->contactType = v.toString();
                                      },
                                      .hint = QStringLiteral("Select Contact Type")});
    type->setObjectName(QStringLiteral("editContactType"));
    column->addWidget(type);
    paddingEnterMid.addTo(column);
    auto* relation = new DropdownVeltaro({.label = QStringLiteral("Relation"),
                                          .items = stringDropdownItems(c->contactRelations),
                                          .value = choiceOf(c->contactRelation()),
                                          .onChanged = [guard](const QVariant& v) {
                                              if (guard) guard->contactRelation = v.toString();
                                          },
                                          .hint = QStringLiteral("Select Relation")});
    relation->setObjectName(QStringLiteral("editContactRelation"));
    column->addWidget(relation);

    DialogVeltaro::Options d;
    d.titleHeading = QStringLiteral("Edit Contact Profile");
    d.column = content;
    // The two slots are used the other way round from their names: the confirm button reads
    // "Cancel" and only closes, while the cancel button reads "Save" and does the work. Keep each
    // text with its callback when changing either.
    d.stringConfirm = QStringLiteral("Cancel");
    d.onConfirm = [route] { qb::Navigator::instance().popRoute(*route); };
    d.stringCancel = QStringLiteral("Save");
    d.onCancel = [route, guard] {
        // The dialog is closed before the request starts, so it does not stay open while the
        // server answers.
        qb::Navigator::instance().popRoute(*route);
        if (guard) guard->fetchEditContact();
    };
    // A click beside the dialog does not close it, so an edit is ended by one of the buttons.
    d.barrierDismissible = false;
    *route = DialogVeltaro::confirmationDialog(MainAxisAlignment::End, d);
    return *route;
}

// `page` is the route to leave after the removal, not the dialog's own; the dialog's id is what
// this returns.
int ContactDetailView::showRemoveDialog(ContactController* c, int page) {
    auto route = std::make_shared<int>(0);
    QPointer<ContactController> guard = c;
    DialogVeltaro::Options d;
    d.title = QStringLiteral("Delete Contact");
    d.desc = QStringLiteral("Are you sure to delete this contact ?");
    d.stringConfirm = QStringLiteral("Cancel");
    d.onConfirm = [route] { qb::Navigator::instance().popRoute(*route); };
    // As in the edit dialog, the cancel slot carries the action: "Delete" sits here and "Cancel"
    // in the confirm slot.
    d.stringCancel = QStringLiteral("Delete");
    d.onCancel = [route, guard, page] {
        // The dialog goes as a route, so a showing snackbar cannot take a step.
        qb::Navigator::instance().popRoute(*route);
        // The returned task is dropped on purpose: a QCoro task starts at once and runs on without
        // its Task object. The page stays visible below until the removal is confirmed.
        if (guard) removeThenLeave(guard, page);
    };
    d.barrierDismissible = false;
    *route = DialogVeltaro::confirmationDialog(MainAxisAlignment::Center, d);
    return *route;
}
