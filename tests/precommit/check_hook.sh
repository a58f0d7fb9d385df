#!/usr/bin/env bash
# Runs the shipped pre-commit hook with Debian's pre-commit in a throwaway
# git repository: a commit that adds a long file is refused, the commit of
# the shortened file goes through, and each commit runs ordwell once over
# the whole workspace, with no file names.
#
# The hook comes from a throwaway hook repository holding this project's
# .pre-commit-hooks.yaml as it is, pinned by `rev` like any hook repository,
# and then from the local hook that docs/README.md shows.
#
#   tests/precommit/check_hook.sh <ordwell binary>
set -euo pipefail
ordwell=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

fail() {
  echo "pre-commit hook: $*" >&2
  exit 1
}

# A clean git and pre-commit set-up of its own, whatever the machine has.
export HOME=$out/home PRE_COMMIT_HOME=$out/cache GIT_CONFIG_NOSYSTEM=1
export GIT_AUTHOR_NAME=test GIT_AUTHOR_EMAIL=test@example.invalid
export GIT_COMMITTER_NAME=test GIT_COMMITTER_EMAIL=test@example.invalid
mkdir -p "$HOME" "$out/bin"
git config --global init.defaultBranch main

# ordwell on the PATH, through a wrapper that logs each run's words.
calls=$out/calls
: >"$calls"
cat >"$out/bin/ordwell" <<EOF
#!/bin/sh
echo "run in \$PWD with \$# words: \$*" >>"$calls"
exec "$ordwell" "\$@"
EOF
chmod +x "$out/bin/ordwell"
export PATH=$out/bin:$PATH

hooks=$out/hooks
git init -q "$hooks"
cp "$root/.pre-commit-hooks.yaml" "$hooks/"
git -C "$hooks" add .pre-commit-hooks.yaml
git -C "$hooks" commit -q -m hooks
rev=$(git -C "$hooks" rev-parse HEAD)

# A commit of a long file is refused, its fix accepted, with ordwell run once
# per commit; for one .pre-commit-config.yaml text.
play() {  # title, folder name, configuration
  ws=$out/ws-$2
  git init -q "$ws"
  cd "$ws"
  printf '%s\n' "$3" >.pre-commit-config.yaml
  : >"$calls"
  printf '[package]\nname = "app"\nversion = "0.1.0"\n' >Cargo.toml
  mkdir src
  printf 'mod big;\nmod small;\n' >src/lib.rs
  printf 'pub fn small() {}\n' >src/small.rs
  seq 1 2001 | sed 's|.*|// line &|' >src/big.rs
  git add .pre-commit-config.yaml
  git commit -q --no-verify -m "pre-commit configuration"
  pre-commit install >/dev/null

  git add .
  status=0
  git commit -q -m "a long file" >"$out/refused" 2>&1 || status=$?
  [ "$status" -ne 0 ] || fail "$1: the commit of a 2001-line file went through"
  grep -q 'error\[long-file\]: `src/big.rs` is long: it has 2001 lines, more than 2000' "$out/refused" ||
    fail "$1: the refused commit does not show the long-file finding: $(cat "$out/refused")"
  [ "$(git rev-list --count HEAD)" -eq 1 ] || fail "$1: the refused commit was made"

  seq 1 2000 | sed 's|.*|// line &|' >src/big.rs
  git add src/big.rs
  git commit -q -m "a file of 2000 lines" >"$out/accepted" 2>&1 ||
    fail "$1: the commit of the shortened file was refused: $(cat "$out/accepted")"
  [ "$(git rev-list --count HEAD)" -eq 2 ] || fail "$1: the accepted commit is missing"

  # Four files went into the first commit and one into the second; ordwell ran
  # once for each, in the repository's top folder, with no words.
  expected="run in $ws with 0 words: "
  [ "$(cat "$calls")" = "$expected"$'\n'"$expected" ] ||
    fail "$1: ordwell ran otherwise than once per commit without words: $(cat "$calls")"
  echo "pre-commit hook, $1: refused the long file, accepted the fix, one run per commit"
}

play "hook repository" hooked "repos:
  - repo: $hooks
    rev: $rev
    hooks:
      - id: ordwell"

# The local hook that docs/README.md shows, which needs no hook repository.
local_config=$(awk '/^```yaml$/ { inside = 1; next } /^```$/ { inside = 0 } inside' "$root/docs/README.md")
grep -q 'repo: local' <<<"$local_config" || fail "docs/README.md shows no local hook"
play "local hook of the docs" local "$local_config"
