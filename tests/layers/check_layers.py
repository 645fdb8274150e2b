#!/usr/bin/env python3
"""Keeps the logic of the program free of the desktop it runs on.

The logic folders (core, platform, windows, gestures, assist) run unchanged
on the real desktop, on the simulated one and in `tarvo replay`, so they may
not reach for Qt, X11/XCB, a backend, the program or the user interface; and
they hold no mutable state at namespace scope, since every long-lived object
belongs to a composition root that creates it once.

    check_layers.py [--root DIR] [--allow FILE] FOLDER...

Checks every C++ file under each FOLDER (relative to --root, the current
directory by default) and prints one line per violation, "path:line: what",
then exits with status 1; status 0 when there is none. The allow list names
known exceptions, one a line: "path  name  reason", where name is the
variable or the included header ("<QObject>") as the checker reports it.
An entry needs a reason, and an entry that matches nothing is an error, so
the list shrinks as the exceptions go.
"""

import argparse
import os
import re
import sys
from dataclasses import dataclass

SOURCE_SUFFIXES = (".h", ".hh", ".hpp", ".cc", ".cpp", ".cxx", ".ipp", ".inc")

# Why each kind of forbidden header stays out.
THROUGH_SEAM = "the logic reaches the desktop only through the platform seam (src/platform)"
BUILT_ON_LOGIC = "it is built on the logic, not the other way round"


@dataclass(frozen=True)
class Violation:
    path: str
    line: int
    name: str  # what an allow-list entry names
    message: str

    def __str__(self):
        return f"{self.path}:{self.line}: {self.message}"


# ---- Includes ---------------------------------------------------------------


def forbidden_include(header):
    """Why including `header` is forbidden in a logic file, or None. A
    relative path counts from its first folder after any "./" and "../"."""
    parts = [p for p in header.split("/") if p not in ("", ".")]
    while parts and parts[0] == "..":
        parts.pop(0)
    if not parts:
        return None
    first = parts[0]
    if re.fullmatch(r"Q[A-Za-z0-9_]*", first):
        return f"Qt; {THROUGH_SEAM}"
    if first in ("xcb", "X11"):
        return f"X11; {THROUGH_SEAM}"
    if first == "backends":
        return f"a backend; {THROUGH_SEAM}"
    if first == "app":
        return f"the program; {BUILT_ON_LOGIC}"
    if first == "ui":
        return f"the user interface; {BUILT_ON_LOGIC}"
    return None


def check_includes(path, directives):
    for line, text in directives:
        m = re.match(r'#\s*include\s*([<"])([^>"]*)[>"]', text)
        if not m:
            continue
        opening, header = m.groups()
        shown = f"<{header}>" if opening == "<" else f'"{header}"'
        why = forbidden_include(header)
        if why:
            yield Violation(
                path,
                line,
                shown,
                f"includes {shown}, which is {why}",
            )


# ---- Tokens -----------------------------------------------------------------

TOKEN = re.compile(
    r"""
    (?P<ws>[ \t\r\f\v]+)
  | (?P<nl>\n)
  | (?P<linecomment>//[^\n]*)
  | (?P<blockcomment>/\*.*?\*/)
  | (?P<rawstring>(?:u8|u|U|L)?R"(?P<delim>[^()\\\s]{0,16})\(.*?\)(?P=delim)")
  | (?P<string>(?:u8|u|U|L)?"(?:\\.|[^"\\\n])*")
  | (?P<char>(?:u8|u|U|L)?'(?:\\.|[^'\\\n])+')
  | (?P<number>\.?[0-9](?:'?[0-9A-Za-z_.]|[eEpP][+-])*)
  | (?P<ident>[A-Za-z_][A-Za-z0-9_]*)
  | (?P<punct>::|->\*?|\.\.\.|<=>|[-+*/%^&|<>=!]=|&&|\|\||<<|>>|\+\+|--|\#\#|.)
    """,
    re.VERBOSE | re.DOTALL,
)


