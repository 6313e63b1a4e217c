#!/usr/bin/env python3
"""Reads the logs of a sanitizer run (scripts/sanitize) and lists the reports in project code.

For each area it counts the test classes the executable registered (AREA.classes, from
`test_AREA -classes`) against those that started and finished, and the test functions and data
rows that passed, failed or were skipped; an area in which a registered class never started or
never finished ended early, whatever its last line says.

A report is in project code when one of its stack frames (or, for UndefinedBehaviorSanitizer,
its own location) lies under the tree's src/, tests/ or tools/; it is the program's when that
first frame is under src/, the tests' otherwise. A leak is read to its first frame in the tree
(the run keeps whole stacks, fast_unwind_on_malloc=0). It is a test's own suspended coroutine,
and no failure, only by its allocation: the block is a coroutine's frame (the first frame past
the allocator is a function of the tree whose body awaits; GCC names that frame after the
function's closing brace or the line of a macro that holds the body) of a chain a test started
(a frame under tests/ below it). Exit 1 when a report in project code remains or an area ended
early.

Usage: tools/sanitize/sanitizer_report.py TREE AREA.log...
"""
import collections, os, re, sys

FRAME = re.compile(r'^\s*#(\d+) 0x[0-9a-f]+ in (.*?) (/\S+?):(\d+)(?::\d+)?\s*$')
# A frame in a library without line information: "#3 0x... in f (/usr/lib/libQt6Core.so.6+0x...)".
LIB_FRAME = re.compile(r'^\s*#(\d+) 0x[0-9a-f]+ (?:in (.*?) )?\((/\S+?)\+0x[0-9a-f]+\)\s*$')
UB = re.compile(r'^(/\S+?):(\d+):\d+: runtime error: (.*)$')
ASAN = re.compile(r'==\d+==ERROR: AddressSanitizer: (\S+)')
LEAK = re.compile(r'^(Direct|Indirect) leak of (\d+) byte\(s\) in (\d+) object\(s\) allocated from:')
STARTED = re.compile(r'^\*+ Start testing of (\w+) \*+$')
FINISHED = re.compile(r'^\*+ Finished testing of (\w+) \*+$')
RESULT = re.compile(r'^(PASS|FAIL!|SKIP|XFAIL|XPASS|BPASS|BFAIL)\s*: (\w+)::(\w+)\((.*?)\)')
ALLOCATORS = ("operator new", "malloc", "calloc", "realloc", "posix_memalign", "aligned_alloc",
              "__interceptor_", "__asan")
COROUTINE_WORD = re.compile(r'\bco_(await|return|yield)\b')


def in_tree(root, path):
    path = os.path.normpath(path)
    return any(path.startswith(os.path.join(root, d) + os.sep) for d in ("src", "tests", "tools"))


def under(root, path, folder):
    return os.path.normpath(path).startswith(os.path.join(root, folder) + os.sep)


_sources = {}


def source_lines(path):
    if path not in _sources:
        try:
            with open(path, encoding="utf-8", errors="replace") as f:
                _sources[path] = f.read().split("\n")
        except OSError:
            _sources[path] = []
    return _sources[path]


def awaiting_body_at(path, line):
    """Whether `line` of `path` lies in (or closes) a function or lambda body that awaits, or is a
    line whose macro holds such a body."""
    lines = source_lines(path)
    if not (0 < line <= len(lines)):
        return False
    text = "\n".join(lines)
    at = sum(len(l) + 1 for l in lines[:line - 1])
    end_of_line = at + len(lines[line - 1])
    if COROUTINE_WORD.search(lines[line - 1]):
        return True
    # The innermost brace block around the line, or the one that closes on it.
    depth, opened, block = 0, [], None
    for i, ch in enumerate(text):
        if i > end_of_line and block is None and not opened:
            break
        if ch == "{":
            opened.append(i)
        elif ch == "}" and opened:
            start = opened.pop()
            if start <= end_of_line and i >= at and (block is None or start > block[0]):
                block = (start, i)
    return block is not None and COROUTINE_WORD.search(text, block[0], block[1]) is not None


def read_frames(lines, j):
    """The stack starting at lines[j]: [(number, function, path, line or None)], and the next line."""
    frames, skipped = [], 0
    while j < len(lines):
        f = FRAME.match(lines[j])
        lib = None if f else LIB_FRAME.match(lines[j])
        if f:
            frames.append((int(f.group(1)), f.group(2), f.group(3), int(f.group(4))))
        elif lib:
            frames.append((int(lib.group(1)), lib.group(2) or "?", lib.group(3), None))
        elif frames or skipped >= 3 or not lines[j].strip():
            break
        else:
            skipped += 1
        j += 1
    return frames, j


def coroutine_frame_of_a_test(root, frames):
    """Whether a leaked block is the frame of a coroutine a test started (see the docstring)."""
    past = [fr for fr in frames if not fr[1].startswith(ALLOCATORS)]
    if not past or past[0][3] is None or not in_tree(root, past[0][2]):
        return False
    if "[clone .actor]" in past[0][1] or not awaiting_body_at(past[0][2], past[0][3]):
        return False
    return any(fr[3] is not None and under(root, fr[2], "tests") for fr in past[1:])


