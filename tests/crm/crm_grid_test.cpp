// The grid connections of the open record: which id the list asks for and what a reply changes.
#include "crm_fixture.h"
#include "presentation/crm/controllers/crm_bid_state.h"
#include "presentation/crm/controllers/crm_grid_state.h"
#include "presentation/crm/controllers/crm_project_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "test_registry.h"

namespace {

const QString kConnectionIndex = QStringLiteral("/api/v1/lead/connection/index");

qb::Json connectionPage(const QStringList& ids) {
    qb::Json rows = qb::Json::array();
    for (const QString& id : ids) rows.push_back({{"id", id.toStdString()}, {"connection_name", "PLN " + id.toStdString()}});
    return crm_samples::envelope(true, "Success", {{"data", rows}});
}

QStringList idsOf(const CrmController& c) {
    QStringList ids;
    for (const auto& row : c.grid().gridLeadList()) ids << row.id.value_or(QString());
    return ids;
}

}  // namespace

class CrmGridTest : public QObject {
    Q_OBJECT
    crmfixture::Rig rig_;

private slots:
    void init() {
        crmfixture::installRoutes();
        QVERIFY(rig_.start(this));
    }
    void cleanup() { rig_.stop(); }

    void listLoadsByTheOpenRecordsId_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("expected");
        QTest::newRow("lead") << "Lead" << "11";
        QTest::newRow("bid") << "Bid" << "22";
        QTest::newRow("project") << "Project" << "33";
        QTest::newRow("no kind") << "" << "11";
    }
    void listLoadsByTheOpenRecordsId() {
        QFETCH(QString, kind);
        QFETCH(QString, expected);
        rig_.backend->onJson("GET", kConnectionIndex, connectionPage({"5", "6"}));
        CrmController* c = rig_.openCrm();
        QVERIFY(c);
        c->shared().isStatusCRM = kind;
        c->shared().leadId = QStringLiteral("11");
        c->bids().bidId = QStringLiteral("22");
        c->projects().projectId = QStringLiteral("33");
        QVERIFY(crmfixture::finish(c->fetchContectionList()));
        const auto sent = rig_.backend->requestsTo(kConnectionIndex);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].queryValue("q_lead_id"), expected);
        QCOMPARE(sent[0].queryValue("q_paging"), QStringLiteral("100"));
        QCOMPARE(idsOf(*c), QStringList({"5", "6"}));
    }

    // A refused, failed or unreadable reply keeps the rows; a reply without rows empties them.
    void aFailedLoadKeepsTheList_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("refused") << QByteArray("{\"status\":false,\"message\":\"no\",\"data\":null}") << 200
                                 << QStringList{"5"};
        QTest::newRow("server error") << QByteArray("{}") << 500 << QStringList{"5"};
        QTest::newRow("not json") << QByteArray("<html>") << 200 << QStringList{"5"};
        QTest::newRow("no rows") << QByteArray("{\"status\":true,\"message\":\"ok\",\"data\":null}") << 200
                                 << QStringList{};
    }
    void aFailedLoadKeepsTheList() {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QStringList, ids);
        rig_.backend->onJson("GET", kConnectionIndex, connectionPage({"5"}));
        CrmController* c = rig_.openCrm();
        c->shared().leadId = QStringLiteral("11");
        QVERIFY(crmfixture::finish(c->fetchContectionList()));
        ScriptedReply reply;
        reply.status = status;
        reply.body = body;
        reply.contentType = "application/json";
        rig_.backend->on("GET", kConnectionIndex, reply);
        QVERIFY(crmfixture::finish(c->fetchContectionList()));
        QCOMPARE(idsOf(*c), ids);
    }

    // An older load that answers last does not bring back rows a newer one replaced.
    void theLatestLoadWins() {
        CrmController* c = rig_.openCrm();
        c->shared().leadId = QStringLiteral("11");
        ScriptedReply slow = ScriptedReply::json(connectionPage({"old"}));
        slow.delayMs = 150;
        rig_.backend->on("GET", kConnectionIndex, slow);
        auto first = c->fetchContectionList();
        QTRY_COMPARE(rig_.backend->requestsTo(kConnectionIndex).size(), 1);
        rig_.backend->onJson("GET", kConnectionIndex, connectionPage({"new"}));
        QVERIFY(crmfixture::finish(c->fetchContectionList()));
        QVERIFY(crmfixture::finish(std::move(first)));
        QCOMPARE(idsOf(*c), QStringList{"new"});
    }

    // An empty record id sends nothing.
    void noRecordSendsNothing() {
        rig_.backend->onJson("GET", kConnectionIndex, connectionPage({"5"}));
        CrmController* c = rig_.openCrm();
        c->shared().leadId = QString();
        QVERIFY(crmfixture::finish(c->fetchContectionList()));
        QVERIFY(rig_.backend->requestsTo(kConnectionIndex).isEmpty());
        QVERIFY(c->grid().gridLeadList().isEmpty());
    }
};

QB_TEST(CrmGridTest)
#include "crm_grid_test.moc"
