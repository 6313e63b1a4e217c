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
    return v ? *v : QStringLiteral("null");
}

bool contains(const std::optional<QString>& value, const QString& lowered) {
    return value && value->toLower().contains(lowered);
}

}  // namespace

ContactController::ContactController() : loads_(std::make_unique<Loads>()) {}

ContactController::~ContactController() = default;

void ContactController::onInit() {
    auto& registry = qb::Registry::instance();
    const QString urlApps = ConfigEnvironments::getEnvironments().value(QStringLiteral("urlApps"));
    contactService_ = registry.put(new ContactService(urlApps));
    loginService_ = registry.put(new LoginService(urlApps));
    controller_ = new qb::TabState(2, this);
    fetchListContact();
    qb::Controller::onInit();
}

void ContactController::onReady() {
    const QVariantMap args = qb::Navigator::instance().arguments();
    isNotif = args.value(QStringLiteral("isNotif")).toString();
    emailController.current()->setText(args.value(QStringLiteral("email")).toString());
    contactId = args.value(QStringLiteral("contactId")).toString();
    qb::Controller::onReady();
    if (args.isEmpty()) return;
    if (isNotif() == u"Add Contact") {
        addBackContact();
        checkEmailContact(emailController.text().toLower());
    } else if (isNotif() == u"Other Address") {
        openAddresses();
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
    if (nav.contains(dialog)) nav.popRoute(dialog);
    if (nav.contains(route)) nav.popRoute(route, result);
}

}  // namespace

int ContactController::addContact() {
    const int route = qb::Navigator::instance().currentPageRouteId();
    auto dialog = std::make_shared<int>(0);
    AddContactDialog::Options o{.heading = QStringLiteral("Add Contact CRM"),
                                .markAlways = false,
                                .registrationNote = true,
                                .closeOnSave = false};
    o.onCancel = [dialog, route] { closeForCaller(*dialog, route, QString(), true); };
    *dialog = AddContactDialog::show(this, std::move(o), [dialog, route](QPointer<ContactController> g) {
        return g->addForCaller(*dialog, route);
    });
    return *dialog;
}

QCoro::Task<> ContactController::addForCaller(int dialog, int route) {
    if (savingContact_) co_return;
    savingContact_ = true;
    QPointer<ContactController> self = this;
    co_await settleLookup();
    if (!self) co_return;
    if (isEmailFound()) co_await fetchAddContact();
    else co_await fetchRegister();
    if (!self) co_return;
    savingContact_ = false;
    const bool added = isContactAdded();
    closeForCaller(dialog, route, added ? contactId() : QString(), added);
}

void ContactController::addBackContact() {
    auto dialog = std::make_shared<int>(0);
    *dialog = AddContactDialog::show(
        this, {.heading = QStringLiteral("Add them back to yours"), .emailReadOnly = true, .closeOnSave = false},
        [dialog](QPointer<ContactController> g) { return ListContactView::addAndOpen(g, *dialog); });
}

QCoro::Task<> ContactController::openAddresses() {
    QPointer<ContactController> self = this;
    const QString id = contactId();
    auto& nav = qb::Navigator::instance();
    const int route = nav.currentPageRouteId();
    const bool loaded = co_await fetchDetailContact(id);
    if (!self || !loaded) co_return;
    fetchContactAddress(id);
    fetchContactLink(id);
    controller_->jumpTo(1);
    // Closing the page closes "/contact" too, back to the form that asked.
    ContactDetail::open(this, [route] {
        QTimer::singleShot(0, [route] {
            auto& n = qb::Navigator::instance();
            if (n.contains(route)) n.popRoute(route);
        });
    });
}

bool ContactController::isLookupText(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("\\b[a-zA-Z0-9._%+-]+@[a-zA-Z0-9.-]+\\.[a-zA-Z]{2,}\\b"));
    return !text.isEmpty() && pattern.match(text).hasMatch();
}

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
    h.tag = contact::ContactHelper::tagFor(row.user.has_value(), row.user ? row.user->firstName : std::nullopt,
                                           row.user ? row.user->email : std::nullopt);
    return h;
}

QString ContactController::tileTitle(const contact::ContactHelper& item) {
    if (item.firstName == u"null") return item.email;
    QStringList parts{item.firstName};
    if (item.middleName != u"null") parts << item.middleName;
    if (item.lastName != u"null") parts << item.lastName;
    return parts.join(QLatin1Char(' '));
}

