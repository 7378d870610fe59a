#!/bin/sh
# Writes the traces that a change meant to keep behaviour must leave
# byte-identical: every shipped solution played headless by the executable
# (started on its level, and from the menu with its level opened), and the
# soak's plays (solutions and random taps, from the menu and back).
#   tools/trace_snapshot.sh OUT_DIR [build dir]
# Then compare two snapshots with: diff -r BEFORE AFTER
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
out=${1:?usage: tools/trace_snapshot.sh OUT_DIR [build dir]}
build=${2:-$here/build/release}
mkdir -p "$out/levels"
export SDL_AUDIODRIVER=dummy
# A hundred runs at once: their log files go to the snapshot, not the user's.
state=$(mktemp -d)
trap 'rm -rf "$state"' EXIT
export XDG_STATE_HOME="$state"

for solution in "$here"/content/solutions/*.txt; do
  n=$(basename "$solution" .txt)
  echo "$n"
done | xargs -P "$(nproc)" -I{} "$build/ringshot" --headless --scene {} \
  --input "$here/content/solutions/{}.txt" --trace "$out/levels/{}.jsonl"

RS_SOAK_TRACE="$out/soak.jsonl" "$build/tests/rs_tests" --gtest_filter='Soak.*' >/dev/null
echo "$(ls "$out/levels" | wc -l) level traces and the soak's in $out"
