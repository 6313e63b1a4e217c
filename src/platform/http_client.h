#pragma once
// The process-wide HTTP client factory: every client the program uses comes from here, and
// every one validates server certificates the standard way.
class QNetworkAccessManager;

namespace qb {

class MyHttpOverrides {
public:
    static void install();
    static bool installed();
    // The shared client of the UI thread.
    static QNetworkAccessManager* client();
};

}  // namespace qb
