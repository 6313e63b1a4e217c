#!/usr/bin/env python3
"""Finds file-local names (anonymous namespace, static) that clash when neighbouring sources are
compiled in one batch: a clash shows only once a file added elsewhere shifts the batches, so
neighbours within two batches are compared. Usage: tools/batch_names.py [tree]"""
import os, re, sys
from collections import defaultdict

root = sys.argv[1] if len(sys.argv) > 1 else "."
window = 24  # a batch is 12 neighbours; a file added anywhere can shift which ones meet

DEF = re.compile(r'^(?:static\s+|inline\s+)*(?:constexpr\s+|const\s+|constinit\s+)*'
                 r'(?:class|struct|enum(?:\s+class)?|union)\s+([A-Za-z_]\w*)\b(?!\s*;)')
USING = re.compile(r'^using\s+([A-Za-z_]\w*)\s*=')
FUNC_OR_VAR = re.compile(r'^(?:static\s+|inline\s+|\[\[\w+\]\]\s*)*(?:constexpr\s+|const\s+|constinit\s+)*'
                         r'[A-Za-z_][\w:<>,\s\*&]*?[\s\*&]([A-Za-z_]\w*)\s*(\(|=|\[|\{|;)')
KEYWORDS = {"if", "for", "while", "switch", "return", "namespace", "operator", "template", "typename"}

def key_of(line, m):
    """A function's key is its name and parameter types (overloads do not clash); else the name."""
    if m.re is not FUNC_OR_VAR or m.group(2) != "(":
        return m.group(1)
    rest = line[m.end():]
    depth, params = 1, ""
    for ch in rest:
        depth += ch == "("
        depth -= ch == ")"
        if depth == 0:
            break
        params += ch
    kinds = []
    for p in filter(None, (x.strip() for x in params.split(","))):
        p = p.split("=")[0].strip()
        p = re.sub(r'\s*\b[A-Za-z_]\w*$', "", p) if re.search(r'[\w>*&]\s+[A-Za-z_]\w*$|[*&][A-Za-z_]\w*$', p) else p
        kinds.append(re.sub(r'\s+', " ", p.replace("const ", "").replace("&", "").strip()))
    return m.group(1) + "(" + ",".join(kinds) + ")"

def code_of(line):
    """The line without its strings, character literals and // comment, for counting braces."""
    line = re.sub(r'R"(\w*)\(.*?\)\1"', '""', line)
    line = re.sub(r'"(\\.|[^"\\])*"', '""', line)
    line = re.sub(r"'(\\.|[^'\\])*'", "''", line)
    return line.split("//")[0]

def local_names(path):
    names = set()
    depth = 0
    anon = []  # the depths at which anonymous namespaces opened
    named = []  # the depths of named namespaces (their scope counts as file level)
    with open(path, encoding="utf-8", errors="replace") as f:
        lines = f.read().split("\n")
    for line in lines:
        code = code_of(line)
        scope = anon[-1] + 1 if anon else None
        at_file_level = depth == len(named) + len(anon)
        if re.match(r'^\s*namespace\s*\{', code):
            anon.append(depth)
        elif re.match(r'^\s*namespace\s+[\w:]+\s*\{', code):
            named.append(depth)
        elif at_file_level and (anon or line.startswith("static ")) and line[:1] not in (" ", "\t", "}", "#", "/", "") \
                and not line.startswith("template"):
            m = DEF.match(line)
            if not m:
                m = FUNC_OR_VAR.match(line)
                if m and m.group(1) in KEYWORDS:
                    m = None
            if m and not line.startswith(("namespace ", "using ")):
                names.add(key_of(line, m))
        depth += code.count("{") - code.count("}")
        while anon and depth <= anon[-1] and (not named or anon[-1] >= named[-1]):
            anon.pop()
        while named and depth <= named[-1] and (not anon or named[-1] > anon[-1]):
            named.pop()
    return names

def header_types(dirs):
    types = set()
    for d in dirs:
        for base, _, files in os.walk(d):
            for fn in files:
                if fn.endswith(".h"):
                    with open(os.path.join(base, fn), encoding="utf-8", errors="replace") as f:
                        inside = 0
                        for line in f:
                            if re.match(r'^namespace\s+[\w:]+\s*\{', line):
                                inside += 1
                            elif inside and re.match(r'^\}\s*(//.*)?$', line):
                                inside -= 1
                            m = re.match(r'^(?:class|struct)\s+(?:Q_\w+\s+)?([A-Za-z_]\w*)\b(?!\s*;)', line)
                            if m and not inside:
                                types.add(m.group(1))
    return types

def sources(d):
    out = []
    for base, _, files in os.walk(d):
        out += [os.path.join(base, f) for f in files if f.endswith(".cpp")]
    return sorted(out)

targets = {"program": ["src"], "test support": ["tests/support"], "demo": ["tools/demo-backend"]}
for t in sorted(os.listdir(os.path.join(root, "tests"))):
    if os.path.isdir(os.path.join(root, "tests", t)) and t not in ("support", "fuzz"):
        targets["test_" + t] = ["tests/" + t]
types = header_types([os.path.join(root, "src"), os.path.join(root, "tests/support")])
found = 0
for target, dirs in targets.items():
    files = [f for d in dirs for f in sources(os.path.join(root, d))]
    files = [f for f in files if not f.endswith("/main.cpp") and not f.endswith("test_main.cpp")]
    names = {f: local_names(f) for f in files}
    for i, a in enumerate(files):
        for n in sorted(n for n in names[a] if n in types):
            print(f"{target}: {os.path.relpath(a, root)}: file-local '{n}' hides a header's type")
            found += 1
        for b in files[i + 1:i + window]:
            for n in sorted(names[a] & names[b]):
                print(f"{target}: '{n.split('(')[0]}' in {os.path.relpath(a, root)} and {os.path.relpath(b, root)}")
                found += 1
sys.exit(1 if found else 0)