QString ContactController::fullName(const Detail& detail) {
    if (!detail.user || !detail.user->firstName) return {};
    const auto& u = *detail.user;
    QStringList parts{*u.firstName};
    if (u.middleName) parts << *u.middleName;
    parts << u.lastName.value_or(QString());
    return parts.join(QLatin1Char(' ')).trimmed();
}

bool ContactController::wantsMore(qsizetype rows, int paging, int total) {
    return rows < total && paging < total;
}

bool ContactController::wantsMoreContacts() const {
    return wantsMore(contactList.size(), pagingContact(), totalContact());
}

bool ContactController::wantsMoreAddresses() const {
    return wantsMore(contactAddressList.size(), pagingAddress(), totalAddress());
}

bool ContactController::wantsMoreLinks() const {
    return wantsMore(contactLinkList.size(), pagingLink(), totalLink());
}

QCoro::Task<> ContactController::fetchListContact() {
    if (!contactService_) co_return;
    QPointer<ContactController> self = this;
    const int ticket = loads_->list.begin();
    isLoadingList = true;
    const auto reply = co_await contactService_->fetchListContact(pagingContact());
    if (!self || !loads_->list.isLatest(ticket)) co_return;
    if (reply && reply->status == true) {
        QList<Row> rows = reply->data ? reply->data->data : QList<Row>{};
        totalContact = int(reply->data && reply->data->meta ? reply->data->meta->total.value_or(0) : 0);
        contactList.assign(std::move(rows));
        findContact();
    }
    isLoadingList = false;
}

void ContactController::findContact() {
    const QString text = searchController.text().toLower();
    QList<Row> found;
    for (const Row& row : contactList()) {
        if (text.isEmpty() ||
            (row.user && (contains(row.user->email, text) || contains(row.user->name, text))))
            found.append(row);
    }
    contactSearchList.assign(found);
    initList(found);
}

void ContactController::initList(const QList<Row>& rows) {
    QList<contact::ContactHelper> items;
    items.reserve(rows.size());
    for (const Row& row : rows) items.append(helperOf(row));
    SuspensionUtil::sortListBySuspensionTag(items);
    SuspensionUtil::setShowSuspensionStatus(items);
    contactIndexList.assign(std::move(items));
}

QCoro::Task<> ContactController::checkEmailContact(QString email) {
    if (!contactService_) co_return;
    QPointer<ContactController> self = this;
    const QString asked = email.toLower();
    const int ticket = loads_->lookup.begin();
    isCheckingEmail = true;
    const auto reply = co_await contactService_->checkEmailContact(asked);
    // Only the answer to the latest look-up speaks for the field's text.
    if (!self || !loads_->lookup.isLatest(ticket)) co_return;
    const bool found = reply && reply->status == true && reply->data && !reply->data->data.isEmpty();
    if (found) {
        const auto& user = reply->data->data.first();
        selectedUserId = user.id.value_or(QString());
        selectedUserPicture = user.picture.value_or(QString());
    } else {
        selectedUserId = QString();
        selectedUserPicture = QString();
    }
    isEmailFound = found;
    answeredEmail_ = asked;
    isCheckingEmail = false;
}

QCoro::Task<> ContactController::fetchAddContact() {
    if (!contactService_) co_return;
    QPointer<ContactController> self = this;
    const auto reply = co_await contactService_->fetchAddContact(selectedUserId(), contactType(), contactRelation(),
                                                                aliasController.text());
    if (!self) co_return;
    if (reply && reply->status == true) {
        qb::Alerts::instance().success(QStringLiteral("Contact Created Successfuly"));
        contactId = reply->data ? reply->data->id.value_or(QString()) : QString();
        co_await fetchListContact();
        if (!self) co_return;
        isContactAdded = true;
    } else {
        qb::Alerts::instance().failed(
            QStringLiteral("This contact has already been registered or selected user id is invalid."));
        isContactAdded = false;
    }
}

