/*
 * Draws the survey subjects of a building as cards and runs the dialogs that add a subject or ask
 * before removing one. The page listens to its host, and a changed list or band leads to
 * rebuild(), which makes a new body: the empty box, or a LazyColumn over a copy of the subjects.
 * The add dialog keeps its text and picked files in the host's OthersSubjectWrites; submitting
 * uploads them and then asks the host to reload the list, which brings the page back to rebuild()
 * once that list changes. The host is held by plain reference or pointer, so delayed callbacks
 * test a QPointer to its object before they draw or submit.
 */
#include "infrastructure/component/molekul/crm/view/surveyview/survey_others_page.h"

#include "datalayers/models/bid/bid_detail_response_model.h"
#include "datalayers/models/crm/building_detail.h"
#include "datalayers/models/crm/lead_detail_response_model.h"
#include "datalayers/models/crm/other_detail.h"
#include "datalayers/models/project/project_detail_response_model.h"
#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/card/card_veltaro.h"
#include "infrastructure/component/atom/dashed/dashed_frame.h"
#include "infrastructure/component/atom/dialog/dialog_veltaro.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/atom/textfield/text_editing_controller.h"
#include "infrastructure/component/atom/textfield/text_field_holder.h"
#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/building_report_band.h"
#include "infrastructure/component/molekul/crm/view/removal_question.h"
#include "infrastructure/component/molekul/crm/view/surveyview/atom/survey_media_viewer.h"
#include "infrastructure/component/molekul/crm/view/surveyview/atom/cardsubcategory/card_sub_category_dialogs.h"
#include "infrastructure/component/organism/global/global_app_bar.h"
#include "infrastructure/component/organism/global/global_page.h"
#include "platform/navigator.h"
#include "platform/rx.h"
#include "presentation/crm/controllers/building_report_host.h"
#include "presentation/crm/controllers/others_subject_writes.h"

#include <QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>

#include <memory>

namespace {

// Serves both as the layout spacing and in the height tally of LazyColumn::fill(), so the two stay
// in step.
constexpr int kSubjectRowGap = 24;

// Reads the category at the time of the call, so a listener can call it again after a change. With
// title "Lead" and category "Roof" it gives "Lead / Survey Result / Roof".
QString othersPageTitle(const QString& title, BuildingReportHost& host) {
    return title + QStringLiteral(" / Survey Result / ") + host.nameCategorySurvey()();
}

// The upload, then the list reloaded whatever its outcome; each step waits for the one before.
QCoro::Task<> submitOtherSubject(BuildingReportHost* host) {
    OthersSubjectWrites* writes = host->othersWrites();
    if (!writes) co_return;
    // The record the subject is added to: the list reloads only while it is the open one.
    const qb::RecordTicket life = host->surveyTicket();
    // The ticket is taken before this wait because another record may be opened during the upload;
    // a reload after that would be for the wrong record.
    co_await writes->fetchAddImageBuildingOther();
    if (!life.lives()) co_return;
    host->fetchLeadBuildingDetailOther();
}

}  // namespace