def tokenize(text):
    """(tokens, directives): tokens are (line, text) with comments left out
    and literals shortened to '""' or "0"; directives are the preprocessor
    lines, (line, text), continuation lines joined."""
    tokens, directives = [], []
    line, pos, at_line_start = 1, 0, True
    while pos < len(text):
        if at_line_start:
            m = re.match(r"[ \t]*#", text[pos:])
            if m:
                end = pos
                while True:
                    nl = text.find("\n", end)
                    if nl == -1:
                        nl = len(text)
                    if nl > 0 and text[nl - 1] == "\\" and nl < len(text):
                        end = nl + 1
                        continue
                    break
                raw = text[pos:nl]
                joined = re.sub(r"\\\n", " ", raw).strip()
                directives.append((line, re.sub(r"/\*.*?\*/|//.*", "", joined)))
                line += raw.count("\n")
                pos = nl
                continue
        m = TOKEN.match(text, pos)
        kind, value = m.lastgroup, m.group(0)
        if kind == "delim":  # the named group inside a raw string
            kind = "rawstring"
        if kind == "nl":
            at_line_start = True
        elif kind != "ws":
            if kind not in ("linecomment", "blockcomment"):
                at_line_start = False
            if kind in ("string", "rawstring", "char"):
                tokens.append((line, '""' if kind != "char" else "0"))
            elif kind not in ("linecomment", "blockcomment"):
                tokens.append((line, value))
        line += value.count("\n")
        pos = m.end()
    return tokens, directives


# ---- Namespace-scope state --------------------------------------------------

# Statements at namespace scope that never define a variable.
NOT_VARIABLES = {
    "using", "typedef", "template", "namespace", "static_assert", "friend", "concept",
    "asm", "export", "module", "import",
}
CLASS_KEYS = {"class", "struct", "union", "enum"}
QUALIFIERS_AFTER_PARAMS = {"const", "noexcept", "override", "final", "volatile", "&", "&&"}


def top_level(tokens):
    """Yields (index, token) of the tokens outside (), [] and {}."""
    depth = 0
    for i, (_, t) in enumerate(tokens):
        if t in ("(", "[", "{"):
            depth += 1
        elif t in (")", "]", "}"):
            depth -= 1
        elif depth == 0:
            yield i, t


def open_parens(statement):
    depth = 0
    for _, t in statement:
        depth += {"(": 1, "[": 1, ")": -1, "]": -1}.get(t, 0)
    return depth > 0


def classify_brace(statement):
    """What a '{' opens, given the tokens of its statement before it:
    'namespace', 'class', 'function' or 'init' (a variable's initializer)."""
    words = without_template_header([t for _, t in statement])
    statement = statement[len(statement) - len(words) :]
    if "namespace" in words[:2]:
        return "namespace"
    if words == ["extern", '""']:
        return "namespace"
    tops = [t for _, t in top_level(statement)]
    if "=" in tops:
        return "init"
    if any(t in CLASS_KEYS for t in tops) and "(" not in words:
        return "class"
    if "(" in words or not words:
        return "function"
    # `Type name{...}`, `Type name[]{...}`.
    return "init"


def outside_angles(words):
    """The words outside template argument lists, in order."""
    angle, result = 0, []
    for t in words:
        if t == "<":
            angle += 1
        elif t == ">":
            angle -= 1
        elif t == ">>":
            angle -= 2
        elif angle <= 0:
            result.append(t)
    return result


def object_is_const(declarator):
    """Whether the declared object itself is const: a `const` after the last
    pointer, or anywhere when there is no pointer (`const std::vector<int*>`
    and `const char* const` are; `std::shared_ptr<const T>` and
    `const char*` are not)."""
    words = outside_angles(declarator)
    pointers = [i for i, t in enumerate(words) if t == "*"]
    return "const" in words[pointers[-1] + 1 :] if pointers else "const" in words


