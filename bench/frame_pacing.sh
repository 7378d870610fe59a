#!/usr/bin/env bash
# How much CPU the game takes in a window while a level sits idle: runs
# ringshot under Xvfb for SECONDS of play (at its 60 frames a second) and
# prints the CPU time it used per second of play, with the frame rate it kept.
#
#   bench/frame_pacing.sh [RINGSHOT] [SCENE] [SECONDS]
#
# RINGSHOT defaults to build/release/ringshot (built when missing). The
# renderer is SDL's software one unless SDL_RENDER_DRIVER says otherwise; Xvfb
# has no GPU, and the software renderer is also what a machine without one
# falls back to. Xvfb's own CPU is not counted.
set -euo pipefail
cd "$(dirname "$0")/.."

exe=${1:-build/release/ringshot}
scene=${2:-1}
seconds=${3:-10}

if [[ ! -x $exe ]]; then
  if [[ $# -ge 1 ]]; then
    echo "frame_pacing: no executable $exe" >&2
    exit 2
  fi
  cmake --preset release >/dev/null
  cmake --build --preset release -j"$(nproc)" --target ringshot >/dev/null
fi
for tool in xvfb-run /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "frame_pacing: $tool is missing (packages xvfb, xauth, time)" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
frames=$((seconds * 60))

SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} SDL_RENDER_DRIVER=${SDL_RENDER_DRIVER:-software} \
  xvfb-run -a -s "-screen 0 1280x1024x24" \
  /usr/bin/time -f "%e %U %S" -o "$work/time" \
  "$exe" --scene "$scene" --frames "$frames" --store "$work/save.db" >/dev/null 2>"$work/err" || {
  echo "frame_pacing: ringshot failed:" >&2
  cat "$work/err" >&2
  exit 1
}

read -r wall user sys <"$work/time"
awk -v wall="$wall" -v user="$user" -v sys="$sys" -v frames="$frames" \
  -v renderer="${SDL_RENDER_DRIVER:-software}" -v scene="$scene" 'BEGIN {
  printf "scene %s, %d frames in %.2f s of play (%.1f frames a second), renderer %s\n",
         scene, frames, wall, frames / wall, renderer
  printf "CPU: %.3f s user + %.3f s system = %.1f%% of one core (%.0f ms of CPU per second of play)\n",
         user, sys, 100 * (user + sys) / wall, 1000 * (user + sys) / wall
}'