class Area:
    def __init__(self, name):
        self.name = name
        self.registered, self.started, self.finished = None, [], []
        self.results = collections.Counter()  # PASS, FAIL!, SKIP ... of functions and data rows
        self.functions = collections.defaultdict(set)  # outcome -> {Class::function}
        self.reports = []  # (where: "program" or "tests", text)
        self.coroutine_leaks = collections.Counter()  # first test frame -> blocks
        self.leaks_outside = 0  # leaks with no frame in the tree (the libraries' own)
        self.status = "?"


def read(root, log):
    area = Area(os.path.splitext(os.path.basename(log))[0])
    base = os.path.splitext(log)[0]
    if os.path.exists(base + ".status"):
        area.status = open(base + ".status").read().strip()
    if os.path.exists(base + ".classes"):
        area.registered = [l.strip() for l in open(base + ".classes") if l.strip()]
    with open(log, encoding="utf-8", errors="replace") as f:
        lines = f.read().splitlines()
    i = 0
    while i < len(lines):
        line = lines[i]
        if STARTED.match(line):
            area.started.append(STARTED.match(line).group(1))
        elif FINISHED.match(line):
            area.finished.append(FINISHED.match(line).group(1))
        elif RESULT.match(line):
            r = RESULT.match(line)
            if r.group(3) not in ("initTestCase", "cleanupTestCase"):
                area.results[r.group(1)] += 1
                area.functions[r.group(1)].add(r.group(2) + "::" + r.group(3))
        kind, own = None, []
        if UB.match(line):
            u = UB.match(line)
            kind, own = "runtime error: " + u.group(3), [(0, "", u.group(1), int(u.group(2)))]
        elif ASAN.search(line):
            kind = "AddressSanitizer: " + ASAN.search(line).group(1)
        elif LEAK.match(line):
            l = LEAK.match(line)
            kind = "%s leak of %s byte(s)" % (l.group(1), l.group(2))
        if kind is None:
            i += 1
            continue
        frames, i = read_frames(lines, i + 1)
        ours = [fr for fr in own + frames if fr[3] is not None and in_tree(root, fr[2])]
        if kind.endswith("byte(s)"):
            if not ours:
                area.leaks_outside += 1
                continue
            if coroutine_frame_of_a_test(root, frames):
                test = next(fr for fr in frames if fr[3] is not None and under(root, fr[2], "tests"))
                area.coroutine_leaks["%s:%d" % (os.path.relpath(test[2], root), test[3])] += 1
                continue
        if not ours:
            continue
        first = ours[0]
        where = "program" if under(root, first[2], "src") else "tests"
        area.reports.append((where, "%s at %s:%d %s" % (kind, os.path.relpath(first[2], root), first[3], first[1])))
    return area


def main():
    root = os.path.realpath(sys.argv[1])
    failed = False
    totals = collections.Counter()
    for log in sys.argv[2:]:
        a = read(root, log)
        registered = a.registered if a.registered is not None else []
        never = [c for c in registered if c not in a.started]
        unfinished = [c for c in a.started if c not in a.finished]
        ended_early = (a.registered is None or never or unfinished or not a.status.isdigit()
                       or int(a.status) >= 124)
        program = sorted(set(t for w, t in a.reports if w == "program"))
        tests = sorted(set(t for w, t in a.reports if w == "tests"))
        print("%s: status %s, classes %d registered, %d started, %d finished%s; functions %d passed, %d failed, "
              "%d skipped (data rows %d, %d, %d); reports %d in program code, %d in tests; "
              "%d suspended coroutine frames of tests, %d leaks inside libraries"
              % (a.name, a.status, len(registered), len(a.started), len(a.finished),
                 " (ENDED EARLY)" if ended_early else "",
                 len(a.functions["PASS"] - a.functions["FAIL!"]), len(a.functions["FAIL!"]),
                 len(a.functions["SKIP"] - a.functions["PASS"] - a.functions["FAIL!"]),
                 a.results["PASS"], a.results["FAIL!"], a.results["SKIP"], len(program), len(tests),
                 sum(a.coroutine_leaks.values()), a.leaks_outside))
        if a.registered is None:
            print("   no list of registered classes (%s.classes)" % a.name)
        for c in never:
            print("   never started: " + c)
        for c in unfinished:
            print("   did not finish: " + c)
        for r in program:
            print("   program: " + r)
        for r in tests:
            print("   tests: " + r)
        for at, n in a.coroutine_leaks.most_common():
            print("   suspended coroutine frames of the test at %s: %d" % (at, n))
        totals.update({"registered": len(registered), "started": len(a.started), "finished": len(a.finished),
                       "passed": a.results["PASS"], "failed": a.results["FAIL!"], "skipped": a.results["SKIP"],
                       "program": len(program), "tests": len(tests),
                       "coroutines": sum(a.coroutine_leaks.values())})
        if program or tests or ended_early or a.results["FAIL!"]:
            failed = True
    print("all areas: classes %(registered)d registered, %(started)d started, %(finished)d finished; "
          "data rows %(passed)d passed, %(failed)d failed, %(skipped)d skipped; reports %(program)d in program "
          "code, %(tests)d in tests; %(coroutines)d suspended coroutine frames of tests" % totals)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
