/*
 * Drives the commission, flexilease, tariff and bank account pages through their widgets and
 * compares what the user sees with what reaches the fake back end. A test opens one table by its
 * menu index, waits for the rows, and then edits, adds or types through the shown fields. The
 * recurring theme is that displayed figures are grouped and rounded while the stored text has to
 * survive an untouched save. Replies arrive asynchronously, so checks that depend on one wait with
 * QTRY macros or settle first. Some tests hold replies back to fix the order in which reads
 * finish.
 */
#include "await_task.h"
#include "infrastructure/component/atom/datatable/check_data_table.h"
#include "infrastructure/component/atom/dropdown/dropdown_veltaro.h"
#include "infrastructure/component/atom/slider/bubble_slider.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/molekul/settingadmin/card_content_setting_admin.h"
#include "infrastructure/component/molekul/settingadmin/card_menu_setting_admin.h"
#include "infrastructure/component/molekul/settingadmin/view/setting_table_pages.h"
#include "settingadmin_pages_fixture.h"
#include "settingadmin_rate_pages_fixture.h"
#include "settle.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>

using qb::Json;
using namespace settingfixture;

// The rig is started and stopped around each test function, so recorded requests and held replies
// do not carry over from one to the next. Tests begin with openRates(), which also installs the
// default replies; a test that needs another reply for a path adds it on top.
class SettingadminRatePagesTest : public QObject {
    Q_OBJECT
    Rig rig;

    // Opens the settings as an administrator and selects a table, which starts its list load. The
    // fallback is in place before the screen opens so that no early request goes unanswered. The
    // rows may still be on their way on return, so callers wait for the row count.
    SettingadminController* openRates(int menu) {
        rig.backend->setFallback([](const RecordedRequest& r) {
            if (r.path.endsWith("commission_rate/index")) return ScriptedReply::json(listReply(commissionRows(), 3));
            if (r.path.endsWith("flexilease_rate/index")) return ScriptedReply::json(listReply(leaseRows(), 2));
            // Must stay below the commission and flexilease lines, whose paths end in the same
            // "rate/index".
            if (r.path.endsWith("rate/index")) return ScriptedReply::json(listReply(tariffRows(), 2));
            if (r.path.endsWith("bank_account/index")) return ScriptedReply::json(listReply(bankRows(), 2));
            // The percent here is 7.50 while the list row says 5.00, so a form that shows 8 was
            // filled from this read and not from the row.
            if (r.path.endsWith("/a/edit"))
                return ScriptedReply::json({{"status", true},
                                            {"data",
                                             {{"id", "a"},
                                              {"commission_amount", "5000000.00"},
                                              {"commission_percent", "7.50"}}}});
            // Success without a "data" object, which stands for a row that could not be loaded.
            if (r.path.endsWith("/b/edit")) return ScriptedReply::json({{"status", true}});
            return ScriptedReply::json(done());
        });
        auto* c = openSettingScreen("Administrator");
        CardMenuSettingAdmin::select(c, menu);
        return c;
    }
    // The keys are name stems such as "commissionFee"; the pages add "Table", "Add", "Save" and
    // similar endings to them for their widgets.
    CheckDataTable* rateTable(const QString& key) { return findShown<CheckDataTable>(key + "Table"); }
    // Opens the delete dialog for a row, reads the line that names the row, and leaves by going
    // back. The deletion is not confirmed, so the rows stay for the checks that follow.
    QString deleteLine(int row) {
        rateListPage()->deleteRow(row);
        const QString text = findShown<QLabel>("deleteDialogName")->text();
        qb::Navigator::instance().back();
        return text;
    }

private slots:
    void initTestCase() { installSettingScreenRoutes(); }
    void init() {
        QVERIFY(rig.start(this));
        installSettingScreenRoutes();
    }
    void cleanup() { rig.stop(); }

