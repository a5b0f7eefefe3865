#!/usr/bin/env python3
"""Writes the scenes of the campaign ("CampainScene", spelled so in the build) and of two players
on one device ("TwoPlayer") into assets/scenes/. They share the field, the panels and the
interface pieces of the endless game's scenes (tools/make_playing_scenes.py).

    python3 tools/make_mode_scenes.py            # writes assets/scenes/CampainScene and TwoPlayer
    python3 tools/make_mode_scenes.py --out DIR  # writes somewhere else

Only the standard library is used. Layout units are the 1280 x 720 reference canvas.
"""

import argparse
import copy
import json
import os

import make_playing_scenes as ps
from make_playing_scenes import (rect, stretch, ui, image, label, call, set_active, button, coin_icon, canvas,
                                 drag_threshold, INK, PAPER, DIM, GREEN, ORANGE, BLUE, RED, GOLD, VIOLET,
                                 GROUND_TOP, PLAYER_X, POPUPS)

ENDLESS = "PlayingSceneController"  # what the shared panels call, re-aimed at each mode's controller


def retarget(o, component, target):
    """Points every binding of the shared pieces at the endless game's controller to `target`."""
    if isinstance(o, dict):
        if o.get("component") == ENDLESS and o.get("target") == ENDLESS:
            o["component"], o["target"] = component, target
        for v in o.values():
            retarget(v, component, target)
    elif isinstance(o, list):
        for v in o:
            retarget(v, component, target)
    return o


def camera_and_events():
    return [{"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
             "components": [{"type": "Camera", "orthographic": True, "orthographicSize": 360,
                             "backgroundColor": "#9FD3E8"}]},
            {"name": "EventSystem", "components": [{"type": "EventSystem"}]}]


def coin_counter():
    return ui("CoinPanel", rect(anchor=(1, 1), pivot=(1, 1), pos=(-24, -24), size=(220, 64)),
              [image("#2F4B6ECC")],
              [ui("Counter", stretch(), [{"type": "CoinController"}],
                  [coin_icon("Icon", rect(anchor=(0, 0.5), pos=(33, 0), size=(42, 42))),
                   label("Value", "0", 36, r=rect(anchor=(0, 0), anchor_max=(1, 1), pos=(24, 0), size=(-76, 0)),
                         align=5)])])


def pause_controls():
    pause = button("PauseButton", rect(anchor=(0, 1), pivot=(0, 1), pos=(24, -24), size=(72, 64)), INK, "II", 36,
                   [set_active(POPUPS + "/PausePanel", True)])
    opener = {"name": "PauseKey", "components": [
        {"type": "EscapeDetector", "invokeOrder": 0, "onEscape": [set_active(POPUPS + "/PausePanel", True)]}]}
    return [pause, opener]


# --- the campaign ------------------------------------------------------------------------------

CAMPAIGN = "CampaignSceneController"
# The controller sits inside the field's canvas: it places opponents by the canvas's scale.
CAMPAIGN_AT = "Canvas/Area/Campaign"
FIELD = "Canvas/Area"
ENEMY_AREA = (380, 440)  # x of the centre from the middle of the field, width; a fighter's height
FIGHTER_SIZE = (100, 180)
FIRST_LEVEL_KILLS = 8     # kills before the boss in the first level the scene plays
DISPLAY = "Canvas/Hud/LevelDisplay"
END_PANEL = POPUPS + "/CampainOverMenu"


