/*
 * Shows one section's pictures and rebuilds everything below the title whenever the list behind it
 * changes. Each rebuild retires the old state, reads the list into a new one, builds the widgets
 * on it and then emits stateReplaced for an open "Edit Content" dialog. Uploads and removals never
 * touch the shown list directly: they go to the controller, and the panel changes when its source
 * signals new data. Dialog callbacks hold guarded pointers, since a dialog can stay open while the
 * panel or the controller goes away.
 */
#include "infrastructure/component/molekul/crm/view/project/atom/project_image.h"

#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/button/outlined_veltaro_button.h"
#include "infrastructure/component/atom/date/date_veltaro_costum.h"
#include "infrastructure/component/atom/tap/tap_area.h"
#include "infrastructure/component/extentions/is_image_file.h"
#include "infrastructure/component/molekul/crm/view/project/atom/edit_content_dialog.h"
#include "infrastructure/component/molekul/crm/view/surveyview/atom/survey_media_dialogs.h"
#include "infrastructure/component/atom/dashed/dashed_frame.h"
#include "infrastructure/component/atom/dialog/dialog_veltaro.h"
#include "infrastructure/component/atom/textfield/text_field_holder.h"
#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/atom/cardsubcategory/sub_category_card_parts.h"
#include "infrastructure/component/molekul/crm/view/surveyview/atom/cardsubcategory/card_sub_category_dialogs.h"
#include "infrastructure/component/molekul/crm/view/surveyview/atom/survey_media_viewer.h"
#include "platform/navigator.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_project_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QCoroTask>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

#include <memory>

namespace {


QLabel* projectImageText(const QString& t, TextStyle style, const char* name) {
    auto* l = new KitLabel(t);
    l->setObjectName(QString::fromLatin1(name));
    style.applyTo(l);
    return l;
}

// The upload, then the project's reload (the controller reloads after a success itself).
QCoro::Task<> uploadProjectPictures(QPointer<CrmController> controller, QString category, QString sub) {
    // The arguments are taken by value because callers drop the task: it runs at once up to its
    // first wait, then goes on later from the copies in its own frame.
    if (!controller) co_return;
    co_await controller->fetchAddImageProject(category, sub);  // unguarded: the upload's own outcome, the last step
}

// The removal by id, then the awaited reload whatever the outcome.
QCoro::Task<> removeProjectPicture(QPointer<CrmController> controller, QString pictureId) {
    if (!controller) co_return;
    // The picture removed is the open project's; the reload only while it is still open.
    const qb::RecordTicket life = controller->projects().ticket();
    co_await controller->fetchDeleteImageProject(pictureId);
    // Both are asked again after the wait: the controller may have been destroyed, or another
    // record opened, while the request ran. Without the ticket a late answer would reload a
    // project the user has just moved to.
    if (!controller || !life.lives()) co_return;
    co_await controller->fetchProjectDetail(controller->projects().projectId());  // unguarded: the record's reload, the last step
}

// The upload dialog's date row: "Date", the day as "dd MMMM yyyy" and the calendar icon, which
// opens the calendar on `date` (no day after today; a tapped day is kept at once).
QWidget* projectUploadDateRow(qb::Rx<QString>* date) {
    // The label and the calendar share `date`: the calendar is given it to edit, the label follows
    // it, and no other copy of the day is kept in the row.
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("projectUploadDateRow"));
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(projectImageText(QStringLiteral("Date"), headingSemi5.copyWith(KitColor::darkText), "projectUploadDateLabel"));
    auto* day = projectImageText(QString(), regular5.copyWith(KitColor::darkText), "projectUploadDate");
    // The stored text must read as yyyy-MM-dd; anything else leaves the label empty. The English
    // locale fixes the month names whatever the system's language.
    const auto show = [day, date] {
        const QDate d = QDate::fromString((*date)(), QStringLiteral("yyyy-MM-dd"));
        day->setText(d.isValid() ? QLocale(QLocale::English).toString(d, QStringLiteral("dd MMMM yyyy")) : QString());
    };
    date->listen(day, show);
    // Shows the day already stored, without waiting for a change.
    show();
    texts->addWidget(day);
    h->addLayout(texts, 1);
    auto* calendar = new TapArea([date] {
        // The "Save" button needs the route id before the dialog has one, so both share this
        // number: 0 while the dialog is being made, the real id once it is open.
        auto route = std::make_shared<int>(0);
        auto* body = new QWidget;
        body->setObjectName(QStringLiteral("projectUploadCalendar"));
        auto* v = new QVBoxLayout(body);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(10);
        auto* picker = new DateVeltaroCostum({.date = date});
        picker->setObjectName(QStringLiteral("projectUploadDatePicker"));
        picker->setFixedSize(340, 320);
        v->addWidget(picker, 0, Qt::AlignHCenter);
        auto* save = new ElevatedVeltaroButton({.text = QStringLiteral("Save"),
                                                .textStyle = headingSemi5,
                                                .textColor = KitColor::white,
                                                .backgroundColor = KitColor::brandRed,
                                                .onPressed =
                                                    [route] {
                                                        // Nothing is stored here, as the tapped day is
                                                        // already in `date`; the button just closes the
                                                        // calendar.
                                                        if (*route) qb::Navigator::instance().popRoute(*route);
                                                    },
                                                .width = 120});
        save->setObjectName(QStringLiteral("projectUploadDateSave"));
        v->addWidget(save, 0, Qt::AlignHCenter);
        *route = DialogVeltaro::confirmationDialog(MainAxisAlignment::Center, {.column = body, .hide = false});
    });
    calendar->setObjectName(QStringLiteral("projectUploadCalendarButton"));
    calendar->setFixedSize(28, 28);
    calendar->setCursor(Qt::PointingHandCursor);
    auto* icon = new KitLabel(calendar);
    icon->setPixmap(Assets::svgFit(QStringLiteral("assets/icons/ic_calendar.svg"), 24, 24, std::nullopt, 2.0));
    icon->setFixedSize(28, 28);
    icon->setAlignment(Qt::AlignCenter);
    // Lets a click on the icon through to the tap area beneath it.
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    h->addWidget(calendar, 0, Qt::AlignVCenter);
    return row;
}

}  // namespace

