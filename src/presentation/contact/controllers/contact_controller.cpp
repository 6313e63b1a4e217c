/*
 * Runs the contact book: it loads and filters the list, looks up e-mails, and adds, edits and
 * removes contacts with their addresses and links through the services that onInit creates. The
 * requests are coroutines that take a ticket before they wait and check it before writing state,
 * so a late reply changes nothing that has since been replaced. What belongs to one contact is
 * written under the ticket of the open record, which openContact renews. An add first settles the
 * look-up, then goes through fetchAddContact, with fetchRegister before it when addForCaller finds
 * no user. Address and link writes share one template that reports the outcome and reloads the
 * list concerned.
 */
#include "presentation/contact/controllers/contact_controller.h"

#include "datalayers/domain/config_environments.h"
#include "datalayers/models/contact/add_contact_response.h"
#include "datalayers/models/contact/contact_check_email_response.h"
#include "datalayers/models/contact/contact_link_add_response.h"
#include "datalayers/models/global/global_response.h"
#include "datalayers/service/remote/contact_service.h"
#include "datalayers/service/remote/login_service.h"
#include "infrastructure/component/atom/alert/alert_veltaro.h"
#include "infrastructure/component/molekul/contact/contact_detail.h"
#include "infrastructure/component/molekul/contact/view/add_contact_dialog.h"
#include "infrastructure/component/molekul/contact/view/list_contact_view.h"
#include "infrastructure/component/extentions/azlistview/suspension_util.h"
#include "platform/alerts.h"
#include "platform/latest_load.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "platform/settings.h"
#include "platform/tab_state.h"

#include <QPointer>
#include <QRegularExpression>
#include <QTimer>

// Loads are never cancelled: each list applies only the reply of its latest load, and a look-up
// only the reply for the latest e-mail asked.
struct ContactController::Loads {
    // One counter for each kind of load: starting a detail load does not make a pending list load
    // outdated.
    qb::LatestLoad list;
    qb::LatestLoad detail;
    qb::LatestLoad lookup;
    qb::LatestLoad links;
    qb::LatestLoad addresses;
    qb::LatestLoad linkTypes;
};

namespace {

// The text form of a user's value: "null" when the user lacks it.
QString orNull(const std::optional<QString>& v) {
    // tileTitle compares against this same literal, so the two must change together.
    return v ? *v : QStringLiteral("null");
}

// The caller lowers the search text beforehand; only the value is lowered here. A missing value
// matches nothing, not even an empty text.
bool contains(const std::optional<QString>& value, const QString& lowered) {
    return value && value->toLower().contains(lowered);
}

// What a write without its service gives: nothing to wait for.
QCoro::Task<> nothing() { co_return; }

}  // namespace

ContactController::ContactController()
    : contact_(std::make_unique<ContactOpenState>(contactRecord_)), loads_(std::make_unique<Loads>()) {}

// The record is opened before the id is set, because the id has to be written under the new
// ticket. From then on the tickets of the contact open before no longer live, and replies still on
// their way for it are dropped. Callers use the returned ticket to write more into the same
// opening.
qb::RecordTicket ContactController::openContact(const QString& id) {
    const qb::RecordTicket life = contactRecord_.open();
    contact().contactId.set(life, id);
    return life;
}

// Defined here because the unique_ptr to Loads needs the complete type to destroy it, and the
// struct is defined in this source.
ContactController::~ContactController() = default;

void ContactController::onInit() {
    auto& registry = qb::Registry::instance();
    const QString urlApps = ConfigEnvironments::getEnvironments().value(QStringLiteral("urlApps"));
    // The services come before the first load: fetchListContact returns at once while
    // contactService_ is null.
    contactService_ = registry.put(new ContactService(urlApps));
    loginService_ = registry.put(new LoginService(urlApps));
    controller_ = new qb::TabState(2, this);
    // The task is dropped on purpose: a QCoro task starts at once and runs on without its handle.
    // That is also why the coroutines here take their ids and e-mails by value, as a reference
    // could outlive the caller's string.
    fetchListContact();
    qb::Controller::onInit();
}

