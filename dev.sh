#!/usr/bin/env bash
# Set-up, build and test for ordwell on Debian 12. Installs what is missing and
# can be run again at any time.
#
#   ./dev.sh example   build, then run ordwell on the bundled example workspace
#   ./dev.sh test      build, then run every test (also under the sanitizers)
#   ./dev.sh build     install what is missing and build build/ordwell
set -euo pipefail
cd "$(dirname "$0")"

# What the build needs, as "test|Debian package": a command on the PATH or a
# file that must exist. Node.js may come from elsewhere with its own npm, so
# commands are tested rather than package names.
REQUIREMENTS=(
  "cmake|cmake"
  "ninja|ninja-build"
  "g++|g++"
  "python3|python3"
  "npm|npm"
  "/usr/include/toml++/toml.h|libtomlplusplus-dev"
  "/usr/include/nlohmann/json.hpp|nlohmann-json3-dev"
  "/usr/include/gtest/gtest.h|libgtest-dev"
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
  # The grammar sources come pinned from the npm registry; reinstall only when
  # the lock file changed.
  local stamp=third_party/node_modules/.ordwell-lock
  if ! cmp -s third_party/package-lock.json "$stamp"; then
    (cd third_party && npm ci --ignore-scripts --no-audit --no-fund)
    cp third_party/package-lock.json "$stamp"
  fi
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

case "${1:-}" in
  build)
    install_missing
    build_release
    ;;
  example)
    install_missing
    build_release
    (cd examples/shop && ../../build/ordwell) || [ $? -eq 1 ]
    ;;
  test)
    install_missing
    build_release
    ctest --test-dir build --output-on-failure
    # The project's own code once more with AddressSanitizer and
    # UndefinedBehaviorSanitizer (the grammars stay unsanitised).
    configure_and_build build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORDWELL_SANITIZE=ON
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
      ctest --test-dir build-asan --output-on-failure
    ;;
  *)
    echo "usage: ./dev.sh example|test|build" >&2
    exit 2
    ;;
esac
