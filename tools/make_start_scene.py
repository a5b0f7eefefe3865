#!/usr/bin/env python3
"""Writes the start screen "StartScene" into assets/scenes/: the backdrop with its two archers,
the play button and the best score, the coin and diamond counters, the buttons of the other
modes and windows, the free item gift, the settings panel and the play button's first-run hint.

    python3 tools/make_start_scene.py            # writes assets/scenes/StartScene.scene.json
    python3 tools/make_start_scene.py --out DIR  # writes somewhere else

Only the standard library is used. Layout units are the 1280 x 720 reference canvas.
"""

import argparse
import json
import os

from make_playing_scenes import call, image, set_active, text  # the scene generators share their pieces

CONTROLLER = "StartSceneController"
SINGLE = "SinglePlayer"     # the canvas of the play button; "SinglePlayer/Score" shows the best
SETTINGS = "Settings"       # the canvas of the settings panel, above the menu
PANEL = SETTINGS + "/SettingsPanel"

# Colours.
INK, PAPER, DIM = "#2F4B6EFF", "#F4EFE4FF", "#0E1A26B3"
GREEN, ORANGE, BLUE, RED, GOLD, VIOLET, TEAL = ("#3C8D5AFF", "#C9733AFF", "#5A6FB0FF", "#B8474AFF", "#F2C14EFF",
                                                "#7E5BB5FF", "#3A8C8CFF")
OFF_GREY = "#8A949EFF"
# Small enough to leave the corner buttons room.
TITLE_SIZE = 48


