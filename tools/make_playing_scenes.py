#!/usr/bin/env python3
"""Writes the two scenes of the endless one-player game, "PlayingScene" (drag control on the
left, for left-hand play) and "PlayingSceneRight" (the same game with the drag control on the
right), into assets/scenes/. Both come from one description so they never drift apart; only
the drag control's side differs.

    python3 tools/make_playing_scenes.py            # writes assets/scenes/PlayingScene*.scene.json
    python3 tools/make_playing_scenes.py --out DIR  # writes somewhere else

Only the standard library is used. Layout units are the 1280 x 720 reference canvas.
"""

import argparse
import json
import os

# Resources the scenes build on (authored elsewhere).
PLAYER_TEMPLATE = "Spawn/Player"        # root -> spawn point -> fighter, "StickmanMovePoint", the drag control
PLAYER_SPAWN_POINT = "PlayerSpawn"      # the spawn point's name inside the player template
COMPUTER_TEMPLATE = "Spawn/Computer"    # a whole spawner: template child 0, "StickmanMovePoint"
ITEM_TEMPLATES = ["Items/ItemHealth", "Items/ItemShield", "Items/ItemFreeze", "Items/ItemSuperArrow",
                  "Items/ItemVideo"]
REVIVE_ANIMATOR = "UI/Popup/Popup"      # bool "show": fades the dim in, pops the "Panel" up
BARRIER_ANIMATOR = "Barrier/Barrier"    # bool "Rotate"

GROUND_TOP = 140  # y of the ground's top edge, canvas units from the bottom
# x of the fighters' feet from the middle of the field.
PLAYER_X = -380
COMPUTER_X = 380
SPAWNER_SIZE = (160, 180)  # the computer spawner's rectangle, as its template has it
# The areas the spawners draw their opponents' places from: each holds several fighter-wide
# (100 units) places side by side, so a new opponent stands somewhere else and clear of the
# fallen one. (x of the centre from the middle of the field, width); the height is a fighter's.
SPAWN_AREA = (380, 440)
SECOND_SPAWN_AREAS = [(470, 300), (170, 260)]  # the second spawner's two places (child 1 takes the first)

CONTROLLER = "PlayingSceneController"
AREA = "Canvas/Area"
POPUPS = "Popups"

# Colours.
SKY, HILLS, GROUND, GROUND_EDGE = "#A9DCEEFF", "#8CC58AFF", "#5E8C4AFF", "#4B7439FF"
INK, PAPER, DIM = "#2F4B6EFF", "#F4EFE4FF", "#0E1A26B3"
GREEN, ORANGE, BLUE, RED, GOLD, VIOLET = ("#3C8D5AFF", "#C9733AFF", "#5A6FB0FF", "#B8474AFF", "#F2C14EFF",
                                          "#7E5BB5FF")


def rect(pos=(0, 0), size=(0, 0), anchor=(0.5, 0.5), pivot=(0.5, 0.5), anchor_max=None, **extra):
    r = {"anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor), "pivot": list(pivot),
         "anchoredPosition": list(pos), "sizeDelta": list(size)}
    r.update(extra)
    return r


def stretch():
    return rect(anchor=(0, 0), anchor_max=(1, 1))


def ui(name, r, components=(), children=(), active=True, layer="UI"):
    o = {"name": name, "layer": layer, "rect": r}
    if not active:
        o["active"] = False
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def image(color, raycast=False, sprite=None):
    c = {"type": "Image", "color": color, "raycastTarget": raycast}
    if sprite:
        c["sprite"] = {"asset": sprite}
    return c


def text(value, size, color="#FFFFFFFF", bold=True, align=4):
    return {"type": "Text", "text": value, "fontSize": size, "fontStyle": 1 if bold else 0, "alignment": align,
            "color": color, "raycastTarget": False}


def label(name, value, size, color="#FFFFFFFF", r=None, bold=True, align=4):
    return ui(name, r or stretch(), [text(value, size, color, bold, align)])


def call(target, component, method, arg=None):
    b = {"target": target, "component": component, "method": method}
    if arg is not None:
        b["arg"] = arg
    return b


def set_active(target, on):
    return call(target, "GameObject", "setActive", on)


def button(name, r, color, caption, size, bindings, extra_children=(), use_button=False):
    """A flat button with a darker lip and a caption. ButtonLurchController bounces it on a
    press (on real time, so it works on the pause panel); the revive offers' video buttons are
    plain Buttons because the offer switches their interactable flag."""
    handler = ({"type": "Button", "onClick": bindings} if use_button
               else {"type": "ButtonLurchController", "onClicked": bindings})
    return ui(name, r, [image(color, raycast=True), handler],
              [ui("Lip", rect(anchor=(0, 0), anchor_max=(1, 0), pivot=(0.5, 0), size=(0, 8)), [image("#00000033")]),
               label("Label", caption, size, r=rect(anchor=(0, 0), anchor_max=(1, 1), pos=(0, 3)))]
              + list(extra_children))


