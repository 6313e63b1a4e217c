/*
 * Builds the paged account table and the chain of dialogs behind it. The page listens to the
 * controller's user list, page data and page counter, and redraws its rows or its page bar when
 * they change. A tapped row or a successful registration leads to the status dialog, whose company
 * line and buttons go on following the controller's edited values while it is open. The dialogs
 * are opened from static functions that get the controller as a weak pointer, so they need nothing
 * of the page widget. Both coroutines open a ticket on `editedRow` before their first wait and ask
 * it again before they go on.
 */
#include "infrastructure/component/molekul/settingadmin/view/systemdata/register_account_system_data.h"

#include "infrastructure/component/atom/button/outlined_veltaro_button.h"
#include "infrastructure/component/atom/datatable/check_data_table.h"
#include "infrastructure/component/atom/dialog/dialog_veltaro.h"
#include "infrastructure/component/atom/dropdown/dropdown_veltaro.h"
#include "infrastructure/component/atom/pagebar/page_bar.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/size.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/settingadmin/view/setting_table_pages.h"
#include "infrastructure/component/molekul/users/view/userdetail/company_account_dialogs.h"
#include "platform/navigator.h"
#include "platform/settings.h"
#include "presentation/settingadmin/controllers/settingadmin_controller.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace accountpage {

using C = SettingadminController;

// The label is made without a parent; it gets one when the caller adds it to a column that belongs
// to a widget.
QLabel* accountText(const QString& text, const TextStyle& style, const QString& name) {
    auto* label = new KitLabel(text);
    label->setObjectName(name);
    // Server text, shown whole.
    label->setTextFormat(Qt::PlainText);
    // Wrapping lets a long company name or e-mail take further lines instead of widening the
    // dialog.
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter);
    style.applyTo(label);
    return label;
}

// A dialog that closes by its own route, not by the back step (which closes a showing snackbar
// first).
struct OwnRoute {
    // The close callback is needed to build the dialog, but the route's id is known only once the
    // dialog is open. The shared number bridges that: it is 0 while the options are put together
    // and gets the id afterwards, say 7, so a later click pops route 7.
    std::shared_ptr<int> id = std::make_shared<int>(0);
    std::function<void()> closer() const {
        // The callback takes its own copy of the shared pointer, not of the number. It therefore
        // sees the id stored later, and stays valid after the local `OwnRoute` has gone out of
        // scope.
        return [id = id] { qb::Navigator::instance().popRoute(*id); };
    }
};

// The company line and the company button of the status dialog, following `hasCompany` and
// `accountCompany` while the dialog is open.
class AccountStatusLink : public QObject {
public:
    // Adds the company line to `column`; the buttons' row goes where the caller puts `buttons()`.
    AccountStatusLink(QPointer<C> c, QVBoxLayout* column, QWidget* body) : QObject(body), c_(c) {
        // Stays empty until the first `follow()`, which puts in the company or a dash.
        company_ = accountText(QString(), headingSemi2.copyWith(KitColor::darkText), QStringLiteral("accountStatusCompany"));
        column->addWidget(company_);
        // One builder for both buttons: `registers` picks the dialog a press opens. The weak
        // pointer goes along by copy, and both open functions return 0 if the controller is gone.
        auto outlined = [c](const QString& text, QRgb colour, bool registers) {
            return new OutlinedVeltaroButton({.text = text,
                                              .textStyle = headingB4.copyWith(colour),
                                              .borderColor = colour,
                                              .onPressed =
                                                  [c, registers] {
                                                      registers ? RegisterAccountSystemData::openRegisterCompany(c)
                                                                : RegisterAccountSystemData::openDeleteCompany(c);
                                                  },
                                              .height = 30});
        };
        register_ = outlined(QStringLiteral("Register Company"), KitColor::darkText, true);
        register_->setObjectName(QStringLiteral("accountStatusRegisterCompany"));
        delete_ = outlined(QStringLiteral("Delete Company"), KitColor::brandRed, false);
        delete_->setObjectName(QStringLiteral("accountStatusDeleteCompany"));
        // The row has no parent yet; the caller must put it into a layout, as `statusDialog` does
        // below the e-mail line.
        buttons_ = new QHBoxLayout;
        buttons_->setContentsMargins(0, 0, 0, 0);
        buttons_->addStretch();
        buttons_->addWidget(register_);
        buttons_->addWidget(delete_);
        buttons_->addStretch();
        // Comes after the buttons are built, so `buttons()` returns a usable row even without a
        // controller.
        if (!c) return;
        // Both values are followed because either can change without the other. This object is a
        // child of the dialog's body and is deleted with it.
        c->edited.hasCompany.listen(this, [this] { follow(); });
        c->edited.accountCompany.listen(this, [this] { follow(); });
        // Sets the line and the buttons for the state the dialog opens with, without waiting for a
        // change.
        follow();
    }
    QHBoxLayout* buttons() const { return buttons_; }

private:
    // Exactly one of the two buttons is left visible: with a company its name and "Delete
    // Company", without one a dash and "Register Company". A controller that is gone counts as no
    // company.
    void follow() {
        const bool has = c_ && c_->edited.hasCompany();
        // `has` is true only if the controller is there, so this branch may use `c_` without
        // another check.
        company_->setText(has ? c_->edited.accountCompany() : QStringLiteral("-"));
        register_->setVisible(!has);
        delete_->setVisible(has);
    }
    QPointer<C> c_;
    QLabel* company_ = nullptr;
    QWidget* register_ = nullptr;
    QWidget* delete_ = nullptr;
    QHBoxLayout* buttons_ = nullptr;
};

}  // namespace accountpage

