#!/usr/bin/env python3
"""Plays the GitHub Actions recipe of docs/ci/ against the bundled example.

Reads docs/ci/github-actions.yml: the release job, which builds ordwell's
package once per version, is checked for what the lint job relies on (the
cache keyed by the version, the artifact the lint job downloads); the lint
job is played. A copy of examples/shop is laid out as the checked-out git
repository (or as its backend/ folder), with docs/ci/ordwell-ci.sh at
ci/ordwell-ci.sh where the recipe says to copy it, and ordwell on the PATH
in place of the installed package. Then the lint job's steps after the
checkout run as the runner would: `${{ }}` expressions in the environment
are evaluated against the scenario's contexts (github, vars, inputs), each
`if` from them and the step outputs so far (a step without `always()` runs
only while no step has failed), each `run` script goes to `bash -e` in the
repository with the job's environment and a fresh $GITHUB_OUTPUT file. The
upload step is not run: where its condition holds, the file it would upload
must be a valid SARIF 2.1.0 log (tests/sarif/validate.js) that code
scanning would take (tests/sarif/check_upload.py).

Each scenario checks the status the run step records, whether the log is
uploaded, which steps fail the job, and what the job's log says.

    python3 tests/ci/check_recipe.py <ordwell binary>

Needs PyYAML (Debian's python3-yaml), git, and the tools in tests/tools.
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

import yaml

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
WORKFLOW = os.path.join(ROOT, "docs", "ci", "github-actions.yml")
UPLOAD = "github/codeql-action/upload-sarif@"

TOKEN = re.compile(
    r"\s*(?:(?P<call>(?:always|success|failure)\(\))|(?P<literal>true|false|null)\b"
    r"|(?P<name>[A-Za-z_][\w-]*(?:\.[\w-]+)*)|'(?P<text>[^']*)'"
    r"|(?P<op>==|!=|&&|\|\||!|\(|\)))"
)
EXPRESSION = re.compile(r"\$\{\{(.*?)\}\}", re.S)


def lookup(name, contexts):
    """A context value such as github.event.repository.private; None when absent."""
    value = contexts
    for part in name.split("."):
        value = value.get(part) if isinstance(value, dict) else None
    return value


def evaluate(expression, contexts, failed=False):
    """The value of an expression, for the operators the recipe uses."""
    words, at = [], 0
    expression = expression.strip()
    while at < len(expression):
        match = TOKEN.match(expression, at)
        if not match:
            raise SystemExit(f"check_recipe.py: cannot evaluate `{expression}`")
        at = match.end()
        if match["call"]:
            words.append({"always()": "True", "success()": f"{not failed}", "failure()": f"{failed}"}[match["call"]])
        elif match["literal"]:
            words.append({"true": "True", "false": "False", "null": "None"}[match["literal"]])
        elif match["name"]:
            words.append(repr(lookup(match["name"], contexts)))
        elif match["text"] is not None:
            words.append(repr(match["text"]))
        else:
            words.append({"&&": "and", "||": "or", "!": "not"}.get(match["op"], match["op"]))
    return eval(" ".join(words), {"__builtins__": {}})  # only the words made above


def as_text(value):
    """A value as the runner writes it into a text."""
    if value is None:
        return ""
    if isinstance(value, bool):
        return "true" if value else "false"
    return str(value)


def substitute(text, contexts):
    """A text with each ${{ }} replaced by its value."""
    return EXPRESSION.sub(lambda m: as_text(evaluate(m.group(1), contexts)), str(text))


def condition(expression, contexts, failed):
    """The value of a step's `if`."""
    if expression is None:
        return not failed
    expression = EXPRESSION.sub(lambda m: m.group(1), str(expression))
    value = evaluate(expression, contexts, failed)
    if not re.search(r"\b(always|failure)\(\)", expression):
        value = value and not failed
    return bool(value)


def load_jobs():
    """The workflow, its release job and its lint job (the one with the checkout)."""
    with open(WORKFLOW, encoding="utf-8") as f:
        workflow = yaml.safe_load(f)
    jobs = workflow["jobs"]
    lint = [job for job in jobs.values() if any(s.get("uses", "").startswith("actions/checkout@") for s in job["steps"])]
    if len(lint) != 1:
        raise SystemExit("check_recipe.py: no single job checks the repository out")
    needs = lint[0].get("needs")
    if not isinstance(needs, str) or needs not in jobs:
        raise SystemExit("check_recipe.py: the lint job needs no release job")
    return workflow, jobs[needs], lint[0]


