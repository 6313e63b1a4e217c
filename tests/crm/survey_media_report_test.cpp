// The read-only building pages of the survey report under the report test host: the picture card
// of an "Others" subject with its preview and player, the PV calculation report, the "Others"
// page and the openers' steps.
#include "building_report_test_host.h"
#include "crm_fixture.h"
#include "fake_backend.h"
#include "fake_player.h"
#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/atom/cardsubcategory/card_sub_category_report.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/atom/media/survey_media.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/building_report_band.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/survey_calculation_report_view.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/survey_picture_other_image_report_view.h"
#include "infrastructure/component/organism/global/global_app_bar.h"
#include "infrastructure/component/organism/global/screen_blank.h"
#include "platform/desktop.h"
#include "platform/navigator.h"
#include "survey_samples.h"
#include "test_registry.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Ends in a slash, so the tests append a bare file name.
const QString kCdn = QStringLiteral("https://cdn.demo.quorbit.test/survey/");

// Stands in for the desktop: web addresses are recorded instead of opened, and pickFolder answers
// with whatever the test put in folder, so the download tests run without a folder dialog.
class RecordingDesktop : public qb::Desktop {
public:
    QList<QUrl> urls;
    QString folder;
    bool openUrl(const QUrl& url) override {
        urls << url;
        return true;
    }
    QString pickFolder(QWidget*, const QString&) override { return folder; }
};

// Numbers the files from 1, so index 0 is foto_1.jpg; a count of 0 gives an empty list.
QStringList files(int count, const QString& base = kCdn) {
    QStringList out;
    for (int i = 0; i < count; ++i) out << base + QStringLiteral("foto_%1.jpg").arg(i + 1);
    return out;
}

// A label that isn't there reads "<missing>", so a check for an empty line can't pass just because
// the label was never made.
QString labelText(QWidget* root, const char* name) {
    auto* l = root->findChild<QLabel*>(QString::fromLatin1(name));
    return l ? l->text() : QStringLiteral("<missing>");
}

// Gives the texts of all labels with that name, which repeated rows share. The tests compare the
// list with the roofs in order; no match gives an empty list.
QStringList labelTexts(QWidget* root, const char* name) {
    QStringList out;
    for (auto* l : root->findChildren<QLabel*>(QString::fromLatin1(name))) out << l->text();
    return out;
}

// Looks in the topmost route only, so it has to be called while the preview is open and on top. It
// gives null when there is no route or the top one holds no preview.
MediaPreview* openPreview() {
    QWidget* top = qb::Navigator::instance().currentWidget();
    return top ? top->findChild<MediaPreview*>() : nullptr;
}

crm::calculation_detail::Image attachment(const QString& url) {
    crm::calculation_detail::Image i;
    i.image = url;
    return i;
}

// Fills all three numbers whatever the status, so the line a test reads shows which of them the
// status picked.
crm::building_detail::Project record(const QString& status) {
    crm::building_detail::Project p;
    p.status = status;
    p.clientName = QStringLiteral("PT Sinar Surya Abadi");
    p.leadNo = QStringLiteral("LD-0012");
    p.bidNo = "BD-0007";
    p.projectNo = "PR-0003";
    return p;
}

}  // namespace

// Each test gets a new host, new fake players and an emptied desktop. The cards and pages under
// test read their data from the host, and some tests change the host after the widget is built to
// see whether it follows. Previews open as routes on the navigator, so their lifetime is not that
// of the card or page that opened them.
class SurveyMediaReportTest : public QObject {
    Q_OBJECT
    BuildingReportTestHost* host = nullptr;
    // Made anew for each test, so made() and last() count from nothing.
    FakePlayers* players = nullptr;
    RecordingDesktop desktop;

    // Without a parent the caller owns the card. The host is read when the card is made, so this
    // works only after init(). Passing {} for the notes gives an empty text, not the default one.
    CardSubCategoryReport* card(const QStringList& media, const QString& notes = QStringLiteral("Atap miring"), QWidget* parent = nullptr) {
        return new CardSubCategoryReport({.cardTitle = QStringLiteral("Panel Meter"),
                                          .cardMedia = media,
                                          .cardNotes = notes,
                                          .cardDescription = QStringLiteral("Masukan Panel Meter"),
                                          .hostController = host},
                                         parent);
    }

private slots:
    void initTestCase() { crmfixture::installRoutes(); }
    void init() {
        qb::Navigator::instance().reset();
        // A page under the dialogs, so that closing one has somewhere to return to.
        qb::Navigator::instance().pushPage([] { return new QWidget; });
        host = new BuildingReportTestHost;
        host->stage = QStringLiteral("Proposal");
        players = new FakePlayers;
        // Clears the recorded addresses and the folder of the last test while the object, whose
        // address goes to setInstance, stays the same.
        desktop = {};
        qb::Desktop::setInstance(&desktop);
    }
    void cleanup() {
        // The routes go first, because an open preview may still use the host or a player. Several
        // tests end with the preview open: their card dies with the test function and the preview
        // only here, so a preview has to outlive its card.
        qb::Navigator::instance().reset();
        qb::Desktop::setInstance(nullptr);
        delete host;
        delete players;
    }

    // ---- the picture card ----

