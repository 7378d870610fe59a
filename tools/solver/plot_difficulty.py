#!/usr/bin/env python3
"""Draws docs/difficulty.png from the table ringshot-solve --report writes.

    python3 tools/solver/plot_difficulty.py [docs/difficulty.csv [docs/difficulty.png]]

Top: each level's narrowest tap window, with the 60 ms floor; a level is red
when it is under the floor or under half the level before it. Bottom: the
taps each level takes and the game time of its win. Standard library only:
the PNG is written with zlib and struct, the labels with a small bitmap font.
"""
import csv
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..")

FLOOR_MS = 60

# 5x7 glyphs: the 7 rows of 5 pixels of a character in one string, "#" for ink.
FONT = {
    '0': " ### #   ##  ### # ###  ##   # ### ",
    '1': "  #   ##    #    #    #    #   ### ",
    '2': " ### #   #    #   #   #   #   #####",
    '3': "#####   #   #     #     ##   # ### ",
    '4': "   #   ##  # # #  # #####   #    # ",
    '5': "######    ####     #    ##   # ### ",
    '6': "  ##  #   #    #### #   ##   # ### ",
    '7': "#####    #   #   #   #    #    #   ",
    '8': " ### #   ##   # ### #   ##   # ### ",
    '9': " ### #   ##   # ####    #   #  ##  ",
    'a': "           ###     # #####   # ####",
    'b': "#    #    # ## ##  ##   ##   ##### ",
    'c': "           ### #    #    #   # ### ",
    'd': "    #    # ## ##  ###   ##   # ####",
    'e': "           ### #   #######     ### ",
    'f': "  ##  #  # #   ###   #    #    #   ",
    'g': "      #####   ##   # ####    # ### ",
    'h': "#    #    # ## ##  ##   ##   ##   #",
    'i': "  #        ##    #    #    #   ### ",
    'k': "#    #    #  # # #  ##   # #  #  # ",
    'l': " ##    #    #    #    #    #   ### ",
    'm': "          ## # # # ## # ##   ##   #",
    'n': "          # ## ##  ##   ##   ##   #",
    'o': "           ### #   ##   ##   # ### ",
    'p': "          #### #   ##### #    #    ",
    'q': "           ## ##  ## ####    #    #",
    'r': "          # ## ##  ##    #    #    ",
    's': "           #####     ###     ##### ",
    't': " #    #   ###   #    #    #  #  ## ",
    'u': "          #   ##   ##   ##  ## ## #",
    'v': "          #   ##   ##   # # #   #  ",
    'w': "          #   ##   ## # ## # # # # ",
    'x': "          #   # # #   #   # # #   #",
    'y': "          #   ##   # ####    # ### ",
    ' ': "                                   ",
    '(': "   #   #   #    #    #     #     # ",
    ')': " #     #     #    #    #   #   #   ",
    ',': "                     ##    #   #   ",
    '.': "                          ##   ##  ",
    ':': "      ##   ##        ##   ##       ",
    '-': "               #####               ",
    '+': "       #    #  #####  #    #       ",
    '/': "    #    #   #   #   #   #    #    ",
    '=': "          #####     #####          ",
    '<': "   #   #   #   #     #     #     # ",
    '>': " #     #     #     #   #   #   #   ",
}

