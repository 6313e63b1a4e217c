/*
 * Draws the calculation page in read or edit mode and carries out its buttons. The page reads from
 * a `BuildingReportHost` and writes through a `CalculationWrites`, which for the CRM controller is
 * a small adapter made here. Taps change the host, the host's observables call `rebuild()`, and
 * that replaces the whole card, so handlers set values and do not redraw by themselves. `submit()`
 * and `cancel()` are coroutines that check a ticket after their await before going on. One media
 * viewer, made before the first drawing, keeps the selection across redraws and serves both the
 * preview and the attach dialog.
 */
#include "infrastructure/component/molekul/crm/view/surveyview/survey_calculation_view.h"

#include "datalayers/models/bid/bid_detail_response_model.h"
#include "datalayers/models/crm/building_detail.h"
#include "datalayers/models/crm/calculation_detail.h"
#include "datalayers/models/crm/lead_detail_response_model.h"
#include "datalayers/models/project/project_detail_response_model.h"
#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/button/outlined_veltaro_button.h"
#include "infrastructure/component/atom/dashed/dashed_frame.h"
#include "infrastructure/component/atom/dialog/dialog_veltaro.h"
#include "infrastructure/component/atom/textfield/text_field_holder.h"
#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/atom/media/survey_media.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/building_report_band.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/calculation_parts.h"
#include "infrastructure/component/molekul/crm/view/surveyview/atom/survey_media_viewer.h"
#include "platform/navigator.h"
#include "platform/rx.h"
#include "presentation/crm/controllers/calculation_writes.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_project_state.h"
#include "presentation/crm/controllers/crm_survey_state.h"
#include "presentation/crm/controllers/proposal_report_host.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

const QString kSurvey = QStringLiteral("Survey");
// The height of the viewer's upload grid, kept free in the attach dialog even while no file is
// chosen.
constexpr int kChosenGridHeight = 150;

// Made without a parent; the layout it is added to gives it one.
QLabel* calcLabel(const QString& t, TextStyle style, const char* name) {
    auto* l = new KitLabel(t);
    l->setObjectName(QString::fromLatin1(name));
    style.applyTo(l);
    return l;
}

