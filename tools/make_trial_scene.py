#!/usr/bin/env python3
"""Writes the weapon and character trial "WeaponTrial" into assets/scenes/: the endless game's
field, score display and pause panel with the trial's controller, a back button, and the two
end panels (the tried weapon for coins; the tried character for coins, diamonds or videos).

    python3 tools/make_trial_scene.py            # writes assets/scenes/WeaponTrial.scene.json
    python3 tools/make_trial_scene.py --out DIR  # writes somewhere else

The field is the endless game's own (left-hand layout), so the two never drift apart. Only the
standard library is used. Layout units are the 1280 x 720 reference canvas.
"""

import argparse
import json
import os

import make_playing_scenes as mp

CONTROLLER = "TrialSceneController"
POPUPS = mp.POPUPS
WEAPON_PANEL = POPUPS + "/WeaponGameOver"
ARMOR_PANEL = POPUPS + "/CharacterGameOver"
INK, PAPER, DIM = mp.INK, mp.PAPER, mp.DIM
GREEN, BLUE, RED, VIOLET, ORANGE = mp.GREEN, mp.BLUE, mp.RED, mp.VIOLET, mp.ORANGE
rect, ui, label, image, call, button = mp.rect, mp.ui, mp.label, mp.image, mp.call, mp.button


def retarget(value):
    """The endless game's bindings, turned to the trial's controller."""
    text = json.dumps(value).replace('"' + mp.CONTROLLER + '"', '"' + CONTROLLER + '"')
    return json.loads(text)


def price_button(name, r, color, icon, caption_name, bindings):
    make_icon = mp.coin_icon if icon == "coin" else mp.diamond_icon
    return button(name, r, color, "", 34, bindings,
                  [make_icon("Icon", rect(anchor=(0, 0.5), pivot=(0, 0.5), pos=(18, 4), size=(40, 40))),
                   label(caption_name, "0", 34, r=rect(anchor=(0, 0), anchor_max=(1, 1), pos=(26, 3), size=(-64, 0)))])


def end_card(title, children):
    return ui("Card", rect(size=(640, 500)), [image(PAPER, raycast=True)], [
        ui("Header", rect(anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1), size=(0, 84)), [image(INK)],
           [label("Title", title, 40, PAPER)])] + list(children))


def weapon_panel():
    c = "TrialGameCompleteController"
    holder = ui("WeaponAnimation", rect(pos=(0, 40), size=(320, 200)), [image("#E6EEF5FF")])
    buy = price_button("BuyButton", rect(pos=(-130, -170), size=(240, 84)), GREEN, "coin", "Price",
                       [call(WEAPON_PANEL, c, "buy")])
    close = button("CloseButton", rect(pos=(130, -170), size=(240, 84)), ORANGE, "Shop", 36,
                   [call(WEAPON_PANEL, c, "close")])
    note = label("Note", "Buy it and play on!", 28, INK, r=rect(pos=(0, -90), size=(600, 40)), bold=False)
    return ui("WeaponGameOver", mp.stretch(),
              [image(DIM, raycast=True),
               {"type": c, "WeaponAnimation": {"ref": WEAPON_PANEL + "/Card/WeaponAnimation", "component": "RectTransform"},
                "price": {"ref": WEAPON_PANEL + "/Card/BuyButton/Price", "component": "Text"}},
               {"type": "EscapeDetector", "invokeOrder": 10, "onEscape": [call(WEAPON_PANEL, c, "close")]}],
              [end_card("Like this weapon?", [holder, note, buy, close])], active=False)


