/*
 * Hands PlaceholderPage, templated on SitelocationController, an object name and a title; it adds
 * no behaviour of its own.
 */
#pragma once
// The page of "/sitelocation".
#include "presentation/sitelocation/controllers/sitelocation_controller.h"
#include "presentation/placeholder/placeholder_screen.h"

class SitelocationScreen : public PlaceholderPage<SitelocationController> {
public:
    SitelocationScreen() : PlaceholderPage(QStringLiteral("sitelocationScreen"), QStringLiteral("Site Location")) {}
};
