// The "Others" subjects pages: the empty box and where "Add Others" shows, the remove rule and the
// removal of the bound subject, the add-subject dialog with its upload and unsaved-files alert,
// the report page's differences and the lazily made list.
#include "await_task.h"
#include "building_report_test_host.h"
#include "crm_fixture.h"
#include "datalayers/models/crm/building_detail.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/organism/global/global_app_bar.h"
#include "infrastructure/component/atom/textfield/text_editing_controller.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/atom/cardsubcategory/card_sub_category_report.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/survey_picture_other_image_report_view.h"
#include "infrastructure/component/molekul/crm/view/surveyview/atom/cardsubcategory/card_sub_category.h"
#include "infrastructure/component/molekul/crm/view/surveyview/survey_picture_other_image_view.h"
#include "platform/desktop.h"
#include "presentation/crm/controllers/crm_grid_state.h"
#include "presentation/crm/controllers/crm_project_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "presentation/crm/controllers/crm_survey_state.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QLabel>
#include <QScrollBar>
#include <QTemporaryDir>

using qb::Json;
using namespace crmfixture;

namespace {

// Lead 104 and building b1 are the ids openLead() puts in the state. Change them in both places,
// or the page asks for a path that has no answer here.
const QString kOthersList = "/api/v1/lead/others/104/b1";
const QString kOthersStore = "/api/v1/lead/others/104/b1/store";
// Compared whole with the snack in submit(). The refused answer there carries the message "Done",
// so this text has to come from the client and not from the reply.
const QString kUploadFailedText =
    "Unable to upload picture: The file size exceeds the maximum limit. Please choose a smaller file size and try again";

// A subject as the list endpoint sends it, used to answer a reload. othersDatum() below is the
// counterpart for tests that put the model straight into the state.
Json othersSubject(const char* id, const char* title, const char* creator) {
    return Json{{"id", id}, {"subject", title}, {"notes", "Catatan"}, {"created_by", creator}, {"files", Json::array()}};
}

// An empty id is left at its default instead of being set to an empty string, while an empty
// creator is assigned as it is. Notes are never set, which is why removeRule() finds the text
// "null" on the card.
crm::other_detail::Datum othersDatum(const QString& id, const QString& title, const QString& creator) {
    crm::other_detail::Datum d;
    if (!id.isEmpty()) d.id = id;
    d.subject = title;
    d.createdBy = creator;
    return d;
}

// Looked up afresh on each call, because pushing or closing a dialog changes what is on top. After
// a click that closes a dialog this gives the page beneath it.
QWidget* othersCurrent() { return qb::Navigator::instance().currentWidget(); }

// Searches the top page only. The add dialog and its alert use the same button names, so the
// search must not reach what lies below. A missing button gives null, which most callers
// dereference without a check.
QAbstractButton* othersButton(const char* name) { return othersCurrent()->findChild<QAbstractButton*>(name); }

// Takes the place of the native file chooser. It answers at once with whatever the test put in
// files, ignoring the filter arguments; an empty list plays the part of a cancelled choice.
struct OthersPicker : qb::Desktop {
    QStringList files;
    int asked = 0;
    QStringList pickFiles(QWidget*, const QString&, const QStringList&, bool) override {
        ++asked;
        return files;
    }
};

}  // namespace

// Drives the real controller and pages against a fake backend. A test calls openLead() first,
// fills any state it needs, then push() and perhaps openDialog(). Results are read from the top
// widget, the controller state, the recorded requests and the rig's snacks.
class SurveyOthersPageTest : public QObject {
    Q_OBJECT
    SnackRig rig;
    // Taken from the rig after each start, so use it only between init() and cleanup().
    FakeBackend* backend = nullptr;
    // Installed in qb::Desktop by address, so it has to stay a member; a local in init() would be
    // gone before the first pick.
    OthersPicker picker;
    QTemporaryDir dir;
    // Full paths in the fixed order picture, video, document. Tests take the first n with mid(0,
    // n), so reordering them changes the expected names and tile kinds.
    QStringList files;

