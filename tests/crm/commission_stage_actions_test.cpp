// The surveyors' commission shares, the minimum deposit, and the stage actions of the proposal
// and commission pages: what they show, what they send, and where a refusal stops them.
#include "crm_fixture.h"
#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/molekul/crm/view/commisionreport/view/commission_report_content_offer_view.h"
#include "infrastructure/component/molekul/crm/view/commisionreport/view/commission_report_content_surveyor_view.h"
#include "infrastructure/component/molekul/crm/view/commission/commission_submit_area.h"
#include "infrastructure/component/molekul/crm/view/commission/commission_surveyor_report.h"
#include "infrastructure/component/molekul/crm/view/commission/commission_surveyor_view.h"
#include "infrastructure/component/molekul/crm/view/commission/setting_flexilease_setting_view.h"
#include "infrastructure/component/molekul/crm/view/flexylease/flexilease_offer_body.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/lead_detail.h"
#include "infrastructure/component/molekul/crm/view/proposal/lead_proposal_detail.h"
#include "infrastructure/component/molekul/crm/view/proposal/proposal_stage_actions.h"
#include "infrastructure/component/organism/global/global_app_bar.h"
#include "presentation/crm/controllers/crm_bid_state.h"
#include "presentation/crm/controllers/crm_document_state.h"
#include "presentation/crm/controllers/crm_menu_state.h"
#include "presentation/crm/controllers/crm_record_state.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

using qb::Json;
using namespace crmfixture;

namespace {

// Builds the surveyor by parsing JSON rather than setting members. With a null `first` the
// "contact" object is left out altogether, which is how a surveyor without a name is made. When
// `first` is given, `last` must be given too, as both go into the same user object. The parse
// result is dereferenced unchecked, so the JSON must stay acceptable to CrmSurveyor.
CrmSurveyor surveyor(const char* contactId, const char* first, const char* last) {
    Json j{{"contact_id", contactId}, {"status", "Approved"}, {"commission_percent", "0"}, {"commission_amount", "0"}};
    if (first) j["contact"] = Json{{"id", contactId}, {"user", {{"first_name", first}, {"last_name", last}, {"email", "s@x.test"}}}};
    return *qb::fromJson<CrmSurveyor>(j);
}

// Makes a new controller on each call, so two rows given the same text still edit separate fields.
CrmTextField field(const QString& text = {}) {
    return std::make_shared<TextEditingController>(text);
}

// The cast gives null if the editor is not a QLineEdit, and the callers use the result unchecked,
// so these helpers suit single-line fields alone.
QLineEdit* lineOf(InputVeltaroText* f) {
    return qobject_cast<QLineEdit*>(f->editor());
}

// Replaces the text by typing `keys` one at a time, as a user would.
void retype(InputVeltaroText* f, const QString& keys) {
    // Selecting everything and pressing Backspace empties the field through real key events, then
    // the keys follow one by one. The view therefore sees the states in between: retyping "50"
    // over "40" passes through "", "5" and "50". Rules that act on a partial text, such as
    // emptying the field on a third digit, depend on this.
    QLineEdit* line = lineOf(f);
    line->selectAll();
    QTest::keyClick(line, Qt::Key_Backspace);
    QTest::keyClicks(line, keys);
}

// Reads the value as a string and throws if the key is absent or holds a number, so the tests
// using it also pin that percentages and amounts are kept as text.
QString entryText(const Json& entry, const char* key) {
    return QString::fromStdString(entry.at(key).get<std::string>());
}

template <class W = QWidget>
W* top(const char* name) {
    // Looks in the topmost route only. Once a dialog is open its widgets are found and those of
    // the page beneath are not, so a null result can mean "covered by a dialog" as well as "not
    // built".
    QWidget* page = qb::Navigator::instance().currentWidget();
    return page ? page->findChild<W*>(QString::fromLatin1(name)) : nullptr;
}

void click(const char* name) {
    auto* b = top<QAbstractButton>(name);
    // QVERIFY2 in a helper returns from the helper, not from the test that called it. A button
    // that is not found is recorded as a failure with its name, and the calling test then runs on
    // to its next line.
    QVERIFY2(b, name);
    b->click();
}

}  // namespace

// Every data row runs between its own init() and cleanup(). Tests set up the replies they need
// first, then open a page through one of the open functions, act on it, and compare the shown
// state, the snackbars and the requests recorded by the backend.
class CommissionStageActionsTest : public QObject {
    Q_OBJECT
    SnackRig rig;
    // Points at the rig's backend and is set in init(), so it must not be used before rig.start()
    // has succeeded.
    FakeBackend* backend = nullptr;
    // A reference to the rig's own list, so a comparison sees the messages collected up to that
    // moment. The initialiser names `rig`, which is declared first.
    QStringList& snacks = rig.snacks;

    // A lead in `stage` with two approved surveyors ("c1" named, "c2" without a contact).
    CrmController* openShares(const QString& stage, std::int64_t total) {
        // The total is a whole amount in 64 bits, because one of the rows uses 4239375000000,
        // which does not fit in 32.
        CrmController* c = rig.openCrm();
        c->shared().isStatusCRM.set(c->shared().ticket(), QStringLiteral("Lead"));
        c->shared().leadId.set(c->shared().ticket(), QStringLiteral("104"));
        c->shared().statusSub.set(c->shared().ticket(), stage);
        CrmRecordState& r = c->record();
        r.commissionTotal.set(r.ticket(), total);
        // Surveyors, amount fields and percent fields are matched by index, so these lists must
        // have the same length and order. The request entries are matched by contact_id instead,
        // and their order changes as shares are edited.
        r.surveyorApproved.assign(r.ticket(), {surveyor("c1", "Rizky", "Ramadhan"), surveyor("c2", nullptr, nullptr)});
        r.commissionAmountFields.assign(r.ticket(), {field("0"), field("0")});
        // The percent fields start empty while the amounts start at "0", the same pair that a
        // refused percentage leaves behind.
        r.commissionPercentFields.assign(r.ticket(), {field(), field()});
        r.commissionRequest.assign(r.ticket(), {Json{{"contact_id", "c1"}, {"commission_percent", "0"}, {"commission_amount", "0"}},
                                    Json{{"contact_id", "c2"}, {"commission_percent", "0"}, {"commission_amount", "0"}}});
        return c;
    }