def coin_icon(name, r):
    return ui(name, r, [image(GOLD, sprite="Demo/Disc")],
              [ui("Mark", rect(size=(r["sizeDelta"][0] * 0.5, r["sizeDelta"][1] * 0.5)),
                  [image("#D9A23AFF", sprite="Demo/Disc")])])


def diamond_icon(name, r):
    # A square on its corner reads as a diamond (a triangle reads as a play button).
    w, h = r["sizeDelta"]
    return ui(name, r, (), [ui("Gem", rect(size=(w * 0.7, h * 0.7), rotation=45),
                               [image("#6FD3F2FF", sprite="roundrect")],
                               [ui("Facet", rect(pos=(-w * 0.08, w * 0.08), size=(w * 0.3, h * 0.3)),
                                   [image("#D8F6FFFF", sprite="roundrect")])])])


def diamond_balance():
    """The diamond counter of the second revive offer: the balance the diamond price is paid from."""
    return ui("DiamondPanel", rect(anchor=(0.5, 0), pivot=(0.5, 0), pos=(0, 8), size=(190, 44)),
              [image("#2F4B6E33"), {"type": "DiamondController"}],
              [diamond_icon("Icon", rect(anchor=(0, 0.5), pivot=(0, 0.5), pos=(10, 0), size=(32, 32))),
               label("Value", "0", 32, INK, r=rect(anchor=(0, 0), anchor_max=(1, 1), pos=(20, 0), size=(-60, 0)),
                     align=5)])


# --- the field ---------------------------------------------------------------------------------

def field(left_hand):
    # The drag control covers the half of the screen under the hand that pulls.
    ctrl_side = 0.0 if left_hand else 0.5
    drag_rect = {"anchorMin": [ctrl_side, 0], "anchorMax": [ctrl_side + 0.5, 1], "anchoredPosition": [0, 0],
                 "sizeDelta": [0, 0]}
    player_place = {"anchoredPosition": [PLAYER_X, GROUND_TOP]}
    player = {
        "template": PLAYER_TEMPLATE, "name": "PlayerPrefab", "active": False,
        "overrides": {PLAYER_SPAWN_POINT: {"rect": player_place}, "StickmanMovePoint": {"rect": player_place},
                      "Panel/DragControl": dict(guide_pull(), rect=drag_rect)},
    }
    spawner = {
        "template": COMPUTER_TEMPLATE, "name": "AutomaticSpawner",
        "rect": {"anchoredPosition": [SPAWN_AREA[0], GROUND_TOP], "sizeDelta": [SPAWN_AREA[1], SPAWNER_SIZE[1]]},
        "overrides": {"": {"components": {"AutomaticSpawnController": {
            "dieEvent": [call(CONTROLLER, CONTROLLER, "addScore")]}}}},
    }
    barrier = ui("Barrier", rect(anchor=(0.5, 0), pivot=(0.5, 0.5), pos=(0, GROUND_TOP + 170), size=(40, 240)),
                 [{"type": "Animator", "controller": {"asset": BARRIER_ANIMATOR}}],
                 [ui("Plank", rect(size=(26, 240)),
                     [image("#8A5A34FF"), {"type": "Rigidbody2D", "bodyType": 1},
                      {"type": "BoxCollider2D", "size": [26, 240]}],
                     [ui("Grain", rect(size=(8, 228)), [image("#A8744AFF")]),
                      ui("CapTop", rect(anchor=(0.5, 1), pivot=(0.5, 1), size=(34, 14)), [image("#5C3A20FF")]),
                      ui("CapBottom", rect(anchor=(0.5, 0), pivot=(0.5, 0), size=(34, 14)), [image("#5C3A20FF")])],
                     layer="PhysicsWorld")],
                 active=False, layer="UI")
    # The second spawner's two places, on the computer's half (child 1 takes the first clone).
    two = ui("TwoAutomaticStickman", rect(anchor=(0, 0), anchor_max=(1, 1)), (),
             [ui("Place%d" % i, rect(anchor=(0.5, 0), pivot=(0.5, 0), pos=(x, GROUND_TOP), size=(w, SPAWNER_SIZE[1])))
              for i, (x, w) in enumerate(SECOND_SPAWN_AREAS)])
    items = ui("VideoRewardSpawner", rect(anchor=(0.5, 1), pivot=(0.5, 1), pos=(40, -60), size=(520, 40)),
               [{"type": "ItemSpawnController", "delayFirst": -1, "items": [{"asset": n} for n in ITEM_TEMPLATES]}])
    from make_online_extras import gameplay_wall  # the field objects' own generator
    return ui("Area", stretch(), [{"type": "RectTransformResizeByAds"}],
              [gameplay_wall(), player, barrier, spawner, two, items])


