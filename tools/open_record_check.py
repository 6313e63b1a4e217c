#!/usr/bin/env python3
"""The open record's source check: after an await, nothing but the coroutine's own locals is
touched until a guard on a ticket has run. It denies by default.

It reads every .cpp and .h under src/. For each `co_await` it follows every path of the coroutine
from the await on, statement by statement:

- Until a guard, a statement may touch only the coroutine's locals (its parameters, its own
  variables, the await's result). A member (`detail_ = *reply;`, `isLoading = false;`,
  `list_->clear()`), a member function (`fillDetail(...)`, `setX`, `loadX`, `onX`), `this`, a
  signal, a global (`qb::Navigator::instance()...`), or a local that stands for one (a reference,
  a pointer, a `QPointer`, a lambda that holds `this`) is touched state, whatever it does with it.
- A guard is `if (<tests>) co_return [value];` (or its `{ co_return; }` form, on one line or two)
  where the tests are joined by `||` and one of them is `!t.lives()` on a ticket, or
  `!loads.isLatest(serial)` on a `qb::LatestLoad` serial, held in a local taken before the await
  (a parameter counts). Tests before it may read locals only, e.g. `!self || !life.lives()`;
  tests after it run only while the ticket lives. A `QPointer` test alone is no guard; neither is
  a positive test (`if (life.lives()) ...`), `&&`, a guard that does not return, or a ticket or
  serial taken after an await of the coroutine (a fresh ticket lets any late reply write).
- The await's own statement may only give its result to a local or return it: a write with it
  (`x.set(life, co_await f())`, `detail_ = co_await f();`) is refused.
- An await that nothing guards, even one after which only locals follow, carries its reason on its
  line: `// unguarded: <reason>` (for example "returns the reply to its caller", or a user's write
  whose own outcome is shown whatever is open now). The check counts these exemptions.
- A lambda or a `QTimer::singleShot` made before an await of its coroutine may run after it: its
  body starts with its own guard on a ticket it holds, or its line says why it needs none.
- Continuations that are not awaits (`.then(`, a connection to a reply's signal) are refused.

src/platform is aside for the continuation rule only: it is where a reply's signals become
awaitable (the call frame, the image cache's shared downloads), so it connects to them; its
awaits are read like any other.

One more rule reads every .h and .cpp under src/: no `co_await` on a call through a
member-function pointer (`co_await (x.*f)(...)`, `co_await (p->*f)(...)`); the task is named first.
Nor, inside a coroutine, a call through a pointer read from a member, a record or an array
(`(s_.*t_.f)(...)`, `(p->*row.f)(...)`, `(c->*run[i])()`); the pointer is copied into a local first.

Usage: tools/open_record_check.py [tree]            checks the tree (exit 1 on a finding)
       tools/open_record_check.py --selftest        runs the cases below
"""
import os, re, sys

SCOPE = "src/"
# Where continuations are the mechanism itself (see above).
CONTINUATIONS_ALLOWED = ("src/platform/",)

# ---------------------------------------------------------------------------------------------
# Reading the source into tokens.

TOKEN = re.compile(r'''
 (?P<ws>[ \t\r\f\v]+)
|(?P<nl>\n)
|(?P<lc>//[^\n]*)
|(?P<bc>/\*.*?\*/)
|(?P<raw>(?:u8|u|U|L)?R"(?P<delim>[^()\\\s"]{0,16})\(.*?\)(?P=delim)")
|(?P<str>(?:u8|u|U|L)?"(?:\\.|[^"\\\n])*")
|(?P<chr>(?:u8|u|U|L)?'(?:\\.|[^'\\\n])+')
|(?P<num>\.?\d(?:[\w.']|[eEpP][+-])*)
|(?P<id>[A-Za-z_]\w*)
|(?P<op>->\*|->|::|\.\*|\.\.\.|<=>|<<=|&&|\|\||==|!=|<=|>=|\+\+|--|\+=|-=|\*=|/=|%=|&=|\|=|\^=|<<|.)
''', re.S | re.X)

EXEMPTION = re.compile(r'^//\s*unguarded:(.*)$')


class Tok:
    __slots__ = ("kind", "text", "line")

    def __init__(self, kind, text, line):
        self.kind, self.text, self.line = kind, text, line

    def __repr__(self):
        return "%s@%d" % (self.text, self.line)


def blank_preprocessor(text):
    """Preprocessor lines blanked (their line breaks kept)."""
    out, continued = [], False
    for line in text.split("\n"):
        if continued or line.lstrip().startswith("#"):
            continued = line.endswith("\\")
            out.append("")
        else:
            out.append(line)
    return "\n".join(out)


def tokenize(text):
    """Tokens, and the exemption comments by line (line -> reason, '' for one without a reason)."""
    toks, exempt, line, pos = [], {}, 1, 0
    text = blank_preprocessor(text)
    for m in TOKEN.finditer(text):
        kind = m.lastgroup if m.lastgroup != "delim" else "raw"
        s = m.group(0)
        if kind == "nl":
            line += 1
            continue
        if kind == "ws":
            continue
        if kind == "lc":
            e = EXEMPTION.match(s)
            if e:
                exempt[line] = e.group(1).strip()
            continue
        if kind in ("bc", "raw", "str"):
            if kind != "bc":
                toks.append(Tok("str", '""', line))
            line += s.count("\n")
            continue
        toks.append(Tok(kind, s, line))
    return toks, exempt


# ---------------------------------------------------------------------------------------------
# Words.

PLAIN_TYPES = {
    "qint8", "qint16", "qint32", "qint64", "quint8", "quint16", "quint32", "quint64", "qsizetype",
    "qreal", "uint", "ushort", "uchar", "ulong", "size_t", "ptrdiff_t", "int64_t", "uint64_t",
    "int32_t", "uint32_t", "int8_t", "uint8_t", "int16_t", "uint16_t", "qintptr", "quintptr",
}
KEYWORDS = PLAIN_TYPES | {
    "alignas", "alignof", "and", "asm", "auto", "bool", "break", "case", "catch", "char", "char8_t",
    "char16_t", "char32_t", "class", "co_await", "co_return", "co_yield", "concept", "const",
    "consteval", "constexpr", "constinit", "const_cast", "continue", "decltype", "default", "do",
    "double", "dynamic_cast", "else", "enum", "explicit", "export", "extern", "false", "float", "for",
    "friend", "goto", "if", "inline", "int", "long", "mutable", "namespace", "noexcept", "not",
    "nullptr", "operator", "or", "private", "protected", "public", "register", "reinterpret_cast",
    "requires", "return", "short", "signed", "sizeof", "static", "static_assert", "static_cast",
    "struct", "switch", "template", "thread_local", "true", "try", "typedef", "typeid", "typename",
    "union", "unsigned", "using", "virtual", "void", "volatile", "wchar_t", "while", "override", "final",
}
# Words that touch what is not a local whatever follows them.
TOUCHING_WORDS = {"this", "emit", "Q_EMIT", "new", "delete", "throw", "co_yield"}
# Free functions that only compute from their arguments.
PURE_FUNCTIONS = {
    "qMin", "qMax", "qBound", "qAbs", "qRound", "qRound64", "qFloor", "qCeil", "qFuzzyCompare",
    "qFuzzyIsNull", "qobject_cast", "qAsConst", "qUtf8Printable", "qPrintable", "qDebug",
    "qWarning", "qInfo", "qCritical", "qHash", "qCoro",
}
# Types whose static functions only compute (`QString::number`, `QDate::fromString`, ...).
VALUE_TYPES = {
    "std", "QString", "QByteArray", "QDate", "QDateTime", "QTime", "QUrl", "QUrlQuery", "QVariant",
    "QStringList", "QList", "QChar", "QLatin1String", "QLatin1StringView", "QStringView", "QJsonDocument",
    "QJsonObject", "QJsonArray", "QJsonValue", "QLocale", "QFileInfo", "QRegularExpression", "QSize",
    "QPoint", "QRect", "QSizeF", "QPointF", "QRectF", "QColor", "QTimeZone", "QUuid", "QMap", "QHash",
    "QSet", "QPair", "QVector",
}
# A local whose type says it stands for another object.
ALIAS_TYPE = re.compile(r'\*|&|\b(shared_ptr|weak_ptr|QPointer|QSharedPointer|QWeakPointer|function|'
                        r'reference_wrapper|span|string_view|QStringView|QByteArrayView|QObject|QWidget)\b')
BUILTIN_WORDS = {"int", "bool", "char", "double", "float", "long", "short", "unsigned", "signed", "void",
                 "wchar_t", "char8_t", "char16_t", "char32_t"} | PLAIN_TYPES
SPECIFIERS = {"const", "constexpr", "static", "volatile", "inline", "thread_local", "mutable", "register",
              "extern", "typename"}
RETURN = {"co_return", "return"}
# A reply's signals (a watcher of a worker's own future, owned by its widget, is none).
CONNECT_SIGNAL = re.compile(r'^&\s*(QNetworkReply|QNetworkAccessManager|QIODevice)::')


def constant_name(name):
    return bool(re.match(r'^k[A-Z0-9]', name))


# ---------------------------------------------------------------------------------------------
# What the check tells.

class Await:
    """One awaited expression of a coroutine (or a lambda run later, `pseudo`)."""

    def __init__(self, line, exempt, pseudo=False):
        self.line, self.exempt, self.pseudo = line, exempt, pseudo
        self.guarded = self.touched = False


class Local:
    __slots__ = ("pure", "kind", "after_await", "param")

    def __init__(self, pure, kind=None, after_await=False):
        self.pure, self.kind, self.after_await, self.param = pure, kind, after_await, False


class Lambda:
    __slots__ = ("start", "cap_close", "params", "body", "end", "line")


