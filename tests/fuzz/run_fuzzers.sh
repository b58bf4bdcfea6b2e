#!/usr/bin/env bash
# Builds every libFuzzer target with clang and runs each for a bounded time on a scratch
# copy of its seed corpus. Exits non-zero when a build fails or any fuzzer finds a crash.
#
# Usage: run_fuzzers.sh [source folder] [seconds per fuzzer]
#   The build goes to $ZARVIK_FUZZ_BUILD, else <source folder>/build-fuzz.
set -euo pipefail

source_dir=$(cd "${1:-$(dirname "$0")/../..}" && pwd)
seconds=${2:-${ZARVIK_FUZZ_SECONDS:-10}}
build_dir=${ZARVIK_FUZZ_BUILD:-$source_dir/build-fuzz}
fuzz_dir=$source_dir/tests/fuzz
source "$fuzz_dir/target_flags.sh"

shopt -s nullglob
sources=("$fuzz_dir"/*_fuzzer.cpp)
if [ ${#sources[@]} -eq 0 ]; then
    echo "run_fuzzers: no fuzzers in $fuzz_dir" >&2
    exit 1
fi
targets=()
for source in "${sources[@]}"; do
    targets+=("$(basename "$source" .cpp)")
done

CC=clang CXX=clang++ cmake -S "$source_dir" -B "$build_dir" -G Ninja \
    -DZARVIK_FUZZ=ON -DZARVIK_GUI=OFF -DZARVIK_BENCH=OFF >/dev/null
cmake --build "$build_dir" -j"$(nproc)" --target "${targets[@]}"

# New inputs that a fuzzer finds go to the scratch copy, so the committed corpus never changes.
scratch=$(mktemp -d "${TMPDIR:-/tmp}/zarvik-fuzz-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
artifacts=$build_dir/fuzz-artifacts
mkdir -p "$artifacts"

failed=()
for target in "${targets[@]}"; do
    stem=${target%_fuzzer}
    corpus=$scratch/$stem
    mkdir -p "$corpus"
    if [ -d "$fuzz_dir/corpus/$stem" ]; then
        cp -R "$fuzz_dir/corpus/$stem/." "$corpus/"
    fi
    mapfile -t flags < <(fuzz_target_flags "$fuzz_dir" "$stem")
    echo "run_fuzzers: $target for ${seconds}s"
    if ! (cd "$scratch" && "$build_dir/fuzz/$target" "${flags[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
            -print_final_stats=1 -artifact_prefix="$artifacts/$target-" "$corpus"); then
        failed+=("$target")
    fi
done

if [ ${#failed[@]} -gt 0 ]; then
    echo "run_fuzzers: failures in ${failed[*]}; inputs in $artifacts" >&2
    exit 1
fi
echo "run_fuzzers: ${targets[*]} ran ${seconds}s each without a crash"
