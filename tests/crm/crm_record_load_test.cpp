// The four record loaders of the CRM controller: which fields each fills, where a record that
// lacks a value ends the load, and the values they show.
#include "await_task.h"
#include "crm_fixture.h"
#include "crm_stage_samples.h"
#include "presentation/crm/controllers/crm_bid_state.h"
#include "presentation/crm/controllers/crm_document_state.h"
#include "presentation/crm/controllers/crm_lead_detail_state.h"
#include "presentation/crm/controllers/crm_project_state.h"
#include "presentation/crm/controllers/crm_record_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "sample/bid_project_sample.h"
#include "test_registry.h"

#include <functional>

using qb::Json;
using namespace crmfixture;

namespace {

// P proposal, C commission, B bid, J project.
Json recordFor(QChar loader) {
    using crm_stage_samples::stageRecord;
    // Proposal and commission share one lead record, so their differing results come from the
    // loaders and not from the data.
    Json r = loader == u'B'   ? stageRecord(sample::bidDetail("b-101")["data"])
             : loader == u'J' ? stageRecord(sample::projectDetail("p-201")["data"])
                              : stageRecord(crm_samples::leadDetail(2));
    // Values that differ from every field's planted one.
    r["self_survey_flag"] = true;
    // The planted values in groups() are 99 for the priority, false for the survey and direct
    // project flags and true for the product flag. This record gives 3, true, true and false, so a
    // field that was filled can be told from one left alone.
    r["priority"] = 3;
    r["project_type"] = "Direct";
    r["lead_type"] = "Indirect";
    return r;
}

// These ids go into the request paths and the document route alike. The helpers fall through to a
// last case for unknown letters, and not to the same one: here it is the lead, in pathFor() and
// load() the project. Pass P, C, B or J and nothing else.
QString idFor(QChar loader) {
    return loader == u'B' ? "b-101" : loader == u'J' ? "p-201" : "103";
}

QString pathFor(QChar loader) {
    const QString id = idFor(loader);
    if (loader == u'P') return "/api/v1/lead/proposal/" + id + "/show";
    if (loader == u'C') return "/api/v1/lead/commission/" + id + "/edit";
    if (loader == u'B') return "/api/v1/bid/" + id + "/show";
    return "/api/v1/project/approved/" + id + "/show";
}

// Not a coroutine itself: it hands on the task of the chosen loader, and the caller waits for it
// with finish().
QCoro::Task<bool> load(CrmController* c, QChar loader) {
    const QString id = idFor(loader);
    if (loader == u'P') return c->fetchLeadProposal(id);
    if (loader == u'C') return c->fetchLeadCommission(id);
    if (loader == u'B') return c->fetchBidDetail(id);
    return c->fetchProjectDetail(id);
}

// `patch`'s keys set on the record; a null value removes the key.
Json patched(Json record, const Json& patch) {
    // A key's value is replaced whole, not merged: a patch with "costs" drops the record's own
    // cost lines. An empty patch changes nothing, and a null cannot be planted this way because it
    // means removal.
    for (auto it = patch.begin(); it != patch.end(); ++it) {
        if (it.value().is_null()) record.erase(it.key());
        else record[it.key()] = it.value();
    }
    // The record came in by value, so the caller's copy keeps its keys.
    return record;
}

// The id is the one mark picsOld looks for, so the other members can stay unset.
CrmPicture oldPicture() {
    CrmPicture p;
    p.id = QStringLiteral("old");
    return p;
}

// A field group: how to plant a value no record gives, and whether it is still there.
struct Group {
    // Matched as a whole word against the space-separated lists in loaderFields_data, so a name
    // must not contain a space.
    const char* name;
    std::function<void(CrmController&)> plant;
    std::function<bool(const CrmController&)> planted;
};

const Json kOldRow = Json{{"type", "old"}};

// A group is judged by one field even where its name covers several: costGroups by the Enjoy
// total, stageImages by the running test pictures, engineerLists by selectEngineer, flexilease by
// the duration. A new entry needs a planted value that neither the initial state nor recordFor()
// produces, or the filled check says nothing. The helper lambdas are locals, so entries using them
// capture by copy and stay usable after the return.
QList<Group> groups() {
    auto oldText = [](const TextFieldHolder& f) { return f.text() == u"old"; };
    auto setOld = [](TextFieldHolder& f) { f.current()->setText(QStringLiteral("old")); };
    // The size is tested first, so an emptied list counts as filled and is not indexed.
    auto rowsOld = [](const QList<Json>& rows) { return rows.size() == 1 && rows[0] == kOldRow; };
    auto picsOld = [](const QList<CrmPicture>& l) { return l.size() == 1 && l[0].id == u"old"; };
    return {
        {"selfSurveyFlag", [](CrmController& c) { c.detail().selfSurveyFlag.set(c.detail().ticket(), false); },
         [](const CrmController& c) { return !c.detail().selfSurveyFlag(); }},
        {"priority", [](CrmController& c) { c.detail().priority.set(c.detail().ticket(), 99); },
         [](const CrmController& c) { return c.detail().priority() == 99; }},
        {"directProject", [](CrmController& c) { c.projects().directProject.set(c.projects().ticket(), false); },
         [](const CrmController& c) { return !c.projects().directProject(); }},
        {"engineerRequest", [](CrmController& c) { c.record().engineerRequest.assign(c.record().ticket(), {kOldRow}); },
         [=](const CrmController& c) { return rowsOld(c.record().engineerRequest()); }},
        {"costRequest", [](CrmController& c) { c.record().costRequest.assign(c.record().ticket(), {kOldRow}); },
         [=](const CrmController& c) { return rowsOld(c.record().costRequest()); }},
        {"discountPercent", [=](CrmController& c) { setOld(c.record().discountPercent); },
         [=](const CrmController& c) { return oldText(c.record().discountPercent); }},
        {"surveyorApproved",
         [](CrmController& c) {
             CrmSurveyor s;
             s.id = QStringLiteral("old");
             c.record().surveyorApproved.assign(c.record().ticket(), {s});
         },
         [](const CrmController& c) {
             return c.record().surveyorApproved.size() == 1 && c.record().surveyorApproved()[0].id == u"old";
         }},
        {"depositStatus", [](CrmController& c) { c.record().depositStatus.set(c.record().ticket(), false); },
         [](const CrmController& c) { return !c.record().depositStatus(); }},
        {"commissionFields",
         [](CrmController& c) {
             // The list holds shared text controllers, so planting means putting in a new one and
             // checking its text, not comparing pointers.
             c.record().commissionAmountFields.assign(c.record().ticket(), {std::make_shared<TextEditingController>("old")});
         },
         [](const CrmController& c) {
             const auto& f = c.record().commissionAmountFields();
             return f.size() == 1 && f[0]->text() == u"old";
         }},
        {"commissionTotal", [](CrmController& c) { c.record().commissionTotal.set(c.record().ticket(), 99); },
         [](const CrmController& c) { return c.record().commissionTotal() == 99; }},
        {"commissionRequest", [](CrmController& c) { c.record().commissionRequest.assign(c.record().ticket(), {kOldRow}); },
         [=](const CrmController& c) { return rowsOld(c.record().commissionRequest()); }},
        {"depositMin", [=](CrmController& c) { setOld(c.record().depositMin); },
         [=](const CrmController& c) { return oldText(c.record().depositMin); }},
        {"depositMinValue", [](CrmController& c) { c.record().depositMinValue.set(c.record().ticket(), 99); },
         [](const CrmController& c) { return c.record().depositMinValue() == 99; }},
        {"proposedInstallation", [](CrmController& c) { c.record().proposedInstallation.assign(c.record().ticket(), {oldPicture()}); },
         [=](const CrmController& c) { return picsOld(c.record().proposedInstallation()); }},
        {"engineerLists",
         [](CrmController& c) {
             // Planted in selectEngineer alone; selectEngineerLead is left untouched and is
             // covered by projectPictures and demoRecords.
             CrmEngineer e;
             e.id = QStringLiteral("old");
             c.record().selectEngineer.assign(c.record().ticket(), {e});
         },
         [](const CrmController& c) {
             return c.record().selectEngineer.size() == 1 && c.record().selectEngineer()[0].id == u"old";
         }},
        {"costGroups", [](CrmController& c) { c.record().totalAmountEnjoy.set(c.record().ticket(), 99); },
         [](const CrmController& c) { return c.record().totalAmountEnjoy() == 99; }},
        {"timelineImages", [](CrmController& c) { c.projects().timelineImages.assign(c.projects().ticket(), {oldPicture()}); },
         [=](const CrmController& c) { return picsOld(c.projects().timelineImages()); }},
        {"stageImages", [](CrmController& c) { c.projects().runningTestImages.assign(c.projects().ticket(), {oldPicture()}); },
         [=](const CrmController& c) { return picsOld(c.projects().runningTestImages()); }},
        {"flexilease", [](CrmController& c) { c.bids().durationAdjustment.set(c.bids().ticket(), 99); },
         [](const CrmController& c) { return c.bids().durationAdjustment() == 99; }},
        {"currentTotal", [](CrmController& c) { c.bids().currentTotal.set(c.bids().ticket(), 7.5); },
         [](const CrmController& c) { return c.bids().currentTotal() == 7.5; }},
        {"amountFinal", [=](CrmController& c) { setOld(c.record().amountFinal); },
         [=](const CrmController& c) { return oldText(c.record().amountFinal); }},
        {"totalFinal", [](CrmController& c) { c.record().totalFinalPriceValue.set(c.record().ticket(), QStringLiteral("old")); },
         [](const CrmController& c) { return c.record().totalFinalPriceValue() == u"old"; }},
        {"covers", [](CrmController& c) { c.detail().coverImages.assign(c.detail().ticket(), {oldPicture()}); },
         [=](const CrmController& c) { return picsOld(c.detail().coverImages()); }},
        {"isProductDirect", [](CrmController& c) { c.record().isProductDirect.set(c.record().ticket(), true); },
         [](const CrmController& c) { return c.record().isProductDirect(); }},
        {"documents",
         [](CrmController& c) {
             // quatationList is filled from the separate documents request and not from the
             // record, so losing this value shows that the second request was made and its reply
             // used.
             crm::lead_document::Datum d;
             d.id = QStringLiteral("old");
             c.documents().quatationList.assign(c.documents().ticket(), {d});
         },
         [](const CrmController& c) {
             return c.documents().quatationList.size() == 1 && c.documents().quatationList()[0].id == u"old";
         }},
    };
}

// What a probe reads from the controller, as text.
QString probe(const CrmController& c, const QString& name) {
    // Several values are joined into one string so that a data row can state them in a single
    // column.
    const CrmRecordState& r = c.record();
    if (name == u"discountPercent") return r.discountPercent.text();
    // The shown text and the number behind it are read together, so a row such as "13|13" catches
    // the two drifting apart.
    if (name == u"depositMin") return r.depositMin.text() + u'|' + QString::number(r.depositMinValue());
    if (name == u"commission") {
        QStringList out;
        // The amount list sets the loop length and the percent list is indexed with it, so the two
        // must be equally long. Two blank pairs read "/ /", while no pairs at all read as an empty
        // string; the rows rely on that difference.
        for (qsizetype i = 0; i < r.commissionAmountFields.size(); ++i)
            out << r.commissionAmountFields()[i]->text() + u'/' + r.commissionPercentFields()[i]->text();
        return out.join(u' ');
    }
    if (name == u"commissionRequest") {
        QStringList out;
        // The whole dump is compared, so key order and the quotes around amounts count: a number
        // in place of the stored text would fail.
        for (const Json& row : r.commissionRequest()) out << QString::fromStdString(row.dump());
        return out.join(u' ');
    }
    if (name == u"isProductDirect") return r.isProductDirect() ? "true" : "false";
    if (name == u"depositAdjustment")
        return QString::number(c.bids().durationAdjustment()) + u'|' + QString::number(c.bids().depositAdjustment());
    if (name == u"groups") {
        // The order here fixes the position of every group in the expected strings: harvest,
        // standard, enjoy, store, accessories, convert, other. Reordering it breaks the rows of
        // values_data and the totals in two other tests.
        const std::pair<const qb::GroupRxList<CrmCostLine>*, const qb::GroupRx<std::int64_t>*> all[] = {
            {&r.harvestCost, &r.totalAmountHarvest},         {&r.standardCost, &r.totalAmountStandard},
            {&r.enjoyCost, &r.totalAmountEnjoy},             {&r.storeCost, &r.totalAmountStore},
            {&r.accessoriesCost, &r.totalAmountAccessories}, {&r.convertCost, &r.totalAmountConvert},
            {&r.otherCost, &r.totalAmountOther}};
        QStringList out;
        // The first number counts lines, not pieces: one line of quantity 2 at 1500000 reads
        // "1/3000000".
        for (const auto& [list, total] : all) out << QString::number(list->size()) + u'/' + QString::number((*total)());
        return out.join(u' ');
    }
    if (name == u"costRequest") return QString::number(r.costRequest.size());
    // Amount, VAT field and final total in the order the loader reaches them, so "||" means that
    // the load ended before the amount.
    if (name == u"amountFinal") return r.amountFinal.text() + u'|' + r.ppnField.text() + u'|' + r.totalFinalPriceValue();
    // A mistyped probe name yields a text that no row expects, so the test fails instead of
    // passing by chance.
    return "unknown probe " + name;
}

}  // namespace

