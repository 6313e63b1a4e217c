/*
 * Fills one scrolling column from the controller's detail record and builds it again from scratch
 * when one of four observed values changes. Changes pass through a single-shot timer, with
 * `pending_` folding those of one event-loop turn into one `rebuild()`. No row is updated in
 * place, so captions, colours and callbacks all date from the last build. The two buttons act
 * through guarded controller pointers, the company one by way of the static dialog functions.
 */
#include "infrastructure/component/molekul/users/view/userdetail/user_detail_view.h"

#include "infrastructure/component/atom/avatar/network_avatar.h"
#include "infrastructure/component/atom/button/outlined_veltaro_button.h"
#include "infrastructure/component/atom/formlist/form_list.h"
#include "infrastructure/component/extentions/string_extension.h"
#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/users/view/userdetail/company_account_dialogs.h"
#include "presentation/users/controllers/users_controller.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QLabel>
#include <QLayoutItem>
#include <QLocale>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QLabel* label(const QString& text, const TextStyle& style, const char* objectName) {
    auto* l = new KitLabel(text);
    l->setObjectName(QLatin1String(objectName));
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    style.applyTo(l);
    return l;
}

// A missing value and an empty one look alike from here on, so callers need only test `isEmpty()`.
QString text(const std::optional<QString>& v) {
    return v.value_or(QString());
}

// A JSON value as text: a string as it is, null or absent as empty.
QString anyText(const qb::Any& v) {
    if (v.is_string()) return QString::fromStdString(v.get<std::string>());
    if (v.is_null()) return QString();
    return QString::fromStdString(v.dump());
}

}  // namespace

// The first name decides: "A", "", "C" gives "A C", while "", "B", "C" gives an empty text, which
// `rebuild()` takes as the sign to show an upline's e-mail instead.
QString UserDetailView::fullName(const QString& first, const QString& middle, const QString& last) {
    if (first.isEmpty()) return QString();
    QStringList parts{first};
    if (!middle.isEmpty()) parts << middle;
    if (!last.isEmpty()) parts << last;
    return parts.join(u' ');
}

// Empty input gives "-", and text that cannot be parsed is returned unchanged. A readable time is
// shown in UTC with English month names whatever the system's language: 14:07 UTC on 5 March 2024
// gives "05 March 2024 14:07".
QString UserDetailView::lastLoginText(const QString& lastLogin) {
    if (lastLogin.isEmpty()) return QStringLiteral("-");
    const auto t = qb::parseIsoDateTime(lastLogin.toStdString(), true);
    if (!t) return lastLogin;
    return QLocale(QLocale::English).toString(t->toUTC(), QStringLiteral("dd MMMM yyyy HH:mm"));
}