// The title goes straight into the column, outside the body, so a rebuild leaves it alone. Without
// a `changed` signal the list read here stays for the panel's whole life.
ProjectImage::ProjectImage(Options o, QWidget* parent) : QWidget(parent), o_(std::move(o)) {
    setObjectName(QStringLiteral("projectImage"));
    // Made once here and not in rebuild(), so a list change during an open upload dialog does not
    // take the viewer from it.
    pickViewer_ = new SurveyMediaViewer({.title = o_.title}, this);
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(20, 20, 20, 20);
    column_->setSpacing(12);
    column_->addWidget(projectImageText(o_.title, TextStyle{14, QFont::DemiBold}.copyWith(KitColor::darkText), "stagePanelTitle"));
    if (o_.pictures.changed) QObject::connect(o_.pictures.changed, &qb::RxSignal::changed, this, [this] { rebuild(); });
    rebuild();
}

// The state and its player go with the panel (a viewer still open keeps the state a while).
ProjectImage::~ProjectImage() {
    // The body goes first, while the state its tiles and fields show still exists; left to the
    // base destructor, it would go after the state.
    delete body_;
    // Retiring also takes the state out of the panel's children, which is what lets it outlast the
    // panel while a viewer is open.
    if (state_) state_->retire();
}

// The order matters: forget the old tiles, put the old body away, retire the old state, then build
// on the new one and announce it last. The choice is not carried over, so after a list change no
// item is selected and the notes read "No Notes".
void ProjectImage::rebuild() {
    // These pointers belong to the body about to go, and panelGrid() appends to the list without
    // clearing it.
    tiles_.clear();
    if (body_) {
        column_->removeWidget(body_);
        // A button of the old body may be the one whose handler runs now.
        body_->hide();
        body_->deleteLater();
    }
    // With no viewer open the old state is deleted during this call; with one open it stays until
    // that viewer closes.
    if (state_) state_->retire();
    // A missing `read` counts as an empty list, which gives the upload button instead of the grid.
    state_ = new StageMediaState(StageMediaState::Mode::Editable,
                                 o_.pictures.read ? o_.pictures.read() : QList<StageMediaItem>{}, this);
    body_ = new QWidget;
    body_->setObjectName(QStringLiteral("stagePanelBody"));
    auto* row = new QHBoxLayout(body_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(20);
    QPointer<ProjectImage> self(this);

    auto* left = new QVBoxLayout;
    left->setSpacing(10);
    auto* box = new DashedFrame;
    box->setObjectName(QStringLiteral("stageMediaBox"));
    // A reference into the new state, used again further down to decide on the buttons; it holds
    // because the state is not replaced before the end of this method.
    const QList<StageMediaItem>& items = state_->items();
    if (items.isEmpty()) {
        auto* icon = new KitLabel;
        icon->setObjectName(QStringLiteral("projectUploadIcon"));
        icon->setPixmap(Assets::svgFit(QStringLiteral("assets/icons/ic_upload_image.svg"), 80, 80, std::nullopt,
                                       icon->devicePixelRatioF()));
        icon->setAlignment(Qt::AlignCenter);
        box->body()->addWidget(icon);
        auto* upload = new ElevatedVeltaroButton({.text = QStringLiteral("Upload Picture"),
                                                  .textStyle = headingSemi6,
                                                  .textColor = KitColor::white,
                                                  .backgroundColor = KitColor::darkText,
                                                  .onPressed =
                                                      [self] {
                                                          if (self) self->openUpload();
                                                      },
                                                  .shape = 5,
                                                  .width = 160,
                                                  .height = 32});
        upload->setObjectName(QStringLiteral("projectUploadPicture"));
        box->body()->addWidget(upload, 0, Qt::AlignHCenter);
    } else {
        // Captured together with the tap's index, which counts in this very list; a tap can
        // therefore never open item i of a later list.
        QPointer<StageMediaState> state(state_);
        box->body()->addWidget(stagemedia::panelGrid(
            state_,
            [self, state](int i) {
                if (!self || !state) return;
                QPointer<CrmController> c(self->o_.controller);
                // The viewer works on the panel's own state, so paging through it also moves the
                // date and notes shown in the panel behind it.
                MediaViewerDialog::open(i, {.title = self->o_.title,
                                            .state = state,
                                            .showDate = self->o_.showDate,
                                            .save = [c](QWidget* context, const QStringList& urls) {
                                                // Goes by the controller alone, as the viewer may
                                                // still be open after the panel was closed.
                                                if (c) c->downloadAndSaveFiles(context, urls);
                                            }});
            },
            tiles_));
    }
    left->addWidget(box);
    // Shown for an empty list too, where the field stays blank and displays its "No Date" hint.
    if (o_.showDate) left->addWidget(stagemedia::dateField(state_->selectedDate(), 0));
    left->addStretch(1);
    row->addLayout(left, 1);

    QVBoxLayout* right = stagemedia::notesColumn(state_, o_.hint);
    if (!items.isEmpty()) {
        auto* actions = new QHBoxLayout;
        actions->setSpacing(10);
        actions->addStretch(1);
        auto* edit = new OutlinedVeltaroButton({.text = QStringLiteral("Edit Content"),
                                                .textStyle = headingSemi6.copyWith(KitColor::darkText),
                                                .borderColor = KitColor::darkText,
                                                .onPressed =
                                                    [self] {
                                                        if (self) self->openEditContent();
                                                    },
                                                .width = 140,
                                                .height = 32,
                                                .icon = QStringLiteral("assets/icons/ic_pencil.svg"),
                                                .iconWidth = 14,
                                                .iconColor = KitColor::darkText});
        edit->setObjectName(QStringLiteral("projectImageEditContent"));
        actions->addWidget(edit);
        auto* save = new ElevatedVeltaroButton({.text = QStringLiteral("Save"),
                                                .textStyle = headingSemi6,
                                                .textColor = KitColor::white,
                                                .backgroundColor = KitColor::brandRed,
                                                .onPressed =
                                                    [self] {
                                                        if (self) self->saveAll();
                                                    },
                                                .shape = 5,
                                                .width = 120,
                                                .height = 32});
        save->setObjectName(QStringLiteral("projectImageSave"));
        actions->addWidget(save);
        right->addLayout(actions);
    }
    right->addStretch(1);
    row->addLayout(right, 1);
    column_->addWidget(body_);
    // Last, because listeners call state() at once and must find the finished panel. The emission
    // from the constructor reaches nobody, as no one can be connected yet.
    emit stateReplaced();
}

// `row` counts in the list now shown, so an answer must not be kept across a rebuild. No
// controller, no state or a row outside the list all mean false.
bool ProjectImage::canDelete(int row) const {
    CrmController* c = o_.controller;
    if (!c || !state_ || row < 0 || row >= state_->items().size()) return false;
    return c->shared().userRole() == u"Administrator" || c->isCreatedBySignedInUser(state_->items().at(row).createdBy);
}

int ProjectImage::openEditContent() { return EditContentDialog::open(this); }

int ProjectImage::openRemoval(const QString& pictureId) {
    if (!state_ || pictureId.isEmpty()) return 0;
    QString url;
    // Finds the address for the dialog. An item without an address is treated like an unknown id:
    // no question is asked and 0 is returned.
    for (const StageMediaItem& item : state_->items())
        if (item.id == pictureId) url = item.url;
    if (url.isEmpty()) return 0;
    // The callback carries the controller and the id but not the panel, so a confirmation still
    // works after the panel was rebuilt or closed.
    QPointer<CrmController> c(o_.controller);
    return cardsubcategory::removeImageDialog(url, QSize(200, 200), [c, pictureId] { removeProjectPicture(c, pictureId); });
}

void ProjectImage::saveAll() {
    if (!o_.controller || !state_) return;
    o_.controller->downloadAndSaveFiles(window(), StageMediaItem::urlsOf(state_->items()));
}

int ProjectImage::openUpload() {
    CrmController* c = o_.controller;
    if (!c) return 0;
    // The picked files, the date and the notes live in the controller and not in the panel, so
    // what an earlier opening left behind, even from another section's panel on the same
    // controller, would show up here without the reset.
    CrmProjectState& projects = c->projects();
    // Every opening starts empty and dated today.
    projects.imageFileMulti.assign({});
    c->descUploadSurvey().current()->clear();
    projects.imageDate = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));

    // Shared with the button callbacks, which are built before the dialog returns its id; it is 0
    // until then.
    auto route = std::make_shared<int>(0);
    QPointer<CrmController> controller(c);
    QPointer<ProjectImage> self(this);
    // Copied so that the upload needs just the controller and still knows its section after the
    // panel is gone.
    const QString category = o_.category, sub = o_.title;
    const auto submit = [controller, category, sub] { uploadProjectPictures(controller, category, sub); };

    // The row and the upload body get plain pointers into the controller's state, so that state
    // has to outlive the dialog.
    QWidget* date = projectUploadDateRow(&projects.imageDate);
    QWidget* body = cardsubcategory::uploadBody(
        {.files = &projects.imageFileMulti,
         .viewer = pickViewer_,
         .choose =
             [controller](QWidget* window) {
                 if (controller) controller->pickImagMultiple(window);
             },
         .notes = c->descUploadSurvey().current(),
         .extra = date,
         .cancel =
             [route, controller, self, submit] {
                 // Without the controller there is no picked list to hand over, and without the
                 // panel no object to tie the question to, so the dialog simply closes.
                 if (!controller || !self) {
                     qb::Navigator::instance().popRoute(*route);
                     return;
                 }
                 cardsubcategory::cancelPicked(*route, controller->projects().imageFileMulti, QPointer<QObject>(self.data()),
                                               submit);
             },
         .submit =
             [route, submit] {
                 // Closes first and uploads afterwards; the upload runs on without the dialog, and
                 // its outcome does not bring the dialog back.
                 if (*route) qb::Navigator::instance().popRoute(*route);
                 submit();
             }});
    DialogVeltaro::Options o;
    o.titleHeading = o_.title;
    o.column = body;
    o.hide = false;
    // The close mark closes at once, without asking; the pick stays until the next opening.
    o.onCloseTitleHeading = [route] {
        if (*route) qb::Navigator::instance().popRoute(*route);
    };
    *route = DialogVeltaro::confirmationDialog(MainAxisAlignment::Center, o);
    return *route;
}
