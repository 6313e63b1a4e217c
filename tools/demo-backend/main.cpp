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
    parser.process(app);
    FakeBackend backend;
    installDemoData(backend);
    if (!backend.start(false, parser.value("port").toUShort())) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1:%s\n", qPrintable(parser.value("port")));
        return 1;
    }
    std::printf("demo back end on %s\n", qPrintable(backend.baseUrl()));
    std::fflush(stdout);
    return app.exec();
}