// The attach dialog's body: "Attach File", the chosen files (or the upload picture) and "Choose
// Picture". It follows the calculation's choice while it shows.
class AttachBody : public QWidget {
public:
    // Listens to the choice through `writes` and fills itself once at the end, so files chosen
    // before the dialog opened show at once.
    AttachBody(QObject* host, CalculationWrites& writes, SurveyMediaViewer* viewer)
        : host_(host), writes_(&writes), viewer_(viewer) {
        setObjectName(QStringLiteral("calculationAttachDialog"));
        // Room for the 500-wide grid of chosen files inside the dashed box.
        setMinimumWidth(540);
        auto* v = new QVBoxLayout(this);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(12);
        v->addWidget(calcLabel(QStringLiteral("Attach File"), headingSemi3.copyWith(KitColor::darkText), "calculationAttachCaption"));
        auto* box = new DashedFrame({.margin = 16});
        box->setObjectName(QStringLiteral("calculationAttachBox"));
        // As tall as the grid of chosen files from the start: the dialog sizes itself once.
        auto* files = new QWidget;
        files->setMinimumHeight(kChosenGridHeight);
        files_ = new QVBoxLayout(files);
        files_->setContentsMargins(0, 0, 0, 0);
        box->body()->addWidget(files);
        // The button's handler holds a guarded pointer, and it checks the host as well, since
        // `writes_` is a plain pointer that tells nothing about its target's life.
        QPointer<AttachBody> self(this);
        auto* choose = new ElevatedVeltaroButton({.text = QStringLiteral("Choose Picture"),
                                                  .textStyle = headingSemi5,
                                                  .textColor = KitColor::white,
                                                  .backgroundColor = KitColor::darkText,
                                                  .onPressed =
                                                      [self] {
                                                          if (self && self->host_)
                                                              self->writes_->pickCalculationFiles(self->window());
                                                      },
                                                  .width = 180});
        choose->setObjectName(QStringLiteral("calculationChoosePicture"));
        box->body()->addWidget(choose, 0, Qt::AlignHCenter);
        v->addWidget(box);
        const auto again = [this] { fill(); };
        // Either signal refills the box: the picked list itself or the flag for chosen files.
        // Being bound to this widget, the listeners end when the dialog's body goes.
        writes.imageFileMulti().listen(this, again);
        writes.calculationFilesChosen().listen(this, again);
        fill();
    }

private:
    void fill() {
        // `takeAt` hands over the layout item but not its widget, so both are disposed of here.
        // The widget goes later, because a refill may be running while one of its own handlers is
        // still on the stack.
        while (QLayoutItem* item = files_->takeAt(0)) {
            if (item->widget()) item->widget()->deleteLater();
            delete item;
        }
        // The box is emptied before this check, so with the host gone it stays blank and `writes_`
        // is not touched.
        if (!host_) return;
        const QStringList files = writes_->calculationFiles();
        if (files.isEmpty()) {
            auto* picture = new KitLabel;
            picture->setObjectName(QStringLiteral("calculationAttachEmpty"));
            picture->setAlignment(Qt::AlignCenter);
            picture->setPixmap(Assets::svg(QStringLiteral("assets/icons/ic_upload_image.svg"), 100, std::nullopt, 2.0));
            files_->addWidget(picture);
            return;
        }
        // The tiles open their dialogs through the viewer, so without it no grid can be made and
        // the box stays empty.
        if (!viewer_) return;
        // The viewer's upload grid: a tap shows a picture full screen, plays a video in its own
        // dialog on the page's player, or offers "Open Document" for the local file.
        QScrollArea* grid = viewer_->uploadGrid(files);
        files_->addWidget(grid, 0, Qt::AlignHCenter);
    }

    // Guards `writes_` as well: after construction, that pointer is used just where this one has
    // been found alive.
    QPointer<QObject> host_;
    CalculationWrites* writes_;
    // The viewer belongs to the page, which may go while the dialog is still showing.
    QPointer<SurveyMediaViewer> viewer_;
    QVBoxLayout* files_ = nullptr;
};

// The CRM controller's calculation operations as the page's writes.
class CrmCalculationWrites : public CalculationWrites {
public:
    // Holds a reference and no state of its own, so it must not be called after the controller is
    // gone; the page checks `hostObject_` before it does.
    explicit CrmCalculationWrites(CrmController& c) : c_(c) {}
    void addRoof() override { c_.addRoof(); }
    void removeRoof(int index) override { c_.removeRoof(index); }
    void genrateRoofs(int roofs) override { c_.genrateRoofs(roofs); }
    QCoro::Task<bool> fetchCalculationUpdate() override { return c_.fetchCalculationUpdate(); }
    void pickCalculationFiles(QWidget* parent) override { c_.pickCalculationFiles(parent); }
    QStringList calculationFiles() const override { return c_.calculationFiles(); }
    // The controller's own observables are handed out by reference, so whoever listens through
    // this adapter hears the controller's changes directly.
    qb::RxList<QString>& imageFileMulti() override { return c_.projects().imageFileMulti; }
    qb::Rx<bool>& calculationFilesChosen() override { return c_.survey().calculationFilesChosen; }

private:
    CrmController& c_;
};

}  // namespace

// Here the controller plays both parts, host and writes. The page owns the adapter between them,
// and `hostObject_` watches the controller.
SurveyCalculationView::SurveyCalculationView(CrmController& controller, const QString& title, QWidget* parent)
    : QWidget(parent), host_(&controller), ownWrites_(std::make_unique<CrmCalculationWrites>(controller)),
      hostObject_(&controller) {
    // Has to be set before `start`, whose first `rebuild()` copies this pointer into the roof
    // handlers.
    writes_ = ownWrites_.get();
    start(title);
}

