/*
 * Drives the contract form and the settings of an opened contract by typing into named fields and
 * pressing named buttons, then checks the screen and the requests sent to a scripted backend. The
 * helpers share one order: rig.open() gives the controller, then openForm() or openContract()
 * brings up the page, and only then can field() and click() find anything. openContract() also
 * records the id from which path() builds its routes. Amounts are typed and shown with dots for
 * thousands and a comma for decimals, but are sent as plain numbers; dates are sent as
 * day-month-year.
 */
#include "patience.h"
#include "finance_fixture.h"

#include "infrastructure/component/atom/buttonicon/veltaro_button_icon.h"
#include "infrastructure/component/atom/button/kit_button.h"
#include "infrastructure/component/atom/date/calendar_picker.h"
#include "infrastructure/component/atom/dropdown/dropdown_veltaro.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/atom/textfield/text_editing_controller.h"
#include "infrastructure/component/molekul/finance/view/contractview/contract_detail_view.h"
#include "infrastructure/component/molekul/finance/view/contractview/contract_form_view.h"
#include <QListWidget>
#include "settle.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMenu>

using qb::Json;
using namespace financefixture;

namespace {

const QString kContractStore = QStringLiteral("/api/v1/billing/contract/store");
const QString kApprovedProjects = QStringLiteral("/api/v1/project/approved/index");

Json formProjects() {
    Json rows = Json::array();
    rows.push_back({{"id", "p-1"}, {"project_no", "PRJ-001"}, {"contact_address", {{"name", "Rumah Bandung"}}}});
    // A project without a contact address must still be listed. Its label is then the number with
    // nothing behind the space, "PRJ-002 ".
    rows.push_back({{"id", "p-2"}, {"project_no", "PRJ-002"}, {"contact_address", nullptr}});
    return Json{{"status", true}, {"message", "OK"}, {"data", {{"current_page", 1}, {"data", rows}}}};
}

// The sample contract as its page reads it, with the figures the update tests need.
Json formContract(const QString& id) {
    Json reply = sample::contractDetailReply();
    Json& d = reply["data"];
    d["id"] = id.toStdString();
    d["number"] = "CTR-9";
    d["project_id"] = "p-1";
    d["contract_date"] = "2024-01-10";
    d["start_date"] = "2024-01-15";
    d["end_date"] = "2025-01-15";
    // The stored price is text with a dot for decimals, while discount and VAT are numbers. The
    // update dialog shows this one as "1.500,00" and must send 1500.0.
    d["pln_price"] = "1500.00";
    d["discount"] = 10;
    d["vat"] = 11;
    return reply;
}

// The workstation's zone for one test.
struct ContractZone {
    // Sets TZ for as long as the object lives. This member is initialised before the constructor
    // body runs, so it holds the value from before the change. Restoring in the destructor also
    // covers a test that returns early from a failed check.
    QByteArray old = qgetenv("TZ");
    explicit ContractZone(const QByteArray& zone) {
        qputenv("TZ", zone);
        // Makes the C library read TZ again; without it, local times could go on using the former
        // zone.
        tzset();
    }
    ~ContractZone() {
        // An unset TZ reads as empty. It is removed again in that case, because an empty TZ is not
        // the same as none.
        if (old.isEmpty()) qunsetenv("TZ");
        else qputenv("TZ", old);
        tzset();
    }
};

// Empty when no snack is up, so an expected "" means that no message was shown.
QString snackText() {
    const auto* s = AlertVeltaro::instance().current();
    return s ? s->message : QString();
}

}  // namespace

// The contract form, and the contract page's "Contract Settings" with its update and delete.
class FinanceContractFormTest : public QObject {
    Q_OBJECT
    Rig rig;
    // Set by openContract(), so path() gives a usable route only after that call.
    QString openedId;

