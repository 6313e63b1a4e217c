// The survey job info panel: the form by the surveyor's status, the title, rows, figures, date,
// stars and chat link, rebuilt as the controller's records change.
#include "infrastructure/component/atom/formlist/form_list.h"
#include "infrastructure/component/extentions/rating_bar.h"
#include "infrastructure/component/molekul/myjobs/view/myjobsurvey/survey_my_jobs_detail.h"
#include "infrastructure/component/molekul/myjobs/view/survey_my_jobs_detail_view.h"
#include "platform/navigator.h"
#include "presentation/myjobs/controllers/myjobs_controller.h"
#include "presentation/myjobs/controllers/myjobs_survey_job_state.h"
#include "sample/myjobs_sample.h"
#include "layout_checks.h"
#include "test_registry.h"
#include "test_zone.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <algorithm>

using qb::Json;

namespace {

// The record behind the short form. The line break in the address tells the forms apart, since the
// short one keeps it and the full one turns it into a space. The time is chosen late in the UTC
// day, so that a shift to a zone further east would change the date.
Json panelInfo() {
    Json j = sample::surveyJobInfo("2041");
    j["lead_no"] = "LD-2025-3040";
    j["client_name"] = "PT Surya";
    j["contact_address"]["name"] = "Gudang Utama";
    j["contact_address"]["address"] = "Jl. Industri 5\nCikarang";
    j["contact"]["user"]["first_name"] = "Dewi";
    j["contact"]["user"]["middle_name"] = nullptr;
    j["contact"]["user"]["last_name"] = "Lestari";
    j["created_at"] = "2024-03-05T23:30:00.000000Z";
    j["priority"] = 2;
    return j;
}

// The record behind the full form. It takes the shared fields from panelInfo(), so differences
// between the two forms come from the panel and not from the data.
Json panelDetail() {
    Json j = sample::surveyJobDetail("2041");
    for (const char* key : {"lead_no", "client_name", "contact_address", "contact", "created_at", "priority"})
        j[key] = panelInfo()[key];
    j["electrical_use"] = "5500";
    j["estimated_monthly_bill"] = "1500000";
    j["desc"] = "Atap beton";
    // Two rooms with different ids, so that the chat test can tell whether the first one was
    // taken.
    j["chat_rooms"] = Json::array({Json{{"id", "room-1"}, {"project_id", "prj-9"}, {"type", "Group"}},
                                   Json{{"id", "room-2"}, {"project_id", "prj-8"}, {"type", "Group"}}});
    return j;
}

QString panelText(QWidget* panel, const char* name) {
    if (auto* row = panel->findChild<FormList*>(QString::fromLatin1(name))) return row->valueLabel()->text();
    if (auto* label = panel->findChild<QLabel*>(QString::fromLatin1(name)))
        return label->property("fullText").isValid() ? label->property("fullText").toString() : label->text();
    return QStringLiteral("<none>");
}

}  // namespace

// These tests need neither a backend nor a list: they write records and a status into a fresh
// controller and read the panel that is built from it. The status chooses the form, and the form
// decides which of the two records is read.
class SurveyJobPanelTest : public QObject {
    Q_OBJECT

    MyjobsController* controller = nullptr;

    // Both conversion results are dereferenced directly, so the JSON given here must be complete
    // enough to parse. A panel that already exists sees these writes too, which the second half of
    // chat() depends on.
    void setRecords(const Json& info, const Json& detail) {
        controller->surveyJob().infoSurvey.set(controller->surveyJob().ticket(), *qb::fromJson<myjobs::InfoSurvey>(info));
        controller->surveyJob().detailSurvey.set(controller->surveyJob().ticket(), *qb::fromJson<myjobs::DataSurvey>(detail));
    }

private slots:
    void init() {
        // The navigator is one shared instance for the whole program, so it is reset before and
        // after each test to keep routes and pages from reaching the next one.
        qb::Navigator::instance().reset();
        controller = new MyjobsController;
        setRecords(panelInfo(), panelDetail());
    }
    void cleanup() {
        // The panels are local variables of the tests and hold on to the controller. They are gone
        // by the time this runs, so the controller is deleted last.
        delete controller;
        controller = nullptr;
        qb::Navigator::instance().reset();
    }

