#!/usr/bin/env bash
# Lists the game's functions that a window start runs up to its first picture
# and its exit (one frame on the menu, with each renderer), for the linker to
# lay side by side (CMakeLists.txt, with lld): a start then maps about a
# megabyte of the executable's code rather than nearly all three. A list gone
# stale costs only memory: names no longer in the game are skipped.
#
#   cmake/start_order.sh [BUILD_DIR]    (a Release build; valgrind, xvfb-run)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
for tool in valgrind xvfb-run python3; do
  command -v "$tool" >/dev/null || { echo "start_order: $tool is missing" >&2; exit 2; }
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export SDL_AUDIODRIVER=dummy XDG_DATA_HOME=$scratch XDG_STATE_HOME=$scratch/state
export XDG_CONFIG_HOME=$scratch/config XDG_CACHE_HOME=$scratch/cache
for driver in software opengl; do
  # The second run is the usual one: its letters come from the letter cache.
  for run in first usual; do
    SDL_RENDER_DRIVER=$driver xvfb-run -a -s "-screen 0 1280x1024x24" \
      valgrind -q --tool=callgrind --demangle=no --callgrind-out-file="$scratch/$driver-$run.out" \
      "$build/ringshot" --frames 1 --store "$scratch/save.db" >/dev/null 2>&1
  done
done
python3 - "$scratch"/*-usual.out "$scratch"/*-first.out >cmake/start_order.txt <<'PY'
import re, sys
seen, order = set(), []
for path in sys.argv[1:]:
    objects, functions, current = {}, {}, None
    for line in open(path, errors="replace"):
        line = line.rstrip("\n")
        m = re.match(r"^(c?ob)=\((\d+)\)(?: (.*))?$", line)
        if m:
            kind, key, name = m.groups()
            if name:
                objects[key] = name
            if kind == "ob":
                current = objects.get(key, "")
            continue
        m = re.match(r"^(c?fn)=\((\d+)\)(?: (.*))?$", line)
        if not m:
            continue
        kind, key, name = m.groups()
        if name:
            functions[key] = name
        if kind == "fn" and current.endswith("/ringshot"):
            # callgrind marks a function's recursion depth with 'N.
            symbol = re.sub(r"'\d+$", "", functions[key])
            if not symbol.startswith("0x") and " " not in symbol and symbol not in seen:
                seen.add(symbol)
                order.append(symbol)
print("\n".join(order))
PY
echo "start_order: $(wc -l <cmake/start_order.txt) functions in cmake/start_order.txt"
