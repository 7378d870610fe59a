#!/usr/bin/env python3
"""Orders measured candidate levels into the level table: a design aid.

Reads candidates (the table of rs_levelgen --pool) and their measurements (ringshot-solve's
CSV over them) and writes levels.json: level 1 the introduction, classic
levels only before level 10, timed levels mixed in after, each level's
narrowest tap window close to a falling curve, never under the floor, never
under half the level before, and the families taking turns.
"""
import argparse
import csv
import json
import math

FLOOR_MS = 60
FIRST_TIMED = 10


def load(table, report):
    with open(table) as f:
        rows = json.load(f)["levels"]
    with open(report) as f:
        measured = {int(r["level"]): r for r in csv.DictReader(f)}
    out = []
    for r in rows:
        m = measured.get(r["level"])
        if not m or not m["narrowest_window_ms"]:
            continue
        out.append((float(m["narrowest_window_ms"]), r))
    return out


def pick(candidates, count, top, bottom, timed_share):
    target = lambda i: top * (bottom / top) ** ((i - 1) / (count - 1))
    # The first level is the introduction: a slow ring, four balls, no pin,
    # and the how-to-play picture before it.
    chosen = [(900.0, {"mode": "classic", "count": 4, "ball": "mantik1", "ring": {"speed": 60, "pins": []},
                       "intro": True, "family": "intro"})]
    left = [c for c in candidates if c not in chosen]
    while len(chosen) < count:
        i = len(chosen) + 1
        prev = chosen[-1][0] if chosen else float("inf")
        timed_so_far = sum(1 for _, r in chosen if r["mode"] == "timed")
        want_timed = i >= FIRST_TIMED and timed_so_far < timed_share * (i - FIRST_TIMED + 1)
        recent = [r["family"] for _, r in chosen[-3:]]
        best = None
        for w, r in left:
            if w < FLOOR_MS or w < prev / 2:
                continue
            if i < FIRST_TIMED and r["mode"] == "timed":
                continue
            cost = abs(math.log(w / target(i)))
            cost += 0.25 * recent.count(r["family"])
            if want_timed != (r["mode"] == "timed"):
                cost += 0.15
            if best is None or cost < best[0]:
                best = (cost, w, r)
        if best is None:
            raise SystemExit("no candidate fits level %d (the one before: %.0f ms)" % (i, prev))
        chosen.append((best[1], best[2]))
        left.remove((best[1], best[2]))
    return chosen


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("out")
    p.add_argument("--pool", nargs=2, action="append", metavar=("TABLE", "REPORT"), required=True,
                   help="candidates and their measurements; may be given more than once")
    p.add_argument("--count", type=int, default=100)
    p.add_argument("--top", type=float, default=900)
    p.add_argument("--bottom", type=float, default=80)
    p.add_argument("--timed-share", type=float, default=0.3)
    a = p.parse_args()
    candidates = [c for table, report in a.pool for c in load(table, report)]
    chosen = pick(candidates, a.count, a.top, a.bottom, a.timed_share)
    levels = []
    for i, (w, r) in enumerate(chosen, start=1):
        r = dict(r)
        r["level"] = i
        levels.append({"level": i, **{k: v for k, v in r.items() if k != "level"}})
        print("%3d %-8s %-22s %5.0f ms" % (i, r["mode"], r["family"], w))
    comment = ("One row a level. mode: classic or timed (timed adds time: the countdown in seconds); "
               "count: balls to stick; ball: the ball class (its template is ball_<class>); launcher: "
               "the launcher class (default SpawnTop); ring: speed (degrees per second, negative turns "
               "clockwise) and pins (degrees from the bottom of the ring, counter-clockwise). Optional: "
               "zones [{tag: effect|effect2|effect3|kucuk, y}], gears [{x, y, radius, speed, pins, bars, "
               "barLength}] (turning hazards beside the path), twin: x of a second launcher firing with "
               "the first, down: balls come from above, kickback: the launcher kicks back at every "
               "stick, combo: y of a pair of combo bands, intro: the how-to-play picture. family: "
               "which idea the level plays with.")
    with open(a.out, "w") as f:
        json.dump({"comment": comment, "levels": levels}, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