    // A record whose proposal holds what the flags say.
    void fill(CrmController* c, bool direct, bool costs, bool engineers, bool pictures, bool files) {
        // Each flag either puts one entry in its list or empties it, so a row of flags describes
        // the whole proposal and nothing from an earlier fill() stays.
        CrmRecordState& r = c->record();
        r.isProductDirect.set(r.ticket(), direct);
        r.costRequest.assign(r.ticket(), costs ? QList<Json>{Json{{"type", "Harvest"}, {"item_id", "p1"}, {"qty", 2}}} : QList<Json>{});
        r.engineerRequest.assign(r.ticket(), engineers ? QList<Json>{Json{{"type", "Lead Engineer"}, {"user_id", "5"}}} : QList<Json>{});
        // A default-made picture is enough here, as the buttons under test depend on whether the
        // list has an entry. The same goes for the report file below.
        r.proposedInstallation.assign(r.ticket(), pictures ? QList<CrmPicture>{CrmPicture{}} : QList<CrmPicture>{});
        c->documents().engineerReportFile.assign(c->documents().ticket(), files ? QList<crm::lead_document::Datum>{crm::lead_document::Datum{}}
                                                       : QList<crm::lead_document::Datum>{});
    }

    // `kind` is "Lead" or "Bid". Both a lead id and a bid id are set whichever it is, so a request
    // built for the wrong kind shows up as a wrong path instead of an empty id.
    CrmController* openProposal(const QString& kind, const QString& stage, bool direct) {
        CrmController* c = rig.openCrm();
        c->shared().isStatusCRM.set(c->shared().ticket(), kind);
        c->shared().statusSub.set(c->shared().ticket(), stage);
        c->shared().leadId.set(c->shared().ticket(), QStringLiteral("103"));
        c->bids().bidId.set(c->bids().ticket(), QStringLiteral("88"));
        // The discount field holds text, and revisionOfABid() expects it back in the cost update
        // as the number 5.
        c->record().discountPercent.current()->setText(QStringLiteral("5"));
        fill(c, direct, true, true, true, true);
        // The page is made by a callback that the navigator holds, so it captures a QPointer. If
        // the controller has been destroyed by the time the callback runs, it returns null instead
        // of using a dangling reference.
        QPointer<CrmController> guard = c;
        qb::Navigator::instance().pushPage([guard]() -> QWidget* { return guard ? new LeadProposalDetail(*guard) : nullptr; },
                                           QStringLiteral("LeadProposalDetail"));
        return c;
    }

    // The commission page over the CRM screen, its surveyors' shares at 60 and 40.
    CrmController* openCommissionPage(const QString& stage) {
        CrmController* c = openShares(stage, 3000000);
        c->bids().bidId.set(c->bids().ticket(), QStringLiteral("88"));
        c->record().depositStatus.set(c->record().ticket(), true);
        fill(c, true, true, true, true, true);
        // Replaces the empty fields from openShares() before the page is pushed. The texts are put
        // in directly, not typed, and add up to 100, so the page starts in a state that passes the
        // percentage check.
        c->record().commissionPercentFields.assign(c->record().ticket(), {field("60"), field("40")});
        QPointer<CrmController> guard = c;
        qb::Navigator::instance().pushPage(
            [guard]() -> QWidget* { return guard ? new CommissionSurveyorReport(*guard) : nullptr; },
            QStringLiteral("CommissionSurveyorReport"));
        return c;
    }

    // Counts requests other than GET, so reloads don't disturb a test which claims that nothing
    // was sent.
    int writes() const {
        int n = 0;
        for (const auto& r : backend->requests())
            if (r.method != "GET") ++n;
        return n;
    }

private slots:
    void initTestCase() { installRoutes(); }
    void init() {
        // A failing QVERIFY in init() makes Qt Test skip the test function for that row, so no
        // test runs with an unset or stale backend pointer.
        QVERIFY(rig.start(this));
        backend = rig.backend;
    }
    // Qt Test calls this after failed rows as well, so one broken row doesn't leave its rig
    // running for the next.
    void cleanup() { rig.stop(); }

    // ---- Shares ----

