#!/bin/sh
# A soak: the bot plays whole runs back to back (--soak) headless under AddressSanitizer and
# UBSan, for HOURS hours of simulated game time on each seed, several seeds at once. Prints per
# seed and in total: crashes, sanitizer reports, the resident memory (VmRSS) and the game's own
# heap as the first run starts, as the second does and as the last does, runs, wins, game overs, stuck
# runs and catches. Exits 1 on a crash or a sanitizer report, 2 on bad arguments. Under
# AddressSanitizer the resident memory climbs by up to its quarantine (256 MB unless ASAN_OPTIONS
# say otherwise: freed blocks are held back to catch late uses) before it levels off; the heap
# figure is what the game itself holds. A Release program (SOAK_PROGRAM) shows the plain memory.
# Usage: scripts/soak.sh HOURS [SEEDS...]          (seeds 1 2 3 when none are given)
# Environment: BUILD      build folder (default build-asan, configured as ./run-tests does with
#                         BAZU_SANITIZE=1, built if needed through scripts/build.sh)
#              JOBS       seeds played at once, and build jobs (default 3)
#              SOAK_PROGRAM  a built bazubazu to use as it is, without building (the tests)
#              SOAK_DIR   where the logs go (default a new folder under /tmp, kept)
#              SAMPLE     seconds between memory samples (default 5)
set -eu
cd "$(dirname "$0")/.."
usage() { echo "usage: scripts/soak.sh HOURS [SEEDS...]   (HOURS of simulated time per seed, e.g. 3 or 0.1)" >&2; exit 2; }
[ $# -ge 1 ] || usage
hours="$1"
shift
case "$hours" in '' | *[!0-9.]* | *.*.* | .) usage ;; esac
seconds=$(awk -v h="$hours" 'BEGIN { printf "%.0f", h * 3600 }')
[ "$seconds" -gt 0 ] || usage
[ $# -gt 0 ] || set -- 1 2 3
for seed in "$@"; do
  case "$seed" in '' | *[!0-9]*) echo "soak: seed \"$seed\" is not a whole number" >&2; usage ;; esac
done
jobs="${JOBS:-3}"
sample="${SAMPLE:-5}"

if [ -n "${SOAK_PROGRAM:-}" ]; then
  program="$SOAK_PROGRAM"
else
  build="${BUILD:-build-asan}"
  JOBS="$jobs" TARGET=bazubazu scripts/build.sh "$build" -DCMAKE_BUILD_TYPE=Debug -DBAZU_SANITIZE=ON -DBAZU_BENCH=OFF
  program="$build/app/bazubazu"
fi
[ -x "$program" ] || { echo "soak: no program at $program" >&2; exit 2; }

dir="${SOAK_DIR:-$(mktemp -d /tmp/bazu-soak.XXXXXX)}"
mkdir -p "$dir"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
echo "soak: $hours h ($seconds s) of game time per seed on seeds $*, $jobs at once; logs in $dir"

kb() { awk -v k="$2" '$1 == k":" { print $2 }' "/proc/$1/status" 2>/dev/null || true; }

# One seed: plays, samples its memory while it runs, and leaves seed-S.log, seed-S.rss
# ("seconds VmRSS-kB VmHWM-kB" lines, from the first run's start) and seed-S.exit.
play() {
  seed="$1"
  log="$dir/seed-$seed.log"
  rss="$dir/seed-$seed.rss"
  rm -f "$dir/seed-$seed.prefs.json" "$rss"
  "$program" --headless --soak --seed "$seed" --seconds "$seconds" --prefs "$dir/seed-$seed.prefs.json" >"$log" 2>&1 &
  pid=$!
  began=$(date +%s)
  while kill -0 "$pid" 2>/dev/null; do
    if grep -q "soak: run 1 started" "$log" 2>/dev/null; then
      now=$(kb "$pid" VmRSS)
      [ -n "$now" ] && echo "$(($(date +%s) - began)) $now $(kb "$pid" VmHWM)" >>"$rss"
    fi
    sleep "$sample"
  done
  code=0
  wait "$pid" || code=$?
  echo "$code" >"$dir/seed-$seed.exit"
}

