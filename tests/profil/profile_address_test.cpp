/*
 * Checks how the profile controller loads, clears and saves the four address levels: province,
 * city, district and village. A test first loads a profile through make(), then usually scripts
 * the region replies, acts on the controller and compares its lists or the requests the fake back
 * end recorded. The levels form a chain in which the id of one is part of the path that asks for
 * the next. One test leaves the controller out and calls the service directly to see how an id is
 * written into the path.
 */
#include "await_task.h"
#include "datalayers/service/remote/profil_service.h"
#include "infrastructure/component/atom/textfield/text_editing_controller.h"
#include "profil_fixture.h"
#include "settle.h"
#include "test_registry.h"

#include <QTest>

using qb::Json;
using namespace profilfixture;

namespace {

// The id doubles as the code, and the coordinates are the same strings for any region, so tests
// can tell entries apart by id and name only.
Json region(const char* id, const char* name) {
    return {{"id", id}, {"code", id}, {"name", name}, {"meta", {{"lat", "-6.9"}, {"long", "107.6"}}}};
}

// Wraps a list the way the city reply nests it, at data.cities.cities. The outer id and name stay
// those of province 32 even when the reply is scripted for province 51.
Json cities(const Json& list) {
    return {{"status", true}, {"data", {{"cities", {{"id", "32"}, {"name", "JAWA BARAT"}, {"cities", list}}}}}};
}

}  // namespace

// QTest calls init() and cleanup() around each data row too, so a row starts with a new back end,
// no recorded requests and no alerts.
class ProfileAddressTest : public QObject {
    Q_OBJECT
    Rig rig;

    // The profile reply has to be scripted before the binding creates the controller, which may
    // ask for it at once. On return the load has finished, so the ids and names of the record are
    // in place.
    ProfileController* make(const Json& data) {
        rig.profile(data);
        ProfileControllerBinding::dependencies();
        auto* c = qb::Registry::instance().find<ProfileController>();
        finish(c->fetchProfil());
        return c;
    }
    // Scripts one full path down: 32, 3273, 3273020, 3273020001. Province 51 has a city list but
    // nothing below it, which is enough for tests that switch province.
    void scriptRegions() {
        rig.backend->onJson("GET", "/api/v1/region/province",
                            {{"status", true}, {"data", {{"provinces", {region("32", "JAWA BARAT"), region("51", "BALI")}}}}});
        rig.backend->on("GET", "/api/v1/region/32/city",
                        ScriptedReply::json(cities(Json::array({region("3273", "KOTA BANDUNG")}))));
        rig.backend->onJson("GET", "/api/v1/region/51/city", cities(Json::array({region("5171", "KOTA DENPASAR")})));
        rig.backend->onJson("GET", "/api/v1/region/3273/district",
                            {{"status", true},
                             {"data", {{"districts", {{"id", "3273"}, {"districts", Json::array({region("3273020", "COBLONG")})}}}}}});
        rig.backend->onJson("GET", "/api/v1/region/3273020/village",
                            {{"status", true},
                             {"data", {{"villages", {{"id", "3273020"}, {"villages", Json::array({region("3273020001", "DAGO")})}}}}}});
    }

private slots:
    void initTestCase() { installRoutes(); }
    void init() { QVERIFY(rig.start(this)); }
    void cleanup() { rig.stop(); }

    void getAddressAsksLevelsWithIds_data() {
        QTest::addColumn<QStringList>("erase");
        QTest::addColumn<QStringList>("asked");
        const QStringList all{"/api/v1/region/province", "/api/v1/region/32/city", "/api/v1/region/3273/district",
                              "/api/v1/region/3273020/village"};
        QTest::newRow("full address") << QStringList{} << all;
        // A level below the province is asked for only if its own id is saved. Without village_id
        // the village list is not requested, although the district id for its path is there.
        QTest::newRow("no village") << QStringList{"village_id"} << all.mid(0, 3);
        // A gap stops the chain: district_id and village_id are still in the record, but only the
        // provinces are requested.
        QTest::newRow("no city") << QStringList{"city_id"} << all.mid(0, 1);
        QTest::newRow("nothing saved") << QStringList{"province_id", "city_id", "district_id", "village_id"}
                                       << all.mid(0, 1);
    }
    void getAddressAsksLevelsWithIds() {
        QFETCH(QStringList, erase);
        QFETCH(QStringList, asked);
        Json data = fullProfile();
        for (const QString& k : erase) data.erase(k.toStdString());
        ProfileController* c = make(data);
        scriptRegions();
        // Forgets the requests of the profile load, so that the paths below come from getAddress()
        // alone.
        rig.backend->clearRequests();
        finish(c->getAddress());
        QStringList paths;
        for (const auto& r : rig.backend->requests()) paths << r.path;
        // Compares order as well as content, since a level must not be asked for before the one
        // above it.
        QCOMPARE(paths, asked);
        QCOMPARE(c->provinceList.size(), 2);
        QVERIFY(!paths.join(' ').contains(QLatin1String("null")));
    }

