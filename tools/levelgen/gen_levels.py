#!/usr/bin/env python3
"""Writes the level scenes of content/ from the level table (levels.json).

One row a level; the shared pieces (balls, pins, the explosion) are templates
in content/templates/. The output is deterministic: running it again over the
same table gives the same files byte for byte.
"""
import argparse
import json
import math
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.join(HERE, "..", "..", "content")

RING_CENTRE = (0.0, 4.5)   # the snap puts a stuck ball 2.9 above the ball's own x: the rim's bottom
RING_RADIUS = 1.6
LAUNCHER_Y = -5.0
CHECK_Y = 0.5
INTRO_SECONDS = 5.0
HUD_TOP = 8.35          # the level's number; the view's top edge is at 8.8
HUD_LINE = 7.6          # the count and the countdown, above the pins' reach (7.05)
COUNTDOWN_AT = (-3.7, 6.4)
TIP_Y = 1.2             # the tip card, between the check line and the ring
END_Y = 1.0             # the end panels' centre
END_PANEL = (7.4, 4.8)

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


def text(name, pos, value, size, color=INK, bold=False, active=True, enabled=True, order=None,
         align=None):
    t = {"class": "Text", "text": value, "size": size, "color": color, "bold": bold}
    if align:
        t["align"] = align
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


def button(name, pos, caption, colour, action, width=2.2, text_size=0.34):
    return {"name": name, "transform": {"position": [pos[0], pos[1], 0]}, "components": [
        {"class": "SpriteRenderer", "shape": "roundbox", "size": [width, 0.75], "color": colour,
         "order": 16},
        {"class": "Text", "text": caption, "size": text_size, "color": "#0b0c10", "bold": True},
        {"class": "Button", "size": [width, 0.75], "onClick": [action]}]}


def call(obj, cls, op, arg=None):
    a = {"target": ref(obj, cls), "call": op}
    if arg is not None:
        a["arg"] = arg
    return a


ZONE_COLOURS = {
    "effect": [0.32, 0.81, 0.4, 0.2],     # the ball speeds up
    "effect3": [0.32, 0.81, 0.4, 0.32],   # ... more
    "effect2": [1.0, 0.57, 0.17, 0.22],   # the ball slows down
    "kucuk": [0.69, 0.59, 0.99, 0.22],    # the ring turns faster
}
# Each kind of zone also has a pattern of its own, so that they are told apart
# without colour (the obstacles' bars are hatched, the combo bands dotted).
ZONE_PATTERNS = {"effect": "stripes", "effect3": "star", "effect2": "cross", "kucuk": "hatch"}


class Layout:
    """Where the pieces stand: balls fly up from the bottom, or down from the top."""

    def __init__(self, row):
        self.down = bool(row.get("down"))
        if self.down:
            self.ring = (0.0, -1.6)
            self.launcher_y = 5.6
            self.check_y = 2.6
            self.count_offset = (0.9, 0.0)
        else:
            self.ring = RING_CENTRE
            self.launcher_y = LAUNCHER_Y
            self.check_y = CHECK_Y
            # Beside the launcher: a banner along the bottom edge never covers it.
            self.count_offset = (0.9, 0.0)


def pin_objects(angles, radius, prefix="Pin"):
    pins = []
    for i, angle in enumerate(angles):
        a = math.radians(angle)
        x, y = radius * math.sin(a), -radius * math.cos(a)
        pins.append({"template": "pin", "name": "%s%d" % (prefix, i + 1),
                     "transform": {"position": [round(x, 4), round(y, 4), 0], "rotation": angle}})
    return pins


