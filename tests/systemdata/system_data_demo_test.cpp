/*
 * Runs the real service client against the demo handlers on both local servers and checks that the
 * demo data agrees with itself: accounts, customer and project lists, chart series, exports and
 * live frames. init installs the handlers and then starts the servers, and service() builds a
 * fresh client on the base address for each call, while the live address comes from the
 * environment that start() sets. Most checks go from a list to its details, using a site name for
 * HTTP and a project id for the websocket.
 */
#include "patience.h"
#include "await_task.h"
#include "datalayers/models/systemdata/power_detail_response_model.h"
#include "datalayers/service/remote/system_data_service.h"
#include "demo_billing.h"
#include "demo_data.h"
#include "energy_fixture.h"
#include "test_registry.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebSocket>

// The energy-data demo as the client sees it on its two ports.
class SystemDataDemoTest : public QObject {
    Q_OBJECT
    std::unique_ptr<EnergyServers> servers;

    SystemDataService service() const { return SystemDataService(servers->base->baseUrl()); }

private slots:
    // The handlers are in place before the servers listen, so the first request already finds
    // them. The servers are new for each test, which keeps one test's requests and sockets out of
    // the next.
    void init() {
        servers = std::make_unique<EnergyServers>();
        for (auto* fake : {servers->base.get(), servers->live.get()}) installEnergyDataDemo(*fake);
        installHarvestChartDemo(*servers->live);
        installSystemDataDemo(*servers->base, *servers->live);
        QVERIFY(servers->start());
    }
    void cleanup() {
        servers.reset();
        // The e-mail saved by the account rows lives in the local cache and not in the servers, so
        // it has to be removed separately or the next test would start signed in.
        CacheManager().removeAccessToken();
    }