void ContactController::onReady() {
    const QVariantMap args = qb::Navigator::instance().arguments();
    isNotif = args.value(QStringLiteral("isNotif")).toString();
    // The field is filled before a dialog is opened below, and also when no arguments came, which
    // leaves it empty.
    emailController.current()->setText(args.value(QStringLiteral("email")).toString());
    const QString routeContact = args.value(QStringLiteral("contactId")).toString();
    qb::Controller::onReady();
    if (args.isEmpty()) return;
    if (isNotif() == u"Add Contact") {
        addBackContact();
        // The e-mail is read-only in this dialog, so the look-up is started here and not left to
        // typing.
        checkEmailContact(emailController.text().toLower());
    } else if (isNotif() == u"Other Address") {
        openAddresses(routeContact);
    } else if (isNotif() == u"Add Contact CRM") {
        addContact();
    }
}

namespace {

// Ends "Add Contact CRM": the dialog and "/contact" go, and the opener gets `result`. A failure's
// snackbar stays on screen; the others are closed with the route.
void closeForCaller(int dialog, int route, const QString& result, bool closeSnackbar) {
    auto& nav = qb::Navigator::instance();
    if (closeSnackbar) AlertVeltaro::instance().closeCurrent();
    // The dialog goes before the page below it. Each is looked up first, since either may have
    // been closed while the add was waiting.
    if (nav.contains(dialog)) nav.popRoute(dialog);
    if (nav.contains(route)) nav.popRoute(route, result);
}

}  // namespace

// Opens the dialog and returns its route id. The dialog does not close itself on save (closeOnSave
// is false): addForCaller closes it together with the page, so the opener gets its result in one
// go.
int ContactController::addContact() {
    const int route = qb::Navigator::instance().currentPageRouteId();
    // The callbacks are built before show() returns the id they need. They share this int, which
    // holds 0 until the id is assigned to it.
    auto dialog = std::make_shared<int>(0);
    AddContactDialog::Options o{.heading = QStringLiteral("Add Contact CRM"),
                                .markAlways = false,
                                .registrationNote = true,
                                .closeOnSave = false};
    // Cancelling hands the opener an empty result, the same as a failed add does.
    o.onCancel = [dialog, route] { closeForCaller(*dialog, route, QString(), true); };
    *dialog = AddContactDialog::show(this, std::move(o), [dialog, route](QPointer<ContactController> g) {
        return g->addForCaller(*dialog, route);
    });
    return *dialog;
}

// Saves for the caller: a known user is added directly, an unknown e-mail is registered first, and
// fetchRegister then does the add itself. Whatever the outcome, dialog and page close at the end.
QCoro::Task<> ContactController::addForCaller(int dialog, int route) {
    // A second press while a save is running ends here, so one form cannot send two adds.
    if (savingContact_) co_return;
    savingContact_ = true;
    const qb::OwnTicket alive = own_.ticket();
    // isEmailFound may still describe an earlier text, so the look-up is settled before the branch
    // below relies on it.
    co_await settleLookup();
    if (!alive.lives()) co_return;
    if (isEmailFound()) co_await fetchAddContact();
    else co_await fetchRegister();
    if (!alive.lives()) co_return;
    // Released before the page is closed, as nothing of the controller is touched after
    // closeForCaller.
    savingContact_ = false;
    // On success fetchAddContact has already opened the new contact, so contactId() is the new id.
    // On failure the result is empty and the snackbar with the reason stays.
    const bool added = isContactAdded();
    closeForCaller(dialog, route, added ? contact().contactId() : QString(), added);
}

void ContactController::addBackContact() {
    // Shared for the same reason as in addContact: the save callback needs the id that show() has
    // yet to return.
    auto dialog = std::make_shared<int>(0);
    *dialog = AddContactDialog::show(
        this, {.heading = QStringLiteral("Add them back to yours"), .emailReadOnly = true, .closeOnSave = false},
        [dialog](QPointer<ContactController> g) { return ListContactView::addAndOpen(g, *dialog); });
}

