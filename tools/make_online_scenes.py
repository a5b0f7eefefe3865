#!/usr/bin/env python3
"""Writes the scenes of the online flow into assets/scenes/ and their resources into
assets/resources/:

  "Select Play Mode"  the match kind, the two bets (1000, 5000), the player's online record and
                      the not-enough-coins popup
  "Loading"           the waiting game while the opponent search runs, with its 30 s bar
  "Countdown", "Survival"  the match scenes: the guard, the intro, the score display with both
                      players' names, flags, avatars, scores, health bars and effects, the result
  "Online Avatar 0" .. "Online Avatar 10"  the animated character avatars of the score display
  "Server Disconnected Alert"  the maintenance notice of the start screen's online button

    python3 tools/make_online_scenes.py            # writes into assets/
    python3 tools/make_online_scenes.py --out DIR  # writes the scenes somewhere else

Other generators add objects to a scene by registering a builder before the scenes are written:

    import make_online_scenes as online
    online.add_objects("Survival", lambda: [online.ui("QuickChat", ...)])             # main canvas
    online.add_objects("Select Play Mode", lambda: [...], canvas_name=online.POPUPS)  # popups canvas

Only the standard library is used. Layout units are the 1280 x 720 reference canvas.
"""

import argparse
import json
import os

from make_playing_scenes import (COMPUTER_TEMPLATE, GROUND_TOP, PLAYER_SPAWN_POINT, PLAYER_TEMPLATE, PLAYER_X,
                                 SECOND_SPAWN_AREAS, SPAWN_AREA, SPAWNER_SIZE, backdrop, button, call, canvas,
                                 coin_icon, drag_threshold, image, label, rect, set_active, stretch, ui)

SELECT_MODE, LOADING, COUNTDOWN, SURVIVAL = "Select Play Mode", "Loading", "Countdown", "Survival"
SCENES = [SELECT_MODE, LOADING, COUNTDOWN, SURVIVAL]
CANVAS, POPUPS = "Canvas", "Popups"
POPUP_ANIMATOR = "UI/Popup/Popup"   # bool "show"; the hide clip ends with "fullyHide"
HEALTH_ANIMATOR = "UI/Online/HealthBar"  # trigger "damage"
INTRO_ANIMATOR = "UI/Online/Intro"       # plays the intro once, with the events startGame and fullyHide
AVATAR_TEMPLATE = "Online Avatar %d"
AVATAR_SKELETON = "Online/Avatar%d"
ALERT_TEMPLATE = "Server Disconnected Alert"
CHARACTER_COUNT = 11
# (name, body colour) of the characters, by their table position.
CHARACTERS = [("Stickman", "#2F2F2FFF"), ("Winter Gifter", "#C62828FF"), ("Capped Ace", "#1565C0FF"),
              ("Witch", "#6A1B9AFF"), ("Knight", "#78909CFF"), ("Cowboy", "#8D6E63FF"), ("Viking", "#EF6C00FF"),
              ("Zombie", "#558B2FFF"), ("Wall Climber", "#D32F2FFF"), ("Steel Suit", "#F9A825FF"),
              ("Green Giant", "#2E7D32FF")]

INK, PAPER, DIM = "#2F4B6EFF", "#F4EFE4FF", "#0E1A26B3"
GREEN, ORANGE, BLUE, RED, GOLD, VIOLET, TEAL = ("#3C8D5AFF", "#C9733AFF", "#5A6FB0FF", "#B8474AFF", "#F2C14EFF",
                                                "#7E5BB5FF", "#3A8C8CFF")

# Objects other generators add: scene name -> [(canvas name, builder)].
_EXTRA = {name: [] for name in SCENES}


def add_objects(scene_name, builder, canvas_name=CANVAS):
    """Adds the objects `builder()` returns to the end of a canvas ("Canvas" or "Popups") of a scene."""
    _EXTRA[scene_name].append((canvas_name, builder))


