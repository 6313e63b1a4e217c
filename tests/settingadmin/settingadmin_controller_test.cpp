/*
 * Drives the settings controller against a scripted backend and checks the requests it sends, the
 * state it keeps and the alert lines it shows. Each test gets its rig from init(), and all but the
 * role test go through started(), which waits out the first commission load and clears the request
 * record, so later counts start at zero. A test then scripts replies by method and path, or with a
 * fallback, runs a fetch and reads the controller's fields back. Replies have to be scripted
 * before the call that needs them, and anything the controller starts on its own is polled for
 * with the QTRY macros.
 */
#include "await_task.h"
#include "platform/desktop.h"
#include "settingadmin_fixture.h"
#include "settle.h"
#include "test_registry.h"

#include <QTemporaryDir>

using qb::Json;
using namespace settingfixture;

namespace {

const QString kCommissionIndex = QStringLiteral("/api/v1/commission_rate/index");
const QString kItemIndex = QStringLiteral("/api/v1/billing/item/index");
const QString kCategoryIndex = QStringLiteral("/api/v1/billing/item/category/index");

Json settingRow(const std::string& id, const std::string& name) { return {{"id", id}, {"name", name}}; }

// Answers a picker with a fixed choice.
class PickingDesktop : public qb::Desktop {
public:
    // picked is what the next pickFiles() call returns, and offered records the extensions that
    // call was given. A test sets the one before picking and reads the other afterwards.
    QStringList picked;
    QStringList offered;
    QStringList pickFiles(QWidget*, const QString&, const QStringList& extensions, bool) override {
        offered = extensions;
        return picked;
    }
};

}  // namespace

class SettingadminControllerTest : public QObject {
    Q_OBJECT
    Rig rig;

    // A controller of a role without a panel; its first commission load answered.
    SettingadminController* started() {
        // Scripted before the controller is made, because the first commission load goes out
        // without the test asking for it.
        rig.backend->onJson("GET", kCommissionIndex, listReply(Json::array(), 0));
        SettingadminController* c = rig.controller("Sales");
        // QTRY_COMPARE leaves its function with a bare return on failure, which does not compile
        // in a function that returns a pointer. The void lambda gives it a place to return from;
        // after a failure started() still runs on and returns the controller.
        [&] { QTRY_COMPARE(rig.backend->requestsTo(kCommissionIndex).size(), 1); }();
        // Without this the start-up load would be counted in tests that compare requests().size()
        // with 0 or 1.
        rig.backend->clearRequests();
        return c;
    }

private slots:
    // A failed check in init() makes Qt Test skip the test function, so no test runs on a rig that
    // did not start.
    void init() { QVERIFY(rig.start(this)); }
    void cleanup() {
        // contactTypeAddNeedsAnIcon installs a desktop that lives on its own stack. A failed check
        // there returns before the test's own reset, so the pointer is dropped here too, or the
        // next test would inherit a dangling one.
        qb::Desktop::setInstance(nullptr);
        rig.stop();
    }

