#!/usr/bin/env bash
# End to end: the real executable, headless, over 60, 600 and 3600 s of play
# on one level with a long input script (a tap every 0.5 s, a retry and a
# next every 4 s: bench/long_play.py). Runs the three lengths in turns,
# RUNS rounds, and prints the median CPU time of each, the times real time
# it makes, and the ratio of 3600 s to 600 s (6x is linear).
#
#   bench/headless_run.sh [BUILD_DIR] [RUNS] [LEVEL]
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/bench}
runs=${2:-5}
level=${3:-90}
[[ -x $build/ringshot ]] || { echo "headless_run: no $build/ringshot" >&2; exit 2; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export SDL_AUDIODRIVER=dummy
lengths=(60 600 3600)
for s in "${lengths[@]}"; do python3 bench/long_play.py "$s" "$scratch/play-$s.txt"; done

for ((r = 0; r < runs; ++r)); do
  for s in "${lengths[@]}"; do
    /usr/bin/time -f "%U %S" -o "$scratch/time" "$build/ringshot" --headless --scene "$level" \
      --seconds "$s" --input "$scratch/play-$s.txt" >/dev/null 2>"$scratch/stderr" ||
      { cat "$scratch/stderr" >&2; exit 1; }
    awk -v s="$s" '{ print s, $1 + $2 }' "$scratch/time" >>"$scratch/samples"
  done
done

python3 - "$scratch/samples" "$level" <<'PY'
import statistics, sys
samples = {}
for line in open(sys.argv[1]):
    s, cpu = line.split()
    samples.setdefault(int(s), []).append(float(cpu))
print(f"level {sys.argv[2]}, {len(samples[600])} rounds, CPU seconds (user + system), medians")
print("| play | CPU s | x real time |")
print("|---|---|---|")
med = {s: statistics.median(v) for s, v in sorted(samples.items())}
for s, c in med.items():
    print(f"| {s} s | {c:.3f} | {s / c:.0f}x |")
print(f"3600 s / 600 s: {med[3600] / med[600]:.2f}x (6x is linear)")
PY
