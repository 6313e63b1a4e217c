#include "demo_data.h"
#include "fake_backend.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

// The fake back end as a program, with sample data, so the client can be tried without servers.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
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