def rect(pos=(0, 0), size=(0, 0), anchor=(0.5, 0.5), pivot=(0.5, 0.5), anchor_max=None):
    return {"anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch():
    return rect(anchor=(0, 0), anchor_max=(1, 1))


def ui(name, r, components=(), children=(), active=True, layer="UI"):
    """An interface object; `layer` None leaves it in the default layer."""
    o = {"name": name}
    if layer is not None:
        o["layer"] = layer
    o["rect"] = r
    if not active:
        o["active"] = False
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def label(name, value, size, color="#FFFFFFFF", r=None, bold=True, align=4):
    return ui(name, r or stretch(), [text(value, size, color, bold, align)])


def button(name, r, color, caption, size, bindings, extra_children=(), plain=False):
    """A flat button with a darker lip and a caption. ButtonLurchController bounces it on a
    press; the setting switches are plain Buttons, which their components find and wire."""
    handler = ({"type": "Button", "onClick": bindings} if plain
               else {"type": "ButtonLurchController", "onClicked": bindings})
    return ui(name, r, [image(color, raycast=True), handler],
              [ui("Lip", rect(anchor=(0, 0), anchor_max=(1, 0), pivot=(0.5, 0), size=(0, 8)), [image("#00000033")]),
               label("Label", caption, size, r=rect(anchor=(0, 0), anchor_max=(1, 1), pos=(0, 3)))]
              + list(extra_children))


def canvas(name, order, children, extra=()):
    return {"name": name, "layer": "UI", "rect": {},
            "components": [{"type": "Canvas", "renderMode": 0, "sortingOrder": order},
                           {"type": "CanvasScaler", "uiScaleMode": 1, "referenceResolution": [1280, 720],
                            "matchWidthOrHeight": 0.5}] + list(extra),
            "children": list(children)}


# --- the backdrop --------------------------------------------------------------------------------

def backdrop():
    def deco(name, r, color, sprite=None):
        return ui(name, r, [image(color, sprite=sprite)])

    # The archers' spawn points sit in the default layer; each fighter is moved to its side's.
    def archer(name, x, right):
        return ui(name, rect(pos=(x, 0)), [{"type": "StickmanUpdater", "stickmanName": "StickmanArcher",
                                            "watchRight": right, "normalType": right, "onDieDestroyTime": -1}],
                  layer=None)

    archers = ui("Field", rect(anchor=(0.5, 0), pivot=(0.5, 0), pos=(0, 140)), (),
                 [archer("LeftArcher", -420, True), archer("RightArcher", 420, False)], layer=None)
    return [
        ui("Sky", stretch(), [image("#A9DCEEFF")]),
        deco("CloudA", rect(anchor=(1, 1), pos=(-300, -270), size=(150, 46)), "#FFFFFFCC", "Demo/Disc"),
        deco("CloudB", rect(anchor=(1, 1), pos=(-240, -252), size=(110, 56)), "#FFFFFFCC", "Demo/Disc"),
        deco("CloudC", rect(anchor=(0, 1), pos=(330, -290), size=(170, 44)), "#FFFFFFAA", "Demo/Disc"),
        deco("Sun", rect(anchor=(0, 1), pos=(120, -250), size=(110, 110)), "#FFE9A8FF", "Demo/Disc"),
        deco("Hills", rect(anchor=(0, 0), anchor_max=(1, 0), pivot=(0.5, 0), pos=(0, 120), size=(0, 90)), "#8CC58AFF"),
        ui("Ground", rect(anchor=(0, 0), anchor_max=(1, 0), pivot=(0.5, 0), size=(0, 140)),
           [image("#5E8C4AFF"), {"type": "Rigidbody2D", "bodyType": 2},
            {"type": "BoxCollider2D", "offset": [0, 70], "size": [4000, 140]}], layer="PhysicsWorld"),
        archers,
        deco("GroundEdge", rect(anchor=(0, 0), anchor_max=(1, 0), pivot=(0.5, 1), pos=(0, 140), size=(0, 8)),
             "#4B7439FF"),
        label("TitleShadow", "STICKMAN VOLLEY CLASH", TITLE_SIZE, "#2F4B6E99",
              r=rect(anchor=(0.5, 1), pos=(4, -140), size=(1240, 110))),
        label("Title", "STICKMAN VOLLEY CLASH", TITLE_SIZE, r=rect(anchor=(0.5, 1), pos=(0, -136), size=(1240, 110))),
        label("Subtitle", "draw, aim, let fly", 32, INK, r=rect(anchor=(0.5, 1), pos=(0, -204), size=(1000, 50)),
              bold=False),
    ]


def counter(name, kind, y, icon_color, mark_color):
    """A balance counter in the top-right corner: an icon and the number."""
    return ui(name, rect(anchor=(1, 1), pivot=(1, 1), pos=(-30, y), size=(250, 70)),
              [image("#2F4B6ECC"), {"type": kind}],
              [ui("Icon", rect(anchor=(0, 0.5), pivot=(0, 0.5), pos=(14, 0), size=(46, 46)),
                  [image(icon_color, sprite="Demo/Disc")]),
               ui("IconMark", rect(anchor=(0, 0.5), pivot=(0, 0.5), pos=(25, 0), size=(24, 24)),
                  [image(mark_color, sprite="Demo/Disc")]),
               label("Value", "0", 40, r=rect(anchor=(0, 0), anchor_max=(1, 1), pos=(30, 0), size=(-90, 0)), align=5)])


def coin_counter():
    return counter("CoinPanel", "CoinController", -26, GOLD, "#D9A23AFF")


def play_area():
    play = ui("PlayButton", rect(pos=(0, -10), size=(340, 120)),
              [image(GREEN, raycast=True),
               {"type": "ButtonLurchController", "onClicked": [call(CONTROLLER, CONTROLLER, "playButton")]}],
              [ui("Shade", rect(anchor=(0, 0), anchor_max=(1, 0), pivot=(0.5, 0), size=(0, 12)), [image("#2C6B43FF")]),
               label("Label", "PLAY", 60, r=rect(anchor=(0, 0), anchor_max=(1, 1), pos=(0, 4)))])
    score = label("Score", "", 34, INK, r=rect(pos=(0, -110), size=(600, 50)))
    return [play, score]


def drag_threshold():
    """The interface's drag threshold, scaled for the screen's pixel density."""
    return {"type": "UpdateDragThreshold", "referencePixelDrag": 8}


def base_scene():
    return [
        {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
         "components": [{"type": "Camera", "orthographic": True, "orthographicSize": 360, "backgroundColor": "#9FD3E8"}]},
        {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
        {"name": CONTROLLER, "components": [{"type": CONTROLLER}]},
        canvas("Canvas", 0, backdrop() + [coin_counter()], [drag_threshold()]),
        canvas(SINGLE, 1, play_area()),
    ]


# --- the full menu ---------------------------------------------------------------------------------

def diamond_counter():
    return counter("DiamondPanel", "DiamondController", -106, "#6FD3F2FF", "#3FA8CCFF")


def mode_buttons():
    """The other ways to play, in a row under the best score."""
    def mode(name, x, color, caption, method):
        return button(name, rect(pos=(x, -172), size=(230, 64)), color, caption, 32,
                      [call(CONTROLLER, CONTROLLER, method)])

    return [mode("TwoPlayerButton", -260, BLUE, "2 Players", "twoPlayerButton"),
            mode("CampaignButton", 0, ORANGE, "Campaign", "CampaignButton"),
            mode("OnlineButton", 260, VIOLET, "Online", "onlinePlayButton")]


def side_buttons():
    """The shop and the prize wheel under the counters, the settings and rating on the left."""
    def right(name, y, color, caption, method):
        return button(name, rect(anchor=(1, 1), pivot=(1, 1), pos=(-30, y), size=(250, 64)), color, caption, 32,
                      [call(CONTROLLER, CONTROLLER, method)])

    def left(name, y, color, caption, bindings):
        return button(name, rect(anchor=(0, 1), pivot=(0, 1), pos=(30, y), size=(200, 64)), color, caption, 32,
                      bindings)

    return [right("ShopButton", -190, GREEN, "Shop", "shopCoinButton"),
            right("SpinButton", -266, GOLD, "Prize wheel", "spinButton"),
            left("SettingsButton", -26, INK, "Settings", [set_active(PANEL, True)]),
            left("RateButton", -102, TEAL, "Rate us", [call(CONTROLLER, CONTROLLER, "rateButton")])]


def achievement_button():
    """The quest window's button under the prize wheel; "HighLight" marks a quest to claim."""
    path = "Canvas/AchievementButton"
    b = button("AchievementButton", rect(anchor=(1, 1), pivot=(1, 1), pos=(-30, -342), size=(250, 64)), TEAL,
               "Achievements", 30, [call(path, "AchievementButtonController", "showAchievement")],
               [ui("HighLight", rect(anchor=(1, 1), pos=(-6, -6), size=(26, 26)), [image(RED, sprite="Demo/Disc")],
                   active=False)])
    b["components"].append({"type": "AchievementButtonController"})
    return b


def free_gift_panel():
    """The free item gift: a video grants coins and items once, then the panel hides."""
    return ui("FreeGiftPanel", rect(anchor=(0, 1), pivot=(0, 1), pos=(30, -186), size=(250, 150)),
              [image("#2F4B6ECC")],
              [label("Title", "Free gift", 30, GOLD, r=rect(anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1),
                                                         pos=(0, -6), size=(0, 36))),
               label("Describe", "500 coins + 5 items", 22,
                     r=rect(anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1), pos=(0, -44), size=(-16, 30)),
                     bold=False),
               button("WatchButton", rect(anchor=(0.5, 0), pivot=(0.5, 0), pos=(0, 12), size=(190, 56)), VIOLET,
                      "Watch video", 26, [call(CONTROLLER, CONTROLLER, "GetFreeItemRewarded")])])


