#!/usr/bin/env python3
"""Runs ordwell on each example workspace under examples/, as `./dev.sh example`
does, and checks that the tour shows what examples/README.md promises: every
lint named in the table below at least once, from that workspace's own
language, and exit status 1 (findings remain). Then runs each workspace once
more from a copy whose sources each carry one Latin-1 byte (not UTF-8) in a
comment, and checks that the JSON report is the same: such a file is read
with the byte replaced, not dropped.

    python3 tests/examples/check_examples.py --ordwell build/ordwell
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
EXAMPLES = os.path.join(os.path.dirname(os.path.dirname(HERE)), "examples")

EVERY_LINT = {"module-cycle", "tangle", "field-leak", "shallow-module", "wide-directory", "long-file"}

# Each workspace: the extensions of its sources, and the lints it must show.
EXPECTED = {
    "shop": ((".rs",), EVERY_LINT),
    "storefront": ((".ts",), EVERY_LINT),
    "orders": ((".go",), EVERY_LINT),
    "warehouse": ((".py",), EVERY_LINT),
}


# A comment line of each language, and the Latin-1 "e acute" added to it.
COMMENT_STARTS = {".rs": b"//", ".ts": b"//", ".go": b"//", ".py": b"#"}
LATIN1_BYTE = b" caf\xe9"


def run_json(ordwell, workspace, home):
    env = {"PATH": "/usr/bin:/bin", "HOME": home, "LANG": "C.UTF-8"}
    return subprocess.run(
        [ordwell, "--json"], cwd=workspace, env=env, capture_output=True, timeout=120
    )


def with_latin1_comments(workspace, extensions):
    """Appends LATIN1_BYTE to the first whole-line comment of every source
    file under `workspace` (lines keep their numbers); returns how many
    files changed."""
    changed = 0
    for folder, _, names in os.walk(workspace):
        for name in names:
            extension = os.path.splitext(name)[1]
            if extension not in extensions:
                continue
            path = os.path.join(folder, name)
            with open(path, "rb") as f:
                lines = f.read().split(b"\n")
            for i, line in enumerate(lines):
                if line.lstrip().startswith(COMMENT_STARTS[extension]):
                    lines[i] = line.rstrip(b"\r") + LATIN1_BYTE
                    with open(path, "wb") as f:
                        f.write(b"\n".join(lines))
                    changed += 1
                    break
    return changed


def check_latin1(ordwell, name, extensions, home, expected_stdout):
    """The problems with the run over a copy whose comments hold a byte that
    is not UTF-8, as texts."""
    with tempfile.TemporaryDirectory(prefix="ordwell-latin1-") as scratch:
        workspace = os.path.join(scratch, name)
        shutil.copytree(os.path.join(EXAMPLES, name), workspace, symlinks=True)
        changed = with_latin1_comments(workspace, extensions)
        if changed == 0:
            return ["no source file has a comment line to add a Latin-1 byte to"]
        proc = run_json(ordwell, workspace, home)
        if proc.stdout != expected_stdout:
            return [f"with a Latin-1 byte in a comment of {changed} files, the JSON report differs (status {proc.returncode})"]
    return []


def check(ordwell, name, extensions, lints, home):
    """The problems with one workspace's run, as texts."""
    proc = run_json(ordwell, os.path.join(EXAMPLES, name), home)
    if proc.returncode != 1:
        return [f"ordwell ended with status {proc.returncode}, not 1: {proc.stderr.decode().strip()}"]
    diagnostics = json.loads(proc.stdout)["diagnostics"]
    problems = check_latin1(ordwell, name, extensions, home, proc.stdout)
    found = {d["lint"] for d in diagnostics}
    if found - lints:
        problems.append(f"unexpected lints: {', '.join(sorted(found - lints))}")
    if lints - found:
        problems.append(f"missing lints: {', '.join(sorted(lints - found))}")
    for d in diagnostics:
        if d.get("file") is not None and not d["file"].endswith(extensions):
            problems.append(f"{d['lint']} {d['key']} points at {d['file']}, not at a source of this workspace's language")
    return problems


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--ordwell", required=True)
    args = parser.parse_args()
    ordwell = os.path.abspath(args.ordwell)

    failed = False
    # `./dev.sh example` runs every workspace there, so each needs a row.
    workspaces = sorted(e.name for e in os.scandir(EXAMPLES) if e.is_dir())
    if workspaces != sorted(EXPECTED):
        failed = True
        print(f"FAIL the workspaces under examples/ are {workspaces}, the table has {sorted(EXPECTED)}")
    with tempfile.TemporaryDirectory(prefix="ordwell-examples-") as home:
        for name, (extensions, lints) in EXPECTED.items():
            problems = check(ordwell, name, extensions, lints, home)
            print(f"{'FAIL' if problems else 'ok  '} examples/{name}")
            for problem in problems:
                print("  " + problem)
            failed = failed or bool(problems)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
