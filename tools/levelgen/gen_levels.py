#!/usr/bin/env python3
"""Writes the level scenes of content/ from the level table (levels.json).

One row a level; the shared pieces (balls, pins, the explosion) are templates
in content/templates/. The output is deterministic: running it again over the
same table gives the same files byte for byte.
"""
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.join(HERE, "..", "..", "content")

RING_CENTRE = (0.0, 4.5)   # the snap puts a stuck ball 2.9 above the ball's own x: the rim's bottom
RING_RADIUS = 1.6
LAUNCHER_Y = -5.0
CHECK_Y = 0.5

INK = "#f1f3f5"
DIM = "#adb5bd"
RING = "#e9ecef"
BAD = "#ff5a5f"
GOOD = "#51cf66"


def ref(path, component=None):
    r = {"object": path}
    if component:
        r["component"] = component
    return r


def text(name, pos, value, size, color=INK, bold=False, active=True, enabled=True, order=None):
    t = {"class": "Text", "text": value, "size": size, "color": color, "bold": bold}
    if not enabled:
        t["enabled"] = False
    o = {"name": name, "transform": {"position": [pos[0], pos[1], 0]}, "components": [t]}
    if order is not None:
        # A text draws at the order of a sprite on its object: an empty one lifts it.
        o["components"].insert(0, {"class": "SpriteRenderer", "shape": "box", "size": [0, 0],
                                   "color": [0, 0, 0, 0], "order": order})
    if not active:
        o["active"] = False
    return o


def button(name, pos, caption, colour, action, width=2.2):
    return {"name": name, "transform": {"position": [pos[0], pos[1], 0]}, "components": [
        {"class": "SpriteRenderer", "shape": "roundbox", "size": [width, 0.75], "color": colour,
         "order": 16},
        {"class": "Text", "text": caption, "size": 0.34, "color": "#0b0c10", "bold": True},
        {"class": "Button", "size": [width, 0.75], "onClick": [action]}]}


def call(obj, cls, op, arg=None):
    a = {"target": ref(obj, cls), "call": op}
    if arg is not None:
        a["arg"] = arg
    return a


def ring_object(row):
    ring = row["ring"]
    pins = []
    for i, angle in enumerate(ring.get("pins", [])):
        a = math.radians(angle)
        x, y = RING_RADIUS * math.sin(a), -RING_RADIUS * math.cos(a)
        pins.append({"template": "pin", "name": "Pin%d" % (i + 1),
                     "transform": {"position": [round(x, 4), round(y, 4), 0], "rotation": angle}})
    flash = lambda trig, colour, back: {"trigger": trig, "tracks": [
        {"property": "color", "start": 0, "end": 0.25, "from": colour, "to": back, "ease": "out"}]}
    return {
        "name": "Ring",
        "transform": {"position": [RING_CENTRE[0], RING_CENTRE[1], 0]},
        "components": [
            {"class": "Rotator", "speed": ring["speed"]},
            {"class": "SpriteRenderer", "shape": "ring", "size": [RING_RADIUS * 2, RING_RADIUS * 2],
             "thickness": 0.16, "color": RING, "order": 2},
            {"class": "Animator", "clips": [
                flash("12", [1, 1, 1, 1], [0.914, 0.925, 0.937, 1]),
                {"trigger": "halkabreak", "tracks": [
                    {"property": "color", "start": 0, "end": 0.4, "from": [1, 0.35, 0.37, 1],
                     "to": [1, 0.35, 0.37, 0.35], "ease": "out"}]},
                {"trigger": "windurum", "tracks": [
                    {"property": "color", "start": 0, "end": 0.5, "from": [0.32, 0.81, 0.4, 1],
                     "to": [0.32, 0.81, 0.4, 1]}]}]}],
        "children": [{"name": "Rim", "tag": "kontrol",
                      "collider": {"arc": {"radius": RING_RADIUS, "segments": 64}},
                      "children": pins}],
    }