    // An empty loaded column means that the start page must send no request at all. The total
    // expected otherwise is one page load plus categoryLoads, so Finance expects 1 + 1 = 2
    // requests.
    void startsOnThePageOfTheRole_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<int>("menu");
        QTest::addColumn<QString>("loaded");
        // "Billing Items" opens with the categories its "Add Billing Item" form chooses from.
        QTest::addColumn<int>("categoryLoads");
        QTest::newRow("Administrator") << "Administrator" << 0 << kCommissionIndex << 0;
        QTest::newRow("Finance") << "Finance" << 11 << kItemIndex << 1;
        QTest::newRow("Engineer Veltaro") << "Engineer Veltaro" << 9 << QString() << 0;
        QTest::newRow("Sales") << "Sales" << 0 << kCommissionIndex << 0;
        QTest::newRow("no role") << "" << 0 << kCommissionIndex << 0;
    }
    void startsOnThePageOfTheRole() {
        QFETCH(QString, role);
        QFETCH(int, menu);
        QFETCH(QString, loaded);
        QFETCH(int, categoryLoads);
        // One fallback answers whatever list the role's page asks for, so the rows need no scripts
        // of their own.
        rig.backend->setFallback([](const RecordedRequest&) { return ScriptedReply::json(listReply(Json::array(), 0)); });
        SettingadminController* c = rig.controller(role);
        QCOMPARE(c->roles(), role);
        QCOMPARE(c->menuIndex(), menu);
        QCOMPARE(c->subIndex(), 0);
        QVERIFY(c->settingAdminService() && c->financeService() && c->usersService() && c->loginService());
        if (!loaded.isEmpty()) {
            QTRY_COMPARE(rig.backend->requests().size(), 1 + categoryLoads);
            QCOMPARE(rig.backend->requestsTo(loaded).size(), 1);
            QCOMPARE(rig.backend->requestsTo(loaded).first().queryValue("page"), QString("1"));
        }
        // The check above passes as soon as the expected count is reached. Settling gives a
        // surplus or unwanted request time to show up before the counts below are taken.
        QVERIFY(qbtest::settle());
        QCOMPARE(rig.backend->requestsTo(kCategoryIndex).size(), categoryLoads);
        if (categoryLoads) QTRY_COMPARE(c->isLoadingBilingCategory(), false);
        // Zero is also the count before anything has started, so this means something only after
        // the settling above.
        if (loaded.isEmpty()) QCOMPARE(rig.backend->requests().size(), 0);
    }

    void listRepliesFillRowsAndMeta() {
        SettingadminController* c = started();
        rig.backend->onJson("GET", "/api/v1/group/index", listReply(Json::array({settingRow("1", "A")}), 1));
        settingAwait(c->fetchListCostumerGroup());
        QCOMPARE(c->listCostumerGroup.size(), 1);
        QCOMPARE(c->metaCostumerGroup().total, std::optional<qint64>(1));
        // Rows without meta: the rows change, the meta stays.
        rig.backend->onJson("GET", "/api/v1/group/index",
                            listReply(Json::array({settingRow("1", "A"), settingRow("2", "B")})));
        settingAwait(c->fetchListCostumerGroup());
        QCOMPARE(c->listCostumerGroup.size(), 2);
        QCOMPARE(c->metaCostumerGroup().total, std::optional<qint64>(1));
        // No data: both emptied.
        rig.backend->onJson("GET", "/api/v1/group/index", done());
        settingAwait(c->fetchListCostumerGroup());
        QVERIFY(c->listCostumerGroup.isEmpty());
        QVERIFY(!c->metaCostumerGroup().total);
        // A refusal keeps what was shown.
        c->listCostumerGroup.assign({settingadmin::CostumerGroupDatum{}});
        // The step before left the list empty, so one blank row is put in first. A refusal that
        // cleared or refilled the list would otherwise go unnoticed.
        rig.backend->onJson("GET", "/api/v1/group/index", done(false), 404);
        settingAwait(c->fetchListCostumerGroup());
        QCOMPARE(c->listCostumerGroup.size(), 1);
    }

    // Bank accounts differ from customer groups here: a reply with rows but no meta drops the old
    // total instead of keeping it. The first reply has no rows but a total of 4, so there is a
    // total to lose.
    void bankRowsWithoutMetaEmptyTheMeta() {
        SettingadminController* c = started();
        rig.backend->onJson("GET", "/api/v1/bank_account/index", listReply(Json::array(), 4));
        settingAwait(c->fetchListBankAccount());
        QCOMPARE(c->metaBankAccount().total, std::optional<qint64>(4));
        rig.backend->onJson("GET", "/api/v1/bank_account/index", listReply(Json::array({settingRow("b1", "x")})));
        settingAwait(c->fetchListBankAccount());
        QCOMPARE(c->listBankAccount.size(), 1);
        QVERIFY(!c->metaBankAccount().total);
    }

    // The next year is one past the listed years or the total, whichever leads further, as the
    // rows below show. With no data it goes back to 1, and with data but no total it is left as it
    // was.
    void nextLeaseYear_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("next");
        QTest::newRow("three rows") << QByteArray(R"({"status":true,"data":{"data":[{"year":1},{"year":2},{"year":3}],"meta":{"total":3}}})") << 4;
        // The total alone would give 2 + 1 = 3, a year already in the list; the listed year 3
        // gives 4.
        QTest::newRow("years 1 and 3") << QByteArray(R"({"status":true,"data":{"data":[{"year":1},{"year":3}],"meta":{"total":2}}})") << 4;
        // No rows to count from, so the total of 4 gives 5.
        QTest::newRow("total 4") << QByteArray(R"({"status":true,"data":{"data":[],"meta":{"total":4}}})") << 5;
        QTest::newRow("no data") << QByteArray(R"({"status":true})") << 1;
        // Year 9 would give 10, but without a total nothing is worked out and the 7 set by the
        // test stays.
        QTest::newRow("no total keeps it") << QByteArray(R"({"status":true,"data":{"data":[{"year":9}],"meta":{}}})") << 7;
    }
    void nextLeaseYear() {
        QFETCH(QByteArray, body);
        QFETCH(int, next);
        SettingadminController* c = started();
        // 7 is expected by the "no total keeps it" row alone, so in the other rows a value left
        // untouched fails the comparison.
        c->nextYearFlexileaseRate = 7;
        rig.backend->on("GET", "/api/v1/flexilease_rate/index", ScriptedReply{.body = body});
        settingAwait(c->fetchListFlexileaseRate());
        QCOMPARE(c->nextYearFlexileaseRate(), next);
    }

    // Two loads of the same list overlap and their replies come back in reverse order. The reply
    // to the older load must not overwrite the newer rows.
    void onlyTheLatestLoadApplies() {
        SettingadminController* c = started();
        // The row id carries the page asked for, so page 3 answers with "p3" and the list tells
        // which reply it came from.
        rig.backend->setFallback([](const RecordedRequest& r) {
            return ScriptedReply::json(listReply(Json::array({settingRow(("p" + r.queryValue("page")).toStdString(), "x")}), 1));
        });
        rig.backend->hold("GET", "/api/v1/type/index");
        c->pageLeadType = 2;
        // Not awaited on purpose: the second load has to start while this one is still waiting for
        // its reply.
        c->fetchListLeadType();
        c->pageLeadType = 3;
        c->fetchListLeadType();
        // Both requests must be parked before one is released, as release() picks them by
        // position: 0 is page 2 and 1 is page 3.
        QTRY_COMPARE(rig.backend->heldCount(), 2);
        rig.backend->release(1);
        QTRY_COMPARE(c->listLeadType.size(), 1);
        QCOMPARE(c->listLeadType.at(0).id, std::optional<QString>("p3"));
        rig.backend->release(0);
        // The list already holds "p3", so comparing at once would pass before the late reply was
        // handled. Settling lets it arrive first.
        QVERIFY(qbtest::settle());
        QCOMPARE(c->listLeadType.at(0).id, std::optional<QString>("p3"));
    }

    // which picks the call in the switch of the test below, so the numbers in both places must
    // stay in step. An empty reloaded column means that no list may be fetched after the write.
    void writesShowTheirTableTextAndReloadOnlyOnSuccess_data() {
        QTest::addColumn<int>("which");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("reloaded");
        QTest::newRow("add commission") << 0 << true << "Success!: Add Commision Successfully" << kCommissionIndex;
        QTest::newRow("update flexilease refused") << 1 << false << "Failed!: Update FlexileaseRate Unsuccessfully" << QString();
        QTest::newRow("delete flexilease") << 2 << true << "Success!: Delete Flexilease Rate Successfully"
                                           << "/api/v1/flexilease_rate/index";
        QTest::newRow("add tariff refused") << 3 << false << "Failed!: Add Tarif Group Unsuccessfully" << QString();
        QTest::newRow("delete tariff") << 4 << true << "Success!: Delete Tarif Group Successfully" << "/api/v1/rate/index";
        QTest::newRow("delete group refused") << 5 << false << "Failed!: Delete Costumer Group Unsuccessfully" << QString();
        QTest::newRow("update bank") << 6 << true << "Success!: Update Bank Account Successfully"
                                     << "/api/v1/bank_account/index";
        QTest::newRow("add skill") << 7 << true << "Success!: Add Skill Successfully" << "/api/v1/skill/index";
        QTest::newRow("update system type") << 8 << true << "Success!: Update System Type Successfully"
                                            << "/api/v1/system_type/index";
    }
    void writesShowTheirTableTextAndReloadOnlyOnSuccess() {
        QFETCH(int, which);
        QFETCH(bool, ok);
        QFETCH(QString, text);
        QFETCH(QString, reloaded);
        SettingadminController* c = started();
        // A page other than the first, so that case 2 can show that the reload asks for the
        // current page and not page 1.
        c->pageFlexileaseRate = 3;
        // The edit and update calls of cases 1, 6 and 8 take no id as argument, so the fields are
        // filled here; the delete calls are handed theirs.
        c->idFlexileaseRate = "f1";
        c->idBankAccount = "b1";
        c->idSystemType = "s1";
        // Lists are answered well in each case, and only the write follows the ok column: 200 with
        // a true status or 422 with a false one.
        rig.backend->setFallback([ok](const RecordedRequest& r) {
            if (r.path.endsWith("/index")) return ScriptedReply::json(listReply(Json::array(), 0));
            return ScriptedReply::json(done(ok, ok ? "Success" : "Failed"), ok ? 200 : 422);
        });
        // Has to exist before the write starts, so that the alert the write raises is recorded.
        AlertLog log;
        QCoro::Task<bool> task = [&] {
            switch (which) {
            case 0: return c->fetchAddCommision();
            case 1: return c->fetchEditFlexileaseRate();
            case 2: return c->fetchDeleteFlexileaseRate("f1");
            case 3: return c->fetchAddRatePLN();
            case 4: return c->fetchDeleteRatePLN("r1");
            case 5: return c->fetchDeleteCostumerGroup("g1");
            case 6: return c->fetchUpdateBankAccount();
            case 7: return c->fetchAddSkills();
            default: return c->fetchEditSystemType();
            }
        }();
        // A QCoro task can be moved but not copied, hence the std::move.
        QCOMPARE(awaitTask(std::move(task)), ok);
        QCOMPARE(log.lines, QStringList{text});
        if (reloaded.isEmpty()) {
            QVERIFY(qbtest::settle());
            // The one request is the refused write itself; a reload would make it two.
            QCOMPARE(rig.backend->requests().size(), 1);
        } else {
            QTRY_COMPARE(rig.backend->requestsTo(reloaded).size(), 1);
            if (which == 2) QCOMPARE(rig.backend->requestsTo(reloaded).at(0).queryValue("page"), QString("3"));
        }
    }

    // Follows figures from the form to the request. Dots in typed text are group marks and are
    // removed, except in the power limit, while a figure filled from a row and not edited goes out
    // as the row had it.
    void numbersGoWithoutGroupMarksAndUntouchedEditsAsStored() {
        SettingadminController* c = started();
        rig.backend->setFallback([](const RecordedRequest& r) {
            return ScriptedReply::json(r.path.endsWith("/index") ? listReply(Json::array(), 0) : done());
        });
        c->commisionAmount.current()->setText("1.500.000");
        c->commisionPercent.current()->setText("10");
        QVERIFY(awaitTask(c->fetchAddCommision()));
        auto sent = rig.backend->requestsTo("/api/v1/commission_rate/store").at(0);
        QCOMPARE(sent.formValue("commission_amount"), QString("1500000"));
        QCOMPARE(sent.formValue("commission_percent"), QString("10"));

        c->powerLimit.current()->setText("1.300");
        c->electricalCharges.current()->setText("1.444");
        c->idRatePLN = "r1";
        QVERIFY(awaitTask(c->fetchEditRatePLN()));
        sent = rig.backend->requestsTo("/api/v1/rate/r1/update").at(0);
        // The power limit goes out just as typed, whereas the charges beside it lose their dot:
        // "1.300" stays and "1.444" becomes "1444".
        QCOMPARE(sent.json["power_limit"], Json("1.300"));
        QCOMPARE(sent.json["electrical_charges"], Json("1444"));
        // A field nobody filled is sent as an empty string.
        QCOMPARE(sent.json["power_limit_min_uom"], Json(""));

        // Filled from a row and left alone: the row's text; typed into: the typed figure.
        c->idFlexileaseRate = "f1";
        // The second argument is the text shown in the field and the third the stored text it
        // stands for. The price shows 1.445 for 1444.70, so sending the shown text would change
        // the stored price just by opening and saving the form.
        c->fillNumber(c->flexileaseYear, "3", "3");
        c->fillNumber(c->flexileaseYield, "1", "1.35");
        c->fillNumber(c->flexileasePrice, "1.445", "1444.70");
        QVERIFY(awaitTask(c->fetchEditFlexileaseRate()));
        sent = rig.backend->requestsTo("/api/v1/flexilease_rate/f1/update").at(0);
        QCOMPARE(sent.form, (qb::Pairs{{"year", "3"}, {"yield", "1.35"}, {"price", "1444.70"}}));
        // Typing breaks the tie to the stored 1444.70, so the typed figure is sent with its dot
        // removed: 12000.
        c->flexileasePrice.current()->setText("12.000");
        QVERIFY(awaitTask(c->fetchEditFlexileaseRate()));
        QCOMPARE(rig.backend->requestsTo("/api/v1/flexilease_rate/f1/update").at(1).formValue("price"), QString("12000"));
        // A renewed holder is no longer the row's, even with the same text.
        SettingadminController::renewField(c->flexileaseYield, "1");
        QVERIFY(awaitTask(c->fetchEditFlexileaseRate()));
        // The text is still "1", yet "1" is sent and not 1.35: the stored text belongs to the
        // replaced holder, not to what the field shows.
        QCOMPARE(rig.backend->requestsTo("/api/v1/flexilease_rate/f1/update").at(2).formValue("yield"), QString("1"));
    }

    // value is the percent kept as a whole number next to the text field. The loaded column is
    // also the result expected from the fetch.
    void commissionDetailFillsTheForm_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<int>("value");
        QTest::newRow("whole") << QByteArray(R"({"id":"c1","commission_amount":"1500000.00","commission_percent":"10.00"})")
                               << true << "1.500.000" << "10" << 10;
        // A percent that cannot be read empties its own field and gives 0, but leaves the amount
        // filled.
        QTest::newRow("percent not a number") << QByteArray(R"({"id":"c1","commission_amount":"1500000.00","commission_percent":"abc"})")
                                              << true << "1.500.000" << "" << 0;
        // A missing amount empties the whole form: the percent is dropped as well, although the
        // reply has 10.00.
        QTest::newRow("no amount") << QByteArray(R"({"id":"c1","commission_percent":"10.00"})") << true << "" << "" << 0;
        // An accepted reply with null data returns false and still empties the form, unlike a
        // refused read, which leaves it alone.
        QTest::newRow("no data") << QByteArray("null") << false << "" << "" << 0;
    }
    void commissionDetailFillsTheForm() {
        QFETCH(QByteArray, data);
        QFETCH(bool, loaded);
        QFETCH(QString, amount);
        QFETCH(QString, percent);
        QFETCH(int, value);
        SettingadminController* c = started();
        // The old texts and the 55 match no expected value, so a field the load failed to write
        // shows up in each row.
        c->commisionAmount.current()->setText("old");
        c->commisionPercent.current()->setText("old");
        c->edited.commisionPercentValue.set(c->edited.ticket(), 55);
        rig.backend->on("GET", "/api/v1/commission_rate/c1/edit",
                        ScriptedReply{.body = "{\"status\":true,\"data\":" + data + "}"});
        QCOMPARE(awaitTask(c->fetchDetailCommision("c1")), loaded);
        QCOMPARE(c->commisionAmount.text(), amount);
        QCOMPARE(c->commisionPercent.text(), percent);
        QCOMPARE(c->edited.commisionPercentValue(), value);
        // The form shows 1.500.000, but as nobody typed into it, the stored text with its decimals
        // is what would be sent.
        if (loaded && !amount.isEmpty()) QCOMPARE(c->numberToSend(c->commisionAmount), QString("1500000.00"));
    }

    void aRefusedCommissionReadKeepsTheForm() {
        SettingadminController* c = started();
        c->commisionAmount.current()->setText("5.000");
        rig.backend->onJson("GET", "/api/v1/commission_rate/c1/edit", done(false), 404);
        QVERIFY(!awaitTask(c->fetchDetailCommision("c1")));
        QCOMPARE(c->commisionAmount.text(), QString("5.000"));
    }

    // Clearing empties the text fields and the status but leaves the id, so code that needs an
    // empty id has to reset it separately.
    void clearBankAccountKeepsTheId() {
        SettingadminController* c = started();
        c->idBankAccount = "b7";
        c->bankProvider.current()->setText("BCA");
        c->bankAccountStatus = "Active";
        c->clearBankAccount();
        QCOMPARE(c->idBankAccount(), QString("b7"));
        QCOMPARE(c->bankProvider.text(), QString());
        QCOMPARE(c->bankAccountStatus(), QString());
    }

    // Without an icon the add returns false before anything is sent and raises no alert. With one,
    // a refusal keeps the icon for another try, and a success drops it and reloads the list.
    void contactTypeAddNeedsAnIcon() {
        SettingadminController* c = started();
        AlertLog log;
        QVERIFY(!awaitTask(c->fetchAddContactType()));
        QVERIFY(log.lines.isEmpty());
        QCOMPARE(rig.backend->requests().size(), 0);

        PickingDesktop picker;
        PickingDesktop* desktop = &picker;
        qb::Desktop::setInstance(desktop);
        QTemporaryDir dir;
        // The extension is in capitals while the picker is offered "png", so the check on the
        // chosen file must ignore case.
        const QString file = dir.filePath("icon.PNG");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The escape ends at the P, which is not a hex digit, so four bytes are written. They only
        // begin a PNG file; no complete picture is needed here.
        f.write("\x89PNG");
        // Closing writes the buffered bytes out, so that the file has its content by the time it
        // is uploaded.
        f.close();
        desktop->picked = {file};
        c->pickImageFile();
        QCOMPARE(desktop->offered, QStringList{"png"});
        QCOMPARE(c->iconFile(), std::optional<QString>(file));
        // An empty choice stands for a cancelled dialog, and it must leave the icon picked earlier
        // in place.
        desktop->picked = {};
        c->pickImageFile();
        QCOMPARE(c->iconFile(), std::optional<QString>(file));
        qb::Desktop::setInstance(nullptr);

        rig.backend->onJson("POST", "/api/v1/link/store", done(false, "too large"), 422);
        // The alert has a fixed text about the file size; the server's own "too large" does not
        // appear in it.
        QVERIFY(!awaitTask(c->fetchAddContactType()));
        QCOMPARE(log.lines, QStringList{"Failed!: Unable to upload picture: The file size exceeds the maximum limit. "
                                        "Please choose a smaller file size and try again"});
        rig.backend->onJson("POST", "/api/v1/link/store", done());
        rig.backend->onJson("GET", "/api/v1/link/index", listReply(Json::array(), 0));
        // Nothing is picked again before this second try, so it succeeds only if the refusal above
        // kept the icon.
        QVERIFY(awaitTask(c->fetchAddContactType()));
        QVERIFY(!c->iconFile());
        QTRY_COMPARE(rig.backend->requestsTo("/api/v1/link/index").size(), 1);
    }

    void billingItemListAsksFiftyWithBareFilters() {
        SettingadminController* c = started();
        rig.backend->onJson("GET", kItemIndex, listReply(Json::array({settingRow("i1", "Panel")}), 1));
        c->fetchBilingItemList();
        // The flag is up as soon as the call returns, before the reply, so a page can show the
        // load from the start.
        QVERIFY(c->isLoadingBilingItem());
        QTRY_VERIFY(!c->isLoadingBilingItem());
        QCOMPARE(c->listBilingItem.size(), 1);
        // Compared as one string, so the order counts too. Unset filters are sent as bare keys
        // without an equals sign.
        QCOMPARE(rig.backend->last().query, QString("page=1&q_paging=50&q_category&q_name"));
    }

    // A billing write succeeds only if the message is "OK"; a true status with "Done" counts as a
    // failure. As before, which must match the switch in the test.
    void billingWritesCountOnlyOk_data() {
        QTest::addColumn<int>("which");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("reloads");
        const QByteArray okReply(R"({"status":true,"message":"OK"})");
        const QByteArray doneReply(R"({"status":true,"message":"Done"})");
        const QByteArray refused(R"({"status":false,"message":"No"})");
        QTest::newRow("add item Done") << 0 << doneReply << false << QStringList{"Failed!: Add Billing Item Unsuccessful"}
                                       << QStringList{};
        QTest::newRow("add item OK") << 0 << okReply << true << QStringList{"Success!: Add Billing Item Successful"}
                                     << QStringList{kItemIndex, kCategoryIndex};
        QTest::newRow("update item OK") << 1 << okReply << true << QStringList{"Success!: Update Billing Item Successful"}
                                        << QStringList{kItemIndex, kCategoryIndex};
        QTest::newRow("add category refused") << 2 << refused << false
                                              << QStringList{"Failed!: Add Billing Category Unsuccessful"} << QStringList{};
        QTest::newRow("update category OK") << 3 << okReply << true
                                            << QStringList{"Success!: Update Billing Category Successful"}
                                            << QStringList{kItemIndex, kCategoryIndex};
        // The odd case: the delete returns false, yet neither an alert nor a reload follows. Only
        // a false status, as in the next row, raises the failure text.
        QTest::newRow("delete category Done") << 4 << doneReply << false << QStringList{} << QStringList{};
        QTest::newRow("delete category refused") << 4 << refused << false
                                                 << QStringList{"Failed!: Delete Billing Category Unsuccessful"} << QStringList{};
        // Deleting an item reloads the items alone, while the successful adds and updates above
        // reload the categories too.
        QTest::newRow("delete item OK") << 5 << okReply << true << QStringList{"Success!: Delete Billing Item Successful"}
                                        << QStringList{kItemIndex};
    }
    void billingWritesCountOnlyOk() {
        QFETCH(int, which);
        QFETCH(QByteArray, reply);
        QFETCH(bool, ok);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, reloads);
        SettingadminController* c = started();
        c->idBilingItem = "i1";
        c->idBilingCategory = "k1";
        // The reply under test goes to the write only. The reloads get a good empty list, so their
        // outcome cannot disturb the result.
        rig.backend->setFallback([reply](const RecordedRequest& r) {
            if (r.path.endsWith("/index")) return ScriptedReply::json(listReply(Json::array(), 0));
            return ScriptedReply{.body = reply};
        });
        AlertLog log;
        QCoro::Task<bool> task = [&] {
            switch (which) {
            case 0: return c->fetchAddBilingItem();
            case 1: return c->fetchUpdateBilingItem();
            case 2: return c->fetchAddBilingCategory();
            case 3: return c->fetchUpdateBilingCategory();
            case 4: return c->goToDeleteBillingCategory("k1");
            default: return c->goToDeleteBillingItem("i1");
            }
        }();
        // Checked before the task is awaited: the two deletes must raise their loading flag at
        // once, not when the reply arrives.
        if (which >= 4) QVERIFY(which == 4 ? c->isLoadingBilingCategory() : c->isLoadingBilingItem());
        QCOMPARE(awaitTask(std::move(task)), ok);
        QCOMPARE(log.lines, texts);
        // The write's task can end before its reloads do. Once both flags are down the requests
        // can be counted.
        QTRY_VERIFY(!c->isLoadingBilingCategory() && !c->isLoadingBilingItem());
        QStringList asked;
        for (const auto& r : rig.backend->requests())
            if (r.path.endsWith("/index")) asked << r.path;
        // Both reloads start together; they may arrive in either order.
        asked.sort();
        reloads.sort();
        // Whole lists are compared, so a list fetched twice fails just like one that is missing.
        QCOMPARE(asked, reloads);
    }

    // An empty id stops the call before any request, but the usual failure alert still appears.
    // The category id is empty here because the test never sets it.
    void billingWithAnEmptyIdSendsNothing() {
        SettingadminController* c = started();
        AlertLog log;
        QVERIFY(!awaitTask(c->fetchDeleteBilingItemList("")));
        QVERIFY(!awaitTask(c->fetchUpdateBilingCategory()));
        QCOMPARE(rig.backend->requests().size(), 0);
        QCOMPARE(log.lines, (QStringList{"Failed!: Delete Billing Item Unsuccessful",
                                         "Failed!: Update Billing Category Unsuccessful"}));
        // Leaving early must not leave the loading flag up, or the page would go on showing a load
        // that never started.
        QVERIFY(!c->isLoadingBilingItem());
    }

    void billingFormResets() {
        SettingadminController* c = started();
        c->idBilingItem = "i1";
        c->idBilingCategory = "k1";
        c->bilingItemName.current()->setText("x");
        c->bilingCategoryName.current()->setText("y");
        // Remembered to show that clearing a category empties the text inside the same field
        // object, so pointers held to it stay valid.
        TextEditingController* categoryField = c->bilingCategoryName.current();
        c->clearBillingCategory();
        QCOMPARE(c->bilingCategoryName.current(), categoryField);
        QCOMPARE(c->bilingCategoryName.text(), QString());
        QCOMPARE(c->idBilingCategory(), QString("k1"));
        // Clearing an item reaches further than clearing a category: it resets the category id as
        // well as its own.
        c->clearBillingItem();
        QCOMPARE(c->idBilingItem(), QString());
        QCOMPARE(c->idBilingCategory(), QString());
        QCOMPARE(c->bilingItemName.text(), QString());
    }
};

// The class is declared in a source file, so the .moc include below is needed to bring in its
// generated meta-object code.
QB_TEST(SettingadminControllerTest)
#include "settingadmin_controller_test.moc"
