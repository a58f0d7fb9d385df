#!/usr/bin/env bash
# Set-up, build and test for ordwell on Debian 12. Installs what is missing and
# can be run again at any time.
#
#   ./dev.sh example   build, then run ordwell on each example workspace
#   ./dev.sh test      build, check, then run every test (also under the sanitizers)
#   ./dev.sh build     install what is missing and build build/ordwell
#   ./dev.sh check     build, then check formatting, include direction and clang-tidy
#   ./dev.sh format    format the project's own C++ files in place
set -euo pipefail
cd "$(dirname "$0")"

# What the build and the tests need, as "test|Debian package": a command on
# the PATH or a file that must exist. Node.js may come from elsewhere with its
# own npm, so commands are tested rather than package names.
REQUIREMENTS=(
  "cmake|cmake"
  "ninja|ninja-build"
  "g++|g++"
  "python3|python3"
  "clang-format|clang-format"
  "clang-tidy|clang-tidy"
  "npm|npm"
  "/usr/include/toml++/toml.h|libtomlplusplus-dev"
  "/usr/include/nlohmann/json.hpp|nlohmann-json3-dev"
  "/usr/include/gtest/gtest.h|libgtest-dev"
  "/usr/include/jemalloc/jemalloc.h|libjemalloc-dev"
  "pre-commit|pre-commit"
  "/usr/lib/python3/dist-packages/yaml/__init__.py|python3-yaml"
  "dpkg-shlibdeps|dpkg-dev"
  "lexgrog|man-db"
  "lintian|lintian"
  "dot|graphviz"
  "chromium|chromium"
)

install_missing() {
  local missing=() requirement test package
  for requirement in "${REQUIREMENTS[@]}"; do
    test=${requirement%%|*}
    package=${requirement##*|}
    if [[ $test == /* ]]; then
      [ -e "$test" ] || missing+=("$package")
    else
      command -v "$test" >/dev/null || missing+=("$package")
    fi
  done
  if ((${#missing[@]})); then
    echo "installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq "${missing[@]}"
  fi
  # The grammar sources, and the tools only the tests use, come pinned from
  # the npm registry; each folder is reinstalled only when its lock file changed.
  local folder stamp
  for folder in third_party tests/tools; do
    stamp=$folder/node_modules/.ordwell-lock
    if ! cmp -s "$folder/package-lock.json" "$stamp"; then
      (cd "$folder" && npm ci --ignore-scripts --no-audit --no-fund)
      cp "$folder/package-lock.json" "$stamp"
    fi
  done
}

configure_and_build() {  # build directory, extra cmake arguments...
  local dir=$1
  shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir"
}

build_release() {
  configure_and_build build -DCMAKE_BUILD_TYPE=Release
}

# The project's own C++ files, NUL-separated; third_party/ and the build trees
# are left alone.
cxx_sources() {
  {
    find src tools tests/support -type f \( -name '*.h' -o -name '*.cc' -o -name '*.cpp' \) -print0
    find bench fuzz -maxdepth 1 -type f -name '*.cc' -print0
  } | sort -z
}

check_format() {
  local out
  out=$(cxx_sources | xargs -0 clang-format --dry-run --Werror 2>&1) && return
  # One line per file rather than every line that would change.
  sed -n 's|^\([^:]*\):[0-9]*:[0-9]*: error: code should be clang-formatted .*|\1: not formatted (./dev.sh format fixes it)|p' \
    <<<"$out" | uniq | grep . >&2 || echo "$out" >&2
  return 1
}

# clang-tidy on every translation unit under src/ and tools/, two at a time,
# with the compile commands of the Release tree. A file's output shows only when
# it fails.
check_tidy() {
  find src tools -type f \( -name '*.cc' -o -name '*.cpp' \) -print0 | sort -z |
    xargs -0 -r -n 1 -P 2 sh -c '
      out=$(clang-tidy --quiet --config-file=.clang-tidy -p build "$1" 2>&1) && exit 0
      printf "%s\n" "$out" | grep -v " warnings\? generated\.\$" >&2
      exit 1' clang-tidy
}

# Expects the Release tree to be built (clang-tidy reads build/compile_commands.json).
run_checks() {
  local failed=()
  check_format || failed+=(format)
  python3 tools/check_includes.py || failed+=(includes)
  python3 -m unittest discover -q -s tools -p check_includes_test.py || failed+=(include-checker-test)
  check_tidy || failed+=(clang-tidy)
  if ((${#failed[@]})); then
    echo "check failed: ${failed[*]}" >&2
    return 1
  fi
}

case "${1:-}" in
  build)
    install_missing
    build_release
    ;;
  example)
    install_missing
    build_release
    # One workspace per language; each shows every lint, so status 1
    # (findings) is what they are for.
    for workspace in examples/*/; do
      printf '== %s\n' "${workspace%/}"
      (cd "$workspace" && ../../build/ordwell) || [ $? -eq 1 ]
      echo
    done
    ;;
  check)
    install_missing
    build_release
    run_checks
    ;;
  format)
    install_missing
    cxx_sources | xargs -0 clang-format -i
    ;;
  test)
    install_missing
    build_release
    run_checks
    ctest --test-dir build --output-on-failure
    # The project's own code once more with AddressSanitizer and
    # UndefinedBehaviorSanitizer (the grammars stay unsanitised).
    configure_and_build build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORDWELL_SANITIZE=ON
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
      ctest --test-dir build-asan --output-on-failure
    ;;
  *)
    echo "usage: ./dev.sh example|test|build|check|format" >&2
    exit 2
    ;;
esac
