#!/usr/bin/env python3
"""Cold start of the client to its first shown window against a bare Qt window, in one run.

Usage: bench/cold_start.py [build-dir] [runs] [credential stores]. Runs offscreen, alternating a
bare window and the client so that a change in the machine's load hits both alike; reports the
median wall time and peak resident memory of each, their ratios, and the median time of each of
the client's start-up steps (the client prints them when QUORBIT_STARTUP_PROFILE holds the start
time).

The client keeps its token in the file store by default here. "stores" as the third argument adds
two runs of the client with its real credential-store back end: on a session bus of its own with
a secret service (gnome-keyring-daemon, unlocked) and on one without any.
"""
import collections
import os
import shutil
import socket
import statistics
import subprocess
import sys
import tempfile
import time

build = sys.argv[1] if len(sys.argv) > 1 else "build"
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 15
with_stores = len(sys.argv) > 3 and sys.argv[3] == "stores"


def session_bus(keyring, home):
    """A private session bus (its address and pid), with an unlocked secret service when asked."""
    out = subprocess.run(["dbus-daemon", "--session", "--fork", "--print-address=1", "--print-pid=1"],
                         capture_output=True, text=True, check=True).stdout.split()
    address, pid = out[0], int(out[1])
    if keyring:
        env = dict(os.environ, DBUS_SESSION_BUS_ADDRESS=address, HOME=home,
                   XDG_DATA_HOME=os.path.join(home, "data"), XDG_RUNTIME_DIR=home)
        subprocess.run(["gnome-keyring-daemon", "--unlock", "--components=secrets", "--daemonize"],
                       input="bench\n", capture_output=True, text=True, env=env, check=True)
    return address, pid


def run_once(cmd, env, log):
    """Wall milliseconds from fork to exit and peak resident MiB of one run; stderr goes to log."""
    start = time.perf_counter()
    env = dict(env, QUORBIT_STARTUP_PROFILE=str(time.monotonic_ns()))
    pid = os.fork()
    if pid == 0:
        fd = os.open(log, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)
        os.dup2(fd, 2)
        os.execvpe(cmd[0], cmd, env)
    _, status, usage = os.wait4(pid, 0)
    elapsed = (time.perf_counter() - start) * 1000
    if status != 0:
        sys.exit(f"{cmd[0]} failed with {status}; see {log}")
    return elapsed, usage.ru_maxrss / 1024.0, (usage.ru_utime + usage.ru_stime) * 1000


def steps_of(log):
    steps = []
    with open(log) as f:
        for line in f:
            parts = line.rstrip("\n").split("\t")
            if len(parts) == 3 and parts[0] == "startup-step":
                steps.append((parts[1], float(parts[2])))
    return steps


# The login page asks for the app version as soon as it shows. A server that listens but has not
# answered yet stands for any real one; a refused connection would instead put the failure
# snackbar inside the timed run, which is not part of showing the first window.
server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
server.bind(("127.0.0.1", 0))
server.listen(64)

with tempfile.TemporaryDirectory() as data:
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", QUORBIT_EXIT_AFTER_SHOWN="1",
               QUORBIT_DATA_DIR=data, QUORBIT_SECRET_BACKEND="file",
               QUORBIT_URL_APPS=f"http://127.0.0.1:{server.getsockname()[1]}/")
    log = os.path.join(data, "stderr.log")
    bare = [f"{build}/bench/bare_window"]
    app = [f"{build}/quorbit"]
    variants = {"app": env}
    buses = []
    if with_stores:
        if not shutil.which("gnome-keyring-daemon"):
            sys.exit("the credential-store runs need gnome-keyring-daemon and dbus-daemon")
        for name, keyring in (("app, secret service", True), ("app, bus without store", False)):
            home = tempfile.mkdtemp(dir=data)
            address, pid = session_bus(keyring, home)
            buses.append(pid)
            variant = dict(env, DBUS_SESSION_BUS_ADDRESS=address, HOME=home, XDG_RUNTIME_DIR=home)
            variant.pop("QUORBIT_SECRET_BACKEND")
            variants[name] = variant
    # One run of each first, so all start from a warm page cache.
    run_once(bare, env, log)
    for variant in variants.values():
        run_once(app, variant, log)
    results = {"bare": [], **{name: [] for name in variants}}
    step_times = {name: collections.OrderedDict() for name in variants}
    for _ in range(runs):
        results["bare"].append(run_once(bare, env, log))
        for name, variant in variants.items():
            results[name].append(run_once(app, variant, log))
            for step, ms in steps_of(log):
                step_times[name].setdefault(step, []).append(ms)
    for pid in buses:
        subprocess.run(["kill", str(pid)])

bare_t = statistics.median(r[0] for r in results["bare"])
bare_m = statistics.median(r[1] for r in results["bare"])
bare_c = statistics.median(r[2] for r in results["bare"])

print(f"medians of {runs} interleaved runs")
# CPU time (user + system, all threads) moves far less than wall time when the machine is busy.
print(f"{'bare Qt window':24}: {bare_t:7.1f} ms wall  {bare_c:7.1f} ms CPU  {bare_m:6.1f} MiB")
for name in variants:
    app_t = statistics.median(r[0] for r in results[name])
    app_m = statistics.median(r[1] for r in results[name])
    app_c = statistics.median(r[2] for r in results[name])
    label = "quorbit" + name[3:]
    print(f"{label:24}: {app_t:7.1f} ms wall  {app_c:7.1f} ms CPU  {app_m:6.1f} MiB"
          f"  ratio {app_t / bare_t:.2f}x wall, {app_c / bare_c:.2f}x CPU, {app_m / bare_m:.2f}x memory")
for name in variants:
    print()
    print(f"{'quorbit' + name[3:]} start-up steps (median ms):")
    for step, values in step_times[name].items():
        print(f"  {statistics.median(values):7.2f}  {step}")