    void noFilesShowTheIllustrationAndNoSave_data() {
        QTest::addColumn<QString>("stage");
        QTest::newRow("Survey") << "Survey";
        // With files this stage shows the Save button, as saveFollowsTheStage checks, so this row
        // proves that the missing files alone hide it.
        QTest::newRow("Proposal") << "Proposal";
    }
    void noFilesShowTheIllustrationAndNoSave() {
        QFETCH(QString, stage);
        host->stage = stage;
        std::unique_ptr<CardSubCategoryReport> c(card({}));
        // The space at the end belongs to the text.
        QCOMPARE(labelText(c.get(), "cardMediaEmptyText"), QString("There are no uploaded pictures at the moment "));
        QVERIFY(c->findChild<QLabel*>("cardMediaEmptyIcon"));
        QVERIFY(c->tiles().isEmpty());
        QVERIFY(c->saveButton()->isHidden());
    }

    // The veil counts the files without a tile: 9 files leave 9 - 8 = 1 and read "+1", 20 leave 12
    // and read "+12". Exactly 8 files fill the tiles and need no veil.
    void atMostEightTilesTheLastVeiled_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("tiles");
        QTest::addColumn<QString>("veil");
        QTest::newRow("one") << 1 << 1 << "";
        QTest::newRow("eight") << 8 << 8 << "";
        QTest::newRow("nine") << 9 << 8 << "+1";
        QTest::newRow("twenty") << 20 << 8 << "+12";
    }
    void atMostEightTilesTheLastVeiled() {
        QFETCH(int, count);
        QFETCH(int, tiles);
        QFETCH(QString, veil);
        std::unique_ptr<CardSubCategoryReport> c(card(files(count)));
        QCOMPARE(c->tiles().size(), tiles);
        QCOMPARE(c->tiles().last()->veilText(), veil);
        // Stops before the last tile, the one that may carry the veil.
        for (int i = 0; i + 1 < tiles; ++i) QCOMPARE(c->tiles()[i]->veilText(), QString());
        // The preview's strip lists every file.
        c->openPreview(count - 1);
        MediaPreview* preview = openPreview();
        QVERIFY(preview);
        QCOMPARE(preview->strip()->tiles().size(), count);
        QVERIFY(preview->strip()->tiles().last()->isSelected());
    }

    // With nine files the eighth tile, index 7, carries the veil and stands for the rest, so it is
    // not marked. A new card has no tile marked at all.
    void selectionHighlightsTilesOneToSevenOnly() {
        std::unique_ptr<CardSubCategoryReport> c(card(files(9)));
        for (auto* t : c->tiles()) QVERIFY(!t->isSelected());
        c->select(2);
        QVERIFY(c->tiles()[2]->isSelected());
        c->select(7);
        // The selection itself does move to 7; only the mark is left out.
        QCOMPARE(c->selection()->index()(), 7);
        for (auto* t : c->tiles()) QVERIFY(!t->isSelected());
        // Going back to 6 shows that the limit lies between 6 and 7 and that marking still works
        // after an unmarked index.
        c->select(6);
        QVERIFY(c->tiles()[6]->isSelected());
    }

    // The wider the window, the flatter the tiles. The limits belong to the lower step: 1560 still
    // gives 1.5 and 1150 still gives 1.0, so a change from "greater" to "at least" would fail the
    // last two rows.
    void tileRatioFollowsTheWindowWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<double>("ratio");
        QTest::newRow("1600") << 1600 << 2.0;
        QTest::newRow("1200") << 1200 << 1.5;
        QTest::newRow("1000") << 1000 << 1.0;
        QTest::newRow("1560 is not wider") << 1560 << 1.5;
        QTest::newRow("1150 is not wider") << 1150 << 1.0;
    }
    void tileRatioFollowsTheWindowWidth() {
        QFETCH(int, width);
        QFETCH(double, ratio);
        // Checks the rule by itself first; the rest of the test checks that a card laid out in a
        // window of that width really follows it.
        QCOMPARE(CardSubCategoryReport::tileRatio(width), ratio);
        QWidget window;
        window.resize(width, 600);
        auto* layout = new QVBoxLayout(&window);
        CardSubCategoryReport* c = card(files(3), {}, &window);
        layout->addWidget(c);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect tile = c->tiles().first()->geometry();
        QVERIFY(tile.width() > 10);
        // Sizes are whole pixels, so the ratio can't be met exactly: a tile 151 wide at 1.5 is 100
        // or 101 high, which gives 1.51 or 1.495.
        QVERIFY(qAbs(double(tile.width()) / tile.height() - ratio) < 0.05);
    }

    // One card is kept through all the changes, so the button has to follow the host's stage and
    // not just read it once. isHidden() gives the button's own state; isVisible() would be false
    // throughout, as the card is never shown.
    void saveFollowsTheStage() {
        host->stage = QStringLiteral("Survey");
        std::unique_ptr<CardSubCategoryReport> c(card(files(2)));
        QVERIFY(c->saveButton()->isHidden());
        host->stage = QStringLiteral("Proposal");
        QVERIFY(!c->saveButton()->isHidden());
        host->stage = QStringLiteral("Survey");
        QVERIFY(c->saveButton()->isHidden());
    }

    void notesNullReadsNoNotes_data() {
        QTest::addColumn<QString>("notes");
        QTest::addColumn<QString>("onCard");
        QTest::addColumn<QString>("inPreview");
        // The notes arrive as the four letters "null", not as a null string. The card and the
        // preview spell the replacement differently, with a capital N and with a small one.
        QTest::newRow("null") << "null" << "No Notes" << "No notes";
        QTest::newRow("text") << "Kabel melewati atap" << "Kabel melewati atap" << "Kabel melewati atap";
    }
    void notesNullReadsNoNotes() {
        QFETCH(QString, notes);
        QFETCH(QString, onCard);
        QFETCH(QString, inPreview);
        std::unique_ptr<CardSubCategoryReport> c(card(files(2), notes));
        QCOMPARE(c->findChild<QLabel*>("cardNotes")->property("fullText").toString(), onCard);
        c->openPreview(1);
        QCOMPARE(c->selectionNotes(), inPreview);
        auto* field = openPreview()->findChild<InputVeltaroText*>("cardPreviewNotesField");
        QVERIFY(field && field->isReadOnly());
        QCOMPARE(field->text(), inPreview);
    }

    void previewShowsTheSelectedKind() {
        // The extensions are partly in capitals, so the kind has to be found without regard to
        // case. The sheet shares the document view with the PDF.
        const QStringList media{kCdn + "photo.JPG", kCdn + "clip.MP4", kCdn + "REPORT.PDF", kCdn + "sheet.xlsx"};
        std::unique_ptr<CardSubCategoryReport> c(card(media));
        c->openPreview(0);
        MediaPreview* preview = openPreview();
        QCOMPARE(labelText(preview, "mediaPreviewHeading"), QString("Panel Meter"));
        QCOMPARE(preview->mainView()->objectName(), QString("mediaPreviewPictureCard"));
        const QStringList expected{"mediaPreviewVideo", "mediaPreviewDocument", "mediaPreviewDocument"};
        // Index 0 was checked above as the picture, so the list of expected names starts at the
        // second file and is read with i - 1. Each click must also take the mark off the tile
        // before it.
        for (int i = 1; i < media.size(); ++i) {
            QTest::mouseClick(preview->strip()->tiles()[i], Qt::LeftButton);
            QCOMPARE(preview->mainView()->objectName(), expected[i - 1]);
            QVERIFY(preview->strip()->tiles()[i]->isSelected());
            QVERIFY(!preview->strip()->tiles()[i - 1]->isSelected());
        }
        QVERIFY(preview->findChild<QLabel*>("mediaStripBack") && preview->findChild<QLabel*>("mediaStripNext"));
    }

    void theStripLoadsPicturesAsTheyComeIntoView() {
        // Declared before the strip, which is given its address, so that it is destroyed after it.
        SurveyMediaSelection selection(0);
        MediaStrip strip(files(20), &selection);
        strip.show();
        // Which tiles are in view is settled only once the strip is laid out and on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&strip));
        QVERIFY(strip.tiles().first()->isLoaded());
        QVERIFY(!strip.tiles().last()->isLoaded());
        QScrollBar* bar = strip.scrollArea()->horizontalScrollBar();
        // The next check follows without waiting, so the strip has to start loading within the
        // scroll bar's own signal, not on a later pass of the event loop.
        bar->setValue(bar->maximum());
        QVERIFY(strip.tiles().last()->isLoaded());
    }

    // ---- the player ----

    void onlyVideosReachThePlayer() {
        const QString video = kCdn + "clip.MP4";
        std::unique_ptr<CardSubCategoryReport> c(card({kCdn + "photo.JPG", video, kCdn + "REPORT.PDF"}));
        c->select(0);
        // The player is made on the first video, so a card with a picture selected has none yet.
        QCOMPARE(players->made(), 0);
        // Opening the preview also selects the file, and that is what starts the video. The route
        // number is kept to close exactly this preview later.
        const int route = c->openPreview(1);
        FakePlayer* p = players->last();
        QVERIFY(p);
        QCOMPARE(p->commands, QStringList({"open " + video, "play"}));
        // A picture next pauses it and loads nothing.
        c->select(0);
        QCOMPARE(p->commands, QStringList({"open " + video, "play", "pause"}));
        // Selected again, it starts anew.
        c->select(1);
        // Skips the first three commands: open, play and pause. The video is opened again and not
        // just resumed.
        QCOMPARE(p->commands.mid(3), QStringList({"open " + video, "play"}));
        // Closing the preview pauses it.
        QVERIFY(qb::Navigator::instance().popRoute(route));
        QCOMPARE(p->commands.last(), QString("pause"));
        // The same player served both runs of the video.
        QCOMPARE(players->made(), 1);
    }

    void aResizeDoesNotRestartTheVideo() {
        QWidget window;
        // Going from 1600 to 1000 crosses both width limits, so the tile ratio falls from 2.0 to
        // 1.0 and the card has to lay itself out again.
        window.resize(1600, 700);
        auto* layout = new QVBoxLayout(&window);
        CardSubCategoryReport* c = card({kCdn + "clip.mp4", kCdn + "photo.jpg"}, {}, &window);
        layout->addWidget(c);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        c->select(0);
        // A copy of the command list, so later commands don't change it.
        const QStringList before = players->last()->commands;
        window.resize(1000, 700);
        // Square tiles show that the new layout is in place. Without this wait the comparison
        // below could pass before the resize had any effect.
        QTRY_COMPARE(c->tiles().first()->width(), c->tiles().first()->height());
        QCOMPARE(players->last()->commands, before);
    }

    // The addresses come from the server's data, and only web addresses may reach the player. Each
    // row still ends in .mp4, so it is the address and not the kind of file that stops it.
    void aServerFileAddressSendsNothing_data() {
        QTest::addColumn<QString>("url");
        QTest::newRow("file") << "file:///home/user/clip.mp4";
        QTest::newRow("relative") << "clip.mp4";
        QTest::newRow("ftp") << "ftp://cdn.demo.quorbit.test/clip.mp4";
    }
    void aServerFileAddressSendsNothing() {
        QFETCH(QString, url);
        std::unique_ptr<CardSubCategoryReport> c(card({url}));
        c->openPreview(0);
        // Either outcome is accepted: no player made, where last() is null, or a player that got
        // no command.
        QVERIFY(!players->last() || players->last()->commands.isEmpty());
    }

    void everyCardHasItsOwnPlayer() {
        std::unique_ptr<CardSubCategoryReport> a(card({kCdn + "a.mp4"}));
        std::unique_ptr<CardSubCategoryReport> b(card({kCdn + "b.mp4"}));
        a->select(0);
        b->select(0);
        // Each card makes its own player when its video is selected, so the order of the select
        // calls decides which one at() gives.
        QCOMPARE(players->made(), 2);
        QCOMPARE(players->at(0)->commands.first(), QString("open " + kCdn + "a.mp4"));
        QCOMPARE(players->at(1)->commands.first(), QString("open " + kCdn + "b.mp4"));
        b.reset();
        // Destroying a card destroys its player, while made() would still say 2. The other card's
        // player must be left as it was.
        QCOMPARE(players->alive(), 1);
        QVERIFY(players->at(0));
    }

    // ---- documents and downloads ----

    void openDocumentTakesOnlyWebAddresses_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("opens");
        QTest::newRow("https") << QString(kCdn + "REPORT.PDF") << true;
        // Ends in .pdf so that the preview shows its document view; otherwise there would be no
        // button to click.
        QTest::newRow("file") << "file:///etc/passwd.pdf" << false;
    }
    void openDocumentTakesOnlyWebAddresses() {
        QFETCH(QString, url);
        QFETCH(bool, opens);
        std::unique_ptr<CardSubCategoryReport> c(card({url}));
        c->openPreview(0);
        auto* open = openPreview()->findChild<ElevatedVeltaroButton*>("mediaPreviewOpenDocument");
        QVERIFY(open);
        // Has to come before the click, since it only covers messages still to come. It also
        // checks the message: if it never appears, the test fails.
        if (!opens) QTest::ignoreMessage(QtDebugMsg, qPrintable("Could not launch " + url));
        open->click();
        QCOMPARE(desktop.urls, opens ? QList<QUrl>{QUrl(url)} : QList<QUrl>{});
    }

    void saveAndSaveDocumentDownloadUnderTheTestHost() {
        FakeBackend backend;
        QVERIFY(backend.start());
        // No pictures, so the tiles load nothing and the requests are the downloads alone.
        const QStringList names{"a.docx", "b.pdf", "c.mp4"};
        QStringList urls;
        for (const QString& n : names) {
            ScriptedReply r;
            r.body = "body of " + n.toUtf8();
            r.contentType = "application/octet-stream";
            backend.on("GET", "/files/" + n, r);
            urls << backend.baseUrl() + "files/" + n;
        }
        QTemporaryDir dir;
        desktop.folder = dir.path();
        std::unique_ptr<CardSubCategoryReport> c(card(urls));
        c->saveButton()->click();
        // The downloads run in the event loop, so the check repeats until the three files are
        // there or the time is up.
        QTRY_COMPARE(QDir(dir.path()).entryList(QDir::Files, QDir::Name), names);
        QStringList order;
        for (const auto& r : backend.requests())
            if (r.path.startsWith("/files/")) order << r.method + ' ' + r.path;
        // The requests must follow the order of the card's files, which the sorted folder listing
        // could not show.
        QCOMPARE(order, QStringList({"GET /files/a.docx", "GET /files/b.pdf", "GET /files/c.mp4"}));

        // A second, empty folder: b.pdf is already in the first one, so only here does its
        // appearance prove that this button saved one document and not the whole card.
        QTemporaryDir second;
        desktop.folder = second.path();
        c->openPreview(1);
        openPreview()->findChild<ElevatedVeltaroButton*>("mediaPreviewSaveDocument")->click();
        QTRY_COMPARE(QDir(second.path()).entryList(QDir::Files), QStringList{"b.pdf"});
        QFile f(QDir(second.path()).filePath("b.pdf"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("body of b.pdf"));
    }

    // ---- the PV calculation report ----

    void roofPowerAndTotal_data() {
        QTest::addColumn<QStringList>("wp");
        QTest::addColumn<QStringList>("pcs");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("pieces");
        QTest::newRow("10 x 550") << QStringList{"550"} << QStringList{"10"} << QStringList{"5,50 kWp"} << "5,50 kWp" << "(10 pcs)";
        QTest::newRow("24 x 450") << QStringList{"450"} << QStringList{"24"} << QStringList{"10,8 kWp"} << "10,8 kWp" << "(24 pcs)";
        QTest::newRow("2 x 1.000") << QStringList{"1.000"} << QStringList{"2"} << QStringList{"2,00 kWp"} << "2,00 kWp" << "(2 pcs)";
        QTest::newRow("3 000 x 500") << QStringList{"500"} << QStringList{"3.000"} << QStringList{"1,50 MWp"} << "1,50 MWp"
                                     << "(3000 pcs)";
        QTest::newRow("three roofs") << QStringList{"550", "550", "1.000"} << QStringList{"10", "8", "2"}
                                     << QStringList{"5,50 kWp", "4,40 kWp", "2,00 kWp"} << "11,9 kWp" << "(20 pcs)";
        QTest::newRow("no roofs") << QStringList{} << QStringList{} << QStringList{} << "0,00 kWp" << "(0 pcs)";
    }
    void roofPowerAndTotal() {
        QFETCH(QStringList, wp);
        QFETCH(QStringList, pcs);
        QFETCH(QStringList, rows);
        QFETCH(QString, total);
        QFETCH(QString, pieces);
        QList<QPair<QString, QString>> roofs;
        for (int i = 0; i < wp.size(); ++i) roofs << qMakePair(wp[i], pcs[i]);
        host->hasCalculation = true;
        host->setRoofs(roofs);
        // The view sums nothing itself: it shows the host's totals, which stay as they were until
        // this call.
        host->calculateTotal();
        SurveyCalculationReportView view(*host, QStringLiteral("Lead Survey"));
        QCOMPARE(labelTexts(&view, "summaryRoofPower"), rows);
        QStringList labels;
        for (int i = 0; i < rows.size(); ++i) labels << QStringLiteral("PV System Roof %1").arg(i + 1);
        QCOMPARE(labelTexts(&view, "summaryRoofLabel"), labels);
        QCOMPARE(labelText(&view, "summaryTotalPower"), total);
        QCOMPARE(labelText(&view, "summaryTotalPieces"), pieces);
        QCOMPARE(labelText(&view, "summaryTotalLabel"), QString("Total All PV Systems "));
        // The pattern is anchored at both ends, so widgets whose names merely begin with roofCard
        // are not counted.
        QCOMPARE(view.findChildren<QWidget*>(QRegularExpression("^roofCard\\d+$")).size(), rows.size());
    }

    void theTotalFollowsTheHost() {
        host->hasCalculation = true;
        host->setRoofs({{"550", "10"}});
        SurveyCalculationReportView view(*host, QStringLiteral("Lead Survey"));
        // Called after the view is built, so the label has to follow a change of the host's
        // totals.
        host->calculateTotal();
        QCOMPARE(labelText(&view, "summaryTotalPower"), QString("5,50 kWp"));
        // The row follows the text at once, 20 times 550 being 11000 Wp. The total label is
        // compared only after calculateTotal() has run again.
        host->pieces.at(0)->setText(QStringLiteral("20"));
        QCOMPARE(labelTexts(&view, "summaryRoofPower"), QStringList{"11,0 kWp"});
        host->calculateTotal();
        QCOMPARE(labelText(&view, "summaryTotalPower"), QString("11,0 kWp"));
        QCOMPARE(labelText(&view, "summaryTotalPieces"), QString("(20 pcs)"));
    }

    // Only a ".0" at the end goes: 100.0 keeps the zeros of 100, and 2.5 keeps its fraction,
    // written with a point and not with the comma the powers use.
    void piecesDropEveryPointZero_data() {
        QTest::addColumn<double>("pieces");
        QTest::addColumn<QString>("text");
        QTest::newRow("12.0") << 12.0 << "(12 pcs)";
        QTest::newRow("100.0") << 100.0 << "(100 pcs)";
        QTest::newRow("0") << 0.0 << "(0 pcs)";
        QTest::newRow("2.5") << 2.5 << "(2.5 pcs)";
    }
    void piecesDropEveryPointZero() {
        QFETCH(double, pieces);
        QFETCH(QString, text);
        QCOMPARE(SurveyCalculationReportView::piecesText(pieces), text);
    }

    void aRoofsLengthBeyondTheListsDrawsNoExtraRoof() {
        host->hasCalculation = true;
        // The second argument claims five roofs although there are texts for two. The next line
        // leaves a single description, so the shortest list, with one entry, sets the limit.
        host->setRoofs({{"550", "10"}, {"450", "4"}}, 5);
        host->descriptions.assign({host->descriptions.at(0)});
        SurveyCalculationReportView view(*host, QStringLiteral("Lead Survey"));
        QCOMPARE(SurveyCalculationReportView::roofCount(*host), 1);
        QCOMPARE(view.findChildren<QWidget*>(QRegularExpression("^roofCard\\d+$")).size(), 1);
        QCOMPARE(labelTexts(&view, "summaryRoofPower"), QStringList{"5,50 kWp"});
        // Raising the number while the view is alive must not make it read past the lists either.
        host->roofs = 9;
        QCOMPARE(labelTexts(&view, "summaryRoofPower"), QStringList{"5,50 kWp"});
    }

    void noCalculationShowsNoDataInAllThreeCards() {
        host->hasCalculation = false;
        SurveyCalculationReportView view(*host, QStringLiteral("Lead Survey"));
        // One placeholder for each of the page's three cards.
        const auto blanks = view.findChildren<ScreenBlank*>("calculationNoData");
        QCOMPARE(blanks.size(), 3);
        for (auto* b : blanks) {
            QStringList texts;
            for (auto* l : b->findChildren<QLabel*>()) texts << l->text();
            QVERIFY(texts.contains("No data "));
            QVERIFY(texts.contains("Please fill the form in edit mode first"));
        }
        host->hasCalculation = true;
        // Once the calculation is there the open page swaps the placeholders for content. The
        // check repeats because the old widgets may go only when the event loop runs.
        QTRY_COMPARE(view.findChildren<ScreenBlank*>("calculationNoData").size(), 0);
    }

    void fieldsShowTheHostsTextReadOnly() {
        host->hasCalculation = true;
        host->setRoofs({{"1.000", "12"}});
        host->dc.current()->setText(QStringLiteral("30"));
        host->inverter.current()->setText(QStringLiteral("SUN-10K-G05"));
        SurveyCalculationReportView view(*host, QStringLiteral("Lead Survey"));
        // The fields show the host's text as typed, so "1.000" keeps its dot. The AC cable was
        // never set and must still be there, empty. The text "Atap 1" comes with setRoofs.
        const QList<QPair<const char*, QString>> expected{{"roofPvPanel0", "1.000"}, {"roofQuantityPv0", "12"},
                                                          {"roofDescPv0", "Atap 1"}, {"calculationDcCable", "30"},
                                                          {"calculationAcCable", ""}, {"calculationInverterType", "SUN-10K-G05"}};
        for (const auto& [name, text] : expected) {
            auto* f = view.findChild<InputVeltaroText*>(QString::fromLatin1(name));
            // Names the field in the failure message, which the loop would otherwise hide.
            QVERIFY2(f, name);
            QVERIFY(f->isReadOnly());
            QCOMPARE(f->text(), text);
        }
        // The text is now written through what current() gives after renew(). A view that held on
        // to what it found when it was built would still show 30.
        host->dc.renew();
        host->dc.current()->setText(QStringLiteral("45"));
        QCOMPARE(view.findChild<InputVeltaroText*>("calculationDcCable")->text(), QString("45"));
    }

    // Here five thumbnails are the limit, so seven files leave two and the fifth reads "+2".
    void attachmentsShowFiveTheFifthVeiled_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("veil");
        QTest::newRow("none") << 0 << 0 << "";
        QTest::newRow("five") << 5 << 5 << "";
        QTest::newRow("seven") << 7 << 5 << "+2";
    }
    void attachmentsShowFiveTheFifthVeiled() {
        QFETCH(int, count);
        QFETCH(int, shown);
        QFETCH(QString, veil);
        host->hasCalculation = true;
        QList<crm::calculation_detail::Image> images;
        for (const QString& u : files(count)) images << attachment(u);
        host->images.assign(images);
        SurveyCalculationReportView view(*host, QStringLiteral("Lead Survey"));
        QCOMPARE(view.thumbnails().size(), shown);
        // Unlike the picture card, which hides its button, this page has no Save button at all
        // when there are no attachments.
        QCOMPARE(bool(view.findChild<ElevatedVeltaroButton*>("calculationSave")), count > 0);
        // The list is empty here, and last() must not be called on an empty list.
        if (!shown) return;
        QCOMPARE(view.thumbnails().last()->veilText(), veil);
        // With seven files this is index 6, past the last thumbnail, so the index counts
        // attachments, not thumbnails.
        view.openPreview(count - 1);
        MediaPreview* preview = openPreview();
        QCOMPARE(labelText(preview, "mediaPreviewHeading"), QString("Calculation"));
        QCOMPARE(preview->strip()->tiles().size(), count);
        QCOMPARE(view.selection()->index()(), count - 1);
    }

    void selectionMarksTheFirstFourAndOutlivesThePreview() {
        host->hasCalculation = true;
        // The kinds are mixed on purpose: index 1 starts the player, index 2 must pause it, and
        // six files put a veil on the fifth thumbnail.
        host->images.assign({attachment(kCdn + "a.jpg"), attachment(kCdn + "clip.mp4"), attachment(kCdn + "c.pdf"),
                             attachment(kCdn + "d.jpg"), attachment(kCdn + "e.jpg"), attachment(kCdn + "f.jpg")});
        SurveyCalculationReportView view(*host, QStringLiteral("Lead Survey"));
        for (auto* t : view.thumbnails()) QVERIFY(!t->isSelected());
        const int route = view.openPreview(1);
        QCOMPARE(players->last()->commands, QStringList({"open " + kCdn + "clip.mp4", "play"}));
        // The click lands in the preview's strip but moves the selection the page shares with it,
        // so the page's own thumbnail is still marked after the preview has closed.
        QTest::mouseClick(openPreview()->strip()->tiles()[2], Qt::LeftButton);
        QCOMPARE(players->last()->commands.last(), QString("pause"));
        QVERIFY(qb::Navigator::instance().popRoute(route));
        QVERIFY(view.thumbnails()[2]->isSelected());
        // Index 4 is the veiled fifth thumbnail, which is never marked, although the preview does
        // open there.
        view.openPreview(4);
        QVERIFY(!view.thumbnails()[4]->isSelected());
    }

    void saveAndSaveDocumentOfTheCalculation() {
        FakeBackend backend;
        QVERIFY(backend.start());
        QList<crm::calculation_detail::Image> images;
        for (const QString n : {"roof.jpg", "layout.pdf"}) {
            ScriptedReply r;
            r.body = n.toUtf8();
            backend.on("GET", "/calc/" + n, r);
            images << attachment(backend.baseUrl() + "calc/" + n);
        }
        host->hasCalculation = true;
        host->images.assign(images);
        QTemporaryDir dir;
        desktop.folder = dir.path();
        SurveyCalculationReportView view(*host, QStringLiteral("Lead Survey"));
        view.findChild<ElevatedVeltaroButton*>("calculationSave")->click();
        // Sorted by name, so the PDF comes first although the picture is the first attachment.
        QTRY_COMPARE(QDir(dir.path()).entryList(QDir::Files, QDir::Name), QStringList({"layout.pdf", "roof.jpg"}));
        QTemporaryDir second;
        desktop.folder = second.path();
        // Index 1 is the PDF, whose view holds the button clicked next. The new folder shows that
        // it saves this one file alone.
        view.openPreview(1);
        openPreview()->findChild<ElevatedVeltaroButton*>("mediaPreviewSaveDocument")->click();
        QTRY_COMPARE(QDir(second.path()).entryList(QDir::Files), QStringList{"layout.pdf"});
    }

    // The status picks the number: lead, bid, or the project's for any other value, even an
    // unknown one. The version appears only in a bid's line and only above the first: 3 gives
    // "v3", while 1 and no version at all give nothing.
    void bandLines_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("version");  // -1: none
        QTest::addColumn<QString>("line");
        QTest::newRow("lead") << "Lead" << -1 << "LD-0012 PT Sinar Surya Abadi";
        QTest::newRow("bid without version") << "Bid" << -1 << "BD-0007 PT Sinar Surya Abadi";
        QTest::newRow("bid version 1") << "Bid" << 1 << "BD-0007 PT Sinar Surya Abadi";
        QTest::newRow("bid version 3") << "Bid" << 3 << "BD-0007 v3 PT Sinar Surya Abadi";
        QTest::newRow("project") << "Project" << -1 << "PR-0003 PT Sinar Surya Abadi";
        QTest::newRow("other status reads the project") << "Done" << -1 << "PR-0003 PT Sinar Surya Abadi";
    }
    void bandLines() {
        QFETCH(QString, status);
        QFETCH(int, version);
        QFETCH(QString, line);
        crm::building_detail::BuildingDetail b;
        b.project = record(status);
        // For -1 the field stays unset, which is a different case from holding a number.
        if (version >= 0) b.project->bidVersion = version;
        host->building = b;
        QCOMPARE(buildingband::recordLine(*host), line);
    }

    void bandAddressOfTheMatchingRecordOnOneLine() {
        crm::building_detail::BuildingDetail b;
        b.project = record(QStringLiteral("Bid"));
        host->building = b;
        bid::BidDetailRecord bidRecord;
        bidRecord.contactAddress.emplace();
        bidRecord.contactAddress->name = QStringLiteral("Gudang Cikarang");
        // Has both kinds of line break. Each becomes a single space, so the "\r\n" must not leave
        // two.
        bidRecord.contactAddress->address = QStringLiteral("Jl. Industri Raya No. 5\nKawasan Jababeka\r\nBekasi");
        host->bid = bidRecord;
        crm::DataDetail lead;
        lead.contactAddress.emplace();
        lead.contactAddress->name = QStringLiteral("Kantor");
        // A decoy: the record is a bid, so the lead's address must not be used although the host
        // has one.
        lead.contactAddress->address = QStringLiteral("Jl. Lain");
        host->lead = lead;
        QCOMPARE(buildingband::addressLine(*host), QString("Gudang Cikarang - Jl. Industri Raya No. 5 Kawasan Jababeka Bekasi"));
        SurveyCalculationReportView view(*host, QStringLiteral("Bid Offer"));
        QCOMPARE(labelText(&view, "buildingBandAddress"), QString("Gudang Cikarang - Jl. Industri Raya No. 5 Kawasan Jababeka Bekasi"));
        // Without a record or an address text the lines stay empty and the page draws.
        host->bid = bid::BidDetailRecord{};
        // labelText gives "<missing>" for an absent label, so an empty result proves that the
        // label is still there and has just lost its text.
        QCOMPARE(labelText(&view, "buildingBandAddress"), QString());
        host->building = crm::building_detail::BuildingDetail{};
        QCOMPARE(labelText(&view, "buildingBandRecord"), QString());
    }

    // ---- the openers ----

    void openingTheCalculationRunsTheStepsInOrder() {
        host->stage = QStringLiteral("Survey");
        // Odd old totals that no roof here could give. The host writes down the totals it has when
        // the calculation is loaded, so "999 9" in the log shows that the opener did not clear
        // them beforehand.
        host->totalWp = 999;
        host->totalPieces = 9;
        host->nextRoofs = {{"550", "10"}, {"1.000", "2"}};
        buildingreport::openCalculation(*host);
        // The page comes up only after the load, so the log, the title and the totals are read
        // after this wait.
        QTRY_VERIFY(qobject_cast<SurveyCalculationReportView*>(qb::Navigator::instance().currentWidget()));
        // The totals stay until the calculation is in, then they are summed again.
        QCOMPARE(host->calls, QStringList({"calculation totals 999 9", "calculateTotal"}));
        QCOMPARE(host->category(), QString("Calculation"));
        QVERIFY(!host->editing());
        auto* view = qobject_cast<SurveyCalculationReportView*>(qb::Navigator::instance().currentWidget());
        QCOMPARE(view->appBar()->titleLabel()->text(), QString("Lead Survey / Survey Result / Calculation"));
        // 10 times 550 plus 2 times 1000 is 7500 Wp.
        QCOMPARE(labelText(view, "summaryTotalPower"), QString("7,50 kWp"));
    }

    void openingOthersShowsOneCardPerSubject() {
        host->stage = QStringLiteral("Offer");
        crm::other_detail::Datum a, b;
        a.subject = QStringLiteral("Panel Meter");
        a.files = {crm::other_detail::FileElement{}};
        a.files[0].file = kCdn + "meter.jpg";
        // Has neither files nor notes and must still get its card.
        b.subject = QStringLiteral("Genset");
        host->nextOthers = {a, b};
        buildingreport::openOthers(*host);
        QTRY_VERIFY(qobject_cast<SurveyPictureOtherImageReportView*>(qb::Navigator::instance().currentWidget()));
        auto* page = qobject_cast<SurveyPictureOtherImageReportView*>(qb::Navigator::instance().currentWidget());
        QCOMPARE(host->calls, QStringList{"others"});
        // The first part of the title comes from the stage: "Offer" reads "Bid Offer", while
        // "Survey" reads "Lead Survey" in the test above.
        QCOMPARE(page->appBar()->titleLabel()->text(), QString("Bid Offer / Survey Result / Others"));
        QCOMPARE(page->cards().size(), 2);
        QCOMPARE(page->cards()[0]->options().cardMedia, QStringList{kCdn + "meter.jpg"});
        // The description is built from the subject, which the data holds without the word before
        // it.
        QCOMPARE(page->cards()[0]->options().cardDescription, QString("Masukan Panel Meter"));
        // A subject without notes passes the text "null".
        QCOMPARE(page->cards()[1]->options().cardNotes, QString("null"));
        QVERIFY(!page->cards()[0]->saveButton()->isHidden());
    }
};

