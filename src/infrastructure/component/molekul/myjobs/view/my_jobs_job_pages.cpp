// The job pages: the survey job page, and the installation page until its own panels come (the
// frame, the panes and the unavailable state).
#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/myjobs/myjobs_job_pages.h"
#include "infrastructure/component/molekul/myjobs/view/myjobsurvey/survey_my_jobs_detail.h"
#include "infrastructure/component/organism/global/global_page.h"
#include "infrastructure/component/organism/global/screen_blank.h"
#include "platform/navigator.h"
#include "presentation/myjobs/controllers/myjobs_controller.h"
#include "presentation/myjobs/controllers/myjobs_installation_state.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace {

QWidget* jobPane(const char* name) {
    auto* pane = new QWidget;
    pane->setObjectName(QString::fromLatin1(name));
    pane->setAttribute(Qt::WA_StyledBackground);
    pane->setStyleSheet(QStringLiteral("#%1 { background: #FFFFFF; border: 1px solid #E6E6E6; border-radius: 8px; }")
                            .arg(QString::fromLatin1(name)));
    return pane;
}

// A page with the app bar `title` over a row of two panes, 3 : 7.
QWidget* jobPageFrame(const char* pageName, const QString& title, QWidget* left, QWidget* right) {
    auto* page = new QWidget;
    page->setObjectName(QString::fromLatin1(pageName));
    QVBoxLayout* column = GlobalPage::frame(page, {.title = title});
    auto* row = new QHBoxLayout;
    row->setContentsMargins(25, 25, 25, 25);
    row->setSpacing(20);
    row->addWidget(left, 3);
    row->addWidget(right, 7);
    column->addLayout(row, 1);
    return page;
}

// "Survey not available" with "Back to Job List", which closes the page.
QWidget* jobUnavailable() {
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("installationJobUnavailable"));
    auto* column = new QVBoxLayout(box);
    auto back = new ElevatedVeltaroButton({.text = QStringLiteral("Back to Job List"),
                                           .textStyle = headingSemi5,
                                           .textColor = KitColor::white,
                                           .backgroundColor = KitColor::darkText,
                                           .onPressed =
                                               [] {
                                                   auto& nav = qb::Navigator::instance();
                                                   nav.popRoute(nav.currentPageRouteId());
                                               },
                                           .shape = 6,
                                           .width = 180,
                                           .height = 40});
    back->setObjectName(QStringLiteral("installationJobBack"));
    back->setCursor(Qt::PointingHandCursor);
    auto* blank = new ScreenBlank({.title = QStringLiteral("Survey not available"),
                                   .desc = QStringLiteral("You no longer have time to submit the survey"),
                                   .extra = back});
    column->addWidget(blank, 1);
    return box;
}

}  // namespace

namespace myjobspages {

QWidget* surveyJobPage(MyjobsController* controller) {
    return new SurveyMyJobsDetail(controller);
}

QWidget* installationJobPage(MyjobsController* controller) {
    QWidget* right = jobPane("installationJobContentPane");
    auto* rightColumn = new QVBoxLayout(right);
    QPointer<MyjobsController> guard = controller;
    auto* holder = new QWidget;
    auto* holderColumn = new QVBoxLayout(holder);
    holderColumn->setContentsMargins(0, 0, 0, 0);
    rightColumn->addWidget(holder, 1);
    auto show = [guard, holderColumn] {
        while (QLayoutItem* item = holderColumn->takeAt(0)) {
            if (QWidget* w = item->widget()) {
                w->hide();
                w->deleteLater();
            }
            delete item;
        }
        const bool available = guard && guard->installation().isInstallationAvailable();
        QWidget* content = available ? jobPane("InstallationMyJobsContentView") : jobUnavailable();
        holderColumn->addWidget(content, 1);
    };
    if (controller) controller->installation().isInstallationAvailable.listen(holder, show);
    show();
    return jobPageFrame("InstallationMyJobsDetail", QStringLiteral("Installation"),
                        jobPane("InstallationMyJobsDetailView"), right);
}

}  // namespace myjobspages