def backdrop():
    return [
        ui("Sky", stretch(), [image(SKY)]),
        ui("Sun", rect(anchor=(0, 1), pos=(150, -190), size=(96, 96)), [image("#FFE9A8FF", sprite="Demo/Disc")]),
        ui("CloudA", rect(anchor=(0, 1), pos=(300, -250), size=(160, 44)), [image("#FFFFFFB0", sprite="Demo/Disc")]),
        ui("CloudB", rect(anchor=(1, 1), pos=(-380, -210), size=(190, 50)), [image("#FFFFFFB0", sprite="Demo/Disc")]),
        ui("Hills", rect(anchor=(0, 0), anchor_max=(1, 0), pivot=(0.5, 0), pos=(0, GROUND_TOP - 20), size=(0, 100)),
           [image(HILLS)]),
        ui("Ground", rect(anchor=(0, 0), anchor_max=(1, 0), pivot=(0.5, 0), size=(0, GROUND_TOP)),
           [image(GROUND), {"type": "Rigidbody2D", "bodyType": 2},
            {"type": "BoxCollider2D", "offset": [0, GROUND_TOP / 2], "size": [4000, GROUND_TOP]}],
           layer="PhysicsWorld"),
        ui("GroundEdge", rect(anchor=(0, 0), anchor_max=(1, 0), pivot=(0.5, 1), pos=(0, GROUND_TOP), size=(0, 8)),
           [image(GROUND_EDGE)]),
    ]


def hud():
    score = ui("ScoreBar", rect(anchor=(0.5, 1), pivot=(0.5, 1), pos=(0, -20), size=(200, 80)),
               [image("#2F4B6E99"), {"type": "ScoreBarController"}],
               [label("Value", "0", 54, r=stretch())])
    # The counter's first image is its coin icon (centred on its place): a coin pick-up flies there.
    coins = ui("CoinPanel", rect(anchor=(1, 1), pivot=(1, 1), pos=(-24, -24), size=(220, 64)),
               [image("#2F4B6ECC")],
               [ui("Counter", stretch(), [{"type": "CoinController"}],
                   [coin_icon("Icon", rect(anchor=(0, 0.5), pos=(33, 0), size=(42, 42))),
                    label("Value", "0", 36, r=rect(anchor=(0, 0), anchor_max=(1, 1), pos=(24, 0), size=(-76, 0)),
                          align=5)])])
    pause = button("PauseButton", rect(anchor=(0, 1), pivot=(0, 1), pos=(24, -24), size=(72, 64)), INK, "II", 36,
                   [set_active(POPUPS + "/PausePanel", True)])
    opener = {"name": "PauseKey", "components": [
        {"type": "EscapeDetector", "invokeOrder": 0, "onEscape": [set_active(POPUPS + "/PausePanel", True)]}]}
    return ui("Hud", stretch(), (), [score, coins, pause, opener])


# --- the panels --------------------------------------------------------------------------------

def card(size, children, color=PAPER):
    return ui("Panel", rect(size=size), [image(color, raycast=True)],
              [ui("Header", rect(anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1), size=(0, 84)), [image(INK)])]
              + list(children))


def countdown_block():
    return ui("Time", rect(anchor=(0.5, 1), pivot=(0.5, 1), pos=(0, -100), size=(200, 70)),
              [image("#2F4B6E22")], [label("Value", "00:10", 48, INK)])


def revive_panel(name, title, pay_button, extra=()):
    path = POPUPS + "/" + name
    component = "SaveMeMenuController" if name == "SaveMeMenu" else "SaveMeMenuController2"
    video = button("VideoButton", rect(pos=(130, -60), size=(220, 92)), VIOLET, "Video", 36,
                   [call(path, component, "buyByAds")], use_button=True)
    close = button("CloseButton", rect(anchor=(1, 1), pivot=(1, 1), pos=(-14, -12), size=(60, 60)), RED, "X", 34,
                   [call(path, component, "closeMenu")])
    panel = card((560, 340), [label("Title", title, 42, PAPER,
                                    r=rect(anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1), size=(-80, 84))),
                              countdown_block(), pay_button, video, close] + list(extra))
    comp = {"type": component}
    if component == "SaveMeMenuController2":
        comp["DiamondNumber"] = {"ref": path + "/Panel/DiamondButton/Price", "component": "Text"}
    tint_when_disabled(video, path + "/Panel/VideoButton")
    # Popup receives the end event ("fullyHide") of the animator's hide clip.
    return ui(name, stretch(),
              [image(DIM, raycast=True), {"type": "Animator", "controller": {"asset": REVIVE_ANIMATOR}}, comp,
               {"type": "Popup"},
               {"type": "EscapeDetector", "invokeOrder": 10, "onEscape": [call(path, component, "closeMenu")]}],
              [panel], active=False)