    // Choosing a level empties all levels below it and loads the list of the next one. The village
    // is the last level, so it clears nothing and an empty path stands for no request.
    void cascade_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<QStringList>("cleared");
        QTest::addColumn<QString>("loads");
        QTest::newRow("province") << 0 << QStringList{"city", "district", "village"} << "/api/v1/region/32/city";
        QTest::newRow("city") << 1 << QStringList{"district", "village"} << "/api/v1/region/3273/district";
        QTest::newRow("district") << 2 << QStringList{"village"} << "/api/v1/region/3273020/village";
        QTest::newRow("village") << 3 << QStringList{} << "";
    }
    void cascade() {
        QFETCH(int, level);
        QFETCH(QStringList, cleared);
        QFETCH(QString, loads);
        ProfileController* c = make(fullProfile());
        scriptRegions();
        finish(c->getAddress());
        rig.backend->clearRequests();
        // The entry already shown, chosen again.
        switch (level) {
        case 0: c->chooseProvince("32", "JAWA BARAT"); break;
        case 1: c->chooseCity("3273", "KOTA BANDUNG"); break;
        case 2: c->chooseDistrict("3273020", "COBLONG"); break;
        default: c->chooseVillage("3273020001", "DAGO"); break;
        }
        // The ids and labels are references, but the list size is copied while the table is built,
        // straight after the choice. The event loop has not run since, so the reply cannot have
        // refilled the list yet. For level 1 the city keeps its id, name and one entry, while
        // district and village must be empty in all three.
        struct Level {
            QString name;
            const qb::Rx<QString>& id;
            const qb::Rx<QString>& label;
            qsizetype listSize;
        };
        const QList<Level> levels{{"city", c->cityId, c->cityName, c->cityList.size()},
                                  {"district", c->districtId, c->districtName, c->districtList.size()},
                                  {"village", c->villageId, c->villageName, c->villageList.size()}};
        for (const Level& l : levels) {
            const bool gone = cleared.contains(l.name);
            QCOMPARE(l.id().isEmpty(), gone);
            QCOMPARE(l.label().isEmpty(), gone);
            QCOMPARE(l.listSize == 0, gone);
        }
        if (loads.isEmpty()) {
            // Waits for things to go quiet first; a request sent late would otherwise escape the
            // count.
            QVERIFY(qbtest::settle());
            QCOMPARE(rig.backend->requests().size(), 0);
        } else {
            QTRY_COMPARE(rig.backend->requestsTo(loads).size(), 1);
        }
    }

    // Two provinces are chosen in quick succession and the first one's reply arrives last. The
    // list must keep the cities of 51, as a late answer for 32 no longer fits the choice.
    void staleLookupIsDropped() {
        ProfileController* c = make(fullProfile());
        scriptRegions();
        rig.backend->hold("GET", "/api/v1/region/32/city");
        c->chooseProvince("32", "JAWA BARAT");
        c->chooseProvince("51", "BALI");
        QTRY_COMPARE(c->cityList.size(), 1);
        QCOMPARE(c->cityList.at(0).name, std::optional<QString>("KOTA DENPASAR"));
        // Makes sure the request for 32 really is waiting at the back end. Without it, release()
        // would have nothing to deliver and the test would prove nothing.
        QTRY_COMPARE(rig.backend->heldCount(), qsizetype(1));
        rig.backend->release(0);
        QVERIFY(qbtest::settle());
        QCOMPARE(c->cityList.at(0).name, std::optional<QString>("KOTA DENPASAR"));
    }

    // A successful reply with a null list empties the level, whereas a reply with status false
    // leaves the list as it was.
    void nullListEmptiesLevel() {
        ProfileController* c = make(fullProfile());
        scriptRegions();
        finish(c->getAddress());
        QCOMPARE(c->cityList.size(), 1);
        rig.backend->onJson("GET", "/api/v1/region/32/city", {{"status", true}, {"data", {{"cities", nullptr}}}});
        finish(c->fetchCity("32"));
        QCOMPARE(c->cityList.size(), 0);
        rig.backend->onJson("GET", "/api/v1/region/32/city", {{"status", false}, {"message", "x"}});
        // Puts one blank entry in the list, so that a list left alone (size 1) can be told from
        // one that was emptied (size 0).
        c->cityList.assign({{}});
        finish(c->fetchCity("32"));
        QCOMPARE(c->cityList.size(), 1);
    }

    // The id must stay a single path segment: the slash becomes %2F and the question mark %3F, so
    // neither can start a new segment or a query. An empty id gives no reply and sends no request.
    void regionIdIsOneSegment_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("path");
        QTest::newRow("slash and query") << "3/2?x" << "/api/v1/region/3%2F2%3Fx/city";
        QTest::newRow("empty sends nothing") << "" << "";
    }
    void regionIdIsOneSegment() {
        QFETCH(QString, id);
        QFETCH(QString, path);
        // Answers whatever path arrives, so a wrongly encoded one shows up in the comparison below
        // and not as a missing reply.
        rig.backend->setFallback([](const RecordedRequest&) { return ScriptedReply::json({{"status", true}}); });
        ProfilService service(rig.backend->baseUrl());
        const auto reply = awaitTask(service.fetchCity(id));
        if (path.isEmpty()) {
            QVERIFY(!reply);
            QCOMPARE(rig.backend->requests().size(), 0);
        } else {
            QCOMPARE(rig.backend->requests().size(), 1);
            QCOMPARE(rig.backend->requests().first().path, path);
        }
    }

    void updateAddressForm() {
        ProfileController* c = make(fullProfile());
        scriptRegions();
        c->chooseProvince("51", "BALI");
        c->addressUser->setText("Jl. Danau Tamblingan 80");
        rig.backend->onJson("POST", kAddressPath, {{"status", true}, {"message", "ok"}});
        const int loads = rig.requests(kProfilePath);
        finish(c->updateAddress());
        const auto posted = rig.backend->requestsTo(kAddressPath);
        QCOMPARE(posted.size(), 1);
        QStringList form;
        for (const auto& [k, v] : posted.first().form) form << k + u'=' + v;
        // Choosing province 51 cleared the lower levels, and they are sent as empty fields, not
        // left out. The update travels as a POST whose _method field says PUT. The order of the
        // fields is compared too.
        QCOMPARE(form, (QStringList{"country_id=104", "province=BALI", "province_id=51", "city=", "city_id=",
                                    "district=", "district_id=", "village=", "village_id=",
                                    "address=Jl. Danau Tamblingan 80", "_method=PUT"}));
        QCOMPARE(rig.alerts->texts, QStringList{"Changed Address Successful"});
        // A successful save loads the profile once more, which may happen after updateAddress()
        // has finished, hence the wait.
        QTRY_COMPARE(rig.requests(kProfilePath), loads + 1);
    }

    // A body that is not JSON raises two alerts, the network one first and then the address one.
    // The other two cases raise only the second.
    void updateAddressFails_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("status false") << 0 << QStringList{"Changed Address Fail"};
        QTest::newRow("status out of range") << 1 << QStringList{"Changed Address Fail"};
        QTest::newRow("exception") << 2 << QStringList{"An unknown network error has occurred", "Changed Address Fail"};
    }
    void updateAddressFails() {
        QFETCH(int, kind);
        QFETCH(QStringList, texts);
        ProfileController* c = make(fullProfile());
        if (kind == 0) rig.backend->onJson("POST", kAddressPath, {{"status", false}});
        // The body claims success here, but the HTTP status 502 decides and the save counts as
        // failed.
        if (kind == 1) rig.backend->onJson("POST", kAddressPath, {{"status", true}}, 502);
        if (kind == 2) {
            ScriptedReply bad;
            bad.body = "not json";
            bad.contentType = "text/plain";
            rig.backend->on("POST", kAddressPath, bad);
        }
        finish(c->updateAddress());
        QCOMPARE(rig.alerts->texts, texts);
    }
};

QB_TEST(ProfileAddressTest)
#include "profile_address_test.moc"