def character_panel():
    c = "TrialCharacterGameCompleteController"
    p = ARMOR_PANEL + "/Card/"
    holder = ui("CharacterAnimationImage", rect(pos=(0, 50), size=(200, 230)), [image("#E6EEF5FF")])
    coin = price_button("CoinPriceButton", rect(pos=(-150, -160), size=(200, 80)), GREEN, "coin", "Price",
                        [call(ARMOR_PANEL, c, "buyCoin")])
    diamond = price_button("DiamondPriceButton", rect(pos=(-150, -160), size=(200, 80)), BLUE, "diamond", "Price",
                           [call(ARMOR_PANEL, c, "buyDiamond")])
    video = button("VideoAdsButton", rect(pos=(70, -160), size=(200, 80)), VIOLET, "Video", 28,
                   [call(ARMOR_PANEL, c, "BuyVideoAds")],
                   [label("Count", "", 20, r=rect(anchor=(0, 0), anchor_max=(1, 0), pivot=(0.5, 0), pos=(0, 8),
                                                  size=(0, 24)), bold=False)])
    video["children"][1]["rect"] = rect(anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1), pos=(0, -6), size=(0, 40))
    close = button("CloseButton", rect(pos=(240, -160), size=(120, 80)), ORANGE, "Shop", 30,
                   [call(ARMOR_PANEL, c, "close")])
    return ui("CharacterGameOver", mp.stretch(),
              [image(DIM, raycast=True),
               {"type": c,
                "CharacterAnimationImage": {"ref": p + "CharacterAnimationImage", "component": "RectTransform"},
                "CoinPriceButton": {"ref": p + "CoinPriceButton", "component": "Transform"},
                "DiamondPriceButton": {"ref": p + "DiamondPriceButton", "component": "Transform"},
                "VideoAdsButton": {"ref": p + "VideoAdsButton", "component": "Transform"},
                "price": {"ref": p + "CoinPriceButton/Price", "component": "Text"},
                "DiamondPrice": {"ref": p + "DiamondPriceButton/Price", "component": "Text"},
                "VideoAds": {"ref": p + "VideoAdsButton/Count", "component": "Text"}},
               {"type": "EscapeDetector", "invokeOrder": 10, "onEscape": [call(ARMOR_PANEL, c, "close")]}],
              [end_card("Like this character?", [holder, coin, diamond, video, close])], active=False)


def player_spawn_without_armor(area):
    """The trial's controller dresses its fighter itself: the spawn point wears nothing of its own."""
    for child in area["children"]:
        if child.get("name") == "PlayerPrefab":
            child["overrides"]["PlayerSpawn"]["components"] = {"StickmanUpdater": {"useArmor": False}}


def scene():
    base = mp.scene(True)
    objects = []
    for o in base["objects"]:
        if o["name"] == mp.CONTROLLER:
            objects.append({"name": CONTROLLER, "components": [{
                "type": CONTROLLER,
                "barrierPanel": {"ref": mp.AREA + "/Barrier"},
                "playerPrefab": {"ref": mp.AREA + "/PlayerPrefab"},
                "gameOverMenu": {"ref": WEAPON_PANEL, "component": "TrialGameCompleteController"},
                "characterGameOverMenu": {"ref": ARMOR_PANEL, "component": "TrialCharacterGameCompleteController"},
            }]})
        elif o["name"] == mp.GUIDE:
            continue  # no tutorial in a trial
        elif o["name"] == POPUPS:
            pause = next(c for c in o["children"] if c["name"] == "PausePanel")
            o["children"] = [pause, weapon_panel(), character_panel()]
            objects.append(o)
        elif o["name"] == "Canvas":
            area = next(c for c in o["children"] if c["name"] == "Area")
            # No reward items in a trial.
            area["children"] = [c for c in area["children"] if c["name"] != "VideoRewardSpawner"]
            player_spawn_without_armor(area)
            hud = next(c for c in o["children"] if c["name"] == "Hud")
            hud["children"].append(button("BackButton", rect(anchor=(0, 1), pivot=(0, 1), pos=(108, -24), size=(72, 64)),
                                          ORANGE, "<", 36, [call(CONTROLLER, CONTROLLER, "backButton")]))
            objects.append(o)
        else:
            objects.append(o)
    return retarget({"objects": objects})


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "assets", "scenes"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    path = os.path.join(args.out, "WeaponTrial.scene.json")
    with open(path, "w") as f:
        json.dump(scene(), f, indent=1)
        f.write("\n")
    print(os.path.normpath(path))


if __name__ == "__main__":
    main()
