#!/usr/bin/env python3
"""Keeps the engine's code in pieces a reader can hold:
  - no function body over 80 lines;
  - no class of the engine (world/ and the layers above it) with more than
    60 methods, nor with more than 20 data members where it has behaviour
    (more than 3 methods: a plain record of a file's or a peer's values, with
    a helper or two, is a record, not a class); the faces listed in FACES,
    whose methods forward to the parts they own, may have more methods. The library's
    classes (core/, geometry/) keep the interfaces their formats give them;
  - a face's out-of-line bodies are forwards: at most 3 statements, and no
    block, condition (if, else, case, a conditional expression) or loop of
    their own, so that the face's exemption stays honest;
  - pi written out (pi, 2 pi, pi/2, pi/3, pi/4, pi/6, M_PI) only in
    core/kwconstants.h, in the tests, tools and benchmarks too.
Reads the sources as text: comments, strings and character literals are
blanked first, then braces are matched. Prints one line per finding
(file:line: what) and exits 1 when there is any.

Usage: scripts/checksizes.py [--report] [ROOT]
  --report  also print the largest functions and classes, and exit 0
"""
import os
import re
import sys

MAX_FUNCTION_LINES = 80
MAX_METHODS = 60
MAX_DATA_MEMBERS = 20
# A face's out-of-line bodies hand the work to its parts: this many
# statements at most, with no block, condition or loop of their own.
MAX_FORWARD_STATEMENTS = 3
ENGINE = ("world", "simulation", "autopilot", "network", "screensaver", "platform")
RECORD_METHODS = 3
LAYERS = ["core", "geometry", "world", "simulation", "autopilot", "network",
          "screensaver", "platform", "installer"]
# Faces whose public names are fixed and whose methods are one-line forwards
# to parts they own; their own state stays within the data-member limit.
FACES = {"AvSimulation", "AvAirplaneProperty", "AvWorld"}
# Classes whose methods a table names one by one: the air-show control's
# decision and control routine of each manoeuvre, each pair in the file of
# its manoeuvre. Their own state stays within the data-member limit.
ROUTINE_TABLES = {"AvAirshowControl"}
# Classes that a change in flight brings within the limits. They are let
# through meanwhile; a name here whose class is within the limits is a
# finding itself, so the entry goes when that change lands.
PENDING = set()
PI_HOME = os.path.join("core", "kwconstants.h")
PI_PATTERN = re.compile(r"(?<![\w.])(3\.14159|6\.28318|1\.5707[89]|0\.78539|1\.04719|0\.52359)|\bM_PI(_2|_4)?\b")
# Scanned for pi only: they hold no engine classes.
PI_ONLY = ["tests", "tools", "bench"]

# What makes a body more than a forward: a control word or a conditional
# expression (the blanking leaves no '?' of a string or comment).
CONDITION = re.compile(r"\b(if|else|for|while|switch|case|do|goto|catch|try)\b|\?")
CONTROL = re.compile(r"\b(if|for|while|switch|catch|do|else)\b")
TYPE_HEAD = re.compile(r"\b(class|struct|union)\s+(\w+)[^;(){}]*$")
OTHER_HEAD = re.compile(r"\b(namespace|enum)\b|extern\s*\"C\"\s*$")


def blank(text):
    """Comments, strings and character literals become blanks; line breaks stay."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        nxt = text[i + 1] if i + 1 < n else ""
        if c == "/" and nxt == "/":
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif c == "/" and nxt == "*":
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c == '"' or c == "'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            j = min(j + 1, n)
            out.append(c + " " * max(0, j - i - 2) + (c if j - i >= 2 else ""))
            i = j
        elif c == "#" and (i == 0 or text[i - 1] == "\n"):
            # Preprocessor lines (with continuations) hold no code braces.
            j = i
            while True:
                k = text.find("\n", j)
                if k < 0:
                    k = n
                    break
                if k > 0 and text[k - 1] == "\\":
                    j = k + 1
                    continue
                break
            out.append(re.sub(r"[^\n]", " ", text[i:k]))
            i = k
        else:
            out.append(c)
            i += 1
    return "".join(out)


class Scope:
    def __init__(self, kind, name, line, head):
        self.kind = kind          # "type", "function", "other", "block"
        self.name = name
        self.line = line
        self.head = head
        self.methods = 0
        self.data = 0
        self.statements = 0       # of a function: the statements at its own level
        self.control = False      # of a function: a block, condition or loop in it


def face_of(name):
    """The face whose out-of-line member a function of that name is, or None."""
    owner = name.rsplit("::", 1)[0] if "::" in name else ""
    return owner if owner in FACES else None


def check_forward(path, s, findings):
    """A face's out-of-line body forwards to a part: a few plain statements."""
    if face_of(s.name) and (s.control or s.statements > MAX_FORWARD_STATEMENTS):
        findings.append("%s:%d: %s is not a forward (at most %d statements, no block, condition or loop)"
                        % (path, s.line, s.name, MAX_FORWARD_STATEMENTS))


def classify(head, enclosing):
    """What a '{' opens, from the text before it back to the last ; { or }."""
    h = " ".join(head.split())
    m = TYPE_HEAD.search(h)
    if m and "(" not in h.split(m.group(0))[0][-1:]:
        return "type", m.group(2)
    if OTHER_HEAD.search(h):
        return "other", ""
    if enclosing in ("type", "other", None) and "(" in h and not CONTROL.search(h.split("(")[0]) \
            and not h.rstrip().endswith("="):
        words = h.split("(")[0].split()
        return "function", words[-1].lstrip("*&") if words else "?"
    return "block", ""


