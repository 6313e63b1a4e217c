#!/usr/bin/env python3
"""Refuses a controller's awaited load that writes observable state without a guard.

After every `co_await` in the controllers under src/presentation, the code up to the next await
(or the end of the function) may write the controller's observable state (an `Rx`/`RxList`
member, a state group's field, a text holder) only behind a guard: a ticket of the open record
(`life.lives()`) or the list load's `qb::LatestLoad` (`isLatest(`). A `QPointer` check alone is
no guard: it knows the controller lives, not that the reply is still for what the screen shows.
Writes that only show a snackbar or return an outcome are outside the check.

One rule reads every .h and .cpp under src/: no `co_await` on a call through a member-function
pointer (`co_await (x.*f)(...)`, `co_await (p->*f)(...)`); the task is named first.

Usage: tools/open_record_check.py [tree]      checks the tree (exit 1 on a finding)
       tools/open_record_check.py --selftest  runs the cases below
"""
import os, re, sys

# Known exceptions: (path relative to the tree, function name) -> why the write needs no guard.
EXCEPTIONS = {
    ("src/presentation/biling/controllers/download_and_save_files.cpp", "downloadAndSaveFiles"):
        "a free routine, no controller: it keeps only its own list of the names it saved",
    ("src/presentation/crm/controllers/crm_controller_lead_form.cpp", "fetchAddLead"):
        "a store's outcome: the stored lead becomes the open one, whatever was open (its Part opens "
        "it), and \"Save\" is inert while the store runs",
}

SCOPE = ("src/presentation/",)
# Where the member-function-pointer rule reads, headers included.
POINTER_SCOPE = "src/"

AWAIT = re.compile(r'\bco_await\b')
GUARD = re.compile(r'\.lives\(\)|\bisLatest\(')
# Writes into observable state: an Rx or RxList mutator, a state group's field assigned, a text
# holder's text set, a row helper that assigns a list.
WRITE = re.compile(
    r'\.(set|assign|clear|append|prepend|removeAt|refresh|update|setText)\(|'
    r'(\b\w+_(->|\.)\w+(\.\w+)*|\*\w+_|\b\w+\(\)\.\w+)\s*(=|\+=|-=)(?!=)|'
    r'\bassign\w*\(|\bapply\w*\(')
# Lines that only tell the user, or only return.
TELL_ONLY = re.compile(r'^\s*(co_return\b|return\b|AlertVeltaro::|qb::Alerts|emit\b)')
# An unconditional `co_return` statement: nothing after it in its block follows the await before it.
UNCONDITIONAL_RETURN = re.compile(r'^\s*co_return\b[^;]*;\s*$')
# A member function pointer called inside an await: GCC 12 loses the object of the temporary task.
MEMBER_POINTER_AWAIT = re.compile(r'co_await\s*\(\s*[\w\.\->\*\(\)]*?(\.\*|->\*)')
FUNCTION = re.compile(r'^(?!\s)(?!//|#|}|namespace\b|using\b|struct\b|class\b)[^;]*?\b([A-Za-z_]\w*)\s*\([^;]*$')


def code_of(line):
    """The line without strings, character literals and its // comment."""
    line = re.sub(r'"(\\.|[^"\\])*"', '""', line)
    line = re.sub(r"'(\\.|[^'\\])'", "''", line)
    return line.split("//", 1)[0]


def findings(path, text, writes=True):
    """(line number, function, what) for each unguarded write after an await (with `writes`)
    and each await on a call through a member-function pointer."""
    out = []
    lines = [code_of(l) for l in text.splitlines()]
    function = "?"
    pending = None  # (await line number, guarded, brace depth) while an await's aftermath is read
    depth = 0  # brace depth at the start of the line
    for number, line in enumerate(lines, 1):
        at = depth
        depth += line.count("{") - line.count("}")
        m = FUNCTION.match(line)
        if m and not line.lstrip().startswith(("if", "for", "while", "switch", "return")):
            function = m.group(1)
            pending = None
        if line.startswith("}"):
            pending = None
        if MEMBER_POINTER_AWAIT.search(line):
            out.append((number, function, "awaits a call through a member-function pointer: name the task first"))
        if AWAIT.search(line):
            # A guard in the await's own statement (a ticket passed to a guarded step) counts.
            pending = [number, bool(GUARD.search(line)), at]
            continue
        if pending is None or not writes:
            continue
        if at == pending[2] and UNCONDITIONAL_RETURN.match(line):
            # The await's path ends here; the lines after this block belong to another path.
            pending = None
            continue
        if GUARD.search(line):
            pending[1] = True
            continue
        if not pending[1] and WRITE.search(line) and not TELL_ONLY.match(line):
            out.append((number, function, "writes state after the await at line %d unguarded" % pending[0]))
            pending[1] = True  # one finding per await
    return out