def ring_object(row, layout):
    ring = row["ring"]
    flash = lambda trig, colour, back: {"trigger": trig, "tracks": [
        {"property": "color", "start": 0, "end": 0.25, "from": colour, "to": back, "ease": "out"}]}
    stick = flash("12", [1, 1, 1, 1], [0.914, 0.925, 0.937, 1])
    if row.get("kickback"):
        # Every ball that sticks kicks the launcher back: a ball launched
        # during the kick starts further away and arrives later.
        stick["events"] = [dict(call("Launcher", "PushingSpawner", "gotHit"), time=0)]
    return {
        "name": "Ring",
        "transform": {"position": [layout.ring[0], layout.ring[1], 0]},
        "components": [
            {"class": "Rotator", "speed": ring["speed"]},
            {"class": "SpriteRenderer", "shape": "ring", "size": [RING_RADIUS * 2, RING_RADIUS * 2],
             "thickness": 0.16, "color": RING, "order": 2},
            {"class": "Animator", "clips": [
                stick,
                {"trigger": "halkabreak", "tracks": [
                    {"property": "color", "start": 0, "end": 0.4, "from": [1, 0.35, 0.37, 1],
                     "to": [1, 0.35, 0.37, 0.35], "ease": "out"}]},
                {"trigger": "windurum", "tracks": [
                    {"property": "color", "start": 0, "end": 0.5, "from": [0.32, 0.81, 0.4, 1],
                     "to": [0.32, 0.81, 0.4, 1]}]}]}],
        "children": [{"name": "Rim", "tag": "kontrol",
                      "collider": {"arc": {"radius": RING_RADIUS, "segments": 64}},
                      "children": pin_objects(ring.get("pins", []), RING_RADIUS)}],
    }


def gear_object(i, gear):
    """A smaller turning ring beside the balls' path: its pins and bars sweep across it."""
    r = gear["radius"]
    children = pin_objects(gear.get("pins", []), r)
    for k, angle in enumerate(gear.get("bars", [])):
        a = math.radians(angle)
        length = gear.get("barLength", 1.2)
        mid = r + length / 2
        children.append({"name": "Bar%d" % (k + 1), "tag": "engel",
                         "transform": {"position": [round(mid * math.sin(a), 4), round(-mid * math.cos(a), 4), 0],
                                       "rotation": angle},
                         "collider": {"box": {"size": [0.18, length]}},
                         "components": [{"class": "SpriteRenderer", "shape": "roundbox", "size": [0.18, length],
                                         "color": "#ff922b", "pattern": "dots", "order": 5}]})
    return {"name": "Gear%d" % i, "transform": {"position": [gear["x"], gear["y"], 0]},
            "components": [
                {"class": "Rotator", "speed": gear["speed"]},
                {"class": "SpriteRenderer", "shape": "ring", "size": [r * 2, r * 2], "thickness": 0.12,
                 "color": DIM, "pattern": "", "order": 2},
                {"class": "Animator"}],
            "children": children}


def zone_object(i, zone):
    return {"name": "Zone%d" % i, "tag": zone["tag"],
            "transform": {"position": [0, zone["y"], 0]},
            "collider": {"box": {"size": [9, 0.4]}},
            "components": [{"class": "SpriteRenderer", "shape": "box", "size": [9, 0.4],
                            "color": ZONE_COLOURS.get(zone["tag"], [0.36, 0.75, 0.92, 0.18]),
                            "pattern": ZONE_PATTERNS.get(zone["tag"], "hatch"), "order": 1}]}


def combo_objects(y):
    """A pair of combo bands: passing the first arms a combo, the second keeps it."""
    band = lambda name, cls, at, colour: {
        "name": name, "tag": "combo", "transform": {"position": [0, at, 0]},
        "collider": {"box": {"size": [9, 0.3]}},
        "components": [{"class": cls},
                       {"class": "SpriteRenderer", "shape": "box", "size": [9, 0.3], "color": colour,
                        "pattern": "dots", "order": 1}]}
    return [band("ComboOn", "comboScript", y, [1, 0.83, 0.23, 0.16]),
            band("ComboOff", "comboOffScript", y - 0.6, [1, 0.83, 0.23, 0.1])]


def launcher_object(row, layout):
    skins = [{"name": "Skin%d" % k, "transform": {"position": [0, 0, 0]},
              "components": [{"class": "SpriteRenderer", "shape": "ring", "size": [0.9, 0.9],
                              "thickness": 0.05, "color": DIM, "order": 3}]} for k in range(8)]
    # The waiting ball is the ball that will fly: a red ball when red ones do.
    _, colour, pattern, skin, _, radius, _ = BALLS[row["ball"]]
    components = [
        {"class": row.get("launcher", "SpawnTop"), "topPrefab": {"template": "ball_" + row["ball"]},
         "skor": row["count"], "sayitexti": ref("Launcher/Count", "Text")},
        {"class": "SpriteRenderer", "shape": "circle", "size": [radius * 2, radius * 2], "color": colour,
         "pattern": pattern, "order": 6}]
    if skin:
        components.append({"class": "BallSkin"})
    if row.get("kickback"):
        components.append({"class": "PushingSpawner"})
    # Which way a ball flies is its class's: a launcher above the ring needs no turning.
    return {"name": "Launcher", "transform": {"position": [0, layout.launcher_y, 0]},
            "collider": {"circle": 0.3},
            "components": components,
            "children": [count_text(row, layout)] + skins}


