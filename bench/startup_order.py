#!/usr/bin/env python3
"""Writes tools/startup_functions.txt: the program's own functions that run from exec to the shown
login window, in the order callgrind first meets them.

Usage: bench/startup_order.py [build-dir] (needs valgrind, which scripts/setup does not install).
The linker lays these functions out together at the
front of the program's code (see CMakeLists.txt), so the start touches a few contiguous pages of
it instead of pages all over its 10 MB. Run it again after a change to what start-up does; a name
that no longer exists is skipped by the linker, and a missing one only costs a page or two.
"""
import os
import re
import socket
import subprocess
import sys
import tempfile

build = sys.argv[1] if len(sys.argv) > 1 else "build"
root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
program = os.path.abspath(os.path.join(build, "quorbit"))

# As in bench/cold_start.py: a server that listens but does not answer stands for a real one.
server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
server.bind(("127.0.0.1", 0))
server.listen(8)

with tempfile.TemporaryDirectory() as data:
    out = os.path.join(data, "callgrind.out")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", QUORBIT_EXIT_AFTER_SHOWN="1",
               QUORBIT_DATA_DIR=data, QUORBIT_SECRET_BACKEND="file",
               QUORBIT_URL_APPS=f"http://127.0.0.1:{server.getsockname()[1]}/")
    subprocess.run(["valgrind", "--tool=callgrind", "--demangle=no", f"--callgrind-out-file={out}",
                    program], env=env, check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    objects, functions, order, seen, current = {}, {}, [], set(), None
    entry = re.compile(r"^(c?)(ob|fn)=\((\d+)\)(?: (.*))?$")
    with open(out) as f:
        for line in f:
            m = entry.match(line.rstrip("\n"))
            if not m:
                continue
            callee, kind, ident, name = m.groups()
            if kind == "ob":
                if name:
                    objects[ident] = name
                if not callee:
                    current = objects.get(ident)
                continue
            if name:
                functions[ident] = name
            if callee or current != program:
                continue
            symbol = functions[ident]
            # Unnamed code (PLT stubs, addresses without a symbol) cannot be placed by name.
            if symbol.startswith("0x") or symbol in seen:
                continue
            seen.add(symbol)
            order.append(symbol)

target = os.path.join(root, "tools", "startup_functions.txt")
with open(target, "w") as f:
    f.write("\n".join(order) + "\n")
print(f"{len(order)} functions written to {target}")
