#include "demo_billing.h"
#include "demo_data.h"
#include "fake_backend.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <cstdio>

// The fake back end as a program, with sample data, so the client can be tried without servers.
int main(int argc, char** argv) {
    // The demo draws its pictures and PDF documents with text, which needs the GUI's fonts; it
    // never shows a window, so it runs on the offscreen platform whatever display there is.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({"port", "Port on 127.0.0.1.", "port", "8765"});
    parser.addOption({"system-data-port", "Port of the energy-data server (default: port + 1).", "port"});
    parser.addOption({"system-data-live-port", "Port of the second energy-data server (default: port + 2).", "port"});
    parser.process(app);
    const quint16 port = parser.value("port").toUShort();
    auto portOf = [&](const char* option, int offset) {
        return parser.isSet(option) ? parser.value(option).toUShort() : quint16(port + offset);
    };
    FakeBackend backend;
    installDemoData(backend);
    FakeBackend systemData;
    FakeBackend systemDataLive;
    installEnergyDataDemo(systemData);
    installEnergyDataDemo(systemDataLive);
    installHarvestChartDemo(systemDataLive);
    installSystemDataDemo(systemData, systemDataLive);
    installSiteRecordsDemo(systemDataLive);
    const std::pair<FakeBackend*, quint16> servers[] = {
        {&backend, port}, {&systemData, portOf("system-data-port", 1)}, {&systemDataLive, portOf("system-data-live-port", 2)}};
    for (const auto& [server, p] : servers)
        if (!server->start(false, p)) {
            std::fprintf(stderr, "cannot listen on 127.0.0.1:%u\n", unsigned(p));
            return 1;
        }
    std::printf("demo back end on %s (energy data on %s and %s)\n", qPrintable(backend.baseUrl()),
                qPrintable(systemData.baseUrl()), qPrintable(systemDataLive.baseUrl()));
    std::fflush(stdout);
    return app.exec();
}
