#pragma once
// The process-wide HTTP client factory: every client the program uses comes from here, and
// every one validates server certificates the standard way.
class QNetworkAccessManager;
class QNetworkRequest;

namespace qb {

class MyHttpOverrides {
public:
    static void install();
    static bool installed();
    // The shared client of the UI thread.
    static QNetworkAccessManager* client();

    // Downloads (files, the update script) follow redirects that are no less safe than the
    // address asked for (https never turns into http), at most this many hops. REST calls follow
    // none: their replies are judged by status as they stand.
    static constexpr int kMaxDownloadRedirects = 5;
    static void followRedirects(QNetworkRequest& request);
};

}  // namespace qb
