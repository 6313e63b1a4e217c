#pragma once
// The "Profile" block of a role request's page: the user detail page's block, filled from the
// requesting user of `detailRequestRole`.
#include "infrastructure/component/molekul/users/view/userdetail/user_detail_content.h"

#include <QDate>

class RequestRolesDetailContent : public UserDetailContent {
    Q_OBJECT
public:
    explicit RequestRolesDetailContent(UsersController* controller, QWidget* parent = nullptr);
    // "January 05, 1990"; empty without a date.
    static QString birthdayText(const std::optional<QDate>& dateOfBirth);
};
