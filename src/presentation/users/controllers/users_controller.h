#pragma once
// The state of "/users": the user list with its search, order and paging, the Add User form, and
// the role requests with their filter, paging and the request on screen.
#include "datalayers/models/users/list_user_request_roles_response_model.h"
#include "datalayers/models/users/list_users_response_model.h"
#include "datalayers/models/users/user_activity_response_model.h"
#include "datalayers/models/users/user_company_response_models.h"
#include "datalayers/models/users/user_detail_request_roles_response_model.h"
#include "datalayers/models/users/user_detail_response_model.h"
#include "infrastructure/component/atom/textfield/text_field_holder.h"
#include "platform/controller.h"
#include "platform/latest_load.h"
#include "platform/open_record.h"
#include "platform/rx.h"
#include "platform/state_group.h"

#include <QCoroTask>

#include <memory>

class LoginService;
class UsersService;

// The user whose detail page is open: that user, the activity and energy-data account of the
// user, and the page's tree toggles. Emptied whole by each row tap.
struct UserShownState : qb::Group<UserShownState> {
    using Group::Group;
    qb::GroupRx<QString> idUser;
    qb::GroupRx<users::DetailUser> detailUser;
    qb::GroupRxList<users::Activity> listUserActivity;
    qb::GroupRx<QString> email;
    qb::GroupRx<QString> companyUser;
    qb::GroupRx<bool> isCompanyRegistered{false};
    qb::GroupRx<bool> isViewTree{false};
    qb::GroupRx<bool> isExpandAll{false};
};

// The role request whose page is open. Emptied whole by each row tap; a reload of the same
// request after a decision keeps it.
struct RequestRoleShownState : qb::Group<RequestRoleShownState> {
    using Group::Group;
    qb::GroupRx<QString> idRequestRole;
    qb::GroupRx<users::RequestRole> detailRequestRole;
};

class UsersController : public qb::Controller {
    Q_OBJECT
    // First of all: the read names below refer to the groups, and a group is made over its
    // record.
    qb::OpenRecord userRecord_;
    qb::OpenRecord requestRecord_;
    UserShownState user_{userRecord_};
    RequestRoleShownState request_{requestRecord_};

public:
    explicit UsersController(QObject* parent = nullptr);
    ~UsersController() override;

    // Creates the services and starts the first load, for an administrator only.
    void onInit() override;

    // False when the signed-in role is not "Administrator": the screen then sends nothing.
    qb::Rx<bool> isAllowed{false};
    // Outlive an opening: the lists' menu, order, searches, pages, rows and their loading flags,
    // and the Add User form's typed text.
    qb::Rx<int> menuIndex{0};
    qb::Rx<bool> isSortApplied{false};
    qb::Rx<QString> orderType;
    qb::Rx<QString> orderBy;
    TextFieldHolder searchUser;
    TextFieldHolder searchRequestRole;
    qb::RxList<users::list_users::Datum> listUsers;
    qb::Rx<PageMeta> metaUsers;
    qb::Rx<int> pageUsers{1};
    qb::Rx<int> pageRequestRoles{1};
    TextFieldHolder emailAddUser;
    qb::Rx<bool> isShowPassword{false};
    qb::Rx<bool> isShowConfirmationPassword{false};
    TextFieldHolder passwordAddUser;
    TextFieldHolder confirmationPasswordAddUser;
    TextFieldHolder referralAddUser;
    qb::Rx<bool> isLoadingUsers{false};
    qb::Rx<bool> isLoadingRequestRoles{false};
    // The veil over a row tap's loads: the latest opening's, it ends with them.
    qb::Rx<bool> isLoadingUserDetail{false};