def text_ref(path):
    return {"ref": path, "component": "Text"}


def camera():
    return {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
            "components": [{"type": "Camera", "orthographic": True, "orthographicSize": 360,
                            "backgroundColor": "#9FD3E8"}]}


def event_system():
    return {"name": "EventSystem", "components": [{"type": "EventSystem"}]}


def escape(bindings, order=0):
    return {"name": "BackKey", "components": [{"type": "EscapeDetector", "invokeOrder": order, "onEscape": bindings}]}


def coin_counter():
    return ui("CoinPanel", rect(anchor=(1, 1), pivot=(1, 1), pos=(-24, -24), size=(220, 64)), [image("#2F4B6ECC")],
              [ui("Counter", stretch(), [{"type": "CoinController"}],
                  [coin_icon("Icon", rect(anchor=(0, 0.5), pos=(33, 0), size=(42, 42))),
                   label("Value", "0", 36, r=rect(anchor=(0, 0), anchor_max=(1, 1), pos=(24, 0), size=(-76, 0)),
                         align=5)])])


def popup(name, title, body_children, components=(), size=(600, 360)):
    """A dialog on the popup animator: a dim, a card with a header and the given children."""
    return ui(name, stretch(),
              [image(DIM, raycast=True), {"type": "Animator", "controller": {"asset": POPUP_ANIMATOR},
                                          "updateMode": "UnscaledTime"}, {"type": "Popup"}] + list(components),
              [ui("Panel", rect(size=size), [image(PAPER, raycast=True)],
                  [ui("Header", rect(anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1), size=(0, 84)), [image(INK)]),
                   label("Title", title, 40, PAPER, r=rect(anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1),
                                                            size=(0, 84)))] + list(body_children))],
              active=False)


def finish(scene_name, objects):
    """The scene with the objects other generators registered for it."""
    by_name = {o["name"]: o for o in objects}
    for canvas_name, builder in _EXTRA[scene_name]:
        by_name[canvas_name]["children"].extend(builder())
    return {"objects": objects}


# --- "Select Play Mode" --------------------------------------------------------------------------

SELECT = "OnlineSelectPlayModeController"
NEC = POPUPS + "/NotEnoughCoin"


def record_panel():
    """The player's online record: counts on the left, ratio and bests on the right."""
    path = CANVAS + "/Record"
    rows = [("win", "Wins"), ("draw", "Draws"), ("lose", "Losses"), ("mwin", "Win streak"), ("win_ratio", "Win ratio"),
            ("kills", "Kills"), ("headshot", "Headshots"), ("countdown_score", "Best countdown"),
            ("survival_score", "Best survival")]
    children = [label("Title", "Your record", 30, PAPER, r=rect(anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1),
                                                               size=(0, 50)))]
    refs = {}
    for k, (field, caption) in enumerate(rows):
        y = 120 - 34 * k
        children.append(label(caption.replace(" ", ""), caption, 24, PAPER, r=rect(pos=(-70, y), size=(220, 32)),
                              bold=False, align=3))
        children.append(label(field, "0", 26, GOLD, r=rect(pos=(110, y), size=(120, 32)), align=5))
        refs[field] = text_ref(path + "/" + field)
    return ui("Record", rect(anchor=(0, 0.5), pivot=(0, 0.5), pos=(40, -30), size=(400, 390)),
              [image("#2F4B6EDD"), dict({"type": "OnlinePlayerRecordController"}, **refs)], children)


