// The direct project form: the values as sent by add and update, typing in the number fields,
// the date dialog, and where Save and Cancel lead (a refused store stays on the form).
#include "patience.h"
#include "crm_fixture.h"
#include "infrastructure/component/atom/button/kit_button.h"
#include "infrastructure/component/atom/date/calendar_picker.h"
#include "infrastructure/component/atom/date/date_veltaro_costum.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/atom/textfield/text_field_holder.h"
#include "infrastructure/component/molekul/crm/card_menu_crm.h"
#include "infrastructure/component/molekul/crm/view/edit_project_view.h"
#include "infrastructure/component/molekul/crm/view/project/project_detail.h"
#include "presentation/crm/controllers/crm_direct_project.h"
#include "presentation/crm/controllers/crm_lead_form_state.h"
#include "presentation/crm/controllers/crm_menu_state.h"
#include "presentation/crm/controllers/crm_project_state.h"
#include "presentation/crm/controllers/crm_record_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "sample/bid_project_sample.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QDate>
#include <QLineEdit>

using qb::Json;
using namespace crmfixture;

namespace {
// The update and show paths carry p-201, the id that the store's answer returns and that openForm
// sets for an edit. Change them together.
const QString kDirectStore = QStringLiteral("/api/v1/project/direct/store");
const QString kDirectUpdate = QStringLiteral("/api/v1/project/direct/p-201/update");
const QString kDirectShow = QStringLiteral("/api/v1/project/approved/p-201/show");

// Writes straight into the controllers' text fields, past the form's own input handling, so the
// texts are given already grouped: dots between thousands and a comma before decimals. The
// expected bodies are these same values without dots, such as 12.500.000 sent as 12500000. Saving
// the form in these tests depends on this state, not on widgets.
void fillDirectForm(CrmController* c) {
    c->record().amountFinal.current()->setText("12.500.000");
    c->projects().capacity.current()->setText("1.234,5");
    c->projects().storageCapacity.current()->setText("1.234,5");
    c->leadForm().estimatedMonthlyBill.current()->setText("1.500");
    c->leadForm().electricalUse.current()->setText("1.500");
    c->projects().projectSub.current()->setText("2");
    c->projects().hasSystemData = true;
}
}  // namespace

// Each test opens the form through openForm, sets values in the controllers or by typing, and runs
// the static save or cancel to its end with finish. The outcome is then read in three places: the
// requests the fake backend recorded, the state left in the controllers, and the page on top of
// the navigator. Answers that differ from those of init are registered before the save that meets
// them.
class EditProjectViewTest : public QObject {
    Q_OBJECT
    SnackRig rig;
    // Taken from the rig in init once it has started, and replaced there for the next test.
    FakeBackend* backend = nullptr;

    // Looks the form up anew on each call, among the children of the current top widget. It gives
    // null when nothing is on top or the top holds no form, so it serves both as the condition to
    // wait for and as the check that the form is still there.
    static EditProjectView* form() {
        auto* top = qb::Navigator::instance().currentWidget();
        return top ? top->findChild<EditProjectView*>() : nullptr;
    }
    // Selects the CRM menu entry, starts a direct project and, for an edit, marks the shared state
    // and names p-201 as the project. The result of the wait is dropped: if the form has not
    // appeared within the limit, the controller is still returned and the next form() gives null.
    CrmController* openForm(bool edit) {
        CrmController* c = rig.openCrm();
        CardMenuCRM::select(c, 2);
        crmdirect::startDirectProject(*c);
        if (edit) {
            c->shared().isEdit = true;
            c->projects().projectId.set(c->projects().ticket(), QStringLiteral("p-201"));
        }
        (void)qbtest::waitFor([] { return form() != nullptr; }, 5000);
        return c;
    }

private slots:
    void initTestCase() { installRoutes(); }
    void init() {
        QVERIFY(rig.start(this));
        backend = rig.backend;
        // The stored total comes back as text, not as a number, and the id in the answer is the
        // one the show path below is made for.
        backend->onJson("POST", kDirectStore, crm_samples::envelope(true, "OK", {{"id", "p-201"}, {"total_final", "12500000"}}));
        backend->onJson("PUT", kDirectUpdate, crm_samples::envelope(true, "OK"));
        // The detail of the first sample project is served under p-201, so the detail page can
        // open after a store, an update or a cancelled edit.
        backend->onJson("GET", kDirectShow, sample::projectDetail(sample::projectIds().first()));
    }
    void cleanup() { rig.stop(); }