def count_text(row, layout):
    """The launcher's count, beside it: on the side away from a twin launcher's path."""
    x, y = layout.count_offset
    left = row.get("twin", -1) > 0
    return text("Count", (-x if left else x, y), str(row["count"]), 0.6, bold=True,
                align="right" if left else "left")


def twin_object(row, layout):
    """A second launcher that fires with the first, as long as the first has balls."""
    return {"name": "Twin", "transform": {"position": [row["twin"], layout.launcher_y, 0]},
            "components": [
                {"class": "SpawnTopSayisiz", "topPrefab": {"template": "ball_" + row["ball"]},
                 "skor": row["count"]},
                {"class": "SpriteRenderer", "shape": "circle", "size": [0.4, 0.4], "color": "#f2c14e",
                 "order": 6}]}


def intro_object():
    """The first level's picture: how to play, for five seconds before the first ball."""
    return {"name": "Intro", "transform": {"position": [0, 0.8, 0]}, "components": [
        {"class": "Image", "shape": "roundbox", "size": [7.4, 3.4], "color": [0.05, 0.06, 0.09, 0.92],
         "order": 30, "enabled": False},
        {"class": "closeImage", "tanitim": ref("Intro", "Image"), "topspawner": ref("Launcher"),
         "reTry": ref("EndScreen/RestartButton", "Button")}],
        "children": [
            text("Line1", (0, 0.9), "Tap to launch a ball.", 0.32, INK, order=31),
            text("Line2", (0, 0.3), "Hit the ring, never a pin.", 0.32, INK, order=31),
            text("Line3", (0, -0.3), "Every ball turns the ring faster.", 0.28, DIM, order=31),
            text("Line4", (0, -0.9), "Get ready...", 0.28, GOOD, order=31)]}


def kinds_of(row):
    """The kinds of piece a level uses that have a tip (content/tips.json)."""
    kinds = []
    if "Kirmizi" in row["ball"]:
        kinds.append("red")
    for z in row.get("zones", []):
        if z["tag"] not in kinds:
            kinds.append(z["tag"])
    gears = row.get("gears", [])
    if any(g.get("bars") for g in gears):
        kinds.append("bars")
    if gears:
        kinds.append("gears")
    if len(gears) > 1:
        kinds.append("rings")
    for flag in ("kickback", "combo", "twin", "down"):
        if flag in row and row[flag] is not False:
            kinds.append(flag)
    if row["mode"] == "timed":
        kinds.append("timed")
    return kinds


def tip_object(lines):
    """The tips of the pieces this level brings in, one line each, until the first tap."""
    height = 0.3 + 0.5 * len(lines)
    texts = [text("Line%d" % (k + 1), (0, (len(lines) - 1) * 0.25 - k * 0.5), line, 0.26, INK, order=21)
             for k, line in enumerate(lines)]
    return {"name": "Tip", "transform": {"position": [0, TIP_Y, 0]},
            "components": [{"class": "TipCard", "card": ref("Tip/Card")}],
            "children": [{"name": "Card", "active": False, "components": [
                {"class": "SpriteRenderer", "shape": "roundbox", "size": [8.6, height],
                 "color": [0.12, 0.14, 0.19, 0.95], "order": 20}], "children": texts}]}


