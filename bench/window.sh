#!/usr/bin/env bash
# The game's window against a bare SDL window, in one Xvfb display started here. Prints FIGURE
# lines as the benchmark binaries do. Usage: bench/window.sh BUILD_DIR [SECONDS]
#   window-cpu-vs-bare-present       fresh save: CPU seconds of the game / of bare_present
#   window-busy-cpu-vs-bare-present  50 floors, 200 estates, boosters at level 100, the three
#                                    boosters and both profit periods running, traffic
#   window-busy-frame-ms-p99         the busy window's frame work time, 99th percentile
#   window-busy-frame-cpu-ms-p99     the same in processor time (without waits for a core)
#   window-cpu-vs-bare-software-present, window-busy-cpu-vs-bare-software-present
#                                    the same against a bare window on SDL's software renderer
#   window-hidden-cpu-share          share of one core while the window is unmapped
#   start-200-estates-ms             process start to the first frame shown, busy save
#   start-200-vs-fresh               the same / a fresh save's
set -euo pipefail
build=${1:?build folder}
seconds=${2:-20}
game="$build/app/estateblock"
bare="$build/bench/bare_present"
size=540x960
fps=60
for tool in Xvfb xdotool python3; do
  command -v "$tool" >/dev/null || { echo "== window: skipped ($tool missing; bash scripts/install-deps)"; exit 0; }
done
[ -x "$game" ] && [ -x "$bare" ] || { echo "== window: skipped (build $game and $bare first)"; exit 0; }

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$work/display")"
export SDL_AUDIODRIVER=dummy
tick=$(getconf CLK_TCK)

# CPU seconds (user + system) of a command run to its end.
cpu_of() {
  local t
  t=$( { TIMEFORMAT='%U %S'; time "$@" >"$work/out" 2>>"$work/log"; } 2>&1)
  awk -v t="$t" 'BEGIN { split(t, a, " "); print a[1] + a[2] }'
}
# CPU seconds of a running process so far.
cpu_now() { awk -v tick="$tick" '{ sub(/.*\) /, ""); split($0, f, " "); print (f[12] + f[13]) / tick }' "/proc/$1/stat"; }
now_ms() { date +%s%3N; }

# The busy save (bench/busy_save.py) in a new data folder.
busy_save() {
  rm -rf "$1"
  mkdir -p "$1"
  python3 "$(dirname "$0")/busy_save.py" | while read -r key kind value; do
    "$game" --data-dir "$1" prefs set "$key" "$kind" -- "$value" >/dev/null
  done
}

run_game() { "$game" --window "$size" --fps "$fps" --ads never "$@"; }

# The busy window: ten minutes away and their earnings collected, the three boosters pressed,
# the x3 period and the special boat's x5 period granted through their adverts, then the
# measured stretch.
busy_script() {
  cat <<EOF
wait 1
clock +600
reload
wait 1
tap /Canvas/Dialog/Panel/Collect
wait 1
tap /Canvas/Boosters/UtilitiesBills
tap /Canvas/Boosters/Manager
tap /Canvas/Boosters/TVAdvertisement
wait 1
tap /Canvas/Profit/X3Profit
wait 0.5
tap /Ads/AdPanel/Panel/Yes
ad-watch
wait 16
tap "/Canvas/Traffic/Water/Track/XLeft/Special boat"
wait 0.5
tap /Ads/AdPanel/Panel/Yes
ad-watch
expect-active /Canvas/Profit/X5Profit true
window $1
EOF
}

bare_cpu=$(cpu_of "$bare" "$size" "$fps" "$seconds")
bare_soft_cpu=$(cpu_of "$bare" "$size" "$fps" "$seconds" software)
fresh_cpu=$(cpu_of run_game --data-dir "$work/fresh" --fresh --run-for "$seconds")
busy_save "$work/busy"
busy_script "$seconds" >"$work/busy.script"
# Only the stretch in the window counts: the script's way there plays 20 game seconds in frames
# of a sixth of a second (--speed 10; the window command plays real time).
busy_all=$(cpu_of "$game" --window "$size" --fps "$fps" --speed 10 --ads always --data-dir "$work/busy" \
  --script "$work/busy.script" --frame-stats)
busy_cpu=$(awk '/^window-cpu-s /{print $2}' "$work/out")
[ -n "$busy_cpu" ] || { echo "== window: the busy script failed:" >&2; tail -3 "$work/log" >&2; }
busy_p99=$(awk '/^frame-ms-p99 /{print $2}' "$work/out")
busy_cpu_p99=$(awk '/^frame-cpu-ms-p99 /{print $2}' "$work/out")
echo "bare $bare_cpu s (software $bare_soft_cpu s), fresh $fresh_cpu s, busy $busy_cpu s of CPU in $seconds s ($busy_all s with the script)" >&2

# Start-up: process start to the first frame presented (--run-for 0 draws exactly one).
start_ms() {
  local t0
  t0=$(now_ms)
  run_game "$@" --run-for 0 >/dev/null 2>>"$work/log"
  echo $(($(now_ms) - t0))
}
start_fresh=$(start_ms --data-dir "$work/fresh0" --fresh)
busy_save "$work/busy0"
start_busy=$(start_ms --data-dir "$work/busy0")

# Hidden: unmapped after two seconds, measured over the next stretch, then mapped again.
hidden_for=$((seconds / 2 > 2 ? seconds / 2 : 2))
"$game" --window "$size" --fps "$fps" --ads never --data-dir "$work/hidden" --fresh \
  --run-for $((hidden_for + 8)) >/dev/null 2>>"$work/log" &
pid=$!
win=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -1 || true)
[ -n "$win" ] || { echo "== window: the game's window did not appear" >&2; exit 1; }
sleep 2
xdotool windowunmap "$win"
sleep 1
c0=$(cpu_now "$pid")
t0=$(now_ms)
sleep "$hidden_for"
c1=$(cpu_now "$pid")
t1=$(now_ms)
xdotool windowmap "$win"
sleep 1
c2=$(cpu_now "$pid")
t2=$(now_ms)
wait "$pid" || true
hidden_share=$(awk -v a="$c0" -v b="$c1" -v t0="$t0" -v t1="$t1" 'BEGIN { printf "%.4g", (b - a) / ((t1 - t0) / 1000) }')
shown_share=$(awk -v a="$c1" -v b="$c2" -v t0="$t1" -v t1="$t2" 'BEGIN { printf "%.4g", (b - a) / ((t1 - t0) / 1000) }')
echo "hidden $hidden_share of a core, shown again $shown_share" >&2

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.3g", a / b; else print "nan" }'; }
echo "FIGURE window-cpu-vs-bare-present $(ratio "$fresh_cpu" "$bare_cpu") ratio"
echo "FIGURE window-busy-cpu-vs-bare-present $(ratio "$busy_cpu" "$bare_cpu") ratio"
echo "FIGURE window-cpu-vs-bare-software-present $(ratio "$fresh_cpu" "$bare_soft_cpu") ratio"
echo "FIGURE window-busy-cpu-vs-bare-software-present $(ratio "$busy_cpu" "$bare_soft_cpu") ratio"
echo "FIGURE window-busy-frame-ms-p99 ${busy_p99:-nan} ms"
echo "FIGURE window-busy-frame-cpu-ms-p99 ${busy_cpu_p99:-nan} ms"
echo "FIGURE window-hidden-cpu-share $(awk -v s="$hidden_share" 'BEGIN { printf "%.3g", s * 100 }') %"
echo "FIGURE start-200-estates-ms $start_busy ms"
echo "FIGURE start-200-vs-fresh $(ratio "$start_busy" "$start_fresh") ratio"
