// Each opening shows its own record: a lead just stored, a project's edit, the print report's
// cover, a survey lead's priority and surveyors and the figures of a commission lead or a project
// are the record's open now, whatever the record before left or answered late. A write started on
// the record before still ends with its own message.
#include "await_task.h"
#include "crm_fixture.h"
#include "crm_stage_samples.h"
#include "datalayers/models/crm/lead_list_response_model.h"
#include "datalayers/models/project/project_list_response_model.h"
#include "infrastructure/component/atom/image/network_picture.h"
#include "infrastructure/component/extentions/rating_bar.h"
#include "infrastructure/component/molekul/crm/card_menu_crm.h"
#include "infrastructure/component/molekul/crm/view/add_lead_view.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/contact_pick_dialog.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/lead_detail.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/lead_detail_view.h"
#include "infrastructure/component/molekul/crm/view/leads_view.h"
#include "infrastructure/component/molekul/crm/view/printreport/cover_print_view.h"
#include "infrastructure/component/molekul/crm/view/project/project_detail.h"
#include "platform/tab_state.h"
#include "presentation/crm/controllers/crm_document_state.h"
#include "presentation/crm/controllers/crm_lead_detail_state.h"
#include "presentation/crm/controllers/crm_lead_form_state.h"
#include "presentation/crm/controllers/crm_menu_state.h"
#include "presentation/crm/controllers/crm_number_text.h"
#include "presentation/crm/controllers/crm_record_state.h"
#include "sample/bid_project_sample.h"
#include "test_registry.h"

#include <QImage>
#include <QTemporaryDir>

#include <functional>

using qb::Json;
using namespace crmfixture;

namespace {

const QString kStore = QStringLiteral("/api/v1/project/image/store");

QString readPath(const QString& stage, const QString& id) {
    if (stage == u"Draft") return "/api/v1/lead/detail/" + id + "/edit";
    if (stage == u"Survey") return "/api/v1/lead/survey/" + id + "/edit";
    if (stage == u"Commission") return "/api/v1/lead/commission/" + id + "/edit";
    return "/api/v1/lead/proposal/" + id + "/show";
}

Json surveyorOf(const char* contactId) {
    return Json{{"id", std::string("s-") + contactId}, {"contact_id", contactId}, {"status", "Approved"}};
}

QStringList coverIdsOf(const QList<crm::lead_detail::Cover>& covers) {
    QStringList out;
    for (const auto& c : covers) out << c.id.value_or(QString());
    return out;
}

QStringList fileIdsOf(const QList<crm::lead_document::Datum>& files) {
    QStringList out;
    for (const auto& f : files) out << f.projectId.value_or(QString()) + u'/' + f.id.value_or(QString());
    return out;
}

// What the report pages of the open record read, one text per figure.
QStringList figuresShown(const CrmController& c) {
    const CrmRecordState& r = c.record();
    return {QStringLiteral("direct %1").arg(r.isProductDirect() ? "yes" : "no"), "final " + r.totalFinalPriceValue(),
            "files " + fileIdsOf(c.documents().engineerReportFile()).join(u','),
            QStringLiteral("commission %1").arg(r.commissionTotal())};
}

}  // namespace

class CrmOpeningCasesTest : public QObject {
    Q_OBJECT
    SnackRig rig;
    FakeBackend* backend = nullptr;
    QStringList& snacks = rig.snacks;
    QTemporaryDir files;
    QString picture;

