#!/usr/bin/env python3
"""Cold start of the client to its first shown window against a bare Qt window, in one run.

Usage: bench/cold_start.py [build-dir] [runs]. Runs offscreen; reports the median wall time,
the ratio, and the peak resident memory of each.
"""
import os
import resource
import statistics
import subprocess
import sys
import tempfile
import time

build = sys.argv[1] if len(sys.argv) > 1 else "build"
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 15


def measure(cmd, env):
    times, rss = [], []
    for _ in range(runs):
        pid_start = time.perf_counter()
        pid = os.fork()
        if pid == 0:
            os.execvpe(cmd[0], cmd, env)
        _, status, usage = os.wait4(pid, 0)
        times.append(time.perf_counter() - pid_start)
        rss.append(usage.ru_maxrss / 1024.0)
        if status != 0:
            sys.exit(f"{cmd[0]} failed with {status}")
    return statistics.median(times) * 1000, statistics.median(rss)


with tempfile.TemporaryDirectory() as data:
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", QUORBIT_EXIT_AFTER_SHOWN="1",
               QUORBIT_DATA_DIR=data, QUORBIT_SECRET_BACKEND="file",
               QUORBIT_URL_APPS="http://127.0.0.1:9/")
    bare_t, bare_m = measure([f"{build}/bench/bare_window"], env)
    app_t, app_m = measure([f"{build}/quorbit"], env)

print(f"bare Qt window : {bare_t:7.1f} ms  {bare_m:6.1f} MiB")
print(f"quorbit        : {app_t:7.1f} ms  {app_m:6.1f} MiB")
print(f"ratio          : {app_t / bare_t:7.2f}x time, {app_m / bare_m:.2f}x memory")
