#!/usr/bin/env python3
"""Checks the examples of the documentation pages against the program.

A page marks each block that a test must be able to reproduce with a comment
on the line before its fence, naming a folder or file relative to the page:

    <!-- run in examples/tangle/before -->
    ```console
    $ ordwell
    ...what the command prints...
    ```

    <!-- file examples/tangle/before/src/store/mod.rs -->
    ```rust
    ...the whole file...
    ```

A `run in` block is a terminal session: every line that starts with "$ " is
a command, run with bash in one fresh temporary copy of the folder, with the
ordwell under test first on the PATH and an otherwise clean environment (so
no colour); the lines up to the next command are its standard output and
standard error, which must match byte for byte. A `file` block must equal the
file. Besides, every lint the program names must have a page
lints/<wire name>.md whose sessions show a finding of that lint, linked from
README.md, and every example folder under lints/examples/ must be used.

    python3 tests/docs/check_pages.py --ordwell build/ordwell docs
    python3 tests/docs/check_pages.py --ordwell build/ordwell --update docs

With --update the blocks are rewritten from what the program prints; review
the diff.
"""
import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

MARKER = re.compile(r"^<!-- (run in|file) (\S+) -->$")


class Block:
    def __init__(self, page, kind, target, start, end, body):
        self.page, self.kind, self.target = page, kind, target
        self.start, self.end = start, end  # lines of the body: [start, end)
        self.body = body

    def where(self):
        return f"{self.page}:{self.start}"


def blocks_of(page):
    """The marked blocks of a page, and its lines."""
    with open(page, encoding="utf-8") as f:
        lines = f.read().split("\n")
    blocks = []
    for number, line in enumerate(lines):
        marker = MARKER.match(line)
        if not marker:
            continue
        fence = number + 1
        if fence >= len(lines) or not lines[fence].startswith("```"):
            raise SystemExit(f"{page}:{number + 1}: a marked block must start on the next line")
        end = fence + 1
        while end < len(lines) and lines[end] != "```":
            end += 1
        if end == len(lines):
            raise SystemExit(f"{page}:{fence + 1}: the block is not closed")
        target = os.path.normpath(os.path.join(os.path.dirname(page), marker.group(2)))
        body = "".join(text + "\n" for text in lines[fence + 1 : end])
        blocks.append(Block(page, marker.group(1), target, fence + 1, end, body))
    return blocks, lines


def session(block, ordwell):
    """What the block's commands print, in the block's form."""
    commands = [line[2:] for line in block.body.split("\n") if line.startswith("$ ")]
    if not commands:
        raise SystemExit(f"{block.where()}: a session without a command")
    with tempfile.TemporaryDirectory(prefix="ordwell-docs-") as temp:
        temp = os.path.realpath(temp)
        ws = os.path.join(temp, "ws")
        shutil.copytree(block.target, ws, symlinks=True)
        home, bin_dir = os.path.join(temp, "home"), os.path.join(temp, "bin")
        os.mkdir(home)
        os.mkdir(bin_dir)
        os.symlink(ordwell, os.path.join(bin_dir, "ordwell"))
        env = {"PATH": f"{bin_dir}:/usr/bin:/bin", "HOME": home, "LANG": "C.UTF-8"}
        text = ""
        for command in commands:
            proc = subprocess.run(
                ["bash", "-c", command], cwd=ws, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=120
            )
            text += f"$ {command}\n" + proc.stdout.decode("utf-8", errors="replace")
        return text


def actual(block, ordwell):
    if block.kind == "file":
        with open(block.target, encoding="utf-8") as f:
            return f.read()
    return session(block, ordwell)


def lint_names(ordwell):
    """The wire names of the lints, as the program's SARIF log lists them."""
    with tempfile.TemporaryDirectory(prefix="ordwell-docs-") as temp:
        with open(os.path.join(temp, "Cargo.toml"), "w") as f:
            f.write('[package]\nname = "empty"\n')
        proc = subprocess.run([ordwell, "--sarif"], cwd=temp, capture_output=True, check=True, text=True)
    return [rule["id"] for rule in json.loads(proc.stdout)["runs"][0]["tool"]["driver"]["rules"]]


def coverage(docs, blocks, ordwell):
    """Problems with the set of lint pages and example folders."""
    problems = []
    with open(os.path.join(docs, "README.md"), encoding="utf-8") as f:
        index = f.read()
    for lint in lint_names(ordwell):
        page = os.path.join(docs, "lints", f"{lint}.md")
        if not os.path.exists(page):
            problems.append(f"no page {page} for the lint {lint}")
            continue
        if f"(lints/{lint}.md)" not in index:
            problems.append(f"{docs}/README.md does not link lints/{lint}.md")
        shown = [b for b in blocks if b.page == page and b.kind == "run in" and f"error[{lint}]" in b.body]
        if not shown:
            problems.append(f"{page} shows no session with a {lint} finding")
    used = {b.target for b in blocks if b.kind == "run in"}
    examples = os.path.join(docs, "lints", "examples")
    for example in sorted(os.listdir(examples)):
        for state in sorted(os.listdir(os.path.join(examples, example))):
            folder = os.path.normpath(os.path.join(examples, example, state))
            if folder not in used:
                problems.append(f"no page runs ordwell in {folder}")
    return problems


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--ordwell", required=True)
    parser.add_argument("--update", action="store_true")
    parser.add_argument("docs")
    options = parser.parse_args()
    ordwell = os.path.abspath(options.ordwell)

    pages = sorted(
        os.path.join(folder, name)
        for folder, _, names in os.walk(options.docs)
        for name in names
        if name.endswith(".md")
    )
    every_block, failed = [], 0
    for page in pages:
        blocks, lines = blocks_of(page)
        every_block += blocks
        for block in reversed(blocks):  # from the end, so that rewriting keeps the earlier positions
            text = actual(block, ordwell)
            if text == block.body:
                continue
            failed += 1
            sys.stdout.write(f"FAIL {block.where()}: {block.kind} {block.target}\n")
            sys.stdout.write(f"on the page:\n```\n{block.body}```\nactual:\n```\n{text}```\n")
            if options.update:
                lines[block.start : block.end] = text.rstrip("\n").split("\n")
        if options.update:
            with open(page, "w", encoding="utf-8") as f:
                f.write("\n".join(lines))
    problems = coverage(options.docs, every_block, ordwell)
    for problem in problems:
        sys.stdout.write(problem + "\n")
    print(f"docs: {len(every_block) - failed} blocks match, {failed} differ, {len(problems)} other problems")
    return 1 if (failed and not options.update) or problems else 0


if __name__ == "__main__":
    sys.exit(main())