QB_TEST(SurveyMediaReportTest)

// The same pages on the CRM controller over the demo back end's building media.
class BuildingReportCrmHostTest : public QObject {
    Q_OBJECT
    FakeBackend* backend = nullptr;
    // Taken from the registry in init() and not owned here, so cleanup() doesn't delete it.
    CrmController* crm = nullptr;

    // The status, the stage and the lead have to be set before openBuilding(). "Lead" and
    // "Proposal" also make up the start of the page title checked below. The building's id is read
    // from the sample row of the same lead, so it matches what the demo back end serves.
    void openBuilding() {
        crm->shared().isStatusCRM.set(crm->shared().ticket(), QStringLiteral("Lead"));
        crm->shared().statusSub.set(crm->shared().ticket(), QStringLiteral("Proposal"));
        crm->shared().leadId.set(crm->shared().ticket(), QStringLiteral("103"));
        crm->openBuilding(QString::fromStdString(surveysamples::buildingRow("103", 0)["id"].get<std::string>()));
    }

private slots:
    void initTestCase() { crmfixture::installRoutes(); }
    void init() {
        crmfixture::resetApp();
        backend = new FakeBackend(this);
        QVERIFY(crmfixture::startSurveyDemo(*backend));
        // The controller is looked up only after /crm has been opened, and the check below stops
        // the test if it isn't registered by then.
        qb::Navigator::instance().offAllNamed("/home");
        qb::Navigator::instance().toNamed("/crm");
        crm = qb::Registry::instance().find<CrmController>();
        QVERIFY(crm);
    }
    void cleanup() {
        // The app is reset while its back end still runs; only then is the back end deleted. It
        // has this object as its parent too, but each test needs a fresh one.
        crmfixture::resetApp();
        delete backend;
    }

