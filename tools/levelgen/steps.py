#!/usr/bin/env python3
"""Sets the seeded generator's steps from measured candidates: a design aid.

Reads candidate tables (rs_levelgen --pool, one or more seeds) and the
solver's report over each, and prints the table of game/generation/
step_table.cpp: for each difficulty 0..TOP and each family, the family's
step whose narrowest tap window is closest to a curve falling from --top to
--bottom ms, or -1 where no step comes within --slack of it. A step's window
is the median of its candidates', evened out so that it never widens with
the step; a family's step never falls as the difficulty rises.
"""
import argparse
import csv
import json
import math
import statistics


def measured(pools):
    """(family, step) -> the median narrowest window (ms) of its candidates,
    for the steps whose every candidate was won (a level the solver cannot
    win costs the game a seed)."""
    by = {}  # (family, step) -> [window ms, or None: not won]
    for table, report in pools:
        with open(table) as f:
            rows = json.load(f)["levels"]
        won = {}
        with open(report) as f:
            for m in csv.DictReader(f):
                if m["narrowest_window_ms"]:
                    won[int(m["level"])] = float(m["narrowest_window_ms"])
        for r in rows:
            by.setdefault((r["family"], r["step"]), []).append(won.get(r["level"]))
    return {k: statistics.median(v) for k, v in by.items() if None not in v}


def falling(points):
    """The closest curve to (step, ms) points that never rises with the step,
    in log ms (pool adjacent violators): three seeds a step are a noisy measure,
    and a harder step is never meant to be easier."""
    blocks = []  # [sum of log ms, count, first step, last step]
    for step, ms in points:
        blocks.append([math.log(ms), 1, step, step])
        while len(blocks) > 1 and blocks[-2][0] / blocks[-2][1] < blocks[-1][0] / blocks[-1][1]:
            b = blocks.pop()
            blocks[-1][0] += b[0]
            blocks[-1][1] += b[1]
            blocks[-1][3] = b[3]
    fitted = {}
    for total, count, first, last in blocks:
        for step, _ in points:
            if first <= step <= last:
                fitted[step] = math.exp(total / count)
    return fitted


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--pool", nargs=2, action="append", metavar=("TABLE", "REPORT"), required=True)
    p.add_argument("--difficulties", type=int, default=20, help="the top difficulty (kTopDifficulty)")
    p.add_argument("--top", type=float, default=800)
    p.add_argument("--bottom", type=float, default=110)
    p.add_argument("--slack", type=float, default=1.5, help="how far off the curve a step may be")
    a = p.parse_args()
    measures = measured(a.pool)
    windows = {}
    for fam in {f for f, _ in measures}:
        points = sorted((s, ms) for (f, s), ms in measures.items() if f == fam)
        for step, ms in falling(points).items():
            windows[(fam, step)] = ms
    families = []  # in the order the pool makes them: the generator's
    with open(a.pool[0][0]) as f:
        for r in json.load(f)["levels"]:
            if r["family"] not in families:
                families.append(r["family"])
    target = lambda g: a.top * (a.bottom / a.top) ** (g / a.difficulties)
    table = {}
    for fam in families:
        steps = sorted(s for f, s in windows if f == fam)
        if not steps:
            table[fam] = [-1] * (a.difficulties + 1)
            continue
        last = 0
        row = []
        for g in range(a.difficulties + 1):
            best = None
            for s in steps:
                if s < last:
                    continue
                cost = abs(math.log(windows[(fam, s)] / target(g)))
                if best is None or cost < best[0]:
                    best = (cost, s)
            if best is None or best[0] > math.log(a.slack):
                row.append(-1)
            else:
                row.append(best[1])
                last = best[1]
        table[fam] = row
    print("// difficulty: " + " ".join("%d" % g for g in range(a.difficulties + 1)))
    print("// target ms:  " + " ".join("%.0f" % target(g) for g in range(a.difficulties + 1)))
    for fam in families:
        print("    {Family::%s, {%s}}," % (fam, ", ".join(str(s) for s in table[fam])))
    for fam in families:
        print("// %-8s " % fam + " ".join("%d:%.0f/%.0f" % (s, measures[(fam, s)], windows[(fam, s)])
                                          for s in sorted(s for f, s in windows if f == fam)))


if __name__ == "__main__":
    main()