QCoro::Task<> ContactController::openAddresses(QString id) {
    const qb::OwnTicket alive = own_.ticket();
    auto& nav = qb::Navigator::instance();
    // Taken before the wait, since another page may be on top by the time the contact has loaded.
    const int route = nav.currentPageRouteId();
    const bool loaded = co_await showContact(id);
    // A contact that did not load opens no page. The two loads below need it open: they take the
    // open record's ticket and drop a reply whose id is not the open contact's.
    if (!alive.lives() || !loaded) co_return;
    fetchContactAddress(id);
    fetchContactLink(id);
    // Tabs count from 0, so this is the second of the two made in onInit.
    controller_->jumpTo(1);
    // Closing the page closes "/contact" too, back to the form that asked.
    ContactDetail::open(this, [route] {
        // The zero timer lets the closing of the detail finish before the route is popped on a
        // later turn of the event loop. Only the route id is captured, so this works without the
        // controller.
        QTimer::singleShot(0, [route] {
            auto& n = qb::Navigator::instance();
            if (n.contains(route)) n.popRoute(route);
        });
    });
}

// Searches the text and does not demand that all of it is an address, so words around one do not
// matter. The part after the last dot needs two letters: "co" passes where "c" does not.
bool ContactController::isLookupText(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("\\b[a-zA-Z0-9._%+-]+@[a-zA-Z0-9.-]+\\.[a-zA-Z]{2,}\\b"));
    return !text.isEmpty() && pattern.match(text).hasMatch();
}

// Flattens a row for the index list. With a user, missing names and e-mail become the text "null";
// without one, they keep the helper's defaults.
contact::ContactHelper ContactController::helperOf(const Row& row) {
    contact::ContactHelper h;
    h.id = row.id.value_or(QString());
    h.userId = row.userId.value_or(QString());
    if (row.user) {
        const auto& u = *row.user;
        h.email = orNull(u.email);
        h.firstName = orNull(u.firstName);
        h.middleName = orNull(u.middleName);
        h.lastName = orNull(u.lastName);
        h.picture = u.picture.value_or(QString());
    }
    // The tag is worked out from the optionals themselves, so a missing first name is not taken
    // for a name that starts with "n".
    h.tag = contact::ContactHelper::tagFor(row.user.has_value(), row.user ? row.user->firstName : std::nullopt,
                                           row.user ? row.user->email : std::nullopt);
    return h;
}

// Works on the text form made by helperOf. First "Ana", middle "null", last "Lee" gives "Ana Lee";
// a first name of "null" gives the e-mail, whatever the other names hold.
QString ContactController::tileTitle(const contact::ContactHelper& item) {
    if (item.firstName == u"null") return item.email;
    QStringList parts{item.firstName};
    if (item.middleName != u"null") parts << item.middleName;
    if (item.lastName != u"null") parts << item.lastName;
    return parts.join(QLatin1Char(' '));
}

// Unlike tileTitle this reads the optionals and has no e-mail to fall back on: no user or no first
// name gives an empty text.
QString ContactController::fullName(const Detail& detail) {
    if (!detail.user || !detail.user->firstName) return {};
    const auto& u = *detail.user;
    QStringList parts{*u.firstName};
    if (u.middleName) parts << *u.middleName;
    // A missing last name still adds an empty part: "Ana" and "" join to "Ana " with a space at
    // the end, which trimmed() removes.
    parts << u.lastName.value_or(QString());
    return parts.join(QLatin1Char(' ')).trimmed();
}

// Both the rows held and the paging value asked for must be below the total. With 20 rows, paging
// 20 and total 35 there is more; once paging is 40 the answer is no, even if fewer than 35 rows
// came, so asking comes to an end.
bool ContactController::wantsMore(qsizetype rows, int paging, int total) {
    return rows < total && paging < total;
}

bool ContactController::wantsMoreContacts() const {
    return wantsMore(contactList.size(), pagingContact(), totalContact());
}

bool ContactController::wantsMoreAddresses() const {
    return wantsMore(contact().contactAddressList.size(), pagingAddress(), contact().totalAddress());
}

bool ContactController::wantsMoreLinks() const {
    return wantsMore(contact().contactLinkList.size(), pagingLink(), contact().totalLink());
}

// Replaces the whole list with the reply for the current paging value. A failed or refused reply
// leaves the rows already shown and only ends the loading state.
QCoro::Task<> ContactController::fetchListContact() {
    if (!contactService_) co_return;
    const qb::OwnTicket alive = own_.ticket();
    const int ticket = loads_->list.begin();
    isLoadingList = true;
    const auto reply = co_await contactService_->fetchListContact(pagingContact());
    // An outdated load leaves isLoadingList alone, because the newer load is the one to clear it.
    if (!alive.lives() || !loads_->list.isLatest(ticket)) co_return;
    if (reply && reply->status == true) {
        QList<Row> rows = reply->data ? reply->data->data : QList<Row>{};
        // A reply without a total counts as 0, which makes wantsMoreContacts answer no.
        totalContact = int(reply->data && reply->data->meta ? reply->data->meta->total.value_or(0) : 0);
        contactList.assign(std::move(rows));
        // The new rows go through the current search again; otherwise the shown lists would still
        // hold the old ones.
        findContact();
    }
    isLoadingList = false;
}

