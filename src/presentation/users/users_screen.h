#pragma once
// The page of "/users".
#include "presentation/users/controllers/users_controller.h"
#include "presentation/placeholder/placeholder_screen.h"

class UsersScreen : public PlaceholderPage<UsersController> {
public:
    UsersScreen() : PlaceholderPage(QStringLiteral("usersScreen"), QStringLiteral("Users")) {}
};
