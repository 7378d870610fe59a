#!/bin/sh
# Makes the screenshots of docs/screenshots/ with the game itself, headless:
# the menu after the first levels were won (a save file that the runs share),
# and one moment of each level given, just after the last tap of its solution.
#   tools/screenshots.sh [build dir] [levels ...]
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build/release}
shift || true
levels=${*:-"1 25 38 53 61 88"}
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

# A level in play: most of its balls stuck, one in the air.
for n in $levels; do
  k=$(taps "$n")
  at=$(awk "BEGIN { print $(tap "$n" "$k") + 0.15 }")
  # The first level shows its how-to-play picture first.
  [ "$n" = 1 ] && at=2
  "$game" --headless --scene "$n" --input "$here/content/solutions/$n.txt" --seconds "$at" \
    --screenshot "$out/level-$n.png" >/dev/null
done
echo "screenshots in $out"
