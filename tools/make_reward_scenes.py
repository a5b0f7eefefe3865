#!/usr/bin/env python3
"""Writes the rewards of the menus: the seven-day reward popup "Daily Reward", the free-spin
notice "Spin Notification", the prize wheel scene "Spin Reward" and the animators they use; the
start screen takes its prize-wheel button's countdown and badge from here (spin_button_parts).

    python3 tools/make_reward_scenes.py

Only the standard library is used. Layout units are the 1280 x 720 reference canvas.
"""

import json
import os

from make_playing_scenes import (BLUE, DIM, GOLD, GREEN, INK, ORANGE, PAPER, RED, VIOLET, button, call, canvas,
                                 coin_icon, drag_threshold, image, label, rect, set_active, stretch, text, ui)

HERE = os.path.dirname(os.path.abspath(__file__))
RESOURCES = os.path.join(HERE, "..", "assets", "resources")
SCENES = os.path.join(HERE, "..", "assets", "scenes")

# Popups made for one showing go when their hide clip ends; the free-spin notice is kept and shown
# again, so it takes the shared controller that only deactivates it.
ONCE_ANIMATOR = "UI/Reward/PopupOnce"
KEPT_ANIMATOR = "UI/Popup/PopupShown"
BUTTON_ANIMATOR = "UI/Spin/SpinButton"  # bool "show": pops a spin button in, or shrinks it away

# (stock type of the wheel's labels, colour, symbol, caption) of the four play items.
ITEMS = [("health", "#E53935FF", "+", "Health"), ("superdamage", "#FB8C00FF", "x3", "Power"),
         ("shield", "#1E88E5FF", "O", "Shield"), ("freeze", "#4DD0E1FF", "*", "Freeze")]

# What each day of the seven-day reward gives, as the rows show it (the game's table decides).
DAYS = ["100 coins", "2 Power", "1 Shield\n1 Freeze", "1 Power\n1 Shield\n200 coins", "2 Shield\n300 coins",
        "1 Health\n2 Shield\n300 coins", "2 Health\n2 Shield\n500 coins"]

# The wheel: segment i's prize caption and colour, by segment index (the game's table decides).
SEGMENTS = [("250\ncoins", "#F2C14EFF"), ("1\nHealth", "#E86A6DFF"), ("450\ncoins", "#F2C14EFF"),
            ("5\nPower", "#F29B4EFF"), ("750\ncoins", "#F2C14EFF"), ("6\nFreeze", "#6FCFE0FF"),
            ("1200\ncoins", "#F2C14EFF"), ("9\nShield", "#6F9BE8FF"), ("2100\ncoins", "#F7D774FF"),
            ("2 of\neach", "#A98AE0FF")]
SEGMENT_SHADES = ["#FFFFFF00", "#00000026"]  # every other segment a little darker
WHEEL_SIZE = 500
LABEL_RADIUS = 168


