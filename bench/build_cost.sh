#!/usr/bin/env bash
# What a clean build costs, in compiles of a reference source measured in the same run, so the
# figure holds on a slower or busier machine. Builds a fresh clone of HEAD exactly as scripts/test
# does (scripts/build), with ccache off, and prints:
#   the build's CPU seconds (user + system of every process it ran),
#   the reference compile's CPU seconds (the median of its compiles, with the build's own flags,
#   repeated one after another while the build runs, at least three),
#   their ratio, and the ten most expensive steps of ninja's log.
# Usage: bench/build_cost.sh [jobs]   (default: all cores; `taskset -c 0,1 bench/build_cost.sh`
# measures a two-core machine). The clone is left in the printed folder for a look at its log.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${1:-$(nproc)}"
work="$(mktemp -d /tmp/quorbit-build-cost.XXXXXX)"
git clone -q --no-hardlinks . "$work/tree"
cd "$work/tree"
export CCACHE_DISABLE=1

python3 - "$jobs" <<'PY'
import json, os, resource, shlex, statistics, subprocess, sys, threading, time

jobs = sys.argv[1]

def run_child(args, **kw):
    """Runs a command and returns the CPU seconds (user + system) of it and everything it waited for."""
    p = subprocess.Popen(args, **kw)
    _, status, usage = os.wait4(p.pid, 0)
    p.returncode = os.waitstatus_to_exitcode(status)
    if p.returncode:
        raise SystemExit(f"{args[0]} failed ({p.returncode})")
    return usage.ru_utime + usage.ru_stime, usage.ru_utime, usage.ru_stime

def reference_command():
    # A source that includes only the three heavy headers, compiled with the flags of an ordinary
    # program source of this very build.
    commands = json.load(open("build/compile_commands.json"))
    # Any source of the program's library: with batches its entries are the batch files.
    entry = next(c for c in commands if "quorbit_core.dir" in c.get("output", c["command"]))
    args = shlex.split(entry["command"])
    if args and os.path.basename(args[0]) == "ccache":
        args = args[1:]
    ref = os.path.abspath("build/reference_cost.cpp")
    with open(ref, "w") as f:
        f.write("#include <QtWidgets>\n#include <QtNetwork>\n#include <nlohmann/json.hpp>\n")
    out, skip = [], False
    for a in args:
        if skip:
            skip = False
        elif a in ("-o", "-c", "-MF", "-MT", "-MQ"):
            skip = True
        elif a not in ("-MD", "-MMD") and a != entry["file"]:
            out.append(a)
    return out + ["-c", ref, "-o", ref + ".o"], entry["directory"]

# The reference is compiled over and over while the build runs, so both see the same machine.
samples, done = [], threading.Event()
def sample_reference():
    while not os.path.exists("build/compile_commands.json") and not done.is_set():
        time.sleep(1)
    if done.is_set():
        return
    cmd, cwd = reference_command()
    while not done.is_set() or len(samples) < 3:
        samples.append(run_child(cmd, cwd=cwd)[0])

env = dict(os.environ, CMAKE_BUILD_PARALLEL_LEVEL=jobs)
sampler = threading.Thread(target=sample_reference)
sampler.start()
wall = time.monotonic()
build_cpu, build_user, build_sys = run_child(["scripts/build"], env=env, stdout=subprocess.DEVNULL)
wall = time.monotonic() - wall
done.set()
sampler.join()
ref_cpu = statistics.median(samples)

steps = []
with open("build/.ninja_log") as f:
    for line in f:
        if line.startswith("#"):
            continue
        start, end, _, target, _ = line.rstrip("\n").split("\t")
        steps.append((int(end) - int(start), target))
steps.sort(reverse=True)

print(f"build: {wall:.0f} s wall on {jobs} jobs, {build_cpu:.0f} CPU s "
      f"({build_user:.0f} user, {build_sys:.0f} system)")
print(f"reference compile: {ref_cpu:.2f} CPU s (median of {len(samples)} taken during the build)")
print(f"ratio: {build_cpu / ref_cpu:.0f} reference compiles (budget 400)")
print("ten most expensive steps (wall s):")
for ms, target in steps[:10]:
    print(f"  {ms / 1000:7.1f}  {target}")
PY
echo "clone: $work/tree"