    void verificationByAccount_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("company");
        QTest::newRow("staff") << "administrator@demo.quorbit.test" << "veltaro";
        QTest::newRow("engineer") << "engineer-veltaro@demo.quorbit.test" << "veltaro";
        QTest::newRow("client") << "client@demo.quorbit.test" << "surya abadi";
        QTest::newRow("other") << "someone@example.test" << "";
    }
    void verificationByAccount() {
        QFETCH(QString, email);
        QFETCH(QString, company);
        // fetchVerifyUser takes no argument: it sends the e-mail found in the cache, so the row's
        // account is stored there first.
        CacheManager().saveToken("tok", email);
        const auto reply = awaitTask(service().fetchVerifyUser());
        QVERIFY(reply);
        // Missing data and missing company both fold into an empty text, which is what the unknown
        // account's row expects.
        QCOMPARE(reply->data ? reply->data->company.value_or(QString()) : QString(), company);
    }

    void referencesByCompany() {
        const auto all = awaitTask(service().fetchCRList("veltaro"));
        QVERIFY(all);
        QCOMPARE(all->data.size(), 12);
        const auto own = awaitTask(service().fetchCRList("surya abadi"));
        // The size is tested in the same check as the reply, so data[0] below is read only when
        // there is exactly one entry.
        QVERIFY(own && own->data.size() == 1);
        QCOMPARE(*own->data[0].siteName, QString("Gudang Cikarang"));
        // An unknown company still gets a readable reply, with an empty list in it. Having no
        // reply at all would be a different outcome.
        QVERIFY(awaitTask(service().fetchCRList("nobody"))->data.isEmpty());
        const auto projects = awaitTask(service().fetchPRList("surya abadi"));
        QVERIFY(projects && projects->data.size() == 1);
        QVERIFY(projects->data[0].displayName->startsWith(*projects->data[0].projectId + ": "));
        QCOMPARE(*projects->data[0].projectName, QString("Gudang Cikarang"));
        const auto staff = awaitTask(service().fetchPRList("veltaro"));
        QVERIFY(staff);
        // The list may hold more than the demo sites; each demo site has to be somewhere in it,
        // and the message names the one that is not.
        for (const QString& site : demoEnergySites())
            QVERIFY2(std::any_of(staff->data.cbegin(), staff->data.cend(),
                                 [&](const auto& p) { return p.projectName == site; }),
                     qPrintable(site));
    }

    // Every customer's projects are its own sites: named as its reference names them, as many as
    // it counts, their capacities adding up to its own, and each site's details and live frames
    // saying the capacity and the status its row says; no site is listed under two customers.
    void everyCustomerListsItsOwnSites() {
        const auto all = awaitTask(service().fetchCRList("veltaro"));
        QVERIFY(all && !all->data.isEmpty());
        QSet<QString> seen;
        for (const auto& customer : all->data) {
            const QString company = customer.company.value_or(QString());
            const auto projects = awaitTask(service().fetchPRList(company));
            QVERIFY2(projects, qPrintable(company));
            // The default of -1 can never equal a list size, so a reference without a count fails
            // here instead of passing as zero.
            QCOMPARE(qint64(projects->data.size()), customer.sites.value_or(-1));
            double capacity = 0;
            for (const auto& p : projects->data) {
                const QString site = p.projectName.value_or(QString());
                // Each project has to carry the one site name of its reference, and the next check
                // refuses a name seen before. Together they allow a customer at most one project
                // in this demo data.
                QCOMPARE(site, customer.siteName.value_or(QString()));
                QVERIFY2(!seen.contains(site), qPrintable(site + " under two customers"));
                seen.insert(site);
                QVERIFY(p.displayName->endsWith(": " + site));
                // The project list gives its capacity as text, while the details and the reference
                // give a number. Missing or unreadable text becomes 0, and missing details become
                // -1 below, so two absent values do not match.
                capacity += p.capacity.value_or(QString()).toDouble();
                const auto details = awaitTask(service().fetchDetailsDayHttp(site));
                QVERIFY2(details && details->data, qPrintable(site));
                QCOMPARE(details->data->capacity.value_or(-1), p.capacity.value_or(QString()).toDouble());
                // The spy is attached before the event loop runs again, so the first frame cannot
                // slip by between connecting and listening.
                const auto socket = service().wsChannelConnect(p.projectId.value_or(QString()));
                QSignalSpy frames(socket.get(), &QWebSocket::textMessageReceived);
                QVERIFY(qbtest::waitForSignal(frames, 5000));
                const auto frame =
                    qb::fromJsonBytes<systemdata::PowerDetailResponseModel>(frames.at(0).at(0).toString().toUtf8());
                QVERIFY(frame);
                // The two defaults differ on purpose of the comparison: with -1 on one side and -2
                // on the other, two missing capacities are unequal.
                QCOMPARE(frame->capacity.value_or(-1), details->data->capacity.value_or(-2));
                // The live status says what the row's dot says.
                const qb::Json raw = qb::Json::parse(frames.at(0).at(0).toString().toStdString());
                // Read from the raw JSON, where the status is a number: 1 for online and 0 for
                // offline. A row that does not say counts as offline.
                QCOMPARE(raw["status"]["online"].get<int>(), p.online.value_or(false) ? 1 : 0);
            }
            // QCOMPARE allows doubles a tiny relative difference, so rounding in the summed
            // capacities does not fail the check.
            QCOMPARE(capacity, customer.capacity.value_or(-1));
        }
    }

    void everySiteHasItsSeries() {
        for (const QString& site : demoEnergySites()) {
            const auto source = awaitTask(service().fetchSourceEnjoyDayHttp(site, "05/June/2023"));
            QVERIFY(source && source->data);
            QCOMPARE(source->data->chartEnjoy->size(), 288);
            QCOMPARE(source->data->chartSource->size(), 288);
            const auto harvest = awaitTask(service().fetchHarvestDayHttp(site, "05/June/2023"));
            QVERIFY(harvest && harvest->data && harvest->data->chart.size() == 288);
            const auto excess = awaitTask(service().fetchExcessMonthHttp(site, "February/2024"));
            QVERIFY(excess && excess->data);
            // 2024 is a leap year, so the month chart of February has 29 points, one for each day.
            QCOMPARE(excess->data->chartExcess->size(), 29);
            const auto details = awaitTask(service().fetchDetailsDayHttp(site));
            QVERIFY(details && details->data && details->data->activeSince);
            QVERIFY(awaitTask(service().fetchDetailsMonthHttp(site, "February/2024")));
        }
        const auto none = awaitTask(service().fetchSourceEnjoyDayHttp("No Such Site", "05/June/2023"));
        QVERIFY(!none);  // no data: the demo answers without the required members
    }

    void exportsASpreadsheet() {
        QTemporaryDir folder;
        EnergyFolderPicker picker;
        picker.folder = folder.path();
        // The desktop is replaced by a pointer to a local object. It is set back right after the
        // export and before the checks, since a failing check returns at once and would leave the
        // pointer dangling.
        qb::Desktop::setInstance(&picker);
        // All sites go in one comma-separated text. Of the date only year and month reach the file
        // name: 2024-02-10 gives system-data-2024-02.xlsx.
        awaitTask(service().fetchPrintMonth(demoEnergySites().join(','), "2024-02-10"));
        qb::Desktop::setInstance(nullptr);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"system-data-2024-02.xlsx"});
        QFile file(folder.filePath("system-data-2024-02.xlsx"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // A spreadsheet of this format is a ZIP archive, and these four bytes open one, so an
        // error text saved under the name would be noticed.
        QVERIFY(file.readAll().startsWith("PK\x03\x04"));
    }

    void livePowerFramesArrive() {
        const auto socket = service().wsChannelConnect("PV0012a");
        QSignalSpy frames(socket.get(), &QWebSocket::textMessageReceived);
        QVERIFY(qbtest::waitForSignal(frames, 5000));
        const auto frame = qb::fromJsonBytes<systemdata::PowerDetailResponseModel>(frames.at(0).at(0).toString().toUtf8());
        QVERIFY(frame && frame->pvInputTotalPower && frame->ts);
        // The id comes back exactly as it was asked for, with its lower-case letter kept.
        QCOMPARE(*frame->projectId, QString("PV0012a"));
    }
};

QB_TEST(SystemDataDemoTest)

#include "system_data_demo_test.moc"