def level(row, solution, tips=()):
    n = row["level"]
    timed = row["mode"] == "timed"
    layout = Layout(row)
    objects = [
        # A little above the middle, so that the ring and the launcher share the screen.
        {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0.8, 0]},
         "components": [{"class": "Camera", "size": 8}]},
        ring_object(row, layout),
        {"name": "CheckLine", "tag": "checkzaman" if timed else "check",
         "transform": {"position": [0, layout.check_y, 0]},
         "collider": {"box": {"size": [9, 0.3]}},
         "components": [{"class": "SpriteRenderer", "shape": "line", "size": [9, 0.02],
                         "thickness": 0.02, "color": [1, 1, 1, 0.12], "order": 1}]},
    ]
    gears = row.get("gears", [])
    objects += [gear_object(i + 1, g) for i, g in enumerate(gears)]
    objects += [zone_object(i + 1, z) for i, z in enumerate(row.get("zones", []))]
    if "combo" in row:
        objects += combo_objects(row["combo"])
    objects.append(launcher_object(row, layout))
    if "twin" in row:
        objects.append(twin_object(row, layout))
    controller = controller_object(row, solution)
    objects += [
        # The HUD stands above the highest reach of the ring's pins.
        text("LevelText", (0, HUD_TOP), "Level %d" % n, 0.45, bold=True),
        # A timed level shows its countdown one unit right of this text, on its line.
        text("ScoreText", (-0.5 if timed else 0, HUD_LINE), "Score = 0" if timed else "Elapsed Time : 0",
             0.32, DIM, align="right" if timed else None),
        text("FailText", (0, 2.45), "Level Failed", 0.55, BAD, bold=True, enabled=False, order=17),
        text("WonText", (0, 2.45), "Level Complete!", 0.52, GOOD, bold=True, enabled=False, order=17),
        text("EndScore", (0, 1.8), "Score = 10000", 0.3, enabled=False, order=17),
        stars_object(),
        {"name": "EndScreen", "active": False, "transform": {"position": [0, END_Y, 0]},
         "components": [{"class": "SpriteRenderer", "shape": "roundbox", "size": list(END_PANEL),
                         "color": [0.05, 0.06, 0.09, 0.9], "order": 15}],
         "children": [
             text("BestScore", (0, 0.8), "", 0.28, DIM, order=17),
             {"name": "ContinueButton", "active": False, "transform": {"position": [0, -0.25, 0]},
              "components": [
                  {"class": "SpriteRenderer", "shape": "roundbox", "size": [3.6, 1.0],
                   "color": GOOD, "order": 16},
                  # The continue components live for the whole run: the relay reaches them.
                  {"class": "ContinueRelay"},
                  {"class": "Button", "size": [3.6, 1.0], "onClick": [
                      call("EndScreen/ContinueButton", "ContinueRelay", "odulbutonu")]}],
              # The caption, and below it what the continue costs.
              "children": [
                  text("Caption", (0, 0.17), "Continue", 0.32, "#0b0c10", bold=True, order=17),
                  text("Cost", (0, -0.27), "after a short video", 0.2, "#0b0c10", order=17)]},
             button("RestartButton", (-1.3, -1.3), "Retry", RING, call("Menu", "nextlevel", "reStart")),
             button("MenuButton", (1.3, -1.3), "Menu", DIM, call("Menu", "bolumac", "bolum_ac", "0"))]},
        # The timed win's buttons, on the panel the win screen's animation raises.
        {"name": "WinScreen", "active": False, "transform": {"position": [0, END_Y, 0]},
         "children": [
             button("NextButton", (-1.3, -1.3), "Next", GOOD, call("Menu", "nextlevel", "ButtonClick")),
             button("MenuButton", (1.3, -1.3), "Menu", DIM, call("Menu", "bolumac", "bolum_ac", "0"))]},
        {"name": "Menu", "components": [{"class": "nextlevel"}, {"class": "bolumac"}]},
        {"name": "Log", "components": [{"class": "LevelLog"}]},
        controller,
    ]
    if timed:
        objects += [
            text("TimeText", (0.5, HUD_LINE), "Time Left = %.1f" % row["time"], 0.32, INK, align="left"),
            # The last seconds, beside the ring and clear of the balls' path.
            text("Three", COUNTDOWN_AT, "3", 1.0, BAD, bold=True, enabled=False),
            text("Two", COUNTDOWN_AT, "2", 1.0, BAD, bold=True, enabled=False),
            text("One", COUNTDOWN_AT, "1", 1.0, BAD, bold=True, enabled=False),
            text("TimesUp", (0, 3.15), "Time's up", 0.3, INK, bold=True, enabled=False, order=17),
        ]
    if row.get("intro"):
        objects.append(intro_object())
    if tips:
        objects.append(tip_object(tips))
    return {"objects": objects}


