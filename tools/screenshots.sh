#!/bin/sh
# Makes the screenshots of docs/screenshots/ with the game itself, headless:
# the menu after the first levels were won (a save file that the runs share),
# and one moment of each level given, just before a tap of its solution lands.
#   tools/screenshots.sh [build dir] [levels ...]
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build/release}
shift || true
levels=${*:-"1 12 23 37 58 91"}
game=$build/ringshot
out=$here/docs/screenshots
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$out"

# The seconds of the n-th tap of a level's solution.
tap() { grep -v '^#' "$here/content/solutions/$1.txt" | sed -n "${2}p" | cut -d' ' -f1; }
taps() { grep -vc '^#' "$here/content/solutions/$1.txt"; }

# Progress: the first levels won one after the other into one save file.
for n in 1 2 3 4 5 6 7 8; do
  last=$(tap "$n" "$(taps "$n")")
  "$game" --headless --scene "$n" --store "$scratch/save.db" \
    --input "$here/content/solutions/$n.txt" --seconds "$(awk "BEGIN { print $last + 3 }")" >/dev/null
done
printf '0.5 click Info/Panel/Close\n' >"$scratch/menu.txt"
"$game" --headless --scene 0 --store "$scratch/save.db" --input "$scratch/menu.txt" --seconds 1 \
  --screenshot "$out/menu-progress.png" >/dev/null

# A level in play: most of its balls stuck, one in the air.
for n in $levels; do
  k=$(taps "$n")
  at=$(awk "BEGIN { print $(tap "$n" "$k") + 0.15 }")
  "$game" --headless --scene "$n" --input "$here/content/solutions/$n.txt" --seconds "$at" \
    --screenshot "$out/level-$n.png" >/dev/null
done
echo "screenshots in $out"