class FileCheck:
    def __init__(self, path, text):
        self.path = path
        self.toks, self.exempt = tokenize(text)
        self.n = len(self.toks)
        self.match = self._match()
        self.lambdas = self._lambdas()
        self.findings = {}  # (line, message) -> function
        self.awaits = []
        self.read_awaits = set()  # token indexes of the awaits read in a body
        self.functions = []  # (body open, body close, name)
        self.done_lambdas = set()

    # -- token helpers ------------------------------------------------------------------------
    def t(self, i):
        return self.toks[i].text if 0 <= i < self.n else ""

    def kind(self, i):
        return self.toks[i].kind if 0 <= i < self.n else ""

    def line(self, i):
        return self.toks[min(max(i, 0), self.n - 1)].line if self.n else 0

    def _match(self):
        pairs, stack, match = {"(": ")", "[": "]", "{": "}"}, [], {}
        for i, tok in enumerate(self.toks):
            if tok.text in pairs:
                stack.append(i)
            elif tok.text in (")", "]", "}"):
                while stack and pairs[self.toks[stack[-1]].text] != tok.text:
                    stack.pop()
                if stack:
                    match[stack.pop()] = i
        return match

    def close(self, i):
        return self.match.get(i, self.n - 1)

    def angle_close(self, i):
        """The `>` closing the `<` at i, when it reads as template arguments; else None."""
        depth, k = 0, i
        while k < self.n and k < i + 80:
            s = self.t(k)
            if s == "<":
                depth += 1
            elif s == ">":
                depth -= 1
                if depth == 0:
                    return k
            elif s in ("(", "[", "{"):
                k = self.close(k)
            elif s in (";", "{", "}", ")", "&&", "||"):
                return None
            k += 1
        return None

    def _lambdas(self):
        out = {}
        for i, tok in enumerate(self.toks):
            if tok.text != "[" or self.t(i + 1) == "[" or self.t(i - 1) == "[":
                continue
            prev = self.toks[i - 1] if i else None
            if prev is not None and (prev.kind in ("id", "num", "str", "chr") and prev.text not in
                                     ("return", "co_return", "co_await", "co_yield", "throw", "case", "else",
                                      "do", "and", "or", "not")
                                     or prev.text in (")", "]", ">")):
                continue
            j = self.close(i)
            k = j + 1
            if self.t(k) == "<":
                c = self.angle_close(k)
                if c is None:
                    continue
                k = c + 1
            params = None
            if self.t(k) == "(":
                params = (k + 1, self.close(k))
                k = self.close(k) + 1
            while self.t(k) in ("mutable", "constexpr", "consteval", "noexcept", "static"):
                k += 1
                if self.t(k) == "(":
                    k = self.close(k) + 1
            if self.t(k) == "->":
                while k < self.n and self.t(k) not in ("{", ";", ")"):
                    if self.t(k) in ("(", "["):
                        k = self.close(k)
                    k += 1
            if self.t(k) != "{":
                continue
            lam = Lambda()
            lam.start, lam.cap_close, lam.params, lam.body, lam.end = i, j, params, k, self.close(k)
            lam.line = tok.line
            out[i] = lam
        return out

    def add(self, i, function, message):
        key = (self.line(i), message)
        if key not in self.findings:
            self.findings[key] = function

    def exempt_on(self, a, b):
        """The reason given on a line of tokens a..b, '' for an exemption without one, None for none."""
        found = None
        for ln in range(self.line(a), self.line(b) + 1):
            if ln in self.exempt:
                if self.exempt[ln]:
                    return self.exempt[ln]
                found = ""
        return found

    # -- the whole file ---------------------------------------------------------------------
    def run(self):
        self.scope(0, self.n)
        # Every await must have been read inside a body; one that was not is refused.
        for i, tok in enumerate(self.toks):
            if tok.text == "co_await" and i not in self.read_awaits:
                self.add(i, "?", "an await the check cannot read: write it inside a function body")
                self.awaits.append(Await(tok.line, None))
                self.awaits[-1].touched = True
        if not self.path.startswith(CONTINUATIONS_ALLOWED):
            self.continuations()
        return self

    def scope(self, i, end):
        """A namespace, class or file scope: finds the function bodies and initialisers in it."""
        start = i
        while i < end:
            s = self.t(i)
            if s == ";":
                start = i + 1
            elif s == ":" and self.t(i - 1) in ("public", "private", "protected", "signals", "slots",
                                                "Q_SIGNALS", "Q_SLOTS"):
                start = i + 1
            elif s in ("(", "["):
                if i in self.lambdas:
                    lam = self.lambdas[i]
                    self.lambda_at(lam, {}, "lambda", deferred=False)
                    i = lam.end
                else:
                    self.expression_lambdas(i + 1, self.close(i), {})
                    i = self.close(i)
            elif s == "{":
                j = self.close(i)
                kind = self.classify(start, i)
                if kind == "scope" or kind == "class":
                    self.scope(i + 1, j)
                    start = j + 1
                elif kind == "function":
                    self.function(start, i, j)
                    start = j + 1
                elif kind == "enum":
                    pass
                else:  # an initialiser, or a member's braces in a constructor's initialiser list
                    self.expression_lambdas(i + 1, j, {})
                i = j
            i += 1

    def classify(self, a, b):
        k = a
        while k < b:
            if self.t(k) == "template" and self.t(k + 1) == "<":
                c = self.angle_close(k + 1)
                k = (c + 1) if c is not None else k + 1
            elif self.t(k) == "[" and self.t(k + 1) == "[":
                k = self.close(k) + 1
            else:
                break
        words = [self.t(x) for x in range(k, b)]
        if not words:
            return "scope"
        if words[0] == "namespace" or words[:2] == ["inline", "namespace"] or (words[0] == "extern" and len(words) <= 2):
            return "scope"
        depth, first_paren, eq, colon_after_paren = 0, None, None, False
        x = k
        while x < b:
            s = self.t(x)
            if s == "(":
                if first_paren is None:
                    first_paren = x
                x = self.close(x)
            elif s == "=" and eq is None:
                eq = x
            elif s == ":" and first_paren is not None and self.t(x - 1) == ")":
                colon_after_paren = True
            x += 1
        for x in range(k, b if first_paren is None else first_paren):
            if self.t(x) in ("class", "struct", "union"):
                return "class"
            if self.t(x) == "enum":
                return "enum"
        if eq is not None and (first_paren is None or eq < first_paren):
            return "init"
        if first_paren is None:
            return "init"
        if colon_after_paren and (self.kind(b - 1) == "id" or self.t(b - 1) == ">") and self.t(b - 1) not in (
                "const", "override", "final", "noexcept", "mutable"):
            return "member-init"
        return "function"

    def function(self, a, body_open, body_close):
        # The name: the word before the parameter list.
        p = None
        for x in range(a, body_open):
            if self.t(x) == "(":
                p = x
                break
        name, x = "?", (p - 1 if p else -1)
        if x >= a and self.kind(x) == "id":
            name = self.t(x)
            if self.t(x - 1) == "~":
                name = "~" + name
        env = self.params(p + 1, self.close(p)) if p is not None else {}
        self.functions.append((body_open, body_close, name))
        Flow(self, name, body_open, body_close, env).run()

    def params(self, a, b):
        env = {}
        for pa, pb in self.split(a, b, ","):
            # Drop a default value.
            for x in range(pa, pb):
                if self.t(x) == "=":
                    pb = x
                    break
            ids = [x for x in range(pa, pb) if self.kind(x) == "id" and self.t(x) not in KEYWORDS]
            if len(ids) < 1 or ids[-1] == pa and pb - pa == 1:
                continue
            name_at = ids[-1]
            type_text = " ".join(self.t(x) for x in range(pa, name_at))
            if not type_text.strip() or type_text.strip() in SPECIFIERS:
                continue
            loc = local_of_type(type_text)
            if not loc.pure and loc.kind is None and re.match(r'^const\b', type_text.strip()) and \
                    type_text.count("&") == 1 and "*" not in type_text and "&&" not in type_text:
                loc.pure = True  # read only
            loc.param = True
            env[self.t(name_at)] = loc
        return env

    def split(self, a, b, sep):
        """Ranges of a..b split at the top-level `sep` tokens."""
        out, start, x, depth = [], a, a, 0
        while x < b:
            s = self.t(x)
            if s in ("(", "[", "{"):
                x = self.close(x)
            elif s == "<":
                c = self.angle_close(x)
                if c is not None and c < b:
                    x = c
            elif s == sep:
                out.append((start, x))
                start = x + 1
            x += 1
        if start < b or out:
            out.append((start, b))
        return out

    def expression_lambdas(self, a, b, env):
        x = a
        while x < b:
            if x in self.lambdas:
                lam = self.lambdas[x]
                self.lambda_at(lam, env, "lambda", deferred=False)
                x = lam.end
            x += 1

    def lambda_env(self, lam, env):
        """The locals of a lambda's body: its captures and its parameters."""
        inner, default = {}, None
        for ca, cb in self.split(lam.start + 1, lam.cap_close, ","):
            words = [self.t(x) for x in range(ca, cb)]
            if not words:
                continue
            if words == ["="]:
                default = "="
            elif words == ["&"]:
                default = "&"
            elif words in (["this"], ["*", "this"]):
                continue
            elif "=" in words:
                at = ca + words.index("=")
                by_ref = words[0] == "&"
                name = self.t(at - 1)
                pure = not by_ref and self.first_touch(at + 1, cb, env) is None
                kind = None
                if any(w in ("ticket",) or w.endswith("Ticket") for w in words):
                    kind, pure = "ticket", True
                if "QPointer" in words:
                    kind, pure = "qpointer", False
                inner[name] = Local(pure, kind)
            elif words[0] == "&" and len(words) == 2:
                # A reference to a local of the frame stands for that local.
                outer = env.get(words[1])
                inner[words[1]] = Local(outer.pure, outer.kind) if outer else Local(False)
            elif len(words) == 1:
                outer = env.get(words[0])
                inner[words[0]] = Local(outer.pure, outer.kind) if outer else Local(True)
        if default:
            for name, loc in env.items():
                if name not in inner:
                    inner[name] = Local(loc.pure, loc.kind)  # the frame's own local, by copy or reference
        if lam.params:
            for name, loc in self.params(*lam.params).items():
                if loc.kind != "qpointer":
                    loc.pure = True  # the lambda's own inputs, handed in by whoever runs it
                inner[name] = loc
        return inner

    def lambda_holds_state(self, lam, env):
        """True when the lambda holds `this`, a reference, or a local standing for another object."""
        for ca, cb in self.split(lam.start + 1, lam.cap_close, ","):
            words = [self.t(x) for x in range(ca, cb)]
            if not words:
                continue
            if words[0] in ("this", "=", "*") or words == ["&"]:
                return True
            if "=" in words:
                at = ca + words.index("=")
                if self.first_touch(at + 1, cb, env) is not None:
                    return True
                continue
            loc = env.get(words[-1])
            if words[0] == "&" and loc is None:
                return True
            if loc is not None and not loc.pure and loc.kind != "ticket":
                return True
        return False

    def lambda_at(self, lam, env, function, deferred):
        if lam.start in self.done_lambdas:
            return
        self.done_lambdas.add(lam.start)
        inner = self.lambda_env(lam, env)
        Flow(self, function, lam.body, lam.end, inner, lambda_of=lam, deferred=deferred).run()

    # -- what a statement touches -------------------------------------------------------------
    def qualified(self, i):
        """The end (exclusive) of the qualified name starting at i, with its parts."""
        parts, k = [self.t(i)], i + 1
        while True:
            if self.t(k) == "<" and self.t(k + 1) != "<":
                c = self.angle_close(k)
                if c is not None and self.t(c + 1) in ("::", "(", "{"):
                    k = c + 1
                    continue
            if self.t(k) == "::" and self.kind(k + 1) == "id":
                parts.append(self.t(k + 1))
                k += 2
                continue
            if self.t(k) == "::" and self.t(k + 1) == "~":
                k += 3
                continue
            return k, parts

    def first_touch(self, a, b, env, skip=()):
        """The first token in a..b that touches what is not a pure local, or None. Lambdas count
        by their captures' initialisers only; `skip` ranges (awaited operands) are left out."""
        x = a
        while x < b:
            for sa, sb in skip:
                if sa <= x < sb:
                    x = sb
                    break
            if x >= b:
                break
            if x in self.lambdas:
                lam = self.lambdas[x]
                for ca, cb in self.split(lam.start + 1, lam.cap_close, ","):
                    words = [self.t(y) for y in range(ca, cb)]
                    if "=" in words and words != ["="]:
                        hit = self.first_touch(ca + words.index("=") + 1, cb, env)
                        if hit is not None:
                            return hit
                x = lam.end + 1
                continue
            tok = self.toks[x]
            if tok.kind != "id":
                x += 1
                continue
            prev = self.t(x - 1)
            # A member of what came before; `::name` alone is a global, read as a name of its own.
            global_name = prev == "::" and (x - 1 == a or self.kind(x - 2) != "id" and self.t(x - 2) != ">")
            if prev in (".", "->", ".*", "->*", "::") and x > a and not global_name:
                x += 1
                continue
            name = tok.text
            if self.t(x + 1) == "::" or (self.t(x + 1) == "<" and self.qualified(x)[1][1:]):
                end, parts = self.qualified(x)
                if self.t(end) == "(" and parts[0] not in VALUE_TYPES and name not in ("std",):
                    return x
                x = end
                continue
            if name in TOUCHING_WORDS:
                return x
            if name in KEYWORDS or name in PURE_FUNCTIONS or constant_name(name):
                x += 1
                continue
            if name in env:
                loc = env[name]
                if loc.pure:
                    x += 1
                    continue
                nxt = self.t(x + 1)
                # A pointer tested for null reads nothing behind it.
                if loc.kind == "qpointer" and prev != "*" and (
                        nxt not in (".", "->", "(", "[", "->*") or
                        (nxt == "." and self.t(x + 2) in ("isNull", "data") and self.t(x + 4) == ")" and
                         self.t(x + 5) not in ("->", "."))):
                    x += 1
                    continue
                return x
            if name[0].isupper():
                x += 1
                continue
            return x
        return None

    # -- continuations ------------------------------------------------------------------------
    def continuations(self):
        for i, tok in enumerate(self.toks):
            if tok.text == "then" and self.t(i - 1) in (".", "->") and self.t(i + 1) == "(":
                self.add(i, self.enclosing(i), "a continuation that is not an await (`.then`): write it as an await")
            if tok.text == "connect" and self.t(i + 1) == "(":
                args = self.split(i + 2, self.close(i + 1), ",")
                if len(args) >= 2:
                    signal = "".join(self.t(x) for x in range(*args[1]))
                    if CONNECT_SIGNAL.match(signal):
                        self.add(i, self.enclosing(i),
                                 "a continuation that is not an await (a connection to %s): write it as an await"
                                 % signal.lstrip("&"))

    def enclosing(self, i):
        best = None
        for a, b, name in self.functions:
            if a < i < b and (best is None or a > best[0]):
                best = (a, name)
        return best[1] if best else "?"