// Here `writes` stays the caller's. The page guards its use by the host object alone, so `writes`
// has to live at least as long as that object.
SurveyCalculationView::SurveyCalculationView(BuildingReportHost& host, CalculationWrites& writes, const QString& title,
                                             bool groupDigits, QWidget* parent)
    : QWidget(parent), host_(&host), writes_(&writes), hostObject_(host.hostObject()), groupDigits_(groupDigits) {
    start(title);
}

// Shared by both constructors. Viewer and frame come before the listeners and the first drawing,
// because `rebuild()` adds to `bodyBox_` and reads the viewer's selection.
void SurveyCalculationView::start(const QString& title) {
    title_ = title;
    BuildingReportHost& controller = *host_;
    setObjectName(QStringLiteral("SurveyCalculationView"));
    // The cast gives null for a host that is no `ProposalReportHost`, a case the viewer's options
    // allow for. As a child of the page, the viewer goes with it.
    viewer_ = new SurveyMediaViewer({.title = QStringLiteral("Calculation"),
                                     .items = SurveyMediaItem::fromAttachments(controller.pvImage()()),
                                     .host = dynamic_cast<ProposalReportHost*>(&controller)},
                                    this);
    bodyBox_ = calculationparts::frame(this, controller, title, &appBar_);

    // Any field the page draws redraws it; the Summary follows the totals and the roofs' fields
    // itself.
    const auto redraw = [this] {
        if (hostObject_) rebuild();
    };
    // This listener is what turns the page from read to edit mode and back: code that sets
    // `isEdit` needs no redraw of its own.
    controller.isEdit().listen(this, redraw);
    calculationparts::onChange(controller, this, redraw);
    controller.pvImage().listen(this, [this] {
        if (!hostObject_) return;
        // The viewer gets the new list before the redraw, so an index tapped on the new tiles is
        // looked up in the same pictures.
        viewer_->setItems(SurveyMediaItem::fromAttachments(host_->pvImage()()));
        rebuild();
    });
    // A new selection just moves the highlight on the present tiles; a full redraw would replace
    // the fields for nothing. A drawing without a grid has nothing to mark.
    viewer_->selectedIndex().listen(this, [this] {
        if (grid_) grid_->markSelected(viewer_->selectedIndex()());
    });
    rebuild();
}

// Defined here, where the type held by `ownWrites_` is complete, as `std::unique_ptr` needs for
// deleting it.
SurveyCalculationView::~SurveyCalculationView() = default;

QList<MediaTile*> SurveyCalculationView::thumbnails() const {
    return grid_ ? grid_->tiles() : QList<MediaTile*>{};
}

// Both conditions are needed: if the stage leaves "Survey" while `isEdit` is still true, the next
// drawing is read-only.
bool SurveyCalculationView::editable() const {
    return hostObject_ && host_->isEdit()() && host_->statusSub()() == kSurvey;
}