def tint_when_disabled(button_object, path):
    """A Button tints its own image while it cannot be pressed, so an offer that is not available
    looks so."""
    for c in button_object["components"]:
        if c["type"] == "Button":
            c["targetGraphic"] = {"ref": path, "component": "Image"}
            c["disabledColor"] = "#8C8C8C80"


def revive_panels():
    coin_pay = button("CoinButton", rect(pos=(-130, -60), size=(220, 92)), GREEN, "", 36,
                      [call(POPUPS + "/SaveMeMenu", "SaveMeMenuController", "buyByCoin")],
                      [coin_icon("Icon", rect(anchor=(0, 0.5), pivot=(0, 0.5), pos=(22, 4), size=(40, 40))),
                       label("Price", "500", 38, r=rect(anchor=(0, 0), anchor_max=(1, 1), pos=(26, 3), size=(-60, 0)))])
    diamond_pay = button("DiamondButton", rect(pos=(-130, -60), size=(220, 92)), BLUE, "", 36,
                         [call(POPUPS + "/SaveMeMenu2", "SaveMeMenuController2", "buyByDiamond")],
                         [diamond_icon("Icon", rect(anchor=(0, 0.5), pivot=(0, 0.5), pos=(22, 4), size=(40, 40))),
                          label("Price", "10", 38, r=rect(anchor=(0, 0), anchor_max=(1, 1), pos=(26, 3), size=(-60, 0)))])
    return [revive_panel("SaveMeMenu", "Continue?", coin_pay),
            revive_panel("SaveMeMenu2", "One more try?", diamond_pay, [diamond_balance()])]


def pause_panel():
    path = POPUPS + "/PausePanel"
    return ui("PausePanel", stretch(),
              [image(DIM, raycast=True), {"type": "PauseMenuController"},
               {"type": "EscapeDetector", "invokeOrder": 5, "onEscape": [set_active(path, False)]}],
              [card((480, 320), [label("Title", "Paused", 44, PAPER,
                                       r=rect(anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1), size=(0, 84))),
                                 button("ResumeButton", rect(pos=(0, 10), size=(300, 84)), GREEN, "Resume", 38,
                                        [set_active(path, False)]),
                                 button("HomeButton", rect(pos=(0, -95), size=(300, 84)), ORANGE, "Menu", 38,
                                        [call(CONTROLLER, CONTROLLER, "toStartMenu")])])],
              active=False)


def game_over_panel():
    path = POPUPS + "/GameOverMenu"

    # The panel finds its values by path ("Param/Score/Value", "Param/Best/Value" and the first
    # text inside "Param/Coin"), so the captions stand beside the rows, not inside them.
    def caption(name, value, y):
        return label(name, value, 30, "#4A5A6AFF", r=rect(pos=(-110, y), size=(220, 34)), bold=False, align=3)

    def row(name, y, children):
        return ui(name, rect(pos=(110, y), size=(220, 34)), (), children)

    value = lambda: label("Value", "0", 34, INK, r=stretch(), align=5)
    coin_row = [coin_icon("Icon", rect(anchor=(0, 0.5), pivot=(0, 0.5), pos=(80, 0), size=(30, 30))), value()]
    # Sized so that the closed-up layout without the double-coins button (title at 89, values at
    # 9, buttons at -222) still stacks cleanly on the card.
    card_back = ui("Card", rect(pos=(0, -15), size=(660, 540)), [image(PAPER, raycast=True)],
                   [ui("Band", rect(anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1), size=(0, 14)), [image(INK)])])
    title = ui("Title", rect(pos=(0, 190), size=(600, 60)), (), [label("Text", "Game Over", 50, INK)])
    param = ui("Param", rect(pos=(0, 105), size=(480, 100)), (),
               [caption("ScoreCaption", "Score", 33), caption("BestCaption", "Best", 0),
                caption("CoinCaption", "Coins", -33),
                row("Score", 33, [value()]), row("Best", 0, [value()]), row("Coin", -33, coin_row)])
    x2 = button("X2", rect(pos=(0, -60), size=(360, 90)), VIOLET, "x2 Coins", 40,
                [call(path, "GameOverMenuController", "DuplicateCoin")])
    buttons = ui("Buttons", rect(pos=(0, -222.2), size=(640, 100)), (),
                 [button("HomeButton", rect(pos=(-215, 0), size=(190, 92)), ORANGE, "Menu", 38,
                         [call(CONTROLLER, CONTROLLER, "toStartMenu")]),
                  button("ReplayButton", rect(pos=(0, 0), size=(190, 92)), GREEN, "Replay", 38,
                         [call(CONTROLLER, CONTROLLER, "resetGame")]),
                  button("ShareButton", rect(pos=(215, 0), size=(190, 92)), BLUE, "Share", 38,
                         [call(CONTROLLER, CONTROLLER, "shareButton")])])
    bonus = ui("FirstPlayBonus", rect(pos=(250, 190), size=(120, 48)), [image(GOLD), {
        "type": "FirstPlayButtonController", "CoinText": {"ref": path + "/FirstPlayBonus/Value", "component": "Text"}}],
               [label("Value", "+200", 30, INK)])
    sparks = [ui("Spark%d" % i, rect(pos=(x, y), size=(s, s)), [image(c, sprite="Demo/Disc")])
              for i, (x, y, s, c) in enumerate([(-380, 240, 26, GOLD), (-330, 290, 16, "#FF8A5BFF"),
                                                (-420, 300, 12, "#FFFFFFFF"), (380, 250, 24, "#7FE0A0FF"),
                                                (340, 300, 14, GOLD), (430, 200, 12, "#FFFFFFFF")])]
    firework = ui("Firework", stretch(), (), sparks, active=False)
    return ui("GameOverMenu", stretch(),
              [image(DIM, raycast=True),
               {"type": "GameOverMenuController",
                "TitleTransform": {"ref": path + "/Title", "component": "RectTransform"},
                "ParamTranform": {"ref": path + "/Param", "component": "RectTransform"},
                "X2Tranform": {"ref": path + "/X2", "component": "RectTransform"},
                "ButtonsTransform": {"ref": path + "/Buttons", "component": "RectTransform"}},
               {"type": "EscapeDetector", "invokeOrder": 10, "onEscape": [call(CONTROLLER, CONTROLLER, "toStartMenu")]}],
              [card_back, firework, title, param, x2, buttons, bonus], active=False)