def local_of_type(type_text):
    if "Ticket" in type_text:
        return Local(True, "ticket")
    if "QPointer" in type_text:
        return Local(False, "qpointer")
    return Local(not ALIAS_TYPE.search(type_text))


# ---------------------------------------------------------------------------------------------
# Following the paths of a body.

class Flow:
    """Walks one function or lambda body. State on a path: (pending awaits, an await passed), or
    None when the path has ended."""

    def __init__(self, ck, name, body_open, body_close, env, lambda_of=None, deferred=False):
        self.ck, self.name = ck, name
        self.a, self.b = body_open + 1, body_close
        self.env0 = dict(env)
        self.lambda_of = lambda_of
        self.deferred = deferred
        self.own_awaits = [x for x in self.own_tokens() if ck.t(x) == "co_await"]
        self.coroutine = bool(self.own_awaits)
        self.ret = "co_return" if self.coroutine else "return"
        self.loops = []
        self.await_of = {}  # token index -> Await
        self.last_await = self.own_awaits[-1] if self.own_awaits else -1

    def own_tokens(self):
        x = self.a
        while x < self.b:
            if x in self.ck.lambdas:
                x = self.ck.lambdas[x].end + 1
                continue
            yield x
            x += 1

    def run(self):
        ck = self.ck
        for x in self.own_awaits:
            ck.read_awaits.add(x)
        state = (frozenset(), False)
        if self.deferred:
            lam = self.lambda_of
            reason = ck.exempt_on(lam.start, lam.cap_close)
            if reason == "":
                ck.add(lam.start, self.name, "an exemption without its reason (`// unguarded: <reason>`)")
            if reason is None:
                pseudo = Await(lam.line, None, pseudo=True)
                state = (frozenset([pseudo]), False)
        self.block(self.parse_block(self.a, self.b), state, dict(self.env0))
        for aw in self.await_of.values():
            ck.awaits.append(aw)
            if aw.exempt is None and not aw.guarded and not aw.touched:
                ck.add_line(aw.line, self.name,
                            "nothing guards the await: if only its own outcome follows, say so "
                            "on its line (`// unguarded: <reason>`)")
            if aw.exempt == "":
                ck.add_line(aw.line, self.name, "an exemption without its reason (`// unguarded: <reason>`)")

    # -- statements ---------------------------------------------------------------------------
    def parse_block(self, a, b):
        out, x = [], a
        while x < b:
            st, x = self.parse_stmt(x, b)
            if st is not None:
                out.append(st)
        return out

    def parse_stmt(self, x, b):
        ck = self.ck
        s = ck.t(x)
        if s == ";":
            return None, x + 1
        if s == "{":
            j = ck.close(x)
            return ("block", self.parse_block(x + 1, j)), j + 1
        if s == "if":
            k = x + 1
            if ck.t(k) in ("constexpr", "!"):
                k += 1
            c = ck.close(k)
            then, y = self.parse_stmt(c + 1, b)
            other = None
            if ck.t(y) == "else":
                other, y = self.parse_stmt(y + 1, b)
            return ("if", x, (k + 1, c), then, other), y
        if s in ("while", "switch"):
            c = ck.close(x + 1)
            body, y = self.parse_stmt(c + 1, b)
            return (s, x, (x + 2, c), body), y
        if s == "for":
            c = ck.close(x + 1)
            body, y = self.parse_stmt(c + 1, b)
            parts = ck.split(x + 2, c, ";")
            if len(parts) == 3:
                return ("for", x, parts, body), y
            colon = [r for r in ck.split(x + 2, c, ":")]
            return ("rangefor", x, colon, body), y
        if s == "do":
            body, y = self.parse_stmt(x + 1, b)
            c = ck.close(y + 1) if ck.t(y) == "while" else y
            return ("do", x, (y + 2, c), body), c + 2
        if s == "try":
            body, y = self.parse_stmt(x + 1, b)
            handlers = []
            while ck.t(y) == "catch":
                c = ck.close(y + 1)
                h, y = self.parse_stmt(c + 1, b)
                handlers.append(h)
            return ("try", x, body, handlers), y
        if s in RETURN:
            e = self.statement_end(x, b)
            return ("return", x, (x + 1, e), s), e + 1
        if s in ("break", "continue"):
            return (s, x), self.statement_end(x, b) + 1
        if s in ("case", "default"):
            y = x
            while y < b and not (ck.t(y) == ":" and ck.t(y + 1) != ":"):
                y += 1
            return ("label", x), y + 1
        if ck.kind(x) == "id" and ck.t(x + 1) == ":" and s not in KEYWORDS:
            return ("label", x), x + 2
        e = self.statement_end(x, b)
        return ("simple", x, (x, e)), e + 1

    def statement_end(self, x, b):
        ck = self.ck
        while x < b and ck.t(x) != ";":
            if ck.t(x) in ("(", "[", "{"):
                x = ck.close(x)
            x += 1
        return x

    def block(self, stmts, state, env):
        for st in stmts:
            if st[0] == "label":
                state = merge(state, self.switch_entry[-1] if getattr(self, "switch_entry", None) else None)
                continue
            state = self.stmt(st, state, env)
        return state

    def stmt(self, st, state, env):
        ck, kind = self.ck, st[0]
        if kind == "block":
            return self.block(st[1], state, dict(env))
        if state is None:
            # Unreachable in this reading (after a return); still read it for its lambdas and awaits.
            state = (frozenset(), False)
        if kind == "simple":
            return self.simple(st[2], state, env, st[1])
        if kind == "return":
            a, b = st[2]
            self.expression(a, b, state, env, st[1])
            return None
        if kind in ("break", "continue"):
            if self.loops:
                self.loops[-1][kind].append(state)
            return None
        if kind == "if":
            return self.if_stmt(st, state, env)
        if kind in ("while", "for", "rangefor", "do"):
            return self.loop(st, state, env)
        if kind == "switch":
            inner = dict(env)
            state = self.condition(st[2], state, inner, st[1])
            if not hasattr(self, "switch_entry"):
                self.switch_entry = []
            self.switch_entry.append(state)
            self.loops.append({"break": [], "continue": [], "switch": True})
            end = self.stmt(st[3], state, inner)
            frame = self.loops.pop()
            self.switch_entry.pop()
            out = merge(end, state)
            for s in frame["break"]:
                out = merge(out, s)
            if self.loops:
                self.loops[-1]["continue"].extend(frame["continue"])
            return out
        if kind == "try":
            end = self.stmt(st[2], state, dict(env))
            out = end
            for h in st[3]:
                out = merge(out, self.stmt(h, merge(state, end) or state, dict(env)))
            return out
        return state

    def loop(self, st, state, env):
        kind = st[0]
        inner = dict(env)
        if kind == "for":
            init, cond, step = st[2]
            state = self.simple(init, state, inner, st[1])
        back = None
        out = None
        for _ in range(2):
            entry = merge(state, back)
            if kind == "for":
                head = self.condition(cond, entry, inner, st[1])
            elif kind == "rangefor":
                head = entry
                ranges = st[2]
                if len(ranges) >= 2:
                    # The range is walked again at every turn: it is read after each await of the body.
                    head = self.expression(ranges[1][0], ranges[-1][1], entry, inner, st[1])
                    self.declare(ranges[0][0], ranges[0][1], None, inner, head, value_pure=(
                        self.ck.first_touch(ranges[1][0], ranges[-1][1], inner) is None))
            elif kind == "while":
                head = self.condition(st[2], entry, inner, st[1])
            else:  # do: the body first
                head = entry
            self.loops.append({"break": [], "continue": []})
            end = self.stmt(st[3], head, dict(inner))
            frame = self.loops.pop()
            for s in frame["continue"]:
                end = merge(end, s)
            if kind == "do":
                end = self.condition(st[2], end, inner, st[1]) if end is not None else None
            if kind == "for" and end is not None:
                end = self.simple(step, end, inner, st[1])
            back = end
            out = merge(head if kind != "do" else None, end)
            for s in frame["break"]:
                out = merge(out, s)
        return out

    def if_stmt(self, st, state, env):
        ck = self.ck
        _, at, (ca, cb), then, other = st
        inner = dict(env)
        guard = self.guard(st, state, inner)
        if guard is True:
            for aw in state[0]:
                aw.guarded = True
            return (frozenset(), state[1])
        if isinstance(guard, str):
            for aw in state[0]:
                self.refuse(aw, at, guard)
            state = (frozenset(), state[1])
        state = self.condition((ca, cb), state, inner, at)
        a = self.stmt(then, state, dict(inner)) if then is not None else state
        b = self.stmt(other, state, dict(inner)) if other is not None else state
        return merge(a, b)

    def guard(self, st, state, env):
        """True for a guard; a reason when the statement means to be one and is not; else None."""
        ck = self.ck
        _, at, (ca, cb), then, other = st
        words = {ck.t(x) for x in range(ca, cb)}
        if "lives" not in words and "isLatest" not in words:
            return None
        if not state[0]:
            return None
        if any(ck.t(x) == "co_await" for x in range(ca, cb)):
            return None
        if other is not None or not self.returns(then, env):
            return "is no guard: it must %s whenever its ticket has died, whatever the reply" % self.ret
        terms = ck.split(ca, cb, "||")
        held, qpointer, reason = False, False, None
        for ta, tb in terms:
            if held:
                break  # `||` runs the tests after a ticket's only while it lives
            while ck.t(ta) == "(" and ck.close(ta) == tb - 1:
                ta, tb = ta + 1, tb - 1
            if any(ck.t(x) == "&&" for x in range(ta, tb) if True) and self.top_level(ta, tb, "&&"):
                if "lives" in {ck.t(x) for x in range(ta, tb)} or "isLatest" in {ck.t(x) for x in range(ta, tb)}:
                    return "is no guard: `&&` lets the statements after it run on a dead ticket"
            kind, why = self.term(ta, tb, env)
            if kind == "ticket":
                held = True
            elif kind == "qpointer":
                qpointer = True
            elif kind == "bad":
                reason = reason or why
        if reason:
            return reason
        if not held:
            return ("is no guard: a QPointer check knows the object lives, not that the reply is still for "
                    "what is shown") if qpointer else "is no guard: no ticket or LatestLoad serial is tested"
        return True

    def top_level(self, a, b, sep):
        return len(self.ck.split(a, b, sep)) > 1

    def term(self, a, b, env):
        ck = self.ck
        words = [ck.t(x) for x in range(a, b)]
        # !t.lives()
        if len(words) >= 5 and words[0] == "!" and words[-3:] == ["lives", "(", ")"] and words[-4] in (".", "->"):
            return self.holder(a + 1, env, "ticket")
        # !loads.isLatest(serial)
        if words and words[0] == "!" and "isLatest" in words:
            k = words.index("isLatest")
            if words[k + 1:k + 2] == ["("] and words[-1] == ")" and len(words) - k == 4 and ck.kind(a + k + 2) == "id":
                serial = words[k + 2]
                loc = env.get(serial)
                if loc is None:
                    return "bad", "is no guard: the serial `%s` is not a local taken before the await" % serial
                if loc.after_await:
                    return "bad", "is no guard: the serial `%s` was taken after an await of this coroutine" % serial
                if ck.t(a + 1) != "!" and ck.kind(a + 1) == "id":
                    return "ticket", None
        if len(words) == 2 and words[0] == "!" and ck.kind(a + 1) == "id" and words[1] in env:
            return ("qpointer" if env[words[1]].kind == "qpointer" else "local"), None
        if len(words) == 5 and words[1:] == [".", "isNull", "(", ")"] and words[0] in env:
            return "qpointer", None
        hit = ck.first_touch(a, b, env)
        if hit is not None:
            return "bad", "is no guard: its test touches `%s`" % ck.t(hit)
        return "local", None

    def holder(self, a, env, kind):
        root = self.ck.t(a)
        loc = env.get(root)
        if loc is None:
            return "bad", "is no guard: `%s` is not a ticket taken in this coroutine before the await" % root
        if loc.after_await:
            return "bad", "is no guard: the ticket `%s` was taken after an await of this coroutine" % root
        if loc.kind == "qpointer" or not (loc.kind == "ticket" or loc.pure or loc.param):
            return "bad", "is no guard: `%s` stands for another object, not a ticket taken before the await" % root
        return kind, None

    def returns(self, st, env):
        """True when `st` is a return of locals only (or a block of local statements ending in one)."""
        ck = self.ck
        if st is None:
            return False
        if st[0] == "return":
            return st[3] == self.ret and ck.first_touch(st[2][0], st[2][1], env) is None
        if st[0] == "block" and st[1]:
            inner = dict(env)
            for s in st[1][:-1]:
                if s[0] != "simple" or ck.first_touch(s[2][0], s[2][1], inner) is not None:
                    return False
            return self.returns(st[1][-1], inner)
        return False

    def condition(self, rng, state, env, at):
        """An `if`/`while`/`switch` head: an optional init statement, then a declaration or an expression."""
        parts = self.ck.split(rng[0], rng[1], ";")
        for pa, pb in parts[:-1]:
            state = self.simple((pa, pb), state, env, at)
        pa, pb = parts[-1] if parts else rng
        return self.simple((pa, pb), state, env, at)

    def refuse(self, aw, at, message):
        if aw.touched or aw.exempt is not None:
            return
        aw.touched = True
        if aw.pseudo:
            self.ck.add(at, self.name, "the lambda made at line %d before an await runs after it, and %s"
                        % (aw.line, message))
        else:
            self.ck.add(at, self.name, "%s (after the await at line %d)" % (message, aw.line))

    def expression(self, a, b, state, env, at):
        """Reads tokens a..b executed as one expression; returns the state after it."""
        return self.simple((a, b), state, env, at, expression=True)

    def operand_end(self, i):
        ck = self.ck
        k = i + 1
        while ck.t(k) in ("*", "&", "!", "-", "+", "~", "co_await"):
            k += 1
        if ck.t(k) == "::":
            k += 1
        if ck.t(k) == "(":
            k = ck.close(k) + 1
        elif ck.kind(k) == "id":
            k, _ = ck.qualified(k)
        else:
            k += 1
        while True:
            s = ck.t(k)
            if s in (".", "->") and ck.kind(k + 1) == "id":
                k += 2
                if ck.t(k) == "<":
                    c = ck.angle_close(k)
                    if c is not None and ck.t(c + 1) == "(":
                        k = c + 1
                continue
            if s in ("(", "["):
                k = ck.close(k) + 1
                continue
            if s in ("++", "--"):
                k += 1
                continue
            return k

    def simple(self, rng, state, env, at, expression=False):
        ck = self.ck
        a, b = rng
        if b <= a:
            return state
        awaits = [x for x in range(a, b) if ck.t(x) == "co_await" and x in self.own_set()]
        operands = [(x, self.operand_end(x)) for x in awaits]
        pending, awaited = state
        decl = None if expression else self.parse_decl(a, b)
        # What runs before any await of the statement: the statement itself, after pending awaits.
        if pending:
            check_from = decl[2][0] if decl and decl[2] else (b if decl else a)
            hit = ck.first_touch(check_from, b, env)
            if hit is not None:
                for aw in pending:
                    self.refuse(aw, hit, "touches `%s` before a guard on a ticket" % ck.t(hit))
                pending = frozenset()
        # A ticket taken after an await.
        if awaited and self.coroutine:
            for x in self.own_range(a, b):
                if self.takes_ticket(x, a, b):
                    ck.add(x, self.name, "takes a ticket after an await of this coroutine: take it before the first await")
                    break
        # The await's own statement gives its result to a local, a test or a return only.
        if awaits:
            rest_from = decl[2][0] if decl and decl[2] else a
            hit = ck.first_touch(rest_from, b, env, skip=operands)
            if hit is not None:
                for x in awaits:
                    self.await_of.setdefault(x, Await(ck.line(x), None)).touched = True
                ck.add(awaits[0], self.name,
                       "uses the await's result in a statement that touches `%s`: give it to a local, guard, then write"
                       % ck.t(hit))
        # Lambdas made here: coroutines of their own, or run later.
        self.lambdas_in(a, b, env, state)
        if self.coroutine and not awaits and self.before_an_await(a):
            self.timer_before_await(a, b)
        # The declared locals.
        if decl:
            self.declare_from(decl, env, awaited, awaits, operands)
        new = set(pending)
        for x in awaits:
            aw = self.await_of.get(x)
            if aw is None:
                aw = Await(ck.line(x), ck.exempt_on(min(at, a), b))
                self.await_of[x] = aw
            if aw.exempt is None:
                new.add(aw)
        return (frozenset(new), awaited or bool(awaits))

    def own_range(self, a, b):
        x = a
        while x < b:
            if x in self.ck.lambdas:
                x = self.ck.lambdas[x].end + 1
                continue
            yield x
            x += 1

    def own_set(self):
        if not hasattr(self, "_own"):
            self._own = set(self.own_awaits)
        return self._own

    def takes_ticket(self, x, a, b):
        ck = self.ck
        s = ck.t(x)
        if ck.t(x + 1) != "(" or ck.t(x + 2) != ")":
            return False
        if s == "ticket" and ck.t(x - 1) in (".", "->"):
            return True
        return ck.kind(x) == "id" and s[0].islower() and s.endswith("Ticket")

    def before_an_await(self, x):
        return x < self.last_await

    def lambdas_in(self, a, b, env, state):
        ck = self.ck
        x = a
        while x < b:
            if x in ck.lambdas:
                lam = ck.lambdas[x]
                # Made before an await and run later: a lambda that holds the owner (`this`, a
                # reference, a pointer) or one handed to a timer.
                deferred = (self.coroutine and self.before_an_await(x) and ck.t(lam.end + 1) != "(" and
                            (ck.lambda_holds_state(lam, env) or self.timer_call(a, x)))
                ck.lambda_at(lam, env, self.name if self.name != "lambda" else "lambda", deferred)
                x = lam.end
            x += 1

    def timer_call(self, a, x):
        return any(self.ck.t(y) in ("singleShot", "invokeMethod") and self.ck.t(y - 1) == "::" for y in range(a, x))

    def timer_before_await(self, a, b):
        ck = self.ck
        for x in range(a, b):
            if ck.t(x) in ("singleShot", "invokeMethod") and ck.t(x - 1) == "::":
                if any(y in ck.lambdas for y in range(x, b)):
                    return
                if ck.exempt_on(a, b):
                    return
                ck.add(x, self.name, "a timer set before an await runs after it with no guard on a ticket: "
                       "give it a lambda that guards, or set it after the await's guard")
                return

    # -- declarations -------------------------------------------------------------------------
    def parse_type(self, x, b):
        """The end of the type starting at x (with its `*`, `&` and cv words), or None."""
        ck = self.ck
        s = ck.t(x)
        if s == "decltype" and ck.t(x + 1) == "(":
            x = ck.close(x + 1) + 1
        elif s == "auto":
            x += 1
        elif s in BUILTIN_WORDS:
            while ck.t(x) in BUILTIN_WORDS:
                x += 1
        elif ck.kind(x) == "id" and s not in KEYWORDS and s not in TOUCHING_WORDS:
            x += 1
            while True:
                if ck.t(x) == "<":
                    c = ck.angle_close(x)
                    if c is None:
                        return None
                    x = c + 1
                    continue
                if ck.t(x) == "::" and ck.kind(x + 1) == "id":
                    x += 2
                    continue
                break
        else:
            return None
        while x < b and ck.t(x) in ("*", "&", "&&", "const", "volatile"):
            x += 1
        return x

    def parse_decl(self, a, b):
        """(type range, declared names, initialiser range or None) for a declaration, else None."""
        ck = self.ck
        x = a
        while x < b and ck.t(x) in SPECIFIERS:
            x += 1
        if ck.t(x) in ("struct", "class", "union", "enum"):
            # A type of the body, perhaps with an object of it.
            y = x
            while y < b and ck.t(y) != "{":
                y += 1
            if y < b:
                body = (y, ck.close(y))
                y = body[1] + 1
                self.local_type(x, body)
            if ck.kind(y) == "id":
                return ((a, y), [ck.t(y)], (y + 1, b) if y + 1 < b else None)
            return ((a, b), [], None)
        ts = x
        x = self.parse_type(x, b)
        if x is None or x >= b:
            return None
        type_end = x
        if ck.t(x) == "[":
            names = [ck.t(y) for y in range(x + 1, ck.close(x)) if ck.kind(y) == "id"]
            x = ck.close(x) + 1
        elif ck.kind(x) == "id" and ck.t(x) not in KEYWORDS:
            names = [ck.t(x)]
            x += 1
        else:
            return None
        if x >= b:
            return ((ts, type_end), names, None)
        s = ck.t(x)
        if s == "=":
            return ((ts, type_end), names, (x + 1, b))
        if s in ("{", "(") and ck.close(x) == b - 1:
            return ((ts, type_end), names, (x + 1, b - 1))
        if s in ("[", ","):
            return ((ts, type_end), names, (x, b))
        return None

    def local_type(self, keyword, body):
        """A type made in a coroutine before one of its awaits: its destructor runs after the await."""
        ck = self.ck
        a, b = body
        if not (self.coroutine and self.before_an_await(a)):
            return
        for x in range(a, b):
            if ck.t(x) == "~" and ck.kind(x + 1) == "id" and ck.t(x + 2) == "(":
                if ck.exempt_on(keyword, a) is None:
                    ck.add(x, self.name, "a local type's destructor runs after the await that follows it: "
                           "say why it needs no guard (`// unguarded: <reason>`) on the type's line")
                return

    def declare_from(self, decl, env, awaited, awaits, operands):
        ck = self.ck
        (ta, tb), names, init = decl
        type_text = " ".join(ck.t(x) for x in range(ta, tb))
        if init is None:
            value_pure = True
        else:
            value_pure = ck.first_touch(init[0], init[1], env, skip=operands) is None
        lam = ck.lambdas.get(init[0]) if init else None
        for name in names:
            kind = None
            if "Ticket" in type_text or (init and self.takes_ticket_in(init[0], init[1])):
                loc = Local(True, "ticket", awaited)
            elif "QPointer" in type_text:
                loc = Local(False, "qpointer", awaited)
            elif lam is not None:
                loc = Local(not ck.lambda_holds_state(lam, env), "lambda", awaited)
            elif ALIAS_TYPE.search(type_text) or re.search(r'\bauto\b', type_text):
                loc = Local(value_pure, kind, awaited)
            else:
                loc = Local(True, kind, awaited)
            env[name] = loc

    def declare(self, a, b, init, env, state, value_pure):
        decl = self.parse_decl(a, b)
        if decl is None:
            return
        (ta, tb), names, _ = decl
        type_text = " ".join(self.ck.t(x) for x in range(ta, tb))
        for name in names:
            env[name] = Local(value_pure or not ALIAS_TYPE.search(type_text), None, state[1] if state else False)

    def takes_ticket_in(self, a, b):
        return any(self.takes_ticket(x, a, b) for x in range(a, b))


