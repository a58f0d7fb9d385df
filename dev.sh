#!/usr/bin/env bash
# Set-up, build and test for ordwell on Debian 12. Installs what is missing and
# can be run again at any time.
#
#   ./dev.sh example   build, then run ordwell on the bundled example workspace
#   ./dev.sh test      build, then run every test (also under the sanitizers)
#   ./dev.sh build     install what is missing and build build/ordwell
set -euo pipefail
cd "$(dirname "$0")"

APT_PACKAGES=(cmake ninja-build g++ make python3 nodejs npm
              libtomlplusplus-dev nlohmann-json3-dev libgtest-dev)

install_missing() {
  local missing=()
  for package in "${APT_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
      || missing+=("$package")
  done
  if ((${#missing[@]})); then
    echo "installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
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
