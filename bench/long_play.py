#!/usr/bin/env python3
"""Writes a long input script for the end-to-end headless benchmark: a tap
every 0.5 s, and every 4 s a retry and a next (whichever button the end
screen shows is pressed; the other writes a log line)."""
import sys


def main() -> None:
    if len(sys.argv) != 3:
        sys.exit("usage: bench/long_play.py SECONDS OUT_FILE")
    seconds = float(sys.argv[1])
    lines = ["# a tap every 0.5 s, a retry and a next every 4 s"]
    half_seconds = int(seconds * 2)
    for i in range(1, half_seconds + 1):
        t = i * 0.5
        if i % 8 == 0:
            lines.append(f"{t:g} click EndScreen/RestartButton")
            lines.append(f"{t:g} click EndScreen/NextButton")
        else:
            lines.append(f"{t:g} use")
    with open(sys.argv[2], "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