def merge(a, b):
    if a is None:
        return b
    if b is None:
        return a
    return (a[0] | b[0], a[1] or b[1])


def _add_line(self, line, function, message):
    key = (line, message)
    if key not in self.findings:
        self.findings[key] = function


FileCheck.add_line = _add_line


# ---------------------------------------------------------------------------------------------
# The member-function-pointer rule (line by line, every .h and .cpp under src/).

# A member function pointer called inside an await: GCC 12 loses the object of the temporary task.
MEMBER_POINTER_AWAIT = re.compile(r'co_await\s*\(\s*[\w\.\->\*\(\)]*?(\.\*|->\*)')
FUNCTION = re.compile(r'^(?!\s)(?!//|#|}|namespace\b|using\b|struct\b|class\b)[^;]*?\b([A-Za-z_]\w*)\s*\([^;]*$')


def code_of(line):
    """The line without strings, character literals and its // comment."""
    line = re.sub(r'"(\\.|[^"\\])*"', '""', line)
    line = re.sub(r"'(\\.|[^'\\])'", "''", line)
    return line.split("//", 1)[0]


# A call through a member-function pointer read in the call itself: inside a coroutine GCC 12
# under the sanitizers makes it on a null object, or reads a wrong index.
POINTER_CALL = re.compile(r'(?:\.\*|->\*)\s*([\w\.\[\]>-]+?)\s*\)\s*\(')
PLAIN_LOCAL = re.compile(r'[A-Za-z]\w*(?<!_)')
COROUTINE_WORD = re.compile(r'\bco_(await|return|yield)\b')
RETURN_TYPE = re.compile(r'[\w:<>,\s\*&]+')
QUALIFIER = re.compile(r'\b(const|override|final|noexcept|mutable)$')