    void calculationOfThreeRoofs() {
        openBuilding();
        buildingreport::openCalculation(*crm);
        QTRY_VERIFY(qobject_cast<SurveyCalculationReportView*>(qb::Navigator::instance().currentWidget()));
        auto* view = qobject_cast<SurveyCalculationReportView*>(qb::Navigator::instance().currentWidget());
        QCOMPARE(view->appBar()->titleLabel()->text(), QString("Lead Proposal / Survey Result / Calculation"));
        // The same figures as the "three roofs" row above, this time read from the back end: 5500
        // + 4400 + 2000 = 11900 Wp and 20 pieces.
        QCOMPARE(labelTexts(view, "summaryRoofPower"), QStringList({"5,50 kWp", "4,40 kWp", "2,00 kWp"}));
        QCOMPARE(labelText(view, "summaryTotalPower"), QString("11,9 kWp"));
        QCOMPARE(labelText(view, "summaryTotalPieces"), QString("(20 pcs)"));
        QCOMPARE(view->thumbnails().size(), 5);
        // Five thumbnails and "+2" mean that the building has seven attachments.
        QCOMPARE(view->thumbnails().last()->veilText(), QString("+2"));
        QVERIFY(!crm->shared().isEdit());
    }

    void othersOfTheBuilding() {
        openBuilding();
        buildingreport::openOthers(*crm);
        QTRY_VERIFY(qobject_cast<SurveyPictureOtherImageReportView*>(qb::Navigator::instance().currentWidget()));
        auto* page = qobject_cast<SurveyPictureOtherImageReportView*>(qb::Navigator::instance().currentWidget());
        // The three subjects cover one case each: the first has nine files, eight tiles and "+1";
        // the second has no notes and reads "No Notes"; the third has no files and so no tiles.
        QCOMPARE(page->cards().size(), 3);
        QCOMPARE(page->cards()[0]->tiles().last()->veilText(), QString("+1"));
        QVERIFY(!page->cards()[0]->saveButton()->isHidden());
        QCOMPARE(page->cards()[1]->findChild<QLabel*>("cardNotes")->property("fullText").toString(), QString("No Notes"));
        QVERIFY(page->cards()[2]->tiles().isEmpty());
    }
};

QB_TEST(BuildingReportCrmHostTest)
#include "survey_media_report_test.moc"