    // Lead `id` at `stage` on every read (sample `sample`, changed by `patch`), or refused.
    void serveLead(const QString& id, int sample, const QString& stage, bool fails,
                   const std::function<void(Json&)>& patch = {}) {
        Json record = crm_stage_samples::stageRecord(crm_samples::leadDetail(sample));
        record["id"] = id.toStdString();
        record["status_sub"] = stage.toStdString();
        if (patch) patch(record);
        const Json reply = fails ? crm_samples::envelope(false, "Not found") : crm_samples::envelope(true, "OK", record);
        for (const QString& s : {"Draft", "Survey", "Proposal", "Commission"}) backend->onJson("GET", readPath(s, id), reply);
        backend->onJson("GET", "/api/v1/lead/docs/" + id + "/index",
                        fails ? crm_samples::envelope(false, "Not found")
                              : crm_samples::envelope(true, "OK", crm_stage_samples::documents(id, backend->baseUrl())));
    }
    void serveProject(const QString& id, bool fails, const std::function<void(Json&)>& patch = {}) {
        Json record = crm_stage_samples::stageRecord(sample::projectDetail(id)["data"]);
        record["id"] = id.toStdString();
        if (patch) patch(record);
        backend->onJson("GET", "/api/v1/project/approved/" + id + "/show",
                        fails ? crm_samples::envelope(false, "Not found") : crm_samples::envelope(true, "OK", record));
        backend->onJson("GET", "/api/v1/lead/docs/" + id + "/index",
                        fails ? crm_samples::envelope(false, "Not found")
                              : crm_samples::envelope(true, "OK", crm_stage_samples::documents(id, backend->baseUrl())));
    }
    void serveContacts() {
        backend->onJson("GET", "/api/v1/contact/index", sample::contactList());
        backend->onPrefix("GET", "/api/v1/contact/address/", [](const RecordedRequest&) {
            return ScriptedReply::json(sample::contactAddresses("ct-x"));
        });
    }

    // The row's tap: the record opened and loaded by its stage (its dialog closed again).
    bool openLead(CrmController* c, const QString& id, const QString& stage) {
        Json row = crm_samples::leadRow(0);
        row["id"] = id.toStdString();
        row["status"] = "Lead";
        row["status_sub"] = stage.toStdString();
        const auto datum = qb::fromJson<crm::lead_list::Datum>(row);
        if (!datum) return false;
        const bool loaded = awaitTask(c->openLeadRow(*datum));
        closeAbove(c);
        return loaded;
    }
    bool openProject(CrmController* c, const QString& id) {
        const auto datum = qb::fromJson<project::project_list::Datum>(
            Json{{"id", id.toStdString()}, {"status", "Project"}, {"status_sub", "Approval"}});
        if (!datum) return false;
        const bool loaded = awaitTask(c->openProjectRow(*datum, id));
        closeAbove(c);
        return loaded;
    }
    // Back to the CRM screen: the dialog a row offers closes.
    static void closeAbove(CrmController*) {
        auto& nav = qb::Navigator::instance();
        while (nav.depth() > 2 && nav.pop()) {
        }
    }

private slots:
    void initTestCase() {
        installRoutes();
        QVERIFY(files.isValid());
        picture = files.filePath("cover.png");
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        QVERIFY(image.save(picture, "PNG"));
    }
    void init() {
        QVERIFY(rig.start(this));
        backend = rig.backend;
        serveContacts();
    }
    void cleanup() { rig.stop(); }

    void aStoredLeadOpensOverItsOwnDetail_data() {
        QTest::addColumn<bool>("detailFails");
        QTest::newRow("its detail loads") << false;
        QTest::newRow("its detail fails") << true;
    }
    // Lead A open on its third tab; "Add Lead" stores lead 201. Its "Lead Details" opens on the
    // first tab over 201's own detail, or, when that fails, not at all: the list shows, says so,
    // and nothing of A is left as the open record.
    void aStoredLeadOpensOverItsOwnDetail() {
        QFETCH(bool, detailFails);
        CrmController* c = rig.openCrm();
        QVERIFY(openLead(c, QStringLiteral("101"), QStringLiteral("Draft")));
        c->controllerSurvey()->jumpTo(2);
        Json stored = crm_samples::leadDetail(0);
        stored["id"] = "201";
        backend->onJson("GET", readPath("Draft", "201"),
                        detailFails ? crm_samples::envelope(false, "Not found") : crm_samples::envelope(true, "OK", stored));
        LeadsView::addLead(c);
        auto& nav = qb::Navigator::instance();
        const int depth = nav.depth();
        snacks.clear();
        QVERIFY(finish(AddLeadView::save(c)));
        QCOMPARE(c->menu().formMode(), 0);
        QVERIFY(!c->shared().isSubmitting());
        QCOMPARE(c->shared().leadId(), QString("201"));
        QCOMPARE(c->controllerSurvey()->index(), 0);
        QCOMPARE(snacks.value(0), QString("Add Lead Successful"));
        if (detailFails) {
            QCOMPARE(nav.depth(), depth);
            QVERIFY(!qobject_cast<LeadDetail*>(nav.currentWidget()));
            QCOMPARE(c->detail().leadDetail().id.value_or(QString()), QString());
            QTRY_COMPARE(snacks.size(), 2);  // the second shows once the first has run out
        } else {
            QVERIFY(qobject_cast<LeadDetail*>(nav.currentWidget()));
            QCOMPARE(c->detail().leadDetail().id.value_or(QString()), QString("201"));
            QCOMPARE(snacks.size() + AlertVeltaro::instance().queued(), 1);
        }
    }