# --- the first-run tutorial ---------------------------------------------------------------------

def guide_pull():
    """The pull the tutorial's aim step prescribes: the guided shot that reaches the rival across
    this field (the same on every screen shape, as the field keeps its size)."""
    pull = [148, 103]
    return {"components": {"DragConsoleController": {"initGuideVectors": [
        {"screenRatio": ratio, "guideVector": pull} for ratio in (1.3333, 1.7778, 2.1667)]}}}


GUIDE = "Guide"
TUTORIAL = GUIDE + "/Tutorial"
# The explosive of the boom step, written with the scenes; None leaves the step without one
# (it is then skipped with a logged error).
BOOM_TEMPLATE = "Items/GuideBoom"
# Where the item panel's super damage button lies; the close area of the item step's view covers
# it, so the press that uses the item also closes the view.
SUPER_DAMAGE_SLOT = {"anchor": (0, 0.5), "pos": (66, 27), "size": (84, 84)}


def guide_explosive():
    """The boom step's explosive. The step puts its root at the top edge of the screen straight
    above the player, whose bow reaches no higher than 50 degrees: the barrel, its trigger and its
    blast lie ahead of and below the root, in reach of a rising shot and clear of both fighters."""
    w, h = 56, 72
    at = [240, -250]  # the barrel's centre from the root
    return {"root": {
        "name": "GuideBoom", "layer": 12, "rect": rect(size=(0, 0)),
        "components": [{"type": "Rigidbody2D", "bodyType": 1, "gravityScale": 0},
                       {"type": "BoxCollider2D", "isTrigger": True, "offset": at, "size": [w, h]},
                       {"type": "BoomController", "ignoreTags": ["Shield"],
                        "freeExplode": {"asset": "explosion"}, "damageExplode": {"asset": "explosion"},
                        "affectArea": {"ref": "Area", "component": "CircleCollider2D"},
                        # the intact barrel is a child here, so the blast hides it itself
                        "onExplode": [set_active("Barrel", False)]}],
        "children": [
            ui("Barrel", rect(pos=at, size=(w, h)), [image("#B71C1CFF", sprite="roundrect")],
               [ui("Band", rect(pos=(0, 14), size=(w, 8)), [image("#FFD54FFF")]),
                ui("Band2", rect(pos=(0, -14), size=(w, 8)), [image("#FFD54FFF")])], layer=12),
            ui("Area", rect(pos=at), [{"type": "CircleCollider2D", "radius": 120, "isTrigger": True,
                                       "enabled": False}], layer=12),
            ui("Exploder", rect(pos=at, size=(260, 260)), [image("#FF6F00B3", sprite="glow")],
               [ui("Fire", rect(size=(130, 130)), [image("#FFD54FFF", sprite="glow")], layer=12)],
               active=False, layer=12),
            ui("Image", rect(pos=(at[0], at[1] - h / 2 + 6), size=(w + 20, 12)),
               [image("#3E2723B3", sprite="capsule")], active=False, layer=12),
        ]}}


