#!/bin/sh
# Makes the screenshots of docs/screenshots/ with the game itself, headless:
# the menu after the first levels were won (a save file that the runs share),
# one moment of each level given, just after the last tap of its solution,
# the end screens (a classic win, a failure without and with the continue, a
# time-out), and the menu's first visit and a click on a locked level.
#   tools/screenshots.sh [build dir] [levels ...]
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build/release}
shift || true
levels=${*:-"1 12 25 38 39 53 61 88"}
game=$build/ringshot
out=$here/docs/screenshots
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$out"

# The seconds of the n-th tap of a level's solution.
tap() { grep -v '^#' "$here/content/solutions/$1.txt" | sed -n "${2}p" | cut -d' ' -f1; }
taps() { grep -vc '^#' "$here/content/solutions/$1.txt"; }

# Progress: the first levels won one after the other into one save file,
# some of them slower for fewer stars: every tap of the solution a number of
# whole turns of the ring later (before the first stick the ring turns
# steadily, so the level then plays exactly as solved, only later).
turns="0 1 0 2 1 0 3 0"
n=0
for k in $turns; do
  n=$((n + 1))
  speed=$(python3 -c "import json, sys; r = json.load(open('$here/tools/levelgen/levels.json'))['levels'][$n - 1]; print(abs(r['ring']['speed']))")
  awk -v shift="$(awk "BEGIN { print $k * 360 / $speed }")" \
    '/^[0-9]/ { printf "%.6f %s\n", $1 + shift, $2; next } { print }' \
    "$here/content/solutions/$n.txt" >"$scratch/$n.txt"
  last=$(grep -v '^#' "$scratch/$n.txt" | tail -n 1 | cut -d' ' -f1)
  "$game" --headless --scene "$n" --store "$scratch/save.db" \
    --input "$scratch/$n.txt" --seconds "$(awk "BEGIN { print $last + 3 }")" >/dev/null
done
printf '0.5 click Info/Panel/Close\n' >"$scratch/menu.txt"
"$game" --headless --scene 0 --store "$scratch/save.db" --input "$scratch/menu.txt" --seconds 1 \
  --screenshot "$out/menu-progress.png" >/dev/null
# The same menu, a moment after a click on a locked level.
printf '0.5 click Info/Panel/Close\n0.8 click Levels/12\n' >"$scratch/locked.txt"
"$game" --headless --scene 0 --store "$scratch/save.db" --input "$scratch/locked.txt" --seconds 1.2 \
  --screenshot "$out/menu-locked.png" >/dev/null
# A first visit, with a fresh save: how to play.
"$game" --headless --scene 0 --store "$scratch/first.db" --seconds 0.5 \
  --screenshot "$out/menu-first-visit.png" >/dev/null

# A level in play: most of its balls stuck, one in the air (a timed level
# just won: its Next shows once the last ball has stuck).
for n in $levels; do
  k=$(taps "$n")
  after=0.15
  grep -q GameManager2 "$here/content/scenes/$n.json" && after=0.6
  at=$(awk "BEGIN { print $(tap "$n" "$k") + $after }")
  # The first level shows its how-to-play picture first.
  [ "$n" = 1 ] && at=2
  "$game" --headless --scene "$n" --input "$here/content/solutions/$n.txt" --seconds "$at" \
    --screenshot "$out/level-$n.png" >/dev/null
done

# The end screens. A classic win with its stars, before the next level loads.
k=$(taps 5)
"$game" --headless --scene 5 --input "$here/content/solutions/5.txt" \
  --seconds "$(awk "BEGIN { print $(tap 5 "$k") + 0.8 }")" --screenshot "$out/won-5.png" >/dev/null
# Level 2 failed twice in one save: the second failure offers the continue.
# The shots wait out the burst where the ball failed.
printf '1.5 use\n1.55 use\n' >"$scratch/fail.txt"
for shot in first second; do
  "$game" --headless --scene 2 --store "$scratch/fail.db" --input "$scratch/fail.txt" --seconds 3 \
    --screenshot "$scratch/fail-$shot.png" >/dev/null
done
cp "$scratch/fail-first.png" "$out/failed-2.png"
cp "$scratch/fail-second.png" "$out/failed-continue-2.png"
# A level that brings in new pieces shows their tips until the first tap.
"$game" --headless --scene 18 --seconds 0.5 --screenshot "$out/tip-18.png" >/dev/null
# The first timed level left alone until its countdown runs out.
"$game" --headless --scene 10 --seconds 15 --screenshot "$out/times-up-10.png" >/dev/null
echo "screenshots in $out"
