#include "settle.h"
#include "test_registry.h"

#include "platform/http_client.h"
#include "platform/navigator.h"
#include "platform/registry.h"

#include <QApplication>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstring>

namespace qbtest {
std::vector<std::pair<const char*, Factory>>& registry() {
    static std::vector<std::pair<const char*, Factory>> r;
    return r;
}
}  // namespace qbtest

// Runs every registered test class; each gets a private data folder and the file secret store,
// so no test touches the user's files or credential store.
int main(int argc, char** argv) {
    // "-classes" lists the registered classes, one a line, and runs none (a run that ends early
    // is measured against it).
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-classes") == 0) {
            for (const auto& entry : qbtest::registry()) std::printf("%s\n", entry.first);
            return 0;
        }
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QTemporaryDir data;
    qputenv("QUORBIT_DATA_DIR", data.path().toUtf8());
    qputenv("QUORBIT_SECRET_BACKEND", "file");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    app.setApplicationName("quorbit-tests");
    // The tests talk to their own servers: asking the machine's proxy set-up for each request
    // only makes the network thread wait on it, and a manager whose thread is still busy when
    // the program ends is left undeleted.
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    // "-only Name" limits the run to one class, handy while working on a test.
    QString only;
    QStringList args = app.arguments();
    int at = args.indexOf("-only");
    if (at > 0 && at + 1 < args.size()) {
        only = args[at + 1];
        args.remove(at, 2);
    }
    int failed = 0, ran = 0;
    for (auto& [name, make] : qbtest::registry()) {
        if (!only.isEmpty() && only != QLatin1String(name)) continue;
        std::unique_ptr<QObject> t(make());
        failed += QTest::qExec(t.get(), args) != 0 ? 1 : 0;
        ++ran;
        t.reset();
        // What the class left ends here, while the loop runs: its pages and controllers with the
        // services they registered (deleted by the loop, as the program deletes them), a
        // request to its back end (gone now), a picture of a host that never answers in a test,
        // and the tasks awaiting them. Left, they stay for good and reach into the next class.
        qb::Navigator::instance().reset();
        qb::Registry::instance().reset();
        for (QNetworkReply* reply : qb::MyHttpOverrides::client()->findChildren<QNetworkReply*>())
            if (!reply->isFinished()) reply->abort();
        if (!qbtest::settle()) std::fprintf(stderr, "%s: requests still open after its end\n", name);
    }
    return failed == 0 && ran > 0 ? 0 : 1;
}
