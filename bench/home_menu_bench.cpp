// The first screen after sign-in: from the move to "/home" until its menu is built from the
// profile (answered at once by a local fake server) and the window painted with it, best of 25.
// Run it on two builds to compare them.
#include "../tests/home/home_fixture.h"
#include "infrastructure/component/organism/home/organism_home.h"
#include "platform/main_window.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    homefixture::installRoutes();
    qb::MainWindow window;
    auto& nav = qb::Navigator::instance();
    double best = 1e18;
    for (int round = 0; round < 25; ++round) {
        homefixture::Rig rig;
        if (!rig.start(&app)) return 1;
        rig.backend->on("GET", homefixture::kProfilePath,
                        ScriptedReply::json({{"status", true},
                                             {"data", {{"id", "4"}, {"roles", {{{"name", "Administrator"}}}}}}}));
        nav.attach(window.pages(), window.overlay());
        window.resize(1024, 700);
        window.show();
        QCoreApplication::processEvents();
        QElapsedTimer t;
        t.start();
        nav.offAllNamed("/home");
        auto* screen = nav.currentWidget();
        OrganismHome* organism = screen ? screen->findChild<OrganismHome*>() : nullptr;
        for (int turn = 0; turn < 1000000 && organism && !organism->menu(); ++turn)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (!organism || !organism->menu()) return 1;
        window.repaint();
        best = std::min(best, double(t.nsecsElapsed()) / 1e6);
        rig.stop();
    }
    std::printf("home menu shown %.1f ms (best of 25)\n", best);
    return 0;
}