def level(row):
    n = row["level"]
    timed = row["mode"] == "timed"
    objects = [
        # A little above the middle, so that the ring and the launcher share the screen.
        {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0.8, 0]},
         "components": [{"class": "Camera", "size": 8}]},
        {"name": "Advertising", "components": [{"class": "AdvertisingManager"}]},
        ring_object(row),
        {"name": "CheckLine", "tag": "checkzaman" if timed else "check", "transform": {"position": [0, CHECK_Y, 0]},
         "collider": {"box": {"size": [9, 0.3]}},
         "components": [{"class": "SpriteRenderer", "shape": "line", "size": [9, 0.02],
                         "thickness": 0.02, "color": [1, 1, 1, 0.12], "order": 1}]},
    ]
    for i, zone in enumerate(row.get("zones", [])):
        objects.append({"name": "Zone%d" % (i + 1), "tag": zone["tag"],
                        "transform": {"position": [0, zone["y"], 0]},
                        "collider": {"box": {"size": [9, 0.4]}},
                        "components": [{"class": "SpriteRenderer", "shape": "box", "size": [9, 0.4],
                                        "color": [0.36, 0.75, 0.92, 0.18], "pattern": "hatch",
                                        "order": 1}]})
    skins = [{"name": "Skin%d" % k, "transform": {"position": [0, -0.75, 0]},
              "components": [{"class": "SpriteRenderer", "shape": "ring", "size": [0.9, 0.9],
                              "thickness": 0.05, "color": DIM, "order": 3}]} for k in range(8)]
    objects.append({
        "name": "Launcher", "transform": {"position": [0, LAUNCHER_Y, 0]},
        "collider": {"circle": 0.3},
        "components": [
            {"class": row["launcher"], "topPrefab": {"template": row["ball"]}, "skor": row["count"],
             "sayitexti": ref("Launcher/Count", "Text")},
            {"class": "SpriteRenderer", "shape": "circle", "size": [0.5, 0.5], "color": "#f2c14e",
             "order": 6},
            {"class": "BallSkin"}],
        "children": [text("Count", (0, -1.0), str(row["count"]), 0.6, bold=True)] + skins})
    controller = controller_object(row)
    objects += [
        text("LevelText", (0, 7.2), "Level %d" % n, 0.55, bold=True),
        # A timed level shows its countdown one unit right of this text, in the ring.
        text("ScoreText", (-1 if timed else 0, 6.55), "Score = 0" if timed else "Elapsed Time : 0",
             0.35, DIM),
        text("FailText", (0, 2.4), "Level Failed", 0.6, BAD, bold=True, enabled=False, order=17),
        text("WonText", (0, 2.4), "Level Complete!", 0.6, GOOD, bold=True, enabled=False, order=17),
        text("EndScore", (0, 1.4), "Score = 10000", 0.3, enabled=False, order=17),
        {"name": "EndScreen", "active": False, "transform": {"position": [0, 1.0, 0]},
         "components": [{"class": "SpriteRenderer", "shape": "roundbox", "size": [7.4, 4.2],
                         "color": [0.05, 0.06, 0.09, 0.85], "order": 15}],
         "children": [
             text("BestScore", (0, 0.8), "", 0.28, DIM, order=17),
             {"name": "ContinueButton", "active": False, "transform": {"position": [0, -0.3, 0]},
              "components": [
                  {"class": "SpriteRenderer", "shape": "roundbox", "size": [3.2, 0.8],
                   "color": GOOD, "order": 16},
                  {"class": "Text", "text": "Continue", "size": 0.4, "color": "#0b0c10", "bold": True},
                  {"class": "Button", "size": [3.2, 0.8]}]},
             button("RestartButton", (-1.3, -1.3), "Retry", RING, call("Menu", "nextlevel", "reStart")),
             button("MenuButton", (1.3, -1.3), "Menu", DIM, call("Menu", "bolumac", "bolum_ac", "0"))]},
        {"name": "WinScreen", "active": False, "transform": {"position": [0, 1.0, 0]},
         "children": [
             button("NextButton", (-1.3, -1.3), "Next", GOOD, call("Menu", "nextlevel", "ButtonClick")),
             button("MenuButton", (1.3, -1.3), "Menu", DIM, call("Menu", "bolumac", "bolum_ac", "0"))]},
        {"name": "Menu", "components": [{"class": "nextlevel"}, {"class": "bolumac"}]},
        controller,
    ]
    if timed:
        objects += [
            text("TimeText", (0, 4.75), "Time Left = %.1f" % row["time"], 0.3, INK),
            text("Three", (0, -2.0), "3", 1.4, BAD, bold=True, enabled=False),
            text("Two", (0, -2.0), "2", 1.4, BAD, bold=True, enabled=False),
            text("One", (0, -2.0), "1", 1.4, BAD, bold=True, enabled=False),
        ]
    return {"objects": objects}


def controller_object(row):
    timed = row["mode"] == "timed"
    fields = {
        "class": "GameManager2" if timed else "GameManager",
        "ballSpecs": [ref("Launcher/Skin%d" % k) for k in range(8)],
        "halka": ref("Ring", "Rotator"), "halka2": ref("Ring", "Rotator"),
        "halka3": ref("Ring", "Rotator"), "spawntop": ref("Launcher", "SpawnTop"),
        "animator": ref("Game", "Animator"), "oyunsonuekrani": ref("EndScreen"),
        "wonekrani": ref("WinScreen"), "leveltexti": ref("LevelText", "Text"),
        "failtexti": ref("FailText", "Text"), "wontexti": ref("WonText", "Text"),
        "scoreT1": ref("ScoreText", "Text"), "scoreT2": ref("EndScore", "Text"),
        "bestScore": ref("EndScreen/BestScore", "Text"), "rewarbutton": ref("EndScreen/ContinueButton"),
        "patla": {"template": "explosion"}, "endvoice": {"sound": "end"}}
    if timed:
        fields.update({"time": row["time"], "timeT": ref("TimeText", "Text"), "uc": ref("Three", "Text"),
                       "iki": ref("Two", "Text"), "bir": ref("One", "Text")})
    return {"name": "Game", "components": [
        {"class": "AudioSource"},
        {"class": "Animator", "clips": [{"trigger": "oyunsonu"}, {"trigger": "wonekran"}]},
        fields]}


def menu():
    return {"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "components": [{"class": "Camera", "size": 8}]},
        {"name": "Advertising", "components": [{"class": "AdvertisingManager"}]},
        text("Title", (0, 4.0), "ringshot", 1.2, bold=True),
        text("Hint", (0, 2.8), "tap to launch", 0.4, DIM),
    ]}


def dump(path, data):
    with open(path, "w") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


def main():
    with open(os.path.join(HERE, "levels.json")) as f:
        table = json.load(f)
    scenes_dir = os.path.join(CONTENT, "scenes")
    os.makedirs(scenes_dir, exist_ok=True)
    dump(os.path.join(scenes_dir, "0.json"), menu())
    files = ["scenes/0.json"]
    for i, row in enumerate(table["levels"], start=1):
        if row["level"] != i:
            sys.exit("levels.json: row %d has level %d; levels are numbered 1, 2, 3, ..." % (i, row["level"]))
        if row["mode"] not in ("classic", "timed"):
            sys.exit("levels.json: level %d: mode is classic or timed, not %r" % (i, row["mode"]))
        dump(os.path.join(scenes_dir, "%d.json" % i), level(row))
        files.append("scenes/%d.json" % i)
    dump(os.path.join(CONTENT, "build.json"), {"scenes": files})


if __name__ == "__main__":
    main()