def more_games_tile():
    """The more-games tile: a downloaded icon of another game that opens its store page."""
    return ui("MoreGames", rect(anchor=(1, 0), pivot=(1, 0), pos=(-24, 24), size=(132, 150)),
              [image("#2F4B6ECC", raycast=True),
               {"type": "ButtonLurchController", "onClicked": [call(SINGLE + "/MoreGames", "Moregame", "onlcick")]},
               {"type": "Moregame", "ANDROID_URL": "", "IOS_URL": "", "icon": {"ref": SINGLE + "/MoreGames/Icon"}}],
              [ui("Icon", rect(anchor=(0.5, 1), pivot=(0.5, 1), pos=(0, -10), size=(100, 100)),
                  [image("#FFFFFF40", sprite="roundrect")]),
               label("Label", "More games", 22, r=rect(anchor=(0, 0), anchor_max=(1, 0), pivot=(0.5, 0), pos=(0, 6),
                                                       size=(0, 32)))])


def play_button_hint():
    """The first-run hint over the play button; the touch area watches presses without taking
    them, so the play button under it still starts the game."""
    root = SINGLE + "/StartMenuGuide"
    step = root + "/PlayButtonGuide"
    hint = ui("Hint", stretch(), (), [
        ui("Ring", rect(pos=(0, -10), size=(372, 152)), [image("#FFE9A8AA", sprite="roundframe")]),
        ui("Bubble", rect(pos=(0, 104), size=(330, 64)), [image(INK, sprite="roundrect")],
           [label("Text", "Tap PLAY to start!", 30, GOLD)]),
    ], active=False)
    touch = ui("TouchArea", rect(pos=(0, -10), size=(340, 120)), [{"type": "RectTransformTouch"}])
    guide = ui("PlayButtonGuide", stretch(),
               [{"type": "PlayButtonGuideController",
                 "playTouchGuideButton": {"ref": step + "/TouchArea", "component": "RectTransformTouch"},
                 "playTouchGuideView": {"ref": step + "/Hint"}}],
               [touch, hint], active=False)
    return ui("StartMenuGuide", stretch(),
              [{"type": "StartMenuGuideController",
                "playButtonGuide": {"ref": step, "component": "PlayButtonGuideController"}}], [guide])


def switch_pair(names, captions, colors=(GREEN, OFF_GREY), bindings=((), ())):
    """Two plain buttons in one place, of which the setting shows one (the first while on)."""
    return [button(names[i], rect(size=(170, 56)), colors[i], captions[i], 28, list(bindings[i]), plain=True)
            for i in (0, 1)]