def controller_object(row, solution):
    timed = row["mode"] == "timed"
    gears = ["Gear%d" % (i + 1) for i in range(len(row.get("gears", [])))]
    second = gears[0] if gears else "Ring"
    third = gears[1] if len(gears) > 1 else second
    fields = {
        "class": "GameManager2" if timed else "GameManager",
        "ballSpecs": [ref("Launcher/Skin%d" % k) for k in range(8)],
        "halka": ref("Ring", "Rotator"), "halka2": ref(second, "Rotator"),
        "halka3": ref(third, "Rotator"), "spawntop": ref("Launcher", "SpawnTop"),
        "animator": ref("Game", "Animator"), "oyunsonuekrani": ref("EndScreen"),
        "wonekrani": ref("WinScreen"), "leveltexti": ref("LevelText", "Text"),
        "failtexti": ref("FailText", "Text"), "wontexti": ref("WonText", "Text"),
        "scoreT1": ref("ScoreText", "Text"), "scoreT2": ref("EndScore", "Text"),
        "bestScore": ref("EndScreen/BestScore", "Text"), "rewarbutton": ref("EndScreen/ContinueButton"),
        "patla": {"template": "explosion"}, "endvoice": {"sound": "end"}}
    if timed:
        fields.update({"time": row["time"], "timeT": ref("TimeText", "Text"), "uc": ref("Three", "Text"),
                       "iki": ref("Two", "Text"), "bir": ref("One", "Text"),
                       "timesUp": ref("TimesUp", "Text")})
    # Stars by time, from the level's own solution: three for about the
    # solver's pace, two for a steadier hand. Without a solution yet, from the count.
    if solution is not None:
        played = solution - (INTRO_SECONDS if row.get("intro") else 0.0)
        quick = round(played + 1.0, 2)
        steady = round(played * 2.0 + 3.0, 2)
    else:
        quick = row["count"] * 1.0 + 1.5
        steady = row["count"] * 1.8 + 3.0
    record = call("Game", "LevelResult", "Record2" if timed else "Record")
    # The win screen's animation raises the panel behind the win's texts and
    # records the score, once the win stands.
    return {"name": "Game", "transform": {"position": [0, END_Y, 0]}, "components": [
        {"class": "AudioSource"},
        {"class": "SpriteRenderer", "shape": "roundbox", "size": list(END_PANEL),
         "color": [0.05, 0.06, 0.09, 0.0], "order": 15},
        {"class": "Animator", "clips": [{"trigger": "oyunsonu"},
                                        {"trigger": "wonekran", "events": [dict(record, time=0)],
                                         "tracks": [{"property": "alpha", "start": 0, "end": 0.2,
                                                     "from": 0, "to": 0.9, "ease": "out"}]}]},
        {"class": "LevelResult", "threeStars": int(10000 - quick * 100),
         "twoStars": int(10000 - steady * 100),
         "stars": [ref("Stars/Star%d" % k) for k in (1, 2, 3)]},
        fields]}


def stars_object():
    """The stars a win earned, under its score; LevelResult shows them."""
    star = lambda k: {"name": "Star%d" % k, "active": False,
                      "transform": {"position": [(k - 2) * 0.75, 0, 0]},
                      "components": [{"class": "SpriteRenderer", "shape": "circle", "size": [0.7, 0.7],
                                      "color": [0, 0, 0, 0], "pattern": "star", "patternColor": "#ffd43b",
                                      "order": 18}]}
    return {"name": "Stars", "transform": {"position": [0, 1.1, 0]}, "children": [star(k) for k in (1, 2, 3)]}


