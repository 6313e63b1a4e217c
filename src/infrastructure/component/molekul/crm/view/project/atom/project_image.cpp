#include "infrastructure/component/molekul/crm/view/project/atom/project_image.h"

#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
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

#include <QCoroTask>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

#include <memory>

namespace {


QLabel* projectImageText(const QString& t, TextStyle style, const char* name) {
    auto* l = new QLabel(t);
    l->setObjectName(QString::fromLatin1(name));
    style.applyTo(l);
    return l;
}

// The upload, then the project's reload (the controller reloads after a success itself).
QCoro::Task<> uploadProjectPictures(QPointer<CrmController> controller, QString category, QString sub) {
    if (!controller) co_return;
    co_await controller->fetchAddImageProject(category, sub);
}

}  // namespace

ProjectImage::ProjectImage(Options o, QWidget* parent) : QWidget(parent), o_(std::move(o)) {
    setObjectName(QStringLiteral("projectImage"));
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
    delete body_;
    if (state_) state_->retire();
}

void ProjectImage::rebuild() {
    tiles_.clear();
    if (body_) {
        column_->removeWidget(body_);
        // A button of the old body may be the one whose handler runs now.
        body_->hide();
        body_->deleteLater();
    }
    if (state_) state_->retire();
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
    const QList<StageMediaItem>& items = state_->items();
    if (items.isEmpty()) {
        auto* icon = new QLabel;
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
        QPointer<StageMediaState> state(state_);
        box->body()->addWidget(stagemedia::panelGrid(
            state_,
            [self, state](int i) {
                if (!self || !state) return;
                QPointer<CrmController> c(self->o_.controller);
                MediaViewerDialog::open(i, {.title = self->o_.title,
                                            .state = state,
                                            .showDate = self->o_.showDate,
                                            .save = [c](QWidget* context, const QStringList& urls) {
                                                if (c) c->downloadAndSaveFiles(context, urls);
                                            }});
            },
            tiles_));
    }
    left->addWidget(box);
    if (o_.showDate) left->addWidget(stagemedia::dateField(state_->selectedDate(), 0));
    left->addStretch(1);
    row->addLayout(left, 1);

    QVBoxLayout* right = stagemedia::notesColumn(state_, o_.hint);
    if (!items.isEmpty()) {
        auto* actions = new QHBoxLayout;
        actions->addStretch(1);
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
}

void ProjectImage::saveAll() {
    if (!o_.controller || !state_) return;
    o_.controller->downloadAndSaveFiles(window(), StageMediaItem::urlsOf(state_->items()));
}

int ProjectImage::openUpload() {
    CrmController* c = o_.controller;
    if (!c) return 0;
    CrmProjectState& projects = c->projects();
    // Every opening starts empty and dated today.
    projects.imageFileMulti.assign({});
    c->descUploadSurvey().current()->clear();
    projects.imageDate = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));

    auto route = std::make_shared<int>(0);
    QPointer<CrmController> controller(c);
    QPointer<ProjectImage> self(this);
    const QString category = o_.category, sub = o_.title;
    const auto submit = [controller, category, sub] { uploadProjectPictures(controller, category, sub); };

    // The date the upload is filed under: today.
    auto* date = projectImageText(QStringLiteral("Date: ") +
                                      QLocale(QLocale::English).toString(QDate::currentDate(), QStringLiteral("dd MMMM yyyy")),
                                  regular5.copyWith(KitColor::darkText), "projectUploadDate");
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
                 if (!controller || !self) {
                     qb::Navigator::instance().popRoute(*route);
                     return;
                 }
                 cardsubcategory::cancelPicked(*route, controller->projects().imageFileMulti, QPointer<QObject>(self.data()),
                                               submit);
             },
         .submit =
             [route, submit] {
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
