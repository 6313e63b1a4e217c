#pragma once
// The opener of web addresses that documents and chat files use: the in-app web view mode of the
// URL launcher, which takes only http and https. Callers do not wait for it and show nothing;
// a refusal or failure goes to the debug output as "Could not launch " and the address.
#include "infrastructure/component/extentions/launch_url.h"

class QUrl;

LaunchResult _launchInBrowser(const QUrl& uri);