UserDetailView::UserDetailView(UsersController* controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("UserDetailView"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the body follow the width of the scroll area, which the word-wrapped labels need in
    // order to break their lines.
    scroll->setWidgetResizable(true);
    auto* body = new QWidget;
    column_ = new QVBoxLayout(body);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(10);
    scroll->setWidget(body);
    outer->addWidget(scroll);
    if (controller) {
        auto later = [this] {
            // A rebuild is already queued and will read the values as they stand then, so further
            // changes in this turn need no timer of their own.
            if (pending_) return;
            pending_ = true;
            // Not inside a button's own press: the column is rebuilt on the next turn.
            QTimer::singleShot(0, this, [this] {
                // Cleared before the rebuild, so that a change signalled while it runs can queue
                // another one.
                pending_ = false;
                rebuild();
            });
        };
        for (auto* s : {controller->detailUser.signal(), controller->companyUser.signal(),
                        controller->isCompanyRegistered.signal(), controller->isViewTree.signal()})
            connect(s, &qb::RxSignal::changed, this, later);
    }
    // The first build is direct, since the connections above only report later changes.
    rebuild();
}

// Empties the column and fills it in display order. With the controller gone it stops after the
// emptying, which leaves a blank column.
void UserDetailView::rebuild() {
    while (QLayoutItem* item = column_->takeAt(0)) {
        // Taking an item out of the layout leaves its widget alive, so both need deleting. The
        // widget goes through `deleteLater()`, which waits for the event loop; the closing stretch
        // has no widget, hence the check.
        if (item->widget()) item->widget()->deleteLater();
        delete item;
    }
    UsersController* c = controller_;
    if (!c) return;
    QPointer<UsersController> guard(c);
    const users::DetailUser& d = c->detailUser();

    const QString picture = text(d.picture);
    // Both branches use the same object name, so the picture is found by one name whether it is
    // the placeholder or the avatar.
    if (picture.isEmpty()) {
        auto* p = new KitLabel;
        p->setObjectName(QStringLiteral("userDetailPicture"));
        p->setPixmap(Assets::svg(QStringLiteral("assets/icons/ic_person_empty.svg"), 120, std::nullopt, 2.0));
        column_->addWidget(p, 0, Qt::AlignHCenter);
    } else {
        auto* a = new NetworkAvatar(120);
        a->setObjectName(QStringLiteral("userDetailPicture"));
        a->setCacheGroup(QStringLiteral("Users"));
        a->setUrl(picture);
        column_->addWidget(a, 0, Qt::AlignHCenter);
    }
    column_->addWidget(label(fullName(text(d.firstName), text(d.middleName), text(d.lastName)),
                             headingB3.copyWith(KitColor::darkText), "userDetailName"));
    column_->addWidget(label(QStringLiteral("Last on the app:"), regular5.copyWith(KitColor::grey), "lastOnAppLabel"));
    column_->addWidget(label(lastLoginText(text(d.lastLogin)), headingSemi5.copyWith(KitColor::darkText), "lastOnApp"));

    auto row = [&](const char* objectName, const QString& caption, const QString& value, int lines = 1) {
        auto* f = new FormList({.label = caption, .value = value, .maxLines = lines});
        f->setObjectName(QLatin1String(objectName));
        column_->addWidget(f);
    };
    row("referralRow", QStringLiteral("Referal Code"), text(d.referral));
    QStringList roles;
    for (const auto& r : d.roles) roles << text(r.name);
    // One line is allowed per role, matching the line breaks: three roles give 3. With no roles
    // `qMax` still leaves one line.
    row("rolesRow", QStringLiteral("Roles"), roles.join(u'\n'), qMax(1, int(roles.size())));
    QString upline;
    // The name is tried first, then the e-mail; without an upline the row stays empty. The
    // upline's middle name is a JSON value, unlike the user's own, so it goes through `anyText()`.
    if (d.upline) {
        upline = fullName(text(d.upline->firstName), anyText(d.upline->middleName), text(d.upline->lastName));
        if (upline.isEmpty()) upline = text(d.upline->email);
    }
    row("uplineRow", QStringLiteral("Upline"), upline);
    row("companyRow", QStringLiteral("Company"), StringExtension::toTitleCase(c->companyUser()));

    column_->addWidget(label(QStringLiteral("Network"), regular5.copyWith(KitColor::grey), "networkLabel"));
    // Counts the entries of the `downlines` list itself; anything nested below them is not added.
    column_->addWidget(
        label(QString::number(d.downlines.size()), headingB1.copyWith(KitColor::darkText), "downlineCount"));
    column_->addWidget(label(QStringLiteral("Connected"), regular5.copyWith(KitColor::darkText), "connectedLabel"));

    // The caption is fixed at build time, but the press negates the value held at that moment. The
    // `isViewTree` signal then brings a rebuild with the other caption.
    auto* tree = new OutlinedVeltaroButton({.text = c->isViewTree() ? QStringLiteral("Hide Tree") : QStringLiteral("View Tree"),
                                            .textStyle = headingSemi5.copyWith(KitColor::darkText),
                                            .borderColor = KitColor::darkText,
                                            .onPressed =
                                                [guard] {
                                                    if (guard) guard->setViewTree(!guard->isViewTree());
                                                },
                                            .height = 40});
    tree->setObjectName(QStringLiteral("viewTreeButton"));
    column_->addWidget(tree);
    // Captured by value below, so the press opens the dialog that the visible caption promises,
    // even if the flag has changed and the rebuild is still queued.
    const bool registered = c->isCompanyRegistered();
    auto* company = new OutlinedVeltaroButton(
        {.text = registered ? QStringLiteral("Delete Company") : QStringLiteral("Register Company"),
         .textStyle = headingSemi5.copyWith(registered ? KitColor::brandRed : KitColor::darkText),
         .borderColor = registered ? KitColor::brandRed : KitColor::darkText,
         .onPressed = [guard, registered] { registered ? openDeleteCompany(guard) : openRegisterCompany(guard); },
         .height = 40});
    company->setObjectName(QStringLiteral("companyButton"));
    column_->addWidget(company);
    // Takes up the spare height, so the rows stay together at the top when the area is taller than
    // they are.
    column_->addStretch();
}

// Opens nothing without a controller, because the references are read from it at once. `chosen` is
// the address of the controller's own field, not a copy, and `onRegister` therefore passes no
// choice along.
void UserDetailView::openRegisterCompany(QPointer<UsersController> c) {
    if (!c) return;
    companydialogs::openRegister({.host = c.data(),
                                  .references = c->listCustomerReference(),
                                  .chosen = &c->selectedCustomerReference,
                                  .onRegister =
                                      [c] {
                                          if (c) c->fetchRegisterCompany();
                                      }});
}

// The dialog needs no data from the controller to open, so the pointer is checked only when
// `onDelete` runs.
void UserDetailView::openDeleteCompany(QPointer<UsersController> c) {
    companydialogs::openDelete({.onDelete = [c] {
        if (c) c->fetchDeleteCompany();
    }});
}
