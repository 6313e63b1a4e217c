#!/usr/bin/env python3
"""Reads the logs of a sanitizer run (scripts/sanitize) and lists the reports in project code.

A report is in project code when one of its stack frames (or, for UndefinedBehaviorSanitizer,
its own location) lies under the tree's src/, tests/ or tools/. A leak whose allocation is the
frame of a coroutine (the allocating project line opens a function returning a `QCoro::Task`)
is a coroutine left suspended when its test ended: counted apart, not a failure. Exit 1 when a
report in project code remains or an area did not run to its end.

Usage: tools/sanitize/sanitizer_report.py TREE AREA.log...
"""
import os, re, sys

FRAME = re.compile(r'^\s*#\d+ 0x[0-9a-f]+ in (.*?) (/\S+?):(\d+)(?::\d+)?\s*$')
UB = re.compile(r'^(/\S+?):(\d+):\d+: runtime error: (.*)$')
ASAN = re.compile(r'==\d+==ERROR: AddressSanitizer: (\S+)')
LEAK = re.compile(r'^(Direct|Indirect) leak of (\d+) byte\(s\) in (\d+) object\(s\) allocated from:')
STARTED = re.compile(r'^\*+ Start testing of (\w+) \*+$')
FINISHED = re.compile(r'^\*+ Finished testing of (\w+) \*+$')


def in_tree(root, path):
    path = os.path.normpath(path)
    return any(path.startswith(os.path.join(root, d) + os.sep) for d in ("src", "tests", "tools"))


def opens_coroutine(path, line):
    """Whether the function whose opening is at `line` of `path` returns a QCoro task."""
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            lines = f.read().splitlines()
    except OSError:
        return False
    head = " ".join(lines[max(0, line - 4):line])
    return "QCoro::Task" in head or re.search(r'\bTask<', head) is not None


def read(root, log):
    """(reports, coroutine leaks, started classes, finished classes) of one area's log."""
    with open(log, encoding="utf-8", errors="replace") as f:
        lines = f.read().splitlines()
    reports, coroutines, started, finished = [], 0, [], []
    i = 0
    while i < len(lines):
        line = lines[i]
        if STARTED.match(line):
            started.append(STARTED.match(line).group(1))
        if FINISHED.match(line):
            finished.append(FINISHED.match(line).group(1))
        kind = None
        if UB.match(line):
            u = UB.match(line)
            kind, own = "runtime error: " + u.group(3), [(u.group(1), int(u.group(2)), "")]
        elif ASAN.search(line):
            kind, own = "AddressSanitizer: " + ASAN.search(line).group(1), []
        elif LEAK.match(line):
            l = LEAK.match(line)
            kind, own = "%s leak of %s byte(s)" % (l.group(1), l.group(2)), []
        if kind is None:
            i += 1
            continue
        # The report's first stack: frames after at most a few lines of its own text.
        frames = []
        j, skipped = i + 1, 0
        while j < len(lines):
            f = FRAME.match(lines[j])
            if f:
                frames.append((f.group(2), int(f.group(3)), f.group(1)))
            elif frames or skipped >= 3 or not lines[j].strip():
                break
            else:
                skipped += 1
            j += 1
        ours = [fr for fr in own + frames if in_tree(root, fr[0])]
        i = j
        if not ours:
            continue
        first = ours[0]
        if kind.startswith(("Direct leak", "Indirect leak")):
            # The first frame past the allocator is where the object was made.
            allocator = next((fr for fr in frames if not fr[2].startswith(("operator new", "malloc", "calloc"))), None)
            if allocator and in_tree(root, allocator[0]) and opens_coroutine(allocator[0], allocator[1]):
                coroutines += 1
                continue
        reports.append("%s at %s:%d %s" % (kind, os.path.relpath(first[0], root), first[1], first[2]))
    return reports, coroutines, started, finished


def main():
    root = os.path.realpath(sys.argv[1])
    failed = False
    total_coroutines = 0
    for log in sys.argv[2:]:
        area = os.path.splitext(os.path.basename(log))[0]
        status_file = os.path.splitext(log)[0] + ".status"
        status = open(status_file).read().strip() if os.path.exists(status_file) else "?"
        reports, coroutines, started, finished = read(root, log)
        total_coroutines += coroutines
        # A class started and never finished: the area ended there (a sanitizer's abort, a crash
        # or the time-out); a status of 124 and above is the time-out or a signal.
        ended_early = len(finished) < len(started) or not status.isdigit() or int(status) >= 124
        print("%s: status %s, %d of %d classes finished%s, %d reports in project code, %d suspended coroutine frames"
              % (area, status, len(finished), len(started), " (ENDED EARLY)" if ended_early else "",
                 len(reports), coroutines))
        for r in sorted(set(reports)):
            print("   " + r)
        if reports or ended_early:
            failed = True
    print("suspended coroutine frames left at the tests' ends: %d" % total_coroutines)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
