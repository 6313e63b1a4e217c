/*
 * Checks how a file name or web address is sorted into picture, document or video, and what the
 * two openers pass on to the desktop. The sorting tests read rows of text and expected kind and
 * call plain functions. The opener tests go through qb::Desktop, whose instance is swapped for a
 * recorder before a test runs, so a request ends up in a list the test can read back. QtTest runs
 * init and cleanup around every data row, which keeps one row's recordings out of the next.
 */
#include "infrastructure/component/extentions/is_image_file.h"
#include "infrastructure/component/extentions/launch_in_browser.h"
#include "infrastructure/component/extentions/open_file.h"
#include "platform/desktop.h"
#include "test_registry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {
// Stands in for the real desktop: it notes the request and answers true, so an opener that reaches
// it sees a successful launch.
class RecordingDesktop : public qb::Desktop {
public:
    QList<QUrl> urls;
    QStringList files;
    bool openUrl(const QUrl& url) override {
        urls << url;
        return true;
    }
    bool openFile(const QString& path) override {
        files << path;
        return true;
    }
};
}  // namespace

// The three file-kind tests and the two openers of chat files.
class FileKindsTest : public QObject {
    Q_OBJECT
    RecordingDesktop desktop_;

private slots:
    void init() {
        // The recorder is a member and outlives a single row. Assigning a fresh one empties both
        // lists, and the counts of 0 and 1 checked below depend on that.
        desktop_ = {};
        qb::Desktop::setInstance(&desktop_);
    }
    // The registered pointer refers to a member of this object, so it must not stay registered
    // after the object is gone.
    void cleanup() { qb::Desktop::setInstance(nullptr); }