using accountpage::C;

RegisterAccountSystemData::RegisterAccountSystemData(SettingadminController* controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("RegisterAccountSystemData"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    // The callbacks below capture this weak pointer instead of the page, and each function they
    // call checks it first.
    QPointer<C> c = controller_;
    settingpages::addListHead(column, {.key = QStringLiteral("account"),
                                       .title = QStringLiteral("Account"),
                                       .search = controller ? &controller->searchUsers : nullptr,
                                       .onSearch = [c] { search(c); },
                                       .addLabel = QStringLiteral("Register Account"),
                                       .addWidth = 200,
                                       .onAdd = [c] { openRegister(c); }});

    table_ = new CheckDataTable({.columns = {{QStringLiteral("Email Account"), 0.5}, {QStringLiteral("Nama Account"), 1}},
                                 .ticks = false,
                                 .onRowTap = [c](int row) {
                                     // The tap brings a row number, which is an index into
                                     // `listUsers` because `showRows` keeps the list's order. The
                                     // range check covers a list that has become shorter than the
                                     // table the tap was made on.
                                     if (!c || row < 0 || row >= c->listUsers.size()) return;
                                     // The coroutine is started and not awaited. It takes the
                                     // e-mail by value, so the text outlives this callback and any
                                     // reload of the list during its waits.
                                     openStatus(c, c->listUsers()[row].email.value_or(QString()));
                                 }});
    column->addWidget(settingpages::tableCard(table_, QStringLiteral("account")), 1);

    // The stretch comes first, so each bar added after it sits at the right end.
    pagerRow_ = new QHBoxLayout;
    pagerRow_->addStretch();
    column->addLayout(pagerRow_);
    // Without a controller the page keeps its head and an empty table, and gets no page bar.
    if (!controller) return;
    controller->listUsers.listen(this, [this] { showRows(); });
    controller->metaUsers.listen(this, [this] { showPages(); });
    // The arrows step from the counter, which a search puts back to 1.
    controller->pageUsers.listen(this, [this] { showPages(); });
    // Shows what the controller already holds; the listeners above take care of later changes.
    showRows();
    showPages();
}

// Rebuilds the whole table from the list. Rows and names grow in the same loop, so entry i of both
// belongs to user i; a missing e-mail or name becomes an empty cell.
void RegisterAccountSystemData::showRows() {
    if (!controller_) return;
    QList<QStringList> rows;
    QStringList names;
    for (const auto& user : controller_->listUsers()) {
        rows.append({user.email.value_or(QString()), user.name.value_or(QString())});
        // `names.size()` is read before the append, so it equals the row's index: the first user
        // gets `accountRow0`, the second `accountRow1`.
        names.append(QStringLiteral("accountRow%1").arg(names.size()));
    }
    table_->model()->setRowNames(names);
    table_->setRows(std::move(rows));
}

// Replaces the bar as a whole, because its links and current page are handed over when it is
// built. It runs for a change of the page data as well as of the counter.
void RegisterAccountSystemData::showPages() {
    if (pageBar_) {
        // Gone from sight and from lookups now; deleted later, as a tap on it may be running.
        pageBar_->hide();
        pageBar_->setObjectName(QString());
        pageBar_->deleteLater();
    }
    if (!controller_) return;
    QPointer<C> c = controller_;
    auto* bar = new PageBar({.links = controller_->metaUsers().links,
                             .currentPage = controller_->pageUsers(),
                             .onPage =
                                 [c](int page) {
                                     if (!c) return;
                                     // The counter is written before the load, which reads it. The
                                     // write can also reach `showPages` through the listener and
                                     // replace the bar whose tap is still running, which is why
                                     // the old bar is not deleted on the spot.
                                     c->pageUsers = page;
                                     c->fetchListUsers();
                                 },
                             .boxSize = PageBar::BoxSize{}});
    bar->setObjectName(QStringLiteral("accountPageBar"));
    pageBar_ = bar;
    pagerRow_->addWidget(bar);
}

void RegisterAccountSystemData::search(QPointer<SettingadminController> c) {
    if (!c) return;
    // The load has read the counter before it goes back to 1.
    c->fetchListUsers();
    c->pageUsers = 1;
}

int RegisterAccountSystemData::openRegister(QPointer<SettingadminController> c) {
    if (!c) return 0;
    // Has to come before `current()` is read below, or the field would be tied to the text of the
    // previous opening.
    c->registerEmail.renew();
    auto* email = new InputVeltaroText({.controller = c->registerEmail.current(),
                                        .label = QStringLiteral("Email"),
                                        .keyboardType = KeyboardType::Email});
    email->setObjectName(QStringLiteral("registerAccountEmail"));
    // Room between the field (and its check) and the buttons.
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("registerAccountBody"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 20);
    column->addWidget(email);
    const accountpage::OwnRoute route;
    // The same callback serves the title's cross, "Cancel" and "Save". Mind the option names: here
    // the confirm slot carries "Cancel" and the cancel slot carries "Save".
    const auto close = route.closer();
    *route.id = DialogVeltaro::confirmationDialog(MainAxisAlignment::End,
                                                  {.titleHeading = QStringLiteral("Register Account"),
                                                   .onCloseTitleHeading = close,
                                                   .column = body,
                                                   .stringConfirm = QStringLiteral("Cancel"),
                                                   .onConfirm = close,
                                                   .stringCancel = QStringLiteral("Save"),
                                                   .onCancel =
                                                       [c, close] {
                                                           // The form is closed before the registration starts,
                                                           // so the status dialog does not open on top of it.
                                                           close();
                                                           registerAccount(c);
                                                       }});
    // Names the buttons of a dialog that already exists, and takes no route to say which; keep it
    // right after the opening.
    DialogVeltaro::nameButtons({.outlined = QStringLiteral("registerAccountCancel"),
                                .filled = QStringLiteral("registerAccountSave"),
                                .close = QStringLiteral("registerAccountClose")});
    return *route.id;
}

QCoro::Task<> RegisterAccountSystemData::registerAccount(QPointer<SettingadminController> c) {
    if (!c) co_return;
    // The account registered is the row now; its status dialog opens only while it still is.
    const qb::RecordTicket life = c->editedRow.open();
    const bool created = co_await c->fetchRegisterAccount();
    // The ticket is asked first, since another account may have been opened during the wait. A
    // failed registration ends here too, without a status dialog.
    if (!life.lives() || !created) co_return;
    statusDialog(c, true);
}

QCoro::Task<> RegisterAccountSystemData::openStatus(QPointer<SettingadminController> c, QString email) {
    if (!c) co_return;
    // The account tapped is the row now: a look-up of one tapped before opens no dialog.
    const qb::RecordTicket life = c->editedRow.open();
    // Loaded before the dialog can open, because "Register Company" offers `listCompany` as its
    // choices.
    co_await c->fetchListCompany();
    if (!life.lives()) co_return;
    // Written under the ticket and only after the check above, so a superseded tap does not
    // replace the e-mail of the newer one. `statusDialog` reads it from here.
    c->edited.accountEmail.set(life, email);
    const bool current = co_await c->fetchDetailCompany(email);
    // A look-up of another account started since: that one's dialog opens instead.
    if (!life.lives() || !current) co_return;
    statusDialog(c, false);
}

int RegisterAccountSystemData::statusDialog(QPointer<SettingadminController> c, bool registered) {
    if (!c) return 0;
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("accountStatusBody"));
    body->setMinimumWidth(400);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    Gap{Qt::Vertical, 20}.addTo(column);
    // Adds the company line at this point of the column, so the order of these statements is the
    // order on screen. The buttons are made here as well but placed last, through `buttons()`.
    auto* link = new accountpage::AccountStatusLink(c, column, body);
    Gap{Qt::Vertical, 10}.addTo(column);
    const TextStyle line = regular4.copyWith(KitColor::darkText);
    // The e-mail is read once when the dialog is built, unlike the company line, which goes on
    // following the controller.
    if (registered) {
        column->addWidget(accountpage::accountText(QStringLiteral("Email : ") + c->edited.accountEmail(), line,
                                                   QStringLiteral("accountStatusEmail")));
        // Shown here only, so the administrator can pass it on.
        column->addWidget(accountpage::accountText(
            QStringLiteral("Password : ") + qb::AppSettings::value(QStringLiteral("defaultAccountPassword")), line,
            QStringLiteral("accountStatusPassword")));
    } else {
        column->addWidget(accountpage::accountText(QStringLiteral("( ") + c->edited.accountEmail() + QStringLiteral(" )"), line,
                                                   QStringLiteral("accountStatusEmail")));
    }
    Gap{Qt::Vertical, 40}.addTo(column);
    column->addLayout(link->buttons());
    const accountpage::OwnRoute route;
    *route.id = DialogVeltaro::confirmationDialog(MainAxisAlignment::Center,
                                                  {.titleHeading = QStringLiteral("Status System Data"),
                                                   .onCloseTitleHeading = route.closer(),
                                                   .column = body,
                                                   .hide = false});
    DialogVeltaro::nameButtons({.close = QStringLiteral("accountStatusClose")});
    return *route.id;
}