def function_bodies(code):
    """(start, end, name) of each function or lambda body in `code`: a brace block opened after a
    parameter list (with its qualifiers, a trailing return type or a constructor's initialisers)."""
    bodies, opened = [], []
    for i, ch in enumerate(code):
        if ch == "{":
            head = code[max(0, i - 400):i].rstrip()
            arrow = head.rfind("->")
            if arrow >= 0 and RETURN_TYPE.fullmatch(head, arrow + 2):
                head = head[:arrow].rstrip()
            while QUALIFIER.search(head):
                head = head[:QUALIFIER.search(head).start()].rstrip()
            name = None
            if head.endswith(")"):
                depth, j = 0, len(head) - 1
                while j >= 0:
                    depth += {")": 1, "(": -1}.get(head[j], 0)
                    if depth == 0:
                        break
                    j -= 1
                word = re.search(r'(\w+|\])$', head[:max(j, 0)].rstrip())
                if word and word.group(1) not in ("if", "for", "while", "switch", "catch"):
                    name = "lambda" if word.group(1) == "]" else word.group(1)
            opened.append((i, name))
        elif ch == "}" and opened:
            start, name = opened.pop()
            if name:
                bodies.append((start, i, name))
    return bodies


def stored_pointer_calls(lines):
    """Each call inside a coroutine through a member-function pointer read in the call (an
    awaited one is the await rule's finding)."""
    code = "\n".join(lines)
    bodies = function_bodies(code)
    out = []
    for m in POINTER_CALL.finditer(code):
        if PLAIN_LOCAL.fullmatch(m.group(1)):
            continue
        number = code.count("\n", 0, m.start()) + 1
        if MEMBER_POINTER_AWAIT.search(lines[number - 1]):
            continue
        inner = [b for b in bodies if b[0] < m.start() < b[1]]
        if not inner:
            continue
        start, end, name = max(inner, key=lambda b: b[0])
        if COROUTINE_WORD.search(code, start, end):
            out.append((number, name, "calls through a member-function pointer read from %s in a coroutine: "
                                      "copy it into a local first" % m.group(1)))
    return out


