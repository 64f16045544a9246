#!/usr/bin/env bash
# Contact sheets of the long game's screens, docs/screenshots/late-game-*.png. The greedy bot
# plays 70 hours (level 3,929, 198 floors) and 200 hours (the building complete); each save goes
# into a data folder of its own (`simulate --save-to`, `save import`) and the screens are shot
# from it: at 390 x 844 every screen and the shop's 46 types, at 450 x 800 and 1280 x 720 (cut
# to the canvas) the main ones. From the repository root, after a release build:
#   bash docs/screenshots/late-game.sh [path/to/estateblock]
# Needs imagemagick's montage. Takes a few minutes: the 200-hour run is most of it.
set -euo pipefail

exe=$(realpath "${1:-build/release/app/estateblock}")
out=docs/screenshots
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A run that misses a balance goal exits 3; its save is written all the same.
play() {
  "$exe" simulate --hours "$1" --no-plots --out "$work/run$1" --save-to "$work/$1h.db" >/dev/null || [ $? -eq 3 ]
}

# shoot SAVE SIZE NAME SCREENS: a fresh data folder holding SAVE, then the script SCREENS writes
# (its shots are named $work/NAME-*.png).
shoot() {
  local data="$work/data-$3"
  mkdir -p "$data"
  "$exe" --data-dir "$data" save import "$work/$1.db" >/dev/null
  "$4" "$work/$3-" >"$work/$3.script"
  "$exe" --window "$2" --data-dir "$data" --script "$work/$3.script" >/dev/null 2>&1
}

# The first start after the bot's run (its clock began a year ago) offers the offline gift;
# then the game is closed for 8 hours.
arrival() {
  cat <<S
wait 1
tap /Canvas/Dialog/Panel/Collect
wait 2
clock +28800
reload
wait 1.5
screenshot ${1}offline.png
tap /Canvas/Dialog/Panel/Collect
wait 2
S
}

# Every screen, one shot each.
screens() {
  arrival "$1"
  cat <<S
screenshot ${1}first.png
repeat 150 drag /Canvas/BuildingView /Canvas/LowerMenu/Tab
wait 3
screenshot ${1}building-top.png
repeat 150 drag /Canvas/BuildingView /Canvas/TopBar
wait 3
tap /Canvas/LowerMenu/Tab
wait 1
screenshot ${1}shop.png
repeat 8 drag /Canvas/LowerMenu/Shop /Canvas/LowerMenu/Close
wait 3
screenshot ${1}shop-end.png
tap /Canvas/LowerMenu/Close
wait 0.5
tap /Canvas/TopBar/Managers
wait 0.5
screenshot ${1}managers.png
repeat 4 drag /Canvas/ManagersPanel/List /Canvas/TopBar
wait 3
screenshot ${1}managers-end.png
tap /Canvas/ManagersPanel/Close
wait 0.3
tap /Canvas/Boosters/List
wait 0.5
screenshot ${1}boosters.png
tap /Canvas/BoostersPanel/Close
wait 0.3
tap /Canvas/TopBar/Achievements
wait 0.5
screenshot ${1}achievements.png
repeat 4 drag /Canvas/AchievementsPanel/List /Canvas/TopBar
wait 3
screenshot ${1}achievements-end.png
tap /Canvas/AchievementsPanel/Close
wait 0.3
tap /Canvas/SettingsButton
wait 0.3
screenshot ${1}settings.png
tap /Sound/Settings/Panel/Close
wait 0.3
tap /Canvas/NextFloor/RequireLevel
wait 0.3
screenshot ${1}next-floor.png
back
wait 0.3
key \`
wait 0.3
screenshot ${1}console.png
key \`
wait 0.3
tap /Canvas/TopBar/LevelProcess/LevelUp
wait 1
screenshot ${1}level-up-wait.png
wait 60
screenshot ${1}level-bonus.png
S
}

# The shop from its first row to its last, about four rows a shot (a one-row drag runs on).
shop_tour() {
  arrival "$1"
  cat <<S
tap /Canvas/LowerMenu/Tab
wait 1
repeat 8 drag /Canvas/LowerMenu/Shop /Canvas/Water
wait 3
S
  for i in 0 1 2 3 4 5 6 7 8 9 10; do
    printf 'screenshot %stour-%02d.png\n' "$1" "$i"
    printf 'drag "/Canvas/LowerMenu/Shop/Content/Row %d" "/Canvas/LowerMenu/Shop/Content/Row %d"\nwait 3\n' \
      $((4 * i + 1)) $((4 * i))
  done
  printf 'screenshot %stour-11.png\n' "$1"
}

# The finished building: its first screen, the next-floor panel's last words, the statistics.
complete() {
  arrival "$1"
  cat <<S
screenshot ${1}first.png
tap /Canvas/TopBar/Achievements
wait 0.5
screenshot ${1}achievements.png
tap /Canvas/AchievementsPanel/Close
wait 0.3
tap /Canvas/TopBar/Managers
wait 0.5
screenshot ${1}managers.png
tap /Canvas/ManagersPanel/Close
wait 0.3
tap /Canvas/LowerMenu/Tab
wait 1
repeat 8 drag /Canvas/LowerMenu/Shop /Canvas/LowerMenu/Close
wait 3
screenshot ${1}shop-end.png
S
}

# sheet NAME COLUMNS FILES...: one contact sheet, in 256 colours (the pictures are pixel art).
sheet() {
  local name=$1 columns=$2
  shift 2
  montage "$@" -tile "${columns}x" -geometry +4+4 -background "#202030" -depth 8 +dither -colors 256 "PNG8:$out/late-game-$name.png"
}

play 70
play 200
shoot 70h 390x844 p70 screens
shoot 70h 390x844 tour shop_tour
shoot 70h 450x800 m70 screens
shoot 70h 1280x720 l70 screens
shoot 200h 390x844 p200 complete
# The landscape window shows the canvas in its middle (405 of 1280 pixels) with sky beside it;
# the console is a window of the whole width and is left out there.
rm "$work/l70-console.png"
for f in "$work"/l70-*.png; do mogrify -gravity center -crop 405x720+0+0 +repage "$f"; done

order=(offline first building-top shop shop-end managers managers-end boosters achievements achievements-end
  settings next-floor level-up-wait level-bonus console)
shots() { for n in "${order[@]}"; do [ ! -e "$work/$1-$n.png" ] || echo "$work/$1-$n.png"; done; }
# shellcheck disable=SC2046 # the names hold no blanks
sheet 390x844 8 $(shots p70)
sheet 390x844-shop 6 "$work"/tour-tour-*.png
# shellcheck disable=SC2046
sheet 450x800 8 $(shots m70)
# shellcheck disable=SC2046
sheet 1280x720 8 $(shots l70)
sheet 200h-390x844 4 "$work"/p200-{first,achievements,managers,shop-end}.png
