#pragma once
// The page of "/profil".
#include "presentation/profil/controllers/profile_controller.h"
#include "presentation/placeholder/placeholder_screen.h"

class ProfileScreen : public PlaceholderPage<ProfileController> {
public:
    ProfileScreen() : PlaceholderPage(QStringLiteral("profileScreen"), QStringLiteral("Profil")) {}
};