    // On the job page the panel is as high as its rows and priority box, at the window's least
    // size and at full screen: the box is never cut at the card's foot.
    void panelAsHighAsItsContent_data() {
        QTest::addColumn<QSize>("window");
        QTest::newRow("1024x700") << QSize(1024, 700);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
    }
    void panelAsHighAsItsContent() {
        QFETCH(QSize, window);
        // "Approved" gives the full form, which has the power and description rows in addition,
        // and "Draft" puts a message beside it instead of the tabs.
        controller->surveyJob().statusSub.set(controller->surveyJob().ticket(), QStringLiteral("Draft"));
        controller->surveyJob().statusSurveyor.set(controller->surveyJob().ticket(), QStringLiteral("Approved"));
        SurveyMyJobsDetail page(controller);
        page.resize(window);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        auto* rows = page.findChild<QWidget*>("myJobsSurveyRows");
        auto* box = page.findChild<QWidget*>("myJobsSurveyPriorityCard");
        QVERIFY(rows && box);
        // Equal to the size hint means the rows are neither squeezed nor stretched. The check is
        // retried because the layout may need more turns of the event loop after the window is
        // exposed.
        QTRY_COMPARE(rows->height(), rows->sizeHint().height());
        QVERIFY(qbtest::insideVisible(box, &page));
    }

