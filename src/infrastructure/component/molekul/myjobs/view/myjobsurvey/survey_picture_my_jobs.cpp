#include "infrastructure/component/molekul/myjobs/view/myjobsurvey/survey_picture_my_jobs.h"

#include "infrastructure/component/molekul/myjobs/view/myjobsurvey/survey_picture_other_image_view_my_jobs.h"
#include "platform/navigator.h"
#include "presentation/myjobs/controllers/myjobs_controller.h"
#include "presentation/myjobs/controllers/myjobs_survey_host.h"

namespace {

const QString kJobSurveyTitle = QStringLiteral("My Jobs Survey");

SurveyPictureView::Options jobTabOptions(MyjobsController* controller) {
    QPointer<MyjobsController> c = controller;
    return {.open = [c](const QString& id) { SurveyPictureMyJobs::openBuilding(c, id); },
            .addOutsideSurvey = true,
            .contacts = {.addAlways = true, .fittedHeight = true, .removeByCreatorOnly = true}};
}

SurveyBuildingPage::Pages jobBuildingPages(MyjobsController* controller) {
    QPointer<MyjobsController> c = controller;
    SurveyBuildingPage::Pages pages;
    // The job pages' title is fixed, whatever the stage.
    pages.pictures = [c](const QString&) -> QWidget* { return c ? new SurveyPictureDetailImageViewMyJobs(c) : nullptr; };
    pages.others = [c](const QString&) -> QWidget* {
        return c ? new SurveyPictureOtherImageViewMyJobs(c, kJobSurveyTitle) : nullptr;
    };
    pages.calculation = [c](const QString&) -> QWidget* { return c ? new SurveyCalculationViewMyJobs(c) : nullptr; };
    pages.reloadBuilding = [c] {
        if (c) c->fetchLeadBuildingDetail();
    };
    return pages;
}

// One step after the other: the building's detail awaited, its value loads started, then its
// page, whatever the loads returned; a building tapped meanwhile opens instead.
QCoro::Task<> openJobBuilding(QPointer<MyjobsController> c, QString buildingId) {
    if (!c) co_return;
    MyjobsSurveyHost* host = &c->surveyHost();
    // Nothing of the building open before shows under this one's name, even when its loads fail.
    const qb::RecordTicket life = host->surveyTicket();
    const int opening = host->beginBuildingOpening(buildingId);
    co_await c->fetchLeadBuildingDetail();
    if (!life.lives() || !host->isLatestBuildingOpening(opening)) co_return;
    c->fetchLeadBuildingValue();
    qb::Navigator::instance().pushPage(
        [c]() -> QWidget* { return c ? new SurveyPictureDetailViewMyJobs(c) : nullptr; },
        QStringLiteral("SurveyPictureDetailViewMyJobs"), [c](QVariant) {
            if (c) c->closeBuilding();
        });
}

}  // namespace

SurveyPictureMyJobs::SurveyPictureMyJobs(MyjobsController* controller, QWidget* parent)
    : SurveyPictureView(controller ? &controller->surveyHost() : nullptr, jobTabOptions(controller), parent) {
    setObjectName(QStringLiteral("SurveyPictureMyJobs"));
    // Both lists load each time the tab is built.
    if (!controller) return;
    controller->fetchLeadContactPersonEngineerList();
    controller->fetchLeadBuildingList();
}

void SurveyPictureMyJobs::openBuilding(QPointer<MyjobsController> c, const QString& buildingId) {
    openJobBuilding(std::move(c), buildingId);
}

SurveyPictureDetailViewMyJobs::SurveyPictureDetailViewMyJobs(MyjobsController* controller, QWidget* parent)
    : SurveyBuildingPage(QStringLiteral("SurveyPictureDetailViewMyJobs"), controller->surveyHost(), kJobSurveyTitle,
                         Variant::Editable, jobBuildingPages(controller), parent) {}

SurveyPictureDetailImageViewMyJobs::SurveyPictureDetailImageViewMyJobs(MyjobsController* controller, QWidget* parent)
    : SurveyPictureDetailImageView(controller->surveyHost(), kJobSurveyTitle, parent) {
    setObjectName(QStringLiteral("SurveyPictureDetailImageViewMyJobs"));
}

SurveyCalculationViewMyJobs::SurveyCalculationViewMyJobs(MyjobsController* controller, QWidget* parent)
    // The field job's number fields take digits as typed, without grouping.
    : SurveyCalculationView(controller->surveyHost(), controller->surveyHost(), kJobSurveyTitle, false, parent) {
    setObjectName(QStringLiteral("SurveyCalculationViewMyJobs"));
}