// A test serves a record, opens the controller, sets the state the loader depends on, runs the
// load to its end and reads the fields back. loaderFields asks whether a group was touched, values
// what it then holds, and endsAtMissingValue and nothingCarriedOver what remains of a load that
// stops halfway.
class CrmRecordLoadTest : public QObject {
    Q_OBJECT
    SnackRig rig;
    // Taken from the rig anew in every init(). demoRecords stops the rig and works with a backend
    // of its own, so this one is not to be used there.
    FakeBackend* backend = nullptr;

    void serve(QChar loader, const Json& record) {
        // The documents route is served as well, because a load that gets through the record goes
        // on to ask for it. A second call for the same loader puts a new record in place of the
        // first, which nothingCarriedOver needs.
        backend->onJson("GET", pathFor(loader), crm_samples::envelope(true, "Success", record));
        backend->onJson("GET", "/api/v1/lead/docs/" + idFor(loader) + "/index",
                        crm_samples::envelope(true, "Success",
                                              crm_stage_samples::documents(idFor(loader), backend->baseUrl())));
    }

private slots:
    void initTestCase() { installRoutes(); }
    void init() {
        QVERIFY(rig.start(this));
        backend = rig.backend;
    }
    void cleanup() { rig.stop(); }

    void loaderFields_data() {
        // Groups missing from a row's list are expected to keep the planted value, so a row states
        // what is filled and what is left alone.
        QTest::addColumn<QChar>("loader");
        QTest::addColumn<QString>("filled");
        const QString all = "selfSurveyFlag priority directProject engineerRequest costRequest discountPercent "
                            "surveyorApproved depositStatus commissionFields commissionTotal commissionRequest "
                            "depositMin depositMinValue proposedInstallation engineerLists costGroups "
                            "timelineImages stageImages flexilease currentTotal amountFinal totalFinal covers "
                            "isProductDirect documents";
        // Left alone here are priority, directProject, depositStatus, both project picture groups,
        // flexilease and currentTotal.
        QTest::newRow("proposal") << QChar(u'P')
                                  << "selfSurveyFlag engineerRequest costRequest discountPercent surveyorApproved "
                                     "commissionFields commissionTotal commissionRequest depositMin depositMinValue "
                                     "proposedInstallation engineerLists costGroups amountFinal totalFinal covers "
                                     "isProductDirect documents";
        // Against the proposal row this one gains depositStatus and loses costRequest and
        // amountFinal.
        QTest::newRow("commission") << QChar(u'C')
                                    << "selfSurveyFlag engineerRequest discountPercent surveyorApproved depositStatus "
                                       "commissionFields commissionTotal commissionRequest depositMin depositMinValue "
                                       "proposedInstallation engineerLists costGroups totalFinal covers "
                                       "isProductDirect documents";
        // The widest loader: of the groups in the table it leaves directProject, timelineImages
        // and stageImages.
        QTest::newRow("bid") << QChar(u'B')
                             << "selfSurveyFlag priority engineerRequest costRequest discountPercent surveyorApproved "
                                "depositStatus commissionFields commissionTotal commissionRequest depositMin "
                                "depositMinValue proposedInstallation engineerLists costGroups flexilease currentTotal "
                                "amountFinal totalFinal covers isProductDirect documents";
        // The numeric depositMinValue is filled here but the depositMin text is not; likewise the
        // commission fields are filled while their total and the request stay as they were.
        QTest::newRow("project") << QChar(u'J')
                                 << "directProject surveyorApproved commissionFields depositMinValue "
                                    "proposedInstallation engineerLists costGroups timelineImages stageImages "
                                    "flexilease currentTotal amountFinal totalFinal covers isProductDirect documents";
        Q_UNUSED(all);
    }
    // Each loader fills its own field groups from the record and leaves every other group alone.
    void loaderFields() {
        QFETCH(QChar, loader);
        QFETCH(QString, filled);
        serve(loader, recordFor(loader));
        CrmController* c = rig.openCrm();
        const QList<Group> table = groups();
        // Everything is planted before a single load, so one run checks the filled groups and the
        // untouched ones together.
        for (const Group& g : table) g.plant(*c);
        QVERIFY(finish(load(c, loader)));
        QVERIFY(!c->shared().isLoadingDetail());
        // Splitting gives whole names, so "depositMin" does not match inside "depositMinValue" as
        // it would in a plain text search.
        const QStringList expected = filled.split(u' ');
        for (const Group& g : table) {
            // Filled means that the planted value is gone; a mere reset to the initial value would
            // count too. What the field then holds is checked in values().
            const bool wasFilled = !g.planted(*c);
            QVERIFY2(wasFilled == expected.contains(g.name),
                     qPrintable(QString("%1 %2").arg(g.name, wasFilled ? "filled" : "left")));
        }
        // An exact count, so a loader asking for the documents twice fails as well.
        QCOMPARE(backend->requestsTo("/api/v1/lead/docs/" + idFor(loader) + "/index").size(),
                 expected.contains("documents") ? 1 : 0);
    }