    // A row names the one kind that should answer yes; "none" means that all three functions must
    // say no.
    void kinds_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kind");
        QTest::newRow("upper-case picture") << "https://cdn.test/chat/Photo.JPG" << "image";
        QTest::newRow("Windows path: no slash, whole text") << "C:\\Users\\me\\plan.png" << "image";
        QTest::newRow("upper-case document") << "/srv/report.PDF" << "document";
        QTest::newRow("xls") << "rincian.xls" << "document";
        QTest::newRow("csv") << "https://cdn.test/rincian_anggaran.csv" << "document";
        QTest::newRow("3gp") << "https://cdn.test/clip.3gp" << "video";
        QTest::newRow("webm") << "clip.WEBM" << "video";
        QTest::newRow("xlsx") << "sheet.xlsx" << "none";
        QTest::newRow("mpeg") << "movie.mpeg" << "none";
        QTest::newRow("zip") << "archive.zip" << "none";
        // The query stays part of the name: after the last dot comes "jpg?size=2", which matches
        // no known extension.
        QTest::newRow("a query after the name") << "https://cdn.test/a.jpg?size=2" << "none";
        QTest::newRow("folder named like a picture") << "https://cdn.test/a.jpg/readme" << "none";
        // The backslash stays in the name, so what follows the last dot is "pdf\readme" and not
        // "pdf".
        QTest::newRow("backslash is no separator") << "a.pdf\\readme" << "none";
        QTest::newRow("empty") << "" << "none";
        QTest::newRow("IMG_01.JPEG") << "IMG_01.JPEG" << "image";
        QTest::newRow("clip.MOV") << "clip.MOV" << "video";
        QTest::newRow("report.PDF") << "report.PDF" << "document";
        QTest::newRow("only the last extension counts") << "scan.pdf.jpg" << "image";
        QTest::newRow("data.zip") << "data.zip" << "none";
        QTest::newRow("query after a picture name") << "https://h/a.jpg?size=2" << "none";
        QTest::newRow("picture at the end of a web address") << "https://h/x/photo.JPG" << "image";
        QTest::newRow("no slash: the whole text") << "kabel atap.tiff" << "image";
        // The closing slash leaves an empty name behind it, so the ".mov" before it does not
        // count.
        QTest::newRow("an empty last segment") << "https://h/b/video.mov/" << "none";
        QTest::newRow("video of mixed case") << "https://h/b/video.Mov" << "video";
        QTest::newRow("IMG_01.JPG") << "IMG_01.JPG" << "image";
        QTest::newRow("query after a video name") << "clip.mp4?x=1" << "none";
        QTest::newRow("no extension") << "https://h/b/README" << "none";
    }
    void kinds() {
        QFETCH(QString, text);
        QFETCH(QString, kind);
        // Each row asks all three functions, so an extension claimed by two kinds at once fails as
        // well as one claimed by none.
        QCOMPARE(isImageFile(text), kind == "image");
        QCOMPARE(isDocumentFile(text), kind == "document");
        QCOMPARE(isVideoFile(text), kind == "video");
    }

    // How a file is drawn and opened: what is neither picture nor video is a document.
    void shownAs_data() {
        // The enum travels as an int, so a failed comparison prints both numbers.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kind");
        QTest::newRow("photo.JPG") << "photo.JPG" << int(MediaKind::Picture);
        QTest::newRow("clip.MP4") << "clip.MP4" << int(MediaKind::Video);
        QTest::newRow("REPORT.PDF") << "REPORT.PDF" << int(MediaKind::Document);
        // The same kind of text is "none" in the table above, yet it still gets a kind here:
        // Document takes whatever the other two refuse.
        QTest::newRow("a.png?x=1") << "a.png?x=1" << int(MediaKind::Document);
        QTest::newRow("sheet.xlsx") << "sheet.xlsx" << int(MediaKind::Document);
        QTest::newRow("notes.xyz") << "notes.xyz" << int(MediaKind::Document);
        QTest::newRow("no extension") << "https://cdn.test/survey/README" << int(MediaKind::Document);
        QTest::newRow("picture in a web address") << "https://cdn.test/x/photo.JPG" << int(MediaKind::Picture);
        QTest::newRow("data.zip") << "data.zip" << int(MediaKind::Document);
        QTest::newRow("https://h/a.jpg?size=2") << "https://h/a.jpg?size=2" << int(MediaKind::Document);
        QTest::newRow("scan.pdf.jpg") << "scan.pdf.jpg" << int(MediaKind::Picture);
        QTest::newRow("a/PHOTO.JPG") << "a/PHOTO.JPG" << int(MediaKind::Picture);
        QTest::newRow("clip.MOV") << "clip.MOV" << int(MediaKind::Video);
        QTest::newRow("scan.tiff") << "scan.tiff" << int(MediaKind::Picture);
        QTest::newRow("x.jpg?v=1") << "x.jpg?v=1" << int(MediaKind::Document);
        QTest::newRow("notes") << "notes" << int(MediaKind::Document);
    }
    void shownAs() {
        QFETCH(QString, text);
        QFETCH(int, kind);
        QCOMPARE(int(mediaKindOf(text)), kind);
    }

    // A path that does not exist gives a quiet refusal: opened is false, error stays empty and the
    // desktop is not asked.
    void openFileOfAMissingPathOpensNothing() {
        // Must come before the call. It also acts as a check, since QtTest fails the test when the
        // announced message does not arrive.
        QTest::ignoreMessage(QtDebugMsg, "File does not exist.");
        const LaunchResult r = _openFile(QStringLiteral("/nonexistent/quorbit/a.pdf"));
        QVERIFY(!r.opened);
        QVERIFY(r.error.isEmpty());
        QVERIFY(desktop_.files.isEmpty() && desktop_.urls.isEmpty());
    }

    // These characters have a meaning of their own in a URL. Read as URL text, "a #1.pdf" would
    // end at the hash and lose "1.pdf" to the fragment; "?" would start a query and "%" an escape.
    void openFileHandsOverItsFileUrl_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("hash and space") << "a #1.pdf";
        QTest::newRow("question mark") << "rincian?.csv";
        QTest::newRow("percent") << "diskon 10%.pdf";
    }
    void openFileHandsOverItsFileUrl() {
        QFETCH(QString, name);
        // The folder is deleted when this object goes out of scope, so it has to live until the
        // last check.
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4");
        f.close();
        const LaunchResult r = _openFile(path);
        QVERIFY(r.opened);
        // Comes before first(), which needs a non-empty list.
        QCOMPARE(desktop_.files.size(), 1);
        // The desktop opens the URL made from this path, which names the same file.
        const QUrl url = QUrl::fromLocalFile(desktop_.files.first());
        QCOMPARE(url.scheme(), QString("file"));
        QCOMPARE(url.fileName(), name);
        QCOMPARE(url.toLocalFile(), path);
    }

    void launchInBrowserOpensOnlyWebAddresses_data() {
        QTest::addColumn<QString>("uri");
        QTest::addColumn<bool>("opens");
        QTest::newRow("https") << "https://cdn.demo.quorbit.test/chat/proposal_plts_12kwp.pdf" << true;
        QTest::newRow("mailto") << "mailto:sari@demo.quorbit.test" << false;
        QTest::newRow("file") << "file:///etc/hosts" << false;
    }
    void launchInBrowserOpensOnlyWebAddresses() {
        QFETCH(QString, uri);
        QFETCH(bool, opens);
        // Announced for refused addresses alone, because an expected message that is not logged
        // would fail the "https" row.
        if (!opens) QTest::ignoreMessage(QtDebugMsg, qPrintable("Could not launch " + uri));
        const LaunchResult r = _launchInBrowser(QUrl(uri));
        QCOMPARE(r.opened, opens);
        // A refusal must show in both places: opened is false and no URL has reached the desktop.
        QCOMPARE(desktop_.urls.size(), opens ? 1 : 0);
        if (opens) QCOMPARE(desktop_.urls.first(), QUrl(uri));
    }
};

QB_TEST(FileKindsTest)
#include "file_kinds_test.moc"