def mode_choice():
    path = CANVAS + "/ModeChoice"
    return ui("ModeChoice", rect(pos=(200, 150), size=(640, 150)), [image("#FFFFFF33")],
              [label("Caption", "Match kind", 28, INK, r=rect(anchor=(0.5, 1), pivot=(0.5, 1), size=(640, 40))),
               button("CountdownButton", rect(pos=(-160, -15), size=(280, 70)), TEAL, "Countdown", 32,
                      [call(CANVAS, SELECT, "selectMode", 1)]),
               button("SurvivalButton", rect(pos=(160, -15), size=(280, 70)), ORANGE, "Survival", 32,
                      [call(CANVAS, SELECT, "selectMode", 2)]),
               label("Chosen", "Countdown", 26, INK, r=rect(anchor=(0.5, 0), pivot=(0.5, 0), pos=(0, 4),
                                                             size=(640, 30)), bold=False)])


def bet_choice():
    def bet(name, x, amount, index, color):
        return button(name, rect(pos=(x, 0), size=(280, 120)), color, "", 40,
                      [call(CANVAS, SELECT, "selectBet", index)],
                      [coin_icon("Coin", rect(anchor=(0, 0.5), pivot=(0, 0.5), pos=(30, 10), size=(48, 48))),
                       label("Amount", str(amount), 44, r=rect(pos=(30, 10), size=(200, 60))),
                       label("Caption", "Bet", 24, "#FFFFFFCC", r=rect(anchor=(0.5, 0), pivot=(0.5, 0), pos=(0, 10),
                                                                       size=(200, 30)), bold=False)])

    return ui("BetChoice", rect(pos=(200, -60), size=(640, 160)), (),
              [bet("Bet1000", -160, 1000, 0, GREEN), bet("Bet5000", 160, 5000, 1, VIOLET),
               label("Hint", "Winner takes twice the bet, less 5 %", 24, INK,
                     r=rect(anchor=(0.5, 0), pivot=(0.5, 1), pos=(0, -6), size=(640, 30)), bold=False)])


def not_enough_coin_popup():
    return popup("NotEnoughCoin", "Not enough coins", [
        label("Description", "", 30, "#2B2B2BFF", r=rect(pos=(0, 30), size=(520, 120)), bold=False),
        button("ShopButton", rect(anchor=(0.5, 0), pivot=(0.5, 0), pos=(-130, 34), size=(230, 80)), GREEN,
               "Get coins", 32, [call(NEC, "OnlineSelectBetNotEnoughCoinController", "showShopCoin")]),
        button("CloseButton", rect(anchor=(0.5, 0), pivot=(0.5, 0), pos=(130, 34), size=(230, 80)), RED, "Close",
               32, [call(NEC, "Popup", "hide")]),
    ], [{"type": "OnlineSelectBetNotEnoughCoinController", "Description": text_ref(NEC + "/Panel/Description"),
         "popup": {"ref": NEC, "component": "Popup"}}])


def select_play_mode_scene():
    controller = {"type": SELECT, "notEnoughCoin": {"ref": NEC, "component": "OnlineSelectBetNotEnoughCoinController"},
                  "modeText": text_ref(CANVAS + "/ModeChoice/Chosen")}
    main = drag_threshold(canvas(CANVAS, 0, backdrop() + [
        label("Title", "ONLINE DUEL", 56, r=rect(anchor=(0.5, 1), pivot=(0.5, 1), pos=(0, -24), size=(800, 80))),
        coin_counter(), record_panel(), mode_choice(), bet_choice(),
        button("BackButton", rect(anchor=(0, 1), pivot=(0, 1), pos=(24, -24), size=(140, 64)), INK, "Back", 32,
               [call(CANVAS, SELECT, "backButton")])]))
    main["components"].append(controller)
    return finish(SELECT_MODE, [camera(), event_system(), main, canvas(POPUPS, 10, [not_enough_coin_popup()]),
                                escape([call(CANVAS, SELECT, "backButton")])])


# --- "Loading": the waiting game -----------------------------------------------------------------

WAIT = "OnlineLoadingSceneController"
AREA = CANVAS + "/Area"


