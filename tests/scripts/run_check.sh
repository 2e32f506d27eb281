#!/usr/bin/env bash
# Checks scripts/run: usage: run_check.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
root=$1
export TOLVANE_BUILD_DIR=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TOLVANE_BUS_DIR=$work/bus
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM XDG_RUNTIME_DIR
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# A UTF-8 program (no byte-order mark) in a folder of its own, run from
# elsewhere: its accents arrive whole, and CHAIN finds the file beside it.
mkdir -p "$work/prog"
printf 'PRINT "caf\xc3\xa9 "; LEN("\xc3\xa9")\nCHAIN "next"\n' > "$work/prog/first.bas"
printf 'PRINT "chained"\nTERMINATE\n' > "$work/prog/next.bas"
out=$(cd / && "$root/scripts/run" "$work/prog/first.bas" 2>"$work/err")
status=$?
[ "$status" -eq 0 ] || fail "status $status"
expected=$(printf 'caf\xc3\xa9 1\nchained')
[ "$out" = "$expected" ] || fail "printed: $out"
grep -q "XDG_RUNTIME_DIR" "$work/err" && fail "a warning about XDG_RUNTIME_DIR: $(cat "$work/err")"

# SIGTERM stops the program at once: the script, the client and the
# interpreter end, and no window is left on the bus.
printf 'PRINT "waiting"\nLABEL L\nL:\nWAIT 100\nGOTO L\n' > "$work/prog/wait.bas"
"$root/scripts/run" "$work/prog/wait.bas" > "$work/out" 2>&1 &
run=$!
for _ in $(seq 200); do
  grep -q waiting "$work/out" && break
  sleep 0.1
done
grep -q waiting "$work/out" || fail "the waiting program did not start: $(cat "$work/out")"
kill -TERM "$run"
ended=""
for _ in $(seq 100); do
  if ! kill -0 "$run" 2>/dev/null; then ended=1; break; fi
  sleep 0.1
done
[ -n "$ended" ] || { fail "scripts/run did not end on SIGTERM"; kill -KILL "$run"; }
wait "$run"
status=$?
[ "$status" -eq 143 ] || fail "status $status after SIGTERM"
left=$(ls "$TOLVANE_BUS_DIR" 2>/dev/null)
[ -z "$left" ] || fail "left on the bus: $left"

[ "$failures" -eq 0 ] && echo "scripts/run: all checks passed"
exit $((failures > 0))