    // Until a record loads, no lead counts as direct: an indirect one never shows "Project
    // Proposal" first.
    void productFlagStartsFalse() {
        CrmController* c = rig.openCrm();
        QVERIFY(!c->record().isProductDirect());
    }

    void endsAtMissingValue_data() {
        QTest::addColumn<QChar>("loader");
        QTest::addColumn<QString>("missing");
        QTest::addColumn<QString>("amountFinal");
        // The amount is worked out before vat_percent is read, so it stands while the VAT field
        // and the final total stay empty.
        QTest::newRow("proposal without VAT") << QChar(u'P') << "vat_percent" << "217.759.000||";
        // Priority is read long enough before the price that not even the amount is set.
        QTest::newRow("bid without priority") << QChar(u'B') << "priority" << "||";
        QTest::newRow("project without deposit percent") << QChar(u'J') << "deposit_percent" << "||";
    }
    // The first value the record lacks ends the load: earlier fields hold the record's values,
    // later ones their initial values, no documents load and the busy flag is cleared.
    void endsAtMissingValue() {
        QFETCH(QChar, loader);
        QFETCH(QString, missing);
        QFETCH(QString, amountFinal);
        // A null in the patch makes patched() remove the key, so the loader meets an absent value
        // and not a JSON null.
        serve(loader, patched(recordFor(loader), Json{{missing.toStdString(), nullptr}}));
        CrmController* c = rig.openCrm();
        // The flag starts as false, so without this the check below would hold even if the load
        // did not reset it.
        c->record().isProductDirect.set(c->record().ticket(), true);
        QVERIFY(finish(load(c, loader)));
        QVERIFY(!c->shared().isLoadingDetail());
        QCOMPARE(probe(*c, "amountFinal"), amountFinal);
        // Reset, never set: an indirect lead cannot show "Project Proposal" meanwhile.
        QVERIFY(!c->record().isProductDirect());
        QVERIFY(backend->requestsTo("/api/v1/lead/docs/" + idFor(loader) + "/index").isEmpty());
        // The costs come before vat_percent, so all seven groups are complete. They add up to
        // 229220000, and the amount 217759000 expected in this row is 95 percent of that.
        if (loader == u'P')
            QCOMPARE(probe(*c, "groups"),
                     QString("1/110000000 1/45000000 1/3000000 1/37000000 1/2220000 1/28500000 1/3500000"));
        // The survey flag is read before priority and so already holds the record's true.
        if (loader == u'B') QVERIFY(c->detail().selfSurveyFlag());
        // The stage pictures are in place before deposit_percent is looked for.
        if (loader == u'J') QCOMPARE(c->projects().shippingImages.size(), 1);
    }

