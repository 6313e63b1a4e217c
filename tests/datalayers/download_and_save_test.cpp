#include "await_task.h"
#include "fake_backend.h"
#include "platform/alerts.h"
#include "platform/desktop.h"
#include "presentation/biling/controllers/download_and_save_files.h"
#include "test_registry.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

class FolderPicker : public qb::Desktop {
public:
    QString folder;
    int asked = 0;
    QString pickFolder(QWidget*, const QString& title) override {
        ++asked;
        lastTitle = title;
        return folder;
    }
    QString lastTitle = "unset";
};

ScriptedReply file(const QByteArray& body, int status = 200) {
    ScriptedReply r;
    r.status = status;
    r.body = body;
    r.contentType = "application/pdf";
    return r;
}

QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

}  // namespace

class DownloadAndSaveTest : public QObject {
    Q_OBJECT
    FakeBackend* backend = nullptr;
    FolderPicker picker;
    QTemporaryDir* dir = nullptr;

    QStringList run(const QStringList& urls) {
        QSignalSpy alerts(&qb::Alerts::instance(), &qb::Alerts::requested);
        awaitTask([](QStringList u) -> QCoro::Task<bool> {
            co_await downloadAndSaveFiles(nullptr, u);
            co_return true;
        }(urls));
        QStringList texts;
        for (const auto& a : alerts) {
            if (a[0].value<qb::AlertKind>() != qb::AlertKind::Plain) texts << "not plain";
            texts << a[1].toString();
        }
        return texts;
    }
    QString url(const QString& path) const { return backend->baseUrl() + path.mid(1); }
    QStringList files() const { return QDir(dir->path()).entryList(QDir::Files, QDir::Name); }

private slots:
    void init() {
        backend = new FakeBackend(this);
        QVERIFY(backend->start());
        dir = new QTemporaryDir;
        picker.folder = dir->path();
        picker.asked = 0;
        qb::Desktop::setInstance(&picker);
    }
    void cleanup() {
        qb::Desktop::setInstance(nullptr);
        delete dir;
        delete backend;
    }

