#!/usr/bin/env python3
"""Golden end-to-end runner.

Every `*.case` file under the cases directory holds one or more cases:

    === title
    tool: ordwell | dump          (default ordwell)
    workspace: <fixture>          (a folder under ../fixtures; default empty)
    cwd: <dir>                    (start directory inside the workspace)
    env: NAME=VALUE               (repeatable; the environment is otherwise clean)
    symlink: <path> -> <target>   (repeatable; made inside the workspace)
    fifo: <path>                  (repeatable; a named pipe inside the workspace)
    file-size-limit: <bytes>      (files the run writes cannot grow past this,
                                   as under `ulimit -f`: the signal is left as
                                   the system sets it, so the program must
                                   ignore it to see the write fail)
    stdout-file: yes              (standard output goes to a file, not a pipe,
                                   so the file size limit applies to it too)
    args: ["word", ...]           (JSON; "\\udcff" stands for the raw byte 0xff)
    stdout-as: <path>             (standard output must equal this file of the
                                   project, given from its top folder; such
                                   a case has no stdout section)
    status: <n>
    --- file <path>               (repeatable; a file of the workspace; a path
                                   in double quotes is read as a JSON string,
                                   for names with a line feed or an escape)
    ...
    --- after <path>              (repeatable; the file's content after the run)
    ...
    --- tree                      (every entry of the workspace after the run:
    ...                            "dir/", "file", "link -> target")
    --- stdout
    ...
    --- stderr
    ...

Each case runs in a fresh temporary copy of its workspace, with an empty HOME
so no global git configuration leaks in. Standard output, standard error and
the exit status must match exactly, and so must the `after` files and the
`tree` when a case has them. Before the comparison the usage text in
the actual output becomes a line `{usage}`, and the temporary workspace path
becomes `{root}`. With
--update the expected sections are rewritten from the actual run.
"""
import argparse
import json
import os
import resource
import shutil
import signal
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
PROJECT = os.path.dirname(os.path.dirname(HERE))
USAGE = open(os.path.join(HERE, "usage.txt"), encoding="utf-8").read()


class Case:
    def __init__(self, title):
        self.title = title
        self.tool = "ordwell"
        self.workspace = None
        self.cwd = "."
        self.env = {}
        self.symlinks = []
        self.file_size_limit = None
        self.fifos = []
        self.stdout_file = False
        self.args = []
        self.status = 0
        self.files = {}
        self.stdout = ""
        self.stdout_as = None  # a project file standing for the stdout section
        self.stderr = ""
        self.after = {}  # path -> expected content after the run
        self.tree = None  # expected listing after the run, when checked
        self.header = []  # the raw header lines, kept for --update


def section_text(lines):
    while lines and lines[-1] == "":
        lines.pop()
    return "".join(line + "\n" for line in lines)


def section_path(text):
    """A section's path: as written, or a JSON string when in double quotes."""
    text = text.strip()
    return json.loads(text) if text.startswith('"') else text


def path_label(path):
    """A path as a section names it: in JSON when it holds a control character."""
    if path.startswith('"') or any(ord(c) < 0x20 or ord(c) == 0x7F for c in path):
        return json.dumps(path, ensure_ascii=False)
    return path


