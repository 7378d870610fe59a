#!/bin/sh
# After editing rows of levels.json: writes the scenes, solves the levels
# given (their solutions and their rows of docs/difficulty.csv), writes the
# scenes again (the stars come from the solutions), draws the plot and
# validates everything. One command for a level designer:
#   tools/levelgen/remake.sh [build dir] LEVEL...
set -eu
here=$(cd "$(dirname "$0")/../.." && pwd)
build=$here/build/release
if [ $# -gt 0 ] && [ -d "$1" ]; then build=$1; shift; fi
[ $# -gt 0 ] || { echo "usage: $0 [build dir] LEVEL..." >&2; exit 2; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

"$build/rs_levelgen"
for n in "$@"; do
  rm -f "$here/content/solutions/$n.txt"
  "$build/ringshot-solve" --level "$n" --write --report "$scratch/$n.csv"
done
python3 - "$here/docs/difficulty.csv" "$scratch" "$@" <<'PY'
import os, sys
report, scratch, levels = sys.argv[1], sys.argv[2], sys.argv[3:]
with open(report) as f:
    lines = f.read().splitlines()
for n in levels:
    with open(os.path.join(scratch, n + ".csv")) as f:
        row = f.read().splitlines()[1]
    at = [i for i, line in enumerate(lines) if line.split(",")[0] == n]
    if at:
        lines[at[0]] = row
    else:
        lines.append(row)
header, rows = lines[0], sorted(lines[1:], key=lambda line: int(line.split(",")[0]))
with open(report, "w") as f:
    f.write("\n".join([header] + rows) + "\n")
PY
"$build/rs_levelgen"
python3 "$here/tools/solver/plot_difficulty.py"
"$build/ringshot-validate"