def waiting_field():
    drag_rect = {"anchorMin": [0, 0], "anchorMax": [0.5, 1], "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}
    place = {"anchoredPosition": [PLAYER_X, GROUND_TOP]}
    player = {"template": PLAYER_TEMPLATE, "name": "PlayerPrefab", "active": False,
              "overrides": {PLAYER_SPAWN_POINT: {"rect": place, "components": {"StickmanUpdater": {
                  "onArrowHit": [call(WAIT, WAIT, "playerArrowHit")]}}},
                  "StickmanMovePoint": {"rect": place}, "Panel/DragControl": {"rect": drag_rect}}}
    spawner = {"template": COMPUTER_TEMPLATE, "name": "AutomaticSpawner",
               "rect": {"anchoredPosition": [SPAWN_AREA[0], GROUND_TOP], "sizeDelta": [SPAWN_AREA[1], SPAWNER_SIZE[1]]},
               "overrides": {"": {"components": {"AutomaticSpawnController": {
                   "dieEvent": [call(WAIT, WAIT, "addScore", 1)]}}}}}
    two = ui("TwoAutomaticStickman", stretch(), (),
             [ui("Place%d" % k, rect(anchor=(0.5, 0), pivot=(0.5, 0), pos=(x, GROUND_TOP), size=(w, SPAWNER_SIZE[1])))
              for k, (x, w) in enumerate(SECOND_SPAWN_AREAS)])
    return ui("Area", stretch(), [{"type": "RectTransformResizeByAds"}], [player, spawner, two])


def search_bar():
    path = CANVAS + "/Searching"
    return ui("Searching", rect(anchor=(0.5, 1), pivot=(0.5, 1), pos=(0, -24), size=(560, 90)), [image("#2F4B6ECC")],
              [label("Caption", "Searching for an opponent...", 28, r=rect(anchor=(0.5, 1), pivot=(0.5, 1),
                                                                           pos=(0, -6), size=(540, 36))),
               ui("Track", rect(anchor=(0.5, 0), pivot=(0.5, 0), pos=(0, 14), size=(520, 22)), [image("#00000055")],
                  [ui("Fill", stretch(), [{"type": "Image", "color": GOLD, "raycastTarget": False,
                                           "imageType": 3, "fillMethod": 0, "fillOrigin": 0, "fillAmount": 0},
                                          {"type": "LoadingController",
                                           "Image": {"ref": path + "/Track/Fill", "component": "Image"}}])])])


def loading_scene():
    controller = {"name": WAIT, "components": [{
        "type": WAIT, "playerPrefab": {"ref": AREA + "/PlayerPrefab"}, "searchingView": {"ref": CANVAS + "/Searching"}}]}
    search = {"name": "OnlineLoadingCommunicate", "components": [{"type": "OnlineLoadingCommunicate"}]}
    buttons = [button("BackButton", rect(anchor=(0, 1), pivot=(0, 1), pos=(24, -24), size=(140, 64)), INK, "Back", 32,
                      [call(WAIT, WAIT, "backButton")]),
               button("MenuButton", rect(anchor=(0, 1), pivot=(0, 1), pos=(24, -100), size=(140, 64)), ORANGE, "Menu",
                      32, [call(WAIT, WAIT, "toStartMenu")])]
    main = drag_threshold(canvas(CANVAS, 0, backdrop() + [waiting_field(), search_bar()] + buttons))
    return finish(LOADING, [camera(), event_system(), controller, search, main, canvas(POPUPS, 10, []),
                            escape([call(WAIT, WAIT, "backButton")])])


# --- "Countdown" and "Survival": the match scenes ------------------------------------------------

DISPLAY = CANVAS + "/ScoreView"
MATCH = "OnlineMatch"
INTRO = POPUPS + "/Intro"
EFFECTS = [("die", "KO", "#FFFFFFFF", RED), ("health", "+HP", "#FFFFFFFF", GREEN),
           ("superdamage", "x3", "#FFFFFFFF", ORANGE), ("shield", "Shield", "#FFFFFFFF", BLUE),
           ("freeze", "Freeze", "#2F4B6EFF", "#B3E5FCFF")]


def health_bar(path):
    return ui("Health", rect(anchor=(0.5, 0), pivot=(0.5, 0), pos=(0, 10), size=(300, 26)),
              [image("#00000066"), {"type": "Animator", "controller": {"asset": HEALTH_ANIMATOR}},
               {"type": "ScoreViewHealthController", "refillDelay": 1,
                "topImage": {"ref": path + "/Health/Top", "component": "Image"},
                "damage": {"ref": path + "/Health", "component": "Animator"}}],
              [ui("Top", rect(anchor=(0, 0), anchor_max=(1, 1), size=(-6, -6)),
                  [{"type": "Image", "color": "#4CAF50FF", "raycastTarget": False, "imageType": 3, "fillMethod": 0,
                    "fillOrigin": 0, "fillAmount": 1}]),
               ui("Flash", stretch(), [image("#FFFFFF00")])])


def effects(path):
    """Effect templates placed over the avatar; each clone goes 1 s after it is switched on."""
    def effect(name, caption, color, back, k):
        own = path + "/Effects/" + name
        return ui(name, rect(pos=(0, 40 + 6 * k), size=(120, 44)),
                  [image(back, sprite="roundrect"), {"type": "Popup"},
                   {"type": "DelayCallback", "time": 1, "onTimeFinished": [call(own, "Popup", "fullyDestroy")]}],
                  [label("Text", caption, 26, color)])
    fields = {name: {"ref": path + "/Effects/" + name, "component": "RectTransform"} for name, *_ in EFFECTS}
    return ui("Effects", rect(anchor=(0.5, 0.5), size=(200, 200)), [dict({"type": "ScoreViewEffectController"}, **fields)],
              [effect(name, caption, color, back, k) for k, (name, caption, color, back) in enumerate(EFFECTS)])


def side_panel(side, x, color):
    """One player's side of the display: avatar, flag, name, score, health and effects."""
    path = DISPLAY + "/" + side
    return ui(side, rect(anchor=(0.5, 0.5), pos=(x, 20), size=(360, 470)), [image("#2F4B6E99")],
              [ui("Avatar", rect(pos=(0, 40), size=(200, 260)), [image("#FFFFFF22")]),
               ui("OnlineAvatar", rect(pos=(0, 40), size=(200, 260)), ()),
               ui("Flag", rect(anchor=(0.5, 1), pivot=(0.5, 1), pos=(-140, -14), size=(60, 40)),
                  [{"type": "Image", "color": "#FFFFFFFF", "raycastTarget": False, "preserveAspect": True}]),
               label("Name", "", 30, r=rect(anchor=(0.5, 1), pivot=(0.5, 1), pos=(30, -14), size=(280, 40)), align=4),
               label("Score", "0", 64, color, r=rect(anchor=(0.5, 0), pivot=(0.5, 0), pos=(0, 40), size=(300, 80))),
               health_bar(path), effects(path)])


def score_view(countdown):
    def refs(prefix, side):
        p = DISPLAY + "/" + side
        return {prefix + "Name": text_ref(p + "/Name"), prefix + "Score": text_ref(p + "/Score"),
                prefix + "Avatar": {"ref": p + "/Avatar", "component": "Image"},
                ("Player" if prefix == "player" else "Competitor") + "OnlineAvatar":
                    {"ref": p + "/OnlineAvatar", "component": "RectTransform"},
                prefix + "Flag": {"ref": p + "/Flag", "component": "Image"},
                prefix + "Health": {"ref": p + "/Health", "component": "ScoreViewHealthController"},
                prefix + "Effects": {"ref": p + "/Effects", "component": "ScoreViewEffectController"}}
    comps = [dict({"type": "CountdownScoreViewController"}, **refs("player", "Player"), **refs("competitor", "Competitor"))]
    if countdown:
        comps.append({"type": "OnlineCountdownScoreViewController"})
    return ui("ScoreView", stretch(), comps,
              [side_panel("Player", -330, GOLD), side_panel("Competitor", 330, "#FFCDD2FF"),
               label("Versus", "VS", 72, INK, r=rect(pos=(0, 40), size=(200, 100))),
               label("Kind", "Countdown" if countdown else "Survival", 30, INK,
                     r=rect(anchor=(0.5, 1), pivot=(0.5, 1), pos=(0, -20), size=(400, 44)))])


def intro():
    return ui("Intro", stretch(),
              [{"type": "Animator", "controller": {"asset": INTRO_ANIMATOR}, "updateMode": "UnscaledTime"},
               {"type": "StartMatchController", "text": text_ref(INTRO + "/Banner/Text"),
                "onStartCompleted": [call(MATCH, "OnlineMatchController", "startMatch")]}],
              [ui("Banner", rect(size=(1000, 140)), [image("#2F4B6EEE")],
                  [label("Text", "", 56, GOLD, r=stretch())])])


def result_panel():
    path = POPUPS + "/Result"
    return ui("Result", stretch(), [image(DIM, raycast=True)],
              [ui("Panel", rect(size=(560, 380)), [image(PAPER, raycast=True)],
                  [ui("Header", rect(anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1), size=(0, 20)), [image(INK)]),
                   label("Text", "", 40, INK, r=rect(pos=(0, 50), size=(520, 200))),
                   button("ContinueButton", rect(anchor=(0.5, 0), pivot=(0.5, 0), pos=(0, 30), size=(280, 84)), GREEN,
                          "Continue", 36, [call(MATCH, "OnlineMatchController", "leaveMatch")])])],
              active=False)


