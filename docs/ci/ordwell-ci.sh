#!/usr/bin/env bash
# Runs ordwell in a CI job: the SARIF log goes to a file for code scanning,
# the text report to the job's log, and the exit status to a step output,
# so that the job can upload the log whatever the result and fail after it.
#
#   ordwell-ci.sh <sarif file> [ordwell words...]
#
# ORDWELL_ALLOW, when set and not empty, names the baseline that ordwell
# reads with --allow. ordwell's status (0 nothing remains, 1 findings
# remain, 2 error; anything else, such as ordwell missing, counts as 2) is
# printed and written as status=<n> to $GITHUB_OUTPUT when that is set. The
# SARIF file is left only when it holds a complete log (status 0 or 1). The
# script itself ends with status 0 unless it is called wrongly.
set -uo pipefail
if [ $# -lt 1 ]; then
  echo "usage: ordwell-ci.sh <sarif file> [ordwell words...]" >&2
  exit 2
fi
sarif=$1
shift
words=("$@")
if [ -n "${ORDWELL_ALLOW:-}" ]; then
  words+=(--allow "$ORDWELL_ALLOW")
fi

status=0
ordwell "${words[@]}" --sarif >"$sarif" || status=$?
if [ "$status" -eq 0 ] || [ "$status" -eq 1 ]; then
  # The text report for the log: the findings with their drawings, and the
  # note that baseline entries are now fixed, which the SARIF log leaves out.
  report=$(ordwell "${words[@]}")
  printf '%s\n' "$report"
  fixed=$(grep -m 1 ' are now fixed (run `' <<<"$report" || true)
  if [ -n "$fixed" ]; then
    echo "::notice title=ordwell baseline::${fixed#note: }"
  fi
else
  echo "ordwell ended with status $status" >&2
  rm -f "$sarif"
  status=2
fi
echo "ordwell status: $status"
if [ -n "${GITHUB_OUTPUT:-}" ]; then
  echo "status=$status" >>"$GITHUB_OUTPUT"
fi
