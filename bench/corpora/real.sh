#!/usr/bin/env bash
# Installs real sources to benchmark on and writes corpora/real.list ("name
# path" per line) for bench/run. Needs root (or sudo) for apt-get; bench/run
# itself does not.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

RUST_CRATES=(librust-regex-dev librust-serde-dev librust-syn-dev librust-tokio-dev librust-cargo-dev)
GO_PACKAGES=(golang-github-spf13-cobra-dev golang-golang-x-tools-dev golang-google-genproto-dev)
PYTHON_PACKAGES=(python3-requests python3-rich python3-django python3-sympy)
NPM_PACKAGES=(rxjs@7.8.1 zod@3.23.8 typescript@5.9.3)

$sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends \
  "${RUST_CRATES[@]}" "${GO_PACKAGES[@]}" "${PYTHON_PACKAGES[@]}"
mkdir -p "$here/npm"
(cd "$here/npm" && npm install --ignore-scripts --no-audit --no-fund --no-save "${NPM_PACKAGES[@]}" >/dev/null)

list="$here/real.list"
: > "$list"
for crate in regex serde syn tokio cargo; do
  dir=$(ls -d /usr/share/cargo/registry/"$crate"-[0-9]* 2>/dev/null | sort -V | tail -1)
  [ -n "$dir" ] && echo "rust-$crate $dir" >> "$list"
done
for dir in /usr/share/gocode/src/github.com/spf13/cobra /usr/share/gocode/src/golang.org/x/tools \
  /usr/share/gocode/src/google.golang.org/genproto; do
  [ -d "$dir" ] && echo "go-$(basename "$dir") $dir" >> "$list"
done
# Each Python package is copied into a project of its own, so that its
# absolute imports (`from django.db import models`) name a package of the
# workspace, as in the package's own repository.
for pkg in requests rich django sympy; do
  src=/usr/lib/python3/dist-packages/$pkg
  [ -d "$src" ] || continue
  dest=$here/python/$pkg
  rm -rf "$dest"
  mkdir -p "$dest"
  cp -r "$src" "$dest/$pkg"
  find "$dest" -name __pycache__ -prune -exec rm -rf {} +
  printf '[project]\nname = "%s"\n' "$pkg" > "$dest/pyproject.toml"
  echo "python-$pkg $dest" >> "$list"
done
for pkg in rxjs zod typescript; do
  echo "npm-$pkg $here/npm/node_modules/$pkg" >> "$list"
done
cat "$list"