def parse_cases(path):
    """The cases of one file, and the lines before its first case."""
    cases, case, section, body, preamble = [], None, None, [], []

    def close_section():
        nonlocal section, body
        if case is not None and section is not None:
            text = section_text(body)
            if section == "stdout":
                if case.stdout_as is not None:
                    raise SystemExit(f"{path}: case {case.title!r} has both stdout-as and a stdout section")
                case.stdout = text
            elif section == "stderr":
                case.stderr = text
            elif section.startswith("file "):
                case.files[section_path(section[5:])] = text
            elif section.startswith("after "):
                case.after[section_path(section[6:])] = text
            elif section == "tree":
                case.tree = text
        section, body = None, []

    with open(path, encoding="utf-8", errors="surrogateescape") as f:
        for raw in f.read().split("\n"):
            if raw.startswith("=== "):
                close_section()
                case = Case(raw[4:].strip())
                cases.append(case)
            elif case is None:
                preamble.append(raw)
            elif raw.startswith("--- "):
                close_section()
                section = raw[4:].strip()
            elif section is not None:
                body.append(raw)
            elif raw.strip() and not raw.startswith("#"):
                case.header.append(raw)
                key, _, value = raw.partition(":")
                key, value = key.strip(), value.strip()
                if key == "tool":
                    case.tool = value
                elif key == "workspace":
                    case.workspace = value
                elif key == "cwd":
                    case.cwd = value
                elif key == "env":
                    name, _, val = value.partition("=")
                    case.env[name] = val
                elif key == "symlink":
                    link, _, target = value.partition("->")
                    case.symlinks.append((link.strip(), target.strip()))
                elif key == "fifo":
                    case.fifos.append(value)
                elif key == "file-size-limit":
                    case.file_size_limit = int(value)
                elif key == "stdout-file":
                    case.stdout_file = value == "yes"
                elif key == "stdout-as":
                    case.stdout_as = value
                    with open(os.path.join(PROJECT, value), encoding="utf-8") as f:
                        case.stdout = f.read()
                elif key == "args":
                    case.args = json.loads(value)
                elif key == "status":
                    case.status = int(value)
                else:
                    raise SystemExit(f"{path}: unknown key {key!r} in case {case.title!r}")
            elif raw.startswith("#"):
                case.header.append(raw)
        close_section()
    return cases, preamble


def contract(text, root):
    text = text.replace(root, "{root}")
    return text.replace(USAGE, "{usage}\n")


def run_case(case, binaries):
    with tempfile.TemporaryDirectory(prefix="ordwell-e2e-") as temp:
        temp = os.path.realpath(temp)
        root = os.path.join(temp, "ws")
        home = os.path.join(temp, "home")
        os.mkdir(home)
        if case.workspace:
            shutil.copytree(os.path.join(HERE, "fixtures", case.workspace), root, symlinks=True)
        else:
            os.mkdir(root)
        for rel, text in case.files.items():
            target = os.path.join(root, rel)
            os.makedirs(os.path.dirname(target), exist_ok=True)
            with open(target, "w", encoding="utf-8", errors="surrogateescape") as f:
                f.write(text)
        for link, target in case.symlinks:
            path = os.path.join(root, link)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            os.symlink(target, path)
        for fifo in case.fifos:
            os.mkfifo(os.path.join(root, fifo))
        cwd = os.path.join(root, case.cwd)
        os.makedirs(cwd, exist_ok=True)
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": home, "LANG": "C.UTF-8"}
        env.update(case.env)
        argv = [binaries[case.tool]] + [os.fsencode(a) for a in case.args]
        if case.stdout_file:
            with open(os.path.join(temp, "stdout"), "w+b") as stdout:
                proc = subprocess.run(
                    argv, cwd=cwd, env=env, stdout=stdout, stderr=subprocess.PIPE,
                    timeout=120, preexec_fn=limits(case),
                )
                stdout.seek(0)
                proc.stdout = stdout.read()
        else:
            proc = subprocess.run(
                argv, cwd=cwd, env=env, capture_output=True, timeout=120, preexec_fn=limits(case)
            )
        out = proc.stdout.decode("utf-8", errors="surrogateescape")
        err = proc.stderr.decode("utf-8", errors="surrogateescape")
        after = {rel: read_after(root, rel) for rel in case.after}
        tree = listing(root) if case.tree is not None else None
        return Outcome(proc.returncode, contract(out, root), contract(err, root), after, tree)


def limits(case):
    """The limits the child process runs under, set between fork and exec."""
    if case.file_size_limit is None:
        return None

    def apply():
        # The signal as a shell leaves it (Python ignores it for itself):
        # a write past the limit kills a program that does not ignore it.
        signal.signal(signal.SIGXFSZ, signal.SIG_DFL)
        resource.setrlimit(resource.RLIMIT_FSIZE, (case.file_size_limit, case.file_size_limit))

    return apply


class Outcome:
    def __init__(self, status, stdout, stderr, after=None, tree=None):
        self.status, self.stdout, self.stderr = status, stdout, stderr
        self.after = after or {}
        self.tree = tree