def release_problems(release, lint):
    """What the lint job relies on the release job for."""
    problems = []
    steps = release["steps"]
    caches = [s for s in steps if s.get("uses", "").startswith("actions/cache@")]
    if len(caches) != 1 or "ORDWELL_VERSION" not in caches[0]["with"]["key"]:
        problems.append("the release job does not cache the package by ORDWELL_VERSION")
    else:
        build = [s for s in steps if "cpack -G DEB" in s.get("run", "")]
        cache_id = caches[0].get("id")
        if len(build) != 1 or f"steps.{cache_id}.outputs.cache-hit" not in str(build[0].get("if")):
            problems.append("the release job builds the package whether or not the cache has it")
    uploads = [s["with"]["name"] for s in steps if s.get("uses", "").startswith("actions/upload-artifact@")]
    downloads = [s["with"]["name"] for s in lint["steps"] if s.get("uses", "").startswith("actions/download-artifact@")]
    if not uploads or uploads != downloads:
        problems.append(f"the release job uploads {uploads}, the lint job downloads {downloads}")
    installs = [s for s in lint["steps"] if "apt-get install" in s.get("run", "") and ".deb" in s["run"]]
    if len(installs) != 1:
        problems.append("the lint job does not install the downloaded package")
    return problems


def lint_steps(workflow, lint, contexts):
    """The job's environment, evaluated, and its steps after the checkout."""
    steps = lint["steps"]
    checkout = [i for i, step in enumerate(steps) if step.get("uses", "").startswith("actions/checkout@")]
    env = {}
    for name, value in {**workflow.get("env", {}), **lint.get("env", {})}.items():
        env[name] = substitute(value, {**contexts, "env": env})
    return env, steps[checkout[0] + 1 :]


def play(ws, bin_dir, job_env, steps, overrides, contexts):
    """Runs the steps; returns (outputs, failed step names, uploaded files, log)."""
    outputs, failed, uploaded, log = {}, [], [], []
    for number, step in enumerate(steps):
        name = step.get("name", f"step {number}")
        step_contexts = {**contexts, "env": job_env, "steps": {k: {"outputs": v} for k, v in outputs.items()}}
        if not condition(step.get("if"), step_contexts, bool(failed)):
            continue
        if "uses" in step:
            if not step["uses"].startswith(UPLOAD):
                raise SystemExit(f"check_recipe.py: no stand-in for the action {step['uses']}")
            uploaded.append(substitute(step["with"]["sarif_file"], step_contexts))
            continue
        output_file = os.path.join(ws, "..", f"output-{number}")
        open(output_file, "w").close()
        script = os.path.join(ws, "..", f"step-{number}.sh")
        with open(script, "w", encoding="utf-8") as f:
            f.write(step["run"])
        env = {"PATH": f"{bin_dir}:/usr/bin:/bin", "HOME": os.path.join(ws, "..", "home"), "LANG": "C.UTF-8"}
        env.update(job_env)
        env.update({k: substitute(v, step_contexts) for k, v in step.get("env", {}).items()})
        env.update(overrides)
        env["GITHUB_OUTPUT"] = output_file
        proc = subprocess.run(["bash", "-e", script], cwd=ws, env=env, capture_output=True, text=True, timeout=120)
        log.append(f"--- {name} (status {proc.returncode})\n{proc.stdout}{proc.stderr}")
        with open(output_file, encoding="utf-8") as f:
            pairs = [line.split("=", 1) for line in f.read().splitlines() if "=" in line]
        if "id" in step:
            outputs[step["id"]] = dict(pairs)
        if proc.returncode != 0:
            failed.append(name)
    return outputs, failed, uploaded, "".join(log)