# The ball classes the levels use, and how each looks: the plain balls wear
# the player's skin; a ball that plays differently shows it.
BALLS = {
    # class: (timed, colour, pattern, wears the skin, has endvoice, radius, object name)
    "mantik1": (False, "#f2c14e", "", True, True, 0.25, "Ball"),
    "mantik1GM2": (True, "#ff922b", "dots", True, True, 0.25, "Ball"),
    "mantik2": (False, "#5bc0eb", "stripes", False, True, 0.25, "Ball"),
    "mantik2GM2": (True, "#5bc0eb", "stripes", False, True, 0.25, "Ball"),
    "mantik3": (False, "#b197fc", "star", False, True, 0.25, "Ball"),
    "mantik3GM2": (True, "#b197fc", "star", False, True, 0.25, "Ball"),
    "mantik1NonClamp": (False, "#f2c14e", "", True, True, 0.25, "Ball"),
    "mantik2NonCLAMP": (False, "#5bc0eb", "stripes", False, True, 0.25, "Ball"),
    "mantik1downNonClamp": (False, "#f2c14e", "", True, True, 0.25, "Ball"),
    "mantikGM2down": (True, "#5bc0eb", "stripes", False, True, 0.25, "Ball"),
    "kucuktop": (False, "#63e6be", "", False, True, 0.18, "kucuktop"),
    "kucuktopNonClamp": (False, "#63e6be", "", False, True, 0.18, "kucuktop"),
    "kucuktopdownNonClamp": (False, "#63e6be", "", False, False, 0.18, "kucuktop"),
    "TopKirmizi": (False, "#ff6b6b", "cross", False, False, 0.25, "Ball"),
    "TopKirmizimantik1": (False, "#ff6b6b", "stripes", False, False, 0.25, "Ball"),
    "Timer": (True, "#ffd43b", "hatch", False, True, 0.25, "Ball"),
    "TimerKirmizi": (True, "#ff6b6b", "cross", False, False, 0.25, "Ball"),
}


def ball_template(cls):
    timed, colour, pattern, skin, endvoice, radius, name = BALLS[cls]
    fields = {"class": cls, "rb": {"object": "."}, "halka": {"object": "."},
              "tikSesi": {"sound": "stick"}}
    if endvoice:
        fields["endvoice"] = {"sound": "end"}
    components = [
        {"class": "AudioSource"},
        {"class": "SpriteRenderer", "shape": "circle", "size": [radius * 2, radius * 2], "color": colour,
         "pattern": pattern, "order": 6},
        fields,
        {"class": "StickPin", "pin": {"object": "Pin"}}]
    if skin:
        components.append({"class": "BallSkin"})
    return {"name": name, "tag": "topzamanli" if timed else "top", "collider": {"circle": radius},
            "body": "dynamic", "components": components,
            "children": [{"name": "Pin", "tag": "halka", "transform": {"position": [0, -0.6]},
                          "collider": {"box": {"size": [0.1, 0.7]}},
                          "components": [{"class": "SpriteRenderer", "shape": "box", "size": [0.07, 0.7],
                                          "color": colour, "order": 5}],
                          "active": False}]}


SKINS = ["selectClassicBall", "selectFootBall", "selectBaskettBall", "selectTennisBall",
         "selectBaseBall", "selectPokeBall", "selectGolfBall", "selectBillardBall"]


def level_button(n, x, y, w, h):
    # Stars drawn as stars, under the number.
    star = lambda k: {"name": "Star%d" % k, "active": False,
                      "transform": {"position": [(k - 2) * 0.21 * w / 0.7, -h * 0.39, 0]},
                      "components": [{"class": "SpriteRenderer", "shape": "circle", "size": [0.26, 0.26],
                                      "color": [0, 0, 0, 0], "pattern": "star", "patternColor": "#ffd43b",
                                      "order": 8}]}
    # A padlock in the corner of a locked button: a body and its shackle.
    lock = {"name": "Lock", "active": False, "transform": {"position": [w * 0.4, h * 0.24, 0]},
            "children": [
                {"name": "Shackle", "transform": {"position": [0, 0.05, 0]},
                 "components": [{"class": "SpriteRenderer", "shape": "ring", "size": [0.13, 0.15],
                                 "thickness": 0.03, "color": DIM, "order": 8}]},
                {"name": "Body", "transform": {"position": [0, -0.03, 0]},
                 "components": [{"class": "SpriteRenderer", "shape": "roundbox", "size": [0.17, 0.12],
                                 "color": DIM, "order": 9}]}]}
    return {"name": str(n), "tag": "levelButton", "transform": {"position": [round(x, 4), round(y, 4), 0]},
            "components": [
                {"class": "SpriteRenderer", "shape": "roundbox", "size": [w, h], "color": "#2b3140",
                 "order": 6},
                {"class": "Text", "text": str(n), "size": 0.26 if n < 100 else 0.22, "color": INK,
                 "bold": True},
                {"class": "Button", "size": [w, h], "onClick": [call("Menu", "nextlevel", "bolum_ac", str(n))]},
                {"class": "bolummantik", "y1": ref("Levels/%d/Star1" % n), "y2": ref("Levels/%d/Star2" % n),
                 "y3": ref("Levels/%d/Star3" % n), "lockMark": ref("Levels/%d/Lock" % n)}],
            "children": [star(1), star(2), star(3), lock]}


