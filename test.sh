#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless: the whole suite under
# AddressSanitizer and UndefinedBehaviorSanitizer, a short fuzz run, then the whole suite
# on the main build. Exits non-zero on any failure.
set -euo pipefail
ZARVIK_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$ZARVIK_ROOT/scripts/setup.sh"

ensure_packages
export QT_QPA_PLATFORM=offscreen
export SDL_AUDIODRIVER=dummy
jobs="$(nproc)"
status=0

# Every test of a build folder: the real-window ones two at a time, each on its own X
# server, after the rest. Extra arguments select tests.
run_suite() {
  local folder="$1"
  shift
  ctest --test-dir "$folder" --output-on-failure -j "$jobs" --timeout 900 -LE e2e "$@" >"$folder/ctest-unit.log" 2>&1 ||
    status=1
  grep -E "tests passed|tests failed|\*\*\*|Failed  " "$folder/ctest-unit.log" || true
  ctest --test-dir "$folder" --output-on-failure -j 2 --timeout 900 -L e2e "$@" || status=1
}

echo "== Sanitizer build: AddressSanitizer, UndefinedBehaviorSanitizer, leaks checked at exit"
build_project "$ZARVIK_ROOT/build-asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZARVIK_SANITIZE=ON -DZARVIK_BENCH=OFF
# Killing the program on purpose says nothing about memory, and is too slow here.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1
export LSAN_OPTIONS="suppressions=$ZARVIK_ROOT/tests/lsan.supp:print_suppressions=0"
run_suite "$ZARVIK_ROOT/build-asan" -E crash_safety
unset ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS

if command -v clang++ >/dev/null; then
  echo "== Fuzzing, bounded"
  ZARVIK_FUZZ_BUILD="$ZARVIK_ROOT/build-fuzz" "$ZARVIK_ROOT/tests/fuzz/run_fuzzers.sh" "$ZARVIK_ROOT" 10 || status=1
fi

echo "== Main build and every test"
build_project "$ZARVIK_ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
run_suite "$ZARVIK_ROOT/build"
exit "$status"