def upload_problems(path, top):
    """Why code scanning would not take a log, or its number of results."""
    tools = os.path.join(ROOT, "tests", "tools")
    proc = subprocess.run(
        ["node", os.path.join(ROOT, "tests", "sarif", "validate.js"), tools, path], capture_output=True, text=True
    )
    if proc.returncode != 0:
        return f"not valid SARIF: {proc.stdout}{proc.stderr}"
    proc = subprocess.run(
        [sys.executable, os.path.join(ROOT, "tests", "sarif", "check_upload.py"), top, path],
        capture_output=True,
        text=True,
    )
    if proc.returncode != 0:
        return f"not for code scanning: {proc.stdout}{proc.stderr}"
    with open(path, encoding="utf-8") as f:
        return len(json.load(f)["runs"][0]["results"])


def github(event="push", private=False, fork=False):
    """The github context of a run in the repository team/app."""
    context = {"event_name": event, "repository": "team/app", "event": {"repository": {"private": private}}}
    if event == "pull_request":
        head = "someone/app" if fork else "team/app"
        context["event"]["pull_request"] = {"head": {"repo": {"full_name": head}}}
    return context


ANNOTATION = "::error file=crates/"
FIXED_NOTICE = (
    "::notice title=ordwell baseline::1 allowed entry in ci/ordwell-allow.txt are now fixed: "
    "`crates/catalog/src/gone.rs` (run `ordwell --update-allow ci/ordwell-allow.txt` to tighten it)"
)

# Each scenario: the contexts of the run, what is done in the repository
# first (in the workspace folder), the environment the job gets instead of
# the recipe's, and what must come of it. "results" means a log is uploaded
# and says how many results it must hold; "log" lists texts the job's log
# must hold, "not in log" texts it must not.
SCENARIOS = [
    {
        "title": "without a baseline the findings fail the job after the upload",
        "env": {"ORDWELL_ALLOW": ""},
        "status": "1",
        "results": lambda n: n > 0,
        "failed": ["Fail on findings"],
        "log": ["ordwell status: 1"],
        "not in log": ["::notice", ANNOTATION],
    },
    {
        "title": "a baseline that covers every finding passes and uploads an empty log",
        "setup": ["ordwell --update-allow ci/ordwell-allow.txt"],
        "status": "0",
        "results": lambda n: n == 0,
        "failed": [],
        "not in log": ["::notice"],
    },
    {
        "title": "a missing baseline accepts nothing, with a notice, and uploads the findings",
        "status": "1",
        "results": lambda n: n > 0,
        "failed": ["Fail on findings"],
        "log": [
            "::notice title=ordwell baseline::ci/ordwell-allow.txt is missing in .: no finding is accepted "
            "(write it with ordwell --update-allow ci/ordwell-allow.txt)"
        ],
    },
    {
        "title": "a pull request from a fork uploads nothing and annotates the findings",
        "github": github("pull_request", fork=True),
        "env": {"ORDWELL_ALLOW": ""},
        "status": "1",
        "failed": ["Fail on findings"],
        "log": [ANNOTATION, "ordwell: 6 errors ("],
    },
    {
        "title": "a pull request from the repository itself uploads",
        "github": github("pull_request"),
        "setup": ["ordwell --update-allow ci/ordwell-allow.txt"],
        "status": "0",
        "results": lambda n: n == 0,
        "failed": [],
    },
    {
        "title": "a private repository without code scanning annotates, with the baseline's notice",
        "github": github(private=True),
        "setup": [
            "ordwell --update-allow ci/ordwell-allow.txt",
            "echo 'long-file crates/catalog/src/gone.rs' >>ci/ordwell-allow.txt",
        ],
        "status": "0",
        "failed": [],
        "log": [FIXED_NOTICE, "ordwell: ok"],
    },
    {
        "title": "a private repository that has code scanning uploads",
        "github": github(private=True),
        "vars": {"ORDWELL_CODE_SCANNING": "true"},
        "env": {"ORDWELL_ALLOW": ""},
        "status": "1",
        "results": lambda n: n > 0,
        "failed": ["Fail on findings"],
    },
    {
        "title": "a workspace in a subdirectory: its baseline and URIs from the repository's top",
        "subdirectory": "backend",
        "inputs": {"workspace": "backend"},
        "setup": ["ordwell --update-allow ci/ordwell-allow.txt", "sed -i '$d' ci/ordwell-allow.txt"],
        "status": "1",
        "results": lambda n: n == 1,
        "failed": ["Fail on findings"],
    },
    {
        "title": "a workspace in a subdirectory annotates with paths from the repository's top",
        "subdirectory": "backend",
        "inputs": {"workspace": "backend"},
        "github": github(private=True),
        "env": {"ORDWELL_ALLOW": ""},
        "status": "1",
        "failed": ["Fail on findings"],
        "log": ["::error file=backend/crates/"],
    },
    {
        "title": "a workspace folder that does not exist is an error: nothing is uploaded",
        "inputs": {"workspace": "nowhere\n::error::injected"},
        "status": "2",
        "failed": ["Fail on error"],
        "log": ["::error title=ordwell::the workspace folder nowhere%0A::error::injected does not exist"],
        "not in log": ["\n::error::injected"],
    },
    {
        "title": "an ordwell that cannot be found counts as an error",
        "no ordwell": True,
        "env": {"ORDWELL_ALLOW": ""},
        "status": "2",
        "failed": ["Fail on error"],
        "log": ["ordwell ended with status 127"],
    },
]