    QString path(const char* action) const {
        return QStringLiteral("/api/v1/billing/contract/%1/%2").arg(openedId, QString::fromLatin1(action));
    }
    // Looked up on each call, because dialogs and pages change what is on top. After a click,
    // field() and click() therefore search the new dialog.
    static QWidget* top() { return qb::Navigator::instance().currentWidget(); }
    static InputVeltaroText* field(const QString& name) {
        return top() ? top()->findChild<InputVeltaroText*>(name) : nullptr;
    }
    // Sends key presses instead of setting the text, so formatting per key and fields that refuse
    // typing take effect. A failed QVERIFY in here leaves only this helper; the test is marked as
    // failed but its next line still runs.
    static void type(InputVeltaroText* f, const QString& text) {
        auto* line = f ? qobject_cast<QLineEdit*>(f->editor()) : nullptr;
        QVERIFY(line);
        line->setFocus();
        QTest::keyClicks(line, text);
    }
    static void click(const QString& name) {
        // An icon button carries the name on its outer widget, so its inner button is pressed;
        // otherwise the name is that of the button itself. QAbstractButton::click() does nothing
        // on a disabled button.
        auto* icon = top() ? top()->findChild<VeltaroButtonIcon*>(name) : nullptr;
        auto* b = icon ? icon->button() : top() ? top()->findChild<QAbstractButton*>(name) : nullptr;
        QVERIFY2(b, qPrintable(name));
        b->click();
    }
    ContractFormView* openForm(FinanceController* c) {
        c->addBillingContract();
        auto* form = qobject_cast<ContractFormView*>(top());
        if (!form) return nullptr;
        form->resize(1300, 900);
        form->show();
        // Projects and banks are loaded separately, and the form is handed out only when both are
        // done. The caller gets null if the form is not on top or the lists take too long.
        return qbtest::waitFor([c] { return !c->contractForm().isLoadingProject() && !c->contractForm().isLoadingBank(); })
                   ? form
                   : nullptr;
    }
    // Writes a complete, valid contract straight into the form's state without choosing a project
    // or a bank. Tests then spoil or replace a single value, so that what they see comes from that
    // value alone.
    void fillForm(FinanceController* c) {
        FinanceContractFormState& f = c->contractForm();
        f.contractNoField.current()->setText(QStringLiteral("CTR-1"));
        f.contractDate = QDateTime(QDate(2025, 3, 1), QTime(0, 0));
        f.startDate = QDateTime(QDate(2025, 3, 5), QTime(0, 0));
        f.endDate = QDateTime(QDate(2026, 3, 5), QTime(0, 0));
        // The three texts only have to be non-empty. What is sent comes from the QDateTime values
        // above, which is why "a day" never turns up in a request.
        for (TextFieldHolder* h : {&f.contractDateField, &f.startDateField, &f.endDateField})
            h->current()->setText(QStringLiteral("a day"));
        f.plnPriceField.current()->setText(QStringLiteral("1.500.000"));
        f.discountField.current()->setText(QStringLiteral("10"));
        // Set by hand because the other values are not typed: 1.500.000 less 10 % is 1.350.000,00.
        f.priceAfterDiscountField.current()->setText(QStringLiteral("1.350.000,00"));
        f.vatField.current()->setText(QStringLiteral("11"));
    }
    // The contract page of list row 0, loaded.
    ContractDetailView* openContract(FinanceController* c) {
        c->lists().menuIndex = 1;
        c->fetchBillingContractList();
        if (!Rig::idle(c) || c->lists().contractList.isEmpty()) return nullptr;
        // The id comes from the loaded list, and the edit route depends on it. The reply must
        // therefore be registered here, after the list and before the page is opened.
        openedId = c->lists().contractList.at(0).id.value_or(QString());
        rig.backend->onJson("GET", path("edit"), formContract(openedId));
        c->openBillingContract(0);
        // The contract and its invoices load one after the other, so both flags must be down
        // before a test counts requests.
        if (!qbtest::waitFor([c] {
                return top()->objectName() == u"ContractDetailView" && !c->contract().isLoadingDetail() &&
                       !c->lists().isLoadingInvoice();
            }))
            return nullptr;
        auto* page = qobject_cast<ContractDetailView*>(top());
        page->resize(1300, 900);
        page->show();
        return page;
    }

private slots:
    void initTestCase() {
        installRoutes();
        AlertVeltaro::install();
    }
    void init() {
        QVERIFY(rig.start(this));
        rig.backend->onJson("GET", kApprovedProjects, formProjects());
        rig.backend->onJson("POST", kContractStore, Json{{"status", true}, {"message", "OK"}});
    }
    void cleanup() { rig.stop(); }

