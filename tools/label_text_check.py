#!/usr/bin/env python3
"""Refuses a label or tooltip that could draw text from the back end as markup.

Texts from the back end are what other people typed; Qt draws a label's or a tooltip's text as
HTML as soon as it looks like markup (and loads the pictures it names from the reader's disk).
So in src/infrastructure and src/presentation:
- every label is the kit's: no `QLabel` is made or derived from outside atom/label/kit_label.*
  (`KitLabel` is plain text, `RichLabel` draws the program's pattern around escaped parts);
- no label is turned rich (`setTextFormat` with anything but `Qt::PlainText`), and nothing calls
  `QLabel::setText` past `RichLabel`;
- a `RichLabel` pattern is the program's own: no `.arg(` or `toHtmlEscaped` builds it (server
  parts go in as parts), and no markup is handed to a plain label's text;
- a tooltip (`setToolTip`, a model's `Qt::ToolTipRole`) is a string literal or `KitText::toolTip`;
- nothing that draws or follows markup by itself: `setOpenExternalLinks(true)`, `QTextBrowser`,
  `QTextEdit` made, `setHtml`, `setWhatsThis`, Qt's message and input dialogs.

Usage: tools/label_text_check.py [tree]      checks the tree (exit 1 on a finding)
       tools/label_text_check.py --selftest  runs the cases below
"""
import os, re, sys

SCOPE = ("src/infrastructure/", "src/presentation/")
# The kit's own label file: the one place a QLabel is made and its format set.
KIT = ("src/infrastructure/component/atom/label/kit_label.h",
       "src/infrastructure/component/atom/label/kit_label.cpp")

# Known exceptions: (path relative to the tree, rule) -> why it is safe.
EXCEPTIONS = {
}

LITERAL = r'(?:QStringLiteral\s*\(\s*"(?:\\.|[^"\\])*"\s*\)|QLatin1String\s*\(\s*"(?:\\.|[^"\\])*"\s*\)|tr\s*\(\s*"(?:\\.|[^"\\])*"\s*\)|"(?:\\.|[^"\\])*"|QString\s*\(\s*\)|\{\s*\})'
# A tooltip argument that is only literals (a choice between two literals included).
LITERAL_ONLY = re.compile(r'^\s*(?:[\w\s!=<>&|().:]*\?\s*)?' + LITERAL + r'(?:\s*:\s*' + LITERAL + r')?\s*$')
KIT_TOOLTIP = re.compile(r'^\s*KitText::toolTip\s*\(')
MARKUP = re.compile(r'<\s*/?\s*(?:b|i|u|s|a|p|br|hr|h[1-6]|img|font|span|div|table|tr|td|th|ul|ol|li|pre|qt|html|body|sub|sup|big|small|center|strong|em|code|tt)\b[^<>]*>', re.I)

RULES = [
    ("label", re.compile(r'\bnew\s+QLabel\b|\bmake_unique\s*<\s*QLabel\s*>|\bmake_shared\s*<\s*QLabel\s*>|'
                         r'(?:public|protected|private)\s+QLabel\b|^\s*QLabel\s+\w+\s*[({;]|[:,]\s*QLabel\s*\(', re.M),
     "a QLabel made outside the kit: make a KitLabel (or a RichLabel for the program's markup)"),
    ("format", re.compile(r'\bsetTextFormat\s*\(\s*(?!Qt::PlainText\s*\))'),
     "a label turned rich: a RichLabel draws markup, with every server part escaped"),
    ("rawtext", re.compile(r'\bQLabel::setText\s*\('),
     "QLabel::setText past the kit: a RichLabel takes its text through setRich"),
    ("links", re.compile(r'\bsetOpenExternalLinks\s*\(\s*true\b'),
     "a label that opens links by itself: nothing opens a link because of what a text holds"),
    ("richwidget", re.compile(r'\bQTextBrowser\b|\bnew\s+QTextEdit\b|\bsetHtml\s*\(|\bsetWhatsThis\s*\(|'
                              r'\bQMessageBox\b|\bQInputDialog\b|\bQProgressDialog\b|\bQErrorMessage\b'),
     "a widget that draws its text as markup: show server text in the kit's labels"),
]


def strip_comments(text):
    """The text without its comments, strings kept, line count kept."""
    out, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if c == '"' or c == "'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
        elif text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("\n" * text.count("\n", i, j))
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


def without_strings(text):
    return re.sub(r'"(\\.|[^"\\])*"', '""', text)


def argument_at(text, start):
    """The text of the call's arguments whose "(" is at `start`, up to its matching ")"."""
    depth, i = 0, start
    while i < len(text):
        c = text[i]
        if c == '"':
            i += 1
            while i < len(text) and text[i] != '"':
                i += 2 if text[i] == "\\" else 1
        elif c == "(":
            depth += 1
        elif c == ")":
            depth -= 1
            if depth == 0:
                return text[start + 1:i]
        i += 1
    return text[start + 1:]


def first_argument(args):
    depth = 0
    for i, c in enumerate(without_strings(args)):
        depth += c in "({["
        depth -= c in ")}]"
        if c == "," and depth == 0:
            return args[:i]
    return args


def line_of(text, pos):
    return text.count("\n", 0, pos) + 1