    // A record that lacks a value never carries the previous record's: its amount is not sent.
    void nothingCarriedOver() {
        // A complete record goes first, so that there is an amount that could be carried over.
        serve(u'P', recordFor(u'P'));
        CrmController* c = rig.openCrm();
        QVERIFY(finish(c->fetchLeadProposal("103")));
        QCOMPARE(c->record().amountFinal.text(), QString("217.759.000"));
        // The discount is needed for the amount, so this load stops before the amount is set
        // again.
        serve(u'P', patched(recordFor(u'P'), Json{{"discount_percent", nullptr}}));
        QVERIFY(finish(c->fetchLeadProposal("103")));
        QCOMPARE(probe(*c, "amountFinal"), QString("||"));
        // The cost lines are from the second record: the load did begin and got past the costs
        // before it ended.
        QCOMPARE(c->record().costRequest.size(), 7);
        // The update is made for a lead, and the id gives the 103 in its path, so both are set
        // before the call.
        c->shared().isStatusCRM.set(c->shared().ticket(), QStringLiteral("Lead"));
        c->shared().leadId.set(c->shared().ticket(), QStringLiteral("103"));
        // The refusal is enough, since the test looks at the body that was sent and not at what
        // the reply changes.
        backend->onJson("PUT", "/api/v1/lead/103/update/partial", crm_samples::envelope(false, "No"));
        QVERIFY(!awaitTask(c->fetchUpdateDirectProduct("Direct")));
        const Json sent = backend->requestsTo("/api/v1/lead/103/update/partial").value(0).json;
        // The fallback "?" separates a key that was left out from one sent as an empty text; the
        // latter is expected.
        QCOMPARE(QString::fromStdString(sent.value("amount_final", std::string("?"))), QString(""));
    }