// Filters the loaded rows only and asks the server nothing. "ANA" is lowered to "ana" and finds a
// user named "Diana". A row without a user appears only while the search is empty.
void ContactController::findContact() {
    const QString text = searchController.text().toLower();
    QList<Row> found;
    for (const Row& row : contactList()) {
        if (text.isEmpty() ||
            (row.user && (contains(row.user->email, text) || contains(row.user->name, text))))
            found.append(row);
    }
    contactSearchList.assign(found);
    // The index list is built from the same rows, so both views of the search agree.
    initList(found);
}

void ContactController::initList(const QList<Row>& rows) {
    QList<contact::ContactHelper> items;
    items.reserve(rows.size());
    for (const Row& row : rows) items.append(helperOf(row));
    // Sorting comes first, so that the suspension status is worked out over the list in its final
    // order.
    SuspensionUtil::sortListBySuspensionTag(items);
    SuspensionUtil::setShowSuspensionStatus(items);
    contactIndexList.assign(std::move(items));
}

// Asks whether an e-mail belongs to a user and fills selectedUserId, which fetchAddContact sends
// later. A failed request counts as not found.
QCoro::Task<> ContactController::checkEmailContact(QString email) {
    if (!contactService_) co_return;
    const qb::OwnTicket alive = own_.ticket();
    const QString asked = email.toLower();
    const int ticket = loads_->lookup.begin();
    isCheckingEmail = true;
    const auto reply = co_await contactService_->checkEmailContact(asked);
    // Only the answer to the latest look-up speaks for the field's text.
    if (!alive.lives() || !loads_->lookup.isLatest(ticket)) co_return;
    const bool found = reply && reply->status == true && reply->data && !reply->data->data.isEmpty();
    if (found) {
        // When several users come back, the first one is taken.
        const auto& user = reply->data->data.first();
        selectedUserId = user.id.value_or(QString());
        selectedUserPicture = user.picture.value_or(QString());
    } else {
        // Cleared so that an add cannot use the user found for an earlier e-mail.
        selectedUserId = QString();
        selectedUserPicture = QString();
    }
    isEmailFound = found;
    // Kept for a miss or a failure too: settleLookup compares the field with it and does not ask
    // again for the same text.
    answeredEmail_ = asked;
    isCheckingEmail = false;
}

// Adds selectedUserId with the type, relation and alias from the form. Callers read the outcome
// from isContactAdded, as the task itself returns nothing.
QCoro::Task<> ContactController::fetchAddContact() {
    if (!contactService_) co_return;
    const qb::OwnTicket alive = own_.ticket();
    const auto reply = co_await contactService_->fetchAddContact(selectedUserId(), contactType(), contactRelation(),  // unguarded: the add's own outcome
                                                                aliasController.text());
    const bool added = reply && reply->status == true;
    if (added) qb::Alerts::instance().success(QStringLiteral("Contact Created Successfuly"));
    else qb::Alerts::instance().failed(
        QStringLiteral("This contact has already been registered or selected user id is invalid."));
    // The alert above comes before this check on purpose: the user learns how the add ended even
    // after leaving the page.
    if (!alive.lives()) co_return;
    if (!added) {
        isContactAdded = false;
        co_return;
    }
    // The contact just added is the one its opener goes on with.
    openContact(reply->data ? reply->data->id.value_or(QString()) : QString());
    // isContactAdded turns true only after this reload has ended, so addFromForm and addForCaller
    // go on only then.
    co_await fetchListContact();
    if (!alive.lives()) co_return;
    isContactAdded = true;
}

// The detail must be written under the ticket of the opening just made; an older one would write
// nothing.
void ContactController::openWithDetail(const QString& id, Detail detail) {
    const qb::RecordTicket life = openContact(id);
    contact().contactDetail.set(life, std::move(detail));
}