    // Brings the state to where the Others page can be built: user 7 signed in, lead 104, building
    // b1, the given stage. Subjects created by "7" therefore count as the user's own unless a test
    // changes idCreated afterwards.
    CrmController* openLead(const QString& stage, const QString& role = "Sales") {
        signIn(role, "7");
        CrmController* c = rig.openCrm(role);
        c->shared().leadId.set(c->shared().ticket(), "104");
        c->shared().isStatusCRM.set(c->shared().ticket(), "Lead");
        c->shared().statusSub.set(c->shared().ticket(), stage);
        c->survey().buildingId.set(c->survey().ticket(), "b1");
        c->survey().nameCategorySurvey.set(c->survey().ticket(), "Others");
        crm::building_detail::BuildingDetail b;
        b.name = "Gedung Utama";
        c->survey().buildingDetail.set(c->survey().ticket(), b);
        return c;
    }
    // Goes through the navigator so that the dialogs land above the page and othersCurrent() finds
    // both. The result is null if something other than this page ends up on top.
    SurveyPictureOtherImageView* push(CrmController* c) {
        qb::Navigator::instance().pushPage([c] { return new SurveyPictureOtherImageView(c, "Lead Survey"); });
        return qobject_cast<SurveyPictureOtherImageView*>(othersCurrent());
    }
    // The add-subject dialog opened from the page's button.
    QWidget* openDialog(QWidget* page) {
        // The page shows one of two buttons: the one in the empty box, or the one beside the
        // section once there are subjects. Where neither is offered the result is null.
        auto* add = page->findChild<QAbstractButton*>("othersAddEmpty");
        if (!add) add = page->findChild<QAbstractButton*>("othersAddTop");
        if (!add) return nullptr;
        add->click();
        // If the click opened nothing, this is the page itself and not null, so a later lookup of
        // a dialog field is what fails.
        return othersCurrent();
    }
    // Keeps only the file parts, in the order they were sent, so callers can check the order as
    // well as the names.
    QStringList storedFileNames(const RecordedRequest& r) const {
        QStringList out;
        for (const auto& p : r.parts)
            if (p.name == u"images[]") out << p.fileName;
        return out;
    }

private slots:
    // Runs once for the whole class: the files are only read by the tests, so they can be shared.
    // What a test may change is reset in init().
    void initTestCase() {
        installRoutes();
        QVERIFY(dir.isValid());
        for (const char* name : {"atap.jpg", "keliling.mp4", "laporan.pdf"}) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The content is just the file name as text. The kinds expected in pickedTiles() can
            // therefore come from the extension alone, not from real media data.
            f.write(name);
            files << f.fileName();
        }
    }
    void init() {
        // Has to come first, since the backend pointer below is read from the started rig.
        QVERIFY(rig.start(this));
        backend = rig.backend;
        // Clears the file list and the call count in place; the address stays the same. Without
        // it, the count of 3 in pickedTiles() would depend on which tests ran before.
        picker = OthersPicker{};
        qb::Desktop::setInstance(&picker);
        // A reload gets an empty list unless the test registers another answer for the same path,
        // as removal() does.
        backend->onJson("GET", kOthersList, crm_samples::envelope(true, "OK", Json::array()));
    }
    void cleanup() {
        // The singleton must not keep pointing into this object once the test is over.
        qb::Desktop::setInstance(nullptr);
        rig.stop();
    }

    // ---- the page ----

    void emptyBox_data() {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<bool>("adds");
        QTest::newRow("Survey") << "Survey" << true;
        QTest::newRow("Proposal") << "Proposal" << false;
    }
    void emptyBox() {
        QFETCH(QString, stage);
        QFETCH(bool, adds);
        CrmController* c = openLead(stage);
        SurveyPictureOtherImageView* page = push(c);
        QVERIFY(page);
        QCOMPARE(page->appBar()->titleLabel()->text(), QString("Lead Survey / Survey Result / Others"));
        QVERIFY(page->findChild<QWidget*>("othersEmpty"));
        QCOMPARE(page->findChild<QLabel*>("othersEmptyTitle")->text(), QString("There are no field to fill"));
        QCOMPARE(page->findChild<QLabel*>("othersEmptyText")->text(),
                 QString("Please add the form first to complete the survey if needed "));
        // The box itself shows in both stages; only its button depends on the stage.
        QCOMPARE(page->findChild<QWidget*>("othersAddEmpty") != nullptr, adds);
        // While the list is empty the section button must stay away, or the page would offer the
        // same action twice.
        QVERIFY(!page->findChild<QWidget*>("othersAddTop"));
        QCOMPARE(page->findChild<QLabel*>("othersBuildingName")->text(), QString("Gedung Utama"));
    }

    // Same stages and same expected result as for the empty box, so a new stage is added in one
    // place for both.
    void sectionButton_data() { emptyBox_data(); }
    // Beside at least one subject, in "Survey" only.
    void sectionButton() {
        QFETCH(QString, stage);
        QFETCH(bool, adds);
        CrmController* c = openLead(stage);
        // Filled before the page is pushed, so the checks need no wait for a reply.
        c->survey().otherBuildingSurvey.assign(c->survey().ticket(), {othersDatum("o1", "Pagar", "7")});
        SurveyPictureOtherImageView* page = push(c);
        QCOMPARE(page->findChild<QWidget*>("othersAddTop") != nullptr, adds);
        QVERIFY(!page->findChild<QWidget*>("othersEmpty"));
        QCOMPARE(page->list()->rows().size(), 1);
    }

    // Read together, the rows say: Administrator suffices by itself; otherwise creator and user
    // must be equal and not empty. "7" and "7" passes, "5" and "7" fails, and two empty ids fail
    // although they are equal. The fourth row shows that a matching creator is not enough when the
    // subject has no id.
    void removeRule_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("creator");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("user");  // the signed-in user's id
        QTest::addColumn<bool>("removes");
        QTest::newRow("creator") << "o1" << "7" << "Sales" << "7" << true;
        QTest::newRow("Administrator") << "o1" << "5" << "Administrator" << "7" << true;
        QTest::newRow("anyone else") << "o1" << "5" << "Sales" << "7" << false;
        QTest::newRow("creator, no id") << "" << "7" << "Sales" << "7" << false;
        // An unknown uploader never matches an unknown user.
        QTest::newRow("no creator, no user, Sales") << "o1" << "" << "Sales" << "" << false;
        QTest::newRow("no creator, no user, Client") << "o1" << "" << "Client" << "" << false;
        QTest::newRow("no creator, no user, no role") << "o1" << "" << "" << "" << false;
        // The role alone is enough: no id has to match.
        QTest::newRow("no creator, no user, Administrator") << "o1" << "" << "Administrator" << "" << true;
        QTest::newRow("no creator") << "o1" << "" << "Sales" << "7" << false;
        QTest::newRow("no user") << "o1" << "7" << "Sales" << "" << false;
    }
    void removeRule() {
        QFETCH(QString, id);
        QFETCH(QString, creator);
        QFETCH(QString, role);
        QFETCH(QString, user);
        QFETCH(bool, removes);
        CrmController* c = openLead("Survey", role);
        // Replaces the "7" from openLead(). It must be set before the page is pushed, because the
        // card gets its removal callback when it is made.
        c->shared().idCreated = user;
        // The rule is checked directly here and again through the card below, so a card that
        // ignores the rule also fails.
        QCOMPARE(SurveyPictureOtherImageView::mayRemove(*c, othersDatum(id, "Pagar", creator)), removes);
        // The card gets the removal or none.
        c->survey().otherBuildingSurvey.assign(c->survey().ticket(), {othersDatum(id, "Pagar", creator)});
        SurveyPictureOtherImageView* page = push(c);
        auto* card = qobject_cast<CardSubCategory*>(page->list()->rows().first());
        QVERIFY(card);
        QCOMPARE(bool(card->options().onRemove), removes);
        QCOMPARE(card->options().notes.value_or(QString()), QString("null"));
        QCOMPARE(card->options().description, QString("Masukan Pagar"));
        // Without the right to remove, the callback is empty and must not be called.
        if (!removes) return;
        // Calling it stands for the user's click on the card, and the question dialog it opens
        // must name this card's subject.
        card->options().onRemove();
        QCOMPARE(othersCurrent()->findChild<QLabel*>("subjectRemoveName")->text(), QString("Pagar"));
    }

    void removal_data() {
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("snack");
        QTest::newRow("accepted") << true << "Delete Subject Other Building Succefuly";
        QTest::newRow("refused") << false << "Failed to Delete Other Building";
    }
    // The id bound when the card was made goes out, even after a reload reordered the list; the
    // list reloads whatever the outcome.
    void removal() {
        // The flag becomes the success field of the delete reply, whose message is "Done" in both
        // rows. The differing snack texts thus come from the client.
        QFETCH(bool, accepted);
        QFETCH(QString, snack);
        CrmController* c = openLead("Survey");
        c->survey().otherBuildingSurvey.assign(c->survey().ticket(), {othersDatum("o1", "Pagar", "7"), othersDatum("o2", "Genset", "7")});
        push(c);
        // The returned number identifies the dialog in the navigator; 0 means that none was
        // opened.
        const int question = SurveyPictureOtherImageView::showRemoveSubject(c, "o1", "Pagar");
        QVERIFY(question);
        QCOMPARE(othersCurrent()->findChild<QLabel*>("subjectRemoveQuestion")->text(),
                 QString("Are you sure to remove this subject?"));
        QCOMPARE(othersCurrent()->findChild<QLabel*>("subjectRemoveName")->text(), QString("Pagar"));
        QCOMPARE(othersButton("dialogOutlinedButton")->text(), QString("Remove Subject"));
        // A reload puts the other subject first.
        c->survey().otherBuildingSurvey.assign(c->survey().ticket(), {othersDatum("o2", "Genset", "7"), othersDatum("o1", "Pagar", "7")});
        // After the swap o1 sits at index 1. A removal that went by position 0 would ask for o2
        // and miss this path.
        const QString o1 = kOthersList + "/o1/delete";
        backend->onJson("DELETE", o1, crm_samples::envelope(accepted, "Done"));
        // The reload brings only o2, so the list shrinking from two entries to one shows that the
        // reply was applied, in the refused row too.
        backend->onJson("GET", kOthersList,
                        crm_samples::envelope(true, "OK", Json::array({othersSubject("o2", "Genset", "7")})));
        // Drops what was recorded before the click, so the counts and first() below concern the
        // removal only.
        backend->clearRequests();
        othersButton("dialogOutlinedButton")->click();
        // The dialog closes on the click itself, before any reply is in.
        QVERIFY(!qb::Navigator::instance().contains(question));
        // The list request comes last, so once it is recorded the delete must already be there, as
        // the first request.
        QTRY_COMPARE_WITH_TIMEOUT(backend->requestsTo(kOthersList).size(), 1, 5000);
        QCOMPARE(backend->requests().first().path, o1);
        // Checked without a further wait: the snack has to be out by the time the reload is asked
        // for.
        QCOMPARE(rig.snacks, QStringList{snack});
        // A second wait is needed because the request is recorded before its reply reaches the
        // state.
        QTRY_COMPARE_WITH_TIMEOUT(c->survey().otherBuildingSurvey().size(), qsizetype(1), 5000);
    }

    void removalCancelled() {
        CrmController* c = openLead("Survey");
        push(c);
        const int question = SurveyPictureOtherImageView::showRemoveSubject(c, "o1", "Pagar");
        backend->clearRequests();
        // In this dialog the filled button is the one that backs out and the outlined one removes,
        // the reverse of the add dialog.
        othersButton("dialogFilledButton")->click();
        QVERIFY(!qb::Navigator::instance().contains(question));
        // Lets queued work run, so a request posted for later would show up in the check below.
        QCoreApplication::processEvents();
        QVERIFY(backend->requests().isEmpty());
        // A subject without an id has nothing to remove.
        QCOMPARE(SurveyPictureOtherImageView::showRemoveSubject(c, "", "Pagar"), 0);
    }

    // ---- the add-subject dialog ----

    void submit_data() {
        // How many files to take from the front of the list; 0 leaves the chooser unopened.
        QTest::addColumn<int>("picked");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("three files") << 3 << true;
        QTest::newRow("no file") << 0 << true;
        QTest::newRow("refused") << 1 << false;
    }
    // "Submit" sends what the dialog holds, unchecked; the list reloads after either outcome.
    void submit() {
        QFETCH(int, picked);
        QFETCH(bool, accepted);
        CrmController* c = openLead("Survey");
        // Leftovers planted on purpose: opening the dialog must clear both. In the "no file" row a
        // file kept from here would show up as a third part in the request.
        c->survey().subjectOther.current()->setText("old title");
        c->projects().imageFileMulti.assign({files[0]});
        SurveyPictureOtherImageView* page = push(c);
        QWidget* dialog = openDialog(page);
        QVERIFY(dialog);
        // It opens empty.
        QCOMPARE(dialog->findChild<InputVeltaroText*>("othersSubjectTitle")->text(), QString());
        QCOMPARE(dialog->findChild<InputVeltaroText*>("othersNotes")->text(), QString());
        QVERIFY(dialog->findChild<QWidget*>("othersUploadArt"));
        if (picked) {
            // Must be set before the click, as the picker answers during it.
            picker.files = files.mid(0, picked);
            dialog->findChild<QAbstractButton*>("othersChoosePicture")->click();
            QVERIFY(!dialog->findChild<QWidget*>("othersUploadArt"));
        }
        // Set through the field's own controller, whose text the controller state reads back
        // below. The ampersand here and the line break in the notes must arrive unchanged in the
        // request.
        dialog->findChild<InputVeltaroText*>("othersSubjectTitle")->options().controller->setText("Pagar & Gerbang");
        dialog->findChild<InputVeltaroText*>("othersNotes")->options().controller->setText("Cat ulang\nbagian bawah");
        backend->onJson("POST", kOthersStore, crm_samples::envelope(accepted, "Done"));
        backend->clearRequests();
        othersButton("dialogFilledButton")->click();
        // The dialog is gone at once; the upload goes on without it, and its outcome appears only
        // as a snack.
        QCOMPARE(othersCurrent(), page);
        QTRY_COMPARE_WITH_TIMEOUT(backend->requestsTo(kOthersList).size(), 1, 5000);
        const RecordedRequest store = backend->requests().first();
        QCOMPARE(store.path, kOthersStore);
        // Subject and notes come first and then one part per file: three files make 5 parts, none
        // makes 2.
        QCOMPARE(store.parts.size(), 2 + picked);
        QCOMPARE(store.parts[0].name, QString("subject"));
        QCOMPARE(QString::fromUtf8(store.parts[0].body), QString("Pagar & Gerbang"));
        QCOMPARE(store.parts[1].name, QString("notes"));
        QCOMPARE(QString::fromUtf8(store.parts[1].body), QString("Cat ulang\nbagian bawah"));
        QStringList names;
        for (int i = 0; i < picked; ++i) names << QFileInfo(files[i]).fileName();
        QCOMPARE(storedFileNames(store), names);
        // Exactly one snack for each submit, whichever way it went.
        QCOMPARE(rig.snacks, QStringList{accepted ? QString("Your image has been uploaded") : kUploadFailedText});
        // A refused upload keeps what was entered; a good one clears it.
        QCOMPARE(c->survey().subjectOther.text().isEmpty(), accepted);
        QCOMPARE(c->projects().imageFileMulti().size(), accepted ? 0 : picked);
    }

    // "Cancel" without files closes at once and keeps the typed texts until the next opening.
    void cancelWithoutFiles() {
        CrmController* c = openLead("Survey");
        SurveyPictureOtherImageView* page = push(c);
        QWidget* dialog = openDialog(page);
        // Typed text alone does not bring up the unsaved-files alert; only picked files do.
        dialog->findChild<InputVeltaroText*>("othersSubjectTitle")->options().controller->setText("Pagar");
        dialog->findChild<InputVeltaroText*>("othersNotes")->options().controller->setText("Catatan");
        backend->clearRequests();
        othersButton("dialogOutlinedButton")->click();
        QCOMPARE(othersCurrent(), page);
        QCOMPARE(c->survey().subjectOther.text(), QString("Pagar"));
        QCOMPARE(c->grid().descUploadSurvey.text(), QString("Catatan"));
        QCoreApplication::processEvents();
        QVERIFY(backend->requests().isEmpty());
        // The pointer has to be fetched again, since the earlier dialog was closed.
        dialog = openDialog(page);
        QCOMPARE(dialog->findChild<InputVeltaroText*>("othersSubjectTitle")->text(), QString());
        // The close mark closes at once too.
        picker.files = files.mid(0, 1);
        dialog->findChild<QAbstractButton*>("othersChoosePicture")->click();
        // Unlike "Cancel", the close mark raises no alert even with a file picked.
        othersButton("dialogHeadingClose")->click();
        QCOMPARE(othersCurrent(), page);
    }

    void cancelWithFiles_data() {
        QTest::addColumn<bool>("save");
        QTest::newRow("Save") << true;
        QTest::newRow("Cancel Anyway") << false;
    }
    void cancelWithFiles() {
        QFETCH(bool, save);
        CrmController* c = openLead("Survey");
        SurveyPictureOtherImageView* page = push(c);
        QWidget* dialog = openDialog(page);
        // Two picked files are what makes "Cancel" ask first.
        picker.files = files.mid(0, 2);
        dialog->findChild<QAbstractButton*>("othersChoosePicture")->click();
        dialog->findChild<InputVeltaroText*>("othersSubjectTitle")->options().controller->setText("Pagar");
        backend->onJson("POST", kOthersStore, crm_samples::envelope(true, "Done"));
        backend->clearRequests();
        othersButton("dialogOutlinedButton")->click();
        QWidget* alert = othersCurrent();
        // The alert opens on top of the dialog, so from here othersButton() finds the alert's
        // buttons and not the dialog's buttons of the same names.
        QVERIFY(alert != dialog);
        QCOMPARE(othersButton("dialogOutlinedButton")->text(), QString("Cancel Anyway"));
        QCOMPARE(othersButton("dialogFilledButton")->text(), QString("Save"));
        othersButton(save ? "dialogFilledButton" : "dialogOutlinedButton")->click();
        // One click closes both the alert and the add dialog beneath it, for either button.
        QCOMPARE(othersCurrent(), page);
        if (save) {
            // "Save" takes the same path as "Submit", upload first and reload after, so seeing the
            // reload means the upload was recorded.
            QTRY_COMPARE_WITH_TIMEOUT(backend->requestsTo(kOthersList).size(), 1, 5000);
            QCOMPARE(storedFileNames(backend->requestsTo(kOthersStore).first()), QStringList({"atap.jpg", "keliling.mp4"}));
        } else {
            QCoreApplication::processEvents();
            QVERIFY(backend->requests().isEmpty());
            // Only the files are dropped; the typed title stays, as it does with a plain cancel.
            QVERIFY(c->projects().imageFileMulti().isEmpty());
            QCOMPARE(c->survey().subjectOther.text(), QString("Pagar"));
        }
    }

    // ---- the report page ----

    // No removal ever; "Add Others" only on a host that can add subjects.
    void reportPage() {
        // A host other than the CRM controller. Its stage is "Survey", where adding would be
        // offered, so the missing buttons come from the host and not from the stage.
        BuildingReportTestHost h;
        h.stage = "Survey";
        h.category = "Others";
        h.others.assign({othersDatum("o1", "Pagar", "7")});
        SurveyPictureOtherImageReportView bidPage(h, "Lead Survey");
        QVERIFY(!bidPage.findChild<QWidget*>("othersAddTop"));
        QCOMPARE(bidPage.cards().size(), 1);
        // The page already exists here and must follow the change at once, as no events are
        // processed before the checks.
        h.others.assign({});
        QVERIFY(bidPage.findChild<QWidget*>("othersEmpty"));
        QVERIFY(!bidPage.findChild<QWidget*>("othersAddEmpty"));

        CrmController* c = openLead("Survey");
        // The same page class with the CRM controller as its host: now the empty box has its
        // button.
        SurveyPictureOtherImageReportView crmPage(*c, "Lead Survey");
        QVERIFY(crmPage.findChild<QWidget*>("othersAddEmpty"));
        QVERIFY(!crmPage.viewer());
    }

    void pickedTiles_data() {
        QTest::addColumn<bool>("report");
        QTest::addColumn<QStringList>("kinds");
        QTest::newRow("CRM page") << false << QStringList({"mediaUploadPicture", "mediaUploadVideo", "mediaUploadDocument"});
        QTest::newRow("report page") << true
                                     << QStringList({"mediaUploadPicture", "mediaUploadPicture", "mediaUploadPicture"});
    }
    // By kind on the CRM page, every file a picture thumbnail on the report page; a second pick
    // replaces the first, a cancelled one keeps it.
    void pickedTiles() {
        QFETCH(bool, report);
        QFETCH(QStringList, kinds);
        CrmController* c = openLead("Survey");
        // Both kinds of page are pushed, since openDialog() returns whatever the navigator has on
        // top.
        if (report)
            qb::Navigator::instance().pushPage([c] { return new SurveyPictureOtherImageReportView(*c, "Lead Survey"); });
        else
            push(c);
        QWidget* dialog = openDialog(othersCurrent());
        QVERIFY(dialog);
        // Three picks in a row: one file, then all three, then none. Three tiles must remain;
        // adding up would give four, and taking over the empty pick would give none.
        picker.files = files.mid(0, 1);
        dialog->findChild<QAbstractButton*>("othersChoosePicture")->click();
        picker.files = files;
        dialog->findChild<QAbstractButton*>("othersChoosePicture")->click();
        picker.files = {};
        dialog->findChild<QAbstractButton*>("othersChoosePicture")->click();
        // Proves that the cancelled pick really reached the chooser, so the unchanged tiles are
        // not due to a click that did nothing.
        QCOMPARE(picker.asked, 3);
        QStringList shown;
        // A thumbnail is told from a tile's other children by its "path" property; its object name
        // then gives the kind.
        for (auto* tile : dialog->findChildren<QWidget*>("mediaUploadTile"))
            for (auto* thumb : tile->findChildren<QWidget*>())
                if (thumb->property("path").isValid()) shown << thumb->objectName();
        QCOMPARE(shown, kinds);
    }

    // Hundreds of subjects: only what comes near the visible part is made, the rest on scrolling.
    void lazyList() {
        BuildingReportTestHost h;
        h.stage = "Offer";
        h.category = "Others";
        QList<crm::other_detail::Datum> many;
        for (int i = 0; i < 300; ++i) many << othersDatum(QString::number(i), QStringLiteral("Subjek %1").arg(i), "5");
        h.others.assign(many);
        SurveyPictureOtherImageReportView page(h, "Bid Offer");
        // What gets made depends on the visible part, so the page needs a real size and must be on
        // screen before the rows are counted.
        page.resize(1200, 800);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        LazyColumn* list = page.list();
        QCOMPARE(list->count(), 300);
        // count() is the length of the whole list, rows() only what has been made so far. The
        // limit of 40 leaves room for row height and a margin while staying far below 300.
        const qsizetype first = list->rows().size();
        QVERIFY(first > 0 && first < 40);
        QCOMPARE(page.cards().first()->options().cardTitle, QString("Subjek 0"));
        // Each jump to the end brings more rows, which moves the end further down, so it has to be
        // repeated with events processed in between. At one row a pass 300 would do; the limit of
        // 400 ends the loop if the list stops growing.
        for (int k = 0; k < 400 && list->rows().size() < 300; ++k) {
            list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
            QCoreApplication::processEvents();
        }
        QCOMPARE(list->rows().size(), qsizetype(300));
        // The last card must be the last subject, so rows made later are added in list order.
        QCOMPARE(page.cards().last()->options().cardTitle, QString("Subjek 299"));
    }
};

// Registers the class with the test runner. The moc include after it is needed because a Q_OBJECT
// class is defined in this source file and not in a header.
QB_TEST(SurveyOthersPageTest)
#include "survey_others_page_test.moc"
