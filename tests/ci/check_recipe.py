#!/usr/bin/env python3
"""Plays the GitHub Actions recipe of docs/ci/ against the bundled example.

Reads docs/ci/github-actions.yml and lays out a copy of examples/shop as the
checked-out repository, with docs/ci/ordwell-ci.sh at ci/ordwell-ci.sh where
the recipe says to copy it. Then it plays the job's steps after the checkout
as the runner would: each `if` is evaluated from the step outputs so far
(a step without `always()` runs only while no step has failed), each `run`
script goes to `bash -e` in the repository with the job's environment and a
fresh $GITHUB_OUTPUT file. The upload step is not run: where its condition
holds, the file it would upload must be a valid SARIF 2.1.0 log
(tests/sarif/validate.js).

Each scenario checks the status the run step records, whether the log is
uploaded, which steps fail the job, and the baseline notice.

    python3 tests/ci/check_recipe.py <ordwell binary>

Needs PyYAML (Debian's python3-yaml) and the tools in tests/tools.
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
    r"\s*(?:(?P<output>steps\.[\w-]+\.outputs\.[\w-]+)|'(?P<text>[^']*)'"
    r"|(?P<call>(?:always|success|failure)\(\))|(?P<op>==|!=|&&|\|\||!|\(|\)))"
)


def condition(expression, outputs, failed):
    """The value of a step's `if`, for the expressions the recipe uses."""
    if expression is None:
        return not failed
    words, at = [], 0
    expression = expression.strip()
    while at < len(expression):
        match = TOKEN.match(expression, at)
        if not match:
            raise SystemExit(f"check_recipe.py: cannot evaluate `{expression}`")
        at = match.end()
        if match["output"]:
            _, step, _, name = match["output"].split(".")
            words.append(repr(outputs.get(step, {}).get(name, "")))
        elif match["text"] is not None:
            words.append(repr(match["text"]))
        elif match["call"]:
            words.append({"always()": "True", "success()": f"{not failed}", "failure()": f"{failed}"}[match["call"]])
        else:
            words.append({"&&": "and", "||": "or", "!": "not"}.get(match["op"], match["op"]))
    value = eval(" ".join(words), {"__builtins__": {}})  # only the words made above
    if not re.search(r"\b(always|failure)\(\)", expression):
        value = value and not failed
    return bool(value)


def job_steps():
    with open(WORKFLOW, encoding="utf-8") as f:
        workflow = yaml.safe_load(f)
    (job,) = workflow["jobs"].values()
    steps = job["steps"]
    checkout = [i for i, step in enumerate(steps) if step.get("uses", "").startswith("actions/checkout@")]
    if len(checkout) != 1:
        raise SystemExit("check_recipe.py: the job has no single checkout step")
    env = {**workflow.get("env", {}), **job.get("env", {})}
    return {name: str(value) for name, value in env.items()}, steps[checkout[0] + 1 :]


def play(ws, bin_dir, job_env, steps, overrides):
    """Runs the steps; returns (outputs, failed step names, uploaded files, log)."""
    outputs, failed, uploaded, log = {}, [], [], []
    for number, step in enumerate(steps):
        name = step.get("name", f"step {number}")
        if not condition(step.get("if"), outputs, bool(failed)):
            continue
        if "uses" in step:
            if not step["uses"].startswith(UPLOAD):
                raise SystemExit(f"check_recipe.py: no stand-in for the action {step['uses']}")
            uploaded.append(step["with"]["sarif_file"])
            continue
        output_file = os.path.join(ws, "..", f"output-{number}")
        open(output_file, "w").close()
        script = os.path.join(ws, "..", f"step-{number}.sh")
        with open(script, "w", encoding="utf-8") as f:
            f.write(step["run"])
        env = {"PATH": f"{bin_dir}:/usr/bin:/bin", "HOME": os.path.join(ws, "..", "home"), "LANG": "C.UTF-8"}
        env.update(job_env)
        env.update({k: str(v) for k, v in step.get("env", {}).items()})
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


def results_of(path):
    """The number of results of a valid SARIF log, or an error text."""
    tools = os.path.join(ROOT, "tests", "tools")
    proc = subprocess.run(
        ["node", os.path.join(ROOT, "tests", "sarif", "validate.js"), tools, path], capture_output=True, text=True
    )
    if proc.returncode != 0:
        return f"not valid SARIF: {proc.stdout}{proc.stderr}"
    with open(path, encoding="utf-8") as f:
        return len(json.load(f)["runs"][0]["results"])


