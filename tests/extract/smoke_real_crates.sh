#!/bin/sh
# Smoke test of Rust extraction over real code: extracts every .rs file of the
# crates Debian installed under the cargo registry (librust-*-dev packages)
# with a sanitizer build of ordwell-dump. Passes when no run crashes or fails
# and nothing is written to standard error (no sanitizer report).
#
#   tests/extract/smoke_real_crates.sh [build directory] [registry]
#
# The build directory defaults to build-asan, made with
#   cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORDWELL_SANITIZE=ON
set -eu

build=${1:-build-asan}
registry=${2:-/usr/share/cargo/registry}
dump=$build/ordwell-dump

if [ ! -x "$dump" ]; then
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
