#!/usr/bin/env python3
"""Checks that every #include of the tree keeps to the layers.

    include_rules.py ROOT

Prints one line per include that breaks a rule (file, line, include, the
rule) and exits 1 if there is any, 0 otherwise. docs/architecture.md
explains the layers; the rules below are the same, as data.
"""
import pathlib
import re
import sys

# For a file under the first folder, quoted includes may name only files
# under the folders listed. The most specific folder wins.
ALLOWED = {
    "engine/time": ["engine/time"],
    "engine/trace": ["engine/trace", "engine/time"],
    "engine/routine": ["engine/routine", "engine/time"],
    "engine/store": ["engine/store", "engine/trace", "engine/time"],
    # The frame loop stands on the base folders only: physics, media and
    # scene loading plug into it from above.
    "engine/core": ["engine/core", "engine/time", "engine/trace", "engine/routine",
                    "engine/store"],
    "engine": ["engine"],
    "platform": ["platform", "engine"],
    "game": ["game", "platform", "engine"],
    "render": ["render", "engine"],
    "tools": ["tools", "game", "platform", "engine"],
}

# game/'s folders keep an order too: game/README.md says it on a line
# "Floors: a -> b -> c", and each folder may include itself and those before
# it (with platform/ and engine/).

# SDL belongs to the window layer, its tests and the window benchmarks.
SDL_ALLOWED = ["render", "tests/render", "bench"]

SOURCE_DIRS = ["engine", "platform", "game", "render", "app", "tools", "bench", "tests"]
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def folder_rule(path):
    best = None
    for folder in ALLOWED:
        if path == folder or path.startswith(folder + "/"):
            if best is None or len(folder) > len(best):
                best = folder
    return best


def game_floor_rule(path, floors):
    parts = path.split("/")
    if len(parts) < 3 or parts[0] != "game" or parts[1] not in floors:
        return None
    below = floors[: floors.index(parts[1]) + 1]
    return ["game/" + f for f in below] + ["platform", "engine"]


def read_floors(root):
    readme = root / "game" / "README.md"
    if not readme.exists():
        return []
    for line in readme.read_text(encoding="utf-8").splitlines():
        m = re.match(r"\s*Floors:\s*(.+)$", line)
        if m:
            return [f.strip() for f in m.group(1).split("->")]
    return []


def under(target, folders):
    return any(target == f or target.startswith(f + "/") for f in folders)


def check(root):
    floors = read_floors(root)
    faults = []
    for top in SOURCE_DIRS:
        base = root / top
        if not base.exists():
            continue
        for file in sorted(base.rglob("*")):
            if file.suffix not in (".h", ".cpp") or not file.is_file():
                continue
            rel = file.relative_to(root).as_posix()
            folder = rel.rsplit("/", 1)[0]
            text = file.read_text(encoding="utf-8", errors="replace").splitlines()
            for number, line in enumerate(text, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                kind, target = m.groups()
                if kind == "<":
                    if target.startswith("SDL") and not under(folder, SDL_ALLOWED):
                        faults.append(f"{rel}:{number}: <{target}>: only render/ talks to SDL")
                    continue
                allowed = game_floor_rule(rel, floors) if floors else None
                what = "game/" + rel.split("/")[1] if allowed else None
                if allowed is None:
                    rule = folder_rule(rel)
                    if rule is None:
                        continue
                    allowed = ALLOWED[rule]
                    what = rule
                if not under(target, allowed):
                    faults.append(f'{rel}:{number}: "{target}": {what}/ may include only '
                                  + ", ".join(f + "/" for f in allowed))
    return faults


def main():
    if len(sys.argv) != 2:
        print("usage: include_rules.py ROOT", file=sys.stderr)
        return 2
    faults = check(pathlib.Path(sys.argv[1]))
    for f in faults:
        print(f)
    if faults:
        print(f"{len(faults)} include(s) break the layers (see docs/architecture.md)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