// Shared by showContact and fetchDetailContact: it loads a detail and returns it without storing
// it. It gives nothing when a newer detail load has begun, when the contact of `life` is no longer
// open, or when the request failed.
QCoro::Task<std::optional<ContactController::Detail>> ContactController::latestDetail(qb::RecordTicket life,
                                                                                        QString id) {
    if (!contactService_) co_return std::nullopt;
    const qb::OwnTicket alive = own_.ticket();
    const int ticket = loads_->detail.begin();
    isLoadingDetail = true;
    auto reply = co_await contactService_->fetchDetailContact(id);
    if (!alive.lives() || !loads_->detail.isLatest(ticket)) co_return std::nullopt;
    // Cleared before `life` is checked: this is still the latest detail load, so no other one
    // would end the loading state if the open contact had changed meanwhile.
    isLoadingDetail = false;
    if (!life.lives() || !reply || reply->status != true || !reply->data) co_return std::nullopt;
    co_return std::move(reply->data);
}

// Moves to another contact. The record is opened only once the detail has come, so a failure
// leaves the present contact as it was, and false tells the caller so.
QCoro::Task<bool> ContactController::showContact(QString id) {
    // Taken under the contact shown now, which stays until this one has come.
    const qb::RecordTicket life = contact().ticket();
    auto detail = co_await latestDetail(life, id);
    if (!life.lives() || !detail) co_return false;
    openWithDetail(id, std::move(*detail));
    co_return true;
}

// Reloads into the record already open, where showContact opens a new one. The open contact's
// other state, such as its address and link lists, therefore stays.
QCoro::Task<bool> ContactController::fetchDetailContact(QString id) {
    const qb::RecordTicket life = contact().ticket();
    auto detail = co_await latestDetail(life, id);
    if (!life.lives() || !detail) co_return false;
    contact().contactDetail.set(life, std::move(*detail));
    co_return true;
}

// The loaded detail's id wins; until there is one, the id given to openContact stands in.
QString ContactController::shownContactId() const {
    return contact().contactDetail().id.value_or(contact().contactId());
}

QCoro::Task<> ContactController::fetchEditContact() {
    if (!contactService_) co_return;
    const qb::RecordTicket life = contact().ticket();
    const auto reply = co_await contactService_->fetchEditContact(shownContactId(), contactType(), contactRelation());  // unguarded: the edit's own outcome
    if (reply && reply->status == true) {
        qb::Alerts::instance().success(QStringLiteral("Edit Contact Successfuly"));
        // The detail is reloaded only while the contact edited is still the one open.
        if (!life.lives()) co_return;
        fetchDetailContact(contact().contactDetail().id.value_or(QString()));
    } else {
        qb::Alerts::instance().failed(QStringLiteral("Edit Contact Unsuccessful"));
    }
}

// Returns the server's outcome even when the controller is gone by then; only the reload of the
// list depends on it still being there.
QCoro::Task<bool> ContactController::fetchDeleteContact() {
    if (!contactService_) co_return false;
    const qb::OwnTicket alive = own_.ticket();
    const auto reply = co_await contactService_->fetchDeleteContact(shownContactId());  // unguarded: the removal's own outcome
    const bool removed = reply && reply->status == true;
    if (removed) qb::Alerts::instance().success(QStringLiteral("Delete Contact Successfuly"));
    else qb::Alerts::instance().failed(QStringLiteral("Delete Contact Unsuccessful"));
    if (!alive.lives()) co_return removed;
    // Not waited for: the caller gets its answer at once and the list follows.
    if (removed) fetchListContact();
    co_return removed;
}

QCoro::Task<> ContactController::fetchContactLink(QString id) {
    if (!contactService_) co_return;
    const qb::RecordTicket life = contact().ticket();
    const int ticket = loads_->links.begin();
    const auto reply = co_await contactService_->fetchContactLink(id, pagingLink());
    // A slow reply for the contact open before would fill this page with its rows.
    if (!life.lives() || !loads_->links.isLatest(ticket)) co_return;
    // The ticket belongs to the open record, not to `id`. A caller that passes some other
    // contact's id is therefore caught by this comparison. A refused reply keeps the rows shown.
    if (id != contact().contactId() || !reply || reply->status != true) co_return;
    contact().totalLink.set(life, int(reply->data && reply->data->meta ? reply->data->meta->total.value_or(0) : 0));
    contact().contactLinkList.assign(life, reply->data ? reply->data->data : QList<contact::contact_link::Datum>{});
}

