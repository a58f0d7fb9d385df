#!/usr/bin/env bash
# Runs ordwell --sarif over workspaces that give every kind of result (none,
# located by a root file or by a first file, circles with related locations) and validates
# each log against the SARIF 2.1.0 schema and against what code scanning asks
# of an upload (check_upload.py), also for a workspace in a subdirectory of a
# git repository. Logs broken on purpose must fail the same checks, so they
# cannot pass vacuously.
#
#   tests/sarif/check_schema.sh <ordwell binary>
set -euo pipefail
ordwell=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
tools=$root/tests/tools
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# A workspace of its own for what the fixtures lack: a wide directory that no
# root file stands for and a long file whose name needs encoding.
mkdir -p "$out/ws/odd/src/bin"
printf '[package]\nname = "odd"\n' >"$out/ws/odd/Cargo.toml"
printf '#[path = "caf\xc3\xa9 long.rs"]\nmod long;\n' >"$out/ws/odd/src/lib.rs"
seq 1 2001 | sed 's/.*/\/\/ line &/' >"$out/ws/odd/src/café long.rs"
for i in $(seq -w 1 16); do printf 'fn main() {}\n' >"$out/ws/odd/src/bin/tool$i.rs"; done

# A repository whose workspace is its backend/ folder.
mkdir -p "$out/repo"
git init -q "$out/repo" 2>/dev/null || mkdir "$out/repo/.git"
cp -R "$root/tests/e2e/fixtures/two-module-cycles" "$out/repo/backend"

workspaces=(
  "$root/examples/shop"
  "$out/repo/backend"
  "$root/tests/e2e/fixtures/two-module-cycles"
  "$root/tests/e2e/fixtures/long-files"
  "$root/tests/e2e/fixtures/single-crate"
  "$out/ws/odd"
)
logs=()
for ws in "${workspaces[@]}"; do
  log=$out/$(basename "$ws").sarif
  # The top of the git work tree the workspace lies in, if any: this
  # project's own, for the fixtures of a checked-out source tree.
  top=$(git -C "$ws" rev-parse --show-toplevel 2>/dev/null) || top=$ws
  status=0
  (cd "$ws" && HOME=$out NO_COLOR=1 "$ordwell" --sarif) >"$log" || status=$?
  if [ "$status" -gt 1 ]; then
    echo "ordwell --sarif in $ws ended with status $status" >&2
    exit 1
  fi
  logs+=("$log")
  python3 "$here/check_upload.py" "$top" "$log" >"$out/upload.txt" || {
    cat "$out/upload.txt" >&2
    exit 1
  }
done
grep -q '"relatedLocations"' "$out/two-module-cycles.sarif"
grep -q '"uri": "src/caf%C3%A9%20long.rs"' "$out/odd.sarif"
grep -q '"uri": "backend/src/a.rs"' "$out/backend.sarif"

node "$here/validate.js" "$tools" "${logs[@]}"

# The broken log: a result without its message.
python3 - "$out/two-module-cycles.sarif" "$out/broken.sarif" <<'PY'
import json, sys
log = json.load(open(sys.argv[1]))
del log["runs"][0]["results"][0]["message"]
json.dump(log, open(sys.argv[2], "w"))
PY
if node "$here/validate.js" "$tools" "$out/broken.sarif" >/dev/null; then
  echo "the validator accepted a result without a message" >&2
  exit 1
fi

# Logs code scanning would refuse or could not match: each must be caught.
python3 - "$out/backend.sarif" "$out" <<'PY'
import copy, json, sys
log = json.load(open(sys.argv[1]))
def broken(name, change):
    bad = copy.deepcopy(log)
    change(bad["runs"][0])
    json.dump(bad, open(f"{sys.argv[2]}/unlocated-{name}.sarif", "w"))
broken("result", lambda run: run["results"][0].pop("locations"))
broken("help", lambda run: run["tool"]["driver"]["rules"][2].pop("help"))
def workspace_relative(run):
    for location in run["results"][0]["locations"]:
        artifact = location["physicalLocation"]["artifactLocation"]
        artifact["uri"] = artifact["uri"].removeprefix("backend/")
broken("uri", workspace_relative)
PY
for bad in "$out"/unlocated-*.sarif; do
  if python3 "$here/check_upload.py" "$out/repo" "$bad" >/dev/null; then
    echo "the upload check accepted $(basename "$bad")" >&2
    exit 1
  fi
done
echo "sarif: ${#logs[@]} logs valid"
