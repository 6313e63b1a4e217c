/*
 * Runs the launch helpers against a fake desktop, so that nothing is opened for real, and checks
 * the picture test on plain text. A helper looks at its address or path first and then either
 * refuses it or hands it to qb::Desktop, where the fake records it and gives a preset answer. The
 * lists of the fake thus tell a refusal from a launch that the system declined. The helpers report
 * a declined launch differently: _launchInBrowser and openFile give an error text, launchURL
 * leaves the error empty.
 */
#include "infrastructure/component/extentions/convert_urlto_file.h"
#include "infrastructure/component/extentions/is_image_file.h"
#include "infrastructure/component/extentions/launch_in_browser.h"
#include "infrastructure/component/extentions/launch_url.h"
#include "platform/desktop.h"
#include "test_registry.h"

#include <QTemporaryDir>
#include <QTest>

namespace {
// Records what would have been opened instead of starting a browser or a viewer.
class FakeDesktop : public qb::Desktop {
public:
    QList<QUrl> urls;
    QStringList files;
    // Returned by both calls below, which record their argument first; a declined launch is
    // therefore in the lists too.
    bool answer = true;
    bool openUrl(const QUrl& url) override {
        urls << url;
        return answer;
    }
    bool openFile(const QString& path) override {
        files << path;
        return answer;
    }
};
}  // namespace

class UrlHelpersTest : public QObject {
    Q_OBJECT
    FakeDesktop desktop_;

private slots:
    void init() {
        // init runs before each data row. The fresh value empties both lists and sets the answer
        // back to true, so no row sees the calls of the one before.
        desktop_ = {};
        qb::Desktop::setInstance(&desktop_);
    }
    // Takes the fake out again, so that the desktop does not keep the address of a member once
    // this test object is gone.
    void cleanup() { qb::Desktop::setInstance(nullptr); }