def run_scenario(scenario, ordwell, workflow, lint):
    problems = []
    contexts = {
        "github": scenario.get("github", github()),
        "vars": scenario.get("vars", {}),
        "inputs": scenario.get("inputs", {}),
        "runner": {"temp": "/tmp", "arch": "X64"},
    }
    job_env, steps = lint_steps(workflow, lint, contexts)
    with tempfile.TemporaryDirectory(prefix="ordwell-ci-") as temp:
        repo = os.path.join(temp, "repo")
        ws = os.path.join(repo, scenario.get("subdirectory", ""))
        shutil.copytree(os.path.join(ROOT, "examples", "shop"), ws)
        subprocess.run(["git", "init", "-q", repo], check=True)
        os.makedirs(os.path.join(repo, "ci"), exist_ok=True)
        shutil.copy(os.path.join(ROOT, "docs", "ci", "ordwell-ci.sh"), os.path.join(repo, "ci", "ordwell-ci.sh"))
        os.mkdir(os.path.join(temp, "home"))
        bin_dir = os.path.join(temp, "bin")
        os.mkdir(bin_dir)
        if not scenario.get("no ordwell"):
            os.symlink(ordwell, os.path.join(bin_dir, "ordwell"))
        for command in scenario.get("setup", []):
            env = {"PATH": f"{bin_dir}:/usr/bin:/bin", "HOME": os.path.join(temp, "home")}
            subprocess.run(["bash", "-ec", command], cwd=ws, env=env, check=True, capture_output=True)

        outputs, failed, uploaded, log = play(repo, bin_dir, job_env, steps, scenario.get("env", {}), contexts)
        status = outputs.get("ordwell", {}).get("status")
        if status != scenario["status"]:
            problems.append(f"the run step recorded status {status!r}, not {scenario['status']!r}")
        if failed != scenario["failed"]:
            problems.append(f"the steps that failed are {failed}, not {scenario['failed']}")
        for text in scenario.get("log", []):
            if text not in log:
                problems.append(f"the job's log lacks {text!r}")
        for text in scenario.get("not in log", []):
            if text in log:
                problems.append(f"the job's log holds {text!r}")
        if "results" in scenario:
            if len(uploaded) != 1:
                problems.append(f"{len(uploaded)} logs were uploaded, not 1")
            for path in uploaded:
                results = upload_problems(os.path.join(repo, path), repo)
                if isinstance(results, str) or not scenario["results"](results):
                    problems.append(f"the uploaded {path}: {results} results")
        else:
            if uploaded:
                problems.append(f"{uploaded} were uploaded")
            if os.path.exists(os.path.join(repo, "ordwell.sarif")):
                problems.append("ordwell.sarif was left behind")
        if problems:
            problems.append("the job's log:\n" + log)
    return problems


def main():
    ordwell = os.path.abspath(sys.argv[1])
    workflow, release, lint = load_jobs()
    failures = 0
    problems = release_problems(release, lint)
    if problems:
        failures += 1
        print("FAIL the release job")
        for problem in problems:
            print("  " + problem)
    for scenario in SCENARIOS:
        problems = run_scenario(scenario, ordwell, workflow, lint)
        if problems:
            failures += 1
            print(f"FAIL {scenario['title']}")
            for problem in problems:
                print("  " + problem)
    total = len(SCENARIOS) + 1
    print(f"ci recipe: {total - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