    // Three statuses give the short form and the empty one gives no panel content. Any other text,
    // such as "Done", counts as full, so an unknown status shows more rather than less.
    void formByStatus_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("form");  // 0 none, 1 short, 2 full
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("Waiting") << "Waiting" << 1;
        QTest::newRow("Rejected") << "Rejected" << 1;
        QTest::newRow("Accepted") << "Accepted" << 1;
        QTest::newRow("Approved") << "Approved" << 2;
        QTest::newRow("other") << "Done" << 2;
    }
    void formByStatus() {
        QFETCH(QString, status);
        QFETCH(int, form);
        controller->surveyJob().statusSurveyor.set(controller->surveyJob().ticket(), status);
        SurveyMyJobsDetailView panel(*controller);
        // The form is recognised by its widgets: the title is in both forms, while the chat icon,
        // the power row and the description belong to the full one. Comparing with the condition
        // also fails when a widget is there that should not be.
        QCOMPARE(panel.findChild<QLabel*>("myJobsSurveyTitle") != nullptr, form != 0);
        QCOMPARE(panel.findChild<QToolButton*>("myJobsSurveyChat") != nullptr, form == 2);
        QCOMPARE(panel.findChild<FormList*>("myJobsSurveyPower") != nullptr, form == 2);
        QCOMPARE(panel.findChild<FormList*>("myJobsSurveyDescription") != nullptr, form == 2);
        if (form == 1) {
            // The short form puts the client's name after the lead number, and the full form puts
            // the name of the site there. The sample uses different names for the two so that they
            // cannot be confused.
            QCOMPARE(panelText(&panel, "myJobsSurveyTitle"), QString("LD-2025-3040 PT Surya"));
            QCOMPARE(panel.findChild<FormList*>("myJobsSurveyAddress")->subValueLabel()->text(),
                     QString("Jl. Industri 5\nCikarang"));
        }
        if (form == 2) {
            QCOMPARE(panelText(&panel, "myJobsSurveyTitle"), QString("LD-2025-3040 Gudang Utama"));
            QCOMPARE(panel.findChild<FormList*>("myJobsSurveyAddress")->subValueLabel()->text(),
                     QString("Jl. Industri 5 Cikarang"));
            // Thousands are grouped with dots: 5500 becomes 5.500 and 1500000 becomes 1.500.000.
            QCOMPARE(panelText(&panel, "myJobsSurveyPower"), QString("5.500 kVA - Rp. 1.500.000"));
            QCOMPARE(panelText(&panel, "myJobsSurveyDescription"), QString("Atap beton"));
        }
        if (form != 0) {
            QCOMPARE(panelText(&panel, "myJobsSurveyContact"), QString("Dewi Lestari"));
            QCOMPARE(panelText(&panel, "myJobsSurveyClientName"), QString("PT Surya"));
        }
    }

    // "Accepted", then "Approved" once the detail loaded: the full form by itself; a failed
    // info load ("") empties the panel.
    void switching() {
        controller->surveyJob().statusSurveyor.set(controller->surveyJob().ticket(), "Accepted");
        SurveyMyJobsDetailView panel(*controller);
        QVERIFY(!panel.findChild<FormList*>("myJobsSurveyPower"));
        // The panel is not built again by the test. It has to rebuild itself inside this call,
        // since the next line looks for the new row without waiting. Widgets are searched for by
        // name after each change because earlier pointers may no longer be valid.
        controller->surveyJob().statusSurveyor.set(controller->surveyJob().ticket(), "Approved");
        QVERIFY(panel.findChild<FormList*>("myJobsSurveyPower"));
        controller->surveyJob().statusSurveyor.set(controller->surveyJob().ticket(), "");
        QVERIFY(!panel.findChild<QLabel*>("myJobsSurveyTitle"));
    }

    void titleWithoutAddress() {
        Json detail = panelDetail();
        detail.erase("contact_address");
        // Only the detail record loses its address. The info record still has one, and the
        // client's name is present in both, yet the title stops at the lead number without a
        // trailing space, so the full form borrows from neither.
        setRecords(panelInfo(), detail);
        controller->surveyJob().statusSurveyor.set(controller->surveyJob().ticket(), "Approved");
        SurveyMyJobsDetailView panel(*controller);
        QCOMPARE(panelText(&panel, "myJobsSurveyTitle"), QString("LD-2025-3040"));
        QCOMPARE(panelText(&panel, "myJobsSurveyAddress"), QString());
    }

    void contact_data() {
        QTest::addColumn<QString>("first");  // "" absent
        QTest::addColumn<QString>("middle");
        QTest::addColumn<QString>("shown");
        // The last name "Lestari" is still in the record here, but without a first name the email
        // is shown instead.
        QTest::newRow("no first name") << "" << "" << "dewi@example.test";
        QTest::newRow("first and last") << "Dewi" << "" << "Dewi Lestari";
        QTest::newRow("first, middle, last") << "Dewi" << "Ayu" << "Dewi Ayu Lestari";
    }
    void contact() {
        QFETCH(QString, first);
        QFETCH(QString, middle);
        QFETCH(QString, shown);
        Json info = panelInfo();
        // Turns an empty table entry into a JSON null, because an absent name and an empty string
        // are different input.
        const auto orNull = [](const QString& t) { return t.isEmpty() ? Json(nullptr) : Json(t.toStdString()); };
        info["contact"]["user"]["first_name"] = orNull(first);
        info["contact"]["user"]["middle_name"] = orNull(middle);
        info["contact"]["user"]["email"] = "dewi@example.test";
        // The changes are made in the info record alone and the detail keeps "Dewi Lestari". The
        // expected texts can therefore only appear if the short form reads the info record.
        setRecords(info, panelDetail());
        controller->surveyJob().statusSurveyor.set(controller->surveyJob().ticket(), "Waiting");
        SurveyMyJobsDetailView panel(*controller);
        QCOMPARE(panelText(&panel, "myJobsSurveyContact"), shown);
    }

    void figures_data() {
        QTest::addColumn<QString>("use");
        QTest::addColumn<QString>("shown");
        QTest::newRow("5500") << "5500" << "5.500 kVA - Rp. 1.500.000";
        // Halves are rounded up to a whole number: 1300.5 is shown as 1.301.
        QTest::newRow("1300.5") << "1300.5" << "1.301 kVA - Rp. 1.500.000";
        // Text that is not a number leaves its place empty, so the line begins with the space
        // before the unit.
        QTest::newRow("abc") << "abc" << " kVA - Rp. 1.500.000";
    }
    void figures() {
        QFETCH(QString, use);
        QFETCH(QString, shown);
        Json detail = panelDetail();
        detail["electrical_use"] = use.toStdString();
        setRecords(panelInfo(), detail);
        controller->surveyJob().statusSurveyor.set(controller->surveyJob().ticket(), "Approved");
        SurveyMyJobsDetailView panel(*controller);
        QCOMPARE(panelText(&panel, "myJobsSurveyPower"), shown);
    }

    // All three stamps must show 05/03/2024. 23:30 UTC is already 06:30 on 6 March in Jakarta, and
    // 01:00 on 6 March at +07:00 is 18:00 UTC on the 5th, so a stamp with a zone shows its UTC
    // day. A stamp without a zone shows its day as written.
    void date_data() {
        QTest::addColumn<QString>("stamp");
        QTest::newRow("UTC") << "2024-03-05T23:30:00.000000Z";
        QTest::newRow("+07:00") << "2024-03-06T01:00:00+07:00";
        QTest::newRow("no zone") << "2024-03-05T23:30:00";
    }
    // In Asia/Jakarta: never moved to the workstation's zone.
    void date() {
        QFETCH(QString, stamp);
        // Created before the panel, so that the date is formatted while the other zone is in
        // force.
        const TestZone zone("Asia/Jakarta");
        Json info = panelInfo();
        info["created_at"] = stamp.toStdString();
        setRecords(info, panelDetail());
        controller->surveyJob().statusSurveyor.set(controller->surveyJob().ticket(), "Waiting");
        SurveyMyJobsDetailView panel(*controller);
        QCOMPARE(panelText(&panel, "myJobsSurveyDate"), QString("Created at 05/03/2024"));
    }

    void priority_data() {
        QTest::addColumn<int>("priority");  // -1 absent
        QTest::addColumn<qreal>("lit");
        QTest::newRow("2") << 2 << qreal(2);
        // A priority above the three stars keeps its value in the rating: 5 stays 5 while three
        // stars are lit.
        QTest::newRow("5") << 5 << qreal(5);
        QTest::newRow("absent") << -1 << qreal(0);
    }
    // The stars show the priority and take no pointer input.
    void priority() {
        QFETCH(int, priority);
        QFETCH(qreal, lit);
        Json info = panelInfo();
        info["priority"] = priority < 0 ? Json(nullptr) : Json(priority);
        setRecords(info, panelDetail());
        controller->surveyJob().statusSurveyor.set(controller->surveyJob().ticket(), "Waiting");
        SurveyMyJobsDetailView panel(*controller);
        panel.resize(400, 700);
        panel.show();
        auto* stars = panel.findChild<RatingBar*>("myJobsSurveyStars");
        QVERIFY(stars);
        QCOMPARE(stars->rating(), lit);
        QCOMPARE(stars->filledCount(), int(std::min<qreal>(lit, 3)));
        // A click or a drag over the stars reaches what lies under them, never the stars.
        const QPoint over = stars->mapTo(&panel, QPoint(stars->width() - 5, stars->height() / 2));
        // childAt() passes over widgets that are transparent for mouse events, so it returns the
        // widget a real click at this point would reach. The point lies 5 pixels inside the right
        // edge, where a click that did reach the stars would be on the last one.
        QWidget* under = panel.childAt(over);
        QVERIFY(under && under != stars);
        QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(&panel, over));
        QTest::mousePress(under, Qt::LeftButton, {}, under->mapFrom(&panel, over));
        QTest::mouseMove(under, under->mapFrom(&panel, over) - QPoint(60, 0));
        QTest::mouseRelease(under, Qt::LeftButton, {}, under->mapFrom(&panel, over) - QPoint(60, 0));
        QCOMPARE(stars->rating(), lit);
        // The record is checked as well as the stars, so a change that went to the controller
        // without showing would also be found.
        QCOMPARE(controller->surveyJob().infoSurvey().priority,
                 priority < 0 ? std::nullopt : std::optional<qint64>(priority));
    }

    // The first room's two ids with "Find Chat"; without a room the icon is dimmed and pushes nothing.
    void chat() {
        bool pushed = false;
        QVariantMap args;
        // The route's builder notes the arguments at the moment the page is made. It captures
        // local variables by reference, so it must not be called after this test has ended.
        qb::Navigator::instance().setRoutes({{"/chat", [&] {
                                                  pushed = true;
                                                  args = qb::Navigator::instance().arguments();
                                                  return new QLabel("chat");
                                              },
                                              {}}});
        controller->surveyJob().statusSurveyor.set(controller->surveyJob().ticket(), "Approved");
        SurveyMyJobsDetailView panel(*controller);
        auto* icon = panel.findChild<QToolButton*>("myJobsSurveyChat");
        QVERIFY(icon && icon->isEnabled());
        icon->click();
        QTRY_VERIFY(pushed);
        QCOMPARE(args, (QVariantMap{{"isNotif", "Find Chat"}, {"idProject", "prj-9"}, {"idChat", "room-1"}}));

        Json detail = panelDetail();
        detail["chat_rooms"] = Json::array();
        setRecords(panelInfo(), detail);
        // The new record makes the panel rebuild itself, so the icon is looked up again and the
        // old pointer is not used. It still exists without a room, but is disabled.
        icon = panel.findChild<QToolButton*>("myJobsSurveyChat");
        QVERIFY(icon && !icon->isEnabled());
    }
};

// As the test class is declared in this .cpp, its moc file must be included after it.
QB_TEST(SurveyJobPanelTest)
#include "survey_job_panel_test.moc"