int RegisterAccountSystemData::openRegisterCompany(QPointer<SettingadminController> c) {
    if (!c) return 0;
    // `chosen` points into the controller, so the choice made in the dialog is kept there. The
    // status dialog is not closed first and stays open beneath this one.
    const int route = companydialogs::openRegister({.host = c.data(),
                                         .references = c->listCompany(),
                                         .chosen = &c->companyName,
                                         .onRegister =
                                             [c] {
                                                 if (c) c->fetchRegisterCompany();
                                             },
                                         .entryStyle = regular5.copyWith(KitColor::darkText),
                                         .names = {.outlined = QStringLiteral("registerCompanyCancel"),
                                                   .filled = QStringLiteral("registerCompanyRegister"),
                                                   .close = QStringLiteral("registerCompanyClose")}});
    // The choices can be named only once the dialog is open, so they are looked up in the
    // navigator's current widget. If the dropdown is not found nothing is named, and the route is
    // still returned.
    if (QWidget* dialog = qb::Navigator::instance().currentWidget())
        if (auto* choices = dialog->findChild<DropdownVeltaro*>(QStringLiteral("customerReferenceDropdown")))
            settingpages::nameDropdownEntries(choices, QStringLiteral("customerReference"));
    return route;
}

int RegisterAccountSystemData::openDeleteCompany(QPointer<SettingadminController> c) {
    if (!c) return 0;
    return companydialogs::openDelete({.onDelete =
                                           [c] {
                                               // Checked again at the press, as the controller may
                                               // have gone while the dialog was open.
                                               if (c) c->fetchDeleteCompany();
                                           },
                                       .asTitle = true,
                                       .names = {.outlined = QStringLiteral("deleteCompanyCancel"),
                                                 .filled = QStringLiteral("deleteCompanyConfirm")}});
}