def guide_bubble(name, caption, r, size=30):
    return ui(name, r, [image(INK, sprite="roundrect")], [label("Text", caption, size, GOLD, r=stretch())])


def tutorial():
    """The tutorial object with its three steps as siblings under one parent, and their views.
    The views take no touches, so the drag control underneath keeps working; the congratulation
    lies outside the tutorial object, which switches itself off at the end of the pass."""
    views = GUIDE + "/Views"
    aim_view = ui("AimingGuideView", rect(anchor=(0.5, 1), pivot=(0.5, 1), pos=(0, -120), size=(760, 80)),
                  [image(INK), {"type": "Animator", "controller": {"asset": REVIVE_ANIMATOR}}, {"type": "Popup"},
                   {"type": "AimingGuideViewController"}],
                  [label("Panel", "Drag back, aim at your rival and let go!", 32, GOLD, r=stretch())], active=False)
    boom_view = ui("BoomGuideView", stretch(), [{"type": "BoomGuideViewController"}],
                   [guide_bubble("Bubble", "Shoot the explosive above you!",
                                 rect(anchor=(0.5, 1), pivot=(0.5, 1), pos=(0, -120), size=(640, 80)))],
                   active=False)
    slot = rect(anchor=SUPER_DAMAGE_SLOT["anchor"], pos=SUPER_DAMAGE_SLOT["pos"], size=SUPER_DAMAGE_SLOT["size"])
    item_view = ui("SuperDamageGuideView", stretch(), [{"type": "SuperDamageGuideViewController"}],
                   [guide_bubble("Bubble", "Tap the super damage item, then shoot!",
                                 rect(anchor=(0.5, 1), pivot=(0.5, 1), pos=(0, -120), size=(700, 80))),
                    ui("Ring", dict(slot, sizeDelta=[SUPER_DAMAGE_SLOT["size"][0] + 24,
                                                     SUPER_DAMAGE_SLOT["size"][1] + 24]),
                       [image("#FFE9A8CC", sprite="roundframe")]),
                    ui("CloseArea", slot, [{"type": "RectTransformTouch",
                                            "onTouchDown": [set_active(views + "/SuperDamageGuideView", False)]}])],
                   active=False)
    congratulation = ui("CongratulationView", stretch(),
                        [{"type": "DelayCallback", "time": 3,
                          "onTimeFinished": [set_active(GUIDE + "/CongratulationView", False)]}],
                        [guide_bubble("Bubble", "Well done! You are ready to duel.",
                                      rect(anchor=(0.5, 1), pivot=(0.5, 1), pos=(0, -120), size=(640, 80)))],
                        active=False)
    boom = {"type": "BoomGuideController", "boomGuideView": {"ref": views + "/BoomGuideView"}}
    if BOOM_TEMPLATE:
        boom["boomPrefab"] = {"asset": BOOM_TEMPLATE}
    steps = ui("Steps", stretch(), (), [
        ui("AimGuide", stretch(), [{"type": "AimingGuideController",
                                    "aimingGuideView": {"ref": views + "/AimingGuideView", "component": "Popup"}}],
           active=False),
        ui("BoomGuide", stretch(), [boom], active=False),
        ui("SuperDamageGuide", stretch(), [{"type": "SuperDamageGuideController",
                                            "closeTouch": {"ref": views + "/SuperDamageGuideView/CloseArea",
                                                           "component": "RectTransformTouch"},
                                            "superDamageGuideView": {"ref": views + "/SuperDamageGuideView"}}],
           active=False),
    ])
    controller = {"type": "GamePlayGuideController",
                  "aimGuide": {"ref": TUTORIAL + "/Steps/AimGuide", "component": "AimingGuideController"},
                  "boomGuide": {"ref": TUTORIAL + "/Steps/BoomGuide", "component": "BoomGuideController"},
                  "superDamageGuide": {"ref": TUTORIAL + "/Steps/SuperDamageGuide",
                                       "component": "SuperDamageGuideController"},
                  "itemPanelButton": {"ref": "Canvas/ItemPanelToggle", "component": "ItemPanelButton"},
                  "congratulationView": {"ref": GUIDE + "/CongratulationView"}}
    return canvas(GUIDE, 5, [ui("Views", stretch(), (), [aim_view, boom_view, item_view]),
                             ui("Tutorial", stretch(), [controller], [steps]), congratulation])

# --- the item panel and the item shop ---------------------------------------------------------

