#!/usr/bin/env bash
# A day of play headless: the busy save (bench/busy_save.py) with every booster pressed, an
# offline offer waiting, adverts filling and the console open (drawn with its list once every
# game hour), for HOURS game hours (default 24) in one-second frames; resident memory is read
# every game hour. Prints the samples and FIGURE lines:
#   soak-rss-growth-mb  growth from the end of the first hour to the end   (goal under 5)
#   soak-rss-peak-mb    the largest sample                                 (goal under 150)
# Usage: bench/soak.sh BUILD_DIR [HOURS] [PNG]   (PNG: where to keep the last console picture)
set -euo pipefail
build=${1:?build folder}
hours=${2:-24}
keep=${3:-}
game="$build/app/estateblock"
[ -x "$game" ] || { echo "== soak: skipped (build $game first)"; exit 0; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$(dirname "$0")/busy_save.py" | while read -r key kind value; do
  "$game" --data-dir "$work/data" prefs set "$key" "$kind" -- "$value" >/dev/null
done
{
  echo "# Boosters pressed, then an hour away so the return offers what the estates earned."
  echo "wait 1"
  for b in UtilitiesBills Manager TVAdvertisement; do echo "tap /Canvas/Boosters/$b"; done
  echo "wait 1"
  echo "clock +3600"
  echo "reload"
  echo "# The back-quote opens the console, which then takes every log line of the day."
  echo "key \`"
  echo "screenshot $work/console.png"
  echo "rss"
  for _ in $(seq "$hours"); do
    echo "frames 3600"
    echo "screenshot $work/console.png"
    echo "rss"
  done
} >"$work/soak.script"
"$game" --headless --data-dir "$work/data" --speed 60 --ads always --script "$work/soak.script" \
  >"$work/out" 2>"$work/log" || { tail -5 "$work/log" >&2; exit 1; }
echo "coins at the end: $("$game" --data-dir "$work/data" prefs get totalCoins), estates placed: $(
  "$game" --data-dir "$work/data" prefs get buildingDatas | grep -o CurrentLevel | wc -l)"
[ -z "$keep" ] || cp "$work/console.png" "$keep"
grep '^rss ' "$work/out" | awk '{ printf "game hour %5.2f  rss %.1f MB\n", $2 / 3600, $3 / 1024 }'
awk '/^rss / { n++; mb[n] = $3 / 1024; if (mb[n] > peak) peak = mb[n] }
     END { first = n > 1 ? mb[2] : mb[n]; printf "FIGURE soak-rss-growth-mb %.3g MB\nFIGURE soak-rss-peak-mb %.3g MB\n", mb[n] - first, peak }' "$work/out"
