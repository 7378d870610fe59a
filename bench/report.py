#!/usr/bin/env python3
"""Reads the JSON output of rs_bench (with repetitions) and prints the figures
of docs/performance.md: each measure next to the bare library call it is
compared with, and their ratio, all from the one run."""
import json
import re
import sys

FRAME_BUDGET_US = 1e6 / 120


def load(path):
    with open(path) as f:
        data = json.load(f)
    medians = {}
    for b in data["benchmarks"]:
        if b.get("aggregate_name", "median") != "median":
            continue
        name = re.sub(r"(/min_time:[0-9.]+)?(/manual_time)?(_median)?$", "", b["run_name"])
        medians[name] = b
    return data["context"], medians


def us(b, clock="real_time"):
    scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[b["time_unit"]]
    return b[clock] * scale


def table(title, header, rows):
    print(f"\n{title}\n")
    print("| " + " | ".join(header) + " |")
    print("|" + "---|" * len(header))
    for r in rows:
        print("| " + " | ".join(r) + " |")


def main(path):
    context, m = load(path)
    print(f"host: {context.get('host_name', '?')}, {context.get('num_cpus', '?')} CPUs, "
          f"load average {', '.join(f'{x:.1f}' for x in context.get('load_avg', []))}")
    levels = sorted({int(k.split(":")[1].split("/")[0]) for k in m if k.startswith("BM_LevelFrame/")})

    rows = []
    for lv in levels:
        one = m[f"BM_LevelFrame/level:{lv}/ticks:6"]
        sixty = m[f"BM_LevelFrame/level:{lv}/ticks:5"]
        still = m[f"BM_BareBox2DStep/level:{lv}"]
        moving = m[f"BM_BareBox2DMovingStep/level:{lv}"]
        floor = m.get(f"BM_RingFrameFloor/level:{lv}/cull:1")
        every = m.get(f"BM_RingFrameFloor/level:{lv}/cull:0")
        f = us(one)
        has_floor = floor and floor["balls"] > 0
        rows.append([str(lv), f"{int(one['fixtures'])} / {int(one['bodies'])}", f"{f:.1f}",
                     f"{us(sixty):.1f}", f"{us(still):.2f}", f"{us(moving):.1f}",
                     f"{us(floor):.3f} ({int(floor['balls'])})" if has_floor else "-",
                     f"{us(every):.2f}" if has_floor and every else "-",
                     f"{f / us(still):.1f}x", f"{f / us(moving):.2f}x",
                     f"{f / us(floor):.0f}x" if has_floor else "-",
                     f"{f / us(every):.1f}x" if has_floor and every else "-",
                     f"{100 * f / FRAME_BUDGET_US:.2f}%"])
    table("(a) one frame with balls in flight (us, median)",
          ["level", "fixtures / bodies", "frame, 1 step", "frame, 1/60 s", "bare step, still",
           "bare step, moving", "floor, boxes (balls)", "floor, every area", "frame / still",
           "frame / moving", "frame / floor", "frame / every area", "of 8.33 ms"], rows)
    if levels:
        heaviest = max(levels, key=lambda lv: us(m[f"BM_LevelFrame/level:{lv}/ticks:6"]))
        print(f"\nheaviest of these: level {heaviest}")

    rows = []
    for lv in levels:
        off = m.get(f"BM_HeadlessPlay/level:{lv}/trace:0")
        on = m.get(f"BM_HeadlessPlay/level:{lv}/trace:1")
        if not off or not on:
            continue
        a, b = off["sim_s_per_cpu_s"], on["sim_s_per_cpu_s"]
        rows.append([str(lv), f"{a:.0f}", f"{b:.0f}", f"{a / b:.2f}x"])
    table("(b) headless play: simulated seconds per CPU second",
          ["level", "trace off", "trace on (null stream)", "off / on"], rows)

    rows = []
    for full, name in ((0, "normal"), (1, "full")):
        if f"BM_StoreWrite/full:{full}" not in m:  # a run filtered to other benchmarks
            continue
        s = m[f"BM_StoreWrite/full:{full}"]
        r = m[f"BM_BareReplace/full:{full}"]
        u = m[f"BM_BareUpsert/full:{full}"]
        p = m[f"BM_PairedWrite/full:{full}"]
        pf = m[f"BM_PairedFailureWrites/full:{full}"]
        rows.append([name, f"{us(s):.1f} ({us(s, 'cpu_time'):.1f})",
                     f"{us(r):.1f} ({us(r, 'cpu_time'):.1f})", f"{us(u):.1f}",
                     f"{p['store_us']:.1f} / {p['bare_us']:.1f}", f"{p['store_over_bare']:.2f}x",
                     f"{int(pf['keys'])} keys: {pf['store_us']:.0f} / {pf['bare_us']:.0f}",
                     f"{pf['store_over_bare']:.2f}x"])
    table("(c) store writes (us wall, CPU in brackets; paired: store / bare, write for write)",
          ["synchronous", "store write", "bare replace", "bare upsert", "paired write",
           "store / bare", "failure writes, paired", "store / bare"], rows)

    rows = []
    for lv in levels:
        if f"BM_SceneBuildFirst/level:{lv}" not in m:
            continue
        first = m[f"BM_SceneBuildFirst/level:{lv}"]
        again = m[f"BM_SceneBuildAgain/level:{lv}"]
        parse = m[f"BM_JsonParse/level:{lv}"]
        read = m[f"BM_JsonReadFile/level:{lv}"]
        swap = m[f"BM_WorldLoadScene/level:{lv}"]
        p = us(parse)
        rows.append([str(lv), f"{int(parse['bytes'])}", f"{p:.0f}", f"{us(read):.0f}",
                     f"{us(first):.0f}", f"{us(again):.0f}", f"{us(swap):.0f}",
                     f"{us(first) / p:.1f}x", f"{us(again) / p:.2f}x"])
    table("(d) scene load (us, median)",
          ["level", "bytes", "json::parse", "read + parse", "build, first", "build, again",
           "world load", "first / parse", "again / parse"], rows)
    rows = []
    for texts, first, what in ((1, 1, "the first frame (fonts opened, letters rasterised)"),
                               (1, 0, "any later frame"), (0, 1, "first frame, shapes only"),
                               (0, 0, "later frame, shapes only")):
        b = m.get(f"BM_MenuPaint/texts:{texts}/first:{first}")
        if b:
            rows.append([what, f"{us(b) / 1000:.2f}"])
    clear = m.get("BM_BareClear")
    if rows and clear:
        rows.append(["bare clear of the same surface", f"{us(clear) / 1000:.2f}"])
        table("(f) the menu drawn on the software renderer, 540 x 960 (ms, median)",
              ["frame", "time"], rows)
    v = m.get("BM_ContentValidate")
    if v:
        print(f"\nContent::validate, at start: {us(v):.0f} us for {int(v['scenes'])} scenes "
              f"({us(v) / v['scenes']:.0f} us a scene)")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "build/bench/bench.json")
