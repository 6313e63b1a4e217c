#include "infrastructure/component/molekul/crm/view/proposal/surveyreport/survey_picture_detail_report_view.h"

#include "infrastructure/component/molekul/crm/view/proposal/stage_page_frame.h"
#include "infrastructure/component/organism/global/global_app_bar.h"
#include "infrastructure/component/organism/global/global_page.h"
#include "infrastructure/component/organism/global/screen_blank.h"

#include <QLabel>
#include <QVBoxLayout>

SurveyPictureDetailReportView::SurveyPictureDetailReportView(SurveyReportHost& host, const QString& title, QWidget* parent)
    : QWidget(parent), host_(host) {
    setObjectName(QStringLiteral("SurveyPictureDetailReportView"));
    QVBoxLayout* column = GlobalPage::frame(this, {.title = StagePage::titled(title, QStringLiteral("Survey Result"))});
    appBar_ = findChild<GlobalAppBar*>();
    entries_ = new QVBoxLayout;
    entries_->setContentsMargins(20, 20, 20, 0);
    entries_->setSpacing(12);
    column->addLayout(entries_);
    auto* blank = new ScreenBlank({.title = QStringLiteral("Not available yet"),
                                   .desc = QStringLiteral("This part of the CRM comes with a later version.")});
    blank->setObjectName(QStringLiteral("surveyPictureDetailReportBlank"));
    column->addWidget(blank, 1);
}

QString SurveyPictureDetailReportView::appBarTitle() const {
    return appBar_ ? appBar_->titleLabel()->text() : QString();
}