    void isImageFile_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("expected");
        QTest::newRow("upper-case jpg in a URL") << "https://cdn.example.test/proof/photo.JPG" << true;
        QTest::newRow("pdf") << "/home/user/scan.pdf" << false;
        // The text has to end in a dot and a listed extension, in any letter case. A picture
        // extension further to the front does not count, whether another extension, a path or a
        // query follows it.
        QTest::newRow("image name before pdf") << "https://x.test/scan.jpg.pdf" << false;
        QTest::newRow("webp") << "image.webp" << true;
        QTest::newRow("jpeg") << "a/b.JpEg" << true;
        QTest::newRow("png") << "a.png" << true;
        QTest::newRow("gif") << "a.gif" << true;
        QTest::newRow("bmp") << "a.bmp" << true;
        QTest::newRow("tiff") << "a.tiff" << true;
        QTest::newRow("tif is not listed") << "a.tif" << false;
        QTest::newRow("no dot") << "https://x.test/png" << false;
        QTest::newRow("folder named like a picture") << "https://x.test/a.png/readme" << false;
        QTest::newRow("query after the name") << "https://x.test/a.png?v=2" << false;
        QTest::newRow("empty") << "" << false;
    }
    void isImageFile() {
        QFETCH(QString, text);
        QFETCH(bool, expected);
        // The leading :: is needed: inside the class the plain name means this slot, which hides
        // the free function.
        QCOMPARE(::isImageFile(text), expected);
    }

    void launchInBrowserOpensOnlyWebAddresses_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("handedOver");
        QTest::newRow("https") << "https://example.test/doc.pdf" << true << true;
        QTest::newRow("http") << "http://127.0.0.1:8080/a.pdf" << true << true;
        // Here the address is passed on and the answer is no. In the mailto and file rows the
        // desktop would say yes but must not be asked; all three end with the same error text.
        QTest::newRow("the browser declines") << "https://example.test/" << false << true;
        QTest::newRow("mailto") << "mailto:ana@example.test" << true << false;
        QTest::newRow("file") << "file:///etc/passwd" << true << false;
    }
    void launchInBrowserOpensOnlyWebAddresses() {
        QFETCH(QString, url);
        QFETCH(bool, answer);
        QFETCH(bool, handedOver);
        desktop_.answer = answer;
        const bool opens = answer && handedOver;
        // Announced only for rows that fail, since Qt Test counts an announced message that does
        // not come as a failure.
        if (!opens) QTest::ignoreMessage(QtDebugMsg, qPrintable("Could not launch " + url));
        const LaunchResult result = _launchInBrowser(QUrl(url));
        QCOMPARE(result.opened, opens);
        QCOMPARE(result.error, opens ? QString() : "Could not launch " + url);
        QCOMPARE(desktop_.urls.size(), handedOver ? 1 : 0);
    }

    void launchUrlOpensWebAddresses_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("answer");
        QTest::newRow("https") << "https://example.test/report.pdf?id=5" << true;
        QTest::newRow("http") << "http://127.0.0.1:8080/map" << true;
        QTest::newRow("upper-case scheme") << "HTTPS://example.test/" << true;
        QTest::newRow("the browser declines") << "https://example.test/" << false;
        // QUrl accepts the blank when it parses the text and writes it as %20 when it encodes the
        // address.
        QTest::newRow("blank in the file name") << "https://example.test/files/Plan Atap 2.pdf" << true;
    }
    void launchUrlOpensWebAddresses() {
        QFETCH(QString, url);
        QFETCH(bool, answer);
        desktop_.answer = answer;
        const LaunchResult result = LaunchUrl::instance().launchURL(url);
        QCOMPARE(result.opened, answer);
        QCOMPARE(result.error, QString());
        QCOMPARE(desktop_.urls.size(), 1);
        QCOMPARE(desktop_.urls.first(), QUrl(url));
        // What the browser gets is encoded.
        QVERIFY(!desktop_.urls.first().toEncoded().contains(' '));
    }

    void launchUrlRefusesOthers_data() {
        QTest::addColumn<QString>("url");
        QTest::newRow("local file") << "file:///etc/passwd";
        QTest::newRow("script") << "javascript:alert(1)";
        QTest::newRow("mail") << "mailto:someone@example.test";
        // Without a scheme the text parses as a relative address, so it is refused and no https is
        // put in front.
        QTest::newRow("no scheme") << "example.test/page";
        QTest::newRow("no host") << "https://";
        QTest::newRow("empty") << "";
        // A blank in the host makes the whole QUrl invalid, unlike a blank in the path, which
        // launchUrlOpensWebAddresses accepts.
        QTest::newRow("malformed") << "https://exa mple.test/";
    }
    void launchUrlRefusesOthers() {
        QFETCH(QString, url);
        const LaunchResult result = LaunchUrl::instance().launchURL(url);
        QCOMPARE(result.opened, false);
        QCOMPARE(result.error, QString("Url Tidak Valid"));
        // The answer is still true from init, so the refusal comes from launchURL itself and not
        // from the desktop.
        QVERIFY(desktop_.urls.isEmpty());
    }

    void openFileOpensAnExistingFile_data() {
        QTest::addColumn<bool>("answer");
        QTest::newRow("opened") << true;
        QTest::newRow("no handler") << false;
    }
    void openFileOpensAnExistingFile() {
        QFETCH(bool, answer);
        desktop_.answer = answer;
        QTemporaryDir dir;
        const QString path = dir.filePath("invoice 7.pdf");
        QFile file(path);
        // The file must really exist, if only empty, because openFile does not pass a missing one
        // to the desktop.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();

        const LaunchResult result = LaunchUrl::instance().openFile(path);
        QCOMPARE(desktop_.files, QStringList{path});
        QCOMPARE(result.opened, answer);
        QCOMPARE(result.error, answer ? QString() : "Could not launch file://" + path);
    }

    void openFileOfMissingFileIsNoError_data() {
        QTest::addColumn<QString>("path");
        // This folder is removed when the data slot returns, before the rows run; only the path
        // text lives on, and it then names nothing.
        QTemporaryDir dir;
        QTest::newRow("missing") << dir.filePath("gone.pdf");
        // The folder exists, so this row shows that openFile asks for a file and not just for
        // something at that path.
        QTest::newRow("a folder") << QDir::tempPath();
        QTest::newRow("empty") << QString();
    }
    void openFileOfMissingFileIsNoError() {
        QFETCH(QString, path);
        // The debug message is the only sign of a missing file: the result says not opened, with
        // an empty error.
        QTest::ignoreMessage(QtDebugMsg, "File does not exist.");
        const LaunchResult result = LaunchUrl::instance().openFile(path);
        QCOMPARE(result.opened, false);
        QCOMPARE(result.error, QString());
        QVERIFY(desktop_.files.isEmpty());
    }
};

#include "url_helpers_test.moc"
QB_TEST(UrlHelpersTest)