running=0
for seed in "$@"; do
  play "$seed" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait
    running=0
  fi
done
wait

# The figures of one seed: "crash reports rssStart rssEnd rssPeak heapStart heapSecond heapEnd runs wins gameOvers stuck
# catches started wall" (the heap as runs start: the first, the second, the last; the first run loads the fonts).
figures() {
  seed="$1"
  log="$dir/seed-$seed.log"
  code=$(cat "$dir/seed-$seed.exit")
  reports=$(grep -cE "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:" "$log" || true)
  # A crash: ended by a signal, by a failing exit, or before its totals.
  crash=0
  [ "$code" -ne 0 ] && crash=1
  grep -q "soak: runs " "$log" || crash=1
  [ "$reports" -gt 0 ] && [ "$code" -ne 0 ] && [ "$code" -le 128 ] && crash=0  # the sanitizer's own exit
  awk -v crash="$crash" -v reports="$reports" '
    FILENAME ~ /\.rss$/ { if (!n++) start = $2; end = $2; if ($3 > peak) peak = $3; next }
    /soak: run [0-9]+ started/ {
      h = $0; sub(/.*heap /, "", h); sub(/ MB.*/, "", h)
      if (heapStart == "") heapStart = h; else if (heapSecond == "") heapSecond = h
      heapEnd = h
    }
    /soak: runs / {
      s = $0; sub(/.*soak: /, "", s); gsub(/,/, "", s); split(s, f, " ")
      for (i = 1; i < 12; i += 2) t[f[i]] = f[i + 1]
    }
    /^bazubazu: .* wall time/ { w = $0; sub(/ s wall time.*/, "", w); sub(/.*game time, /, "", w); wall = w }
    END {
      printf "%d %d %.0f %.0f %.0f %s %s %s %d %d %d %d %d %d %s\n", crash, reports, start / 1024, end / 1024, peak / 1024,
             heapStart == "" ? "-" : heapStart, heapSecond == "" ? "-" : heapSecond, heapEnd == "" ? "-" : heapEnd,
             t["runs"], t["wins"], t["gameOvers"],
             t["stuck"], t["catches"], t["started"], wall == "" ? "-" : wall
    }' "$dir/seed-$seed.rss" "$log" 2>/dev/null
}

: >"$dir/summary.txt"
for seed in "$@"; do
  [ -f "$dir/seed-$seed.rss" ] || : >"$dir/seed-$seed.rss"
  figures "$seed" | {
    read -r crash reports rssStart rssEnd rssPeak heapStart heapSecond heapEnd runs wins gameOvers stuck catches started wall
    printf "seed %s: crashes %s, sanitizer reports %s, VmRSS %s -> %s MB (peak %s), heap %s -> %s MB (%s at run 2), runs %s, wins %s, gameOvers %s, stuck %s, catches %s, started %s, wall %s s\n" \
      "$seed" "$crash" "$reports" "$rssStart" "$rssEnd" "$rssPeak" "$heapStart" "$heapEnd" "$heapSecond" "$runs" "$wins" \
      "$gameOvers" "$stuck" "$catches" "$started" "$wall"
  } | tee -a "$dir/summary.txt"
done
awk '{
  gsub(/,/, "")
  for (i = 3; i < NF; i++) if ($i ~ /^(crashes|reports|runs|wins|gameOvers|stuck|catches|started)$/) sum[$i] += $(i + 1)
}
END {
  printf "total: crashes %d, sanitizer reports %d, runs %d, wins %d, gameOvers %d, stuck %d, catches %d, started %d\n",
         sum["crashes"], sum["reports"], sum["runs"], sum["wins"], sum["gameOvers"], sum["stuck"], sum["catches"], sum["started"]
  exit (sum["crashes"] + sum["reports"] > 0) ? 1 : 0
}' "$dir/summary.txt"
