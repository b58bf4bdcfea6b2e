#!/usr/bin/env bash
# A long fuzz campaign, not part of ./test.sh: builds every libFuzzer target with
# AddressSanitizer and UndefinedBehaviorSanitizer, runs each for a given number of
# executions on a scratch copy of its committed corpus, then merges what each found back
# into tests/fuzz/corpus/<target>, keeping only inputs that add coverage. Crashes stop
# nothing else: each target's inputs that fail go to the artifacts folder, and the
# script exits non-zero when there are any.
#
# Usage: run_campaign.sh [executions per target] [parallel targets] [target ...]
#   Defaults: 10000000 executions, every target (or those named, as pcx_fuzzer) at once. The build goes to
#   $ZARVIK_FUZZ_BUILD, else build-fuzz; logs and failing inputs to <build>/campaign/.
#   Run it with nice on a shared machine: nice -n 10 tests/fuzz/run_campaign.sh
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/../.." && pwd)
runs=${1:-10000000}
parallel=${2:-0}
build_dir=${ZARVIK_FUZZ_BUILD:-$source_dir/build-fuzz}
fuzz_dir=$source_dir/tests/fuzz
source "$fuzz_dir/target_flags.sh"
out=$build_dir/campaign
mkdir -p "$out"

targets=("${@:3}")
if [ ${#targets[@]} -eq 0 ]; then
    for source in "$fuzz_dir"/*_fuzzer.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi
[ "$parallel" -gt 0 ] || parallel=${#targets[@]}

CC=clang CXX=clang++ cmake -S "$source_dir" -B "$build_dir" -G Ninja \
    -DZARVIK_FUZZ=ON -DZARVIK_GUI=OFF -DZARVIK_BENCH=OFF >/dev/null
cmake --build "$build_dir" -j"$(nproc)" --target "${targets[@]}"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/zarvik-campaign-XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# One target: its runs on a scratch corpus, then a merge into the committed one.
campaign() {
    local target=$1 stem=${1%_fuzzer}
    local corpus=$scratch/$stem committed=$fuzz_dir/corpus/$stem
    mkdir -p "$corpus" "$committed"
    cp -R "$committed/." "$corpus/"
    local status=0 flags
    mapfile -t flags < <(fuzz_target_flags "$fuzz_dir" "$stem")
    (cd "$scratch" && "$build_dir/fuzz/$target" "${flags[@]}" -runs="$runs" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$out/$target-" "$corpus") >"$out/$target.log" 2>&1 || status=$?
    (cd "$scratch" && "$build_dir/fuzz/$target" -merge=1 -timeout=10 -rss_limit_mb=2048 \
        "$committed" "$corpus") >"$out/$target-merge.log" 2>&1 || status=$?
    echo "run_campaign: $target: $(grep -E '^#[0-9]+[[:space:]]+DONE' "$out/$target.log" | tail -1 || echo 'no DONE line')," \
        "exit $status"
    return "$status"
}

failed=()
pids=()
names=()
for target in "${targets[@]}"; do
    campaign "$target" &
    pids+=($!)
    names+=("$target")
    # No more than the asked number at once.
    while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do sleep 5; done
done
for i in "${!pids[@]}"; do
    wait "${pids[$i]}" || failed+=("${names[$i]}")
done

if [ ${#failed[@]} -gt 0 ]; then
    echo "run_campaign: failures in ${failed[*]}; logs and inputs in $out" >&2
    exit 1
fi
echo "run_campaign: ${targets[*]} ran $runs executions each without a finding; logs in $out"