ITEM_PANEL = "Canvas/ItemPanel"
PANEL_ANIMATOR = "UI/ItemPanel"  # bool "show": slides the panel in from the left edge or out
PANEL_SHOWN_X, PANEL_HIDDEN_X = 66, -70  # the panel's anchored x on and off the screen
# (slot, stock type, key, colour, symbol, coin price)
ITEM_SLOTS = [("health", "health", "1", "#E53935FF", "+", 50),
              ("superarrow", "superdamage", "2", "#FB8C00FF", "x3", 80),
              ("shield", "shield", "3", "#1E88E5FF", "O", 60),
              ("freeze", "freeze", "4", "#4DD0E1FF", "*", 70)]
SLOT = 84


def item_slot(name, kind, key, color, symbol, price, y):
    path = ITEM_PANEL + "/" + name
    touched = {"health": "touchedHealth", "superarrow": "touchedSA", "shield": "touchedShield",
               "freeze": "touchedFreeze"}[name]
    corner = lambda anchor, pivot, pos, size: rect(anchor=anchor, pivot=pivot, pos=pos, size=size)
    # The component's "type" key names its class, so the stock type goes in as "itemType".
    count = ui("Count", stretch(),
               [{"type": "ItemNumberCountController", "itemType": kind, "PriceBg": {"ref": path + "/PriceBg"}}],
               [ui("Number", corner((1, 0), (1, 0), (-6, 4), (40, 24)), (),
                   [label("Value", "0", 22, r=stretch(), align=5)]),
                ui("PriceLayout", corner((0.5, 0), (0.5, 0), (0, 2), (SLOT - 8, 22)), (),
                   [coin_icon("Coin", corner((0, 0.5), (0, 0.5), (4, 0), (18, 18))),
                    label("Price", str(price), 20, GOLD, r=rect(anchor=(0, 0), anchor_max=(1, 1), pos=(10, 0)))])])
    return ui(name, rect(pos=(0, y), size=(SLOT, SLOT)),
              [image("#2F4B6ECC", raycast=True),
               {"type": "ButtonLurchController", "onClicked": [call(ITEM_PANEL, "ItemPanelController", touched)]}],
              [ui("PriceBg", rect(anchor=(0, 0), anchor_max=(1, 0), pivot=(0.5, 0), size=(0, 26)), [image("#00000059")]),
               ui("icon", rect(pos=(0, 8), size=(50, 50)), [image(color, sprite="Demo/Disc")],
                  [label("Symbol", symbol, 28)]),
               ui("number", corner((1, 1), (1, 1), (-4, -4), (30, 22)), [image("#00000040")],
                  [label("text", "0", 18, r=stretch())]),
               label("Key", key, 18, "#FFFFFFB3", r=corner((0, 1), (0, 1), (6, -2), (20, 22)), align=3),
               count])


def item_panel():
    """The four item slots down the left edge, their toggle above them, mirrored for right-hand
    play. Keys 1 to 4 use the slots in this order."""
    slots = [item_slot(*row, y=(1.5 - i) * (SLOT + 10)) for i, row in enumerate(ITEM_SLOTS)]
    mirrored_back = [{"ref": ITEM_PANEL + "/" + row[0], "component": "RectTransform"} for row in ITEM_SLOTS]
    panel = ui("ItemPanel", rect(anchor=(0, 0.5), pos=(PANEL_SHOWN_X, -20), size=(SLOT + 12, 4 * (SLOT + 10))),
               [{"type": "Animator", "controller": {"asset": PANEL_ANIMATOR}},
                {"type": "ItemPanelController"},
                {"type": "ItemPanelFlip", "items": mirrored_back},
                {"type": "RightHandDetectCallback",
                 "onRightHand": [call(ITEM_PANEL, "ItemPanelFlip", "rightHand", True)]}],
               slots)
    toggle = button("ItemPanelToggle", rect(anchor=(0, 0.5), pivot=(0, 0.5), pos=(24, 226), size=(84, 40)), INK,
                    "Items", 22, [call("Canvas/ItemPanelToggle", "ItemPanelButton", "switchPanel")])
    toggle["components"].append({"type": "ItemPanelButton", "panel": {"ref": ITEM_PANEL, "component": "ItemPanelController"},
                                 "shownX": PANEL_SHOWN_X, "hiddenX": PANEL_HIDDEN_X})
    return [panel, toggle]


def item_shop():
    """Four buttons on the pause panel that buy one pick-up each for coins."""
    path = POPUPS + "/PausePanel/ItemShop"
    buys = [("ShieldButton", "Shield", "buyShield", BLUE), ("HealthButton", "Health", "buyHealth", RED),
            ("FreezeButton", "Freeze", "buyFreeze", "#2BA3B5FF"), ("SuperArrowButton", "Super", "buySA", ORANGE)]
    buttons = [button(name, rect(pos=(-180 + 120 * i, 0), size=(110, 64)), color, caption + " 50", 20,
                      [call(path, "ItemShopController", method)])
               for i, (name, caption, method, color) in enumerate(buys)]
    return ui("ItemShop", rect(pos=(0, -215), size=(480, 80)),
              [image("#F4EFE4E6"), {"type": "ItemShopController"}], buttons)