def campaign_field():
    place = {"anchoredPosition": [PLAYER_X, GROUND_TOP]}
    player = {"template": ps.PLAYER_TEMPLATE, "name": "PlayerPrefab", "active": False,
              "overrides": {ps.PLAYER_SPAWN_POINT: {"rect": place}, "StickmanMovePoint": {"rect": place}}}
    opponent = ui("AutomaticStickarcher", rect(anchor=(0.5, 0), pivot=(0.5, 0), size=FIGHTER_SIZE),
                  [{"type": "StickmanUpdater", "stickmanName": "StickmanArcher", "normalType": False,
                    "watchRight": False, "dieforCoin": True, "onDieDestroyTime": 3},
                   {"type": "AutomaticStickmanController",
                    "stickmanUpdater": {"ref": FIELD + "/EnemyArea/AutomaticStickarcher",
                                        "component": "StickmanUpdater"}}], active=False)
    area = ui("EnemyArea", rect(anchor=(0.5, 0), pivot=(0.5, 0), pos=(ENEMY_AREA[0], GROUND_TOP),
                                size=(ENEMY_AREA[1], FIGHTER_SIZE[1])), (), [opponent])
    controller = ui("Campaign", stretch(), [{
        "type": CAMPAIGN,
        "playerPrefab": {"ref": FIELD + "/PlayerPrefab"},
        "automaticStickarcher": {"ref": FIELD + "/EnemyArea/AutomaticStickarcher"},
        "enemyTransParent": {"ref": FIELD + "/EnemyArea"},
        "saveMeMenu": {"ref": POPUPS + "/SaveMeMenu", "component": "SaveMeMenuController"},
        "saveMeMenu2": {"ref": POPUPS + "/SaveMeMenu2", "component": "SaveMeMenuController2"},
        "gameOverMenu": {"ref": END_PANEL, "component": "CampainOverController"},
        "expEnough": FIRST_LEVEL_KILLS}])
    return ui("Area", stretch(), [{"type": "RectTransformResizeByAds"}], [controller, player, area])


def level_display():
    """The level label, the kill bar in its frame, and the boss banner that takes the bar's place."""
    def bar(name, color, fill):
        return ui(name, rect(anchor=(0.5, 1), pivot=(0.5, 1), pos=(0, -74), size=(420, 30)),
                  [image("#2F4B6ECC")],
                  [ui("Fill", rect(anchor=(0, 0), anchor_max=(1, 1), size=(-8, -8)),
                      [dict(image(color), imageType=3, fillMethod=0, fillOrigin=0, fillAmount=fill)])])

    level = label("LevelText", "", 40, r=rect(anchor=(0.5, 1), pivot=(0.5, 1), pos=(0, -20), size=(400, 50)))
    frame = bar("ProgressFrame", GOLD, 0)
    boss_bar = bar("HealthFrame", RED, 1)
    boss_bar["rect"]["anchoredPosition"] = [0, -44]
    banner = ui("BossBanner", rect(anchor=(0.5, 1), pivot=(0.5, 1), pos=(0, -70), size=(460, 84)),
                [image("#2F4B6E99")],
                [label("Name", "", 30, GOLD, r=rect(anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1), size=(0, 40))),
                 boss_bar], active=False)
    banner["children"][1]["rect"] = rect(anchor=(0.5, 0), pivot=(0.5, 0), pos=(0, 8), size=(420, 30))
    manager = {"type": "UIManager",
               "progressBarIngame": {"ref": DISPLAY + "/ProgressFrame/Fill", "component": "Image"},
               "animBoss": {"ref": DISPLAY + "/BossBanner"},
               "endWinPanel": {"ref": END_PANEL},
               "nameBoss": {"ref": DISPLAY + "/BossBanner/Name", "component": "Text"},
               "levelInGame": {"ref": DISPLAY + "/LevelText", "component": "Text"},
               "bossHealthBar": {"ref": DISPLAY + "/BossBanner/HealthFrame/Fill", "component": "Image"}}
    return ui("LevelDisplay", stretch(), [manager], [level, frame, banner])


def campaign_end_panel():
    """The endless game's end panel with the campaign's controller, a title text in its title
    block, no daily bonus and no firework, and the continue button beside the replay button (the
    panel shows one of the two)."""
    panel = ps.game_over_panel()
    panel["name"] = "CampainOverMenu"
    retarget(panel, CAMPAIGN, CAMPAIGN_AT)
    panel["children"] = [c for c in panel["children"] if c["name"] not in ("FirstPlayBonus", "Firework")]
    for c in panel["components"]:
        if c["type"] == "GameOverMenuController":
            c["type"] = "CampainOverController"
            for key in ("TitleTransform", "ParamTranform", "X2Tranform", "ButtonsTransform"):
                c[key]["ref"] = c[key]["ref"].replace(POPUPS + "/GameOverMenu", END_PANEL)
    for c in panel["children"]:
        if c["name"] == "X2":
            c["components"][1]["onClicked"] = [call(END_PANEL, "CampainOverController", "DuplicateCoin")]
        if c["name"] == "Param":
            # The second value is always 0 in the campaign: its row stays hidden.
            for row in c["children"]:
                if row["name"] == "ScoreCaption":
                    row["components"][0]["text"] = "Kills"
                if row["name"] in ("BestCaption", "Best"):
                    row["active"] = False
        if c["name"] == "Buttons":
            # No share here; the menu and the replay or the next level side by side.
            c["children"] = [b for b in c["children"] if b["name"] != "ShareButton"]
            for b in c["children"]:
                b["rect"]["anchoredPosition"][0] = -110 if b["name"] == "HomeButton" else 110
            replay = next(b for b in c["children"] if b["name"] == "ReplayButton")
            go_on = button("ContinueButton", copy.deepcopy(replay["rect"]), GREEN, "Next level", 32,
                           [call(DISPLAY, "UIManager", "PressedContinueWinGame")])
            c["children"].append(go_on)
    return panel


