#!/usr/bin/env bash
# Whole-program speed of the interpreter beside yabasic and bwbasic: the same
# two programs in the three languages, timed from start to end, reported as
# statements per second. Run by hand (not by CI): bench/flow_peers.sh
# Installs yabasic and bwbasic (Debian packages) when they are missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TOLVANE_BUILD_DIR:-$root/build}
"$root/scripts/build" --target tolvane tolvane-send >/dev/null

missing=()
command -v yabasic >/dev/null || missing+=(yabasic)
command -v bwbasic >/dev/null || missing+=(bwbasic)
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen TOLVANE_BUS_DIR="$work/bus"

N=1000000   # passes of the assignments loop
M=1000      # sides of the nested sum
# Statements executed: the loop runs 4 per pass (3 assignments and NEXT), the
# nested sum 2 per inner pass (the sum and NEXT) and 2 per outer pass.
loop_statements=$((4 * N))
sum_statements=$((2 * M * M + 2 * M))

cat > "$work/loop.bas" <<TOL
DIM K%, X, S\$, A\$, I%
A\$ = "ab"
FOR I% = 1 TO $N
  K% = K% + 3
  X = X * 1.000001 + 0.5
  S\$ = A\$ + "xy"
NEXT I%
TERMINATE
TOL
cat > "$work/sum.bas" <<TOL
DIM I%, J%, S
FOR I% = 1 TO $M
  FOR J% = 1 TO $M
    S = S + J%
  NEXT J%
NEXT I%
TERMINATE
TOL
cat > "$work/loop.yab" <<YAB
a\$="ab"
for i=1 to $N
  k=k+3
  x=x*1.000001+0.5
  s\$=a\$+"xy"
next i
YAB
cat > "$work/sum.yab" <<YAB
for i=1 to $M
  for j=1 to $M
    s=s+j
  next j
next i
YAB
cat > "$work/loop.bwb" <<BWB
A\$="ab"
FOR I=1 TO $N
K=K+3
X=X*1.000001+0.5
S\$=A\$+"xy"
NEXT I
SYSTEM
BWB
cat > "$work/sum.bwb" <<BWB
FOR I=1 TO $M
FOR J=1 TO $M
S=S+J
NEXT J
NEXT I
SYSTEM
BWB

seconds() {  # command... : wall time in seconds
  local t0 t1
  t0=$(date +%s.%N)
  "$@" >/dev/null 2>&1 </dev/null
  t1=$(date +%s.%N)
  awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }'
}
rate() { awk -v n="$1" -v t="$2" 'BEGIN { printf "%.2f", n / t / 1000000 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

# Start-up and the wait for the interpreter's first timer tick are measured
# with an empty program and taken off.
echo TERMINATE > "$work/empty.bas"
: > "$work/empty.yab"
echo SYSTEM > "$work/empty.bwb"
t0=$(seconds "$build/tools/send/tolvane-send" -t 600000 "$work/empty.bas" "$build/src/app/tolvane")
y0=$(seconds yabasic "$work/empty.yab")
b0=$(seconds bwbasic "$work/empty.bwb")
less() { awk -v a="$1" -v b="$2" 'BEGIN { d = a - b; if (d < 0.001) d = 0.001; print d }'; }

printf '| program | tolvane | yabasic | bwbasic | tolvane / yabasic | tolvane / bwbasic |\n'
printf '|---|---|---|---|---|---|\n'
for p in loop sum; do
  count=$loop_statements
  [ $p = sum ] && count=$sum_statements
  t=$(seconds "$build/tools/send/tolvane-send" -t 600000 "$work/$p.bas" "$build/src/app/tolvane")
  y=$(seconds yabasic "$work/$p.yab")
  b=$(seconds bwbasic "$work/$p.bwb")
  t=$(less "$t" "$t0"); y=$(less "$y" "$y0"); b=$(less "$b" "$b0")
  rt=$(rate "$count" "$t"); ry=$(rate "$count" "$y"); rb=$(rate "$count" "$b")
  printf '| %s | %s M/s | %s M/s | %s M/s | %s | %s |\n' "$p" "$rt" "$ry" "$rb" \
    "$(ratio "$rt" "$ry")" "$(ratio "$rt" "$rb")"
done