def write_json(path, value):
    path = os.path.normpath(path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(value, f, indent=1)
        f.write("\n")
    print(path)


# --- animators ---------------------------------------------------------------------------------

def popup_once():
    """Shown when made; "show" false plays the popup out and destroys it."""
    hide = {"length": 0.25, "frameRate": 60, "wrapMode": "Once",
            "curves": [{"path": "", "property": "color.a", "keys": [[0, 0.6], [0.25, 0]]},
                       {"path": "Panel", "property": "localScale.x", "keys": [[0, 1], [0.08, 1.05], [0.25, 0]]},
                       {"path": "Panel", "property": "localScale.y", "keys": [[0, 1], [0.08, 1.05], [0.25, 0]]}],
            "events": [{"time": 0.25, "functionName": "fullyDestroy"}]}
    controller = {"parameters": [{"name": "show", "type": "Bool", "default": True}],
                  "states": [{"name": "show", "clip": "UI/Popup/Show"},
                             {"name": "hide", "clip": "UI/Reward/HideDestroy"}],
                  "defaultState": "show",
                  "transitions": [{"from": "show", "to": "hide", "conditions": [{"param": "show", "mode": "IfNot"}],
                                   "hasExitTime": False, "duration": 0}]}
    return {"UI/Reward/HideDestroy.anim.json": hide, ONCE_ANIMATOR + ".controller.json": controller}


def spin_button_animator():
    """A spin button pops in while "show" holds and shrinks away (to nothing) when it drops."""
    def clip(a, b):
        return {"length": 0.2, "wrapMode": "Once",
                "curves": [{"path": "", "property": axis, "keys": [[0, a], [0.2, b]]}
                           for axis in ("localScale.x", "localScale.y")]}
    controller = {"parameters": [{"name": "show", "type": "Bool", "default": False}],
                  "states": [{"name": "hidden", "clip": "UI/Spin/ButtonOut"},
                             {"name": "shown", "clip": "UI/Spin/ButtonIn"}],
                  "defaultState": "hidden",
                  "transitions": [{"from": "hidden", "to": "shown", "conditions": [{"param": "show", "mode": "If"}]},
                                  {"from": "shown", "to": "hidden", "conditions": [{"param": "show", "mode": "IfNot"}]}]}
    return {"UI/Spin/ButtonIn.anim.json": clip(0, 1), "UI/Spin/ButtonOut.anim.json": clip(1, 0),
            BUTTON_ANIMATOR + ".controller.json": controller}


# --- the seven-day reward ----------------------------------------------------------------------

def day_row(i):
    """One day: its reward, the day label, and the marker that replaces the label on the day on
    offer."""
    x = (i - 3) * 122
    return ui("Day%d" % (i + 1), rect(pos=(x, 20), size=(112, 210)),
              [image("#E4DCCBFF"), {"type": "DailyRewardItemController",
                                    "dayText": {"ref": "Panel/Days/Day%d/DayText" % (i + 1)},
                                    "tick": {"ref": "Panel/Days/Day%d/Tick" % (i + 1)}}],
              [label("Reward", DAYS[i], 20, INK, r=rect(pos=(0, -12), size=(108, 130)), bold=False),
               label("DayText", "Day %d" % (i + 1), 24, INK,
                     r=rect(anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1), pos=(0, -6), size=(0, 34))),
               ui("Tick", stretch(), (),
                  [ui("Frame", rect(anchor=(0, 0), anchor_max=(1, 1), size=(8, 8)),
                      [image(GOLD, sprite="roundframe")]),
                   ui("Band", rect(anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1), pos=(0, -4), size=(-8, 36)),
                      [image(GOLD)], [label("Text", "Now", 24, INK)])], active=False)])


def daily_reward():
    # The video's button text says what it gives: the next day's reward at once.
    collect = button("CollectButton", rect(pos=(0, -190), size=(260, 80)), GREEN, "Collect", 38,
                     [call("", "DailyRewardController", "CollectButton")])
    video = button("FreeCollectButton", rect(pos=(0, -190), size=(460, 80)), VIOLET, "Video: next day's reward",
                   30, [call("", "DailyRewardController", "FreeCollectButton")])
    video["active"] = False
    close = button("CloseButton", rect(anchor=(1, 1), pivot=(1, 1), pos=(-12, -12), size=(60, 60)), RED, "X", 34,
                   [call("", "Popup", "hide")])
    midnight = ui("Midnight", rect(pos=(0, -122), size=(600, 40)), (),
                  [label("Caption", "Next reward in", 24, "#4A5A6AFF", r=rect(pos=(-122, 0), size=(240, 40)),
                         bold=False, align=5),
                   ui("Time", rect(pos=(76, 0), size=(140, 40)), [{"type": "TimeToDayEndController"}],
                      [label("Value", "0:00:00", 26, INK, align=3)])])
    panel = ui("Panel", rect(size=(900, 520)), [image(PAPER, raycast=True)],
               [ui("Header", rect(anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1), size=(0, 84)), [image(INK)],
                   [label("Title", "Daily reward", 42, PAPER)]),
                ui("Days", rect(pos=(0, 40), size=(860, 240)), (), [day_row(i) for i in range(7)]),
                midnight, collect, video, close])
    root = ui("Daily Reward", stretch(),
              [image(DIM, raycast=True),
               {"type": "Animator", "controller": {"asset": ONCE_ANIMATOR}, "updateMode": "UnscaledTime"},
               {"type": "Popup"},
               {"type": "DailyRewardController",
                "popup": {"ref": "", "component": "Popup"},
                "collectButton": {"ref": "Panel/CollectButton"},
                "freeCollectButton": {"ref": "Panel/FreeCollectButton"},
                "items": [{"ref": "Panel/Days/Day%d" % (i + 1), "component": "DailyRewardItemController"}
                          for i in range(7)]},
               {"type": "EscapeDetector", "invokeOrder": 10, "onEscape": [call("", "Popup", "hide")]}],
              [panel])
    return {"root": root}