def read_after(root, rel):
    path = os.path.join(root, rel)
    if not os.path.lexists(path):
        return "(missing)\n"
    with open(path, encoding="utf-8", errors="surrogateescape") as f:
        return f.read()


def listing(root):
    """Every entry under root, sorted: "dir/", "file" or "link -> target"."""
    lines = []
    for dirpath, dirnames, filenames in os.walk(root):
        for name in dirnames + filenames:
            path = os.path.join(dirpath, name)
            rel = os.path.relpath(path, root)
            if os.path.islink(path):
                lines.append(f"{rel} -> {os.readlink(path)}")
            elif os.path.isdir(path):
                lines.append(rel + "/")
            else:
                lines.append(rel)
    return "".join(line + "\n" for line in sorted(lines))


def fenced(label, text):
    return f"{label}:\n```\n{text}```\n"


def write_cases(path, preamble, cases, results):
    out = list(preamble)
    for case, result in zip(cases, results):
        out.append(f"=== {case.title}")
        for line in case.header:
            out.append(f"status: {result.status}" if line.startswith("status:") else line)
        if not any(line.startswith("status:") for line in case.header):
            out.append(f"status: {result.status}")
        sections = [(f"file {path_label(rel)}", text) for rel, text in case.files.items()]
        sections += [
            (f"after {path_label(rel)}", result.after.get(rel, text)) for rel, text in case.after.items()
        ]
        if case.tree is not None:
            sections.append(("tree", result.tree))
        if case.stdout_as is None:
            sections.append(("stdout", result.stdout))
        sections.append(("stderr", result.stderr))
        for label, text in sections:
            out.append(f"--- {label}")
            out.extend(text.rstrip("\n").split("\n") if text else [])
        out.append("")
    with open(path, "w", encoding="utf-8", errors="surrogateescape") as f:
        f.write("\n".join(out))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--ordwell", required=True)
    parser.add_argument("--dump", required=True)
    parser.add_argument("--update", action="store_true")
    parser.add_argument("--filter", default="")
    parser.add_argument("cases")
    options = parser.parse_args()
    binaries = {"ordwell": os.path.abspath(options.ordwell), "dump": os.path.abspath(options.dump)}

    passed = failed = 0
    for dirpath, _, names in sorted(os.walk(options.cases)):
        for name in sorted(names):
            if not name.endswith(".case"):
                continue
            path = os.path.join(dirpath, name)
            cases, preamble = parse_cases(path)
            results = []
            for case in cases:
                if options.filter and options.filter not in f"{name} {case.title}":
                    results.append(Outcome(case.status, case.stdout, case.stderr, case.after, case.tree))
                    continue
                result = run_case(case, binaries)
                results.append(result)
                ok = (
                    result.status == case.status
                    and result.stdout == case.stdout
                    and result.stderr == case.stderr
                    and result.after == case.after
                    and result.tree == case.tree
                )
                if ok:
                    passed += 1
                    continue
                failed += 1
                sys.stdout.write(f"FAIL {name}: {case.title}\n")
                sys.stdout.write(f"status: expected {case.status}, actual {result.status}\n")
                sys.stdout.write(fenced("expected stdout", case.stdout))
                sys.stdout.write(fenced("actual stdout", result.stdout))
                sys.stdout.write(fenced("expected stderr", case.stderr))
                sys.stdout.write(fenced("actual stderr", result.stderr))
                for rel, text in case.after.items():
                    if result.after.get(rel) != text:
                        sys.stdout.write(fenced(f"expected {rel} after the run", text))
                        sys.stdout.write(fenced(f"actual {rel} after the run", result.after.get(rel, "")))
                if result.tree != case.tree:
                    sys.stdout.write(fenced("expected tree", case.tree or ""))
                    sys.stdout.write(fenced("actual tree", result.tree or ""))
            if options.update:
                write_cases(path, preamble, cases, results)
    print(f"e2e: {passed} passed, {failed} failed")
    return 1 if failed and not options.update else 0


if __name__ == "__main__":
    sys.exit(main())