QCoro::Task<> ContactController::fetchContactAddress(QString id) {
    if (!contactService_) co_return;
    const qb::RecordTicket life = contact().ticket();
    // Counted apart from the links, so openAddresses can start both loads side by side without one
    // making the other outdated.
    const int ticket = loads_->addresses.begin();
    const auto reply = co_await contactService_->fetchContactAddress(id, pagingAddress());
    if (!life.lives() || !loads_->addresses.isLatest(ticket)) co_return;
    if (id != contact().contactId() || !reply || reply->status != true) co_return;
    contact().totalAddress.set(life,
                               int(reply->data && reply->data->meta ? reply->data->meta->total.value_or(0) : 0));
    contact().contactAddressList.assign(life,
                                        reply->data ? reply->data->data : QList<contact::contact_address::Datum>{});
}

// Turns a decimal comma into a point: "-6,25" is sent as "-6.25".
QString ContactController::coordinate(const TextFieldHolder& field) {
    return field.text().replace(QLatin1Char(','), QLatin1Char('.'));
}

// Finishes any address or link write: waits for the call, reports the outcome, and on success
// reloads the links or the addresses as `links` says. The form's values were read when the caller
// made the call, so typing during the wait does not alter the request. The two messages are kept
// as bare pointers across the wait and must be string literals, in Latin-1.
template <class Reply>
QCoro::Task<> ContactController::write(QCoro::Task<Reply> call, const char* done, const char* failed, bool links) {
    // Taken before the wait, so it stands for the contact that was open when the write was sent.
    const qb::RecordTicket life = contact().ticket();
    const auto reply = co_await std::move(call);  // unguarded: the write's own outcome
    if (!reply || reply->status != true) {
        qb::Alerts::instance().failed(QString::fromLatin1(failed));
        co_return;
    }
    qb::Alerts::instance().success(QString::fromLatin1(done));
    // The list is reloaded only while the contact written is still the one open.
    if (!life.lives()) co_return;
    if (links) fetchContactLink(contact().contactId());
    else fetchContactAddress(contact().contactId());
}

QCoro::Task<> ContactController::fetchAddContactAddress() {
    // This function is not a coroutine itself, so it has to hand back a finished task that a
    // caller can still await.
    if (!contactService_) return nothing();
    return write(contactService_->fetchAddContactAddress(contact().contactId(), addressName.text(), addressText.text(),
                                                         coordinate(latitude), coordinate(longitude), pic.text(),
                                                         phone.text(), areal.text()),
                 "Add Contact Address Successful", "Add Contact Address Unsuccessful", false);
}

// Sends the same fields as the add, together with the address id and the harvest text, which the
// add leaves out.
QCoro::Task<> ContactController::fetchUpdateContactAddress(QString addressId) {
    if (!contactService_) return nothing();
    return write(contactService_->fetchUpdateContactAddress(addressId, contact().contactId(), addressName.text(),
                                                            addressText.text(), coordinate(latitude),
                                                            coordinate(longitude), pic.text(), phone.text(),
                                                            areal.text(), harvest.text()),
                 "Edit Contact Address Successful", "Edit Contact Address Unsuccessful", false);
}

QCoro::Task<> ContactController::fetchDeleteContactAddress(QString addressId) {
    if (!contactService_) return nothing();
    return write(contactService_->fetchDeleteContactAddress(addressId), "Delete Contact Address Successful",
                 "Delete Contact Address Unsuccessful", false);
}

// No row is changed here; the new default shows once write() has reloaded the addresses.
QCoro::Task<> ContactController::fetchSetDefaultContactAddress(QString addressId) {
    if (!contactService_) return nothing();
    return write(contactService_->fetchSetDefaultContactAddress(addressId), "Set Default Contact Address Successful",
                 "Set Default Contact Address Unsuccessful", false);
}

QCoro::Task<> ContactController::fetchAddContactLink() {
    if (!contactService_) return nothing();
    return write(contactService_->fetchAddContactLink(contact().contactId(), linkTypeId(), linkValueController.text()),
                 "Add Contact Link Successful", "Add Contact Link Unsuccessful", true);
}