# --- the free-spin notice ----------------------------------------------------------------------

def spin_notification():
    panel = ui("Panel", rect(size=(560, 320)), [image(PAPER, raycast=True)],
               [ui("Header", rect(anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1), size=(0, 84)), [image(INK)],
                   [label("Title", "Free spin!", 42, PAPER)]),
                label("Message", "The prize wheel has a free spin for you.", 28, INK,
                      r=rect(pos=(0, 20), size=(500, 80)), bold=False),
                button("SpinButton", rect(pos=(0, -90), size=(260, 80)), GOLD, "Spin now", 36,
                       [call("", "SpinNotificationController", "ButtonClicked")]),
                button("CloseButton", rect(anchor=(1, 1), pivot=(1, 1), pos=(-12, -12), size=(60, 60)), RED, "X",
                       34, [call("", "SpinNotificationController", "close")])])
    root = ui("Spin Notification", stretch(),
              [image(DIM, raycast=True),
               {"type": "Animator", "controller": {"asset": KEPT_ANIMATOR}, "updateMode": "UnscaledTime"},
               {"type": "Popup"},
               {"type": "SpinNotificationController", "popup": {"ref": "", "component": "Popup"}},
               {"type": "EscapeDetector", "invokeOrder": 10,
                "onEscape": [call("", "SpinNotificationController", "close")]}],
              [panel])
    return {"root": root}


# --- the start screen's wheel button -----------------------------------------------------------

def countdown_template(name, caption, size, color, r):
    """A countdown to the next free spin: a caption and the time, counted on real time. Each wait
    runs on a clone; the template itself stays inactive."""
    return ui(name, r, [{"type": "CountdownController", "useTimeScale": False}],
              [label("Caption", caption, size, color, r=rect(anchor=(0, 0), anchor_max=(0.62, 1)), bold=False,
                     align=5),
               label("Value", "20:00", size, color, r=rect(anchor=(0.64, 0), anchor_max=(1, 1)), align=3)])


def with_text_ref(template, path):
    template["components"][0]["text"] = {"ref": path + "/Value", "component": "Text"}
    return template


def spin_button_parts(button_path):
    """What the start screen's prize-wheel button carries: its component and two children, the
    countdown template beside the button (left of it; the column below is full) and the badge on
    its corner."""
    countdown = with_text_ref(countdown_template("Countdown", "Free in", 24, INK,
                                                 rect(anchor=(0, 0.5), pivot=(1, 0.5), pos=(-8, 0), size=(230, 34))),
                              button_path + "/Countdown")
    badge = ui("Badge", rect(anchor=(1, 1), pos=(-6, -6), size=(34, 34)), [image(RED, sprite="Demo/Disc")],
               [label("Text", "!", 26)], active=False)
    component = {"type": "SpinButtonController",
                 "countdownPrefab": {"ref": button_path + "/Countdown", "component": "CountdownController"},
                 "mark": {"ref": button_path + "/Badge"}}
    return component, [countdown, badge]


# --- the prize wheel scene ---------------------------------------------------------------------

WHEEL_AREA = "Canvas/WheelArea"
WHEEL = WHEEL_AREA + "/Wheel"
BUTTONS = "Canvas/SpinButtons"


