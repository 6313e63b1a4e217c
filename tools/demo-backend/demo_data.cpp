#include "demo_data.h"

void installDemoData(FakeBackend& backend) {
    installLoginDemo(backend);
    installHomeDemo(backend);
    installCrmDemo(backend);
    installCrmSurveyDemo(backend);
    installBidProjectDemo(backend);
    installCrmStagesDemo(backend);
    installStagePanelsDemo(backend);
    installChatDemo(backend);
    installContactDemo(backend);
    installProductDemo(backend);
    installProfilDemo(backend);
    installProfilTabsDemo(backend);
    installUsersDemo(backend);
}