def with_items(scene_description):
    """The item panel above the field, the item shop on the pause panel."""
    for o in scene_description["objects"]:
        if o["name"] == "Canvas":
            o["children"].extend(item_panel())
        if o["name"] == POPUPS:
            pause = next(c for c in o["children"] if c["name"] == "PausePanel")
            pause["children"].append(item_shop())
    return scene_description


def panel_animator():
    """The panel's slide: "show" true slides it in from the left edge, false slides it out."""
    def clip(a, b):
        return {"length": 0.25, "wrapMode": "Once",
                "curves": [{"path": "", "property": "anchoredPosition.x", "keys": [[0, a], [0.25, b]]}]}
    return {"clips": {"UI/ItemPanelIn": clip(PANEL_HIDDEN_X, PANEL_SHOWN_X),
                      "UI/ItemPanelOut": clip(PANEL_SHOWN_X, PANEL_HIDDEN_X)},
            "controller": {
                "parameters": [{"name": "show", "type": "Bool", "default": True}],
                "states": [{"name": "shown", "clip": "UI/ItemPanelIn"}, {"name": "hidden", "clip": "UI/ItemPanelOut"}],
                "defaultState": "shown",
                "transitions": [{"from": "shown", "to": "hidden", "conditions": [{"param": "show", "mode": "IfNot"}]},
                                {"from": "hidden", "to": "shown", "conditions": [{"param": "show", "mode": "If"}]}]}}


def write_panel_animator(resources):
    a = panel_animator()
    for name, clip in a["clips"].items():
        with open(os.path.join(resources, name + ".anim.json"), "w") as f:
            json.dump(clip, f, indent=1)
            f.write("\n")
    with open(os.path.join(resources, PANEL_ANIMATOR + ".controller.json"), "w") as f:
        json.dump(a["controller"], f, indent=1)
        f.write("\n")


def canvas(name, order, children):
    return {"name": name, "layer": "UI", "rect": {},
            "components": [{"type": "Canvas", "renderMode": 0, "sortingOrder": order},
                           {"type": "CanvasScaler", "uiScaleMode": 1, "referenceResolution": [1280, 720],
                            "matchWidthOrHeight": 0.5}],
            "children": children}


def drag_threshold(c):
    """The event system's drag threshold scaled to the screen density, on a canvas with a scaler."""
    c["components"].append({"type": "UpdateDragThreshold", "referencePixelDrag": 8})
    return c


def scene(left_hand):
    popups = canvas(POPUPS, 10, revive_panels() + [pause_panel(), game_over_panel()])
    controller = {"name": CONTROLLER, "components": [{
        "type": CONTROLLER,
        "barrierPanel": {"ref": AREA + "/Barrier"},
        "playerPrefab": {"ref": AREA + "/PlayerPrefab"},
        "saveMeMenu": {"ref": POPUPS + "/SaveMeMenu", "component": "SaveMeMenuController"},
        "saveMeMenu2": {"ref": POPUPS + "/SaveMeMenu2", "component": "SaveMeMenuController2"},
        "videoRewardSpawner": {"ref": AREA + "/VideoRewardSpawner", "component": "ItemSpawnController"},
        "gameOverMenu": {"ref": POPUPS + "/GameOverMenu", "component": "GameOverMenuController"},
    }]}
    return {"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
         "components": [{"type": "Camera", "orthographic": True, "orthographicSize": 360, "backgroundColor": "#9FD3E8"}]},
        {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
        controller,
        drag_threshold(canvas("Canvas", 0, backdrop() + [field(left_hand), hud()])),
        popups,
        tutorial(),
    ]}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "assets", "scenes"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    if BOOM_TEMPLATE:
        boom = os.path.join(here, "..", "assets", "resources", BOOM_TEMPLATE + ".json")
        with open(boom, "w") as f:
            json.dump(guide_explosive(), f, indent=1)
            f.write("\n")
        print(os.path.normpath(boom))
    for name, left in (("PlayingScene", True), ("PlayingSceneRight", False)):
        path = os.path.join(args.out, name + ".scene.json")
        with open(path, "w") as f:
            json.dump(with_items(scene(left)), f, indent=1)
            f.write("\n")
        print(os.path.normpath(path))
    write_panel_animator(os.path.join(here, "..", "assets", "resources"))


if __name__ == "__main__":
    main()