    void aProjectEditLandingAfterAnotherOpening_data() {
        QTest::addColumn<bool>("bFails");
        QTest::newRow("B loads") << false;
        QTest::newRow("B fails") << true;
    }
    // "Edit" on project A waits for the contacts while project B opens: when they land, nothing
    // of A fills the form or the record, no address is asked for, and the screen stays as it is.
    void aProjectEditLandingAfterAnotherOpening() {
        QFETCH(bool, bFails);
        serveProject("p-201", false, [](Json& r) { r["lead_type"] = "Direct"; });
        serveProject("p-202", bFails, [](Json& r) { r["lead_type"] = "Indirect"; });
        CrmController* c = rig.openCrm();
        QVERIFY(openProject(c, "p-201"));
        backend->hold("GET", "/api/v1/contact/index");
        auto edit = ProjectDetailView::editProject(c, 0);
        QTRY_COMPARE(backend->heldCount(), qsizetype(1));
        backend->stopHolding();
        QCOMPARE(openProject(c, "p-202"), !bFails);
        const bool direct = c->record().isProductDirect();
        const QString amount = c->record().amountFinal.text();
        backend->clearRequests();
        backend->release(0);
        QVERIFY(finish(std::move(edit)));
        QCOMPARE(c->menu().formMode(), 0);
        QCOMPARE(c->leadForm().contactId(), QString());
        QCOMPARE(c->projects().projectName.text(), QString());
        QCOMPARE(c->projects().projectId(), QString("p-202"));
        QCOMPARE(c->record().isProductDirect(), direct);
        QCOMPARE(c->record().amountFinal.text(), amount);
        for (const auto& r : backend->requests()) QVERIFY2(!r.path.startsWith("/api/v1/contact/address"), qPrintable(r.path));
    }

    void aCoverChangeOfTheLeadLeft_data() {
        QTest::addColumn<bool>("remove");
        QTest::addColumn<bool>("bFails");
        QTest::newRow("remove, B loads") << true << false;
        QTest::newRow("remove, B fails") << true << true;
        QTest::newRow("save, B loads") << false << false;
        QTest::newRow("save, B fails") << false << true;
    }
    // A "Remove" or "Save" on proposal lead A's cover, held while commission lead B opens: B's
    // covers stay B's, A is not reloaded, and the change still says how it ended (a saved cover
    // still takes A's old one away).
    void aCoverChangeOfTheLeadLeft() {
        QFETCH(bool, remove);
        QFETCH(bool, bFails);
        serveLead("103", 2, "Proposal", false, [](Json& r) {
            r["covers"] = Json::array({{{"id", "ca"}, {"type", "Cover"}, {"image", "https://files.quorbit.test/a.png"}}});
        });
        serveLead("104", 3, "Commission", bFails, [](Json& r) {
            r["covers"] = Json::array({{{"id", "cb"}, {"type", "Cover"}, {"image", "https://files.quorbit.test/b.png"}}});
        });
        backend->onJson("POST", kStore, crm_samples::envelope(true, "Success"));
        backend->onPrefix("DELETE", "/api/v1/project/image/", [](const RecordedRequest&) {
            return ScriptedReply::json(crm_samples::envelope(true, "Deleted"));
        });
        CrmController* c = rig.openCrm();
        QVERIFY(openLead(c, "103", "Proposal"));
        QCOMPARE(coverIdsOf(c->detail().coverImages()), QStringList{"ca"});
        if (remove) backend->hold("DELETE", "/api/v1/project/image/ca/delete");
        else backend->hold("POST", kStore);
        c->documents().imageFile = picture;
        auto change = remove ? CoverPrintView::remove(c) : CoverPrintView::save(c);
        QTRY_COMPARE(backend->heldCount(), qsizetype(1));
        backend->stopHolding();
        QCOMPARE(openLead(c, "104", "Commission"), !bFails);
        const QStringList shownForB = coverIdsOf(c->detail().coverImages());
        QCOMPARE(shownForB, bFails ? QStringList{} : QStringList{"cb"});
        snacks.clear();
        backend->clearRequests();
        backend->release(0);
        QVERIFY(finish(std::move(change)));
        QCOMPARE(coverIdsOf(c->detail().coverImages()), shownForB);
        for (const auto& r : backend->requests())
            QVERIFY2(!(r.method == u"GET" && r.path.contains("103")), qPrintable(r.path));
        if (remove) {
            QCOMPARE(snacks, QStringList{"The picture has been successfully deleted"});
        } else {
            // The second snackbar shows once the first has run out.
            QTRY_COMPARE(snacks, (QStringList{"Your image has been changed", "The picture has been successfully deleted"}));
            QCOMPARE(backend->requestsTo("/api/v1/project/image/ca/delete").size(), qsizetype(1));
        }
    }