def settings_panel():
    """The settings: sound, music, vibration, the control hand, the tutorial replay and the
    reset of every stored setting (behind a confirmation)."""
    def row(name, caption, y, control):
        return ui(name, rect(pos=(0, y), size=(480, 60)), (),
                  [label("Caption", caption, 30, INK, r=rect(anchor=(0, 0.5), pivot=(0, 0.5), size=(220, 56)),
                         align=3),
                   control])

    def place(control):
        control["rect"] = rect(anchor=(1, 0.5), pivot=(1, 0.5), size=(170, 56))
        return control

    vibrate = PANEL + "/Card/Vibration/Switch"
    sound = place(ui("Switch", rect(), [image(GREEN, raycast=True), {"type": "Button"},
                                        {"type": "SoundButtonController", "soundOn": {"asset": "Demo/Disc"},
                                         "soundOff": {"asset": "ring"}}]))
    sound["rect"] = rect(anchor=(1, 0.5), pivot=(1, 0.5), pos=(-57, 0), size=(56, 56))
    music = place(ui("Switch", rect(), [{"type": "SettingMusicButton"}], switch_pair(("ON", "OFF"), ("On", "Off"))))
    vibration = place(ui("Switch", rect(), [{"type": "VibrateButtonController"}],
                         switch_pair(("ON", "OFF"), ("On", "Off"),
                                     bindings=([call(vibrate, "VibrateButtonController", "SetVibrate", False)],
                                               [call(vibrate, "VibrateButtonController", "SetVibrate", True)]))))
    hand = place(ui("Switch", rect(), [{"type": "SettingControlButton"}],
                    switch_pair(("HandLeft", "HandRight"), ("Left", "Right"), colors=(GREEN, BLUE))))
    confirm = ui("ConfirmReset", stretch(), [image(DIM, raycast=True)], [
        ui("Box", rect(size=(460, 220)), [image(PAPER, raycast=True)], [
            label("Question", "Forget all progress and settings?", 28, INK,
                  r=rect(anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1), pos=(0, -24), size=(-30, 80)),
                  bold=False),
            button("YesButton", rect(pos=(-110, -56), size=(180, 64)), RED, "Reset", 30,
                   [call(PANEL + "/Card/ResetButton", "ClearPlayerPref", "clearPlayerPref")]),
            button("NoButton", rect(pos=(110, -56), size=(180, 64)), GREEN, "Keep", 30,
                   [set_active(PANEL + "/ConfirmReset", False)])])], active=False)
    reset = button("ResetButton", rect(pos=(150, -170), size=(180, 60)), RED, "Reset", 28,
                   [set_active(PANEL + "/ConfirmReset", True)])
    reset["components"].append({"type": "ClearPlayerPref"})
    card = ui("Card", rect(size=(560, 470)), [image(PAPER, raycast=True)], [
        ui("Header", rect(anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1), size=(0, 76)), [image(INK)],
           [label("Title", "Settings", 40, PAPER)]),
        button("CloseButton", rect(anchor=(1, 1), pivot=(1, 1), pos=(-10, -8), size=(60, 60)), RED, "X", 32,
               [set_active(PANEL, False)]),
        row("Sound", "Sound", 110, sound),
        row("Music", "Music", 40, music),
        row("Vibration", "Vibration", -30, vibration),
        row("Hand", "Control hand", -100, hand),
        ui("GuideButton", rect(pos=(-110, -170), size=(220, 60)), [image(BLUE, raycast=True), {"type": "GuideButton"},
                                                                   {"type": "ButtonLurchController", "onClicked": [
                                                                       call(PANEL + "/Card/GuideButton", "GuideButton",
                                                                            "startGuide")]}],
           [label("Label", "Tutorial", 28)]),
        reset,
    ])
    return ui("SettingsPanel", stretch(), [image(DIM, raycast=True)], [card, confirm], active=False)


def scene():
    objects = base_scene()
    menu_canvas, single = objects[3], objects[4]
    menu_canvas["children"].append(diamond_counter())
    menu_canvas["children"] += side_buttons() + [free_gift_panel(), achievement_button()]
    single["children"] += mode_buttons() + [more_games_tile(), play_button_hint()]
    objects[2]["components"][0]["FreeGiftPanel"] = {"ref": "Canvas/FreeGiftPanel"}
    objects.append(canvas(SETTINGS, 20, [settings_panel()]))
    from make_online_extras import COVER_MARKER, online_button_decorations  # the online button's figures
    objects.append(online_button_decorations())
    objects[-2]["children"][0]["components"].append(COVER_MARKER)
    return {"objects": objects}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "assets", "scenes"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    path = os.path.join(args.out, "StartScene.scene.json")
    with open(path, "w") as f:
        json.dump(scene(), f, indent=1)
        f.write("\n")
    print(os.path.normpath(path))


if __name__ == "__main__":
    main()
