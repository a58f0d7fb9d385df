#!/usr/bin/env python3
"""Checks SARIF logs against what GitHub code scanning asks of an upload.

Beyond the schema (validate.js), an upload is refused or shows badly when a
result has no location, and it is matched to no file when a URI is not
relative to the repository's top. So, for each log:

- every result has at least one location with a physical artifact URI, and
  names a rule of the run by id and index;
- every URI is relative (no scheme, no leading "/"), and the file it names
  exists below the given repository top, once the URI is decoded and, when
  it names a base id, that base is the run's %SRCROOT% pointing at the top;
- every rule has help text and Markdown;
- the run stays inside GitHub's stated limits (25 000 results and rules per
  run, 1 000 locations and related locations per result).

    python3 tests/sarif/check_upload.py <repository top> <log.sarif>...

Prints one line per broken rule and the number of located results of each
log; exits 1 when anything is broken.
"""
import json
import os
import sys
import urllib.parse

LIMITS = {"results": 25000, "rules": 25000, "locations": 1000, "relatedLocations": 1000}


def problems_of(top, log):
    run = log["runs"][0]
    rules = run["tool"]["driver"].get("rules", [])
    bases = run.get("originalUriBaseIds", {})
    top_uri = "file://" + urllib.parse.quote(os.path.realpath(top).rstrip("/") + "/")
    for rule in rules:
        help_ = rule.get("help", {})
        if not help_.get("text") or not help_.get("markdown"):
            yield f"rule {rule.get('id')} has no help text and Markdown"
    if len(run["results"]) > LIMITS["results"] or len(rules) > LIMITS["rules"]:
        yield "more results or rules than GitHub takes in one run"

    def check_location(where, location):
        artifact = location.get("physicalLocation", {}).get("artifactLocation", {})
        uri = artifact.get("uri")
        if not uri:
            yield f"{where}: no artifact URI"
            return
        if urllib.parse.urlsplit(uri).scheme or uri.startswith("/"):
            yield f"{where}: URI {uri} is not relative"
        if "uriBaseId" in artifact:
            base = bases.get(artifact["uriBaseId"], {}).get("uri")
            if base is None or urllib.parse.unquote(base) != urllib.parse.unquote(top_uri):
                yield f"{where}: base {artifact['uriBaseId']} is {base}, not the top {top_uri}"
        if not os.path.isfile(os.path.join(top, urllib.parse.unquote(uri))):
            yield f"{where}: URI {uri} names no file below {top}"

    for n, result in enumerate(run["results"]):
        where = f"result {n} ({result.get('ruleId')})"
        index = result.get("ruleIndex")
        if index is None or index >= len(rules) or rules[index]["id"] != result.get("ruleId"):
            yield f"{where}: names no rule of the run"
        locations = result.get("locations", [])
        if not locations:
            yield f"{where}: no location"
        for name in ("locations", "relatedLocations"):
            if len(result.get(name, [])) > LIMITS[name]:
                yield f"{where}: more {name} than GitHub takes"
        for location in locations + result.get("relatedLocations", []):
            yield from check_location(where, location)


def main():
    top, logs = sys.argv[1], sys.argv[2:]
    broken = 0
    for path in logs:
        with open(path, encoding="utf-8") as f:
            log = json.load(f)
        problems = list(problems_of(top, log))
        results = log["runs"][0]["results"]
        located = sum(1 for result in results if result.get("locations"))
        print(f"{path}: {located} of {len(results)} results located")
        for problem in problems:
            print(f"  {problem}")
        broken += bool(problems)
    return 1 if broken else 0


if __name__ == "__main__":
    sys.exit(main())