    void valuesAsSent_data() {
        QTest::addColumn<bool>("edit");
        QTest::newRow("add") << false;
        QTest::newRow("update") << true;
    }
    void valuesAsSent() {
        QFETCH(bool, edit);
        CrmController* c = openForm(edit);
        fillDirectForm(c);
        // The body and the state below are read after save has run to its end; earlier the request
        // might not be recorded yet.
        QVERIFY(finish(EditProjectView::save(c)));
        // No date is picked in this test, so the add is expected to send the current day in ISO
        // form.
        const QString today = QDate::currentDate().toString("yyyy-MM-dd");
        if (!edit) {
            const Json body = backend->requestsTo(kDirectStore).value(0).json;
            // One typed price goes out twice on an add, as total_final and as amount_final; an
            // update sends amount_final alone.
            QCOMPARE(body.value("total_final", std::string()), std::string("12500000"));
            QCOMPARE(body.value("amount_final", std::string()), std::string("12500000"));
            // An add keeps the decimal comma and drops just the dots, 1.234,5 to 1234,5, while an
            // update turns the same text into 1234.5. The two formats differ on purpose in these
            // checks and must not be merged.
            QCOMPARE(body.value("capacity", std::string()), std::string("1234,5"));
            QCOMPARE(body.value("storage_capacity", std::string()), std::string("1234,5"));
            QCOMPARE(body.value("estimated_monthly_bill", std::string()), std::string("1500"));
            // fillDirectForm did enter 1.500 here; an add leaves the key out, an update sends it
            // as 1500.
            QVERIFY(!body.contains("electrical_use"));
            // This flag must be a real JSON boolean, unlike project_single below, which travels as
            // the text "false".
            QVERIFY(body["has_system_data"].is_boolean());
            QCOMPARE(body.value("project_single", std::string()), std::string("false"));
            // The fallback "x" tells a missing key from an empty one: the key must be there and
            // empty, although "2" was entered. An update sends that "2".
            QCOMPARE(body.value("project_sub", std::string("x")), std::string());
            QCOMPARE(body.value("project_date", std::string()), today.toStdString());
        } else {
            const Json body = backend->requestsTo(kDirectUpdate).value(0).json;
            QVERIFY(!body.contains("total_final"));
            QCOMPARE(body.value("amount_final", std::string()), std::string("12500000"));
            QCOMPARE(body.value("capacity", std::string()), std::string("1234.5"));
            QCOMPARE(body.value("storage_capacity", std::string()), std::string("1234.5"));
            QCOMPARE(body.value("electrical_use", std::string()), std::string("1500"));
            QCOMPARE(body.value("progress", std::string()), std::string("100"));
            QCOMPARE(body.value("project_sub", std::string()), std::string("2"));
            QVERIFY(body["has_system_data"].is_boolean());
        }
        // From here on add and update must end alike apart from the snack: status Approved under
        // Project, form mode back to 0, no submit pending, and the project's detail page on top.
        QCOMPARE(rig.snacks.first(), edit ? QString("Update Project Successful") : QString("Add Project Successful"));
        QCOMPARE(c->shared().statusSub(), QString("Approved"));
        QCOMPARE(c->shared().isStatusCRM(), QString("Project"));
        QCOMPARE(c->menu().formMode(), 0);
        QVERIFY(!c->shared().isSubmitting());
        // The page is compared by its class name and waited for, as it may open after save has
        // finished.
        QTRY_COMPARE(QString(qb::Navigator::instance().currentWidget()->metaObject()->className()), QString("ProjectDetail"));
    }

