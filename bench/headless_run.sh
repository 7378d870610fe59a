#!/usr/bin/env bash
# End to end: the real executable, headless, over 60, 600 and 3600 s of play
# on one level with a long input script (a tap every 0.5 s, a retry and a
# next every 4 s: bench/long_play.py). Runs the three lengths in turns,
# RUNS rounds, and prints the median CPU time of each (user + system of the
# whole process, start and exit included, as the kernel counts it), the
# times real time it makes, and the ratio of 3600 s to 600 s (6x is linear).
#
# More build folders after the level are measured in the same rounds, each
# length of each build in turn, so that a before and an after share the
# machine's load; the last table gives each build's 600 s time against the
# first build's.
#
#   bench/headless_run.sh [BUILD_DIR] [RUNS] [LEVEL] [OTHER_BUILD_DIR...]
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/bench}
runs=${2:-5}
level=${3:-90}
builds=("$build" "${@:4}")
for b in "${builds[@]}"; do
  [[ -x $b/ringshot ]] || { echo "headless_run: no $b/ringshot" >&2; exit 2; }
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export SDL_AUDIODRIVER=dummy
for s in 60 600 3600; do python3 bench/long_play.py "$s" "$scratch/play-$s.txt"; done

python3 - "$scratch" "$level" "$runs" "${builds[@]}" <<'PY'
import os, statistics, subprocess, sys
scratch, level, runs, builds = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4:]
lengths = (60, 600, 3600)
samples = {(b, s): [] for b in builds for s in lengths}
for _ in range(runs):
    for s in lengths:
        for b in builds:
            # wait4 gives the child's own CPU time to the microsecond, where
            # /usr/bin/time rounds it to hundredths of a second.
            p = subprocess.Popen([f"{b}/ringshot", "--headless", "--scene", level, "--seconds",
                                  str(s), "--input", f"{scratch}/play-{s}.txt"],
                                 stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
            err = p.stderr.read()
            _, status, usage = os.wait4(p.pid, 0)
            if status != 0:
                sys.stderr.write(err.decode(errors="replace"))
                sys.exit(1)
            samples[(b, s)].append(usage.ru_utime + usage.ru_stime)
med = {k: statistics.median(v) for k, v in samples.items()}
print(f"level {level}, {runs} rounds, CPU seconds (user + system), medians")
for b in builds:
    if len(builds) > 1:
        print(f"\n{b}")
    print("| play | CPU s | x real time |")
    print("|---|---|---|")
    for s in lengths:
        c = med[(b, s)]
        print(f"| {s} s | {c:.4f} | {s / c:.0f}x |")
    print(f"3600 s / 600 s: {med[(b, 3600)] / med[(b, 600)]:.2f}x (6x is linear)")
if len(builds) > 1:
    print(f"\n600 s against {builds[0]}:")
    for b in builds[1:]:
        print(f"  {b}: {med[(builds[0], 600)] / med[(b, 600)]:.2f}x as fast")
PY
