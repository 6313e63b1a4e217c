/*
 * Times the steps of the program's start and keeps them until they are printed to stderr. One
 * static profile, built at first use, takes its starting point from the environment; a mark
 * measures from the previous one, then becomes the next starting point.
 */
#include "platform/startup_profile.h"

#include <QByteArray>
#include <QtGlobal>

#include <chrono>
#include <cstdio>
#include <utility>
#include <vector>

namespace qb {

namespace {
using Clock = std::chrono::steady_clock;  // CLOCK_MONOTONIC, the clock the benchmark reads

struct Profile {
    bool on = false;
    Clock::time_point last;
    std::vector<std::pair<const char*, double>> steps;

    Profile() {
        bool ok = false;
        const qint64 started = qgetenv("QUORBIT_STARTUP_PROFILE").toLongLong(&ok);
        if (!ok || started <= 0) return;
        on = true;
        last = Clock::time_point(std::chrono::nanoseconds(started));
    }
};

Profile& profile() {
    static Profile p;
    return p;
}
}  // namespace

void StartupProfile::mark(const char* step) {
    Profile& p = profile();
    if (!p.on) return;
    const Clock::time_point now = Clock::now();
    // The name is kept as a bare pointer, so it must stay valid until printing, as a string
    // literal does.
    p.steps.emplace_back(step, std::chrono::duration<double, std::milli>(now - p.last).count());
    p.last = now;
}

void StartupProfile::print() {
    Profile& p = profile();
    if (!p.on) return;
    for (const auto& [step, ms] : p.steps) std::fprintf(stderr, "startup-step\t%s\t%.3f\n", step, ms);
    std::fflush(stderr);
    p.steps.clear();
    p.on = false;
}

}  // namespace qb
