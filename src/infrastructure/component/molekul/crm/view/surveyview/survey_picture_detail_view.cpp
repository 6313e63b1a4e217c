/*
 * Configures the shared building page for editing by handing it factories for its three kinds of
 * page and a reload action. They run later, when the base page calls them.
 */
#include "infrastructure/component/molekul/crm/view/surveyview/survey_picture_detail_view.h"

#include "infrastructure/component/molekul/crm/view/surveyview/survey_calculation_view.h"
#include "infrastructure/component/molekul/crm/view/surveyview/survey_picture_detail_image_view.h"
#include "infrastructure/component/molekul/crm/view/surveyview/survey_picture_other_image_view.h"
#include "presentation/crm/controllers/crm_controller.h"

namespace {

// Each lambda holds a `QPointer`, so once the controller is destroyed the factories return null
// and the reload does nothing.
SurveyBuildingPage::Pages editablePages(CrmController* controller) {
    QPointer<CrmController> c = controller;
    SurveyBuildingPage::Pages pages;
    pages.pictures = [c](const QString& label) -> QWidget* { return c ? new SurveyPictureDetailImageView(*c, label) : nullptr; };
    pages.others = [c](const QString& label) -> QWidget* { return c ? new SurveyPictureOtherImageView(c, label) : nullptr; };
    pages.calculation = [c](const QString& label) -> QWidget* { return c ? new SurveyCalculationView(*c, label) : nullptr; };
    pages.reloadBuilding = [c] {
        if (c) c->fetchLeadBuildingDetail();
    };
    return pages;
}

}  // namespace

// The base is built before `controller_`, so the parameter is used here; it is dereferenced and
// must not be null.
SurveyPictureDetailView::SurveyPictureDetailView(CrmController* controller, const QString& title, QWidget* parent)
    : SurveyBuildingPage(QStringLiteral("SurveyPictureDetailView"), *controller, title, Variant::Editable,
                         editablePages(controller), parent),
      controller_(controller) {}
