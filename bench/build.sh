#!/usr/bin/env bash
# Builds every benchmark (and bench/bare_window, the cold-start baseline) into build/bench/,
# with the same optimisation as the program; scripts/test leaves them out.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build
cmake -S . -B build -DQUORBIT_BENCH=ON >/dev/null
cmake --build build --parallel "$(nproc)"
