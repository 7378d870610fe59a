#!/usr/bin/env bash
# End to end: the real executable, headless, over 60, 600 and 3600 s of play
# on one level with a long input script (a tap every 0.5 s, a retry and a
# next every 4 s: bench/long_play.py). Runs the three lengths in turns,
# RUNS rounds, and prints the median CPU time of each (user + system of the
# whole process, start and exit included, as the kernel counts it), the
# times real time it makes, and the ratio of 3600 s to 600 s (6x is linear).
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
for s in 60 600 3600; do python3 bench/long_play.py "$s" "$scratch/play-$s.txt"; done

python3 - "$build/ringshot" "$scratch" "$level" "$runs" <<'PY'
import os, statistics, subprocess, sys
exe, scratch, level, runs = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
lengths = (60, 600, 3600)
samples = {s: [] for s in lengths}
for _ in range(runs):
    for s in lengths:
        # wait4 gives the child's own CPU time to the microsecond, where
        # /usr/bin/time rounds it to hundredths of a second.
        p = subprocess.Popen([exe, "--headless", "--scene", level, "--seconds", str(s),
                              "--input", f"{scratch}/play-{s}.txt"],
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        err = p.stderr.read()
        _, status, usage = os.wait4(p.pid, 0)
        if status != 0:
            sys.stderr.write(err.decode(errors="replace"))
            sys.exit(1)
        samples[s].append(usage.ru_utime + usage.ru_stime)
print(f"level {level}, {runs} rounds, CPU seconds (user + system), medians")
print("| play | CPU s | x real time |")
print("|---|---|---|")
med = {s: statistics.median(v) for s, v in samples.items()}
for s, c in med.items():
    print(f"| {s} s | {c:.4f} | {s / c:.0f}x |")
print(f"3600 s / 600 s: {med[3600] / med[600]:.2f}x (6x is linear)")
PY