    // The user shown and the request shown; each row tap opens its record.
    UserShownState& user() { return user_; }
    const UserShownState& user() const { return user_; }
    RequestRoleShownState& request() { return request_; }
    const RequestRoleShownState& request() const { return request_; }
    // Read names of the shown records' fields.
    const qb::RxRead<QString>& idUser = user_.idUser;
    const qb::RxRead<users::DetailUser>& detailUser = user_.detailUser;
    const qb::GroupRxList<users::Activity>& listUserActivity = user_.listUserActivity;
    const qb::RxRead<QString>& email = user_.email;
    const qb::RxRead<QString>& companyUser = user_.companyUser;
    const qb::RxRead<bool>& isCompanyRegistered = user_.isCompanyRegistered;
    const qb::RxRead<bool>& isViewTree = user_.isViewTree;
    const qb::RxRead<bool>& isExpandAll = user_.isExpandAll;
    const qb::RxRead<QString>& idRequestRole = request_.idRequestRole;
    const qb::RxRead<users::RequestRole>& detailRequestRole = request_.detailRequestRole;

    // Outlive an opening: the company's customer references (a master list), and the choice in
    // the "Register System Data" question, emptied as it opens.
    qb::RxList<users::CustomerReference> listCustomerReference;
    qb::Rx<QString> selectedCustomerReference;

    // The role requests: the status filter ("" for all, "Open", "Approved", "Rejected",
    // "Canceled"), the rows and paging of the page shown.
    qb::Rx<QString> statusRequestRole;
    qb::RxList<users::list_request_roles::Datum> listRequestRoles;
    qb::Rx<PageMeta> metaRequestRoles;

    // The controller's own lifetime, for views awaiting its tasks.
    qb::OwnTicket ownTicket() const { return own_.ticket(); }

    QCoro::Task<> fetchListUsers();
    QCoro::Task<> fetchCheckReferral();
    QCoro::Task<> fetchRegister();
    QCoro::Task<> fetchListCompany();
    QCoro::Task<> fetchRegisterCompany();
    QCoro::Task<> fetchDeleteCompany();
    // A user-row tap: opens that user (emptying the one before), then loads the detail, the
    // account of its e-mail and its activity under the veil. True when the page may open with
    // that user; a failed detail makes no further call, and a tap of another user since makes
    // this one's replies write nothing.
    QCoro::Task<bool> loadUserDetail(QString id);

    // The page `pageRequestRoles` of the requests of `statusRequestRole` matching the search text.
    QCoro::Task<> fetchListUsersRequestRoles();
    // A row tap: opens that request (emptying the one before) and loads it under the veil; true
    // when it came with `status` true.
    QCoro::Task<bool> openRequestRole(QString id);
    // Grant or refuse the open request for this user and role. Sends only while the request held
    // is the open one; on success shows the fixed text and reloads the request and the list.
    QCoro::Task<> fetchUserRequestConfirmationApproved(QString userId, QString roleId);
    QCoro::Task<> fetchUserRequestConfirmationRejected(QString userId, QString roleId);

    // The shown user's page toggles, the user's own choice.
    void setViewTree(bool on) { user_.isViewTree.set(user_.ticket(), on); }
    void setExpandAll(bool on) { user_.isExpandAll.set(user_.ticket(), on); }
    void togglePassword() { isShowPassword = !isShowPassword(); }
    void toggleConfirmationPassword() { isShowConfirmationPassword = !isShowConfirmationPassword(); }

    UsersService* usersService() const { return usersService_.get(); }

private:
    // Each with the ticket of its opening, taken by the caller before it awaits.
    QCoro::Task<bool> fetchDetailUser(qb::RecordTicket life, QString id);
    QCoro::Task<> fetchDetailCompany(qb::RecordTicket life, QString email);
    QCoro::Task<> fetchUserActivity(qb::RecordTicket life);
    QCoro::Task<bool> fetchDetailUserRequestRoles(qb::RecordTicket life, QString id);
    QCoro::Task<> confirmRequestRole(QString userId, QString roleId, bool approve);

    std::unique_ptr<UsersService> usersService_;
    std::unique_ptr<LoginService> loginService_;
    qb::Lifetime own_;
    qb::LatestLoad usersLoad_;
    qb::LatestLoad requestRolesLoad_;
    // Within one opening: a reload of the request, or a look-up of the account, that a newer one
    // has superseded changes nothing.
    qb::LatestLoad requestRoleLoad_;
    qb::LatestLoad accountLoad_;
};