    void values_data() {
        // statusSub is state set before the load, patch is JSON text applied to the record, and
        // probeName selects what probe() reads.
        QTest::addColumn<QChar>("loader");
        QTest::addColumn<QString>("statusSub");
        QTest::addColumn<QString>("patch");  // JSON object
        QTest::addColumn<QString>("probeName");
        QTest::addColumn<QString>("expected");
        // The type is Json so that a row can pass nullptr; the price is text, with or without
        // decimals.
        auto line = [](const char* id, Json type, int qty, const char* price) {
            return crm_stage_samples::costLine("103", id, type, "Barang", qty, price);
        };
        auto costs = [](std::initializer_list<Json> lines) {
            // Starting from an explicit array matters for costs({}): a default Json is null, and
            // patched() would then remove "costs" instead of setting an empty list.
            Json a = Json::array();
            for (const Json& l : lines) a.push_back(l);
            return QString::fromStdString(Json{{"costs", a}}.dump());
        };
        // Seven pairs of line count and total, in the order set in probe().
        const QString none = "0/0 0/0 0/0 0/0 0/0 0/0 0/0";
        QTest::newRow("empty costs: seven empty groups") << QChar(u'P') << "" << costs({}) << "groups" << none;
        QTest::newRow("empty costs: nothing to send") << QChar(u'P') << "" << costs({}) << "costRequest" << "0";
        // 2 x 1500000.00 gives 3000000 in the third place, and the count stays 1 because it is one
        // line.
        QTest::newRow("Enjoy x 2") << QChar(u'P') << "" << costs({line("k", "Enjoy", 2, "1500000.00")}) << "groups"
                                   << "0/0 0/0 1/3000000 0/0 0/0 0/0 0/0";
        // "Cost" has no group of its own and lands in the last one, as do the missing type and the
        // lower-case "enjoy" below.
        QTest::newRow("type Cost") << QChar(u'P') << "" << costs({line("k", "Cost", 1, "3500000")}) << "groups"
                                   << "0/0 0/0 0/0 0/0 0/0 0/0 1/3500000";
        QTest::newRow("no type") << QChar(u'P') << "" << costs({line("k", nullptr, 1, "3500000")}) << "groups"
                                 << "0/0 0/0 0/0 0/0 0/0 0/0 1/3500000";
        QTest::newRow("type case-sensitive") << QChar(u'J') << "" << costs({line("k", "enjoy", 1, "10")}) << "groups"
                                             << "0/0 0/0 0/0 0/0 0/0 0/0 1/10";
        // 3 x 2500000.00 gives 7500000 in the first place; the decimals in the price text do not
        // multiply it by 100.
        QTest::newRow("bid line 3 x 2500000.00") << QChar(u'B') << ""
                                                 << costs({line("k", "Harvest", 3, "2500000.00")}) << "groups"
                                                 << "1/7500000 0/0 0/0 0/0 0/0 0/0 0/0";
        // The fraction is cut off, not rounded: 12.75 shows as 12.
        QTest::newRow("discount 12.75") << QChar(u'P') << "" << "{\"discount_percent\":\"12.75\"}"
                                        << "discountPercent" << "12";
        // Rounded this time, unlike the discount: 12.50 becomes 13 both in the text and in the
        // number behind it.
        QTest::newRow("deposit_min 12.50") << QChar(u'C') << "" << "{\"deposit_min\":\"12.50\"}" << "depositMin"
                                           << "13|13";
        // The amount is grouped with dots and 12.5 percent is rounded to 13. The pending surveyor
        // adds no pair, although it has neither amount nor percent that could stop the load.
        QTest::newRow("commission grouped")
            << QChar(u'P') << ""
            << "{\"surveyors\":[{\"id\":\"s\",\"contact_id\":\"ct-9\",\"status\":\"Approved\","
               "\"commission_amount\":\"1500000\",\"commission_percent\":\"12.5\"},"
               "{\"id\":\"p\",\"status\":\"Pending\"}]}"
            << "commission" << "1.500.000/13";
        // Without an approved surveyor there are no fields at all, which differs from the blank
        // pairs of the bid rows.
        QTest::newRow("no approved surveyor")
            << QChar(u'P') << "" << "{\"surveyors\":[{\"id\":\"p\",\"status\":\"Pending\"}]}" << "commission" << "";
        // The request keeps the stored texts "1500000.00" and "12.5", while the fields for display
        // are grouped and rounded.
        QTest::newRow("commission request as stored")
            << QChar(u'C') << "" << "{\"surveyors\":[{\"id\":\"s\",\"contact_id\":\"ct-9\",\"status\":\"Approved\","
                                    "\"commission_amount\":\"1500000.00\",\"commission_percent\":\"12.5\"}]}"
            << "commissionRequest"
            << "{\"contact_id\":\"ct-9\",\"commission_percent\":\"12.5\",\"commission_amount\":\"1500000.00\"}";
        // A missing lead_type does not end the load but counts as direct, the opposite of the
        // flag's value before a load.
        QTest::newRow("lead_type missing") << QChar(u'P') << "" << "{\"lead_type\":null}" << "isProductDirect" << "true";
        QTest::newRow("lead_type Direct") << QChar(u'B') << "" << "{\"lead_type\":\"Direct\"}" << "isProductDirect"
                                          << "true";
        QTest::newRow("lead_type Indirect") << QChar(u'J') << "" << "{\"lead_type\":\"Indirect\"}"
                                            << "isProductDirect" << "false";
        // The percent lies below the minimum, so the minimum 30 is taken in place of 25.
        QTest::newRow("deposit 25.00 / 30.00") << QChar(u'B') << ""
                                               << "{\"deposit_percent\":\"25.00\",\"deposit_min\":\"30.00\"}"
                                               << "depositAdjustment" << "10|30";
        // Above the minimum the percent itself is taken, with its fraction cut: 35.5 gives 35, not
        // 36.
        QTest::newRow("deposit 35.5 / 30") << QChar(u'B') << ""
                                           << "{\"deposit_percent\":\"35.5\",\"deposit_min\":\"30\"}"
                                           << "depositAdjustment" << "10|35";
        QTest::newRow("deposit 30 / 30") << QChar(u'J') << "" << "{\"deposit_percent\":\"30\",\"deposit_min\":\"30\"}"
                                         << "depositAdjustment" << "10|30";
        // The sub-status decides here: the two approved surveyors still get their fields, but
        // blank ones.
        QTest::newRow("bid in Commission") << QChar(u'B') << "Commission" << "{}" << "commission" << "/ /";
        QTest::newRow("bid in Sales Revision") << QChar(u'B') << "Sales Revision" << "{}" << "commission" << "/ /";
        // In this sub-status the fields are filled: 2508000 and 5852000 are 30 and 70 percent of
        // 8360000.
        QTest::newRow("bid in Offer") << QChar(u'B') << "Offer" << "{}" << "commission"
                                      << "2.508.000/30 5.852.000/70";
        // Blank fields do not mean a blank request: in the sub-status that empties the fields, the
        // request still takes the stored values.
        QTest::newRow("bid request stored in Sales Revision")
            << QChar(u'B') << "Sales Revision" << "{\"surveyors\":[{\"contact_id\":\"ct-9\",\"status\":\"Approved\","
                                                  "\"commission_amount\":\"900\",\"commission_percent\":\"4\"}]}"
            << "commissionRequest"
            << "{\"contact_id\":\"ct-9\",\"commission_percent\":\"4\",\"commission_amount\":\"900\"}";
    }
    void values() {
        QFETCH(QChar, loader);
        QFETCH(QString, statusSub);
        QFETCH(QString, patch);
        QFETCH(QString, probeName);
        QFETCH(QString, expected);
        serve(loader, patched(recordFor(loader), Json::parse(patch.toStdString())));
        CrmController* c = rig.openCrm();
        // Set before the load, because the bid loader chooses by it between blank and filled
        // commission fields.
        c->shared().statusSub.set(c->shared().ticket(), statusSub);
        QVERIFY(finish(load(c, loader)));
        QCOMPARE(probe(*c, probeName), expected);
    }

