#pragma once
// The page of "/contact".
#include "presentation/contact/controllers/contact_controller.h"
#include "presentation/placeholder/placeholder_screen.h"

class ContactScreen : public PlaceholderPage<ContactController> {
public:
    ContactScreen() : PlaceholderPage(QStringLiteral("contactScreen"), QStringLiteral("Contact")) {}
};