    void anUploadOnTheProjectLeft_data() {
        QTest::addColumn<bool>("cover");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("then");
        for (bool cover : {false, true})
            for (bool taken : {true, false})
                for (const char* then : {"B loads", "B fails", "controller gone"})
                    QTest::addRow("%s %s, %s", cover ? "cover" : "stage pictures", taken ? "taken" : "refused", then)
                        << cover << taken << then;
    }
    // A stage picture or cover upload on project A, held while project B opens (or the CRM
    // closes): it still ends with its own green or red text, and A's reload and clean-up are
    // not done over B.
    void anUploadOnTheProjectLeft() {
        QFETCH(bool, cover);
        QFETCH(bool, taken);
        QFETCH(QString, then);
        serveProject("p-201", false);
        serveProject("p-202", then == u"B fails");
        backend->onJson("POST", kStore, crm_samples::envelope(taken, "m"));
        CrmController* c = rig.openCrm();
        QVERIFY(openProject(c, "p-201"));
        backend->hold("POST", kStore);
        QCoro::Task<bool> upload = [&]() {
            if (cover) {
                c->documents().imageFile = picture;
                return c->fetchAddImageProjectSingle("Cover", "Cover", "Cover");
            }
            c->projects().imageFileMulti.assign({picture});
            return c->fetchAddImageProject("Logistic", "Shipping");
        }();
        QTRY_COMPARE(backend->heldCount(), qsizetype(1));
        backend->stopHolding();
        QPointer<CrmController> alive = c;
        if (then == u"controller gone") {
            QVERIFY(qb::Navigator::instance().pop());
            QTRY_VERIFY(!alive);
        } else {
            QCOMPARE(openProject(c, "p-202"), then == u"B loads");
        }
        const int shipping = alive ? int(c->projects().shippingImages().size()) : 0;
        snacks.clear();
        backend->clearRequests();
        backend->release(0);
        QCOMPARE(awaitTask(std::move(upload)), taken);
        const QString success = cover ? "Your image has been changed" : "Your image has been uploaded";
        QCOMPARE(snacks, QStringList{taken ? success : crmnumber::uploadTooLarge()});
        QVERIFY(backend->requestsTo("/api/v1/project/approved/p-201/show").isEmpty());
        if (!alive) return;
        QCOMPARE(int(c->projects().shippingImages().size()), shipping);
        // The picked files stay for the project they were picked on: nothing of B's is cleared.
        if (cover) QCOMPARE(c->documents().imageFile(), picture);
        else QCOMPARE(c->projects().imageFileMulti(), QStringList{picture});
    }