    // Checks the range column, which is computed across rows, and the wording of the delete
    // dialog.
    void commissionRangesPercentsAndDeleteLines() {
        SettingadminController* c = openRates(0);
        QTRY_COMPARE(rateTable("commissionFee")->model()->rowCount(), 3);
        auto* m = rateTable("commissionFee")->model();
        // A range starts one above the previous row's amount: 5000000 gives a start of 5.000.001
        // for row two. Row three still starts at 10.000.001, although its own amount "many" cannot
        // be read and shows as "-". Whole percents lose their decimals, "5.00" becoming "5%",
        // while "7.50" keeps them with a comma.
        const QList<QStringList> expected{{"0", "5.000.000", "5%"}, {"5.000.001", "10.000.000", "7,50%"}, {"10.000.001", "-", "-"}};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) QCOMPARE(m->cellText(row, col), expected[row][col]);
        QCOMPARE(deleteLine(0), QString("0 - 5.000.000 - 5%"));
        // The dialog words the percent differently from the table: a percent with a fraction
        // appears as stored, "7.50", with a dot and no percent sign.
        QCOMPARE(deleteLine(1), QString("5.000.001 - 10.000.000 - 7.50"));
        // Page 2 starts over at 0.
        c->pageCommision = 2;
        // The fake returns the same three rows for any page, so a start of 0 in the first row
        // shows that nothing is carried over from the end of page 1.
        settingAwait(c->fetchListCommision());
        QCOMPARE(rig.backend->requestsTo("/api/v1/commission_rate/index").last().queryValue("page"), QString("2"));
        QCOMPARE(rateTable("commissionFee")->model()->cellText(0, 0), QString("0"));
    }

    void commissionEditOpensOnlyOnTheLoadedRow() {
        SettingadminController* c = openRates(0);
        QTRY_COMPARE(rateTable("commissionFee")->model()->rowCount(), 3);
        // A read without the row empties the form's values, and the list stays.
        c->edited.commisionPercentValue.set(c->edited.ticket(), 42);
        rateListPage()->editRow(1);
        QTRY_COMPARE(rig.backend->requestsTo("/api/v1/commission_rate/b/edit").size(), 1);
        // Sub index 0 is also the state before the reply is handled, so the test lets pending work
        // finish before it checks that the form stayed closed.
        QVERIFY(qbtest::settle());
        QCOMPARE(c->edited.commisionPercentValue(), 0);
        QCOMPARE(c->subIndex(), 0);
        rateListPage()->editRow(0);
        QTRY_COMPARE(c->subIndex(), 1);
        QVERIFY(c->isEdit());
        QCOMPARE(c->idCommision(), QString("a"));
        QTRY_VERIFY(shownEditor("commissionFeeAmountField"));
        QCOMPARE(shownEditor("commissionFeeAmountField")->text(), QString("5.000.000"));
        // The stored 7.50 is rounded to 8 for both the field and the slider, which work in whole
        // percents.
        QCOMPARE(shownEditor("commissionFeePercentField")->text(), QString("8"));
        QCOMPARE(findShown<BubbleSlider>("commissionFeeSlider")->value(), 8);
        // Untouched, the stored figures go back.
        findShown<QAbstractButton>("commissionFeeUpdate")->click();
        QTRY_COMPARE(c->subIndex(), 0);
        // The sent figures are the stored strings, not the shown ones: 7.50 rather than 8, and
        // 5000000.00 rather than 5.000.000. Sending the displayed text would change a tier that
        // the user merely opened.
        const auto sent = rig.backend->requestsTo("/api/v1/commission_rate/a/update").last();
        QCOMPARE(sent.formValue("commission_amount"), QString("5000000.00"));
        QCOMPARE(sent.formValue("commission_percent"), QString("7.50"));
    }

    // "Edit" on tier A, then on B before A's read came: only B's read fills the form, however the
    // reads come back, and "Update" writes to B; a table chosen meanwhile stays its list page.
    void commissionEditAThenB_data() {
        // The flag picks between two endings of the same start, with both reads held: either B's
        // form opens, or the user has gone to another table.
        QTest::addColumn<bool>("movesAway");
        QTest::newRow("B's read first, A's last") << false;
        QTest::newRow("another table chosen before the reads") << true;
    }
    void commissionEditAThenB() {
        QFETCH(bool, movesAway);
        SettingadminController* c = openRates(0);
        QTRY_COMPARE(rateTable("commissionFee")->model()->rowCount(), 3);
        // Replaces the fallback's answer without data for row b, so that B's read is able to fill
        // the form here.
        rig.backend->onJson("GET", "/api/v1/commission_rate/b/edit",
                            {{"status", true},
                             {"data", {{"id", "b"}, {"commission_amount", "10000000.00"}, {"commission_percent", "7.50"}}}});
        // Holds nothing but the edit reads, so list loads and updates still get their answers at
        // once.
        rig.backend->hold([](const RecordedRequest& r) { return r.path.endsWith("/edit"); });
        // The read "Edit" on row A starts, then "Edit" on row B.
        QCoro::Task<bool> readA = c->fetchDetailCommision("a");
        // Filled in the moving case alone, where B's result is checked too; in the other case B
        // starts through the page, as a click would start it.
        std::optional<QCoro::Task<bool>> readB;
        if (movesAway) readB.emplace(c->fetchDetailCommision("b"));
        else rateListPage()->editRow(1);
        QTRY_COMPARE(rig.backend->heldCount(), qsizetype(2));
        // The two reads may reach the fake in either order, so A's place is found by its path.
        // With two held requests, 1 - a is B's place.
        const qsizetype a = rig.backend->heldRequest(0).path.contains("/a/") ? 0 : 1;
        if (movesAway) {
            // Choosing another table makes both reads out of date. Though their replies are good,
            // both tasks return false, and neither opens the form, sets the id nor fills the
            // amount.
            CardMenuSettingAdmin::select(c, 1);
            rig.backend->releaseAll();
            QVERIFY(!awaitTask(std::move(readA)));
            QVERIFY(!awaitTask(std::move(*readB)));
            QCOMPARE(c->menuIndex(), 1);
            QCOMPARE(c->subIndex(), 0);
            QVERIFY(!c->isEdit());
            QVERIFY(c->commisionAmount.text().isEmpty());
            QVERIFY(c->idCommision().isEmpty());
            return;
        }
        // With B released, the form opens on B while A's read is still unanswered.
        rig.backend->release(1 - a);
        QTRY_COMPARE(c->subIndex(), 1);
        QCOMPARE(c->idCommision(), QString("b"));
        QTRY_VERIFY(shownEditor("commissionFeeAmountField"));
        QCOMPARE(shownEditor("commissionFeeAmountField")->text(), QString("10.000.000"));
        // The user types while A's read is still out.
        c->commisionAmount.current()->setText("12.000.000");
        // A's read is the one request still held, so it is now at place 0 whatever its place was
        // before.
        rig.backend->release(0);
        // The late read reports false and must leave the id and the typed amount alone; otherwise
        // the user's text would be lost and "Update" could write to tier A.
        QVERIFY(!awaitTask(std::move(readA)));
        QCOMPARE(c->idCommision(), QString("b"));
        QCOMPARE(c->commisionAmount.text(), QString("12.000.000"));
        findShown<QAbstractButton>("commissionFeeUpdate")->click();
        QTRY_COMPARE(c->subIndex(), 0);
        // One update for B and none for A. The amount was edited, so it goes out as the plain
        // digits of 12.000.000, without the ".00" that an untouched stored amount keeps.
        QCOMPARE(rig.backend->requestsTo("/api/v1/commission_rate/b/update").size(), qsizetype(1));
        QVERIFY(rig.backend->requestsTo("/api/v1/commission_rate/a/update").isEmpty());
        QCOMPARE(rig.backend->requestsTo("/api/v1/commission_rate/b/update").at(0).formValue("commission_amount"),
                 QString("12000000"));
    }

    // Ties the percent field, the controller's value and the slider together, and checks the
    // limits of what can be typed.
    void commissionPercentFieldAndSlider() {
        SettingadminController* c = openRates(0);
        QTRY_VERIFY(findShown<QAbstractButton>("commissionFeeAdd"));
        findShown<QAbstractButton>("commissionFeeAdd")->click();
        QTRY_VERIFY(shownEditor("commissionFeePercentField"));
        QCOMPARE(c->edited.commisionPercentValue(), 0);
        QLineEdit* percent = shownEditor("commissionFeePercentField");
        auto* slider = findShown<BubbleSlider>("commissionFeeSlider");
        const QStringList shown{"1", "10", "100", ""};
        const QList<int> values{1, 10, 100, 100};
        // Types 1, 0, 0, 0. The first three keys give 1, 10 and 100; the fourth would make 1000,
        // above the slider's range, so the text is cleared while the value and the slider stay at
        // 100.
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(percent, Qt::Key_0 + (i == 0 ? 1 : 0));
            QCOMPARE(percent->text(), shown[i]);
            QCOMPARE(c->edited.commisionPercentValue(), values[i]);
            QCOMPARE(slider->value(), values[i]);
        }
        // The slider at its far left writes 0, which typing cannot.
        slider->setValue(0);
        QCOMPARE(c->edited.commisionPercentValue(), 0);
        // The field follows the slider, so 0 appears as text here even though the field was empty
        // a moment before.
        QTRY_COMPARE(shownEditor("commissionFeePercentField")->text(), QString("0"));
        // An emptied amount turns into 0.
        QLineEdit* amount = shownEditor("commissionFeeAmountField");
        QTest::keyClicks(amount, "12");
        QCOMPARE(amount->text(), QString("12"));
        // The first Backspace leaves "1"; the second would leave nothing, and the field puts "0"
        // there instead.
        QTest::keyClick(amount, Qt::Key_Backspace);
        QTest::keyClick(amount, Qt::Key_Backspace);
        QCOMPARE(amount->text(), QString("0"));
        findShown<QAbstractButton>("commissionFeeSave")->click();
        QTRY_COMPARE(c->subIndex(), 0);
        // Both zeros are sent as "0", not as empty values, so a new tier always has an amount and
        // a percent.
        const auto sent = rig.backend->requestsTo("/api/v1/commission_rate/store").last();
        QCOMPARE(sent.formValue("commission_amount"), QString("0"));
        QCOMPARE(sent.formValue("commission_percent"), QString("0"));
    }

    // Covers the Add form opened while no list reply has come, so there is no row to take a year,
    // yield or price from.
    void flexileaseBeforeAnyReplyProposesYearZero() {
        // The hold has to be set before openRates(), because selecting the table sends the list
        // request.
        rig.backend->hold("GET", "/api/v1/flexilease_rate/index");
        SettingadminController* c = openRates(1);
        QTRY_VERIFY(findShown<QAbstractButton>("flexileaseRateAdd"));
        findShown<QAbstractButton>("flexileaseRateAdd")->click();
        QTRY_VERIFY(shownEditor("flexileaseRateYearField"));
        QCOMPARE(shownEditor("flexileaseRateYearField")->text(), QString("0"));
        // The year is proposed by the controller and cannot be typed over.
        QVERIFY(findShown<InputVeltaroText>("flexileaseRateYearField")->isReadOnly());
        QCOMPARE(c->subIndex(), 1);
        // Lets the list request finish so that it is not still held when cleanup stops the rig.
        rig.backend->releaseAll();
    }

    // Follows one row through table, delete line, edit, cancel and add, with the form values that
    // pass from one step to the next.
    void flexileaseCellsEditAddAndSend() {
        SettingadminController* c = openRates(1);
        QTRY_COMPARE(rateTable("flexileaseRate")->model()->rowCount(), 2);
        auto* m = rateTable("flexileaseRate")->model();
        // Yield and price are grouped, so "1500.00" becomes "1.500", but the total is shown as it
        // was stored, without grouping.
        const QStringList first{"Year 3", "1.500", "12.000", "13500"};
        for (int col = 0; col < 4; ++col) QCOMPARE(m->cellText(0, col), first[col]);
        QCOMPARE(deleteLine(0), QString("3"));
        // Edit of year 3, Cancel, Add: the next year with year 3's yield and price.
        rateListPage()->editRow(0);
        QTRY_VERIFY(shownEditor("flexileaseRateYieldField"));
        QCOMPARE(findShown<QLabel>("flexileaseRateFormTitle")->text(), QString("Edit Flexilease Rate"));
        QCOMPARE(shownEditor("flexileaseRateYearField")->text(), QString("3"));
        QCOMPARE(shownEditor("flexileaseRateYieldField")->text(), QString("1.500"));
        // Untouched: the stored decimals go back.
        findShown<QAbstractButton>("flexileaseRateUpdate")->click();
        QTRY_COMPARE(c->subIndex(), 0);
        auto sent = rig.backend->requestsTo("/api/v1/flexilease_rate/f3/update").last();
        QCOMPARE(sent.formValue("year"), QString("3"));
        // The field showed 1.500, yet the untouched yield goes back with its original decimals.
        QCOMPARE(sent.formValue("yield"), QString("1500.00"));
        QCOMPARE(sent.formValue("price"), QString("12000"));
        QTRY_VERIFY(findShown<QAbstractButton>("flexileaseRateAdd"));
        rateListPage()->editRow(0);
        QTRY_VERIFY(findShown<QAbstractButton>("flexileaseRateCancel"));
        // Cancel leaves the loaded yield and price in the controller, and the Add form opened next
        // starts from them.
        findShown<QAbstractButton>("flexileaseRateCancel")->click();
        QTRY_VERIFY(findShown<QAbstractButton>("flexileaseRateAdd"));
        findShown<QAbstractButton>("flexileaseRateAdd")->click();
        QTRY_VERIFY(shownEditor("flexileaseRateYearField"));
        QCOMPARE(findShown<QLabel>("flexileaseRateTrailStep")->text(), QString(" / Add Flexilease Rate"));
        QCOMPARE(shownEditor("flexileaseRateYearField")->text(), QString::number(c->nextYearFlexileaseRate()));
        // The proposal is 4, one more than year 3, although the last row of the list holds year 1.
        QCOMPARE(shownEditor("flexileaseRateYearField")->text(), QString("4"));
        QCOMPARE(shownEditor("flexileaseRateYieldField")->text(), QString("1.500"));
        QCOMPARE(shownEditor("flexileaseRatePriceField")->text(), QString("12.000"));
        // 12000 typed shows grouped and goes out as digits.
        QLineEdit* yield = shownEditor("flexileaseRateYieldField");
        // Deleting the whole text leaves "0", as in the amount field. It is selected again before
        // typing so that 12000 replaces the zero.
        yield->selectAll();
        QTest::keyClick(yield, Qt::Key_Backspace);
        QCOMPARE(yield->text(), QString("0"));
        yield->selectAll();
        QTest::keyClicks(yield, "12000");
        QCOMPARE(yield->text(), QString("12.000"));
        findShown<QAbstractButton>("flexileaseRateSave")->click();
        QTRY_COMPARE(c->subIndex(), 0);
        sent = rig.backend->requestsTo("/api/v1/flexilease_rate/store").last();
        QCOMPARE(sent.formValue("year"), QString("4"));
        // The dot is for display: "12.000" in the field is sent as "12000".
        QCOMPARE(sent.formValue("yield"), QString("12000"));
    }

    // The tariff form mixes free text with figures, and its requests are checked as JSON bodies
    // where the other three tables send form values.
    void tariffCellsEditAndAdd() {
        SettingadminController* c = openRates(3);
        QTRY_COMPARE(rateTable("ratePln")->model()->rowCount(), 2);
        auto* m = rateTable("ratePln")->model();
        // The range cell joins both limits with their units, 1300 with VA and 2200 with kva. The
        // charge 1444.70 is rounded to 1.445, and the conversion 1000 is grouped.
        const QStringList first{"R-1/TR", "1.300VA - 2.200kva", "1.445", "1.000"};
        for (int col = 0; col < 4; ++col) QCOMPARE(m->cellText(0, col), first[col]);
        // Both limits of the second row are missing, so each side shows "-" around the separating
        // " - ".
        QCOMPARE(m->cellText(1, 1), QString("- - -"));
        QCOMPARE(deleteLine(0), QString("R-1/TR"));
        // Edit: the limit as stored, the figures grouped, a unit not among the choices kept.
        rateListPage()->editRow(0);
        QTRY_VERIFY(shownEditor("ratePlnPowerLimitField"));
        // This limit is text with a unit, "900 VA", so it is shown as stored, while the minimum
        // beside it is grouped.
        QCOMPARE(shownEditor("ratePlnPowerLimitField")->text(), QString("900 VA"));
        QCOMPARE(shownEditor("ratePlnMinField")->text(), QString("1.300"));
        QCOMPARE(findShown<DropdownVeltaro>("ratePlnMaxUom")->shownText(), QString("kva"));
        QCOMPARE(findShown<DropdownVeltaro>("ratePlnPhaseVoltage")->shownText(), QString("220 V - 1 Phase"));
        findShown<QAbstractButton>("ratePlnUpdate")->click();
        QTRY_COMPARE(c->subIndex(), 0);
        Json sent = rig.backend->requestsTo("/api/v1/rate/t1/update").last().json;
        QCOMPARE(QString::fromStdString(sent.value("power_limit_max_uom", "")), QString("kva"));
        // The table rounded the charge to 1.445, but an untouched form returns the full 1444.70.
        QCOMPARE(QString::fromStdString(sent.value("electrical_charges", "")), QString("1444.70"));
        QCOMPARE(QString::fromStdString(sent.value("power_limit", "")), QString("900 VA"));
        // Add after an Edit: six empty fields and no choices; typed figures go out by their rules.
        QTRY_VERIFY(findShown<QAbstractButton>("ratePlnAdd"));
        // Unlike the flexilease form, this one does not carry over the values of the row edited
        // before.
        findShown<QAbstractButton>("ratePlnAdd")->click();
        QTRY_VERIFY(shownEditor("ratePlnRateGroupField"));
        for (const char* f : {"ratePlnRateGroupField", "ratePlnPowerLimitField", "ratePlnChargesField", "ratePlnMinField",
                              "ratePlnMaxField", "ratePlnConversionField"})
            QCOMPARE(shownEditor(f)->text(), QString());
        QCOMPARE(findShown<DropdownVeltaro>("ratePlnMinUom")->shownText(), QString("Choose Power Limit Min Uom"));
        QCOMPARE(c->phaseVoltage(), QString());
        // The same digits go into two fields that look alike. Both show 1.300, but the power limit
        // is sent as the shown text "1.300" and the charge as the number "1300".
        QTest::keyClicks(shownEditor("ratePlnPowerLimitField"), "1300");
        QTest::keyClicks(shownEditor("ratePlnChargesField"), "1300");
        QCOMPARE(shownEditor("ratePlnPowerLimitField")->text(), QString("1.300"));
        QCOMPARE(shownEditor("ratePlnChargesField")->text(), QString("1.300"));
        findShown<DropdownVeltaro>("ratePlnMinUom")->choose(1);
        QCOMPARE(c->powerLimitMinUom(), QString("kVA"));
        findShown<QAbstractButton>("ratePlnSave")->click();
        QTRY_COMPARE(c->subIndex(), 0);
        sent = rig.backend->requestsTo("/api/v1/rate/store").last().json;
        QCOMPARE(QString::fromStdString(sent.value("power_limit", "")), QString("1.300"));
        QCOMPARE(QString::fromStdString(sent.value("electrical_charges", "")), QString("1300"));
        // The default "x" tells a missing key from an empty one: the unchosen unit and voltage
        // must be present in the body as empty strings.
        QCOMPARE(QString::fromStdString(sent.value("power_limit_min_uom", "x")), QString("kVA"));
        QCOMPARE(QString::fromStdString(sent.value("power_limit_max_uom", "x")), QString());
        QCOMPARE(QString::fromStdString(sent.value("phase_voltage", "x")), QString());
    }

    // Covers the joined cells of the bank table, the shared search text, and a status from outside
    // the choices on its way through the form.
    void bankCellsEditAddAndSharedSearch() {
        SettingadminController* c = openRates(13);
        QTRY_COMPARE(rateTable("bankAccount")->model()->rowCount(), 2);
        auto* m = rateTable("bankAccount")->model();
        // One cell stacks provider, number and branch on separate lines. The last column joins
        // status and description with a space, and a row without a description ends right after
        // its status.
        QCOMPARE(m->cellText(0, 0), QString("Bank Veltaro\n123456789\nBranch : Sentul"));
        QCOMPARE(m->cellText(0, 2), QString("Active Main account"));
        QCOMPARE(m->cellText(1, 2), QString("Dormant"));
        QCOMPARE(deleteLine(0), QString("Bank Veltaro - PT Veltaro (123456789)"));
        // One search box with the commission and skills pages.
        QTest::keyClicks(findShown<QWidget>("bankAccountSearch")->findChild<QLineEdit*>(), "abc");
        // Typing in this page's box writes to the controller's common search text, which is why
        // the other pages see it.
        QCOMPARE(c->searchController.text(), QString("abc"));
        // Edit keeps a status that is not among the choices.
        rateListPage()->editRow(1);
        QTRY_VERIFY(shownEditor("bankAccountProviderField"));
        QCOMPARE(shownEditor("bankAccountProviderField")->text(), QString("Bank Dua"));
        QCOMPARE(findShown<DropdownVeltaro>("bankAccountStatus")->shownText(), QString("Dormant"));
        findShown<QAbstractButton>("bankAccountUpdate")->click();
        QTRY_COMPARE(c->subIndex(), 0);
        // Falling back to a listed choice, or to none, would overwrite the stored status on a
        // plain save.
        QCOMPARE(rig.backend->requestsTo("/api/v1/bank_account/k2/update").last().formValue("status"), QString("Dormant"));
        // Add after an Edit: empty fields, the status hint, the id kept; no status sends "".
        QTRY_VERIFY(findShown<QAbstractButton>("bankAccountAdd"));
        findShown<QAbstractButton>("bankAccountAdd")->click();
        QTRY_VERIFY(shownEditor("bankAccountProviderField"));
        QCOMPARE(shownEditor("bankAccountProviderField")->text(), QString());
        QCOMPARE(findShown<DropdownVeltaro>("bankAccountStatus")->shownText(), QString("Choose Status Bank Account"));
        // The id of the row edited last is still set while adding, so the save below has to go to
        // "store" by the form's mode and not by whether an id is present.
        QCOMPARE(c->idBankAccount(), QString("k2"));
        QTest::keyClicks(shownEditor("bankAccountProviderField"), "Bank Tiga");
        findShown<QAbstractButton>("bankAccountSave")->click();
        QTRY_COMPARE(c->subIndex(), 0);
        const auto sent = rig.backend->requestsTo("/api/v1/bank_account/store").last();
        QCOMPARE(sent.formValue("provider"), QString("Bank Tiga"));
        QCOMPARE(sent.formValue("status"), QString());
    }
};

QB_TEST(SettingadminRatePagesTest)
#include "settingadmin_rate_pages_test.moc"
