#!/usr/bin/env python3
"""Runs ordwell on each example workspace under examples/, as `./dev.sh example`
does, and checks that the tour shows what examples/README.md promises: every
lint named in the table below at least once, from that workspace's own
language, and exit status 1 (findings remain).

    python3 tests/examples/check_examples.py --ordwell build/ordwell
"""
import argparse
import json
import os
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


def check(ordwell, name, extensions, lints, home):
    """The problems with one workspace's run, as texts."""
    env = {"PATH": "/usr/bin:/bin", "HOME": home, "LANG": "C.UTF-8"}
    proc = subprocess.run(
        [ordwell, "--json"], cwd=os.path.join(EXAMPLES, name), env=env, capture_output=True, text=True, timeout=120
    )
    if proc.returncode != 1:
        return [f"ordwell ended with status {proc.returncode}, not 1: {proc.stderr.strip()}"]
    diagnostics = json.loads(proc.stdout)["diagnostics"]
    problems = []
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