// Makes the buttons for the present mode. In "Survey" with pictures, read mode gives "Save" and
// "Edit Content", and edit mode gives "Cancel" and "Submit"; in another stage there is "Save" or,
// without pictures, nothing. It reads the host unchecked, so the caller makes sure that the host
// is alive, as `rebuild()` does.
QList<QWidget*> SurveyCalculationView::actions() {
    QList<QWidget*> out;
    BuildingReportHost& c = *host_;
    QPointer<SurveyCalculationView> self(this);
    const bool edit = editable();
    if (!edit && !c.pvImage()().isEmpty()) {
        // The addresses are gathered at the press, not when the button is drawn, so they follow
        // the host's state at that moment.
        auto* save = new ElevatedVeltaroButton({.text = QStringLiteral("Save"),
                                                .textStyle = headingSemi5,
                                                .textColor = KitColor::white,
                                                .backgroundColor = KitColor::brandRed,
                                                .onPressed =
                                                    [self] {
                                                        if (self && self->hostObject_)
                                                            self->host_->downloadAndSaveFiles(
                                                                self->window(), calculationparts::savedAttachmentUrls(*self->host_));
                                                    },
                                                .width = 120});
        save->setObjectName(QStringLiteral("calculationSave"));
        out << save;
    }
    // Outside "Survey" the calculation cannot be changed, so neither the edit button nor the
    // editing pair is added.
    if (c.statusSub()() != kSurvey) return out;
    if (!edit) {
        auto* start = new ElevatedVeltaroButton({.text = QStringLiteral("Edit Content"),
                                                 .textStyle = headingSemi5,
                                                 .textColor = KitColor::white,
                                                 .backgroundColor = KitColor::brandRed,
                                                 .onPressed =
                                                     [self] {
                                                         // This assignment redraws the page through the
                                                         // listener in `start`, and so replaces the very
                                                         // button being pressed; the delayed deletion in
                                                         // `rebuild()` makes that possible.
                                                         if (self && self->hostObject_) self->host_->isEdit() = true;
                                                     },
                                                 .width = 160,
                                                 .icon = QStringLiteral("assets/icons/ic_pencil.svg"),
                                                 .iconWidth = 16,
                                                 .iconColor = KitColor::white});
        start->setObjectName(QStringLiteral("calculationEditContent"));
        out << start;
        return out;
    }
    auto* cancel = new OutlinedVeltaroButton({.text = QStringLiteral("Cancel"),
                                              .textStyle = headingSemi5.copyWith(KitColor::brandRed),
                                              .borderColor = KitColor::brandRed,
                                              .onPressed =
                                                  [self] {
                                                      // The task is dropped and the coroutine runs on by
                                                      // itself. `submit()` is started in the same way
                                                      // below.
                                                      if (self) self->cancel();
                                                  },
                                              .width = 120});
    cancel->setObjectName(QStringLiteral("calculationCancel"));
    auto* submit = new ElevatedVeltaroButton({.text = QStringLiteral("Submit"),
                                              .textStyle = headingSemi5,
                                              .textColor = KitColor::white,
                                              .backgroundColor = KitColor::brandRed,
                                              .onPressed =
                                                  [self] {
                                                      if (self) self->submit();
                                                  },
                                              .width = 120});
    submit->setObjectName(QStringLiteral("calculationSubmit"));
    out << cancel << submit;
    return out;
}

void SurveyCalculationView::rebuild() {
    // The old drawing leaves at once but is deleted later: a button whose press changed a field
    // finishes its handler first.
    if (body_) {
        body_->hide();
        bodyBox_->removeWidget(body_);
        body_->setParent(nullptr);
        body_->deleteLater();
    }
    // Points into the old drawing, so it is cleared before the early return; a selection change
    // after that finds null and not tiles about to be deleted.
    grid_ = nullptr;
    if (!hostObject_) return;
    BuildingReportHost& c = *host_;
    QPointer<SurveyCalculationView> self(this);
    // The roof handlers work on the host alone and are guarded by its life, whereas the attachment
    // handlers use the page and hold `self`.
    QPointer<QObject> alive(hostObject_);
    CalculationWrites* writes = writes_;
    BuildingReportHost* host = host_;
    // The mode is settled here for the whole card: `editable()` decides on the fields, and
    // `actions()` asks it again for the buttons, with no change of the host in between.
    const calculationparts::Page page = calculationparts::page(
        c, {.numbering = buildingband::RecordRule::Editable,
            .editable = editable(),
            .inverterHint = QStringLiteral("ZED 50"),
            .roofs = {.onRemove =
                          [alive, writes](int i) {
                              if (alive) writes->removeRoof(i);
                          },
                      .onAdd =
                          [alive, writes] {
                              if (alive) writes->addRoof();
                          },
                      .onValueChanged =
                          [alive, host] {
                              // A typed roof value is summed at once; the Summary listens to the
                              // totals itself and needs no redraw from here.
                              if (alive) host->calculateTotal();
                          },
                      .groupDigits = groupDigits_},
            .attachmentPictureSide = 50,
            .onAttachmentTap =
                [self](int i) {
                    if (self) self->openPreview(i);
                },
            .onAttachmentAdd =
                [self] {
                    if (self) self->openAttach();
                },
            .actions = actions()});
    body_ = page.card;
    grid_ = page.grid;
    bodyBox_->addWidget(page.card, 1);
    // Shown now, not at the layout's next turn, so what was drawn can be acted on at once.
    page.card->show();
    // The new tiles start without knowing the selection, which lives in the viewer, so the
    // highlight is put back after a redraw.
    if (grid_) grid_->markSelected(viewer_->selectedIndex()());
}

