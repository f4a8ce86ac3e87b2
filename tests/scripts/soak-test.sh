#!/bin/sh
# The soak: nine minutes of game time on one seed play a whole run and start the next one with
# no crash and exit 0; a program that crashes or that the sanitizer reports fails the soak, and
# bad arguments are refused. Usage: soak-test.sh path/to/soak.sh path/to/bazubazu
set -eu
soak="$1"
program="$2"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "FAIL: $*"
  cat "$tmp/out" 2>/dev/null || true
  exit 1
}
# The figure after `name` on the line of seed 1.
figure() { sed -n "s/^seed 1:.* $1 \([0-9][0-9]*\).*/\1/p" "$tmp/out"; }

SOAK_PROGRAM="$program" SOAK_DIR="$tmp/real" SAMPLE=1 JOBS=1 sh "$soak" 0.15 1 >"$tmp/out" 2>&1 || fail "the soak of the game failed"
[ "$(figure crashes)" = 0 ] || fail "a crash was counted"
[ "$(figure reports)" = 0 ] || fail "a sanitizer report was counted"
[ "$(figure runs)" -ge 1 ] || fail "no run ended"
[ "$(($(figure wins) + $(figure gameOvers)))" -ge 1 ] || fail "no run was won or lost"
[ "$(figure started)" -ge 2 ] || fail "the next run did not start after the first"
grep -q "soak: run 2 started" "$tmp/real/seed-1.log" || fail "the game's log has no second run"
grep -q "^seed 1:.*VmRSS [0-9][0-9]* -> [0-9][0-9]* MB" "$tmp/out" || fail "no memory figures"
grep -q "^total: crashes 0, sanitizer reports 0, runs [1-9]" "$tmp/out" || fail "no total line"

# Stand-ins for the game: one that dies of a signal, one that the sanitizer stops, one that
# ends with a leak report after its totals.
fake() {
  printf '#!/bin/sh\necho "[info] soak: run 1 started at 1.6 s, heap 15.9 MB"\nsleep 1\n%s\n' "$2" >"$tmp/$1"
  chmod +x "$tmp/$1"
}
fake crash 'kill -SEGV $$'
fake stopped 'echo "==7==ERROR: AddressSanitizer: heap-use-after-free on address 0x1"; exit 1'
fake leak 'echo "[info] soak: runs 1, wins 1, gameOvers 0, stuck 0, catches 0, started 2"
echo "==7==ERROR: LeakSanitizer: detected memory leaks"; exit 23'
for case in "crash crashes 1 reports 0" "stopped crashes 0 reports 1" "leak crashes 0 reports 1"; do
  set -- $case
  if SOAK_PROGRAM="$tmp/$1" SOAK_DIR="$tmp/$1.logs" SAMPLE=1 sh "$soak" 0.01 1 >"$tmp/out" 2>&1; then
    fail "the soak passed a program that ends with a $1"
  fi
  [ "$(figure crashes)" = "$3" ] || fail "$1: crashes is not $3"
  [ "$(figure reports)" = "$5" ] || fail "$1: sanitizer reports is not $5"
done

for args in "" "three" "0" "1 x"; do
  code=0
  SOAK_PROGRAM="$program" sh "$soak" $args >"$tmp/out" 2>&1 || code=$?
  [ "$code" = 2 ] || fail "\"soak.sh $args\" did not exit 2"
done
echo "ok"