def pointer_findings(text):
    out = []
    function = "?"
    lines = [code_of(l) for l in text.splitlines()]
    for number, line in enumerate(lines, 1):
        m = FUNCTION.match(line)
        if m and not line.lstrip().startswith(("if", "for", "while", "switch", "return")):
            function = m.group(1)
        if MEMBER_POINTER_AWAIT.search(line):
            out.append((number, function, "awaits a call through a member-function pointer: name the task first"))
    return out + stored_pointer_calls(lines)


# ---------------------------------------------------------------------------------------------
# The awaits GCC 12 compiles wrongly (every .h and .cpp under src/): the result of a `co_await`
# that is an operand of a conditional expression (`a ? co_await f() : g`, `co_await f() ? a : b`,
# `x ? y : (co_await f())->m`) is destroyed twice; so is that of a `co_await` whose operand is a
# conditional (`co_await (a ? f() : g())`), and of one inside a braced initializer
# (`R r{co_await f()}`, `T arr[] = {co_await f(), ...}`). The await is named first, in its own
# statement.

ASSIGNING = {"=", "+=", "-=", "*=", "/=", "%=", "&=", "|=", "^=", "<<=", ">>=", "return", "co_return",
             "throw", ",", ";"}
BLOCK_AFTER = {")", ";", "}", "else", "do", "try", ":", "]", "mutable", "noexcept", "override", "final",
               "namespace", "const", "volatile"}
INIT_AFTER = {"=", ",", "(", "[", "return", "co_return", "co_yield", "?"}


def bracket_tree(toks):
    """(parent, match): the index of each token's innermost open bracket (-1: none), and each
    bracket's partner."""
    parent, match, stack = [-1] * len(toks), {}, []
    for i, t in enumerate(toks):
        parent[i] = stack[-1] if stack else -1
        if t.kind == "op" and t.text in "([{":
            stack.append(i)
        elif t.kind == "op" and t.text in ")]}" and stack:
            o = stack.pop()
            match[o], match[i] = i, o
            parent[i] = parent[o]
    return parent, match


def brace_kinds(toks):
    """For each "{": True when it opens a block (a body, a scope), False for a braced initializer."""
    kinds = {}
    for i, t in enumerate(toks):
        if t.text != "{":
            continue
        before = toks[i - 1].text if i else ";"
        if before == "{":
            kinds[i] = kinds.get(i - 1, True)
        elif before in BLOCK_AFTER:
            kinds[i] = True
        elif before in INIT_AFTER:
            kinds[i] = False
        else:
            # A name or a closing ">" before it: an initializer, unless it ends a trailing return
            # type or the head of a class, struct, union, enum or namespace.
            kind, j, depth = False, i - 1, 0
            while j >= 0:
                w = toks[j].text
                if w in ("->", "struct", "class", "union", "enum", "namespace"):
                    kind = True
                    break
                if w == ">":
                    depth += 1
                elif w == "<":
                    depth -= 1
                elif w in (";", "{", "}", "(", ")", "=", ",") and depth <= 0:
                    break
                j -= 1
            kinds[i] = kind
    return kinds


def conditional_span(toks, parent, match, q):
    """The first and last token of the conditional expression whose "?" is at `q`."""
    group = parent[q]
    left = q - 1
    while left > group:
        t = toks[left]
        if t.text in (")", "]", "}") and left in match:
            left = match[left] - 1
            continue
        if t.text in ASSIGNING:
            break
        left -= 1
    right, end = q + 1, match.get(group, len(toks))
    while right < end:
        t = toks[right]
        if t.text in ("(", "[", "{") and right in match:
            right = match[right] + 1
            continue
        if t.text in (",", ";"):
            break
        right += 1
    return left + 1, right - 1


def await_form_findings(text):
    toks, _ = tokenize(text)
    parent, match = bracket_tree(toks)
    blocks = brace_kinds(toks)
    spans = [(q, conditional_span(toks, parent, match, q)) for q, t in enumerate(toks) if t.text == "?"]
    out = []
    for a, t in enumerate(toks):
        if t.text != "co_await":
            continue
        what = None
        # Its enclosing groups, out to the body it is written in.
        chain, b = [a], parent[a]
        while b >= 0 and not (toks[b].text == "{" and blocks.get(b, True)):
            chain.append(b)
            b = parent[b]
        if any(toks[g].text == "{" for g in chain[1:]):
            what = "awaits inside a braced initializer"
        for q, (first, last) in spans:
            if what:
                break
            group = parent[q]
            inside = next((e for e in chain if parent[e] == group), None)
            if inside is not None and first <= inside <= last:
                what = "awaits as an operand of a conditional expression"
        if not what and a + 1 < len(toks) and toks[a + 1].text == "(":
            if any(parent[q] == a + 1 for q, _ in spans):
                what = "awaits a conditional expression"
        if what:
            out.append((t.line, what + ": GCC 12 destroys its result twice; await the task in a "
                                        "statement of its own first"))
    return out


def await_form_findings_named(text):
    lines = [code_of(l) for l in text.splitlines()]
    names, function = {}, "?"
    for number, line in enumerate(lines, 1):
        m = FUNCTION.match(line)
        if m and not line.lstrip().startswith(("if", "for", "while", "switch", "return")):
            function = m.group(1)
        names[number] = function
    return [(line, names.get(line, "?"), what) for line, what in await_form_findings(text)]


# ---------------------------------------------------------------------------------------------
# The tree.

def findings(path, text):
    """(findings as (line, function, what), awaits) of one file at `path` below the tree."""
    ck = FileCheck(path, text).run()
    out = [(line, function, what) for (line, what), function in ck.findings.items()]
    out += pointer_findings(text)
    out += await_form_findings_named(text)
    return sorted(out), ck.awaits


def check(root):
    problems, totals = [], {"read": 0, "guarded": 0, "exempt": 0}
    for dirpath, dirs, files in os.walk(os.path.join(root, SCOPE)):
        dirs.sort()
        for name in sorted(files):
            if not name.endswith((".cpp", ".h")):
                continue
            path = os.path.join(dirpath, name)
            rel = os.path.relpath(path, root).replace(os.sep, "/")
            with open(path, encoding="utf-8") as f:
                text = f.read()
            if "co_await" not in text and "connect" not in text and ".then" not in text:
                continue
            try:
                found, awaits = findings(rel, text)
            except (IndexError, KeyError, RecursionError) as e:
                # What the check cannot read it does not pass.
                found, awaits = [(1, "?", "the check cannot read this file (%s)" % type(e).__name__)], []
            for aw in awaits:
                totals["read"] += 1
                if aw.exempt:
                    totals["exempt"] += 1
                elif aw.guarded and not aw.touched:
                    totals["guarded"] += 1
            for number, function, what in found:
                problems.append("%s:%d: %s: %s" % (rel, number, function, what))
    return problems, totals


# ---------------------------------------------------------------------------------------------
# The cases. Each: name, code, findings expected, and optionally the path it is read at.

CONTROLLER = "src/presentation/sample/controllers/sample_controller.cpp"