def member_kind(statement):
    s = " ".join(statement.split())
    if not s or s.endswith(":") and re.fullmatch(r"(public|private|protected)\s*:", s):
        return None
    s = re.sub(r"^(public|private|protected)\s*:\s*", "", s)
    if not s or re.match(r"(using|friend|typedef|static_assert|enum|template\s*<[^>]*>\s*(class|struct))\b", s):
        return None
    if re.match(r"(class|struct|union)\s+\w+\s*$", s):
        return None  # a forward declaration
    before_eq = s.split("=")[0]
    if "(" in before_eq and not re.search(r"\b(std::function|\(\s*\*)", before_eq):
        return "method"
    return "data"


pending_seen = {}


def scan(path, text, findings, sizes):
    stack = []
    head = []
    line = 1
    statement = []
    for c in blank(text):
        if c == "\n":
            line += 1
        if c == "{":
            enclosing = stack[-1].kind if stack else None
            kind, name = classify("".join(head), enclosing)
            if kind == "function" and stack and stack[-1].kind == "type":
                stack[-1].methods += 1
            if stack and stack[-1].kind == "function":
                stack[-1].control = True   # a block of its own, whatever opens it
            stack.append(Scope(kind, name, line, "".join(head)))
            head, statement = [], []
        elif c == "}":
            if not stack:
                continue
            s = stack.pop()
            if s.kind == "function":
                check_forward(path, s, findings)
                length = line - s.line + 1
                sizes.append((length, path, s.line, "function " + s.name))
                if length > MAX_FUNCTION_LINES:
                    findings.append("%s:%d: function %s is %d lines (at most %d)"
                                    % (path, s.line, s.name, length, MAX_FUNCTION_LINES))
            elif s.kind == "type":
                sizes.append((s.methods + s.data, path, s.line,
                              "class %s: %d methods, %d data members" % (s.name, s.methods, s.data)))
                engine = path.split(os.sep)[0] in ENGINE
                many = s.methods > MAX_METHODS and s.name not in FACES | ROUTINE_TABLES
                too_big = many or (s.methods > RECORD_METHODS and s.data > MAX_DATA_MEMBERS)
                if engine and s.name in PENDING:
                    pending_seen[s.name] = pending_seen.get(s.name, False) or too_big
                elif engine and too_big:
                    findings.append("%s:%d: class %s has %d methods and %d data members (at most %d and %d)"
                                    % (path, s.line, s.name, s.methods, s.data, MAX_METHODS, MAX_DATA_MEMBERS))
            head, statement = [], []
        elif c == ";":
            if stack and stack[-1].kind == "function":
                stack[-1].statements += 1
                if CONDITION.search("".join(statement)):
                    stack[-1].control = True
            if stack and stack[-1].kind == "type":
                k = member_kind("".join(statement))
                if k == "method":
                    stack[-1].methods += 1
                elif k == "data":
                    stack[-1].data += len(split_declarators("".join(statement)))
            head, statement = [], []
        else:
            head.append(c)
            statement.append(c)
            if c == ":" and stack and stack[-1].kind == "type":
                s = " ".join("".join(statement).split())
                if re.fullmatch(r"(public|private|protected)\s*:", s):
                    statement = []
                    head = []


def split_declarators(statement):
    """'int a, b = 1, c;' declares three members."""
    depth = 0
    parts = [""]
    for c in statement:
        if c in "<([{":
            depth += 1
        elif c in ">)]}":
            depth -= 1
        if c == "," and depth == 0:
            parts.append("")
        else:
            parts[-1] += c
    return parts


def main(argv):
    report = "--report" in argv
    args = [a for a in argv if not a.startswith("--")]
    root = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    findings, sizes = [], []
    for layer in LAYERS + PI_ONLY:
        for folder, _, files in os.walk(os.path.join(root, layer)):
            for f in sorted(files):
                if not f.endswith((".h", ".cpp")):
                    continue
                full = os.path.join(folder, f)
                rel = os.path.relpath(full, root)
                with open(full, encoding="latin-1") as fh:
                    text = fh.read()
                if layer not in PI_ONLY:
                    scan(rel, text, findings, sizes)
                if rel != PI_HOME:
                    for n, l in enumerate(blank(text).split("\n"), 1):
                        if PI_PATTERN.search(l):
                            findings.append("%s:%d: pi written out; use KW_PI (core/kwconstants.h)" % (rel, n))
    for name in sorted(PENDING):
        if pending_seen.get(name, True) is False:
            findings.append("scripts/checksizes.py: class %s is within the limits; take it off PENDING" % name)
    for f in sorted(findings):
        print(f)
    if report:
        funcs = sorted((s for s in sizes if s[3].startswith("function")), reverse=True)[:25]
        classes = sorted((s for s in sizes if s[3].startswith("class")), reverse=True)[:25]
        print("\nlongest functions:")
        for s in funcs:
            print("  %4d  %s:%d %s" % s)
        print("\nlargest classes:")
        for s in classes:
            print("  %4d  %s:%d %s" % s)
        return 0
    print("checksizes: %s" % ("%d findings" % len(findings) if findings else "within the limits"))
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