def without_template_header(words):
    """The words after a leading `template <...>`."""
    if words[:2] != ["template", "<"]:
        return words
    angle = 0
    for i, t in enumerate(words[1:], 1):
        angle += {"<": 1, ">": -1, ">>": -2}.get(t, 0)
        if angle <= 0:
            return words[i + 1 :]
    return []


def without_attributes(statement):
    """The statement without `[[...]]` attributes and `alignas(...)`."""
    result, i = [], 0
    while i < len(statement):
        t = statement[i][1]
        nxt = statement[i + 1][1] if i + 1 < len(statement) else ""
        if (t == "[" and nxt == "[") or (t == "alignas" and nxt == "("):
            depth, i = 0, i + (1 if t == "alignas" else 0)
            while i < len(statement):
                depth += {"[": 1, "(": 1, "]": -1, ")": -1}.get(statement[i][1], 0)
                i += 1
                if depth == 0:
                    break
            continue
        result.append(statement[i])
        i += 1
    return result


def declared_name(statement, end):
    """(line, name) of the last identifier before `end`: the declared name."""
    for line, t in reversed(statement[:end]):
        if re.fullmatch(r"[A-Za-z_]\w*", t):
            return line, t
    return statement[0][0], "?"


def variable_in(statement, in_class):
    """(line, name) when the ';'-terminated statement defines mutable state,
    else None. Class bodies only count their static data members."""
    statement = without_attributes(statement)
    words = [t for _, t in statement]
    while len(words) >= 2 and words[0] in ("public", "private", "protected") and words[1] == ":":
        statement, words = statement[2:], words[2:]
    if not words or words[0] in NOT_VARIABLES:
        return None
    if in_class and "static" not in words:
        return None
    if "constexpr" in words or "typedef" in words:
        return None
    if words[0] == "extern" and "=" not in words:
        return None  # declared here, defined (and checked) where it is defined
    # The declarator: the tokens before the initializer.
    end = len(words)
    for i, t in top_level(statement):
        if t == "=":
            end = i
            break
    pointer_to_function = False
    for i, t in enumerate(words[:end]):
        if t == "{":
            end = i
            break
        if t == "(":
            after = words[i + 1] if i + 1 < len(words) else ""
            if pointer_to_function:
                end = i  # the parameters of `void (*handler)(int)`
                break
            if after in ("*", "&", "^"):
                pointer_to_function = True
                continue
            if after in ('""', "0", "{") or re.fullmatch(r"\d.*", after):
                end = i  # `Type name(args)`: a variable
                break
            return None  # a function declaration
    declarator = words[:end]
    if words[0] in CLASS_KEYS or (len(words) > 1 and words[1] in CLASS_KEYS):
        # `struct Name {...};` declares a type; anything after the body is a
        # variable of that type.
        if "{...}" not in declarator or declarator[-1] == "{...}":
            return None
        declarator = declarator[declarator.index("{...}") + 1 :]
        if object_is_const(declarator):
            return None
        return declared_name(statement, end)
    if "operator" in declarator:
        return None
    if declarator and declarator[-1] in ("&", "&&"):
        return None
    if any(t in ("&", "&&") for t in declarator[-2:-1]):
        return None  # a reference: the state it refers to is defined elsewhere
    if object_is_const(declarator):
        return None
    identifiers = [t for t in declarator if re.fullmatch(r"[A-Za-z_]\w*", t)]
    if len(identifiers) < 2 and "::" not in declarator:
        return None  # not a declaration this checker understands (a macro call)
    return declared_name(statement, end)


