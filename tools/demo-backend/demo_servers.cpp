/*
 * Fills three fake servers on construction; start() then opens them in turn and stops at the first
 * failure, leaving later ones unstarted and earlier ones running.
 */
#include "demo_servers.h"

#include "demo_billing.h"
#include "demo_data.h"

DemoServers::DemoServers() {
    installDemoData(backend);
    installEnergyDataDemo(systemData);
    installEnergyDataDemo(systemDataLive);
    installHarvestChartDemo(systemDataLive);
    installSystemDataDemo(systemData, systemDataLive);
    installSiteRecordsDemo(systemDataLive);
}

bool DemoServers::start(quint16 port, quint16 systemDataPort, quint16 systemDataLivePort) {
    return backend.start(false, port) && systemData.start(false, systemDataPort) &&
           systemDataLive.start(false, systemDataLivePort);
}
