#!/usr/bin/env bash
# What the game costs in a window when its picture does not change and when
# it plays: runs ringshot under Xvfb for SECONDS of each case (at its 60
# frames a second) and prints the CPU time it used per second, as a share of
# one core, with the frames it ran and the pictures it drew.
#
#   bench/frame_pacing.sh [RINGSHOT] [SECONDS] [CASES...]
#
# Cases: menu (the menu as it opens, nothing pressed), settled (the same menu
# from its 10th second, once the day's level is proven), panel (level 1 with
# its pause panel up), still (a level waiting for its first tap with nothing
# turning: level 1 with its ring stopped, bench/fixtures/still_level.json),
# idle (level 1 waiting for its first tap, its ring turning), play (level 1
# played by its solution). Default: all six, 20 s each. RINGSHOT defaults
# to build/release/ringshot (built when missing). The renderer is SDL's
# software one unless SDL_RENDER_DRIVER says otherwise; Xvfb has no GPU, and
# the software renderer is also what a machine without one falls back to.
# Xvfb's own CPU is not counted. The window is 432 x 768 points on a 1280 x
# 800 screen (the first start's size on a screen 768 points high). A program
# from before the pause existed ignores the panel case's pause key: its
# figure is then that of the idle level.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

exe=${1:-$here/build/release/ringshot}
seconds=${2:-20}
shift $(($# >= 2 ? 2 : $#)) || true
cases=("$@")
((${#cases[@]})) || cases=(menu settled panel still idle play)

if [[ ! -x $exe ]]; then
  if [[ $# -ge 1 || $exe != "$here/build/release/ringshot" ]]; then
    echo "frame_pacing: no executable $exe" >&2
    exit 2
  fi
  (cd "$here" && cmake --preset release >/dev/null &&
    cmake --build --preset release -j"$(nproc)" --target ringshot >/dev/null)
fi
for tool in xvfb-run /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "frame_pacing: $tool is missing (packages xvfb, xauth, time)" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
frames=$((seconds * 60))
# The first start's place of a 768-point display, so every case and every
# program gets the same window.
mkdir -p "$work/config/ringshot"
printf '{"window": {"x": 424, "y": 16, "width": 432, "height": 768}}\n' >"$work/config/ringshot/preferences.json"
# The shipped content with level 1's ring stopped: every shipped ring turns.
cp -r "$here/content" "$work/still"
cp "$here/bench/fixtures/still_level.json" "$work/still/scenes/1.json"

# The menu once its start is over: the day's level is proven on a worker
# from the menu's second frame (well under a second for most days), which is
# work the menu sets going, not the cost of showing it. This case counts the
# game's CPU time (from /proc) from the menu's 10th second for SECONDS.
settled_menu() {
  local warm=10
  XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state XDG_DATA_HOME=$work/data \
    SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} SDL_RENDER_DRIVER=${SDL_RENDER_DRIVER:-software} \
    xvfb-run -a -s "-screen 0 1280x800x24" \
    "$exe" --scene 0 --frames $(((warm + seconds + 30) * 60)) --store "$work/save.db" \
    >/dev/null 2>"$work/err" &
  local runner=$! pid tick start_ticks end_ticks start_wall end_wall
  sleep "$warm"
  pid=$(pgrep -n -f -- "--store $work/save.db") || {
    echo "frame_pacing: ringshot failed in case settled:" >&2
    cat "$work/err" >&2
    exit 1
  }
  tick=$(getconf CLK_TCK)
  start_wall=$(date +%s.%N)
  start_ticks=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  sleep "$seconds"
  end_ticks=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  end_wall=$(date +%s.%N)
  kill "$pid" 2>/dev/null || true
  wait "$runner" 2>/dev/null || true
  rm -f "$work"/save.db*
  awk -v t="$tick" -v a="$start_ticks" -v b="$end_ticks" -v w0="$start_wall" -v w1="$end_wall" \
    -v warm="$warm" 'BEGIN {
    printf "%-7s %8s %8s %9.1f%% (%.2f s over %.2f, from its %dth second)\n", "settled", "-", "-",
           100 * (b - a) / t / (w1 - w0), (b - a) / t, w1 - w0, warm
  }'
}

printf '%-6s %8s %8s %10s %s\n' case frames "fps" "CPU/core" "(user + system s over wall s)"
for c in "${cases[@]}"; do
  if [[ $c == settled ]]; then
    settled_menu
    continue
  fi
  args=()
  case $c in
    menu) args=(--scene 0) ;;
    panel) printf '0.5 key down p\n' >"$work/in.txt"; args=(--scene 1 --input "$work/in.txt") ;;
    still) args=(--content "$work/still" --scene 1) ;;
    idle) args=(--scene 1) ;;
    play) args=(--scene 1 --input "$here/content/solutions/1.txt") ;;
    *) echo "frame_pacing: unknown case $c (menu, settled, panel, still, idle, play)" >&2; exit 2 ;;
  esac
  cp "$work/config/ringshot/preferences.json" "$work/prefs.keep"
  XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state XDG_DATA_HOME=$work/data \
    SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} SDL_RENDER_DRIVER=${SDL_RENDER_DRIVER:-software} \
    xvfb-run -a -s "-screen 0 1280x800x24" \
    /usr/bin/time -f "%e %U %S" -o "$work/time" \
    "$exe" "${args[@]}" --frames "$frames" --store "$work/save.db" >/dev/null 2>"$work/err" || {
    echo "frame_pacing: ringshot failed in case $c:" >&2
    cat "$work/err" >&2
    exit 1
  }
  cp "$work/prefs.keep" "$work/config/ringshot/preferences.json"
  rm -f "$work"/save.db*
  read -r wall user sys <"$work/time"
  awk -v c="$c" -v wall="$wall" -v user="$user" -v sys="$sys" -v frames="$frames" 'BEGIN {
    printf "%-6s %8d %8.1f %9.1f%% (%.2f + %.2f over %.2f)\n", c, frames, frames / wall,
           100 * (user + sys) / wall, user, sys, wall
  }'
done
echo "renderer ${SDL_RENDER_DRIVER:-software}, $seconds s a case, $exe"