SELFTEST = [
    # Accepted forms.
    ("ticket guard", """
QCoro::Task<> X::fetch() {
    const qb::RecordTicket life = record_.ticket();
    const auto reply = co_await service_->fetchX(id_);
    if (!life.lives()) co_return;
    s.x.set(life, reply->x);
}
""", 0),
    ("QPointer and ticket", """
QCoro::Task<> X::fetch() {
    QPointer<X> self(this);
    const qb::RecordTicket life = record_.ticket();
    const auto reply = co_await service_->fetchX();
    if (!self || !life.lives()) co_return;
    detail_ = *reply;
}
""", 0),
    ("latest load serial", """
QCoro::Task<> X::fetchList() {
    QPointer<X> self(this);
    const int ticket = loads_.begin();
    const auto reply = co_await service_->fetchList();
    if (!self || !loads_.isLatest(ticket)) co_return;
    list_->rows = reply->data;
}
""", 0),
    ("latest load serial alone", """
QCoro::Task<> X::fetchPage(int page) {
    const int ticket = pageLoad_.begin();
    const auto reply = co_await service_->fetchPage(page);
    if (!pageLoad_.isLatest(ticket)) co_return;
    rows_.assign(reply->data);
}
""", 0),
    ("guard with local tests and a value", """
QCoro::Task<bool> X::fetch() {
    const qb::OwnTicket life = life_.ticket();
    const auto reply = co_await service_->fetch();
    if (!life.lives() || !reply || reply->status != true) co_return false;
    rows_.assign(reply->data);
    co_return true;
}
""", 0),
    ("braces guard", """
QCoro::Task<> X::fetch() {
    const qb::RecordTicket life = record_.ticket();
    const auto reply = co_await service_->fetch();
    if (!life.lives()) {
        co_return;
    }
    isLoading = false;
}
""", 0),
    ("braceless guard with its co_return on the next line", """
QCoro::Task<> X::fetch() {
    const qb::RecordTicket life = record_.ticket();
    const auto reply = co_await service_->fetch();
    if (!life.lives())
        co_return;
    isLoading = false;
}
""", 0),
    ("the user's own write reports, then guards", """
QCoro::Task<> X::upload() {
    const qb::RecordTicket life = record_.ticket();
    const auto reply = co_await service_->upload(file);  // unguarded: the upload's own outcome
    showOutcome(reply);
    if (!life.lives()) co_return;
    fetchFiles();
}
""", 0),
    ("a service returns the reply to its caller", """
Reply<R> Service::fetch() const {
    co_return co_await frame.call<R>(std::move(request));  // unguarded: returns the reply to its caller
}
""", 0, "src/datalayers/service/remote/sample_service.cpp"),
    ("a ticket handed in by the caller", """
QCoro::Task<> Work::fetch(Ids ids, int id) {
    const auto reply = co_await service_->fetch(id);
    if (!ids.record.lives()) co_return;
    rows_.assign(reply->data);
}
""", 0),
    ("only locals before the guard", """
QCoro::Task<> X::fetch() {
    const qb::RecordTicket life = record_.ticket();
    const auto reply = co_await service_->fetch();
    const bool ok = reply && reply->status == true;
    auto& rows = reply->data;
    if (!life.lives() || !ok) co_return;
    rows_.assign(rows);
}
""", 0),
    ("every path guarded", """
QCoro::Task<> X::fetch() {
    const qb::RecordTicket life = record_.ticket();
    const auto reply = co_await service_->fetch();
    if (!reply) co_return;
    if (!life.lives()) co_return;
    rows_.assign(reply->data);
    const auto more = co_await service_->more();
    if (!life.lives()) co_return;
    more_ = *more;
}
""", 0),
    ("a lambda made after the guard", """
QCoro::Task<> X::fetch() {
    const qb::RecordTicket life = record_.ticket();
    const auto reply = co_await service_->fetch();
    if (!life.lives()) co_return;
    QTimer::singleShot(0, this, [this] { detail_ = 1; });
}
""", 0),
    ("a lambda made before the await that guards on its ticket", """
QCoro::Task<> X::fetch() {
    const qb::RecordTicket life = record_.ticket();
    QTimer::singleShot(0, this, [this, life] {
        if (!life.lives()) return;
        detail_ = 1;
    });
    const auto reply = co_await service_->fetch();
    if (!life.lives()) co_return;
}
""", 0),
    ("a coroutine lambda guards its own awaits", """
void X::start() {
    auto run = [this]() -> QCoro::Task<> {
        const qb::OwnTicket life = life_.ticket();
        const auto reply = co_await service_->fetch();
        if (!life.lives()) co_return;
        rows_.assign(reply->data);
    };
    run();
}
""", 0),
    ("an await in a block that returns", """
QCoro::Task<> X::store() {
    const qb::RecordTicket life = record_.ticket();
    if (stored_) {
        co_await service_->storeLines();  // unguarded: the store's own outcome
        co_return;
    }
    rows_.append(1);
}
""", 0),
    ("a view awaits its controller under its own lifetime", """
QCoro::Task<> SampleView::open() {
    const qb::OwnTicket life = alive_.ticket();
    co_await controller_->fetchDetail();
    if (!life.lives()) co_return;
    title_->setText(controller_->detail().name);
}
""", 0, "src/infrastructure/component/molekul/sample/view/sample_view.cpp"),
    ("a reply's signal connected in the platform", """
void Cache::load(QNetworkReply* reply) {
    QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply] { done(reply); });
}
""", 0, "src/platform/image_cache.cpp"),
    ("a timer's signal aborting a reply", """
QCoro::Task<std::optional<QString>> F::urlToFile(QString url) {
    std::unique_ptr<QNetworkReply, LaterDelete> reply(qb::MyHttpOverrides::client()->get(request));
    QTimer deadline;
    QObject::connect(&deadline, &QTimer::timeout, reply.get(), &QNetworkReply::abort);
    co_await reply.get();  // unguarded: reads its own reply and returns the file to its caller
    deadline.stop();
    co_return reply->readAll();
}
""", 0, "src/infrastructure/component/extentions/convert_urlto_file.cpp"),

    # Refused forms.
    ("plain member assignment", """
QCoro::Task<> X::fetch() {
    QPointer<X> self(this);
    const auto reply = co_await service_->fetch();
    detail_ = *reply;
}
""", 1),
    ("a busy flag", """
QCoro::Task<> X::save() {
    const qb::RecordTicket life = record_.ticket();
    const auto reply = co_await service_->save();
    isLoading = false;
    if (!life.lives()) co_return;
}
""", 1),
    ("a write through a local reference", """
QCoro::Task<> X::fetch() {
    const qb::RecordTicket life = record_.ticket();
    auto& s = *state_;
    const auto reply = co_await service_->fetch();
    s.detail = *reply;
    if (!life.lives()) co_return;
}
""", 1),
    ("a write through a pointer chain", """
QCoro::Task<> X::fetch() {
    const qb::RecordTicket life = record_.ticket();
    auto* job = state_->job.get();
    const auto reply = co_await service_->fetch();
    job->files.list = reply->data;
    if (!life.lives()) co_return;
}
""", 1),
    ("->clear()", """
QCoro::Task<> X::fetch() {
    const qb::RecordTicket life = record_.ticket();
    const auto reply = co_await service_->fetch();
    list_->clear();
    if (!life.lives()) co_return;
}
""", 1),
    ("->append()", """
QCoro::Task<> X::fetch() {
    const qb::RecordTicket life = record_.ticket();
    const auto reply = co_await service_->fetch();
    rows_->append(*reply);
    if (!life.lives()) co_return;
}
""", 1),
    ("a fill helper", """
QCoro::Task<> X::fetch() {
    const qb::RecordTicket life = record_.ticket();
    const auto reply = co_await service_->fetch();
    fillDetail(*reply);
    if (!life.lives()) co_return;
}
""", 1),
    ("a set helper", """
QCoro::Task<> X::fetch() {
    const auto reply = co_await service_->fetch();
    setDetail(*reply);
}
""", 1),
    ("a load helper", """
QCoro::Task<> X::fetch() {
    QPointer<X> self(this);
    co_await service_->fetch();
    if (self) loadPictures();
}
""", 1),
    ("an on helper", """
QCoro::Task<> X::fetch() {
    const auto reply = co_await service_->fetch();
    onLoaded(reply);
}
""", 1),
    ("a signal", """
QCoro::Task<> X::fetch() {
    const auto reply = co_await service_->fetch();
    emit loaded();
}
""", 1),
    ("a global: a page pushed", """
QCoro::Task<> X::open() {
    const auto reply = co_await service_->fetch();
    qb::Navigator::instance().pushNamed(QStringLiteral("/detail"));
}
""", 1),
    ("a QTimer::singleShot made before the await", """
QCoro::Task<> X::fetch() {
    const qb::RecordTicket life = record_.ticket();
    QTimer::singleShot(0, this, [this] { detail_ = pending_; });
    const auto reply = co_await service_->fetch();
    if (!life.lives()) co_return;
}
""", 1),
    ("a QTimer::singleShot of a member function made before the await", """
QCoro::Task<> X::fetch() {
    const qb::RecordTicket life = record_.ticket();
    QTimer::singleShot(0, this, &X::refresh);
    const auto reply = co_await service_->fetch();
    if (!life.lives()) co_return;
}
""", 1),
    ("a lambda made before the await, called after it", """
QCoro::Task<> X::fetch() {
    const qb::RecordTicket life = record_.ticket();
    auto apply = [this](const Reply& r) { detail_ = r; };
    const auto reply = co_await service_->fetch();
    apply(*reply);
    if (!life.lives()) co_return;
}
""", 2),
    ("a ticket taken after the await", """
QCoro::Task<> X::fetch() {
    const auto reply = co_await service_->fetch();  // unguarded: only the reply is read here
    if (!reply) co_return;
    const qb::RecordTicket life = record_.ticket();
    const auto more = co_await service_->more();
    if (!life.lives()) co_return;
    more_ = *more;
}
""", 2),
    ("a helper ticket taken after the await", """
QCoro::Task<> X::open() {
    const bool loaded = co_await loadBid(id);  // unguarded: only the outcome is read here
    if (!loaded) co_return;
    const qb::RecordTicket life = recordTicket();
    showReportDialog(life);
}
""", 1),
    ("a serial taken after the await", """
QCoro::Task<> X::fetch() {
    const auto first = co_await service_->first();  // unguarded: only the reply is read here
    if (!first) co_return;
    const int ticket = loads_.begin();
    const auto reply = co_await service_->fetch();
    if (!loads_.isLatest(ticket)) co_return;
    rows_ = *reply;
}
""", 1),
    ("a guard that does not return", """
QCoro::Task<> X::fetch() {
    const qb::RecordTicket life = record_.ticket();
    const auto reply = co_await service_->fetch();
    if (!life.lives()) {}
    detail_ = *reply;
}
""", 1),
    ("a guard that only logs", """
QCoro::Task<> X::fetch() {
    const qb::RecordTicket life = record_.ticket();
    const auto reply = co_await service_->fetch();
    if (!life.lives()) qDebug() << "late";
    detail_ = *reply;
}
""", 1),
    ("a braceless guard whose next line is no co_return", """
QCoro::Task<> X::fetch() {
    const qb::RecordTicket life = record_.ticket();
    const auto reply = co_await service_->fetch();
    if (!life.lives())
        markLate();
        co_return;
}
""", 1),
    ("a positive test in place of a guard", """
QCoro::Task<> X::fetch() {
    const qb::RecordTicket life = record_.ticket();
    const auto reply = co_await service_->fetch();
    if (life.lives()) detail_ = *reply;
}
""", 1),
    ("`&&` in a guard", """
QCoro::Task<> X::fetch() {
    const qb::RecordTicket life = record_.ticket();
    const auto reply = co_await service_->fetch();
    if (!life.lives() && reply) co_return;
    detail_ = *reply;
}
""", 1),
    ("a QPointer check alone", """
QCoro::Task<> X::fetch() {
    QPointer<X> self(this);
    const auto reply = co_await service_->fetch();
    if (!self) co_return;
    state_->detail = *reply;
}
""", 1),
    ("a member's ticket", """
QCoro::Task<> X::fetch() {
    const auto reply = co_await service_->fetch();
    if (!life_.lives()) co_return;
    detail_ = *reply;
}
""", 1),
    ("a write on the await's own line", """
QCoro::Task<> X::fetch() {
    const qb::RecordTicket life = record_.ticket();
    s.x.set(life, co_await service_->fetchX());
}
""", 1),
    ("an assignment on the await's own line", """
QCoro::Task<> X::fetch() {
    const qb::RecordTicket life = record_.ticket();
    detail_ = co_await service_->fetchDetail();
    if (!life.lives()) co_return;
}
""", 1),
    ("an exempt await still may not write on its line", """
QCoro::Task<> X::fetch() {
    detail_ = co_await service_->fetchDetail();  // unguarded: a reason
}
""", 1),
    ("an exemption without its reason", """
QCoro::Task<> X::fetch() {
    co_return co_await service_->fetchDetail();  // unguarded:
}
""", 1),
    ("nothing guards a returned reply", """
Reply<R> Service::fetch() const {
    co_return co_await frame.call<R>(std::move(request));
}
""", 1, "src/datalayers/service/remote/sample_service.cpp"),
    ("a second await unguarded", """
QCoro::Task<> X::upload() {
    const qb::RecordTicket life = record_.ticket();
    const auto stored = co_await service_->upload();
    if (!life.lives()) co_return;
    const auto reply = co_await service_->fetchList();
    job_->files.assign(reply->data);
}
""", 1),
    ("a path that skips the guard", """
QCoro::Task<> X::fetch() {
    const qb::RecordTicket life = record_.ticket();
    const auto reply = co_await service_->fetch();
    if (reply) {
        if (!life.lives()) co_return;
        detail_ = *reply;
    }
    isLoading = false;
}
""", 1),
    ("a loop whose next turn touches state", """
QCoro::Task<> X::uploadAll() {
    const qb::RecordTicket life = record_.ticket();
    for (const auto& file : files_) {
        const auto reply = co_await service_->upload(file);
        if (!reply) co_return;
    }
    if (!life.lives()) co_return;
    fetchFiles();
}
""", 1),
    ("an unguarded await in a view", """
QCoro::Task<> afterReload(QPointer<ProfileController> c) {
    co_await c->fetchProfil();
    if (c) c->open();
}
""", 1, "src/infrastructure/component/molekul/sample/sample_dialogs.cpp"),
    ("an unguarded await in a header", """
class View : public QWidget {
public:
    QCoro::Task<> reload() {
        co_await controller_->fetch();
        title_->setText(controller_->name());
    }
};
""", 1, "src/infrastructure/component/molekul/sample/view.h"),
    ("an unguarded await in a coroutine lambda", """
void X::start() {
    auto run = [this]() -> QCoro::Task<> {
        const auto reply = co_await service_->fetch();
        rows_.assign(reply->data);
    };
    run();
}
""", 1),
    ("a global function given the await's result", """
QCoro::Task<> X::save(QWidget* context) {
    ::saveFiles(context, co_await service_->urls());
}
""", 1),
    ("a .then continuation", """
void X::fetch() {
    service_->fetch().then([this](auto reply) { detail_ = reply; });
}
""", 1),
    ("a connection to a reply's signal", """
void X::download(QNetworkReply* reply) {
    QObject::connect(reply, &QNetworkReply::finished, this, [this, reply] { saved_ = reply->readAll(); });
}
""", 1),
    ("a connection to a reply's readyRead", """
void X::download(QNetworkReply* reply) {
    connect(reply, &QIODevice::readyRead, this, [this] { read(); });
}
""", 1),

    # The member-function-pointer rule.
    ("member-function pointer await", """
QCoro::Task<> X::add() {
    co_await (s_.*t_.addPicture)(id);  // unguarded: a case
}
""", 1),
    ("member-function pointer await through an arrow", """
QCoro::Task<> X::decide() {
    const auto reply = co_await (bidService_->*row.call)(id);  // unguarded: a case
}
""", 1),
    ("member-function pointer await on a call's result", """
QCoro::Task<> X::exportList() {
    co_await (c.data()->*fetchExport)();  // unguarded: a case
}
""", 1),
    ("named task through a member-function pointer", """
QCoro::Task<> X::exportList() {
    auto exporting = (c.data()->*fetchExport)();
    co_await exporting;  // unguarded: a case
}
""", 0),
    ("pointer from a member called in a coroutine", """
    QCoro::Task<std::optional<GlobalResponse>> addPicture(QString lead) const override {
        auto upload = (s_.*t_.addPicture)(lead);
        const auto reply = co_await upload;  // unguarded: a case
        co_return reply;
    }
""", 1),
    ("pointer from an array called in a coroutine lambda", """
void X::run(int op) {
    auto go = [c, op]() -> QCoro::Task<> {
        auto task = (c->*run[op])();
        co_await task;  // unguarded: a case
    };
}
""", 1),
    ("pointer copied into a local first", """
QCoro::Task<> X::decide(const Row& row) {
    const auto call = row.call;
    auto decision = (bidService_->*call)(id);
    co_await decision;  // unguarded: a case
}
""", 0),
    ("pointer from a member outside a coroutine", """
    QCoro::Task<std::optional<Reply>> list(const QString& record) const override {
        if (record.isEmpty()) return {};
        return (s_.*t_.list)(record);
    }
""", 0),
    ("a parenthesised await is no pointer call", """
QCoro::Task<> X::wait() {
    co_await (first());  // unguarded: a case
}
""", 0),

    # The awaits GCC 12 compiles wrongly.
    ("awaits in both branches of a conditional", """
QCoro::Task<> X::send(bool reset) {
    auto reply = reset ? co_await s_->forget(email)  // unguarded: a case
                       : co_await s_->register(email);
}
""", 2),
    ("an await in one branch of a conditional, inside a call's result", """
QCoro::Task<> X::send(bool reset) {
    const auto text = reset ? QString() : (co_await s_->fetch())->message;  // unguarded: a case
}
""", 1),
    ("an await as the condition", """
QCoro::Task<> X::send() {
    const int n = (co_await s_->fetch()) ? 1 : 2;  // unguarded: a case
}
""", 1),
    ("an await of a conditional", """
QCoro::Task<> X::wait() {
    co_await (ready ? first() : second());  // unguarded: a case
}
""", 1),
    ("awaits in a braced initializer", """
QCoro::Task<> X::pair() {
    Pair p{co_await s_->first(), QString("x")};  // unguarded: a case
    std::optional<R> both[2] = {co_await s_->first(),  // unguarded: a case
                                co_await s_->second()};  // unguarded: a case
}
""", 3),
    ("awaits named first; a conditional and an initializer of their results", """
QCoro::Task<> X::send(bool reset) {
    auto forgetting = s_->forget(email);
    auto registering = s_->register(email);
    auto reply = reset ? std::move(forgetting) : std::move(registering);
    const auto got = co_await reply;  // unguarded: a case
    const int n = got ? 1 : 2;
    Pair p{got, QString("x")};
    const auto count = co_await s_->count(ready ? 1 : 2);  // unguarded: a case
}
""", 0),
    ("awaits in blocks, lambdas and a trailing return type", """
QCoro::Task<> X::run() {
    if (ready) { { co_await s_->first(); } }  // unguarded: a case
    auto go = [c]() -> QCoro::Task<> { co_await c->first(); };  // unguarded: a case
    QList<std::function<QCoro::Task<>()>> jobs{[c]() -> QCoro::Task<> { co_await c->first(); }};  // unguarded: a case
    const auto pick = ready ? [c]() -> QCoro::Task<> { co_await c->first(); } : nullptr;  // unguarded: a case
}
""", 0),
]


