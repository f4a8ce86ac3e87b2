#!/bin/sh
# Runs every benchmark program of a Release build and prints, after each, its table of ours,
# raw, ratio and allocations. Logic runs pinned to one core, drawing to two (with Mesa's
# rasteriser held to two threads), as on a phone; medians of a few repetitions, taken in a
# shuffled order so that a pair's two sides share the machine's ups and downs.
# Usage: bench/run-all.sh [build-folder] [logic-core] [two-drawing-cores]
#   e.g. bench/run-all.sh build-bench 3 4,5     (REPS=5 MIN_TIME=0.5 to steady a loaded machine)
set -eu
cd "$(dirname "$0")/.."
dir="${1:-build}"
core="${2:-0}"
draw="${3:-0,1}"
reps="${REPS:-3}"
min_time="${MIN_TIME:-0.3}"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
export LP_NUM_THREADS="${LP_NUM_THREADS:-2}"
echo "load before the run: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
for program in "$dir"/bench/bench_*; do
  name=$(basename "$program")
  [ "$name" = bench_memory_report ] && continue
  case "$name" in bench_render_*) cores="$draw" ;; *) cores="$core" ;; esac
  echo "### $name (cores $cores)"
  taskset -c "$cores" "$program" --benchmark_repetitions="$reps" --benchmark_min_time="$min_time" \
    --benchmark_report_aggregates_only=true --benchmark_enable_random_interleaving=true | sed -n '/^benchmark (times in us)/,$p'
done
echo "load after the run: $(cut -d' ' -f1-3 /proc/loadavg)"