def check_state(path, tokens):
    """Splits the file into statements by scope: namespace and class scopes
    are read declaration by declaration, function bodies only for their
    statics, and initializers are skipped whole."""
    # Each open scope: its kind and the statement read so far in it.
    scopes = [["namespace", []]]
    for line, t in tokens:
        kind, statement = scopes[-1]
        declares = kind in ("namespace", "class")
        if t == "{":
            if declares:
                opened = classify_brace(statement)
                if opened != "namespace" and open_parens(statement):
                    opened = "init"  # `Values(Case{...})`: an argument
                if opened == "init":
                    statement.append((line, "{...}"))
                    scopes.append(["init", []])
                elif opened == "class":
                    statement.append((line, "{...}"))
                    scopes.append(["class", []])
                else:
                    scopes.append([opened, []])
            elif statement and statement[0][1] in ("static", "thread_local"):
                statement.append((line, "{...}"))  # `static Foo cache{...}`
                scopes.append(["init", []])
            else:
                statement.clear()
                scopes.append(["block", []])
        elif t == "}":
            closed, _ = scopes.pop()
            if not scopes:
                return  # unbalanced braces: not a file this checker can read
            outer = scopes[-1][1]
            if closed in ("namespace", "function", "block"):
                outer.clear()
        elif t == ";":
            if declares:
                found = variable_in(statement, kind == "class")
                if found:
                    line_, name = found
                    what = "a mutable static data member" if kind == "class" else (
                        "mutable state at namespace scope"
                    )
                    yield Violation(
                        path,
                        line_,
                        name,
                        f"'{name}' is {what}; make it const or constexpr, or let the "
                        "object that uses it own it",
                    )
            elif kind in ("function", "block") and statement and statement[0][1] in (
                "static",
                "thread_local",
            ):
                found = variable_in(statement[1:], False)
                if found:
                    line_, name = found
                    yield Violation(
                        path,
                        line_,
                        name,
                        f"'{name}' is a mutable function-local static; make it const or "
                        "constexpr, or let the object that uses it own it",
                    )
            statement.clear()
        elif kind != "init":
            statement.append((line, t))


# ---- Files and the allow list -----------------------------------------------


def check_file(root, relative):
    with open(os.path.join(root, relative), encoding="utf-8", errors="replace") as f:
        text = f.read()
    tokens, directives = tokenize(text)
    yield from check_includes(relative, directives)
    yield from check_state(relative, tokens)


def sources(root, folders):
    for folder in folders:
        top = os.path.join(root, folder)
        if not os.path.isdir(top):
            raise SystemExit(f"check_layers: no folder {top}")
        for dirpath, dirnames, filenames in os.walk(top):
            dirnames.sort()
            for name in sorted(filenames):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(dirpath, name), root)


def read_allow_list(path):
    """{(path, name): reason}; malformed entries are errors."""
    entries, errors = {}, []
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.split("#", 1)[0].strip() if not raw.lstrip().startswith("#") else ""
            if not line:
                continue
            fields = line.split(None, 2)
            if len(fields) < 3:
                errors.append(f"{path}:{number}: an entry is 'path name reason'")
                continue
            entries[(fields[0], fields[1])] = (number, fields[2])
    return entries, errors


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=".")
    parser.add_argument("--allow")
    parser.add_argument("folders", nargs="+")
    args = parser.parse_args(argv)

    allowed, errors = read_allow_list(args.allow) if args.allow else ({}, [])
    used = set()
    checked = 0
    for relative in sources(args.root, args.folders):
        checked += 1
        for v in check_file(args.root, relative):
            key = (v.path, v.name)
            if key in allowed:
                used.add(key)
            else:
                errors.append(str(v))
    for key, (number, _) in sorted(allowed.items(), key=lambda e: e[1][0]):
        if key not in used:
            errors.append(
                f"{args.allow}:{number}: nothing in {key[0]} matches '{key[1]}' any more; "
                "remove the entry"
            )
    if checked == 0:
        errors.append("no C++ files found in " + " ".join(args.folders))
    for e in errors:
        print(e)
    if errors:
        print(f"check_layers: {len(errors)} problem(s) in {checked} files")
        return 1
    print(f"check_layers: {checked} files, {len(used)} allowed exception(s)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