def findings(text):
    """(line number, rule, what) for each finding in one source's text."""
    code = strip_comments(text)
    bare = without_strings(code)
    out = []
    for rule, pattern, what in RULES:
        for m in pattern.finditer(bare):
            out.append((line_of(bare, m.start()), rule, what))
    # Tooltips: a literal or the kit's form.
    for m in re.finditer(r'\bsetToolTip\s*\(', code):
        arg = argument_at(code, m.end() - 1)
        if not (LITERAL_ONLY.match(arg) or KIT_TOOLTIP.match(arg)):
            out.append((line_of(code, m.start()), "tooltip",
                        "a tooltip of text that may be typed: give it through KitText::toolTip"))
    for m in re.finditer(r'\bcase\s+Qt::ToolTipRole\s*:', code):
        block = code[m.end():]
        end = re.search(r'\bcase\b|\bdefault\s*:|^\s*}', block, re.M)
        for r in re.finditer(r'\breturn\s+([^;]*);', block[:end.start() if end else len(block)]):
            value = r.group(1)
            if not (LITERAL_ONLY.match(value) or KIT_TOOLTIP.match(value) or
                    re.match(r'^\s*(?:\w+\s*\?\s*)?' + LITERAL + r'\s*:\s*' + LITERAL + r'\s*$', value)):
                out.append((line_of(code, m.end() + r.start()), "tooltip",
                            "a model's tooltip of text that may be typed: give it through KitText::toolTip"))
    # A rich label's pattern is the program's; its server parts go in as parts.
    for m in re.finditer(r'\b(?:new\s+RichLabel|setRich|KitText::escaped)\s*\(', code):
        arg = first_argument(argument_at(code, m.end() - 1))
        if re.search(r'\.arg\s*\(|toHtmlEscaped', arg):
            out.append((line_of(code, m.start()), "pattern",
                        "a rich pattern built from texts: give the server parts as parts"))
    # Markup handed to a plain label shows its tags: a sign the text wanted a RichLabel.
    for m in re.finditer(r'\b(?:new\s+KitLabel|setText)\s*\(', code):
        arg = argument_at(code, m.end() - 1)
        if any(MARKUP.search(s) for s in re.findall(r'"((?:\\.|[^"\\])*)"', arg)):
            out.append((line_of(code, m.start()), "markup",
                        "markup given to a plain label: a RichLabel draws the program's markup"))
    return sorted(set(out))


def check(root):
    problems = []
    for scope in SCOPE:
        for dirpath, _, files in os.walk(os.path.join(root, scope)):
            for name in sorted(files):
                if not name.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(dirpath, name)
                rel = os.path.relpath(path, root).replace(os.sep, "/")
                if rel in KIT:
                    continue
                with open(path, encoding="utf-8") as f:
                    text = f.read()
                for number, rule, what in findings(text):
                    if (rel, rule) in EXCEPTIONS:
                        continue
                    problems.append("%s:%d: %s" % (rel, number, what))
    return problems


SELFTEST = [
    ("a label made with new", 'auto* l = new QLabel(reply.name);', 1),
    ("a label made bare", 'auto* l = new QLabel;', 1),
    ("a label derived", 'class Title : public QLabel {', 1),
    ("a label on the stack", '    QLabel title(name);', 1),
    ("a label's base called", 'Title::Title(QWidget* p) : QLabel(p) {}', 1),
    ("the kit's label", 'auto* l = new KitLabel(reply.name);\nclass Title : public KitLabel {', 0),
    ("a label pointer is no label made", 'QLabel* title = nullptr;\nQPointer<QLabel> shown(text);', 0),
    ("the name in a comment or a string", '// a new QLabel would draw markup\nx->setObjectName("new QLabel");', 0),
    ("a label turned rich", 'l->setTextFormat(Qt::RichText);', 1),
    ("a label left to guess", 'l->setTextFormat(Qt::AutoText);', 1),
    ("a label kept plain", 'l->setTextFormat(Qt::PlainText);', 0),
    ("a rich label's text set past the kit", 'rich->QLabel::setText(html);', 1),
    ("a tooltip of a name", 'name->setToolTip(product.name);', 1),
    ("a tooltip of a literal", 'print->setToolTip(QStringLiteral("Print Bills"));\nchart->setToolTip(QString());', 0),
    ("a tooltip of one of two literals", 'b->setToolTip(on ? QStringLiteral("On") : QStringLiteral("Off"));', 0),
    ("a tooltip through the kit", 'name->setToolTip(KitText::toolTip(product.name));', 0),
    ("a tooltip over two lines", 'name->setToolTip(\n    fullName(a, b));', 1),
    ("a model's tooltip of a cell", 'case Qt::ToolTipRole:\n    if (pill) return QStringLiteral("Active");\n    return text;\ncase Qt::DisplayRole:', 1),
    ("a model's tooltip through the kit", 'case Qt::ToolTipRole:\n    return KitText::toolTip(text);\ncase Qt::DisplayRole:', 0),
    ("links opened by a label", 'l->setOpenExternalLinks(true);', 1),
    ("a text browser", 'auto* b = new QTextBrowser;', 1),
    ("html set", 'edit->setHtml(message.body);', 1),
    ("a message box", 'QMessageBox::information(this, title, reply.message);', 1),
    ("a pattern built with arg", 'new RichLabel(QStringLiteral("<b>%1</b>").arg(name.toHtmlEscaped()));', 1),
    ("a pattern with parts", 'new RichLabel(QStringLiteral("<b>%1</b> %2"), {name, role});\nt->setRich(kLead, {a, b});', 0),
    ("markup given to a plain label", 'auto* l = new KitLabel(QStringLiteral("<b>Name</b>: ") + name);', 1),
    ("markup set on a plain label", 'l->setText(QStringLiteral("a<br>b"));', 1),
    ("a less-than sign is no markup", 'l->setText(QStringLiteral("< 5 kWp"));', 0),
]


def selftest():
    failed = 0
    for name, text, expected in SELFTEST:
        got = len(findings(text))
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
        print("%d labels or tooltips that could draw typed text as markup (see tools/label_text_check.py)" % len(problems))
    sys.exit(1 if problems else 0)