QCoro::Task<bool> ContactController::fetchDetailContact(QString id) {
    if (!contactService_) co_return false;
    QPointer<ContactController> self = this;
    const int ticket = loads_->detail.begin();
    isLoadingDetail = true;
    const auto reply = co_await contactService_->fetchDetailContact(id);
    if (!self || !loads_->detail.isLatest(ticket)) co_return false;
    const bool loaded = reply && reply->status == true && reply->data;
    if (loaded) contactDetail = *reply->data;
    isLoadingDetail = false;
    co_return loaded;
}

QString ContactController::shownContactId() const {
    return contactDetail().id.value_or(contactId());
}

QCoro::Task<> ContactController::fetchEditContact() {
    if (!contactService_) co_return;
    QPointer<ContactController> self = this;
    const auto reply = co_await contactService_->fetchEditContact(shownContactId(), contactType(), contactRelation());
    if (!self) co_return;
    if (reply && reply->status == true) {
        qb::Alerts::instance().success(QStringLiteral("Edit Contact Successfuly"));
        fetchDetailContact(contactDetail().id.value_or(QString()));
    } else {
        qb::Alerts::instance().failed(QStringLiteral("Edit Contact Unsuccessful"));
    }
}

QCoro::Task<bool> ContactController::fetchDeleteContact() {
    if (!contactService_) co_return false;
    QPointer<ContactController> self = this;
    const auto reply = co_await contactService_->fetchDeleteContact(shownContactId());
    if (!self) co_return false;
    const bool removed = reply && reply->status == true;
    if (removed) {
        qb::Alerts::instance().success(QStringLiteral("Delete Contact Successfuly"));
        fetchListContact();
    } else {
        qb::Alerts::instance().failed(QStringLiteral("Delete Contact Unsuccessful"));
    }
    co_return removed;
}

QCoro::Task<> ContactController::fetchContactLink(QString id) {
    if (!contactService_) co_return;
    QPointer<ContactController> self = this;
    const int ticket = loads_->links.begin();
    const auto reply = co_await contactService_->fetchContactLink(id, pagingLink());
    // A slow reply for the contact open before would fill this page with its rows.
    if (!self || !loads_->links.isLatest(ticket) || id != contactId()) co_return;
    if (reply && reply->status == true) {
        totalLink = int(reply->data && reply->data->meta ? reply->data->meta->total.value_or(0) : 0);
        contactLinkList.assign(reply->data ? reply->data->data : QList<contact::contact_link::Datum>{});
    }
}

QCoro::Task<> ContactController::fetchContactAddress(QString id) {
    if (!contactService_) co_return;
    QPointer<ContactController> self = this;
    const int ticket = loads_->addresses.begin();
    const auto reply = co_await contactService_->fetchContactAddress(id, pagingAddress());
    if (!self || !loads_->addresses.isLatest(ticket) || id != contactId()) co_return;
    if (reply && reply->status == true) {
        totalAddress = int(reply->data && reply->data->meta ? reply->data->meta->total.value_or(0) : 0);
        contactAddressList.assign(reply->data ? reply->data->data : QList<contact::contact_address::Datum>{});
    }
}

QString ContactController::coordinate(const TextFieldHolder& field) {
    return field.text().replace(QLatin1Char(','), QLatin1Char('.'));
}

template <class Reply>
QCoro::Task<> ContactController::write(QCoro::Task<Reply> call, const char* done, const char* failed, bool links) {
    QPointer<ContactController> self = this;
    const auto reply = co_await std::move(call);
    if (!self) co_return;
    if (reply && reply->status == true) {
        qb::Alerts::instance().success(QString::fromLatin1(done));
        if (links) fetchContactLink(contactId());
        else fetchContactAddress(contactId());
    } else {
        qb::Alerts::instance().failed(QString::fromLatin1(failed));
    }
}

QCoro::Task<> ContactController::fetchAddContactAddress() {
    if (!contactService_) co_return;
    co_await write(contactService_->fetchAddContactAddress(contactId(), addressName.text(), addressText.text(),
                                                           coordinate(latitude), coordinate(longitude), pic.text(),
                                                           phone.text(), areal.text()),
                   "Add Contact Address Successful", "Add Contact Address Unsuccessful", false);
}

QCoro::Task<> ContactController::fetchUpdateContactAddress(QString addressId) {
    if (!contactService_) co_return;
    co_await write(contactService_->fetchUpdateContactAddress(addressId, contactId(), addressName.text(),
                                                              addressText.text(), coordinate(latitude),
                                                              coordinate(longitude), pic.text(), phone.text(),
                                                              areal.text(), harvest.text()),
                   "Edit Contact Address Successful", "Edit Contact Address Unsuccessful", false);
}