def match_scene(name, countdown):
    guard = {"name": "LoadInitializedValue", "components": [{"type": "LoadInitializedValue"}]}
    match = {"name": MATCH, "components": [{
        "type": "OnlineMatchController", "display": {"ref": DISPLAY, "component": "CountdownScoreViewController"},
        "resultPanel": {"ref": POPUPS + "/Result"}, "resultText": text_ref(POPUPS + "/Result/Panel/Text")}]}
    main = canvas(CANVAS, 0, backdrop() + [score_view(countdown)])
    return finish(name, [guard, camera(), event_system(), match, main,
                         canvas(POPUPS, 10, [intro(), result_panel()]),
                         escape([call(MATCH, "OnlineMatchController", "leaveMatch")])])


# --- resources -----------------------------------------------------------------------------------

def animators():
    """The health bar's flash on "damage" and the intro's one play with its two events."""
    flash = {"length": 0.3, "wrapMode": "Once",
             "curves": [{"path": "Flash", "property": "color.a", "keys": [[0, 0.8], [0.3, 0]]}]}
    still = {"length": 0.1, "wrapMode": "Once", "curves": [{"path": "Flash", "property": "color.a", "keys": [[0, 0]]}]}
    health = {"parameters": [{"name": "damage", "type": "Trigger"}],
              "states": [{"name": "idle", "clip": "UI/Online/HealthIdle"}, {"name": "damage", "clip": "UI/Online/HealthDamage"}],
              "defaultState": "idle",
              "transitions": [{"from": "any", "to": "damage", "conditions": [{"param": "damage", "mode": "If"}]}]}
    intro_clip = {"length": 3.4, "wrapMode": "Once",
                  "curves": [{"path": "Banner", "property": "localScale.x", "keys": [[0, 0], [0.3, 1.08], [0.45, 1],
                                                                                     [3.0, 1], [3.4, 0]]},
                             {"path": "Banner", "property": "localScale.y", "keys": [[0, 0], [0.3, 1.08], [0.45, 1],
                                                                                     [3.0, 1], [3.4, 0]]}],
                  "events": [{"time": 3.0, "functionName": "startGame"}, {"time": 3.4, "functionName": "fullyHide"}]}
    intro_ctrl = {"parameters": [], "states": [{"name": "intro", "clip": "UI/Online/IntroPlay"}], "defaultState": "intro",
                  "transitions": []}
    return {"UI/Online/HealthDamage.anim.json": flash, "UI/Online/HealthIdle.anim.json": still,
            HEALTH_ANIMATOR + ".controller.json": health, "UI/Online/IntroPlay.anim.json": intro_clip,
            INTRO_ANIMATOR + ".controller.json": intro_ctrl}