QCoro::Task<> ContactController::fetchUpdateContactLink(QString linkId) {
    if (!contactService_) return nothing();
    // The link id comes last here, after the value, unlike the address update, which starts with
    // its id.
    return write(contactService_->fetchUpdateContactLink(contact().contactId(), linkTypeId(), linkValueController.text(), linkId),
                 "Update Contact Link Successful", "Update Contact Link Unsuccessful", true);
}

QCoro::Task<> ContactController::fetchDeleteContactLink(QString linkId) {
    if (!contactService_) return nothing();
    return write(contactService_->fetchDeleteContactLink(linkId), "Delete Contact Link Successful",
                 "Delete Contact Link Unsuccessful", true);
}

QCoro::Task<> ContactController::fetchSetDefaultContactLink(QString linkId) {
    if (!contactService_) return nothing();
    return write(contactService_->fetchSetDefaultContactLink(linkId), "Set Default Contact Link Successful",
                 "Set Default Contact Link Unsuccessful", true);
}

// Guarded by the controller's ticket and not the record's: the link types belong to no single
// contact and stay valid when another one is opened.
QCoro::Task<> ContactController::fetchContactLinkType() {
    if (!contactService_) co_return;
    const qb::OwnTicket alive = own_.ticket();
    const int ticket = loads_->linkTypes.begin();
    const auto reply = co_await contactService_->fetchContactLinkType();
    if (!alive.lives() || !loads_->linkTypes.isLatest(ticket)) co_return;
    if (reply && reply->status == true)
        linkTypeList.assign(reply->data ? reply->data->data : QList<contact::contact_link_type::Datum>{});
}

QCoro::Task<> ContactController::fetchRegister() {
    if (!loginService_) co_return;
    const qb::OwnTicket alive = own_.ticket();
    const QString password = qb::AppSettings::value(QStringLiteral("defaultAccountPassword"));
    const auto reply = co_await loginService_->fetchRegister(getReferral().value_or(QString()), emailController.text(),
                                                             password, password);
    if (!alive.lives()) co_return;
    // A refusal ends here; the sign-in service reports network failures itself.
    if (!reply || reply->status != true) {
        // addForCaller reads this flag, which could otherwise still be true from an earlier add.
        isContactAdded = false;
        co_return;
    }
    // The new account becomes the selected user, which is how fetchAddContact below knows whom to
    // add.
    selectedUserId = reply->data ? reply->data->id.value_or(QString()) : QString();
    co_await fetchAddContact();  // unguarded: the add's own outcome, nothing follows
}

// Empties the form along with the look-up's answer, so the user found last time is not added under
// the next e-mail.
void ContactController::resetAddForm() {
    emailController.renew();
    aliasController.renew();
    selectedUserId = QString();
    contactType = QString();
    contactRelation = QString();
    selectedUserPicture = QString();
    isEmailFound = false;
    // Now equal to an empty field, so settleLookup has nothing to ask until a text is entered.
    answeredEmail_.clear();
}

// Saves like addForCaller and shares its guard, but never registers an unknown e-mail and leaves
// the closing to its caller. False means not added, or that a save was already running.
QCoro::Task<bool> ContactController::addFromForm() {
    if (savingContact_) co_return false;
    savingContact_ = true;
    const qb::OwnTicket alive = own_.ticket();
    co_await settleLookup();
    if (!alive.lives()) co_return false;
    co_await fetchAddContact();
    if (!alive.lives()) co_return false;
    savingContact_ = false;
    co_return isContactAdded();
}

// Makes selectedUserId and isEmailFound speak for the text now in the field before a save uses
// them. A field "Ana" already answered as "ana" costs no request, while one changed to "Anna" is
// looked up and waited for.
QCoro::Task<> ContactController::settleLookup() {
    const qb::OwnTicket alive = own_.ticket();
    const QString text = emailController.text();
    // The found user counts only when it was found for the text the field holds now.
    if (isCheckingEmail() || answeredEmail_ != text.toLower()) {
        // An empty field needs no request; the earlier answer is simply cleared.
        if (text.isEmpty()) {
            selectedUserId = QString();
            selectedUserPicture = QString();
            isEmailFound = false;
        } else {
            // If a look-up is still running, this one replaces it as the latest, so the earlier
            // reply is dropped and the wait here covers the right text.
            co_await checkEmailContact(text);
            if (!alive.lives()) co_return;
        }
    }
}