def menu(count):
    cols = 10 if count > 25 else 5
    w, h = (0.78, 0.62) if cols == 10 else (1.4, 0.9)
    gap_x, gap_y = (0.84, 0.7) if cols == 10 else (1.6, 1.05)
    buttons = []
    for i in range(count):
        r, c = divmod(i, cols)
        buttons.append(level_button(i + 1, (c - (cols - 1) / 2) * gap_x, -r * gap_y, w, h))
    skins = []
    for k, op in enumerate(SKINS):
        skins.append({"name": "Skin%d" % k, "transform": {"position": [(k - 3.5) * 0.95, 0, 0]},
                      "components": [
                          {"class": "SpriteRenderer", "shape": "circle", "size": [0.6, 0.6], "order": 6},
                          {"class": "BallSkin", "skin": k},
                          {"class": "Button", "size": [0.8, 0.8], "onClick": [call("Menu", "nextlevel", op)]}],
                      # The chosen skin wears a ring.
                      "children": [{"name": "Chosen", "active": False, "components": [
                          {"class": "SpriteRenderer", "shape": "ring", "size": [0.86, 0.86], "thickness": 0.06,
                           "color": GOOD, "order": 7}]}]})
    return {"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "components": [{"class": "Camera", "size": 8}]},
        {"name": "Menu", "components": [
            {"class": "nextlevel", "muteOff": ref("Bottom/Mute/Off", "Image"),
             "closedLevelText": ref("ClosedLevel", "Text"),
             "skinMarks": [ref("Skins/Skin%d/Chosen" % k) for k in range(len(SKINS))]}]},
        text("Title", (0, 7.3), "ringshot", 0.85, bold=True),
        button("Continue", (0, 6.1), "Continue", GOOD, call("Menu", "nextlevel", "ContinueGame"), 3.2),
        # How to play, again, whenever the player asks.
        button("HowToPlay", (3.55, 6.1), "?", DIM, call("Info", "Closeimage", "BilgiAc"), 0.75, 0.4),
        {"name": "Levels", "transform": {"position": [0, 4.8, 0]}, "children": buttons},
        {"name": "LevelField", "transform": {"position": [0, -3.7, 0]}, "components": [
            {"class": "SpriteRenderer", "shape": "roundbox", "size": [4.2, 0.7], "color": "#2b3140", "order": 6},
            {"class": "InputField", "placeholder": "level number", "size": [4.2, 0.7], "textSize": 0.32,
             "onSubmit": [{"target": ref("Menu", "nextlevel"), "call": "LevelSelect"}]}]},
        text("ClosedLevel", (0, -4.4), "", 0.3, BAD, order=17),
        {"name": "Skins", "transform": {"position": [0, -5.3, 0]}, "children": skins},
        {"name": "Bottom", "transform": {"position": [0, -6.6, 0]}, "children": [
            dict(button("Mute", (-3.3, 0), "Sound", RING, call("Menu", "nextlevel", "Mute"), 1.7, 0.26),
                 children=[{"name": "Off", "active": True, "components": [
                     {"class": "Image", "shape": "line", "size": [1.7, 0.08], "thickness": 0.08,
                      "color": BAD, "order": 18, "enabled": False}]}]),
            button("Android", (-1.1, 0), "Android", DIM, call("Menu", "nextlevel", "LinkeYonlendir"), 1.7, 0.26),
            button("Ios", (1.1, 0), "iOS", DIM, call("Menu", "nextlevel", "İosLinki"), 1.7, 0.26),
            button("Instagram", (3.3, 0), "Social", DIM, call("Menu", "nextlevel", "Instagram"), 1.7, 0.26)]},
        {"name": "Info", "transform": {"position": [0, 0.8, 0]}, "components": [
            {"class": "Closeimage", "bilgi": ref("Info/Panel")}],
         "children": [{"name": "Panel", "active": False, "components": [
             {"class": "SpriteRenderer", "shape": "roundbox", "size": [7.6, 5.4],
              "color": [0.05, 0.06, 0.09, 0.95], "order": 30}],
             "children": [
                 text("Title", (0, 1.9), "How to play", 0.5, bold=True, order=31),
                 text("Line1", (0, 1.0), "Tap to launch a ball at the ring.", 0.28, INK, order=31),
                 text("Line2", (0, 0.45), "Every ball sticks and speeds it up.", 0.28, INK, order=31),
                 text("Line3", (0, -0.1), "A ball that meets a pin ends the level,", 0.26, INK, order=31),
                 text("Line4", (0, -0.6), "but a red one adds ten balls to go.", 0.26, INK, order=31),
                 dict(button("Close", (0, -1.7), "Play", GOOD, call("Info", "Closeimage", "BilgiKapat"), 2.6),
                      components=[
                          {"class": "SpriteRenderer", "shape": "roundbox", "size": [2.6, 0.75], "color": GOOD,
                           "order": 32},
                          {"class": "Text", "text": "Play", "size": 0.34, "color": "#0b0c10", "bold": True},
                          {"class": "Button", "size": [2.6, 0.75],
                           "onClick": [call("Info", "Closeimage", "BilgiKapat")]}])]}]},
    ]}


