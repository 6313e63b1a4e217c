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
#include "platform/rx.h"

#include <QCoroTask>

#include <memory>

class LoginService;
class UsersService;

class UsersController : public qb::Controller {
    Q_OBJECT
public:
    explicit UsersController(QObject* parent = nullptr);
    ~UsersController() override;

    // Creates the services and starts the first load, for an administrator only.
    void onInit() override;

    // False when the signed-in role is not "Administrator": the screen then sends nothing.
    qb::Rx<bool> isAllowed{false};
    qb::Rx<int> menuIndex{0};
    qb::Rx<bool> isViewTree{false};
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
    qb::Rx<bool> isLoadingUserDetail{false};

    // The user whose detail page is open, that user's activity and energy-data account.
    qb::Rx<QString> idUser;
    qb::Rx<users::DetailUser> detailUser;
    qb::RxList<users::Activity> listUserActivity;
    qb::Rx<QString> email;
    qb::Rx<QString> companyUser;
    qb::Rx<bool> isCompanyRegistered{false};
    qb::RxList<users::CustomerReference> listCustomerReference;
    qb::Rx<QString> selectedCustomerReference;
    qb::Rx<bool> isExpandAll{false};

    // The role requests: the status filter ("" for all, "Open", "Approved", "Rejected",
    // "Canceled"), the rows and paging of the page shown, and the request whose page is open.
    qb::Rx<QString> statusRequestRole;
    qb::RxList<users::list_request_roles::Datum> listRequestRoles;
    qb::Rx<PageMeta> metaRequestRoles;
    qb::Rx<QString> idRequestRole;
    qb::Rx<users::RequestRole> detailRequestRole;

    QCoro::Task<> fetchListUsers();
    QCoro::Task<> fetchCheckReferral();
    QCoro::Task<> fetchRegister();
    // True when the user came back with `status` true (`detailUser` then holds it).
    QCoro::Task<bool> fetchDetailUser(QString id);
    QCoro::Task<> fetchUserActivity();
    QCoro::Task<> fetchDetailCompany(QString email);
    QCoro::Task<> fetchListCompany();
    QCoro::Task<> fetchRegisterCompany();
    QCoro::Task<> fetchDeleteCompany();
    // The loads of a user-row tap: the detail, then the account of its e-mail, then its activity,
    // each cleared first, under the veil. True when the page may open with that user; a failed
    // detail makes no further call.
    QCoro::Task<bool> loadUserDetail(QString id);

    // The page `pageRequestRoles` of the requests of `statusRequestRole` matching the search text.
    QCoro::Task<> fetchListUsersRequestRoles();
    // Loads one request into `detailRequestRole` under the veil; true when it came with `status`
    // true. A load of another request than the one held clears it first, so nothing of that one
    // can be shown or decided under this request's id.
    QCoro::Task<bool> fetchDetailUserRequestRoles(QString id);
    // A row tap: loads the request and, only when it came, makes it the open one (`idRequestRole`).
    QCoro::Task<bool> openRequestRole(QString id);
    // Grant or refuse the open request for this user and role. Sends only while the request held
    // is the open one; on success shows the fixed text and reloads the request and the list.
    QCoro::Task<> fetchUserRequestConfirmationApproved(QString userId, QString roleId);
    QCoro::Task<> fetchUserRequestConfirmationRejected(QString userId, QString roleId);

    void togglePassword() { isShowPassword = !isShowPassword(); }
    void toggleConfirmationPassword() { isShowConfirmationPassword = !isShowConfirmationPassword(); }

    UsersService* usersService() const { return usersService_.get(); }

private:
    std::unique_ptr<UsersService> usersService_;
    std::unique_ptr<LoginService> loginService_;
    QCoro::Task<> confirmRequestRole(QString userId, QString roleId, bool approve);
    qb::LatestLoad usersLoad_;
    qb::LatestLoad requestRolesLoad_;
    qb::LatestLoad requestRoleLoad_;
    qb::LatestLoad activityLoad_;
    qb::LatestLoad referencesLoad_;
};
