#pragma once
// The one state holder of "/contact": the contact book with its search and alphabet index, the
// e-mail look-up and add of a contact, and the detail page of the open contact with its links
// and addresses. The screen, the detail page and the dialogs all work on this instance.
#include "datalayers/models/contact/contact_address_response.h"
#include "datalayers/models/contact/contact_helper.h"
#include "datalayers/models/contact/contact_link_response.h"
#include "datalayers/models/contact/contact_link_type_response.h"
#include "datalayers/models/contact/detail_contact_response.h"
#include "datalayers/models/contact/list_contact_response.h"
#include "datalayers/service/local/cache_manager.h"
#include "infrastructure/component/atom/textfield/text_field_holder.h"
#include "platform/controller.h"
#include "platform/open_record.h"
#include "platform/rx.h"
#include "presentation/contact/controllers/contact_open_state.h"

#include <QCoroTask>
#include <QStringList>

#include <memory>

class ContactService;
class LoginService;
namespace qb { class TabState; }

class ContactController : public qb::Controller, public CacheManager {
    Q_OBJECT
public:
    using Row = contact::contact_list::Datum;
    using Detail = contact::contact_detail::DataDetail;

    // How much each "more" step of the contact list asks for.
    static constexpr int kPagingStep = 15;

    ContactController();
    ~ContactController() override;

    void onInit() override;
    void onReady() override;

    // ---- State ----
    // The open contact's state (platform/state_group.h): written only under a live ticket of it.
    ContactOpenState& contact() const { return *contact_; }
    // Opens contact `id`: the one open before ends (its late replies write nothing) and its
    // detail, links and addresses are emptied. Returns the new opening's ticket.
    qb::RecordTicket openContact(const QString& id);
    // A ticket of the controller's own lifetime (the add form, the link form): it dies with it.
    qb::OwnTicket ownTicket() const { return own_.ticket(); }

    // Tabs of the detail page: 0 "Contact Link", 1 "Address" (made by onInit; null before).
    qb::TabState* controller() const { return controller_; }
    qb::Rx<int> menuIndex{0};
    qb::Rx<bool> isCheckingEmail{false};
    qb::Rx<bool> isLoadingList{true};
    TextFieldHolder searchController;
    qb::Rx<int> pagingContact{0};
    qb::Rx<int> totalContact{0};
    const QStringList contactTypes{QStringLiteral("Personal"), QStringLiteral("Entity")};
    const QStringList contactRelations{QStringLiteral("Ministry"), QStringLiteral("Associate")};
    qb::RxList<contact::ContactHelper> contactIndexList;
    qb::RxList<Row> contactList;
    qb::RxList<Row> contactSearchList;
    // Free: the choices of the add form and of the detail page's edit, kept until their next
    // opener sets them.
    qb::Rx<QString> contactType;
    qb::Rx<QString> contactRelation;
    // Free: the row windows only grow, for every contact opened later too.
    qb::Rx<int> pagingLink{0};
    qb::Rx<int> pagingAddress{0};
    qb::Rx<bool> isContactAdded{false};
    TextFieldHolder emailController;
    TextFieldHolder aliasController;
    qb::Rx<bool> isEmailFound{false};
    qb::Rx<QString> selectedUserId;
    qb::Rx<QString> selectedUserPicture;
    qb::Rx<QString> isNotif;
    // Free: the flag of the latest detail load, whichever contact it is for.
    qb::Rx<bool> isLoadingDetail{false};
    // The link form and the link-type catalogue: free, the form is the user's and the catalogue
    // the server's, whatever contact is open.
    TextFieldHolder linkValueController;
    qb::Rx<QString> linkTypeId;
    qb::RxList<contact::contact_link_type::Datum> linkTypeList;
    // The address form; `harvest` is the edited address's own, never shown.
    TextFieldHolder addressName;
    TextFieldHolder addressText;
    TextFieldHolder latitude;
    TextFieldHolder longitude;
    TextFieldHolder pic;
    TextFieldHolder phone;
    TextFieldHolder areal;
    TextFieldHolder harvest;

    // ---- Rules ----
    // True for a text that the e-mail fields look up.
    static bool isLookupText(const QString& text);
    // The list row as an item of the alphabet list.
    static contact::ContactHelper helperOf(const Row& row);
    // The title of a list row: the e-mail without a first name, else the names present.
    static QString tileTitle(const contact::ContactHelper& item);
    // The name line of the detail page.
    static QString fullName(const Detail& detail);
    // Whether the last row's build asks for more: fewer rows than the total, and the count asked
    // for still below it (a server that sends fewer rows than asked is not asked for ever).
    bool wantsMoreContacts() const;
    bool wantsMoreAddresses() const;
    bool wantsMoreLinks() const;
    // The rule of the three: `rows` loaded below the total, and the count asked for below it too.
    static bool wantsMore(qsizetype rows, int paging, int total);