def check(root):
    problems = []
    for dirpath, _, files in os.walk(os.path.join(root, POINTER_SCOPE)):
        for name in sorted(files):
            if not name.endswith((".cpp", ".h")):
                continue
            path = os.path.join(dirpath, name)
            rel = os.path.relpath(path, root).replace(os.sep, "/")
            with open(path, encoding="utf-8") as f:
                text = f.read()
            if "co_await" not in text:
                continue
            # The write rule reads the controllers' sources only.
            writes = name.endswith(".cpp") and rel.startswith(SCOPE)
            for number, function, what in findings(rel, text, writes):
                if (rel, function) in EXCEPTIONS:
                    continue
                problems.append("%s:%d: %s: %s" % (rel, number, function, what))
    return problems


SELFTEST = [
    ("unguarded list load", """
QCoro::Task<> BidController::fetchList() {
    QPointer<BidController> self(this);
    const auto reply = co_await service_->fetchList(id);
    if (self) assignBidRows(reply, reports_->buildingList);
}
""", 1),
    ("ticket guard", """
QCoro::Task<> BidController::fetchList() {
    const qb::RecordTicket life = open_.ticket();
    const auto reply = co_await service_->fetchList(id);
    if (!life.lives()) co_return;
    assignBidRows(reply, reports_->buildingList);
}
""", 0),
    ("latest load", """
QCoro::Task<> X::fetchList() {
    const int ticket = loads_.begin();
    const auto reply = co_await service_->fetchList();
    if (!self || !loads_.isLatest(ticket)) co_return;
    list_->rows = reply->data;
}
""", 0),
    ("field assigned after a QPointer check", """
QCoro::Task<> X::fetchDetail() {
    QPointer<X> self(this);
    const auto reply = co_await service_->fetchDetail();
    if (!self) co_return;
    state_->detail = *reply;
}
""", 1),
    ("snackbar only", """
QCoro::Task<bool> X::remove() {
    QPointer<X> self(this);
    const auto reply = co_await service_->remove();
    if (!reply) AlertVeltaro::errorSnackBar(QStringLiteral("Failed"));
    co_return reply.has_value();
}
""", 0),
    ("second await unguarded", """
QCoro::Task<> X::upload() {
    const qb::RecordTicket life = open_.ticket();
    const auto stored = co_await service_->upload();
    if (!life.lives()) co_return;
    const auto reply = co_await service_->fetchList();
    job_->files.assign(reply->data);
}
""", 1),
    ("await in a block that returns", """
QCoro::Task<> X::store() {
    QPointer<X> self(this);
    if (stored_) {
        co_await service_->storeLines();
        co_return;
    }
    rows_.append(1);
}
""", 0),
    ("a conditional return after the await", """
QCoro::Task<> X::store() {
    QPointer<X> self(this);
    const auto reply = co_await service_->store();
    if (!reply) {
        co_return;
    }
    rows_.append(1);
}
""", 1),
    ("member-function pointer await", """
QCoro::Task<> X::add() {
    co_await (s_.*t_.addPicture)(id);
}
""", 1),
    ("member-function pointer await through an arrow", """
QCoro::Task<> X::decide() {
    const auto reply = co_await (bidService_->*row.call)(id);
}
""", 1),
    ("member-function pointer await on a call's result", """
QCoro::Task<> X::exportList() {
    co_await (c.data()->*fetchExport)();
}
""", 1),
    ("named task through a member-function pointer", """
QCoro::Task<> X::exportList() {
    auto exporting = (c.data()->*fetchExport)();
    co_await exporting;
}
""", 0),
    ("a parenthesised await is no pointer call", """
QCoro::Task<> X::wait() {
    co_await (ready ? first() : second());
}
""", 0),
]


def selftest():
    failed = 0
    for name, text, expected in SELFTEST:
        got = len(findings("sample.cpp", text))
        if got != expected:
            failed += 1
            print("FAIL %s: %d findings, expected %d" % (name, got, expected))
    print("%d passed, %d failed" % (len(SELFTEST) - failed, failed))
    return failed


if __name__ == "__main__":
    if len(sys.argv) > 1 and sys.argv[1] == "--selftest":
        sys.exit(1 if selftest() else 0)
    problems = check(sys.argv[1] if len(sys.argv) > 1 else ".")
    for p in problems:
        print(p)
    if problems:
        print("%d unguarded writes after an await (see tools/open_record_check.py)" % len(problems))
    sys.exit(1 if problems else 0)
