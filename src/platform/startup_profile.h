#pragma once
// The cold-start benchmark's breakdown. With QUORBIT_STARTUP_PROFILE set to the monotonic clock
// in nanoseconds at which the benchmark started the process, each start-up step's time is
// printed to stderr as the program ends; otherwise a mark costs one test of a flag.
namespace qb {

class StartupProfile {
public:
    // The time since the previous mark (the first: since the process was started) is `step`'s.
    static void mark(const char* step);
    // Prints "step<TAB>milliseconds" lines, once.
    static void print();
};

}  // namespace qb