    void shares_data() {
        // `start` is the text before the view is built and `keys` is what gets typed. `amount` is
        // the text in the amount field, grouped with dots, and `sentAmount` is the plain digits in
        // the request entry.
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("sentAmount");
        // 3000 * 50 / 100 = 1500, shown as "1.500" and sent as "1500".
        QTest::newRow("half of 3000") << qint64(3000) << "" << "50" << "50" << "1.500" << "1500";
        // 15 * 50 / 100 is 7.5, and the fraction is dropped, not rounded up to 8.
        QTest::newRow("7.5 truncated") << qint64(15) << "" << "50" << "50" << "7" << "7";
        // Guards against floating-point shares: 0.29 * 100 in double arithmetic is slightly under
        // 29 and would truncate to 28.
        QTest::newRow("29 of 100 exactly") << qint64(100) << "" << "29" << "29" << "29" << "29";
        // The total needs more than 32 bits, and a share of 100 must give it back unchanged, both
        // with its dots and without.
        QTest::newRow("all of a large total") << qint64(4239375000000) << "" << "100" << "100" << "4.239.375.000.000"
                                              << "4239375000000";
        // A lone "0" is not accepted as a share: the field empties and the amount falls to "0",
        // though the field held "40" before.
        QTest::newRow("zero refused") << qint64(3000) << "40" << "0" << "" << "0" << "0";
        // "2" and "25" are accepted on the way, and the third digit makes 251, which is above 100.
        // The field then empties instead of keeping "25", and the amount goes back to "0".
        QTest::newRow("third digit") << qint64(3000) << "" << "251" << "" << "0" << "0";
        // The leading \x01 tells shares() to type in front of the existing text, here turning "5"
        // into "05". The literal is split in two because "\x010" would be read as one hex escape,
        // swallowing the 0.
        QTest::newRow("leading zero") << qint64(3000) << "5" << "\x01" "0" << "" << "0" << "0";
    }
    void shares() {
        QFETCH(qint64, total);
        QFETCH(QString, start);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(QString, amount);
        QFETCH(QString, sentAmount);
        CrmController* c = openShares("Commission", total);
        // Set before the view exists, so the starting text arrives without a key press and the
        // request entries still hold "0".
        c->record().commissionPercentFields.at(0)->setText(start);
        CommissionSurveyorView view(*c);
        view.show();
        QCOMPARE(view.rowCount(), 2);
        InputVeltaroText* percent = view.percentField(0);
        // The marker is cut off before typing. This branch must not use retype(), which would
        // clear the text that the zero has to go in front of.
        if (keys.startsWith(u'\x01')) {
            // Typed in front of what is there.
            lineOf(percent)->setCursorPosition(0);
            QTest::keyClicks(lineOf(percent), keys.mid(1));
        } else {
            retype(percent, keys);
        }
        QCOMPARE(percent->text(), shown);
        QCOMPARE(view.amountField(0)->text(), amount);
        // Editing a surveyor takes out that entry and appends the new one, so c1, which stood
        // first, is now last and c2 has moved to the front. The size stays 2 because the entry is
        // replaced and not added.
        const QList<Json> entries = c->record().commissionRequest();
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entryText(entries.last(), "contact_id"), QString("c1"));
        // The entry carries what the field shows, so a refused percentage is stored as an empty
        // string and not as the keys typed.
        QCOMPARE(entryText(entries.last(), "commission_percent"), shown);
        QCOMPARE(entryText(entries.last(), "commission_amount"), sentAmount);
        QCOMPARE(entryText(entries.first(), "contact_id"), QString("c2"));
    }

    void sharesRowsNamesAndTotal() {
        CrmController* c = openShares("Sales Revision", 1500000);
        CommissionReportContentSurveyorView view(*c);
        QCOMPARE(view.objectName(), QString("CommissionReportContentSurveyorView"));
        QCOMPARE(view.amountField(0)->labelWidget()->text(), QString("Rizky Ramadhan"));
        // The second surveyor has no contact and so no name. Either an absent label or one with
        // empty text is accepted here.
        QCOMPARE(view.amountField(1)->labelWidget() ? view.amountField(1)->labelWidget()->text() : QString(), QString());
        // The amount is worked out from the percentage, so the percent field is the one the user
        // may edit.
        QVERIFY(view.amountField(0)->isReadOnly());
        QVERIFY(!view.percentField(0)->isReadOnly());
        QCOMPARE(view.percentField(0)->hintText(), QString("100"));
        QCOMPARE(view.totalLabel()->text(), QString("IDR 1.500.000"));
        // The same surveyor edited twice: one entry, at the end.
        view.show();
        // The order c1, c2, c1 matters: c1's second edit has to move it behind c2 again, giving
        // c2, c1. Had the entry been updated in place, c2 would be last.
        retype(view.percentField(0), "30");
        retype(view.percentField(1), "70");
        retype(view.percentField(0), "25");
        const QList<Json> entries = c->record().commissionRequest();
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entryText(entries[0], "contact_id"), QString("c2"));
        QCOMPARE(entryText(entries[1], "contact_id"), QString("c1"));
        // 1500000 * 25 / 100 = 375000, from the last percentage typed and not from the earlier 30.
        QCOMPARE(entryText(entries[1], "commission_amount"), QString("375000"));
        // A reload without approved surveyors leaves only the total.
        c->record().surveyorApproved.clear(c->record().ticket());
        // The view was built with two rows and is still the same object, so this checks that it
        // follows the record by itself when the list is emptied.
        QCOMPARE(view.rowCount(), 0);
        QVERIFY(view.totalLabel());
    }

    void sharesAreReadOnlyOutsideTheTwoStages() {
        // "Offer" is neither "Commission" nor "Sales Revision", the stages in which the other
        // tests can type into the share fields.
        CrmController* c = openShares("Offer", 3000);
        c->record().commissionPercentFields.at(0)->setText(QStringLiteral("60"));
        // A copy taken before typing, so that the final comparison covers the order of the entries
        // as well as their contents.
        const QList<Json> before = c->record().commissionRequest();
        CommissionSurveyorView view(*c);
        view.show();
        QVERIFY(view.percentField(0)->isReadOnly());
        QVERIFY(view.percentField(1)->isReadOnly());
        // Sends the key straight to the line edit. A read-only QLineEdit ignores it, so neither
        // the text nor the request entries may change.
        QTest::keyClicks(lineOf(view.percentField(0)), "5");
        QCOMPARE(view.percentField(0)->text(), QString("60"));
        QCOMPARE(c->record().commissionRequest(), before);
    }

    // ---- Minimum deposit ----

    void depositSliderAndField() {
        CrmController* c = openShares("Commission", 0);
        // Both views are built on the same controller, so the report has to follow a change made
        // in the setting view without being told by the test.
        SettingFlexileaseSettingView setting(*c);
        CommissionReportContentOfferView report(*c);
        setting.show();
        // The slider counts tenths of a percent. 309 means 30.9, and the value kept is the whole
        // part, 30.
        setting.slider()->setValue(309);  // 30.9
        QCOMPARE(c->record().depositMinValue(), 30);
        QCOMPARE(setting.field()->text(), QString("30"));
        QCOMPARE(report.valueLabel()->text(), QString("30%"));
        // The slider stays where it was put. Writing "30" into the field must not feed back and
        // pull it to 300, or dragging would jump in whole percents.
        QCOMPARE(setting.slider()->value(), 309);
        setting.slider()->setValue(0);
        QCOMPARE(c->record().depositMinValue(), 0);
        QCOMPARE(setting.field()->text(), QString("0"));
        // A value typed moves the slider.
        retype(setting.field(), "45");
        // The opposite direction: 45 typed becomes 45 * 10 = 450 on the slider, with the value and
        // the report following.
        QCOMPARE(c->record().depositMinValue(), 45);
        QCOMPARE(setting.slider()->value(), 450);
        QCOMPARE(report.valueLabel()->text(), QString("45%"));
    }

    void depositTyping_data() {
        // `value` is the stored minimum after typing. It starts at 12 in each row, so 12 in this
        // column means that the typing didn't change it.
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("value");
        // 100 is the upper bound and is still accepted, unlike 101 in the next row.
        QTest::newRow("100") << "" << "100" << "100" << 100;
        // "1" and "10" are accepted and stored on the way. The last key makes 101, which empties
        // the field, and the stored value stays at 10, the last one accepted.
        QTest::newRow("101") << "" << "101" << "" << 10;
        // The zero is refused and the field empties, but the stored value is not reset to 0. It
        // stays at 12.
        QTest::newRow("0 alone") << "" << "0" << "" << 12;
        // The shown text stays, and with it the value.
        QTest::newRow("05") << "5" << "\x01" "0" << "5" << 12;
    }
    void depositTyping() {
        QFETCH(QString, start);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(int, value);
        CrmController* c = openShares("Sales Revision", 0);
        // 12 appears in no row as typed input, so a value left alone can be told from one that was
        // written.
        c->record().depositMinValue.set(c->record().ticket(), 12);
        // The text is set before the view is built, which is why a `start` of "5" and a stored
        // value of 12 can stand side by side.
        c->record().depositMin.current()->setText(start);
        SettingFlexileaseSettingView setting(*c);
        setting.show();
        if (keys.startsWith(u'\x01')) {
            lineOf(setting.field())->setCursorPosition(0);
            QTest::keyClicks(lineOf(setting.field()), keys.mid(1));
        } else {
            retype(setting.field(), keys);
        }
        // Checked apart from the stored value because the two may differ: after "101" the field is
        // empty while the value is 10.
        QCOMPARE(setting.field()->text(), shown);
        // An emptied field keeps the last value it gave.
        QCOMPARE(c->record().depositMinValue(), value);
    }

    void depositSubmit_data() {
        QTest::addColumn<bool>("accepted");
        QTest::newRow("accepted") << true;
        QTest::newRow("refused") << false;
    }
    void depositSubmit() {
        QFETCH(bool, accepted);
        // Outside the two stages only the field is locked.
        CrmController* c = openShares("Offer", 0);
        // The slider and the submit button still work in "Offer": below, the slider writes into
        // the read-only field and the click sends the result.
        SettingFlexileaseSettingView setting(*c);
        setting.show();
        QVERIFY(setting.field()->isReadOnly());
        setting.slider()->setValue(300);
        QCOMPARE(setting.field()->text(), QString("30"));
        // Held by a shared pointer because the handler is stored in the backend and may outlive
        // this function's locals.
        auto busy = std::make_shared<bool>(false);
        QPointer<CrmController> guard = c;
        // The handler notes whether the controller was marked as submitting at the moment the
        // request arrived. Checking after the reply would be too late, since the flag has been
        // taken down by then.
        backend->onHandler("PUT", "/api/v1/lead/commission/104/update", [guard, busy, accepted](const RecordedRequest&) {
            *busy = guard && guard->shared().isSubmitting();
            return ScriptedReply::json(crm_samples::envelope(accepted, "Done"));
        });
        setting.submitButton()->click();
        // Checked straight after the click with no event loop in between, so the spinner has to
        // replace the button within the click itself. This keeps a second click from finding a
        // button to press.
        QVERIFY(setting.spinner());
        QVERIFY(!setting.submitButton());
        QTRY_VERIFY(!c->shared().isSubmitting());
        QVERIFY(*busy);
        QVERIFY(setting.submitButton());
        const auto sent = backend->requestsTo("/api/v1/lead/commission/104/update");
        QCOMPARE(sent.size(), 1);
        // The minimum goes out as text, "30", while the status is a real boolean. The extra
        // parentheses keep the commas inside the braces from being taken as separators between
        // macro arguments.
        QCOMPARE(sent[0].json, (Json{{"deposit_min", "30"}, {"deposit_status", true}}));
        QCOMPARE(snacks.contains("Proposal Update Commission Deposit Successful"), accepted);
        // The commission is reloaded only after an accepted update. A refusal sends no reload.
        QCOMPARE(backend->requestsTo("/api/v1/lead/commission/104/edit").size(), accepted ? 1 : 0);
    }

    void depositSubmitSendsAZeroButNoEmptyField() {
        CrmController* c = openShares("Commission", 0);
        SettingFlexileaseSettingView setting(*c);
        setting.show();
        // Empties the field without touching the stored value, so this shows that the submit
        // depends on the field's text and sends nothing when it is empty.
        c->record().depositMin.current()->setText(QString());
        setting.submitButton()->click();
        QCOMPARE(writes(), 0);
        setting.slider()->setValue(0);
        setting.slider()->setValue(5);  // 0.5: still 0
        QCOMPARE(setting.field()->text(), QString("0"));
        // "0" counts as a filled field here although a "0" typed by hand is refused, so zero can
        // be reached with the slider.
        setting.submitButton()->click();
        QTRY_COMPARE(backend->requestsTo("/api/v1/lead/commission/104/update").size(), 1);
        QCOMPARE(backend->requestsTo("/api/v1/lead/commission/104/update")[0].json["deposit_min"], Json("0"));
    }

    // ---- Commission Submit ----

    void commissionChecks_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("deposit");
        QTest::addColumn<QString>("message");
        const QString percent = "The total commission percentage given should not be more or less than 100%";
        // The empty message stands for a passed check: the dialog must open and no snackbar may
        // appear.
        QTest::newRow("60 + 40") << "60" << "40" << true << "";
        // 60 + 30 = 90 is short of 100 and the next row's 110 is over it. Both get the same
        // message, so the sum has to be exactly 100.
        QTest::newRow("60 + 30") << "60" << "30" << true << percent;
        QTest::newRow("60 + 50") << "60" << "50" << true << percent;
        // An empty field counts as 0, giving 100 + 0 = 100, so one surveyor may take the whole
        // commission.
        QTest::newRow("100 + empty") << "100" << "" << true << "";
        QTest::newRow("no deposit") << "60" << "40" << false << "Waiting for the administrator set a minimum deposit flexilease";
        // Both conditions fail in this row and only the deposit message is expected, which pins
        // the order: the deposit is checked before the percentages.
        QTest::newRow("no deposit, 60 + 30")
            << "60" << "30" << false << "Waiting for the administrator set a minimum deposit flexilease";
    }
    void commissionChecks() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, deposit);
        QFETCH(QString, message);
        CrmController* c = openCommissionPage("Commission");
        // These changes come after the page was opened, so the press has to read the current
        // values and not those from when the page was built.
        c->record().depositStatus.set(c->record().ticket(), deposit);
        c->record().commissionPercentFields.at(0)->setText(first);
        c->record().commissionPercentFields.at(1)->setText(second);
        // Route ids tell whether something was opened on top: the same id afterwards means that no
        // dialog appeared.
        const int page = qb::Navigator::instance().currentRouteId();
        click("commissionSubmit");
        if (message.isEmpty()) {
            QVERIFY(qb::Navigator::instance().isDialog(qb::Navigator::instance().currentRouteId()));
            QCOMPARE(top<QLabel>("dialogTitle") ? top<QLabel>("dialogTitle")->text() : QString(),
                     QString("Are you sure to submit commission this lead?"));
            QVERIFY(snacks.isEmpty());
        } else {
            QCOMPARE(qb::Navigator::instance().currentRouteId(), page);
            QTRY_COMPARE(snacks, QStringList{message});
        }
        // Holds for the passing rows too, since opening the dialog must not send anything before
        // it is confirmed.
        QCOMPARE(writes(), 0);
    }

    void commissionWithoutSurveyorsAsksForTheTotal() {
        CrmController* c = openCommissionPage("Commission");
        // With no fields the sum is 0, which is not 100, so an empty list is refused like any
        // other wrong total and does not pass for having nothing to check.
        c->record().commissionPercentFields.clear(c->record().ticket());
        // press() returns the route id of the dialog it opened, or 0 when a check stopped it.
        QCOMPARE(CommissionSubmitArea::press(c), 0);
        QTRY_COMPARE(snacks, QStringList{"The total commission percentage given should not be more or less than 100%"});
    }

    void commissionSubmitIsGreyWithoutPictures() {
        CrmController* c = openCommissionPage("Commission");
        // Done while the page is open, so the red button has to give way to the grey one without a
        // reopening. The two have different object names, which is how the tests tell them apart.
        c->record().proposedInstallation.clear(c->record().ticket());
        QVERIFY(!top("commissionSubmit"));
        const int page = qb::Navigator::instance().currentRouteId();
        // The grey button is still a clickable button. A click on it must neither open a dialog
        // nor show a message.
        click("commissionSubmitIncomplete");
        QCOMPARE(qb::Navigator::instance().currentRouteId(), page);
        QVERIFY(snacks.isEmpty());
        // The spinner stands in while the host is busy.
        c->shared().isSubmitting = true;
        QVERIFY(top("commissionSubmitting"));
        QVERIFY(!top("commissionSubmitIncomplete"));
    }

    void commissionInAnotherStageDoesNothing() {
        // The record is complete and the red button is there, yet this stage has no submit of its
        // own, so the press must end without a dialog, message or request.
        CrmController* c = openCommissionPage("Commission Revision");
        const int page = qb::Navigator::instance().currentRouteId();
        click("commissionSubmit");
        QCOMPARE(qb::Navigator::instance().currentRouteId(), page);
        QVERIFY(snacks.isEmpty());
        QCOMPARE(writes(), 0);
        (void)c;
    }

    // The happy paths through the dialog: the dialog closes at once, the page once the submit is
    // taken.
    void commissionConfirmed_data() {
        // `save` is the request that stores the shares and `submit` the one that follows it. The
        // lead uses id 104 and the sales revision uses bid id 88.
        QTest::addColumn<QString>("stage");
        QTest::addColumn<QString>("save");
        QTest::addColumn<QString>("submit");
        QTest::newRow("commission") << "Commission" << "/api/v1/lead/commission/surveyor/104/update"
                                    << "/api/v1/lead/commission/104/submit";
        QTest::newRow("sales revision") << "Sales Revision" << "/api/v1/bid/sales_revision/88/update"
                                        << "/api/v1/bid/sales_revision/88/submit";
    }
    void commissionConfirmed() {
        QFETCH(QString, stage);
        QFETCH(QString, save);
        QFETCH(QString, submit);
        backend->onJson("POST", submit, crm_samples::envelope(true, "Done"));
        backend->onJson("PUT", save, crm_samples::envelope(true, "Done"));
        // The reload of the bid is answered with a refusal, so it can't replace the shares
        // prepared by the test.
        backend->onJson("GET", "/api/v1/bid/88/show", crm_samples::envelope(false, "Gone"));
        // Holding the submit's reply freezes the sequence between sending and answering, so the
        // test can look at the page while the request is still open.
        backend->hold("POST", submit);
        CrmController* c = openCommissionPage(stage);
        // Copied before the press, as the value the saved body must match whatever happens to the
        // record afterwards.
        const Json shares = crmrecord::asArray(c->record().commissionRequest());
        auto& nav = qb::Navigator::instance();
        const int page = nav.currentRouteId();
        const int depth = nav.depth();
        const int dialog = CommissionSubmitArea::press(c);
        QVERIFY(dialog);
        click("dialogFilledButton");
        // Compared with no waiting, so the dialog has to close within the click and not when the
        // requests finish.
        QVERIFY(!nav.contains(dialog));
        // The page waits for the submit's reply.
        QTRY_COMPARE(backend->heldCount(), qsizetype(1));
        QCOMPARE(nav.currentRouteId(), page);
        QCOMPARE(nav.depth(), depth);
        // Holding ends before the release, so later requests to this path are answered normally.
        backend->stopHolding();
        backend->releaseAll();
        QTRY_VERIFY(!nav.contains(page));
        // The two stages end differently. A lead moves the menu to index 1 and shows one message.
        // A sales revision shows a message for the saved shares and another for the submit.
        if (stage == u"Commission") {
            QTRY_COMPARE(c->menu().menuIndex(), 1);
            QTRY_VERIFY(!c->shared().isSubmitting());
            QCOMPARE(snacks, QStringList{"Submit Commission Successful"});
        } else {
            QTRY_COMPARE(snacks, (QStringList{"Update Commision Sales Revision Successful", "Submit Sales Revision Successful"}));
        }
        QCOMPARE(backend->requestsTo(save).size(), 1);
        QCOMPARE(backend->requestsTo(save)[0].json["commission"], shares);
        QCOMPARE(backend->requestsTo(submit).size(), 1);
        // A successful submit leaves the local stage as it was. Closing the page is what ends the
        // flow.
        QCOMPARE(c->shared().statusSub(), stage);
        // One level fewer: the commission page is gone and the screen below it remains.
        QCOMPARE(nav.depth(), depth - 1);
    }

    // A submit refused, or without a reply, keeps the page with the shares as typed and says so
    // once.
    void refusedSubmitKeepsThePage_data() {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QStringList>("shown");
        const QString revised = "Update Commision Sales Revision Successful";
        // Crosses the two stages with three outcomes, making six rows named after both.
        for (const char* stage : {"Commission", "Sales Revision"}) {
            // Saving the shares of a sales revision reports its own success before the submit
            // runs, so that message comes ahead of the error. For a lead the saving step is silent
            // when it succeeds.
            const QStringList before = QString::fromLatin1(stage) == u"Commission" ? QStringList{} : QStringList{revised};
            QTest::addRow("%s, refused", stage) << stage << "refused" << before + QStringList{"Lead is locked"};
            QTest::addRow("%s, server error", stage) << stage << "server error" << before + QStringList{qb::kUnknownNetworkError};
            QTest::addRow("%s, dropped", stage) << stage << "dropped" << before + QStringList{qb::kUnknownNetworkError};
        }
    }
    void refusedSubmitKeepsThePage() {
        QFETCH(QString, stage);
        QFETCH(QString, outcome);
        QFETCH(QStringList, shown);
        const bool lead = stage == u"Commission";
        const QString save = lead ? "/api/v1/lead/commission/surveyor/104/update" : "/api/v1/bid/sales_revision/88/update";
        const QString submit = lead ? "/api/v1/lead/commission/104/submit" : "/api/v1/bid/sales_revision/88/submit";
        backend->onJson("PUT", save, crm_samples::envelope(true, "Done"));
        // The reloads after the saved shares bring nothing new over what was typed.
        backend->onJson("GET", "/api/v1/lead/commission/104/edit", crm_samples::envelope(false, "Gone"));
        backend->onJson("GET", "/api/v1/bid/88/show", crm_samples::envelope(false, "Gone"));
        // "refused" is a 200 whose envelope says no, and its message is shown to the user. "server
        // error" sends the same body with status 500, and there the general network message is
        // expected instead. "dropped" gives no reply at all.
        if (outcome == u"dropped") backend->on("POST", submit, ScriptedReply::dropped());
        else backend->onJson("POST", submit, crm_samples::envelope(false, "Lead is locked"), outcome == u"refused" ? 200 : 500);
        CrmController* c = openCommissionPage(stage);
        auto& nav = qb::Navigator::instance();
        const int page = nav.currentRouteId();
        const int depth = nav.depth();
        CommissionSubmitArea::press(c);
        click("dialogFilledButton");
        QTRY_COMPARE(snacks, shown);
        // The flag must come down after a failure as well. Otherwise the spinner would stay and
        // the red button checked below could not return.
        QTRY_VERIFY(!c->shared().isSubmitting());
        QVERIFY(!backend->requestsTo(submit).isEmpty());
        QCOMPARE(nav.currentRouteId(), page);
        QCOMPARE(nav.depth(), depth);
        // The typed shares must survive, so the user can press again without entering them anew.
        QCOMPARE(c->record().commissionPercentFields.at(0)->text(), QString("60"));
        QCOMPARE(c->record().commissionPercentFields.at(1)->text(), QString("40"));
        QVERIFY(top("commissionSubmit"));
        QCOMPARE(c->menu().menuIndex(), 0);
        QCOMPARE(c->shared().statusSub(), stage);
    }

    void refusedSharesStopTheSubmit_data() {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<QString>("save");
        QTest::addColumn<QString>("submit");
        QTest::addColumn<QString>("shown");
        QTest::newRow("commission") << "Commission" << "/api/v1/lead/commission/surveyor/104/update"
                                    << "/api/v1/lead/commission/104/submit" << "Update Commission Unsuccessful";
        QTest::newRow("sales revision") << "Sales Revision" << "/api/v1/bid/sales_revision/88/update"
                                        << "/api/v1/bid/sales_revision/88/submit"
                                        << "Update Commision Sales Revision Unsuccessful";
    }
    void refusedSharesStopTheSubmit() {
        QFETCH(QString, stage);
        QFETCH(QString, save);
        QFETCH(QString, submit);
        QFETCH(QString, shown);
        backend->onJson("PUT", save, crm_samples::envelope(false, "Refused"));
        CrmController* c = openCommissionPage(stage);
        // Calls the submit functions directly, past the checks and the dialog, and waits for the
        // result through finish().
        QVERIFY(finish(stage == u"Commission" ? CommissionSubmitArea::submitCommission(c)
                                              : CommissionSubmitArea::submitSalesRevision(c)));
        QCOMPARE(backend->requestsTo(save).size(), 1);
        // The save must succeed before the submit is sent. Otherwise the backend would be asked to
        // submit shares that it had just refused to store.
        QVERIFY(backend->requestsTo(submit).isEmpty());
        QTRY_COMPARE(snacks, QStringList{shown});
        QCOMPARE(c->menu().menuIndex(), 0);
        QCOMPARE(c->shared().statusSub(), stage);
    }

    void commissionCancelSendsNothing() {
        CrmController* c = openCommissionPage("Sales Revision");
        auto& nav = qb::Navigator::instance();
        const int page = nav.currentRouteId();
        const int dialog = CommissionSubmitArea::press(c);
        // The dialog's wording depends on the stage: this one speaks of a proposal revision, while
        // the one for "Commission" speaks of a lead.
        QCOMPARE(top<QLabel>("dialogTitle") ? top<QLabel>("dialogTitle")->text() : QString(),
                 QString("Are you sure to submit commission this proposal revision?"));
        click("dialogOutlinedButton");
        QVERIFY(!nav.contains(dialog));
        QCOMPARE(nav.currentRouteId(), page);
        QCOMPARE(writes(), 0);
    }

    // ---- Proposal Submit and Revise ----

    void proposalButtons_data() {
        QTest::addColumn<bool>("direct");
        QTest::addColumn<bool>("costs");
        QTest::addColumn<bool>("engineers");
        QTest::addColumn<bool>("pictures");
        QTest::addColumn<bool>("files");
        QTest::addColumn<QString>("stage");
        // "red" is the working submit button, "grey" the one shown for an incomplete proposal, and
        // an empty text means that neither is there.
        QTest::addColumn<QString>("submit");  // "red", "grey" or ""
        QTest::addColumn<bool>("revise");
        // Costs are required for an indirect product only. The same gap in "direct without costs"
        // below still gives the red button.
        QTest::newRow("indirect without costs") << false << false << true << true << true << "Proposal" << "grey" << true;
        QTest::newRow("indirect complete") << false << true << true << true << true << "Proposal" << "red" << true;
        QTest::newRow("direct without costs") << true << false << true << true << true << "Proposal" << "red" << true;
        QTest::newRow("no report files") << true << true << true << true << false << "Proposal" << "grey" << true;
        QTest::newRow("no report files, revision")
            << true << true << true << true << false << "Proposal Revision" << "grey" << false;
        // Grey is shown for an incomplete proposal in this stage too, while the complete one in
        // the last row shows no button. Completeness is thus decided before the stage.
        QTest::newRow("no report files, commission") << true << true << true << true << false << "Commission" << "grey"
                                                     << false;
        QTest::newRow("no engineers") << true << true << false << true << true << "Proposal" << "grey" << true;
        QTest::newRow("no pictures") << true << true << true << false << true << "Proposal" << "grey" << true;
        // The submit button belongs to both proposal stages, but revising is offered in "Proposal"
        // alone.
        QTest::newRow("revision complete") << false << true << true << true << true << "Proposal Revision" << "red" << false;
        QTest::newRow("complete in Commission") << true << true << true << true << true << "Commission" << "" << false;
    }
    void proposalButtons() {
        QFETCH(bool, direct);
        QFETCH(bool, costs);
        QFETCH(bool, engineers);
        QFETCH(bool, pictures);
        QFETCH(bool, files);
        QFETCH(QString, stage);
        QFETCH(QString, submit);
        QFETCH(bool, revise);
        CrmController* c = rig.openCrm();
        c->shared().statusSub.set(c->shared().ticket(), stage);
        fill(c, direct, costs, engineers, pictures, files);
        // The widget is built on its own without a page, so the buttons are searched for inside it
        // and not with top().
        ProposalStageActions actions(*c);
        QCOMPARE(bool(actions.findChild<QWidget*>("proposalRevise")), revise);
        QCOMPARE(bool(actions.findChild<QWidget*>("proposalSubmit")), submit == u"red");
        QCOMPARE(bool(actions.findChild<QWidget*>("proposalSubmitIncomplete")), submit == u"grey");
        // The spinner takes the submit button's place in every row, even where there was no button
        // before. Revise is not affected by it.
        c->shared().isSubmitting = true;
        QVERIFY(actions.findChild<QWidget*>("proposalSubmitting"));
        QVERIFY(!actions.findChild<QWidget*>("proposalSubmit"));
        QVERIFY(!actions.findChild<QWidget*>("proposalSubmitIncomplete"));
        QCOMPARE(bool(actions.findChild<QWidget*>("proposalRevise")), revise);
    }

    void approvalThroughTheDialog() {
        CrmController* c = openProposal("Lead", "Proposal", true);
        auto& nav = qb::Navigator::instance();
        const int page = nav.currentRouteId();
        const int depth = nav.depth();
        click("proposalSubmit");
        QCOMPARE(top<QLabel>("dialogTitle") ? top<QLabel>("dialogTitle")->text() : QString(),
                 QString("Are you sure to approval this lead?"));
        click("dialogFilledButton");
        // The proposal page gives way to the commission page only once the approval is taken.
        QTRY_COMPARE(nav.currentName(), QString("CommissionSurveyorReport"));
        QVERIFY(!nav.contains(page));
        // The depth is unchanged because one page closed and another opened. In approval(), where
        // approve() is called without the dialog, the commission page is added on top instead.
        QCOMPARE(nav.depth(), depth);
        QCOMPARE(c->shared().statusSub(), QString("Commission"));
        QCOMPARE(qobject_cast<CommissionSurveyorReport*>(nav.currentWidget())->appBarTitle(), QString("Lead Commision"));
        QCOMPARE(backend->requestsTo("/api/v1/lead/proposal/103/approve").size(), 1);
        QCOMPARE(snacks, QStringList{"Proposal Approve Successful"});
    }

    void approval_data() {
        QTest::addColumn<bool>("direct");
        QTest::addColumn<bool>("costAccepted");
        QTest::addColumn<bool>("approveAccepted");
        QTest::addColumn<QStringList>("writes");
        QTest::addColumn<bool>("movesOn");
        QTest::addColumn<int>("approveStatus");
        QTest::addColumn<QStringList>("shown");
        // Each entry holds the method and the path, so comparing the lists checks which requests
        // were sent and in what order.
        const QString cost = "PUT /api/v1/lead/cost/103/update", approve = "POST /api/v1/lead/proposal/103/approve";
        const QString approved = "Proposal Approve Successful", discounted = "Update Discount Successful";
        QTest::newRow("direct") << true << true << true << QStringList{approve} << true << 200 << QStringList{approved};
        // An indirect product stores its costs before the approval is asked for, so there are two
        // requests and two messages. A direct one goes straight to the approval.
        QTest::newRow("indirect") << false << true << true << QStringList{cost, approve} << true << 200
                                  << QStringList{discounted, approved};
        QTest::newRow("approve refused") << true << true << false << QStringList{approve} << false << 200
                                         << QStringList{"Refused"};
        QTest::newRow("indirect, approve refused") << false << true << false << QStringList{cost, approve} << false
                                                   << 200 << QStringList{discounted, "Refused"};
        // The reply body says "Refused" here as well, but with status 500 the general network
        // message is shown in its place.
        QTest::newRow("approve fails on the server") << true << true << false << QStringList{approve} << false << 500
                                                     << QStringList{qb::kUnknownNetworkError};
        // The approval would have been accepted, yet it must not be sent once the cost update was
        // refused.
        QTest::newRow("cost refused") << false << false << true << QStringList{cost} << false << 200
                                      << QStringList{"Update Discount Unsuccessful"};
    }
    // A refused or failed step keeps the proposal page open and says so once.
    void approval() {
        QFETCH(bool, direct);
        QFETCH(bool, costAccepted);
        QFETCH(bool, approveAccepted);
        // This local hides the member function writes(), which is why the requests are gathered by
        // hand further down.
        QFETCH(QStringList, writes);
        QFETCH(bool, movesOn);
        QFETCH(int, approveStatus);
        QFETCH(QStringList, shown);
        backend->onJson("PUT", "/api/v1/lead/cost/103/update", crm_samples::envelope(costAccepted, "Done"));
        backend->onJson("POST", "/api/v1/lead/proposal/103/approve",
                        crm_samples::envelope(approveAccepted, approveAccepted ? "Done" : "Refused"), approveStatus);
        CrmController* c = openProposal("Lead", "Proposal", direct);
        auto& nav = qb::Navigator::instance();
        const int depth = nav.depth();
        const int page = nav.currentRouteId();
        QVERIFY(finish(ProposalStageActions::approve(c)));
        QCOMPARE(snacks, shown);
        if (!movesOn) QCOMPARE(nav.currentRouteId(), page);
        QStringList sent;
        for (const auto& r : backend->requests())
            if (r.method != "GET") sent << r.method + " " + r.path;
        QCOMPARE(sent, writes);
        QCOMPARE(c->shared().statusSub(), QString(movesOn ? "Commission" : "Proposal"));
        // approve() pushes the commission page and leaves the proposal page open below it, hence
        // one level more. A failed step leaves the depth alone.
        QCOMPARE(nav.depth(), movesOn ? depth + 1 : depth);
        QCOMPARE(nav.currentName() == u"CommissionSurveyorReport", movesOn);
    }

    void revisionOfABid_data() {
        QTest::addColumn<bool>("costAccepted");
        QTest::addColumn<bool>("submitAccepted");
        QTest::addColumn<QStringList>("shown");
        const QString costStored = "Update Product Revision Successful";
        QTest::newRow("accepted") << true << true << QStringList{costStored, "Submit Proposal Revision Successful"};
        QTest::newRow("cost refused") << false << true << QStringList{"Update Product Revision Unsuccessful"};
        QTest::newRow("submit refused") << true << false << QStringList{costStored, "Refused"};
    }
    void revisionOfABid() {
        QFETCH(bool, costAccepted);
        QFETCH(bool, submitAccepted);
        QFETCH(QStringList, shown);
        // Both steps have to succeed, and the cost update comes first: when it is refused, the
        // submit is not sent even in the row where it would be accepted.
        const bool movesOn = costAccepted && submitAccepted;
        const QString cost = "/api/v1/bid/proposal_revision/88/cost/update", submit = "/api/v1/bid/proposal_revision/88/submit";
        backend->onJson("PUT", cost, crm_samples::envelope(costAccepted, "Done"));
        backend->onJson("POST", submit, crm_samples::envelope(submitAccepted, submitAccepted ? "Done" : "Refused"));
        backend->onJson("GET", "/api/v1/bid/88/show", crm_samples::envelope(false, "Gone"));
        CrmController* c = openProposal("Bid", "Proposal Revision", false);
        QVERIFY(!top("proposalRevise"));
        const int page = qb::Navigator::instance().currentRouteId();
        click("proposalSubmit");
        QCOMPARE(top<QLabel>("dialogTitle") ? top<QLabel>("dialogTitle")->text() : QString(),
                 QString("Are you sure revision this proposal?"));
        // Closes the dialog without choosing a button, so that finishRevision() can be run
        // directly and waited for.
        qb::Navigator::instance().popRoute(qb::Navigator::instance().currentRouteId());
        QVERIFY(finish(ProposalStageActions::finishRevision(c)));
        QTRY_COMPARE(snacks, shown);  // the second snackbar waits behind the first
        if (!movesOn) QCOMPARE(qb::Navigator::instance().currentRouteId(), page);
        QCOMPARE(backend->requestsTo(cost).size(), 1);
        // The discount was typed as the text "5" and must be sent as a JSON number, not as a
        // string.
        QCOMPARE(backend->requestsTo(cost)[0].json["discount_percent"], Json(5));
        QCOMPARE(backend->requestsTo(submit).size(), costAccepted ? 1 : 0);
        // The lead cost update is not asked for a bid.
        QVERIFY(backend->requestsTo("/api/v1/lead/cost/103/update").isEmpty());
        QCOMPARE(c->shared().statusSub(), QString(movesOn ? "Sales Revision" : "Proposal Revision"));
        auto& nav = qb::Navigator::instance();
        QCOMPARE(nav.currentName() == u"CommissionSurveyorReport", movesOn);
        // The commission page takes its title from the stage: "Sales Revision" here, and "Lead
        // Commision" after a lead's approval.
        if (movesOn) QCOMPARE(qobject_cast<CommissionSurveyorReport*>(nav.currentWidget())->appBarTitle(), QString("Sales Revision"));
    }

    void reviseOpensTheLeadDetail() {
        CrmController* c = openProposal("Lead", "Proposal", true);
        click("proposalRevise");
        QCOMPARE(top<QLabel>("dialogTitle") ? top<QLabel>("dialogTitle")->text() : QString(),
                 QString("Are you sure to revise this lead?"));
        click("dialogFilledButton");
        // The stage changes once the reply has come, so this waits. The lead detail is then
        // expected to be the top page already.
        QTRY_COMPARE(c->shared().statusSub(), QString("Draft"));
        QCOMPARE(backend->requestsTo("/api/v1/lead/proposal/103/revise").size(), 1);
        // The cast gives null when another page is on top, which the check below turns into a
        // clear failure before the title is read.
        auto* detail = qobject_cast<LeadDetail*>(qb::Navigator::instance().currentWidget());
        QVERIFY(detail);
        QCOMPARE(detail->appBar()->titleLabel()->text(), QString("Lead Details"));
    }

    void aRefusedReviseKeepsTheProposalPage_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("shown");
        // Both rows send the same envelope. With status 200 its message reaches the user, and with
        // 500 the general network message does.
        QTest::newRow("refused") << 200 << "Lead is locked";
        QTest::newRow("server error") << 500 << qb::kUnknownNetworkError;
    }
    void aRefusedReviseKeepsTheProposalPage() {
        QFETCH(int, status);
        QFETCH(QString, shown);
        backend->onJson("POST", "/api/v1/lead/proposal/103/revise", crm_samples::envelope(false, "Lead is locked"), status);
        CrmController* c = openProposal("Lead", "Proposal", true);
        auto& nav = qb::Navigator::instance();
        const int page = nav.currentRouteId();
        click("proposalRevise");
        click("dialogFilledButton");
        // Waiting for the request first shows that the revise was really sent, so the unchanged
        // page and stage come from the refusal and not from a click that did nothing.
        QTRY_COMPARE(backend->requestsTo("/api/v1/lead/proposal/103/revise").size(), 1);
        QTRY_COMPARE(snacks, QStringList{shown});
        QCOMPARE(nav.currentRouteId(), page);
        QCOMPARE(c->shared().statusSub(), QString("Proposal"));
    }

    void cancelInEachProposalDialog_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("stage");
        QTest::addColumn<QString>("button");
        QTest::newRow("approval") << "Lead" << "Proposal" << "proposalSubmit";
        QTest::newRow("revision") << "Bid" << "Proposal Revision" << "proposalSubmit";
        QTest::newRow("revise") << "Lead" << "Proposal" << "proposalRevise";
    }
    void cancelInEachProposalDialog() {
        QFETCH(QString, kind);
        QFETCH(QString, stage);
        QFETCH(QString, button);
        // The product is indirect, but its costs are filled in, so the submit button is the
        // working one in the rows that click it.
        CrmController* c = openProposal(kind, stage, false);
        auto& nav = qb::Navigator::instance();
        const int page = nav.currentRouteId();
        // The temporary byte array lives until the end of the full expression, so the pointer
        // stays valid for the whole call.
        click(button.toLatin1().constData());
        // Makes sure that a dialog did open. Without this, the page being on top after the cancel
        // would prove nothing.
        QVERIFY(nav.currentRouteId() != page);
        click("dialogOutlinedButton");
        QCOMPARE(nav.currentRouteId(), page);
        QCOMPARE(c->shared().statusSub(), stage);
        QCOMPARE(writes(), 0);
    }
};

// The class uses Q_OBJECT and is defined in a .cpp file, so the moc output has to be included
// here, after the class is complete.
QB_TEST(CommissionStageActionsTest)
#include "commission_stage_actions_test.moc"
