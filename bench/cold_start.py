#!/usr/bin/env python3
"""Cold start of the client to its first shown window against a bare Qt window, in one run.

Usage: bench/cold_start.py [build-dir] [runs] [credential stores]. Runs offscreen, alternating a
bare window and the client so that a change in the machine's load hits both alike; reports the
median wall time and peak resident memory of each, their ratios, and the median time of each of
the client's start-up steps (the client prints them when QUORBIT_STARTUP_PROFILE holds the start
time).

Then the memory each uses while it runs: both started again in turn and left running, and 2.5 s
after the start (the client at its login page) their resident (RSS), proportional (PSS: each
shared page divided among the processes that map it) and private dirty memory read from
/proc/PID/smaps_rollup; medians and ratios, and what the client maps beyond the bare window, by
file, from one pair of runs. Only PSS and private dirty tell memory the machine spends: RSS also
counts file pages that stay in the page cache whoever maps them.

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


MEMORY_AT = 2.5  # seconds after the start


def smaps(pid, rollup):
    """{name: {field: KiB}} of a running process; the rollup's one entry is named "total"."""
    entries, name = {}, "total"
    with open(f"/proc/{pid}/{'smaps_rollup' if rollup else 'smaps'}") as f:
        for line in f:
            parts = line.split()
            if len(parts) >= 2 and parts[0].endswith(":") and parts[-1] == "kB":
                entry = entries.setdefault(name, collections.Counter())
                entry[parts[0][:-1]] += int(parts[1])
            elif not rollup and "-" in parts[0]:
                # A mapping's head: address range, perms, offset, device, inode, [path].
                name = parts[5] if len(parts) > 5 else "[anonymous]"
                if name.startswith("/"):
                    name = os.path.basename(name)
    return entries


def memory_once(cmd, env, log):
    """smaps_rollup and smaps of one run, MEMORY_AT seconds after its start."""
    with open(log, "w") as err:
        proc = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=err)
    time.sleep(MEMORY_AT)
    if proc.poll() is not None:
        sys.exit(f"{cmd[0]} ended before {MEMORY_AT} s; see {log}")
    total, by_file = smaps(proc.pid, True)["total"], smaps(proc.pid, False)
    proc.terminate()
    proc.wait()
    return total, by_file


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
    # Memory while running, the login page up.
    running = {k: v for k, v in env.items() if k != "QUORBIT_EXIT_AFTER_SHOWN"}
    memory = {"bare": [], "app": []}
    for _ in range(max(3, min(runs, 9))):
        memory["bare"].append(memory_once(bare, running, log))
        memory["app"].append(memory_once(app, running, log))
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
print()
print(f"memory {MEMORY_AT} s after the start, medians of {len(memory['app'])} runs each, in turn (MiB)")
fields = (("RSS", "Rss"), ("PSS", "Pss"), ("private dirty", "Private_Dirty"))
medians = {who: {label: statistics.median(r[0][key] for r in memory[who]) / 1024 for label, key in fields}
           for who in memory}
for who, label in (("bare", "bare Qt window"), ("app", "quorbit, login page")):
    print(f"{label:24}: " + "  ".join(f"{f} {medians[who][f]:6.1f}" for f, _ in fields))
print(f"{'ratio':24}: " + "  ".join(f"{f} {medians['app'][f] / medians['bare'][f]:5.2f}x" for f, _ in fields))
print()
print("beyond the bare window, by file (the last pair of runs; KiB): PSS, private dirty, RSS")
bare_files, app_files = memory["bare"][-1][1], memory["app"][-1][1]
rows = []
for name in set(bare_files) | set(app_files):
    a, b = app_files.get(name, collections.Counter()), bare_files.get(name, collections.Counter())
    rows.append((a["Pss"] - b["Pss"], a["Private_Dirty"] - b["Private_Dirty"], a["Rss"] - b["Rss"], name))
for pss, dirty, rss, name in sorted(rows, reverse=True)[:15]:
    print(f"  {pss:7d} {dirty:7d} {rss:7d}  {name}")
for name in variants:
    print()
    print(f"{'quorbit' + name[3:]} start-up steps (median ms):")
    for step, values in step_times[name].items():
        print(f"  {statistics.median(values):7.2f}  {step}")