    void typingGroups_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("bill") << "editProjectMonthlyBill" << "1500" << "1.500";
        // The letter alone is dropped; the digits typed before it stay.
        QTest::newRow("letters refused") << "editProjectMonthlyBill" << "15a" << "15";
        QTest::newRow("capacity comma") << "editProjectCapacity" << "1234,5" << "1.234,5";
        QTest::newRow("price") << "editProjectTotalPrice" << "12500000" << "12.500.000";
    }
    void typingGroups() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        openForm(false);
        auto* input = form()->findChild<InputVeltaroText*>(field);
        QVERIFY(input);
        auto* line = qobject_cast<QLineEdit*>(input->editor());
        QVERIFY(line);
        line->setFocus();
        // Typing a digit and deleting it by key shows that an emptied field falls back to "0"
        // instead of staying blank.
        QTest::keyClicks(line, "5");
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Backspace);
        QCOMPARE(line->text(), QString("0"));
        // Deleting by key brings the 0 back, as just checked, so the field is emptied in code;
        // otherwise the 0 would stand before the typed text.
        line->clear();
        QTest::keyClicks(line, typed);
        QCOMPARE(line->text(), shown);
    }

    // The calendar works on a copy: a day tapped, then "Cancel", changes nothing; a day tapped,
    // then "Save", is the project date the form shows and the store sends.
    void dateDialogWorksOnACopy() {
        CrmController* c = openForm(false);
        // Before a choice the date already holds today, while its display text is empty and the
        // button shows its placeholder. The form thus tells a default date from a chosen one.
        QCOMPARE(c->projects().projectDate(), QDate::currentDate().toString("yyyy-MM-dd"));
        QVERIFY(c->projects().projectDateText().isEmpty());
        auto* button = form()->findChild<KitButton*>("editProjectDate");
        QVERIFY(button);
        QCOMPARE(button->look().text, QString("Selected Date"));
        // A day of a month in the past, so the calendar opens on a month with days before it.
        c->projects().projectDate = QString("2024-01-05");
        auto& nav = qb::Navigator::instance();
        // Opens the dialog through the form's button, checks that tomorrow cannot be chosen, taps
        // the middle of the day's cell and checks the dialog's own selection. A failed QVERIFY in
        // here leaves just the lambda, so the caller has to ask currentTestFailed after each tap.
        const auto tapDay = [&](QDate day) {
            form()->findChild<QAbstractButton*>("editProjectDate")->click();
            auto* picker = nav.currentWidget()->findChild<DateVeltaroCostum*>("editProjectDatePicker");
            QVERIFY(picker);
            QVERIFY(!picker->picker()->isSelectable(QDate::currentDate().addDays(1)));
            const QRectF cell = picker->picker()->dayRect(day);
            // A day without a cell would give an empty rectangle, and the click at its centre
            // would hit nothing meaningful. Both tapped days lie in January 2024, the month of the
            // date set above.
            QVERIFY(!cell.isEmpty());
            QTest::mouseClick(picker->picker(), Qt::LeftButton, {}, cell.center().toPoint());
            QCOMPARE(picker->pickerController()->selectedDate(), day);
        };
        tapDay(QDate(2024, 1, 20));
        if (QTest::currentTestFailed()) return;
        // The outlined button cancels: the 20th was selected in the dialog, yet the form's date
        // stays on the 5th and its text stays empty.
        nav.currentWidget()->findChild<QAbstractButton*>("dialogOutlinedButton")->click();
        QCOMPARE(c->projects().projectDate(), QString("2024-01-05"));
        QVERIFY(c->projects().projectDateText().isEmpty());

        tapDay(QDate(2024, 1, 9));
        if (QTest::currentTestFailed()) return;
        // The filled button takes the copy over. The date and its display text change together,
        // from 2024-01-05 and empty to 2024-01-09 and "09 January 2024".
        nav.currentWidget()->findChild<QAbstractButton*>("dialogFilledButton")->click();
        QCOMPARE(c->projects().projectDate(), QString("2024-01-09"));
        QCOMPARE(c->projects().projectDateText(), QString("09 January 2024"));
        QTRY_COMPARE(form()->findChild<KitButton*>("editProjectDate")->look().text, QString("09 January 2024"));
        QVERIFY(finish(EditProjectView::save(c)));
        QCOMPARE(backend->requestsTo(kDirectStore).value(0).json.value("project_date", std::string()), std::string("2024-01-09"));
    }

    void refusedStoreStaysOnTheForm_data() {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<int>("httpStatus");
        // A refusal can come with HTTP 200 and a false status in the envelope, so the status code
        // alone does not tell a stored project from a refused one.
        QTest::newRow("add refused") << false << 200;
        QTest::newRow("add forbidden") << false << 403;
        QTest::newRow("add server error") << false << 500;
        QTest::newRow("update refused") << true << 200;
    }
    void refusedStoreStaysOnTheForm() {
        QFETCH(bool, edit);
        QFETCH(int, httpStatus);
        // Registered for the same method and path as in init, so this answer takes the place of
        // the accepting one.
        backend->onJson(edit ? "PUT" : "POST", edit ? kDirectUpdate : kDirectStore, crm_samples::envelope(false, "No"), httpStatus);
        CrmController* c = openForm(edit);
        fillDirectForm(c);
        QVERIFY(finish(EditProjectView::save(c)));
        // The whole list is compared, so a second snack or a success message next to the failure
        // would fail too.
        QCOMPARE(rig.snacks, QStringList{edit ? "Update Project Unsuccessful" : "Add Project Unsuccessful"});
        // Mode 1 means the form is still open; a successful save leaves 0. The typed price must
        // also survive, so that the user can try again.
        QCOMPARE(c->menu().formMode(), 1);
        QVERIFY(!c->shared().isSubmitting());
        QCOMPARE(c->record().amountFinal.text(), QString("12.500.000"));
        QVERIFY(form());
    }

    void storedWithATextTotalIsASuccess() {
        Json data = sample::projectDetail(sample::projectIds().first())["data"];
        data["id"] = "p-201";
        data["total_final"] = "12500000";
        // A text that is no number in a numeric field must not turn the accepted store into a
        // failure, and the id must still be taken over from the answer.
        data["electrical_use"] = "n/a";
        backend->onJson("POST", kDirectStore, crm_samples::envelope(true, "OK", data));
        CrmController* c = openForm(false);
        QVERIFY(finish(EditProjectView::save(c)));
        QCOMPARE(rig.snacks.first(), QString("Add Project Successful"));
        QCOMPARE(c->projects().projectId(), QString("p-201"));
    }

    // The project stored, its detail not loaded: the list shows and no page opens, least of all
    // over the project that was loaded before.
    void aFailedDetailOpensNoPage_data() {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<bool>("cancel");
        QTest::newRow("add") << false << false;
        QTest::newRow("update") << true << false;
        QTest::newRow("edit cancelled") << true << true;
    }
    void aFailedDetailOpensNoPage() {
        QFETCH(bool, edit);
        QFETCH(bool, cancel);
        CrmController* c = openForm(edit);
        // Loads another project first, so that the detail state holds p-202 when the detail of
        // p-201 fails. Without it the test could not catch a page opened over old data.
        backend->onJson("GET", "/api/v1/project/approved/p-202/show", sample::projectDetail("p-202"));
        QVERIFY(finish(c->fetchProjectDetail("p-202")));
        QCOMPARE(c->projects().projectDetail().id.value_or(""), QString("p-202"));
        // Update and cancel work on this id; on an add the store's answer gives the same one.
        c->projects().projectId.set(c->projects().ticket(), QStringLiteral("p-201"));
        // Replaces the good detail from init after the form is open, so the store itself still
        // succeeds and just the loading of the detail fails.
        backend->onJson("GET", kDirectShow, Json::object(), 500);
        fillDirectForm(c);
        QVERIFY(finish(cancel ? EditProjectView::cancel(c) : EditProjectView::save(c)));
        // One request shows that the detail was asked for and not tried again.
        QCOMPARE(backend->requestsTo(kDirectShow).size(), qsizetype(1));
        // The stack is searched as well as the top, so a detail page lying under another page
        // fails too.
        QVERIFY(!qb::Navigator::instance().stackNames().contains("Project Detail"));
        QVERIFY(!qobject_cast<ProjectDetail*>(qb::Navigator::instance().currentWidget()));
        QCOMPARE(c->menu().formMode(), 0);
        QVERIFY(!c->shared().isSubmitting());
    }

    void cancelLeads_data() {
        QTest::addColumn<bool>("edit");
        QTest::newRow("add") << false;
        QTest::newRow("edit") << true;
    }
    // Cancelling an edit leads back to the project's detail with the sub status "Project", where a
    // save leaves "Approved". Cancelling an add has no stored project to show, so it must not ask
    // for a detail.
    void cancelLeads() {
        QFETCH(bool, edit);
        CrmController* c = openForm(edit);
        QVERIFY(finish(EditProjectView::cancel(c)));
        QCOMPARE(c->menu().formMode(), 0);
        if (edit) {
            QCOMPARE(c->shared().statusSub(), QString("Project"));
            QTRY_COMPARE(QString(qb::Navigator::instance().currentWidget()->metaObject()->className()), QString("ProjectDetail"));
        } else {
            QVERIFY(backend->requestsTo(kDirectShow).isEmpty());
        }
    }

    void editHidesTotalWithoutDirectProduct() {
        CrmController* c = openForm(true);
        c->record().isProductDirect.set(c->record().ticket(), false);
        // The form drops the price field once the flag is off, while the sub and group fields must
        // stay.
        QTRY_VERIFY(!form()->findChild<QWidget*>("editProjectTotalPrice"));
        QVERIFY(form()->findChild<QWidget*>("editProjectSub"));
        QVERIFY(form()->findChild<QWidget*>("editProjectGroup"));
        // The value is written to the controller, as its field is gone; the update must send it
        // all the same, 7.000 as 7000.
        c->record().amountFinal.current()->setText("7.000");
        QVERIFY(finish(EditProjectView::save(c)));
        QCOMPARE(backend->requestsTo(kDirectUpdate).value(0).json.value("amount_final", std::string()), std::string("7000"));
        c->record().isProductDirect.set(c->record().ticket(), true);
    }
};

QB_TEST(EditProjectViewTest)
#include "edit_project_view_test.moc"
