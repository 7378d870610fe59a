#!/usr/bin/env bash
# Start-up time and memory: the time from spawning ringshot to its first
# frame on screen and its peak resident memory, against the smallest SDL2
# program that shows one frame (bench/minimal_window.cpp), under Xvfb. Also
# the headless run of one frame, to its exit.
#
#   bench/startup.sh [BUILD_DIR] [RUNS] [OTHER_RINGSHOT...]
#
# BUILD_DIR defaults to build/bench (a Release build with RS_BUILD_BENCH).
# Other ringshot executables (a copy of an earlier build, say) run in the same
# rounds with the same arguments, numbered after BUILD_DIR's: a change is
# measured before and after under one load.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/bench}
runs=${2:-20}
others=("${@:3}")
for tool in xvfb-run; do
  command -v "$tool" >/dev/null || { echo "startup: $tool is missing (packages xvfb, xauth)" >&2; exit 2; }
done
for file in "$build/ringshot" "$build/bench/rs_minimal_window" "$build/bench/rs_startup_probe" \
  "$build/bench/librs_first_present.so"; do
  [[ -e $file ]] || { echo "startup: no $file (cmake --build $build)" >&2; exit 2; }
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export SDL_AUDIODRIVER=dummy
# The game's save file, log and preferences go to the scratch folder.
export XDG_DATA_HOME=$scratch XDG_STATE_HOME=$scratch/state XDG_CONFIG_HOME=$scratch/config
# The letter cache too: the first round, which only warms the page cache,
# makes it, as the first start after an install does.
export XDG_CACHE_HOME=$scratch/cache

games=()
for game in "$build/ringshot" "${others[@]}"; do
  [[ -x $game ]] || { echo "startup: $game is not an executable" >&2; exit 2; }
  games+=(-- "$game" --frames 1 --store "$scratch/save.db")
done

xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$build/bench/rs_startup_probe" "$runs" "$PWD/$build/bench/librs_first_present.so" \
  "${games[@]}" -- "$build/bench/rs_minimal_window"
echo
echo "headless, one frame (no window, so no presented frame: to its exit):"
games=()
for game in "$build/ringshot" "${others[@]}"; do
  games+=(-- "$game" --headless --frames 1 --store "$scratch/save.db")
done
"$build/bench/rs_startup_probe" "$runs" "$PWD/$build/bench/librs_first_present.so" "${games[@]}"