def campaign_scene():
    field = campaign_field()
    hud = ui("Hud", stretch(), (), [coin_counter(), level_display()] + pause_controls())
    popups = canvas(POPUPS, 10, ps.revive_panels() + [retarget(ps.pause_panel(), CAMPAIGN, CAMPAIGN_AT),
                                                       campaign_end_panel()])
    scene = {"objects": camera_and_events() + [
        drag_threshold(canvas("Canvas", 0, ps.backdrop() + [field, hud])),
        popups,
    ]}
    # The endless game's item panel, and its item shop on the pause panel.
    return ps.with_items(scene)


# --- two players on one device -----------------------------------------------------------------

TWO = "TwoPlayerController"
TWO_AT = "TwoPlayerController"
RESPAWN = "Canvas/Area/Respawn"
MATCH_SECONDS = 120
BARRIER_UP, BARRIER_TURNS = 45, 75  # seconds into the match
# (slot, x of the fighter from the middle, faces right, layer set 1, the score its death gives)
SLOTS = [("LeftPlayer", -380, True, True, "addScoreB"), ("RightPlayer", 380, False, False, "addScoreA")]
GENERATE_WIDTH = 300  # the width of the strip each side's fighters appear on


def slot(name, x, faces_right, set_one, scorer):
    """A player template on its own half: the drag control covers that half, the fighters appear
    along a strip of the half's ground, and the fighter's death scores for the other side."""
    place = {"anchoredPosition": [x, GROUND_TOP]}
    half = 0.0 if x < 0 else 0.5
    drag_rect = {"anchorMin": [half, 0], "anchorMax": [half + 0.5, 1], "anchoredPosition": [0, 0],
                 "sizeDelta": [0, 0]}
    area = ui("GenerateArea", rect(anchor=(0.5, 0), pivot=(0.5, 0), pos=(x, GROUND_TOP),
                                   size=(GENERATE_WIDTH, FIGHTER_SIZE[1])))
    return {"template": ps.PLAYER_TEMPLATE, "name": name, "active": False, "children": [area],
            "overrides": {
                ps.PLAYER_SPAWN_POINT: {"rect": place, "components": {"StickmanUpdater": {
                    "normalType": set_one, "watchRight": faces_right}}},
                "StickmanMovePoint": {"rect": place},
                "Panel/DragControl": {"rect": drag_rect, "components": {"DragConsoleController": {
                    "dieEvent": [call(TWO_AT, TWO, scorer)]}}}}}


def two_player_field():
    respawn = ui("Respawn", stretch(), [{"type": "TwoPlayerAutomaticRespawn"}], [slot(*s) for s in SLOTS])
    barrier = next(c for c in ps.field(True)["children"] if c["name"] == "Barrier")  # the endless game's, inactive
    divider = ui("Divider", rect(anchor=(0.5, 0), anchor_max=(0.5, 1), size=(4, 0)), [image("#FFFFFF40")])
    return ui("Area", stretch(), [{"type": "RectTransformResizeByAds"}], [divider, barrier, respawn])