def wheel_motion():
    """Five turns: speeding up, a steady run at 600 degrees a second, and a long slow stop. Each
    spin stretches it by a little so it stops inside the chosen segment."""
    def part(duration, distance, keys):
        return {"duration": duration, "distance": distance, "curve": {"keys": keys}}
    return {"curves": [part(0.6, 180, [[0, 0, 0, 0], [1, 1, 2, 2]]),
                       part(1.5, 900, [[0, 0, 1, 1], [1, 1, 1, 1]]),
                       part(2.4, 720, [[0, 0, 2, 2], [1, 1, 0, 0]])]}


def wedge(name, color, sprite="Demo/Disc"):
    """A tenth of the disc centred on the wheel's top: a clock-hand fill from the top, turned back
    by half a segment."""
    slot = 360.0 / len(SEGMENTS)
    c = image(color, sprite=sprite)
    c.update({"type": "Image", "imageType": 3, "fillMethod": 4, "fillOrigin": 2, "fillClockwise": True,
              "fillAmount": 1.0 / len(SEGMENTS)})
    return ui(name, rect(size=(WHEEL_SIZE, WHEEL_SIZE), rotation=slot / 2), [c])


def segment(i):
    """Segment i turned clockwise by i segments, so it reaches the pointer (at the top) when the
    wheel stands at i segments counter-clockwise."""
    slot = 360.0 / len(SEGMENTS)
    caption, color = SEGMENTS[i]
    return ui("Segment%d" % i, rect(size=(WHEEL_SIZE, WHEEL_SIZE), rotation=-slot * i), (),
              [wedge("Fill", color), wedge("Shade", SEGMENT_SHADES[i % 2]),
               label("Label", caption, 26, INK, r=rect(pos=(0, LABEL_RADIUS), size=(120, 70)))])


def wheel():
    mark = ui("Mark", rect(size=(WHEEL_SIZE, WHEEL_SIZE)), (), [wedge("Glow", "#FFFFFF59")], active=False)
    spokes = [ui("Spoke%d" % i, rect(size=(4, WHEEL_SIZE), rotation=-36 * i + 18), [image("#2F4B6E66")])
              for i in range(5)]
    wheel_object = ui("Wheel", rect(size=(WHEEL_SIZE, WHEEL_SIZE)),
                      [{"type": "SpinEngine", "divideNumber": len(SEGMENTS), "curve": wheel_motion(),
                        "mark": {"ref": WHEEL + "/Mark"}},
                       {"type": "SpinController"}],
                      [segment(i) for i in range(len(SEGMENTS))] + spokes + [mark])
    pointer = ui("Pointer", rect(pos=(0, WHEEL_SIZE / 2 + 14), size=(64, 64), rotation=-90),
                 [image(RED, sprite="triangle")])
    return ui("WheelArea", rect(pos=(-190, -40), size=(WHEEL_SIZE + 40, WHEEL_SIZE + 40)), (),
              [ui("Rim", rect(size=(WHEEL_SIZE + 36, WHEEL_SIZE + 36)), [image(INK, sprite="Demo/Disc")]),
               wheel_object,
               ui("Hub", rect(size=(84, 84)), [image(INK, sprite="Demo/Disc")],
                  [ui("Cap", rect(size=(56, 56)), [image(GOLD, sprite="Demo/Disc")])]),
               pointer])


def spin_buttons():
    def spin_button(name, y, color, caption, method, extra=()):
        b = button(name, rect(pos=(0, y), size=(300, 96)), color, caption, 36,
                   [call(BUTTONS, "SpinRewardController", method)], extra)
        b["components"].append({"type": "Animator", "controller": {"asset": BUTTON_ANIMATOR},
                                "updateMode": "UnscaledTime"})
        return b

    coin = spin_button("CoinSpinButton", -120, GREEN, "", "coinSpin",
                       [coin_icon("Icon", rect(anchor=(0, 0.5), pivot=(0, 0.5), pos=(40, 4), size=(44, 44))),
                        label("Price", "Spin  500", 36, r=rect(anchor=(0, 0), anchor_max=(1, 1), pos=(28, 3)))])
    countdown = with_text_ref(countdown_template("NextFreeSpin", "Free spin in", 28, INK,
                                                 rect(pos=(0, 120), size=(320, 44))),
                              BUTTONS + "/NextFreeSpin")
    return ui("SpinButtons", rect(pos=(380, -40), size=(320, 360)),
              [{"type": "SpinRewardController",
                "spin": {"ref": WHEEL, "component": "SpinController"},
                "countdownPrefab": {"ref": BUTTONS + "/NextFreeSpin", "component": "CountdownController"},
                "freeSpinButton": {"ref": BUTTONS + "/FreeSpinButton"},
                "videoSpinButton": {"ref": BUTTONS + "/VideoSpinButton"},
                "coinSpinButton": {"ref": BUTTONS + "/CoinSpinButton"}}],
              [countdown,
               # Where the countdown stands: the free spin takes its place once the wait is over.
               spin_button("FreeSpinButton", 120, GOLD, "Free spin", "freeSpin"),
               spin_button("VideoSpinButton", 0, VIOLET, "Watch video", "videoSpin"),
               coin])