# The counts of one body: awaits read, guarded and exempt.
COUNT_CASE = ("""
QCoro::Task<> X::upload() {
    const qb::RecordTicket life = record_.ticket();
    const auto reply = co_await service_->upload(file);  // unguarded: the upload's own outcome
    showOutcome(reply);
    if (!life.lives()) co_return;
    const auto files = co_await service_->fetchFiles();
    if (!life.lives()) co_return;
    files_ = *files;
    co_await service_->mark();
    flag_ = true;
}
""", (3, 1, 1))


def counts(awaits):
    return (len(awaits), sum(1 for a in awaits if a.guarded and not a.touched and not a.exempt),
            sum(1 for a in awaits if a.exempt))


def selftest(verbose=False):
    failed = 0
    _, awaits = findings(CONTROLLER, COUNT_CASE[0])
    if counts(awaits) != COUNT_CASE[1]:
        failed += 1
        print("FAIL counts: read, guarded, exempt %s, expected %s" % (counts(awaits), COUNT_CASE[1]))
    for case in SELFTEST:
        name, text, expected = case[:3]
        path = case[3] if len(case) > 3 else CONTROLLER
        found, _ = findings(path, text)
        if len(found) != expected:
            failed += 1
            print("FAIL %s: %d findings, expected %d" % (name, len(found), expected))
            for f in found:
                print("    line %d: %s: %s" % f)
        elif verbose:
            for f in found:
                print("ok %s: line %d: %s" % (name, f[0], f[2]))
    print("%d passed, %d failed" % (len(SELFTEST) + 1 - failed, failed))
    return failed


def main(argv):
    if "--selftest" in argv:
        return 1 if selftest("-v" in argv) else 0
    args = [a for a in argv if not a.startswith("--")]
    root = args[0] if args else "."
    problems, totals = check(root)
    for p in problems:
        print(p)
    print("%d awaits read: %d guarded, %d exempt (// unguarded: <reason>)"
          % (totals["read"], totals["guarded"], totals["exempt"]))
    if problems:
        print("%d findings (see tools/open_record_check.py)" % len(problems))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