// Makes the first rows at once. The viewport may not have its final size yet, so fill() assumes at
// least 400 pixels, and resizeEvent() tops the rows up later.
LazyColumn::LazyColumn(int count, std::function<QWidget*(int)> make, QWidget* parent)
    : QScrollArea(parent), count_(count), make_(std::move(make)) {
    setObjectName(QStringLiteral("othersScroll"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    auto* content = new QWidget;
    column_ = new QVBoxLayout(content);
    column_->setContentsMargins(16, 16, 16, 16);
    column_->setSpacing(kSubjectRowGap);
    // The stretch stays the last item: fill() inserts in front of it, and it keeps a short list at
    // the top instead of spreading the rows out.
    column_->addStretch(1);
    setWidget(content);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { fill(); });
    fill();
}

// A taller viewport shows more rows without moving the scroll bar, so valueChanged alone would
// leave a gap at the bottom. The base class goes first to bring the scroll area up to the new
// size.
void LazyColumn::resizeEvent(QResizeEvent* e) {
    QScrollArea::resizeEvent(e);
    fill();
}

// Only ever appends, so scrolling back up makes nothing new. Example: with a viewport of 600 at
// the top, 1200 is wanted, and rows of 176 plus the gap of 24 stop after six; scrolled to 300,
// 1500 is wanted and two more rows bring the tally to 1600.
void LazyColumn::fill() {
    // Rows are made until they reach a screen's height below the visible part.
    const int wanted = verticalScrollBar()->value() + 2 * std::max(viewport()->height(), 400);
    while (rows_.size() < count_ && filledHeight_ < wanted) {
        QWidget* row = make_(int(rows_.size()));
        // A factory that returns null still gets a row, so that position i in rows_ stays subject
        // i and the loop moves on.
        if (!row) row = new QWidget;
        column_->insertWidget(column_->count() - 1, row);
        rows_.append(row);
        // Uses the size hint because a row just inserted has not been laid out yet. The tally is
        // therefore an estimate that decides when to stop, not the true height of the column.
        filledHeight_ += row->sizeHint().height() + kSubjectRowGap;
    }
}

SurveyOthersPage::SurveyOthersPage(const QString& objectName, BuildingReportHost& host, const QString& title,
                                   Variant variant, CardFactory cards, QWidget* parent)
    : QWidget(parent), host_(host), hostObject_(host.hostObject()), variant_(variant), cards_(std::move(cards)) {
    setObjectName(objectName);
    // The editable page owns one media player, for the picked videos of its dialog.
    if (variant == Variant::Editable) viewer_ = new SurveyMediaViewer({.title = QStringLiteral("Others")}, this);
    // Must come before the first rebuild(): it supplies the box that the body goes into, and sets
    // appBar_ for the title listener below.
    bodyBox_ = buildingband::pageFrame(this, othersPageTitle(title, host), &appBar_);
    const auto redraw = [this] {
        if (hostObject_) rebuild();
    };
    host.otherBuildingSurvey().listen(this, redraw);
    buildingband::onBandChange(host, this, redraw);
    // A new category changes only the title text, so the body is not rebuilt here. The title is
    // captured by value because the constructor's parameter is a reference that may be gone by
    // then.
    host.nameCategorySurvey().listen(this, [this, title] {
        if (hostObject_ && appBar_) appBar_->titleLabel()->setText(othersPageTitle(title, host_));
    });
    rebuild();
}

// Looked up on each call, since rebuild() makes a new list each time and a stored pointer would go
// stale.
LazyColumn* SurveyOthersPage::list() const { return body_ ? body_->findChild<LazyColumn*>() : nullptr; }

// Both conditions are needed: a host without subject writes gets no button in any stage, and the
// stage must match "Survey" exactly, including case.
bool SurveyOthersPage::offersAdd(BuildingReportHost& host) {
    return host.othersWrites() && host.statusSub()() == u"Survey";
}

// The click handler holds copies instead of the page itself. If the host is gone the click does
// nothing; if the viewer is null, as on the report page, showAddSubject() makes one for the
// dialog.
QWidget* SurveyOthersPage::addButton(const char* name) {
    BuildingReportHost* h = &host_;
    QPointer<QObject> guard = hostObject_;
    const Variant variant = variant_;
    QPointer<SurveyMediaViewer> viewer = viewer_;
    auto* b = new ElevatedVeltaroButton({.text = QStringLiteral("Add Others"),
                                         .textStyle = headingSemi5,
                                         .textColor = KitColor::white,
                                         .backgroundColor = KitColor::darkText,
                                         .onPressed = [h, guard, variant, viewer] {
                                             if (guard) showAddSubject(*h, variant, viewer);
                                         },
                                         .shape = 8,
                                         .width = 160,
                                         .height = 40,
                                         .icon = QStringLiteral("assets/icons/ic_add.svg"),
                                         .iconWidth = 18,
                                         .iconColor = KitColor::white});
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// Builds the whole new body first and swaps it in with the last call. The subjects and the right
// to add are read once at the start, so one drawing stays consistent even if the host changes
// later.
void SurveyOthersPage::rebuild() {
    QWidget* inner = nullptr;
    QVBoxLayout* v = buildingband::bodyColumn(
        host_, variant_ == Variant::Editable ? buildingband::RecordRule::Editable : buildingband::RecordRule::Report, inner);
    const QList<crm::other_detail::Datum> subjects = host_.otherBuildingSurvey()();
    const bool adds = offersAdd(host_);
    QHBoxLayout* row = buildingband::nameRow(host_, "othersBuildingName");
    // With no subjects the button sits inside the empty box instead, so at most one "Add Others"
    // is on the page.
    if (adds && !subjects.isEmpty()) row->addWidget(addButton("othersAddTop"));
    v->addLayout(row);
    v->addWidget(buildingband::divider());

    if (subjects.isEmpty()) {
        auto* area = new QWidget;
        auto* av = new QVBoxLayout(area);
        av->setContentsMargins(16, 16, 16, 16);
        auto* box = new QWidget;
        box->setObjectName(QStringLiteral("othersEmpty"));
        box->setAttribute(Qt::WA_StyledBackground);
        // The selector names this box, so the grey background and round corners do not pass to the
        // labels and the button inside it.
        box->setStyleSheet(QStringLiteral("#othersEmpty{background:%1;border-radius:10px}")
                               .arg(KitColor::argb(KitColor::lightGrey).name()));
        auto* bv = new QVBoxLayout(box);
        bv->setContentsMargins(20, 30, 20, 30);
        bv->setSpacing(6);
        auto* a = buildingband::label(QStringLiteral("There are no field to fill"), headingSemi3.copyWith(KitColor::darkText),
                             "othersEmptyTitle");
        auto* b = buildingband::label(QStringLiteral("Please add the form first to complete the survey if needed "),
                             regular6.copyWith(KitColor::grey), "othersEmptyText");
        a->setAlignment(Qt::AlignCenter);
        b->setAlignment(Qt::AlignCenter);
        bv->addWidget(a);
        bv->addWidget(b);
        if (adds) {
            bv->addSpacing(10);
            bv->addWidget(addButton("othersAddEmpty"), 0, Qt::AlignHCenter);
        }
        av->addWidget(box);
        av->addStretch(1);
        v->addWidget(area, 1);
    } else {
        // Captures its own copy of the subjects because cards are made later, while scrolling.
        // Count and indexes then belong to the same list; reading the host's current list could
        // run past its end after it shrinks.
        const CardFactory make = cards_;
        v->addWidget(new LazyColumn(int(subjects.size()), [make, subjects](int i) { return make(subjects.at(i)); }), 1);
    }
    buildingband::replaceBody(body_, bodyBox_, inner, QStringLiteral("othersPageCard"));
}

int SurveyOthersPage::showAddSubject(BuildingReportHost& host, Variant variant, SurveyMediaViewer* viewer) {
    OthersSubjectWrites* writes = host.othersWrites();
    if (!writes) return 0;
    QPointer<QObject> guard = host.hostObject();
    BuildingReportHost* h = &host;
    // Done before the inputs below take their controllers through current(), so the dialog opens
    // on the cleared fields.
    writes->resetOtherSubject();

    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("othersAddBody"));
    body->setFixedWidth(540);
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(12);
    // A viewer made here is a child of the dialog body and is destroyed with it; one passed in
    // stays with its owner.
    QPointer<SurveyMediaViewer> tiles = viewer ? viewer : new SurveyMediaViewer({.title = QStringLiteral("Others")}, body);
    auto* title = new InputVeltaroText(
        {.controller = writes->subjectOther().current(), .label = QStringLiteral("Subject Title"), .width = 0});
    title->setObjectName(QStringLiteral("othersSubjectTitle"));
    v->addWidget(title);
    v->addWidget(buildingband::label(QStringLiteral("Attach File"), headingSemi5.copyWith(KitColor::darkText), "othersAttachLabel"));
    auto* frame = new DashedFrame;
    frame->setObjectName(QStringLiteral("othersAttachFrame"));
    // The box follows the picked files.
    frame->body()->addWidget(
        cardsubcategory::pickedFiles(writes->imageFileMulti(), tiles, 120, "othersUploadArt", variant == Variant::Report));
    auto* choose = new ElevatedVeltaroButton({.text = QStringLiteral("Choose Picture"),
                                              .textStyle = headingSemi5,
                                              .textColor = KitColor::white,
                                              .backgroundColor = KitColor::darkText,
                                              .onPressed = [writes, guard, body] {
                                                  if (guard) writes->pickImagMultiple(body);
                                              },
                                              .shape = 8,
                                              .width = 180,
                                              .height = 40});
    choose->setObjectName(QStringLiteral("othersChoosePicture"));
    frame->body()->addWidget(choose, 0, Qt::AlignHCenter);
    v->addWidget(frame);
    // The validator returns no message whatever the text, so notes may stay empty.
    auto* notes = new InputVeltaroText({.controller = writes->descUploadSurvey().current(),
                                        .label = QStringLiteral("Notes"),
                                        .width = 0,
                                        .keyboardType = KeyboardType::Multiline,
                                        .validator = [](const QString&) { return std::optional<QString>(); }});
    notes->setObjectName(QStringLiteral("othersNotes"));
    v->addWidget(notes);

    // The callbacks are built before the dialog has a route id. They share this box, which starts
    // at 0 and is filled once the dialog is open; a plain int captured by value would still be 0
    // at the click.
    auto route = std::make_shared<int>(0);
    DialogVeltaro::Options o;
    o.titleHeading = QStringLiteral("Others");
    o.column = body;
    // The two slots are used crosswise in this dialog: the confirm slot carries "Cancel" and the
    // cancel slot carries "Submit", so onConfirm gives up and onCancel uploads. Swapping a label
    // without its callback would reverse what the buttons do.
    o.stringConfirm = QStringLiteral("Cancel");
    o.onConfirm = [route, writes, guard, h] {
        // Without files, what was typed stays until the next opening.
        cardsubcategory::cancelPicked(*route, writes->imageFileMulti(), guard, [h] { submitOtherSubject(h); });
    };
    o.stringCancel = QStringLiteral("Submit");
    o.onCancel = [route, guard, h] {
        // Closed first, so one dialog uploads at most once; nothing is checked.
        qb::Navigator::instance().popRoute(*route);
        // Tested after the dialog closes and just before the host is used. The returned task is
        // dropped on purpose of the call style: a QCoro task starts at once and runs on without
        // its handle, so the upload outlives the dialog.
        if (guard) submitOtherSubject(h);
    };
    *route = DialogVeltaro::confirmationDialog(MainAxisAlignment::Center, o);
    return *route;
}

// Removes nothing itself: the caller passes the work in `remove`. Here the slots match their
// names, unlike in showAddSubject(), so onConfirm is the one that removes.
int SurveyOthersPage::askRemoveSubject(QObject* owner, const QString& subject, std::function<void()> remove) {
    QPointer<QObject> guard = owner;
    auto route = std::make_shared<int>(0);
    DialogVeltaro::Options o;
    o.titleHeading = QStringLiteral("Alert!");
    o.centerTitleHeading = true;
    o.column = removalQuestion(QStringLiteral("subjectRemove"), QStringLiteral("Are you sure to remove this subject?"),
                               {{subject, QStringLiteral("subjectRemoveName")}});
    o.stringConfirm = QStringLiteral("Remove Subject");
    o.onConfirm = [route, guard, remove] {
        qb::Navigator::instance().popRoute(*route);
        // Runs after the dialog has closed, and tests `remove` as well because calling an empty
        // std::function throws.
        if (guard && remove) remove();
    };
    o.stringCancel = QStringLiteral("Cancel");
    o.onCancel = [route] { qb::Navigator::instance().popRoute(*route); };
    *route = DialogVeltaro::confirmationDialog(MainAxisAlignment::Center, o);
    return *route;
}
