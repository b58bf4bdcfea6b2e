#!/usr/bin/env bash
# Builds Release and runs every benchmark with its peer in the same run, on an Xvfb
# display, then prints the ratios. Not part of ./test.sh: benchmarks are never timed tests.
#   ZARVIK_BENCH_BUILD        build folder (default build-bench in the repository)
#   ZARVIK_BENCH_REPETITIONS  fresh processes per start-up figure (default 15)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ZARVIK_BENCH_BUILD:-$root/build-bench}"
repetitions="${ZARVIK_BENCH_REPETITIONS:-15}"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZARVIK_GUI=ON -DZARVIK_BENCH=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target startup_bench game_bench odds_bench chart_bench trainer_bench \
    record_bench views_bench review_bench bankroll_bench bankroll_window_bench

echo "== Machine: $(nproc) cores; load before: $(cut -d' ' -f1-3 /proc/loadavg)"
# The real X platform on a virtual server: frames really go to a display. No sound device.
# -noreset: the server would otherwise reset after each launched program leaves it, and every
# start-up figure would include the next launch's wait for that reset.
unset QT_QPA_PLATFORM
export SDL_AUDIODRIVER=dummy
export XDG_RUNTIME_DIR="$out/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
xvfb-run -a -s "-noreset -screen 0 1024x768x24" bash -c '
  set -e
  "$1/bench/startup_bench" --benchmark_repetitions="$3" --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true --benchmark_out="$2/startup.json" --benchmark_out_format=json
  "$1/bench/game_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_out="$2/game.json" --benchmark_out_format=json
  "$1/bench/views_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_out="$2/views.json" --benchmark_out_format=json
' run "$build" "$out" "$repetitions"
"$build/bench/odds_bench" --benchmark_out="$out/odds.json" --benchmark_out_format=json
# The strategy chart maker: in process, as zarvik-odds strategy, and its charts' returns.
"$build/bench/chart_bench" --benchmark_out="$out/chart.json" --benchmark_out_format=json
# Bankrolls: zarvik-odds bankroll as a fresh process (at most 2 s and 256 MB) beside
# zarvik-odds return, and the window's questions from kept tables (within 200 ms).
"$build/bench/bankroll_bench" --benchmark_out="$out/bankroll.json" --benchmark_out_format=json
# The bankroll window: from a changed input or table to its new figures, on real threads.
"$build/bench/bankroll_window_bench" --benchmark_out="$out/bankroll_window.json" --benchmark_out_format=json
# The advice of a deal, from its last face shown to the advice window's text.
"$build/bench/trainer_bench" --benchmark_out="$out/trainer.json" --benchmark_out_format=json
# The record of mistakes at 10,000 lines: its read (at most 20 ms) beside a bare read of its bytes.
"$build/bench/record_bench" --benchmark_out="$out/record.json" --benchmark_out_format=json
# The review, the drill and the chart window on the game's side; the review's table on the
# platform's side is in views_bench.
"$build/bench/review_bench" --benchmark_out="$out/review.json" --benchmark_out_format=json

echo
echo "== Ratios ($(nproc) cores; load after: $(cut -d' ' -f1-3 /proc/loadavg))"
python3 "$root/bench/report_ratios.py" "$out/startup.json" "$out/game.json" "$out/record.json" "$out/views.json" "$out/odds.json"