QCoro::Task<> SurveyCalculationView::submit() {
    // A second press during the request returns here, so one update runs at a time from this page.
    if (busy_ || !hostObject_) co_return;
    busy_ = true;
    QPointer<QObject> alive(hostObject_);
    BuildingReportHost* c = host_;
    CalculationWrites* w = writes_;
    // This ticket stands for the page itself, not for the record: after the await, `busy_` may be
    // touched just while the page exists.
    const qb::OwnTicket own = life_.ticket();
    // Runs before the update is sent, with the number of roofs at the moment of the press.
    w->genrateRoofs(c->roofsLength()());
    co_await w->fetchCalculationUpdate();
    // With the page or the host gone, nothing below may run: `busy_` belongs to the one and
    // `isEdit` to the other.
    if (!own.lives() || !alive) co_return;
    busy_ = false;
    // Read mode whatever the outcome; a failure leaves the typed values on screen.
    c->isEdit() = false;
}

// Not locked: leaving edit mode hides the buttons, and a second reload is harmless.
QCoro::Task<> SurveyCalculationView::cancel() {
    if (!hostObject_) co_return;
    BuildingReportHost* c = host_;
    // A ticket of the record, unlike in `submit()`: after the await just the host is used, so the
    // totals are still summed if the page has been closed but the record is open.
    const qb::RecordTicket life = c->surveyTicket();
    // Set before the reload, so the fields turn read-only at once and do not wait for the network.
    c->isEdit() = false;
    co_await c->fetchLeadBuildingDetailCalculation();
    if (!life.lives()) co_return;
    // The reload brings back the stored values, so totals summed from discarded typing have to be
    // worked out again.
    c->calculateTotal();
}

// Answers -1 and opens nothing when the index is outside the list; with three pictures, 0 to 2 are
// accepted. The item is selected before the dialog opens, because the preview shows whatever its
// `selection` holds.
int SurveyCalculationView::openPreview(int index) {
    if (!hostObject_ || index < 0 || index >= viewer_->items().size()) return -1;
    viewer_->selectItem(index);
    // Guards the dialog's save handler, since the viewer goes with the page and the dialog is a
    // route of its own.
    QPointer<SurveyMediaViewer> viewer(viewer_);
    // The calculation's preview has no notes below its strip.
    return MediaPreview::open({.heading = QStringLiteral("Calculation"),
                               .urls = viewer_->urls(),
                               .selection = viewer_,
                               .save = [viewer](QWidget* context, const QStringList& urls) {
                                   if (viewer) viewer->saveFiles(context, urls);
                               }});
}

// Opens the attach dialog over the page, or answers -1 when the host is gone. A video started from
// the upload grid plays on the page's own player, so the closing callback pauses it; otherwise it
// would play on behind the closed dialog.
int SurveyCalculationView::openAttach() {
    if (!hostObject_) return -1;
    QPointer<SurveyMediaViewer> viewer(viewer_);
    return DialogVeltaro::confirmationDialog(MainAxisAlignment::Center,
                                             {.titleHeading = QStringLiteral("Image"),
                                              .styleheading = headingSemi3,
                                              .column = new AttachBody(hostObject_, *writes_, viewer_),
                                              .hide = false,
                                              .barrierDismissible = false},
                                             [viewer] {
                                                 if (viewer) viewer->pause();
                                             });
}