INK = (33, 37, 41)
GRID = (222, 226, 230)
GOOD = (64, 160, 96)
BAD = (224, 64, 72)
BLUE = (66, 120, 200)
ORANGE = (240, 140, 40)


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = bytearray([255] * (w * h * 3))

    def dot(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            i = (y * self.w + x) * 3
            self.px[i:i + 3] = bytes(c)

    def rect(self, x0, y0, x1, y1, c):
        for y in range(max(0, min(y0, y1)), min(self.h, max(y0, y1) + 1)):
            for x in range(max(0, min(x0, x1)), min(self.w, max(x0, x1) + 1)):
                self.dot(x, y, c)

    def line(self, x0, y0, x1, y1, c, dash=0):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for k in range(n + 1):
            if dash and (k // dash) % 2:
                continue
            self.dot(round(x0 + (x1 - x0) * k / n), round(y0 + (y1 - y0) * k / n), c)

    def text(self, x, y, s, c=INK, scale=1, right=False):
        if right:
            x -= len(s) * 6 * scale
        for ch in s:
            g = FONT.get(ch, FONT[" "])
            for row in range(7):
                for col in range(5):
                    if g[row * 5 + col] == "#":
                        self.rect(x + col * scale, y + row * scale,
                                  x + col * scale + scale - 1, y + row * scale + scale - 1, c)
            x += 6 * scale

    def png(self):
        raw = b"".join(b"\x00" + bytes(self.px[y * self.w * 3:(y + 1) * self.w * 3])
                       for y in range(self.h))

        def chunk(kind, data):
            return (struct.pack(">I", len(data)) + kind + data +
                    struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

        return (b"\x89PNG\r\n\x1a\n" +
                chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def read(path):
    with open(path, newline="") as f:
        rows = list(csv.DictReader(f))
    if not rows:
        sys.exit("%s: no levels in the table" % path)
    out = []
    for i, r in enumerate(rows, start=2):
        try:
            out.append({"level": int(r["level"]), "mode": r["mode"], "taps": int(r["taps"]),
                        "window": int(r["narrowest_window_ms"]), "win": float(r["win_seconds"])})
        except (KeyError, ValueError) as e:
            sys.exit("%s:%d: cannot read the row (%s)" % (path, i, e))
    return out


def nice_top(v, step):
    return max(step, (int(v) // step + 1) * step)


def plot(rows, out):
    n = len(rows)
    left, right = 70, 60
    # Bars to fill 510 to 900 pixels, at least 6 wide each.
    slot = max(6, max(510, min(900, 80 * n)) // n)
    w = left + right + slot * n
    top_h, bottom_h, gap = 300, 170, 70
    h = 40 + top_h + gap + bottom_h + 50
    c = Canvas(w, h)
    c.text(left, 12, "narrowest tap window per level (ms)", INK, 2)

    # Top panel: the narrowest window, bars.
    y0, y1 = 40, 40 + top_h
    wmax = nice_top(max(r["window"] for r in rows), 100)
    ys = lambda v: y1 - round(v / wmax * top_h)
    for v in range(0, wmax + 1, 100 if wmax <= 1200 else 200):
        c.line(left, ys(v), w - right, ys(v), GRID)
        c.text(left - 6, ys(v) - 3, str(v), INK, 1, right=True)
    prev = None
    for i, r in enumerate(rows):
        bad = r["window"] < FLOOR_MS or (prev is not None and r["window"] < prev / 2)
        x = left + i * slot
        c.rect(x + 1, ys(r["window"]), x + max(1, slot - 2), y1, BAD if bad else GOOD)
        if r["mode"] == "timed":
            c.rect(x + 1, y1 + 2, x + max(1, slot - 2), y1 + 4, ORANGE)
        prev = r["window"]
    c.line(left, ys(FLOOR_MS), w - right, ys(FLOOR_MS), BAD, dash=4)
    c.text(w - right + 4, ys(FLOOR_MS) - 3, "60", BAD)
    c.line(left, y1, w - right, y1, INK)
    c.text(left, y1 + 10, "red: under 60 ms, or under half the level before", BAD)

    # Bottom panel: taps (bars) and win time (dots, right axis).
    b0 = y1 + gap
    b1 = b0 + bottom_h
    c.text(left, b0 - 24, "taps (bars), win time s (dots)", INK, 2)
    tmax = nice_top(max(r["taps"] for r in rows), 4)
    sstep = 2 if max(r["win"] for r in rows) <= 10 else (5 if max(r["win"] for r in rows) <= 40 else 20)
    smax = nice_top(max(r["win"] for r in rows), sstep)
    yt = lambda v: b1 - round(v / tmax * bottom_h)
    yw = lambda v: b1 - round(v / smax * bottom_h)
    for v in range(0, tmax + 1, 4):
        c.line(left, yt(v), w - right, yt(v), GRID)
        c.text(left - 6, yt(v) - 3, str(v), BLUE, 1, right=True)
    for v in range(0, smax + 1, sstep):
        c.text(w - right + 6, yw(v) - 3, str(v), ORANGE)
    for i, r in enumerate(rows):
        x = left + i * slot
        c.rect(x + 1, yt(r["taps"]), x + max(1, slot - 2), b1, BLUE)
        cx, cy = x + slot // 2, yw(r["win"])
        c.rect(cx - 2, cy - 2, cx + 2, cy + 2, ORANGE)
    c.line(left, b1, w - right, b1, INK)

    # Level numbers under the bottom panel, thinned to fit.
    every = 1
    while every * slot < 6 * len(str(rows[-1]["level"])) + 6:
        every += 1
    for i, r in enumerate(rows):
        if i % every == 0:
            c.text(left + i * slot + slot // 2 - 3 * len(str(r["level"])), b1 + 6, str(r["level"]))
    c.text(left, b1 + 22, "level (orange mark under a bar: timed)", INK)
    with open(out, "wb") as f:
        f.write(c.png())


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "docs", "difficulty.csv")
    out = sys.argv[2] if len(sys.argv) > 2 else os.path.splitext(src)[0] + ".png"
    if not os.path.exists(src):
        sys.exit("%s: no such table (ringshot-solve --report %s)" % (src, src))
    plot(read(src), out)


if __name__ == "__main__":
    main()