def avatar(index):
    """A character avatar on the skeletal figure, idling ("iddle") and playing its skill."""
    name, color = CHARACTERS[index]
    template = {"root": {
        "name": AVATAR_TEMPLATE % index, "layer": "UI", "rect": rect(size=(200, 260)),
        "components": [{"type": "SkeletalAnimation", "skeletonData": {"asset": AVATAR_SKELETON % index},
                        "startingAnimation": "iddle"},
                       {"type": "OnlineCharacterSkeletalAvatarController",
                        "SkeletonGraphic": {"ref": "", "component": "SkeletalAnimation"}}],
        "children": [ui("Badge", rect(anchor=(0.5, 0), pivot=(0.5, 0), pos=(0, -30), size=(190, 30)),
                        [image(color, sprite="roundrect")], [label("Name", name, 20)])]}}
    skeleton = {"animations": {"iddle": {"duration": 1.2}, "skill": {"duration": 1.0 + 0.05 * index}}}
    return template, skeleton


def alert():
    return {"root": {
        "name": ALERT_TEMPLATE, "layer": "UI", "rect": stretch(),
        "components": [image(DIM, raycast=True),
                       {"type": "Animator", "controller": {"asset": POPUP_ANIMATOR}, "updateMode": "UnscaledTime"},
                       {"type": "Popup"},
                       {"type": "ServerDisconnectedAlertController", "time": 30,
                        "Description": text_ref("Panel/Description"), "popup": {"ref": "", "component": "Popup"}}],
        "children": [ui("Panel", rect(size=(640, 380)), [image(PAPER, raycast=True)],
                        [ui("Header", rect(anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1), size=(0, 84)), [image(INK)]),
                         label("Title", "Maintenance", 40, PAPER, r=rect(anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1),
                                                                         size=(0, 84))),
                         label("Description", "", 30, "#2B2B2BFF", r=rect(pos=(0, 20), size=(560, 150)), bold=False),
                         button("OkButton", rect(anchor=(0.5, 0), pivot=(0.5, 0), pos=(0, 34), size=(240, 84)), GREEN,
                                "OK", 36, [call("", "ServerDisconnectedAlertController", "ButtonClicked")])])]}}


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")
    print(os.path.normpath(path))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "assets", "scenes"))
    args = parser.parse_args()
    resources = os.path.join(here, "..", "assets", "resources")
    import make_online_extras  # the chat, the board, the gift button: placed from their own generator
    make_online_extras.place_in_online_scenes(add_objects, CANVAS, POPUPS)
    scenes = {SELECT_MODE: select_play_mode_scene(), LOADING: loading_scene(),
              COUNTDOWN: match_scene(COUNTDOWN, True), SURVIVAL: match_scene(SURVIVAL, False)}
    for name, data in scenes.items():
        write(os.path.join(args.out, name + ".scene.json"), data)
    for file, data in animators().items():
        write(os.path.join(resources, file), data)
    for k in range(CHARACTER_COUNT):
        template, skeleton = avatar(k)
        write(os.path.join(resources, AVATAR_TEMPLATE % k + ".json"), template)
        write(os.path.join(resources, AVATAR_SKELETON % k + ".skeleton.json"), skeleton)
    write(os.path.join(resources, ALERT_TEMPLATE + ".json"), alert())


if __name__ == "__main__":
    main()
