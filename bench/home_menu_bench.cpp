// The first screen after sign-in: from the move to "/home" until its menu is built from the
// profile (answered at once by a local fake server) and the window painted with it; the best and
// the median of 41.
// Run it on two builds to compare them.
#include "../tests/home/home_fixture.h"
#include "infrastructure/component/organism/home/organism_home.h"
#include "platform/main_window.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    homefixture::installRoutes();
    qb::MainWindow window;
    auto& nav = qb::Navigator::instance();
    std::vector<double> times;
    for (int round = 0; round < 41; ++round) {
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
        times.push_back(double(t.nsecsElapsed()) / 1e6);
        rig.stop();
    }
    std::sort(times.begin(), times.end());
    std::printf("home menu shown: best %.1f ms, median %.1f ms (41 runs)\n", times.front(), times[times.size() / 2]);
    return 0;
}