def solution_seconds(n):
    """The game time at which level n's committed solution reports its win, if it has one."""
    path = os.path.join(CONTENT, "solutions", "%d.txt" % n)
    if not os.path.exists(path):
        return None
    with open(path) as f:
        for line in f:
            m = re.search(r"the win is reported at ([0-9.]+) s", line)
            if m:
                return float(m.group(1))
    return None


def dump(path, data):
    with open(path, "w") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


def main():
    global CONTENT
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--table", default=os.path.join(HERE, "levels.json"), help="the level table")
    parser.add_argument("--content", default=CONTENT, help="the content folder to write into")
    parser.add_argument("--tips", default=os.path.join(CONTENT, "tips.json"),
                        help="the tips table: a line for each kind of piece")
    args = parser.parse_args()
    CONTENT = args.content
    with open(args.table) as f:
        table = json.load(f)
    tips = {}
    if os.path.exists(args.tips):
        with open(args.tips) as f:
            tips = json.load(f)["tips"]
    for row in table["levels"]:
        if row.get("ball") not in BALLS:
            sys.exit("levels.json: level %s: no ball template for class %r (known: %s)"
                     % (row.get("level"), row.get("ball"), ", ".join(BALLS)))
    for cls in BALLS:
        dump(os.path.join(CONTENT, "templates", "ball_%s.json" % cls), ball_template(cls))
    scenes_dir = os.path.join(CONTENT, "scenes")
    os.makedirs(scenes_dir, exist_ok=True)
    dump(os.path.join(scenes_dir, "0.json"), menu(len(table["levels"])))
    files = ["scenes/0.json"]
    met = set()  # the kinds of piece the levels before have brought in
    for i, row in enumerate(table["levels"], start=1):
        if row["level"] != i:
            sys.exit("levels.json: row %d has level %d; levels are numbered 1, 2, 3, ..." % (i, row["level"]))
        if row["mode"] not in ("classic", "timed"):
            sys.exit("levels.json: level %d: mode is classic or timed, not %r" % (i, row["mode"]))
        new = [k for k in kinds_of(row) if k in tips and k not in met]
        met.update(kinds_of(row))
        dump(os.path.join(scenes_dir, "%d.json" % i),
             level(row, solution_seconds(i), [tips[k] for k in new]))
        files.append("scenes/%d.json" % i)
    # A shorter table leaves no level of a longer one behind.
    for name in os.listdir(scenes_dir):
        stem = name[:-len(".json")] if name.endswith(".json") else ""
        if stem.isdigit() and int(stem) > len(table["levels"]):
            os.remove(os.path.join(scenes_dir, name))
    # The score store, the advertising manager, the continue components and the
    # online services are made once per run, whichever scene the run starts on.
    dump(os.path.join(CONTENT, "build.json"), {"scenes": files, "autoload": ["services"]})


if __name__ == "__main__":
    main()