    void names_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("fetch");
        QTest::newRow("query and fragment dropped") << "/files/report.pdf?sig=1#p2" << "report.pdf" << true;
        QTest::newRow("escapes kept, no separator") << "/files/a%2F..%5Cx.pdf" << "a%2F..%5Cx.pdf" << true;
        QTest::newRow("folder URL") << "/exports/" << "download" << true;
        QTest::newRow("dot segment") << "/exports/.." << "download" << false;
        QTest::newRow("forbidden characters") << "/files/a:b*c\\d\"e<f>.pdf" << "a_b_c_d_e_f_.pdf" << false;
        QTest::newRow("control character") << "/files/a\tb.pdf" << "a_b.pdf" << false;
    }
    void names() {
        QFETCH(QString, path);
        QFETCH(QString, name);
        QFETCH(bool, fetch);
        QCOMPARE(downloadFileName(url(path)), name);
        if (!fetch) return;
        const QString raw = path.left(path.indexOf('?') < 0 ? path.size() : path.indexOf('?'));
        backend->on("GET", raw.left(raw.indexOf('#') < 0 ? raw.size() : raw.indexOf('#')), file("%PDF-1.7 " + name.toUtf8()));
        QCOMPARE(run({url(path)}), QStringList{kDownloadSuccess()});
        QCOMPARE(files(), QStringList{name});
        QCOMPARE(read(QDir(dir->path()).filePath(name)), "%PDF-1.7 " + name.toUtf8());
        QCOMPARE(picker.lastTitle, QString());
    }

    void sameNameTwiceKeepsBoth() {
        backend->on("GET", "/a/plan.pdf", file("first"));
        backend->on("GET", "/b/old/plan.pdf", file("second"));
        QCOMPARE(run({url("/a/plan.pdf"), url("/b/old/plan.pdf")}), QStringList{kDownloadSuccess()});
        QCOMPARE(files(), (QStringList{"plan (1).pdf", "plan.pdf"}));
        QCOMPARE(read(dir->filePath("plan.pdf")), QByteArray("first"));
        QCOMPARE(read(dir->filePath("plan (1).pdf")), QByteArray("second"));
    }

    void existingFileIsReplaced() {
        QFile old(dir->filePath("plan.pdf"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old contents");
        old.close();
        backend->on("GET", "/a/plan.pdf", file("new"));
        QCOMPARE(run({url("/a/plan.pdf")}), QStringList{kDownloadSuccess()});
        QCOMPARE(files(), QStringList{"plan.pdf"});
        QCOMPARE(read(dir->filePath("plan.pdf")), QByteArray("new"));
    }

    void failedStatusesAreReported() {
        backend->on("GET", "/one.pdf", file("1"));
        backend->on("GET", "/two.pdf", file("{}", 404));
        backend->on("GET", "/three.pdf", file("3"));
        backend->on("GET", "/empty.pdf", file("", 204));
        const QStringList texts = run({url("/one.pdf"), url("/two.pdf"), url("/three.pdf"), url("/empty.pdf")});
        QCOMPARE(texts, (QStringList{kDownloadStatusFailed + "404", kDownloadStatusFailed + "204"}));
        QCOMPARE(files(), (QStringList{"one.pdf", "three.pdf"}));
        for (const auto& r : backend->requests()) QVERIFY(r.header("Authorization").isEmpty());
    }

    void otherSchemesAreNotFetched() {
        backend->on("GET", "/ok.pdf", file("ok"));
        const QStringList texts = run({"file:///etc/passwd", "ftp://127.0.0.1/x.pdf", url("/ok.pdf")});
        QCOMPARE(texts.size(), 2);
        for (const auto& t : texts) QVERIFY2(t.startsWith(kDownloadFailed), qPrintable(t));
        QCOMPARE(backend->requests().size(), qsizetype(1));
        QCOMPARE(files(), QStringList{"ok.pdf"});
    }

    void refusedConnectionInTheMiddle() {
        auto* gone = new FakeBackend;
        QVERIFY(gone->start());
        const QString dead = gone->baseUrl() + "dead.pdf";
        delete gone;
        backend->on("GET", "/a.pdf", file("a"));
        backend->on("GET", "/c.pdf", file("c"));
        const QStringList texts = run({url("/a.pdf"), dead, url("/c.pdf")});
        QCOMPARE(texts.size(), 1);
        QVERIFY2(texts[0].startsWith(kDownloadFailed), qPrintable(texts[0]));
        QCOMPARE(files(), (QStringList{"a.pdf", "c.pdf"}));
    }

    void unwritableFolderIsReported() {
        picker.folder = dir->filePath("no/such/folder");
        backend->on("GET", "/a.pdf", file("a"));
        const QStringList texts = run({url("/a.pdf")});
        QCOMPARE(texts.size(), 1);
        QVERIFY2(texts[0].startsWith(kDownloadFailed), qPrintable(texts[0]));
    }

    void redirectsAreFollowedNoLessSafe() {
        ScriptedReply moved;
        moved.status = 302;
        moved.headers = {{"Location", url("/store/final.pdf").toUtf8()}};
        backend->on("GET", "/short/final.pdf", moved);
        backend->on("GET", "/store/final.pdf", file("final"));
        QCOMPARE(run({url("/short/final.pdf")}), QStringList{kDownloadSuccess()});
        QCOMPARE(read(dir->filePath("final.pdf")), QByteArray("final"));
        // A redirect loop ends at the hop limit with the last status.
        ScriptedReply loop;
        loop.status = 302;
        loop.headers = {{"Location", url("/loop.pdf").toUtf8()}};
        backend->on("GET", "/loop.pdf", loop);
        QCOMPARE(run({url("/loop.pdf")}), QStringList{kDownloadStatusFailed + "302"});
    }

    void cancelledPick() {
        picker.folder.clear();
        QCOMPARE(run({url("/a.pdf")}), QStringList{kDownloadCanceled});
        QVERIFY(backend->requests().isEmpty());
    }

    void emptyList() {
        QCOMPARE(run({}), QStringList{kDownloadSuccess()});
        QCOMPARE(picker.asked, 1);
    }

private:
    static QString kDownloadSuccess() { return kDownloadDone; }
};

QB_TEST(DownloadAndSaveTest)
#include "download_and_save_test.moc"