QCoro::Task<> ContactController::fetchDeleteContactAddress(QString addressId) {
    if (!contactService_) co_return;
    co_await write(contactService_->fetchDeleteContactAddress(addressId), "Delete Contact Address Successful",
                   "Delete Contact Address Unsuccessful", false);
}

QCoro::Task<> ContactController::fetchSetDefaultContactAddress(QString addressId) {
    if (!contactService_) co_return;
    co_await write(contactService_->fetchSetDefaultContactAddress(addressId), "Set Default Contact Address Successful",
                   "Set Default Contact Address Unsuccessful", false);
}

QCoro::Task<> ContactController::fetchAddContactLink() {
    if (!contactService_) co_return;
    co_await write(contactService_->fetchAddContactLink(contactId(), linkTypeId(), linkValueController.text()),
                   "Add Contact Link Successful", "Add Contact Link Unsuccessful", true);
}

QCoro::Task<> ContactController::fetchUpdateContactLink(QString linkId) {
    if (!contactService_) co_return;
    co_await write(contactService_->fetchUpdateContactLink(contactId(), linkTypeId(), linkValueController.text(), linkId),
                   "Update Contact Link Successful", "Update Contact Link Unsuccessful", true);
}

QCoro::Task<> ContactController::fetchDeleteContactLink(QString linkId) {
    if (!contactService_) co_return;
    co_await write(contactService_->fetchDeleteContactLink(linkId), "Delete Contact Link Successful",
                   "Delete Contact Link Unsuccessful", true);
}

QCoro::Task<> ContactController::fetchSetDefaultContactLink(QString linkId) {
    if (!contactService_) co_return;
    co_await write(contactService_->fetchSetDefaultContactLink(linkId), "Set Default Contact Link Successful",
                   "Set Default Contact Link Unsuccessful", true);
}

QCoro::Task<> ContactController::fetchContactLinkType() {
    if (!contactService_) co_return;
    QPointer<ContactController> self = this;
    const int ticket = loads_->linkTypes.begin();
    const auto reply = co_await contactService_->fetchContactLinkType();
    if (!self || !loads_->linkTypes.isLatest(ticket)) co_return;
    if (reply && reply->status == true)
        linkTypeList.assign(reply->data ? reply->data->data : QList<contact::contact_link_type::Datum>{});
}

QCoro::Task<> ContactController::fetchRegister() {
    if (!loginService_) co_return;
    QPointer<ContactController> self = this;
    const QString password = qb::AppSettings::value(QStringLiteral("defaultAccountPassword"));
    const auto reply = co_await loginService_->fetchRegister(getReferral().value_or(QString()), emailController.text(),
                                                             password, password);
    if (!self) co_return;
    // A refusal ends here; the sign-in service reports network failures itself.
    if (!reply || reply->status != true) {
        isContactAdded = false;
        co_return;
    }
    selectedUserId = reply->data ? reply->data->id.value_or(QString()) : QString();
    co_await fetchAddContact();
}

void ContactController::resetAddForm() {
    emailController.renew();
    aliasController.renew();
    selectedUserId = QString();
    contactType = QString();
    contactRelation = QString();
    selectedUserPicture = QString();
    isEmailFound = false;
    answeredEmail_.clear();
}

QCoro::Task<bool> ContactController::addFromForm() {
    if (savingContact_) co_return false;
    savingContact_ = true;
    QPointer<ContactController> self = this;
    co_await settleLookup();
    if (!self) co_return false;
    co_await fetchAddContact();
    if (!self) co_return false;
    savingContact_ = false;
    co_return isContactAdded();
}

QCoro::Task<> ContactController::settleLookup() {
    QPointer<ContactController> self = this;
    const QString text = emailController.text();
    // The found user counts only when it was found for the text the field holds now.
    if (isCheckingEmail() || answeredEmail_ != text.toLower()) {
        if (text.isEmpty()) {
            selectedUserId = QString();
            selectedUserPicture = QString();
            isEmailFound = false;
        } else {
            co_await checkEmailContact(text);
            if (!self) co_return;
        }
    }
}
