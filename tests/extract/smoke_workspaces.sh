#!/bin/sh
# Smoke test over real workspaces of any language, with a sanitizer build:
# in each workspace ordwell must end with status 0 or 1 and print nothing on
# standard error (no sanitizer report), and print the same report and the
# same resolved model (`ordwell-dump model`) on one core as on two and on
# every core. Every source file the run discovers is also extracted on its
# own.
#
#   tests/extract/smoke_workspaces.sh [build directory] workspace...
#
# The build directory defaults to build-asan, made with
#   cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORDWELL_SANITIZE=ON
set -eu

build=${1:-build-asan}
[ $# -ge 1 ] && shift
build=$(cd "$build" && pwd)
dump=$build/ordwell-dump
if [ ! -x "$dump" ] || [ ! -x "$build/ordwell" ]; then
  echo "smoke: no $dump; build it first" >&2
  exit 2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

fail() {
  echo "smoke: $1" >&2
  head -n 60 "$work/err" >&2
  exit 1
}

workspaces=0
files=0
for workspace in "$@"; do
  workspaces=$((workspaces + 1))
  every=0-$(($(nproc) - 1))
  for cores in 0 0,1 "$every"; do
    status=0
    (cd "$workspace" && taskset -c "$cores" "$build/ordwell") > "$work/out-$cores" 2> "$work/err" || status=$?
    if [ "$status" -gt 1 ] || [ -s "$work/err" ]; then
      fail "ordwell FAILED in $workspace on cores $cores (status $status)"
    fi
    (cd "$workspace" && taskset -c "$cores" "$dump" model) > "$work/dump-$cores" 2> "$work/err" ||
      fail "ordwell-dump model FAILED in $workspace on cores $cores"
  done
  for cores in 0,1 "$every"; do
    if ! cmp -s "$work/out-0" "$work/out-$cores" || ! cmp -s "$work/dump-0" "$work/dump-$cores"; then
      echo "smoke: output differs between cores 0 and $cores in $workspace" >&2
      exit 1
    fi
  done
  # Each discovered file once more on its own, as the extractors see it.
  (cd "$workspace" && "$dump" files) | sed -n 's/^file \([^ ]*\) .*/\1/p' > "$work/list"
  count=$(wc -l < "$work/list")
  files=$((files + count))
  (cd "$workspace" && tr '\n' '\0' < "$work/list" | xargs -0 -r -n 100 "$dump" extract) \
    > /dev/null 2> "$work/err" || fail "extraction FAILED in $workspace"
  [ -s "$work/err" ] && fail "extraction reported on standard error in $workspace"
done
echo "smoke: $workspaces workspaces, $files files: no crash, no sanitizer report," \
  "the same report and model on one core, on two and on all"