# Each scenario: what is done in the repository first, the environment the
# job gets instead of the recipe's, and what must come of it.
SCENARIOS = [
    {
        "title": "without a baseline the findings fail the job after the upload",
        "env": {"ORDWELL_ALLOW": ""},
        "status": "1",
        "results": lambda n: n > 0,
        "failed": ["Fail on findings"],
        "log": "error[module-cycle]",
    },
    {
        "title": "a baseline that covers every finding passes and uploads an empty log",
        "setup": ["ordwell --update-allow ci/ordwell-allow.txt"],
        "status": "0",
        "results": lambda n: n == 0,
        "failed": [],
        "log": "ordwell: ok",
        "no notice": True,
    },
    {
        "title": "a baseline entry that no longer matches passes with a notice",
        "setup": [
            "ordwell --update-allow ci/ordwell-allow.txt",
            "echo 'long-file crates/catalog/src/gone.rs' >>ci/ordwell-allow.txt",
        ],
        "status": "0",
        "results": lambda n: n == 0,
        "failed": [],
        "log": "::notice title=ordwell baseline::1 allowed entry in ci/ordwell-allow.txt are now fixed "
        "(run `ordwell --update-allow ci/ordwell-allow.txt` to tighten it)",
    },
    {
        "title": "a missing baseline is an error: nothing is uploaded",
        "status": "2",
        "failed": ["Fail on error"],
        "log": "ordwell: ci/ordwell-allow.txt: No such file or directory",
    },
    {
        "title": "an ordwell that cannot be found counts as an error",
        "no ordwell": True,
        "env": {"ORDWELL_ALLOW": ""},
        "status": "2",
        "failed": ["Fail on error"],
        "log": "ordwell ended with status 127",
    },
]


def run_scenario(scenario, ordwell, job_env, steps):
    problems = []
    with tempfile.TemporaryDirectory(prefix="ordwell-ci-") as temp:
        ws = os.path.join(temp, "repo")
        shutil.copytree(os.path.join(ROOT, "examples", "shop"), ws)
        os.makedirs(os.path.join(ws, "ci"))
        shutil.copy(os.path.join(ROOT, "docs", "ci", "ordwell-ci.sh"), os.path.join(ws, "ci", "ordwell-ci.sh"))
        os.mkdir(os.path.join(temp, "home"))
        bin_dir = os.path.join(temp, "bin")
        os.mkdir(bin_dir)
        if not scenario.get("no ordwell"):
            os.symlink(ordwell, os.path.join(bin_dir, "ordwell"))
        for command in scenario.get("setup", []):
            env = {"PATH": f"{bin_dir}:/usr/bin:/bin", "HOME": os.path.join(temp, "home")}
            subprocess.run(["bash", "-ec", command], cwd=ws, env=env, check=True, capture_output=True)

        outputs, failed, uploaded, log = play(ws, bin_dir, job_env, steps, scenario.get("env", {}))
        status = outputs.get("ordwell", {}).get("status")
        if status != scenario["status"]:
            problems.append(f"the run step recorded status {status!r}, not {scenario['status']!r}")
        if failed != scenario["failed"]:
            problems.append(f"the steps that failed are {failed}, not {scenario['failed']}")
        if scenario["log"] not in log:
            problems.append(f"the job's log lacks {scenario['log']!r}")
        if scenario.get("no notice") and "::notice" in log:
            problems.append("the job's log has a notice")
        if "results" in scenario:
            if len(uploaded) != 1:
                problems.append(f"{len(uploaded)} logs were uploaded, not 1")
            for path in uploaded:
                results = results_of(os.path.join(ws, path))
                if isinstance(results, str) or not scenario["results"](results):
                    problems.append(f"the uploaded {path}: {results} results")
        else:
            if uploaded:
                problems.append(f"{uploaded} were uploaded")
            if os.path.exists(os.path.join(ws, "ordwell.sarif")):
                problems.append("ordwell.sarif was left behind")
        if problems:
            problems.append("the job's log:\n" + log)
    return problems


def main():
    ordwell = os.path.abspath(sys.argv[1])
    job_env, steps = job_steps()
    failures = 0
    for scenario in SCENARIOS:
        problems = run_scenario(scenario, ordwell, job_env, steps)
        if problems:
            failures += 1
            print(f"FAIL {scenario['title']}")
            for problem in problems:
                print("  " + problem)
    print(f"ci recipe: {len(SCENARIOS) - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
