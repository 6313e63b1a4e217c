#include "demo_servers.h"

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
    DemoServers demo;
    const quint16 ports[] = {port, portOf("system-data-port", 1), portOf("system-data-live-port", 2)};
    if (!demo.start(ports[0], ports[1], ports[2])) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1:%u, %u or %u\n", unsigned(ports[0]), unsigned(ports[1]),
                     unsigned(ports[2]));
        return 1;
    }
    std::printf("demo back end on %s (energy data on %s and %s)\n", qPrintable(demo.backend.baseUrl()),
                qPrintable(demo.systemData.baseUrl()), qPrintable(demo.systemDataLive.baseUrl()));
    std::fflush(stdout);
    return app.exec();
}
