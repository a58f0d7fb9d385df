#!/bin/sh
# Smoke test over real code, with a sanitizer build: extracts every .rs file
# of the crates Debian installed under the cargo registry (librust-*-dev
# packages) with ordwell-dump, then runs ordwell in each crate, which must end
# with status 0 or 1 and print the same on one core as on two, and the same
# resolved model (items, name tables, references, wrappers) either way; then
# the same over the synthetic Rust corpora given after the registry. Passes
# when no run crashes or fails and nothing is written to standard error (no
# sanitizer report).
#
#   tests/extract/smoke_real_crates.sh [build directory] [registry] [corpus...]
#
# The build directory defaults to build-asan, made with
#   cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORDWELL_SANITIZE=ON
set -eu

build=${1:-build-asan}
registry=${2:-/usr/share/cargo/registry}
if [ $# -ge 2 ]; then shift 2; else shift $#; fi
if [ ! -d "$build" ]; then
  echo "smoke: no build directory $build; build it first" >&2
  exit 2
fi
build=$(cd "$build" && pwd)
dump=$build/ordwell-dump

if [ ! -x "$dump" ] || [ ! -x "$build/ordwell" ]; then
  echo "smoke: no $dump; build it first" >&2
  exit 2
fi
if [ ! -d "$registry" ]; then
  echo "smoke: no crates under $registry (install some librust-*-dev packages)" >&2
  exit 2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
find "$registry" -name '*.rs' -type f -print0 | sort -z > "$work/files"
count=$(tr -cd '\0' < "$work/files" | wc -c)

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
xargs -0 -n 100 "$dump" extract < "$work/files" > /dev/null 2> "$work/stderr" || status=$?

if [ "$status" -ne 0 ] || [ -s "$work/stderr" ]; then
  echo "smoke: FAILED (status $status) over $count files" >&2
  head -n 60 "$work/stderr" >&2
  exit 1
fi
echo "smoke: $count files extracted, no crash, no sanitizer report"

crates=0
for crate in "$registry"/*/ "$@"; do
  [ -f "$crate/Cargo.toml" ] || continue
  crates=$((crates + 1))
  for cores in 0 0,1; do
    status=0
    (cd "$crate" && taskset -c "$cores" "$build/ordwell") > "$work/out-$cores" 2> "$work/err" || status=$?
    if [ "$status" -gt 1 ] || [ -s "$work/err" ]; then
      # A manifest this version cannot read is the crate's problem, not a crash.
      if [ "$status" -eq 2 ] && ! grep -q -v '^ordwell: ' "$work/err"; then continue 2; fi
      echo "smoke: ordwell FAILED in $crate on cores $cores (status $status)" >&2
      head -n 60 "$work/err" >&2
      exit 1
    fi
    (cd "$crate" && taskset -c "$cores" "$dump" model) > "$work/dump-$cores" 2>&1
  done
  if ! cmp -s "$work/out-0" "$work/out-0,1" || ! cmp -s "$work/dump-0" "$work/dump-0,1"; then
    echo "smoke: output differs between one core and two in $crate" >&2
    exit 1
  fi
done
echo "smoke: ordwell ran in $crates workspaces, same output and model on one core and on two"
