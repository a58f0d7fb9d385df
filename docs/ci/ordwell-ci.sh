#!/usr/bin/env bash
# Runs ordwell once in a CI job: with code scanning, the SARIF log goes to a
# file for the upload; without, the findings go to the job's log as GitHub
# Actions annotations, which show on the pull request's lines. The exit
# status goes to a step output, so that the job can upload the log whatever
# the result and fail after it.
#
#   ordwell-ci.sh <sarif file> [ordwell words...]
#
# Read from the environment:
#   ORDWELL_WORKSPACE      the folder ordwell checks (default: the current one)
#   ORDWELL_ALLOW          the baseline ordwell reads with --allow, relative to
#                          that folder; empty for none. A baseline that does not
#                          exist counts as none, with a notice.
#   ORDWELL_CODE_SCANNING  "true" to write the SARIF log; anything else writes
#                          annotations instead.
# ordwell's status (0 nothing remains, 1 findings remain, 2 error; anything
# else, such as ordwell missing, counts as 2) is printed and written as
# status=<n> to $GITHUB_OUTPUT when that is set, and sarif=<file> too when
# the file holds a complete log. The script itself ends with status 0 unless
# it is called wrongly.
set -uo pipefail
if [ $# -lt 1 ]; then
  echo "usage: ordwell-ci.sh <sarif file> [ordwell words...]" >&2
  exit 2
fi
name=$1
sarif=$1
shift
case $sarif in
  /*) ;;
  *) sarif=$PWD/$sarif ;;
esac
rm -f "$sarif"
words=("$@")
workspace=${ORDWELL_WORKSPACE:-.}
allow=${ORDWELL_ALLOW:-}

# A text as a workflow command's message: "%", carriage returns and line
# feeds escaped, so that a folder's name cannot start a command of its own.
message() {
  local text=${1//%/%25}
  text=${text//$'\r'/%0D}
  printf '%s' "${text//$'\n'/%0A}"
}

status=0
if ! cd -- "$workspace" 2>/dev/null; then
  echo "::error title=ordwell::$(message "the workspace folder $workspace does not exist")"
  status=2
elif [ -n "$allow" ] && [ ! -e "$allow" ]; then
  echo "::notice title=ordwell baseline::$(message "$allow is missing in $workspace: no finding is accepted (write it with ordwell --update-allow $allow)")"
elif [ -n "$allow" ]; then
  words+=(--allow "$allow")
fi

if [ "$status" -eq 0 ]; then
  if [ "${ORDWELL_CODE_SCANNING:-}" = true ]; then
    ordwell "${words[@]}" --sarif >"$sarif" || status=$?
  else
    # The annotations, then the baseline's notice and the summary line.
    ordwell "${words[@]}" --github || status=$?
  fi
  if [ "$status" -ne 0 ] && [ "$status" -ne 1 ]; then
    echo "ordwell ended with status $status" >&2
    status=2
  fi
fi
if [ "$status" -eq 2 ]; then
  rm -f "$sarif"
fi
echo "ordwell status: $status"
if [ -n "${GITHUB_OUTPUT:-}" ]; then
  echo "status=$status" >>"$GITHUB_OUTPUT"
  if [ -s "$sarif" ]; then
    echo "sarif=$name" >>"$GITHUB_OUTPUT"
  fi
fi
