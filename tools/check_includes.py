#!/usr/bin/env python3
"""Checks that the includes under src/ point one way, with the flow of data.

Every .h, .cc and .cpp file belongs to the stage named by the longest folder
prefix in STAGES that matches its path under src/, and may include project
files only from its own stage and the stages listed for it. A quoted include
names a project file when the file exists under src/; anything else (generated
headers such as version.h, third-party headers, <...> includes) is left alone.

    python3 tools/check_includes.py [SRC]      (SRC defaults to the src/ beside tools/)

Prints one line per broken rule and exits 1, or prints nothing and exits 0.
"""

import os
import re
import sys
from typing import NamedTuple

EVERY_STAGE = "*"

# Folder (or file) under src/ -> the stages its files may include besides their own.
STAGES = {
    # Small general helpers; everything may lean on them, so they lean on nothing.
    "util": [],
    # The workspace model is plain data that every later stage reads.
    "model": ["util"],
    # The build configuration is read before anything else knows about it.
    "configuration": ["util"],
    # A thin layer over the tree-sitter C API; it names the languages it parses.
    "treesitter": ["model", "util"],
    # The reading side turns files into summaries with the parser and the configuration.
    "read": ["treesitter", "model", "configuration", "util"],
    # Each frontend plugs into the reading side; only read/pipeline.cc lists them.
    "read/lang": ["read", "treesitter", "model", "configuration", "util"],
    # The resolver turns the reading side's summaries into the model.
    "resolve": ["read", "model", "configuration", "util"],
    # Things, uses and circles are derived from the model alone.
    "graph": ["model", "util"],
    # Lints look at the graph and the model and produce diagnostics.
    "lint": ["graph", "model", "configuration", "util"],
    # The module graph the graph outputs draw is made from the model and the
    # lints' circles.
    "map": ["lint", "graph", "model", "util"],
    # Reports render diagnostics and the module graph, and nothing else.
    "report": ["lint", "map", "util"],
    # The baseline file filters diagnostics.
    "allow": ["lint", "util"],
    # The command line drives a whole run, so it may use every stage.
    "cli": [EVERY_STAGE],
    # The entry point only hands over to the command line.
    "main.cpp": ["cli"],
}

# The reading side's own rules, on top of the table (see _may_include).
READ = "read"
LANG = "read/lang"
FRONTENDS = "read/pipeline.cc"
PIPELINE = "read/pipeline.h"

# Test helpers live in tests/support/ and are included as "support/...".
TEST_SUPPORT = "support/"

SOURCE_SUFFIXES = (".h", ".cc", ".cpp")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


class Violation(NamedTuple):
    path: str  # under src/, with forward slashes
    line: int  # 0 for a file that is in no known stage
    message: str


def _under(path, folder):
    return path == folder or path.startswith(folder + "/")


def stage_of(path):
    """The stage of a path under src/: the longest matching prefix in STAGES, or None."""
    matches = [stage for stage in STAGES if _under(path, stage)]
    return max(matches, key=len) if matches else None


def _language_of(path):
    """The language folder of a path under read/lang/<language>/, or None."""
    parts = path.split("/")
    if len(parts) > 3 and parts[0] == "read" and parts[1] == "lang":
        return parts[2]
    return None


def _label(path, stage):
    language = _language_of(path)
    return f"{LANG}/{language}" if language else stage


def _may_include(path, stage, target, target_stage):
    """Whether `path` may include `target`, both under src/, given their stages."""
    if stage == LANG:
        # The pipeline drives the frontends, and one language knows nothing of
        # another; the helpers directly in read/lang/ are shared by all.
        if target == PIPELINE:
            return False
        language, target_language = _language_of(path), _language_of(target)
        if language and target_language and language != target_language:
            return False
    if stage == READ and target_stage == LANG:
        return path == FRONTENDS  # the one place that lists every frontend
    allowed = STAGES[stage]
    return target_stage == stage or EVERY_STAGE in allowed or target_stage in allowed


def _resolve(src, path, included):
    """The included project file as a path under src/, or None when it is not one.

    Like the compiler, a quoted include is looked up beside the including file
    first, then from src/.
    """
    if os.path.isabs(included):
        return None
    for base in (os.path.dirname(path), ""):
        candidate = os.path.normpath(os.path.join(base, included)).replace(os.sep, "/")
        if candidate.startswith("../") or candidate == "..":
            continue
        if os.path.isfile(os.path.join(src, candidate)):
            return candidate
    return None


def _source_files(src):
    paths = []
    for folder, _, files in os.walk(src):
        for name in files:
            if name.endswith(SOURCE_SUFFIXES):
                full = os.path.join(folder, name)
                paths.append(os.path.relpath(full, src).replace(os.sep, "/"))
    return sorted(paths)


def _includes(full_path):
    with open(full_path, encoding="utf-8", errors="replace") as source:
        for number, text in enumerate(source, start=1):
            match = INCLUDE.match(text)
            if match:
                yield number, match.group(1)


def check_file(src, path):
    """The violations in one file, given as a path under src/."""
    stage = stage_of(path)
    if stage is None:
        return [Violation(path, 0, "is in no known stage")]
    is_test = path.endswith("_test.cc")
    violations = []
    for number, included in _includes(os.path.join(src, path)):
        target = _resolve(src, path, included)
        if target is None:
            if included.startswith(TEST_SUPPORT) and not is_test:
                violations.append(
                    Violation(
                        path,
                        number,
                        f'{_label(path, stage)} must not include "{included}" (test support)',
                    )
                )
            continue
        target_stage = stage_of(target)
        if target_stage is None:
            continue  # reported once, as a file of its own
        if not _may_include(path, stage, target, target_stage):
            target_label = "read pipeline" if target == PIPELINE else _label(target, target_stage)
            violations.append(
                Violation(
                    path,
                    number,
                    f'{_label(path, stage)} must not include "{included}" ({target_label})',
                )
            )
    return violations


def check_tree(src):
    """Every violation under the src/ folder `src`, in path order."""
    violations = []
    for path in _source_files(src):
        violations.extend(check_file(src, path))
    return violations


def format_violation(shown_src, violation):
    where = os.path.join(shown_src, violation.path)
    if violation.line:
        where += f":{violation.line}"
    return f"{where}: {violation.message}"


def _check_table():
    for stage, allowed in STAGES.items():
        for other in allowed:
            if other != EVERY_STAGE and other not in STAGES:
                raise SystemExit(f"check_includes.py: {stage} lists unknown stage {other}")


def main(argv):
    _check_table()
    if len(argv) > 2:
        print("usage: check_includes.py [SRC]", file=sys.stderr)
        return 2
    if len(argv) == 2:
        src = shown = argv[1]
    else:
        src = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "src")
        shown = os.path.relpath(src)
    if not os.path.isdir(src):
        print(f"check_includes.py: {src} is not a folder", file=sys.stderr)
        return 2
    violations = check_tree(src)
    for violation in violations:
        print(format_violation(shown, violation))
    return 1 if violations else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
