#include "infrastructure/component/molekul/crm/view/leaddetail/survey_picture_detail_view.h"

#include "infrastructure/component/molekul/crm/view/proposal/stage_page_frame.h"
#include "presentation/crm/controllers/crm_controller.h"

SurveyPictureDetailView::SurveyPictureDetailView(CrmController* controller, const QString& title,
                                                 const QString& buildingName)
    : CrmStandInPage(QStringLiteral("SurveyPictureDetailView"), StagePage::titled(title, buildingName)),
      controller_(controller) {}