    // Dots group thousands and the comma starts the decimals, so "1.000,50" is 1000.5. An empty
    // discount counts as 0. An empty price still shows "0,00" but gives no number to send, which
    // the -1 marks.
    void priceAfterDiscount_data() {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("after");
        QTest::addColumn<double>("sent");
        QTest::newRow("grouped at 10") << "1.500.000" << "10" << "1.350.000,00" << 1500000.0;
        QTest::newRow("decimals at 0") << "1.000,50" << "0" << "1.000,50" << 1000.5;
        QTest::newRow("empty discount") << "2.000" << "" << "2.000,00" << 2000.0;
        QTest::newRow("empty price") << "" << "10" << "0,00" << -1.0;
    }
    void priceAfterDiscount() {
        QFETCH(QString, price);
        QFETCH(QString, discount);
        QFETCH(double, sent);
        // An absent result becomes an empty text, which matches none of the expected values, so it
        // fails the row.
        QTEST(FinanceController::priceAfterDiscountOf(price, discount).value_or(QString()), "after");
        if (sent >= 0) QCOMPARE(FinanceController::contractPriceOf(price), std::optional<double>(sent));
        else QVERIFY(!FinanceController::contractPriceOf(price));
    }

    void formShowsProjectsUnchosenAndComputesThePrice() {
        FinanceController* c = rig.open();
        QVERIFY(c);
        QVERIFY(openForm(c));
        const RecordedRequest ask = rig.backend->requestsTo(kApprovedProjects).value(0);
        QCOMPARE(ask.queryValue("page"), QString("1"));
        QCOMPARE(ask.queryValue("q_paging"), QString("1000"));
        QCOMPARE(ask.queryValue("q_role"), QString("admin"));
        auto* picker = top()->findChild<DropdownVeltaro*>(QStringLiteral("contractFormProject"));
        QVERIFY(picker);
        QCOMPARE(picker->shownText(), QString("Choose Project"));
        // The first project must not be chosen silently; the form starts with the prompt and no
        // id.
        QVERIFY(!c->contractForm().projectId);
        QVERIFY(picker->menuList());
        QCOMPARE(picker->menuList()->count(), 2);
        QCOMPARE(picker->menuList()->item(0)->text(), QString("PRJ-001 Rumah Bandung"));
        QCOMPARE(picker->menuList()->item(1)->text(), QString("PRJ-002 "));
        auto* bank = top()->findChild<DropdownVeltaro*>(QStringLiteral("contractFormBank"));
        QVERIFY(bank);
        bank->choose(0);
        QVERIFY(bank->shownText().contains(QStringLiteral(" - ")));
        QVERIFY(!c->contractForm().bankAccountId().isEmpty());

        type(field(QStringLiteral("contractFormPrice")), QStringLiteral("1500000"));
        QCOMPARE(field(QStringLiteral("contractFormPrice"))->text(), QString("1.500.000"));
        auto* discount = field(QStringLiteral("contractFormDiscount"));
        type(discount, QStringLiteral("10"));
        QCOMPARE(field(QStringLiteral("contractFormPriceAfterDiscount"))->text(), QString("1.350.000,00"));
        auto* line = qobject_cast<QLineEdit*>(discount->editor());
        // Emptying the discount leaves "0" in the field, and the price after discount goes back to
        // the full 1.500.000,00.
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Backspace);
        QCOMPARE(discount->text(), QString("0"));
        QCOMPARE(field(QStringLiteral("contractFormPriceAfterDiscount"))->text(), QString("1.500.000,00"));
        line->selectAll();
        // The selected "0" is replaced by the typing. The third digit is refused, so "150" ends as
        // "15".
        QTest::keyClicks(line, QStringLiteral("150"));
        QCOMPARE(discount->text(), QString("15"));
    }

    void aPickedDateIsShownAndSentTypingChangesNothing() {
        FinanceController* c = rig.open();
        QVERIFY(c);
        QVERIFY(openForm(c));
        fillForm(c);
        // fillForm() already set 5 March, the day picked below. Moving the date to the 20th first
        // makes sure that the pick really changes the value.
        c->contractForm().startDate = QDateTime(QDate(2025, 3, 20), QTime(0, 0));
        auto* start = field(QStringLiteral("contractFormStartDate"));
        QVERIFY(start);
        // Typing must leave the field as it was, since the text and the date behind it would
        // otherwise disagree.
        type(start, QStringLiteral("tomorrow"));
        QCOMPARE(start->text(), QString("a day"));
        click(QStringLiteral("contractFormStartDateCalendar"));
        auto& nav = qb::Navigator::instance();
        QVERIFY(nav.isDialog(nav.currentRouteId()));
        auto* picker = top()->findChild<CalendarPicker*>();
        QVERIFY(picker);
        QCOMPARE(picker->size(), QSize(300, 300));
        QVERIFY(picker->maxDate() > QDate(2100, 1, 1));
        // Picking a day closes the dialog at once, shows "05 March 2025" in the field and puts
        // "05-03-2025" in the request.
        QTest::mouseClick(picker, Qt::LeftButton, {}, picker->dayRect(QDate(2025, 3, 5)).center().toPoint());
        QVERIFY(!nav.isDialog(nav.currentRouteId()));
        QCOMPARE(field(QStringLiteral("contractFormStartDate"))->text(), QString("05 March 2025"));
        c->goToSaveBillingContract();
        QTRY_COMPARE(rig.backend->requestsTo(kContractStore).size(), qsizetype(1));
        QCOMPARE(rig.backend->requestsTo(kContractStore).value(0).json.value("start_date", ""), std::string("05-03-2025"));
    }

    void submitChecksEveryInput() {
        FinanceController* c = rig.open();
        QVERIFY(c);
        QVERIFY(openForm(c));
        fillForm(c);
        // The one value missing from an otherwise complete form, so the refusal can only come from
        // the contract number.
        c->contractForm().contractNoField.current()->setText(QString());
        click(QStringLiteral("contractFormSubmit"));
        QCOMPARE(field(QStringLiteral("contractFormNumber"))->errorText(), QString("Please Enter Contract No."));
        // Gives a wrongly sent request time to arrive before its absence is checked.
        QVERIFY(qbtest::settle());
        QVERIFY(rig.backend->requestsTo(kContractStore).isEmpty());
    }

    // Only the message "OK" closes the form. "Done" with status 200 leaves it open without a
    // snack, and a 500 leaves it open and shows the server's own message.
    void storeReplies_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("snack");
        QTest::newRow("OK") << 200 << "OK" << true << "";
        QTest::newRow("Done") << 200 << "Done" << false << "";
        QTest::newRow("500 with a message") << 500 << "Number taken" << false << "Number taken";
    }
    void storeReplies() {
        QFETCH(int, status);
        QFETCH(QString, message);
        QFETCH(bool, closes);
        FinanceController* c = rig.open();
        QVERIFY(c);
        rig.backend->onJson("POST", kContractStore, Json{{"status", status == 200}, {"message", message.toStdString()}},
                            status);
        QVERIFY(openForm(c));
        fillForm(c);
        // Opening the finance pages may have asked for the contract list already; from here on, a
        // list request can only come from saving.
        rig.backend->clearRequests();
        click(QStringLiteral("contractFormSubmit"));
        QTRY_COMPARE(rig.backend->requestsTo(kContractStore).size(), qsizetype(1));
        const Json body = rig.backend->requestsTo(kContractStore).value(0).json;
        // The whole body is compared, so an extra key fails too. With nothing chosen the project
        // goes out as null but the bank as an empty text, and the two must not be made alike.
        QCOMPARE(body, (Json{{"project_id", nullptr},
                             {"number", "CTR-1"},
                             {"status", "Active"},
                             {"contract_date", "01-03-2025"},
                             {"start_date", "05-03-2025"},
                             {"end_date", "05-03-2026"},
                             {"pln_price", 1500000.0},
                             {"discount", 10.0},
                             {"vat", 11.0},
                             {"bank_id", ""}}));
        QTRY_VERIFY(!c->contractForm().isSavingContract());
        // The list is read again only when the form closes, so late requests must have arrived
        // before they are counted.
        QVERIFY(qbtest::settle());
        QCOMPARE(top()->objectName() == u"ContractFormView", !closes);
        QCOMPARE(rig.backend->requestsTo(kContractIndex).size(), qsizetype(closes ? 1 : 0));
        QTEST(snackText(), "snack");
    }

    void closeMarkReloadsNothing() {
        FinanceController* c = rig.open();
        QVERIFY(c);
        QVERIFY(openForm(c));
        rig.backend->clearRequests();
        click(QStringLiteral("contractFormClose"));
        QTRY_VERIFY(top()->objectName() != u"ContractFormView");
        // Nothing was stored, so leaving by the close mark must not cost a reload of the list, in
        // contrast to a successful save.
        QVERIFY(qbtest::settle());
        QVERIFY(rig.backend->requestsTo(kContractIndex).isEmpty());
    }

    // Both roles get the settings and the update button; of these two, only Administrator is
    // offered the delete button.
    void settingsByRole_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("delete");
        QTest::newRow("Finance") << "Finance" << false;
        QTest::newRow("Administrator") << "Administrator" << true;
    }
    void settingsByRole() {
        QFETCH(QString, role);
        FinanceController* c = rig.open(role);
        QVERIFY(c);
        QVERIFY(openContract(c));
        click(QStringLiteral("contractSettings"));
        QVERIFY(top()->findChild<QAbstractButton*>(QStringLiteral("contractUpdate")));
        QTEST(top()->findChild<QAbstractButton*>(QStringLiteral("contractDelete")) != nullptr, "delete");
    }

    void updateSendsTheContractAsShown() {
        FinanceController* c = rig.open();
        QVERIFY(c);
        QVERIFY(openContract(c));
        const QString update = path("update");
        rig.backend->onJson("PUT", update, Json{{"status", true}, {"message", "OK"}});
        click(QStringLiteral("contractSettings"));
        click(QStringLiteral("contractUpdate"));
        QCOMPARE(field(QStringLiteral("contractUpdatePrice"))->text(), QString("1.500,00"));
        QCOMPARE(field(QStringLiteral("contractUpdateDiscount"))->text(), QString("10"));
        QCOMPARE(field(QStringLiteral("contractUpdateVat"))->text(), QString("11"));
        rig.backend->clearRequests();
        auto& nav = qb::Navigator::instance();
        // Counted with the settings and the update dialog both open, so accepting the update has
        // to close two routes. The depth is checked without waiting, so they must close before the
        // server answers.
        const int depth = nav.depth();
        click(QStringLiteral("dialogFilledButton"));
        QCOMPARE(nav.depth(), depth - 2);
        QTRY_COMPARE(rig.backend->requestsTo(update).size(), qsizetype(1));
        const Json body = rig.backend->requestsTo(update).value(0).json;
        QCOMPARE(body.value("pln_price", 0.0), 1500.0);
        QCOMPARE(body.value("discount", 0.0), 10.0);
        QCOMPARE(body.value("vat", 0.0), 11.0);
        QCOMPARE(body.value("status", ""), std::string("Active"));
        QCOMPARE(body.value("number", ""), std::string("CTR-9"));
        // The stored days go back unchanged and only in a different order: "2024-01-15" is sent as
        // "15-01-2024".
        QCOMPARE(body.value("start_date", ""), std::string("15-01-2024"));
        QCOMPARE(body.value("contract_date", ""), std::string("10-01-2024"));
        QCOMPARE(body.value("project_id", ""), std::string("p-1"));
        QCOMPARE(QString::fromStdString(body.value("bank_id", "")),
                 sample::contractDetailReply()["data"]["bank"].value("id", std::string()).c_str());
        // A successful update reads the contract again but leaves the list alone, which the last
        // check confirms.
        QTRY_COMPARE(rig.backend->requestsTo(path("edit")).size(), qsizetype(1));
        QTRY_VERIFY(!c->contract().isLoadingDetail());
        QVERIFY(rig.backend->requestsTo(kContractIndex).isEmpty());
    }

    // The stored days and price go back as they are, in any zone: a date never moves a day, a
    // finer price is never cut or lost.
    void updateSendsTheStoredDaysAndPrice_data() {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("shownPrice");
        QTest::addColumn<QString>("sentDay");
        QTest::addColumn<double>("sentPrice");
        // One zone is behind UTC and the other 14 hours ahead. UTC midnight of 15 January is still
        // the evening of the 14th in New York, while local midnight of the 15th in Kiritimati is
        // the 14th in UTC, so a conversion either way would send the wrong day.
        for (const QByteArray zone : {QByteArray("America/New_York"), QByteArray("Pacific/Kiritimati")}) {
            const char* z = zone.constData();
            QTest::addRow("%s, a day", z) << zone << "2024-01-15" << "1500.00" << "1.500,00" << "15-01-2024" << 1500.0;
            QTest::addRow("%s, a UTC midnight", z)
                << zone << "2024-01-15T00:00:00.000000Z" << "1500.00" << "1.500,00" << "15-01-2024" << 1500.0;
            // More than two decimals must survive the trip through the text field: "1500.555" is
            // shown as "1.500,555" and sent as 1500.555, neither rounded nor cut to two places.
            QTest::addRow("%s, three decimals", z)
                << zone << "2024-01-15" << "1500.555" << "1.500,555" << "15-01-2024" << 1500.555;
            QTest::addRow("%s, six decimals", z)
                << zone << "2024-01-15" << "1444.123456" << "1.444,123456" << "15-01-2024" << 1444.123456;
        }
    }
    void updateSendsTheStoredDaysAndPrice() {
        QFETCH(QByteArray, zone);
        QFETCH(QString, day);
        QFETCH(QString, price);
        QFETCH(QString, shownPrice);
        QFETCH(QString, sentDay);
        QFETCH(double, sentPrice);
        // Must come before the controller is opened, so that dates are read and written in the
        // zone under test.
        ContractZone inZone(zone);
        FinanceController* c = rig.open();
        QVERIFY(c);
        QVERIFY(openContract(c));
        // openContract() has loaded its standard reply, because the id was not known before. The
        // row's days and price are laid over that reply and the contract is loaded a second time.
        Json reply = formContract(openedId);
        for (const char* key : {"contract_date", "start_date", "end_date"}) reply["data"][key] = day.toStdString();
        reply["data"]["pln_price"] = price.toStdString();
        rig.backend->onJson("GET", path("edit"), reply);
        c->fetchBillingContractDetail(openedId);
        // In the rows priced 1500.00 this already holds from the first load, so the wait for the
        // loading flag below is what makes sure the new days have arrived.
        QTRY_COMPARE(c->contract().contractDetail().plnPrice, std::optional<QString>(price));
        QTRY_VERIFY(!c->contract().isLoadingDetail());
        const QString update = path("update");
        rig.backend->onJson("PUT", update, Json{{"status", true}, {"message", "OK"}});
        click(QStringLiteral("contractSettings"));
        click(QStringLiteral("contractUpdate"));
        QCOMPARE(field(QStringLiteral("contractUpdatePrice"))->text(), shownPrice);
        rig.backend->clearRequests();
        click(QStringLiteral("dialogFilledButton"));
        QTRY_COMPARE(rig.backend->requestsTo(update).size(), qsizetype(1));
        const Json body = rig.backend->requestsTo(update).value(0).json;
        for (const char* key : {"contract_date", "start_date", "end_date"})
            QCOMPARE(QString::fromStdString(body.value(key, "")), sentDay);
        QCOMPARE(body.value("pln_price", 0.0), sentPrice);
        QTRY_VERIFY(!c->contract().isLoadingDetail());
    }

    void updateRefusedOrUnreadable() {
        FinanceController* c = rig.open();
        QVERIFY(c);
        QVERIFY(openContract(c));
        const QString update = path("update");
        rig.backend->onJson("PUT", update, Json{{"status", false}, {"message", "No"}});
        click(QStringLiteral("contractSettings"));
        click(QStringLiteral("contractUpdate"));
        auto& nav = qb::Navigator::instance();
        const int depth = nav.depth();
        // First an update with an empty price: the depth stays the same, the field shows its error
        // and the dialog remains open for a correction.
        field(QStringLiteral("contractUpdatePrice"))->setText(QString());
        click(QStringLiteral("dialogFilledButton"));
        QCOMPARE(nav.depth(), depth);
        QCOMPARE(field(QStringLiteral("contractUpdatePrice"))->errorText(), QString("Please Enter PLN Price"));
        // Now the price is valid and the request goes out, but the server refuses it. The contract
        // on the page keeps its number, and nothing is read again since nothing changed.
        field(QStringLiteral("contractUpdatePrice"))->setText(QStringLiteral("2.000"));
        rig.backend->clearRequests();
        click(QStringLiteral("dialogFilledButton"));
        QTRY_COMPARE(rig.backend->requestsTo(update).size(), qsizetype(1));
        QTRY_VERIFY(!c->contract().isLoadingDetail());
        QCOMPARE(c->contract().contractDetail().number, std::optional<QString>("CTR-9"));
        QVERIFY(rig.backend->requestsTo(path("edit")).isEmpty());
    }

    void deleteAnswers_data() {
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK") << true;
        QTest::newRow("refused") << false;
    }
    void deleteAnswers() {
        QFETCH(bool, ok);
        FinanceController* c = rig.open(QStringLiteral("Administrator"));
        QVERIFY(c);
        QVERIFY(openContract(c));
        const QString remove = path("delete");
        rig.backend->onJson("DELETE", remove,
                            Json{{"status", ok}, {"message", ok ? "OK" : "Contract has invoices"}});
        auto& nav = qb::Navigator::instance();
        // The depths below count from the contract page: settings adds one, the delete question
        // another. Saying no goes back to the settings, at plus one.
        const int pageDepth = nav.depth();
        click(QStringLiteral("contractSettings"));
        click(QStringLiteral("contractDelete"));
        QCOMPARE(nav.depth(), pageDepth + 2);
        // In this dialog the filled button is the refusal and the outlined one deletes, the
        // reverse of the update dialog, where the filled button sends.
        click(QStringLiteral("dialogFilledButton"));  // "Nope, don't delete it"
        QCOMPARE(nav.depth(), pageDepth + 1);
        QVERIFY(top()->findChild<QAbstractButton*>(QStringLiteral("contractUpdate")));
        click(QStringLiteral("contractDelete"));
        rig.backend->clearRequests();
        click(QStringLiteral("dialogOutlinedButton"));  // "Yes, delete it"
        QTRY_COMPARE(rig.backend->requestsTo(remove).size(), qsizetype(1));
        if (ok) {
            // After a successful delete the page closes along with its dialogs, ending one below
            // where it stood, and the list is read again without the contract.
            QTRY_COMPARE(nav.depth(), pageDepth - 1);
            QTRY_COMPARE(rig.backend->requestsTo(kContractIndex).size(), qsizetype(1));
        } else {
            QTRY_VERIFY(!c->contract().isLoadingDetail());
            // After a refusal only the question has closed. The settings stay open over the page,
            // the server's reason is shown, and the list's loading flag must be down again or the
            // list would look busy for good.
            QCOMPARE(nav.depth(), pageDepth + 1);
            QTRY_COMPARE(snackText(), QString("Contract has invoices"));
            QVERIFY(!c->lists().isLoadingContract());
        }
    }
};

QB_TEST(FinanceContractFormTest)

#include "finance_contract_form_test.moc"
