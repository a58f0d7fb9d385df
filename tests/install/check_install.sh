#!/usr/bin/env bash
# Installs a built tree into a temporary prefix and runs the program from
# there; reads the installed manual page back through man; then builds the
# Debian package, checks its fields and files and that lintian finds no
# error or warning in it, unpacks it and runs the program from the unpacked
# tree too. The package is built away from the source tree, wherever cpack
# starts.
#
#   tests/install/check_install.sh <build dir> <version>
set -euo pipefail
build=$(realpath "$1")
version=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

fail() {
  echo "install: $*" >&2
  exit 1
}

# The version line of an installed program, which must be the project's.
check_version() {  # program
  local said
  said=$("$1" --version) || fail "$1 --version ended with status $?"
  [ "$said" = "ordwell $version" ] || fail "$1 --version printed '$said', not 'ordwell $version'"
}

# Runs a command quietly; shows what it printed when it fails.
quietly() {
  local status=0
  "$@" >"$out/log" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    cat "$out/log" >&2
    fail "$* ended with status $status"
  fi
}

quietly cmake --install "$build" --prefix "$out/prefix"
check_version "$out/prefix/bin/ordwell"

# The manual page: man must read its name line and render it without
# warnings, and it must list every flag the usage text names.
page=$out/prefix/share/man/man1/ordwell.1.gz
[ -f "$page" ] || fail "no compressed manual page at share/man/man1/ordwell.1.gz"
lexgrog "$page" | grep -q '"ordwell - ' || fail "man cannot read the page's name line: $(lexgrog "$page" 2>&1)"
MANWIDTH=80 man --warnings -l "$page" >"$out/man.txt" 2>"$out/man.err"
[ ! -s "$out/man.err" ] || fail "man warns about the page: $(cat "$out/man.err")"
flags=$("$out/prefix/bin/ordwell" --help | grep -o -- '--[a-z][a-z-]*' | sort -u)
[ -n "$flags" ] || fail "the usage text names no flags"
for flag in $flags; do
  grep -q -- "$flag" "$out/man.txt" || fail "the manual page does not mention $flag"
done

# The Debian package, made as the documentation says, from the folder cpack
# is started in: nothing may land there.
mkdir "$out/start"
(cd "$out/start" && quietly cpack -G DEB --config "$build/CPackConfig.cmake")
[ -z "$(ls -A "$out/start")" ] || fail "cpack left $(ls -A "$out/start" | tr '\n' ' ')in the folder it ran in"
debs=("$build/package"/*.deb)
[ ${#debs[@]} -eq 1 ] || fail "cpack made ${#debs[@]} packages"
deb=${debs[0]}
[ "$(basename "$deb")" = "ordwell_${version}_$(dpkg --print-architecture).deb" ] ||
  fail "unexpected package file name $(basename "$deb")"
field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = ordwell ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)'"
[[ $(field Maintainer) == *'<'*'@'*'>' ]] || fail "Maintainer '$(field Maintainer)' has no address"
[[ $(field Depends) == *libc6* && $(field Depends) == *libstdc++6* ]] ||
  fail "Depends '$(field Depends)' misses the C or C++ runtime"
dpkg-deb --contents "$deb" | awk '{print $6}' | sort >"$out/contents"
for path in ./usr/bin/ordwell ./usr/share/man/man1/ordwell.1.gz ./usr/share/doc/ordwell/copyright \
  ./usr/share/doc/ordwell/changelog.gz; do
  grep -qx -- "$path" "$out/contents" || fail "the package lacks $path"
done
# Debian's own checks of a package: errors (E:) and warnings (W:) fail.
command -v lintian >/dev/null || fail "lintian is missing (./dev.sh installs it)"
lintian --tag-display-limit 0 "$deb" >"$out/lintian.txt" 2>&1 || true
if grep -E '^[EW]: ' "$out/lintian.txt" >&2; then
  fail "lintian finds errors or warnings in $(basename "$deb")"
fi
dpkg-deb -x "$deb" "$out/unpacked"
check_version "$out/unpacked/usr/bin/ordwell"
echo "install: prefix, manual page and $(basename "$deb") good"
