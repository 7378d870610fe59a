#!/usr/bin/env python3
"""Writes a table of candidate levels, a design aid for levels.json.

Each family of levels (plain, reversing, small balls, zones, gears, twins,
down-flying, kick-back, red balls, timed ...) gets candidates over its range
of difficulty. The candidates are generated into a scratch content folder and
measured with ringshot-solve; pick.py then orders the measured ones into a
curve. The output is deterministic for a seed.
"""
import argparse
import json
import random


def spaced(rng, k, gap=40):
    """k pin angles around a ring, never closer than gap degrees."""
    for _ in range(200):
        angles = sorted(rng.randrange(0, 360, 5) for _ in range(k))
        ring = angles + [angles[0] + 360] if angles else []
        if all(b - a >= gap for a, b in zip(ring, ring[1:])):
            return angles
    return [i * 360 // k for i in range(k)]


def row(mode, count, ball, speed, pins, **extra):
    r = {"mode": mode, "count": count, "ball": ball, "ring": {"speed": speed, "pins": pins}}
    r.update(extra)
    return r


def families(rng, lift=0):
    out = []
    def add(family, r):
        r["family"] = family
        out.append(r)
    for d in range(lift, lift + 12):  # plain classic: count, pins and speed grow together
        add("plain", row("classic", 3 + d // 2, "mantik1", rng.choice([60, 70, 80, 90, 100, 110]) + 5 * d,
                         spaced(rng, min(d // 3, 4))))
    for d in range(lift, lift + 10):  # reversing balls: every stick turns the ring the other way
        add("reverse", row("classic", 4 + d, "mantik2", rng.choice([80, 100, 120, 140]) + 8 * d,
                           spaced(rng, 1 + d // 3, 35)))
    for d in range(lift, lift + 6):  # the wild ball: +170 and the other way
        add("wild", row("classic", 3 + d // 2, "mantik3", rng.choice([40, 60, 80]), spaced(rng, d // 2)))
    for d in range(lift, lift + 10):  # small balls: the ring keeps its speed
        add("small", row("classic", 4 + d, "kucuktop", rng.choice([90, 110, 130, 150]) + 6 * d,
                         spaced(rng, 2 + d // 3, 35)))
    for d in range(lift, lift + 10):  # speed zones on the way
        tags = rng.sample(["effect", "effect2", "effect3", "kucuk"], 1 + d % 3)
        zones = [{"tag": t, "y": y} for t, y in zip(tags, [-2.5, -1.0, 0.0])]
        add("zones", row("classic", 3 + d // 2, rng.choice(["mantik1", "mantik2"]), 70 + 6 * d,
                         spaced(rng, d // 3), zones=zones))
    for d in range(lift, lift + 12):  # gears with pins or bars sweeping across the path
        side = rng.choice([-1, 1])
        gear = {"x": side * 1.6, "y": rng.choice([-2.2, -1.4, -0.6]), "radius": 0.9,
                "speed": rng.choice([-70, -50, 50, 70]) - 3 * d}
        if d % 2:
            gear["bars"] = spaced(rng, 1 + d // 6, 90)
            gear["barLength"] = 1.3
            gear["radius"] = 0.6
        else:
            gear["pins"] = spaced(rng, 1 + d // 4, 90)
        gears = [gear]
        if d >= 8:
            gears.append({"x": -side * 1.7, "y": gear["y"] + 1.8, "radius": 0.75,
                          "speed": -gear["speed"], "pins": spaced(rng, 1, 90)})
        add("gears", row("classic", 3 + d // 3, "mantik1", 60 + 5 * d, spaced(rng, d // 4), gears=gears))
    for d in range(lift, lift + 10):  # two launchers, two balls a tap
        add("twin", row("classic", 4 + 2 * (d // 3), rng.choice(["mantik1NonClamp", "mantik2NonCLAMP"]),
                        60 + 8 * d, spaced(rng, d // 3, 50), twin=rng.choice([-0.9, 0.9])))
    for d in range(lift, lift + 10):  # balls from above
        add("down", row("classic", 3 + d // 2, rng.choice(["mantik1downNonClamp", "kucuktopdownNonClamp"]),
                        70 + 8 * d, spaced(rng, d // 3), down=True))
    for d in range(lift, lift + 8):  # the launcher kicks back at every stick
        combo = {"combo": -1.5} if d % 2 else {}
        add("kick", row("classic", 3 + d // 2, "mantik1", 70 + 8 * d, spaced(rng, d // 3), kickback=True,
                        **combo))
    for d in range(lift, lift + 8):  # red balls: a pin costs ten more balls, not the level
        add("red", row("classic", 3 + d // 2, rng.choice(["TopKirmizi", "TopKirmizimantik1"]), 80 + 8 * d,
                       spaced(rng, 1 + d // 3)))
    timed = [("mantik1GM2", False), ("mantik2GM2", False), ("mantik3GM2", False), ("Timer", False),
             ("TimerKirmizi", False), ("mantikGM2down", True)]
    for d in range(lift, lift + 30):  # timed: the same ideas against a countdown
        ball, down = timed[d % len(timed)]
        k = d // len(timed)
        count = 3 + k + (d % 3)
        pins = spaced(rng, min(k + d % 2, 4))
        time = round(count * rng.choice([1.6, 2.0, 2.6]) + 4)
        extra = {"time": time}
        if down:
            extra["down"] = True
        if d % 7 == 3:
            extra["zones"] = [{"tag": "effect2", "y": -1.5}]
        if d % 5 == 4:
            extra["gears"] = [{"x": 1.6, "y": -1.6, "radius": 0.9, "speed": 60, "pins": [270]}]
        add("timed-" + ball, row("timed", count, ball, rng.choice([70, 90, 110, 130]) + 4 * k, pins, **extra))
    return out


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--seed", type=int, default=7)
    p.add_argument("--lift", type=int, default=0, help="start every family this much harder")
    p.add_argument("out")
    a = p.parse_args()
    rows = families(random.Random(a.seed), a.lift)
    for i, r in enumerate(rows, start=1):
        r["level"] = i
    with open(a.out, "w") as f:
        json.dump({"levels": rows}, f, indent=1)
        f.write("\n")
    print("%d candidates" % len(rows))


if __name__ == "__main__":
    main()
