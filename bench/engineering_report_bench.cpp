// The engineering report view at volume: 1,000 report pictures, served by the fake back end,
// shown on the read-only report host; the time to build and show it, the time to scroll to its
// end (the pictures coming into sight start loading) and the resident memory it adds; against a
// bare list view of 1,000 text rows built and scrolled in the same run, so the figures are ratios.
#include "datalayers/models/crm/lead_detail_response_model.h"
#include "datalayers/models/crm/lead_document_response_model.h"
#include "fake_backend.h"
#include "infrastructure/component/ion/app_theme.h"
#include "infrastructure/component/molekul/crm/view/commission/proposalreport/proposed_installation_report_view.h"
#include "platform/image_cache.h"
#include "platform/rx.h"
#include "presentation/crm/controllers/engineering_report_host.h"
#include "survey_media_samples.h"

#include "bare_list_view.h"
#include "resident_memory.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <cstdio>

namespace {

constexpr int kReportPictures = 1000;

// The report tab's host: the two lists and a download that does nothing.
struct BenchReportHost : EngineeringReportHost {
    qb::RxList<crm::lead_detail::Cover> pictures;
    qb::RxList<crm::lead_document::Datum> files;
    qb::RxList<crm::lead_detail::Cover>& proposedInstallation() override { return pictures; }
    qb::RxList<crm::lead_document::Datum>& engineerReportFile() override { return files; }
    QCoro::Task<> downloadAndSaveFiles(QWidget*, QStringList) override { co_return; }
};

}  // namespace

class EngineeringReportBench : public QObject {
    Q_OBJECT
    FakeBackend backend;
    QList<crm::lead_detail::Cover> covers;
    std::size_t sink = 0;

private slots:
    void initTestCase() {
        AppTheme::install(*qApp);
        QVERIFY(backend.start());
        ScriptedReply r;
        r.body = surveymediasamples::picture("JPEG", QColor::fromHsv(200, 90, 230), QStringLiteral("Panel"), {320, 240});
        r.contentType = "image/jpeg";
        for (int i = 0; i < kReportPictures; ++i) {
            const QString path = QStringLiteral("/report/foto_%1.jpg").arg(i);
            backend.on("GET", path, r);
            crm::lead_detail::Cover c;
            c.id = QString::number(i);
            c.image = backend.baseUrl() + path.mid(1);
            c.categorySub = QStringLiteral("Foto %1").arg(i);
            c.desc = QStringLiteral("Susunan panel di atap gudang, foto %1.").arg(i).toStdString();
            c.createdBy = QStringLiteral("5");
            covers << c;
        }
    }

    void reportViewOf1000Pictures() {
        double bareMs = 1e18, showMs = 1e18, scrollMs = 1e18;
        long addedKb = 0;
        QStringList texts;
        for (int i = 0; i < kReportPictures; ++i) texts << QStringLiteral("foto_%1.jpg").arg(i);
        // Interleaved, best of several, so a busy machine slows both sides alike.
        for (int round = 0; round < 5; ++round) {
            bareMs = std::min(bareMs, buildBareList(texts, QSize(1200, 800), sink));
            qb::ImageCache::instance().clearAll();
            const long before = residentKb();
            BenchReportHost host;
            QElapsedTimer t;
            t.start();
            host.pictures.assign(covers);
            auto view = std::make_unique<ProposedInstallationReportView>(host);
            view->resize(1200, 800);
            view->show();
            QCoreApplication::processEvents();
            sink += view->grab().width();
            showMs = std::min(showMs, double(t.nsecsElapsed()) / 1e6);
            auto* list = view->findChild<QScrollArea*>(QStringLiteral("engineeringReportList"));
            QVERIFY(list);
            t.restart();
            list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
            QCoreApplication::processEvents();
            sink += view->grab().width();
            scrollMs = std::min(scrollMs, double(t.nsecsElapsed()) / 1e6);
            addedKb = std::max(addedKb, residentKb() - before);
        }
        std::printf("bare list view of %d rows: built, shown, scrolled to its end and painted %.1f ms\n", kReportPictures,
                    bareMs);
        std::printf("engineering report view of %d pictures: shown %.1f ms (%.2fx bare), scrolled to its end %.1f ms "
                    "(%.2fx), resident +%ld kB (sink %zu)\n",
                    kReportPictures, showMs, showMs / bareMs, scrollMs, scrollMs / bareMs, addedKb, sink);
    }
};

QTEST_MAIN(EngineeringReportBench)
#include "engineering_report_bench.moc"
