#include "demo_billing.h"
#include "demo_data.h"
#include "demo_engineering_report.h"
#include "demo_myjobs.h"
#include "demo_own_files.h"

void installDemoData(FakeBackend& backend) {
    demofiles::install(backend);
    installLoginDemo(backend);
    installHomeDemo(backend);
    installCrmDemo(backend);
    installBidProjectDemo(backend);
    // After the bid and project demo: its kept connections answer the connection list too.
    installCrmSurveyDemo(backend);
    installSurveyMediaDemo(backend);
    installSurveyBuildingsDemo(backend);
    installCrmStagesDemo(backend);
    installFlexileaseDemo(backend);
    installStagePanelsDemo(backend);
    // After the bid and project demo: its bid lists gain the stage actions' bids.
    installCommissionStagesDemo(backend);
    installReportTabsDemo(backend);
    installSurveyReportDemo(backend);
    installProductOverviewDemo(backend);
    installMyJobsDemo(backend);
    demoreport::install(backend);
    installChatDemo(backend);
    installContactDemo(backend);
    installProductDemo(backend);
    installProfilDemo(backend);
    installProfilTabsDemo(backend);
    installUsersDemo(backend);
    installBillingDemo(backend);
    installSettingAdminDemo(backend);
}
