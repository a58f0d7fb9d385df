#!/usr/bin/env python3
"""Golden runner for extraction snippets.

Every `*.txt` file under the cases directory holds one or more cases:

    === title
    <source snippet>
    ---
    <expected dump>

Lines before the first `===` are the file's own comment. Each snippet is
written to `snippet.rs` (or the name --file gives) in a fresh temporary
directory and extracted there with `ordwell-dump extract snippet.rs`, with a
clean environment (no compiler flags), so the dump names the file
`snippet.rs`. A title ending in a file name in brackets, as in
`=== a component [view.tsx]`, names that case's file instead. The whole
output must match the expected dump exactly; trailing blank lines of both
sections are ignored.
With --update the expected dumps are rewritten from the actual runs, for
review.
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile


# A case's own file name at the end of its title: `=== title [name.ext]`.
FILE_IN_TITLE = re.compile(r"\s\[([\w.-]+\.\w+)\]$")


class Case:
    def __init__(self, title):
        self.title = title
        self.snippet = []
        self.expected = []

    def file_name(self, default):
        match = FILE_IN_TITLE.search(self.title)
        return match.group(1) if match else default


def trimmed(lines):
    lines = list(lines)
    while lines and lines[-1].strip() == "":
        lines.pop()
    return lines


def parse_cases(path):
    preamble, cases, case, in_expected = [], [], None, False
    with open(path, encoding="utf-8", errors="surrogateescape") as f:
        for line in f.read().split("\n"):
            if line.startswith("=== "):
                case = Case(line[4:].strip())
                cases.append(case)
                in_expected = False
            elif case is None:
                preamble.append(line)
            elif line == "---" and not in_expected:
                in_expected = True
            elif in_expected:
                case.expected.append(line)
            else:
                case.snippet.append(line)
    for case in cases:
        case.snippet = trimmed(case.snippet)
        case.expected = trimmed(case.expected)
    return trimmed(preamble), cases


def run_case(case, dump, default_file):
    name = case.file_name(default_file)
    with tempfile.TemporaryDirectory(prefix="ordwell-snippet-") as temp:
        with open(os.path.join(temp, name), "w", encoding="utf-8",
                  errors="surrogateescape") as f:
            f.write("".join(line + "\n" for line in case.snippet))
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": temp, "LANG": "C.UTF-8"}
        proc = subprocess.run([dump, "extract", name], cwd=temp, env=env,
                              capture_output=True, timeout=60)
    out = proc.stdout.decode("utf-8", errors="surrogateescape")
    err = proc.stderr.decode("utf-8", errors="surrogateescape")
    if proc.returncode != 0 or err:
        out += f"[status {proc.returncode}]\n{err}"
    return trimmed(out.split("\n"))


def fenced(label, lines):
    body = "".join(line + "\n" for line in lines)
    return f"{label}:\n```\n{body}```\n"


def write_cases(path, preamble, cases, results):
    out = list(preamble)
    if out:
        out.append("")
    for case, actual in zip(cases, results):
        out.append(f"=== {case.title}")
        out.extend(case.snippet)
        out.append("---")
        out.extend(actual)
        out.append("")
    with open(path, "w", encoding="utf-8", errors="surrogateescape") as f:
        f.write("\n".join(out))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--dump", required=True, help="the ordwell-dump binary")
    parser.add_argument("--update", action="store_true", help="rewrite the expected dumps")
    parser.add_argument("--filter", default="", help="run only cases whose file or title has this")
    parser.add_argument("--file", default="snippet.rs",
                        help="the file snippets are written to; its extension picks the language")
    parser.add_argument("cases", help="directory of *.txt case files")
    options = parser.parse_args()
    dump = os.path.abspath(options.dump)

    passed = failed = 0
    for dirpath, _, names in sorted(os.walk(options.cases)):
        for name in sorted(names):
            if not name.endswith(".txt"):
                continue
            path = os.path.join(dirpath, name)
            preamble, cases = parse_cases(path)
            results = []
            for case in cases:
                if options.filter and options.filter not in f"{name} {case.title}":
                    results.append(case.expected)
                    continue
                actual = run_case(case, dump, options.file)
                results.append(actual)
                if actual == case.expected:
                    passed += 1
                    continue
                failed += 1
                sys.stdout.write(f"FAIL {name}: {case.title}\n")
                sys.stdout.write(fenced("expected", case.expected))
                sys.stdout.write(fenced("actual", actual))
            if options.update:
                write_cases(path, preamble, cases, results)
    print(f"snippets: {passed} passed, {failed} failed")
    return 1 if failed and not options.update else 0


if __name__ == "__main__":
    sys.exit(main())