    // The project's pictures by stage; the proposed installation by its category and type. A
    // record of many parts is converted on a worker, to the same lists.
    void projectPictures_data() {
        // The number of extra engineer rows, used to make the record large without changing any
        // expected list.
        QTest::addColumn<int>("observers");
        QTest::newRow("converted in place") << 0;
        QTest::newRow("converted on a worker") << 300;
    }
    void projectPictures() {
        QFETCH(int, observers);
        Json record = recordFor(u'J');
        for (int i = 0; i < observers; ++i)
            record["engineers"].push_back({{"id", "e-x" + std::to_string(i)}, {"type", "Observer"}});
        serve(u'J', record);
        CrmController* c = rig.openCrm();
        QVERIFY(finish(c->fetchProjectDetail("p-201")));
        const CrmProjectState& p = c->projects();
        // Every stage is paired with the id of its own picture, so a picture sorted into the wrong
        // stage shows up as a wrong size or a wrong id.
        const std::pair<const qb::GroupRxList<CrmPicture>*, const char*> stages[] = {
            {&p.timelineImages, "im-tl"}, {&p.shippingImages, "im-sh"},        {&p.steppingImages, "im-st"},
            {&p.arrivalImages, "im-ar"},  {&p.installationImages, "im-in"},    {&p.commissioningTestImages, "im-ct"},
            {&p.runningTestImages, "im-rt"}, {&c->record().proposedInstallation, "im-pi"}};
        for (const auto& [list, id] : stages) {
            QCOMPARE(list->size(), 1);
            QCOMPARE((*list)()[0].id.value_or(""), QString(id));
        }
        // recordFor() sets project_type to "Direct", which is what turns this flag on.
        QVERIFY(p.directProject());
        QCOMPARE(c->detail().coverImages.size(), 1);
        // Counted from the record that was served, so the expectation follows the sample. The key
        // is looked up with contains() first, since reading an absent key through a const Json is
        // not allowed. The added observers have another type and are not counted.
        qsizetype engineers = 0;
        for (const Json& e : record["engineers"])
            engineers += e.contains("type") && (e["type"] == "Engineer" || e["type"] == "Lead Engineer");
        // Keeps the comparison below from passing as 0 equals 0.
        QVERIFY(engineers > 0);
        // The two types may be split between the lists in any proportion; the sum shows that no
        // engineer was lost and no observer let in.
        QCOMPARE(c->record().selectEngineer.size() + c->record().selectEngineerLead.size(), engineers);
        QCOMPARE(CrmController::countPercent(p.projectDetail().images), QString("100"));
        QCOMPARE(c->documents().quatationList.size(), 2);
    }