    void aSurveyLeadsOwnPriorityAndSurveyors_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("B loads") << "B loads";
        QTest::newRow("B fails") << "B fails";
        QTest::newRow("A's reload lands late") << "A late";
    }
    // Lead A (priority 4, its own surveyor) then survey lead B (priority 2, two surveyors): the
    // stars, the surveyors and "Add from Contact" start from B's own, and its save sends B's own
    // with the one added; when B fails, nothing of A is left to send.
    void aSurveyLeadsOwnPriorityAndSurveyors() {
        QFETCH(QString, how);
        const bool bFails = how == u"B fails";
        const auto lead = [](int priority, Json surveyors) {
            return [priority, surveyors](Json& r) {
                r["priority"] = priority;
                r["surveyors"] = surveyors;
            };
        };
        serveLead("101", 1, "Survey", false, lead(4, Json::array({surveyorOf("ca")})));
        serveLead("102", 1, "Survey", bFails, lead(2, Json::array({surveyorOf("c901"), surveyorOf("c902")})));
        backend->onJson("PUT", "/api/v1/lead/detail/102/update", crm_samples::envelope(true, "OK"));
        CrmController* c = rig.openCrm();
        QVERIFY(openLead(c, "101", "Survey"));
        QCOMPARE(c->detail().priority(), 4);
        std::optional<QCoro::Task<bool>> late;
        if (how == u"A late") {
            backend->hold("GET", readPath("Survey", "101"));
            late.emplace(c->fetchLeadSurvey("101"));
            QTRY_COMPARE(backend->heldCount(), qsizetype(1));
            backend->stopHolding();
        }
        QCOMPARE(openLead(c, "102", "Survey"), !bFails);
        if (late) {
            backend->release(0);
            QVERIFY(!awaitTask(std::move(*late)));
        }
        const QStringList own = bFails ? QStringList{} : QStringList{"c901", "c902"};
        QCOMPARE(c->detail().priority(), bFails ? 0 : 2);
        QCOMPARE(c->detail().surveyorIds(), own);
        LeadDetailView page(c);
        QCOMPARE(page.findChild<RatingBar*>("leadDetailStars")->rating(), qreal(bFails ? 0 : 2));
        ContactPickDialog dialog(c, ContactPickDialog::Variant::TopRow);
        QCOMPARE(dialog.picked(), own);
        if (bFails) return;
        dialog.tap("c903");
        dialog.save(0);
        QTRY_COMPARE(backend->requestsTo("/api/v1/lead/detail/102/update").size(), qsizetype(1));
        const Json sent = backend->requestsTo("/api/v1/lead/detail/102/update")[0].json;
        QCOMPARE(sent["priority"], Json(2));
        QCOMPARE(sent["surveyor"], Json::array({"c901", "c902", "c903"}));
        QTRY_VERIFY(!c->shared().isSubmitting());
    }

    void eachOpeningShowsItsOwnFigures_data() {
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("bFails");
        QTest::newRow("commission lead") << "commission lead" << false;
        QTest::newRow("commission lead fails") << "commission lead" << true;
        QTest::newRow("project") << "project" << false;
        QTest::newRow("project fails") << "project" << true;
    }
    // Record B shown first, then proposal lead A (direct, its own final price, report files and
    // commission), then B again: B's report pages read B's own figures, and a B that fails shows
    // none of A's.
    void eachOpeningShowsItsOwnFigures() {
        QFETCH(QString, b);
        QFETCH(bool, bFails);
        const bool lead = b == u"commission lead";
        const QString idB = lead ? "104" : "p-202";
        const auto openB = [&](CrmController* c) { return lead ? openLead(c, idB, "Commission") : openProject(c, idB); };
        const auto indirect = [](Json& r) {
            r["lead_type"] = "Indirect";
            r["total_final"] = "5000000";
            r["commission_total"] = "500000";
        };
        serveLead("103", 2, "Proposal", false, [](Json& r) {
            r["lead_type"] = "Direct";
            r["total_final"] = "9000000";
            r["commission_total"] = "900000";
        });
        if (lead) serveLead(idB, 3, "Commission", false, indirect);
        else serveProject(idB, false, indirect);
        CrmController* c = rig.openCrm();
        QVERIFY(openB(c));
        const QStringList ownOfB = figuresShown(*c);
        QVERIFY(openLead(c, "103", "Proposal"));
        const QStringList ofA = figuresShown(*c);
        for (int i = 0; i < ofA.size(); ++i) QVERIFY2(ofA[i] != ownOfB[i], qPrintable(ofA[i]));
        if (bFails) {
            if (lead) serveLead(idB, 3, "Commission", true);
            else serveProject(idB, true);
        }
        QCOMPARE(openB(c), !bFails);
        QCOMPARE(figuresShown(*c),
                 bFails ? QStringList({"direct no", "final ", "files ", "commission 0"}) : ownOfB);
    }

    void anUploadedCoverShowsOnTheDemo_data() {
        QTest::addColumn<QString>("lead");
        QTest::addColumn<QString>("stage");
        QTest::newRow("LD-2026-0101, Draft") << "101" << "Draft";
        QTest::newRow("LD-2026-0103, Proposal") << "103" << "Proposal";
        QTest::newRow("LD-2026-0104, Commission") << "104" << "Commission";
    }
    // On the demo back end as it runs, a cover saved on the print report's "Cover" tab is the
    // one the tab shows afterwards.
    void anUploadedCoverShowsOnTheDemo() {
        QFETCH(QString, lead);
        QFETCH(QString, stage);
        FakeBackend demo;
        installDemoData(demo);
        QVERIFY(demo.start());
        pointAt(demo);
        signIn(QStringLiteral("Administrator"), QStringLiteral("1"));
        CacheManager().saveToken("demo-token-administrator", "administrator@demo.quorbit.test");
        CrmController* c = openCrmOverDemo();
        QVERIFY(c);
        QVERIFY(openLead(c, lead, stage));
        CoverPrintView view(*c);
        c->documents().imageFile = picture;
        snacks.clear();
        QVERIFY(finish(CoverPrintView::save(c)));
        QCOMPARE(snacks.value(0), QString("Your image has been changed"));
        QCOMPARE(c->detail().coverImages().size(), 1);
        auto* shown = view.findChild<NetworkPicture*>(QStringLiteral("coverPicture"));
        QVERIFY(shown);
        QVERIFY2(shown->url().contains("/files/covers/"), qPrintable(shown->url()));
        QVERIFY2(shown->url().endsWith("/cover.png"), qPrintable(shown->url()));
    }

    void addLeadIsAlwaysANewLead_data() {
        QTest::addColumn<QString>("before");
        QTest::newRow("after a project edit") << "project edit";
        QTest::newRow("after the PV calculation page") << "calculation";
        QTest::newRow("after a menu tap away from a lead edit") << "menu tap";
    }
    // Whatever mode the form was left in, "Add Lead" opens it for a new lead, and "Save" stores
    // one.
    void addLeadIsAlwaysANewLead() {
        QFETCH(QString, before);
        serveProject("p-201", false);
        CrmController* c = rig.openCrm();
        if (before == u"project edit") {
            QVERIFY(openProject(c, "p-201"));
            QVERIFY(finish(ProjectDetailView::editProject(c, 0)));
            QCOMPARE(c->menu().formMode(), 1);
            CardMenuCRM::select(c, 0);
        } else if (before == u"calculation") {
            // The calculation page's "Edit".
            c->isEdit() = true;
        } else {
            QVERIFY(openLead(c, "101", "Draft"));
            QVERIFY(finish(c->prepareEditLead()));
            CardMenuCRM::select(c, 2);
            CardMenuCRM::select(c, 0);
        }
        QVERIFY(c->shared().isEdit());
        LeadsView::addLead(c);
        QVERIFY(!c->shared().isEdit());
        QCOMPARE(c->menu().formMode(), 1);
        QCOMPARE(c->shared().leadId(), QString());
        backend->clearRequests();
        QVERIFY(finish(AddLeadView::save(c)));
        QCOMPARE(backend->requestsTo("/api/v1/lead/store").size(), qsizetype(1));
        for (const auto& r : backend->requests()) QVERIFY2(r.method != u"PUT", qPrintable(r.path));
    }
};

QB_TEST(CrmOpeningCasesTest)
#include "crm_opening_cases_test.moc"
