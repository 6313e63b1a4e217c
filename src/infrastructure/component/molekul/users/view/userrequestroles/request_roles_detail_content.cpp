/*
 * Maps the requesting user in the controller's detailRequestRole to the facts its base class
 * shows. The base is given the signal of that record and a function that builds the facts afresh,
 * so no copy of the user is kept here.
 */
#include "infrastructure/component/molekul/users/view/userrequestroles/request_roles_detail_content.h"

#include "presentation/users/controllers/users_controller.h"

#include <QLocale>

namespace {

QString requestText(const std::optional<QString>& v) {
    return v.value_or(QString());
}

// A value of another kind, such as null or a number, gives an empty text; the string is read only
// after the check.
QString requestAnyText(const qb::Any& v) {
    return v.is_string() ? QString::fromStdString(v.get<std::string>()) : QString();
}

UserDetailContent::Facts factsOf(const UsersController* c) {
    // Without a controller or a user the facts keep their defaults, and the block shows no person.
    if (!c || !c->detailRequestRole().user) return {.stretchAddress = false};
    const users::detail_request_roles::User& u = *c->detailRequestRole().user;
    return {.gender = requestText(u.gender),
            .birthday = RequestRolesDetailContent::birthdayText(u.dateOfBirth),
            .phone = requestText(u.phone),
            .email = requestText(u.email),
            .address = UserDetailContent::addressText(requestText(u.address), requestAnyText(u.village), requestAnyText(u.district),
                                                      requestAnyText(u.city), requestAnyText(u.province)),
            .stretchAddress = false};
}

}  // namespace

QString RequestRolesDetailContent::birthdayText(const std::optional<QDate>& dateOfBirth) {
    if (!dateOfBirth || !dateOfBirth->isValid()) return QString();
    // The locale is fixed so that month names stay English whatever the system's language.
    return QLocale(QLocale::English).toString(*dateOfBirth, QStringLiteral("MMMM dd, yyyy"));
}

RequestRolesDetailContent::RequestRolesDetailContent(UsersController* controller, QWidget* parent)
    : UserDetailContent(controller ? controller->detailRequestRole.signal() : nullptr,
                        [c = QPointer<UsersController>(controller)] { return factsOf(c); }, parent) {
    setObjectName(QStringLiteral("RequestRolesDetailContent"));
}