def two_player_hud():
    def score(name, x, color, caption):
        return ui(name, rect(anchor=(0.5, 1), pivot=(0.5, 1), pos=(x, -20), size=(200, 80)),
                  [image(color), {"type": "ScoreBarController"}],
                  [label("Value", "0", 54, r=stretch()),
                   label("Caption", caption, 22, r=rect(anchor=(0, 0), anchor_max=(1, 0), pivot=(0.5, 1),
                                                       pos=(0, -4), size=(0, 26)))])
    clock = ui("Clock", rect(anchor=(0.5, 1), pivot=(0.5, 1), pos=(0, -24), size=(150, 56)),
               [image("#2F4B6ECC")],
               [ui("Value", stretch(), [ps.text("02:00", 36),
                                        {"type": "CountdownController", "duration": MATCH_SECONDS,
                                         "onCountFinish": [call(TWO_AT, TWO, "gameOver")]}])])
    barrier_up = {"name": "BarrierTimer", "components": [
        {"type": "DelayCallback", "time": BARRIER_UP, "onTimeFinished": [call(TWO_AT, TWO, "activeBarrier")]}]}
    barrier_turns = {"name": "BarrierTurnTimer", "components": [
        {"type": "DelayCallback", "time": BARRIER_TURNS, "onTimeFinished": [call(TWO_AT, TWO, "rotateBarrier")]}]}
    return ui("Hud", stretch(), (), [score("ScoreA", -260, "#3C8D5ACC", "Left"),
                                     score("ScoreB", 260, "#5A6FB0CC", "Right"), clock,
                                     barrier_up, barrier_turns] + pause_controls())


def two_player_end_panel():
    """The match's end: the title, one row per player (the right player's first: the game moves
    it last when the left player won, so the winner's row stands on top), and the buttons."""
    path = "Canvas2/Content/GameOverMenu"

    def row(name, caption, color):
        return ui(name, rect(size=(420, 64)), [image(color)],
                  [label("name", caption, 34, r=rect(anchor=(0, 0), anchor_max=(0.6, 1), pos=(16, 0)), align=3),
                   label("value", "0", 44, r=rect(anchor=(0.6, 0), anchor_max=(1, 1), pos=(-16, 0)), align=5)])

    param = ui("Param", rect(pos=(0, 40), size=(420, 140)),
               [{"type": "VerticalLayoutGroup", "spacing": 12, "childAlignment": 4,
                 "childForceExpandWidth": False, "childForceExpandHeight": False}],
               [row("RightPlayer", "Right", "#5A6FB0FF"), row("LeftPlayer", "Left", "#3C8D5AFF")])
    card = ui("Card", rect(pos=(0, 0), size=(620, 480)), [image(PAPER, raycast=True)],
              [ui("Band", rect(anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1), size=(0, 14)), [image(INK)])])
    title = label("Title", "", 46, INK, r=rect(pos=(0, 170), size=(580, 60)))
    buttons = ui("Buttons", rect(pos=(0, -160), size=(600, 100)), (),
                 [button("HomeButton", rect(pos=(-200, 0), size=(180, 88)), ORANGE, "Menu", 36,
                         [call(TWO_AT, TWO, "toStartMenu")]),
                  button("ReplayButton", rect(pos=(0, 0), size=(180, 88)), GREEN, "Replay", 36,
                         [call(TWO_AT, TWO, "resetGame")]),
                  button("ShareButton", rect(pos=(200, 0), size=(180, 88)), BLUE, "Share", 36,
                         [call(TWO_AT, TWO, "shareButton")])])
    panel = ui("GameOverMenu", stretch(),
               [image(DIM, raycast=True),
                {"type": "EscapeDetector", "invokeOrder": 10, "onEscape": [call(TWO_AT, TWO, "toStartMenu")]}],
               [card, title, param, buttons], active=False)
    assert path.endswith(panel["name"])
    return canvas("Canvas2", 11, [ui("Content", stretch(), (), [panel])])


def two_player_scene():
    controller = {"name": TWO_AT, "components": [
        {"type": TWO, "barrierPanel": {"ref": "Canvas/Area/Barrier"}}]}
    share = {"name": "ShareSheet", "components": [{"type": "ScreenshotShare"}]}
    popups = canvas(POPUPS, 10, [retarget(ps.pause_panel(), TWO, TWO_AT)])
    return {"objects": camera_and_events() + [
        controller, share,
        drag_threshold(canvas("Canvas", 0, ps.backdrop() + [two_player_field(), two_player_hud()])),
        popups, two_player_end_panel(),
    ]}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "assets", "scenes"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, make in (("CampainScene", campaign_scene), ("TwoPlayer", two_player_scene)):
        path = os.path.join(args.out, name + ".scene.json")
        with open(path, "w") as f:
            json.dump(make(), f, indent=1)
            f.write("\n")
        print(os.path.normpath(path))


if __name__ == "__main__":
    main()
