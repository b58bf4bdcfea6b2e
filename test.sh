#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless: the main build with the
# real-window tests, the same suite under AddressSanitizer and UndefinedBehaviorSanitizer,
# and a short fuzz run. Exits non-zero on any failure.
set -euo pipefail
ZARVIK_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$ZARVIK_ROOT/scripts/setup.sh"

ensure_packages
export QT_QPA_PLATFORM=offscreen
export SDL_AUDIODRIVER=dummy
jobs="$(nproc)"

echo "== Sanitizer build (AddressSanitizer, UndefinedBehaviorSanitizer, leak check at exit)"
build_project "$ZARVIK_ROOT/build-asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZARVIK_SANITIZE=ON -DZARVIK_GUI=OFF -DZARVIK_BENCH=OFF
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$ZARVIK_ROOT/build-asan" --output-on-failure -j "$jobs" --timeout 900 >"$ZARVIK_ROOT/build-asan/ctest.log" 2>&1 ||
  { tail -n 60 "$ZARVIK_ROOT/build-asan/ctest.log"; exit 1; }
tail -n 3 "$ZARVIK_ROOT/build-asan/ctest.log"

if command -v clang++ >/dev/null; then
  echo "== Fuzzing, bounded"
  ZARVIK_FUZZ_BUILD="$ZARVIK_ROOT/build-fuzz" "$ZARVIK_ROOT/tests/fuzz/run_fuzzers.sh" "$ZARVIK_ROOT" 10
fi

echo "== Main build, and every test: the real-window ones two at a time, each on its own X server"
build_project "$ZARVIK_ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
status=0
ctest --test-dir "$ZARVIK_ROOT/build" --output-on-failure -j "$jobs" --timeout 600 -LE e2e \
  >"$ZARVIK_ROOT/build/ctest-unit.log" 2>&1 || status=1
grep -E "tests passed|tests failed|FAILED|Failed|\*\*\*" "$ZARVIK_ROOT/build/ctest-unit.log" || true
ctest --test-dir "$ZARVIK_ROOT/build" --output-on-failure -j 2 --timeout 600 -L e2e || status=1
exit "$status"