def stock_labels():
    """The four item stocks the prizes go to, in a row under the title."""
    def stock(i, kind, color, symbol, caption):
        # The component's "type" key names its class, so the stock type goes in as "itemType".
        return ui(caption, rect(pos=(-225 + 150 * i, 0), size=(140, 56)), [image("#2F4B6ECC")],
                  [ui("Icon", rect(anchor=(0, 0.5), pivot=(0, 0.5), pos=(8, 0), size=(40, 40)),
                      [image(color, sprite="Demo/Disc")], [label("Symbol", symbol, 22)]),
                   ui("Count", rect(anchor=(0, 0), anchor_max=(1, 1), pos=(24, 0), size=(-60, 0)),
                      [text("0", 32, align=5), {"type": "SpinItemViewController", "itemType": kind}])])
    return ui("Stocks", rect(anchor=(0.5, 1), pivot=(0.5, 1), pos=(190, -100), size=(600, 56)), (),
              [stock(i, *row) for i, row in enumerate(ITEMS)])


def spin_reward_scene():
    root = "SpinRewardScene"
    coins = ui("CoinPanel", rect(anchor=(1, 1), pivot=(1, 1), pos=(-30, -26), size=(250, 70)),
               [image("#2F4B6ECC"), {"type": "CoinController"}],
               [coin_icon("Icon", rect(anchor=(0, 0.5), pivot=(0, 0.5), pos=(14, 0), size=(46, 46))),
                label("Value", "0", 40, r=rect(anchor=(0, 0), anchor_max=(1, 1), pos=(30, 0), size=(-90, 0)), align=5)])
    back = button("BackButton", rect(anchor=(0, 1), pivot=(0, 1), pos=(30, -26), size=(160, 70)), INK, "Back", 34,
                  [call(root, "SpinRewardSceneController", "backButton")])
    title = label("Title", "Prize wheel", 52, INK, r=rect(anchor=(0.5, 1), pivot=(0.5, 1), pos=(0, -22), size=(600, 70)))
    backdrop = [ui("Sky", stretch(), [image("#A9DCEEFF")]),
                ui("Ground", rect(anchor=(0, 0), anchor_max=(1, 0), pivot=(0.5, 0), size=(0, 70)), [image("#8CC58AFF")])]
    return {"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
         "components": [{"type": "Camera", "orthographic": True, "orthographicSize": 360, "backgroundColor": "#9FD3E8"}]},
        {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
        {"name": root, "components": [
            {"type": "SpinRewardSceneController"},
            {"type": "EscapeDetector", "onEscape": [call(root, "SpinRewardSceneController", "backButton")]}]},
        drag_threshold(canvas("Canvas", 0, backdrop + [title, back, coins, stock_labels(), wheel(), spin_buttons()])),
    ]}


def main():
    for name, value in list(popup_once().items()) + list(spin_button_animator().items()):
        write_json(os.path.join(RESOURCES, name), value)
    write_json(os.path.join(RESOURCES, "Daily Reward.json"), daily_reward())
    write_json(os.path.join(RESOURCES, "Spin Notification.json"), spin_notification())
    write_json(os.path.join(SCENES, "Spin Reward.scene.json"), spin_reward_scene())


if __name__ == "__main__":
    main()