    // ---- Operations ----
    QCoro::Task<> fetchListContact();
    void findContact();
    void initList(const QList<Row>& rows);
    QCoro::Task<> checkEmailContact(QString email);
    QCoro::Task<> fetchAddContact();
    // Loads contact `id` and, when it comes and is still the latest choice, opens it with its
    // detail; true then. A failed or superseded load leaves the contact shown as it was.
    QCoro::Task<bool> showContact(QString id);
    // Reloads the open contact's detail; true once this load, still the latest, has put it in
    // `contactDetail`.
    QCoro::Task<bool> fetchDetailContact(QString id);
    // The id of the contact the detail page shows; edit and remove act on it alone.
    QString shownContactId() const;
    QCoro::Task<> fetchEditContact();
    // True once the server has removed the shown contact.
    QCoro::Task<bool> fetchDeleteContact();
    QCoro::Task<> fetchContactLink(QString id);
    QCoro::Task<> fetchContactAddress(QString id);
    QCoro::Task<> fetchAddContactAddress();
    QCoro::Task<> fetchUpdateContactAddress(QString addressId);
    QCoro::Task<> fetchDeleteContactAddress(QString addressId);
    QCoro::Task<> fetchSetDefaultContactAddress(QString addressId);
    QCoro::Task<> fetchAddContactLink();
    QCoro::Task<> fetchUpdateContactLink(QString linkId);
    QCoro::Task<> fetchDeleteContactLink(QString linkId);
    QCoro::Task<> fetchSetDefaultContactLink(QString linkId);
    QCoro::Task<> fetchContactLinkType();
    // "Add Contact CRM": the add form for the screen that opened "/contact"; "Save" adds the user
    // found (or registers the e-mail first), then closes the route with the new contact's id
    // ("" when nothing was added), "Cancel" closes it with "". Returns the dialog's route.
    int addContact();
    // "Add them back to yours": the add form on the notification's e-mail, read-only.
    void addBackContact();
    // Registers the e-mail of the add form with the default account password, then adds the new
    // user as a contact.
    QCoro::Task<> fetchRegister();

    // Empties the add form before its dialog opens.
    void resetAddForm();
    // Adds the user found for the form's e-mail (looking the text up again when the last answer
    // was for another text); true when the contact was added. A second call while one runs adds
    // nothing and gives false.
    QCoro::Task<bool> addFromForm();
    // "Save" of "Add Contact CRM": adds the user found, or registers the e-mail and adds the new
    // user; then closes the dialog and the route `route` with the result.
    QCoro::Task<> addForCaller(int dialog, int route);
    // The e-mail that the last applied look-up answered for (lower-cased).
    QString answeredEmail() const { return answeredEmail_; }

    ContactService* contactService() const { return contactService_; }
    LoginService* loginService() const { return loginService_; }

private:
    // Makes the last look-up answer for the text the e-mail field holds now.
    QCoro::Task<> settleLookup();
    // "Other Address": the contact's page on "Address"; closing it closes the route.
    QCoro::Task<> openAddresses(QString id);
    // A write of the address or link tabs: its fixed text, and on success the reload of its list.
    template <class Reply>
    QCoro::Task<> write(QCoro::Task<Reply> call, const char* done, const char* failed, bool links);
    // The detail of `id` when its load is the latest and the contact shown under `life` is still
    // shown; nothing otherwise.
    QCoro::Task<std::optional<Detail>> latestDetail(qb::RecordTicket life, QString id);
    // Opens `id` with the detail that came for it.
    void openWithDetail(const QString& id, Detail detail);
    // The coordinate as sent: every "," a ".".
    static QString coordinate(const TextFieldHolder& field);

    qb::OpenRecord contactRecord_;
    std::unique_ptr<ContactOpenState> contact_;
    qb::Lifetime own_;
    ContactService* contactService_ = nullptr;
    LoginService* loginService_ = nullptr;
    qb::TabState* controller_ = nullptr;
    QString answeredEmail_;
    // An add of a dialog's form is running: a second "Save" would add or register twice.
    bool savingContact_ = false;
    struct Loads;
    std::unique_ptr<Loads> loads_;
};