    // The demo's lead in "Proposal", lead in "Commission", bids and projects fill every group.
    void demoRecords() {
        // The demo brings its own server and app start, so the rig has to give way first.
        // cleanup() will stop the rig a second time.
        rig.stop();
        FakeBackend demo;
        QVERIFY(startDemo(demo));
        auto& nav = qb::Navigator::instance();
        nav.offAllNamed("/home");
        nav.toNamed("/crm");
        auto* c = qb::Registry::instance().find<CrmController>();
        // The lookup comes after /crm has been opened, and a controller that is not registered
        // ends the test here instead of being dereferenced.
        QVERIFY(c);
        const QString allGroups = "1/110000000 1/45000000 1/3000000 1/37000000 1/2220000 1/28500000 1/3500000";
        QVERIFY(finish(c->fetchLeadProposal("103")));
        QCOMPARE(probe(*c, "groups"), allGroups);
        QCOMPARE(c->record().surveyorApproved.size(), 2);
        QCOMPARE(c->record().selectEngineerLead.size(), 1);
        QCOMPARE(c->record().selectEngineer.size(), 1);
        QCOMPARE(c->documents().quatationList.size(), 2);
        QCOMPARE(c->documents().engineerReportFile.size(), 1);
        // File addresses must point to the server of this run, so the prefix is compared with its
        // base address and not with a fixed text.
        QVERIFY(c->documents().quatationList()[0].file.value_or("").startsWith(demo.baseUrl()));
        QVERIFY(c->record().proposedInstallation()[0].image.value_or("").startsWith(demo.baseUrl()));
        QVERIFY(finish(c->fetchLeadCommission("104")));
        QCOMPARE(probe(*c, "groups"), allGroups);
        QVERIFY(c->record().depositStatus());
        // The same controller loads one bid after another, so the unchanged counts also show that
        // lists are replaced and not appended to.
        for (const QString& id : sample::bidIds()) {
            QVERIFY(finish(c->fetchBidDetail(id)));
            QCOMPARE(probe(*c, "groups"), allGroups);
            QCOMPARE(c->record().proposedInstallation.size(), 1);
        }
        QVERIFY(finish(c->fetchProjectDetail("p-201")));
        QCOMPARE(CrmController::countPercent(c->projects().projectDetail().images), QString("100"));
        QCOMPARE(c->detail().coverImages.size(), 1);
        // The pictures are served.
        const QString url = c->projects().timelineImages()[0].image.value_or("");
        QVERIFY(url.startsWith(demo.baseUrl()));
        // The print call gets the report name alone, so the status and the project id are put into
        // the shared and project states beforehand.
        c->shared().isStatusCRM.set(c->shared().ticket(), "Project");
        c->projects().projectId.set(c->projects().ticket(), "p-201");
        QVERIFY(finish(c->fetchPrintPDFProjectReport("installation")));
        QVERIFY(c->documents().printUrl().startsWith(demo.baseUrl()));
        // Has to run while demo is still alive: it is a local and goes away when this function
        // returns.
        resetApp();
    }
};

QB_TEST(CrmRecordLoadTest)
#include "crm_record_load_test.moc"
