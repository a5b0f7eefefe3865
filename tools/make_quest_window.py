#!/usr/bin/env python3
"""Writes the quests into assets/resources/: the 32 quest data assets (targets, rewards, renewal),
the quest window "Achievement" (a scrolling list whose row template the window clones once per
quest) with its animator and clips, and the English texts the rows read.

    python3 tools/make_quest_window.py

Only the standard library is used. Layout units are the 1280 x 720 reference canvas.
"""

import json
import os

from make_playing_scenes import call, image, label, rect, stretch, text, ui  # shared interface pieces

HERE = os.path.dirname(os.path.abspath(__file__))
RESOURCES = os.path.join(HERE, "..", "assets", "resources")

INK, PAPER, DIM = "#2F4B6EFF", "#F4EFE4FF", "#0E1A26B3"
GREEN, RED, GOLD, GREY, CYAN = "#3C8D5AFF", "#B8474AFF", "#F2C14EFF", "#8A96A3FF", "#00C8D8FF"

CONTROLLER = "ArchievementController"
ANIMATOR = "UI/Achievement/Achievement"
PANEL = "Panel"
SCROLL = PANEL + "/Scroll View"
CONTENT = SCROLL + "/Viewport/Content"
ROW = CONTENT + "/Row"

ROW_SIZE = (820, 112)
ROW_GAP = 10
# One row per quest type shows at a time.
SHOWN_ROWS = 17

# --- the quests ------------------------------------------------------------------------------------
# (asset, kind, target, coins, chest, once a day, extra fields). A quest renewed per claim pays each
# time it reaches its target again; a once-a-day quest starts over every calendar day.
DAILY, PER_CLAIM = True, False
QUESTS = [
    ("KillEnemyArchievement50", "KillEnemyArchievement", 50, 200, -1, DAILY, {}),
    ("KillEnemyArchievement150", "KillEnemyArchievement", 150, 500, -1, DAILY, {}),
    ("KillEnemyArchievement500", "KillEnemyArchievement", 500, 1500, 0, PER_CLAIM, {}),
    ("HeadshotArchievement30", "HeadshotArchievement", 30, 300, -1, DAILY, {}),
    ("HeadshotArchievement150", "HeadshotArchievement", 150, 800, -1, DAILY, {}),
    ("HeadshotArchievement500", "HeadshotArchievement", 500, 2000, 1, PER_CLAIM, {}),
    ("HighScoreArchievement2", "HighScoreArchievement", 2, 200, -1, DAILY, {}),
    ("HighScoreArchievement10", "HighScoreArchievement", 10, 1000, -1, PER_CLAIM, {}),
    ("UseItemArchievement10", "UseItemArchievement", 10, 200, -1, DAILY, {}),
    ("UseItemArchievement30", "UseItemArchievement", 30, 500, -1, DAILY, {}),
    ("UseItemArchievement50", "UseItemArchievement", 50, 800, -1, PER_CLAIM, {}),
    ("UseItemArchievement100", "UseItemArchievement", 100, 1500, 0, PER_CLAIM, {}),
    ("PlayTwoPlayerModeArchievement5", "PlayTwoPlayerModeArchievement", 5, 300, -1, DAILY, {}),
    ("PlayTwoPlayerModeArchievement20", "PlayTwoPlayerModeArchievement", 20, 800, -1, PER_CLAIM, {}),
    ("PlayTwoPlayerModeArchievement50", "PlayTwoPlayerModeArchievement", 50, 2000, 1, PER_CLAIM, {}),
    ("UseWeaponKillEnemyArchievement30", "UseWeaponKillEnemyArchievement", 30, 500, -1, DAILY, {}),
    ("UseWeaponKillEnemyArchievement100", "UseWeaponKillEnemyArchievement", 100, 1500, 0, DAILY, {}),
    ("BuyCoinsAchievement", "BuyCoinsArchievement", 1, 1000, 2, PER_CLAIM, {}),
] + [
    # The online game service may send the top ranks' coins; they are stored under "OTA" + rank.
    ("OnlineTopAchievement%d" % (r + 1), "OnlineTopAchievement", 1, coins, 2 if r < 3 else -1, PER_CLAIM,
     {"rank": r, "bonusCoinPrefKey": "OTA%d" % r})
    for r, coins in enumerate((10000, 5000, 3000, 2000, 1000))
] + [
    ("PlayMultiplayerModeAchievement1", "PlayMultiplayerModeAchievement", 5, 300, -1, DAILY, {}),
    ("PlayMultiplayerModeAchievement2", "PlayMultiplayerModeAchievement", 10, 600, -1, DAILY, {}),
    ("PlayMultiplayerModeAchievement3", "PlayMultiplayerModeAchievement", 20, 1200, 0, DAILY, {}),
    ("WinMultiplayerModeAchievement1", "WinMultiplayerModeAchievement", 3, 400, -1, DAILY, {}),
    ("WinMultiplayerModeAchievement2", "WinMultiplayerModeAchievement", 5, 800, -1, DAILY, {}),
    ("WinMultiplayerModeAchievement3", "WinMultiplayerModeAchievement", 10, 1500, 0, DAILY, {}),
    ("WinCountdownAchievement1", "WinCountdownAchievement", 3, 600, -1, DAILY, {}),
    ("WinSurvivalAchievement1", "WinSurvivalAchievement", 3, 600, -1, DAILY, {}),
    ("OnlinePlayAllinAchievement1", "OnlinePlayAllinAchievement", 1, 500, -1, DAILY, {}),
]

TEXTS = [
    ("AchievementKillEnemy", "Defeat {0} opponents"),
    ("AchievementHeadShot", "Defeat {0} opponents hit in the head"),
    ("AchievementHighScore", "Beat your best score {0} times"),
    ("AchievementUseItem", "Use {0} items in play"),
    ("AchievementPlayTwoPlayerMode", "Play {0} two-player games"),
    ("AchievementUseWeaponKillEnemy", "Defeat {1} opponents with the {0}"),
    ("AchievementBuyCoins", "Get a coin pack in the shop"),
    ("AchievementOnlineTopRank", "Reach online top place {0}"),
    ("AchievementOnlinePlayMultiplayer", "Play {0} online games"),
    ("AchievementOnlineWinMultiplayer", "Win {0} online games"),
    ("AchievementOnlineWinCountdown", "Win {0} online countdown games"),
    ("AchievementOnlineWinSurvival", "Win {0} online survival games"),
    ("AchievementOnlinePlayAllin", "Play {0} all-in online games"),
]


def quest_asset(order, quest):
    name, kind, target, coins, chest, daily, extra = quest
    asset = {"type": kind, "maximumValue": target, "defaultValue": 0, "bonusCoins": coins,
             "bonusCoinPrefKey": "", "chestID": chest, "completedOrder": order,
             "prefKey": "QST." + name + ".", "rewardOnceADay": daily}
    asset.update(extra)
    return name, asset


# --- the window ------------------------------------------------------------------------------------

def row_template():
    """One quest: its order, text, progress, coins, chest and claim button. Inactive: the window
    clones it once per quest and then drops it."""
    w, h = ROW_SIZE
    count = ui("Count", rect(anchor=(0, 0), pivot=(0, 0), pos=(110, 14), size=(330, 30)), (), [
        ui("Process", stretch(), [image("#2F4B6E55")], [
            ui("Top", stretch(), [dict(image(CYAN), imageType=3, fillMethod=0, fillAmount=0)])]),
        label("Label", "", 22, r=stretch())])
    count["children"][1]["components"][0]["richText"] = True
    chest = ui("Chest", rect(anchor=(1, 0.5), pivot=(1, 0.5), pos=(-166, 0), size=(80, 80)), [image("#00000000")],
               [ui("Image", stretch(), [image("#B07A3CFF")]),
                label("Plus", "+1", 20, r=rect(anchor=(1, 0), pivot=(1, 0), size=(40, 26)))], active=False)
    claim = ui("Claim", rect(anchor=(1, 0.5), pivot=(1, 0.5), pos=(-16, 0), size=(140, 70)),
               [image(GREEN, raycast=True),
                {"type": "ButtonLurchController", "onClicked": [call(ROW, "AchievementItemController", "claim")]}],
               [label("Label", "Claim", 30)], active=False)
    nonclaim = ui("Nonclaim", rect(anchor=(1, 0.5), pivot=(1, 0.5), pos=(-16, 0), size=(140, 70)), [image(GREY)],
                  [label("Label", "Not yet", 26)])
    coin = ui("Coin", rect(anchor=(1, 0.5), pivot=(1, 0.5), pos=(-254, 0), size=(120, 40)),
              [dict(text("0", 28, GOLD), alignment=5)])
    return ui("Row", rect(anchor=(0, 1), pivot=(0, 1), size=(w, h)),
              [image("#FFFFFFFF"),
               {"type": "AchievementItemController", "ChestTranform": {"ref": ROW + "/Chest", "component": "RectTransform"},
                "ChestImage": {"ref": ROW + "/Chest/Image", "component": "Image"}}],
              [ui("OrderBadge", rect(anchor=(0, 0.5), pivot=(0, 0.5), pos=(18, 0), size=(76, 76)), [image(INK)]),
               label("Order", "1", 34, r=rect(anchor=(0, 0.5), pivot=(0, 0.5), pos=(18, 0), size=(76, 76))),
               ui("Description", rect(anchor=(0, 1), pivot=(0, 1), pos=(110, -10), size=(330, 56)),
                  [dict(text("", 24, INK, bold=False, align=3), resizeTextForBestFit=True, resizeTextMinSize=16,
                        resizeTextMaxSize=24)]),
               count, coin, chest, claim, nonclaim], active=False)


def window():
    w, h = ROW_SIZE
    content_height = SHOWN_ROWS * (h + ROW_GAP) + ROW_GAP
    content = ui("Content", rect(anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1), size=(0, content_height)),
                 [{"type": "VerticalLayoutGroup", "spacing": ROW_GAP, "childForceExpandWidth": False,
                   "childForceExpandHeight": False, "childAlignment": 1,
                   "padding": {"left": 0, "right": 0, "top": ROW_GAP, "bottom": ROW_GAP}}],
                 [row_template()])
    scroll = ui("Scroll View", rect(anchor=(0, 0), anchor_max=(1, 1), pos=(0, -40), size=(-40, -120)),
                [image("#E8E1D2FF", raycast=True),
                 {"type": "ScrollRect", "content": {"ref": CONTENT, "component": "RectTransform"},
                  "viewport": {"ref": SCROLL + "/Viewport", "component": "RectTransform"},
                  "horizontal": False, "vertical": True, "movementType": 2}],
                [ui("Viewport", stretch(), [{"type": "RectMask2D"}], [content])])
    # Disabled until the list has grown open, so a drag cannot fight the opening.
    scroll["components"][1]["enabled"] = False
    panel = ui(PANEL, rect(size=(900, 640)), [image(PAPER, raycast=True)], [
        ui("Header", rect(anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1), size=(0, 76)), [image(INK)],
           [label("Title", "Achievements", 40, PAPER)]),
        ui("CloseButton", rect(anchor=(1, 1), pivot=(1, 1), pos=(-10, -8), size=(60, 60)),
           [image(RED, raycast=True), {"type": "ButtonLurchController", "onClicked": [call("", CONTROLLER, "hide")]}],
           [label("Label", "X", 32)]),
        scroll])
    root = ui("Achievement", stretch(),
              [image(DIM, raycast=True),
               {"type": "Animator", "controller": {"asset": ANIMATOR}, "updateMode": "UnscaledTime"},
               {"type": CONTROLLER, "ScrollRect": {"ref": SCROLL, "component": "ScrollRect"},
                "ScrollCurve": {"keys": [[0, 0, 0, 0], [1, 1, 0, 0]]}}],
              [panel])
    return {"root": root}


def clips():
    """Open: the dimmer fades in, the card pops and the list grows to full width (x scale 1, which
    the window waits for before it scrolls). Close: the reverse, then `deactive`."""
    def curves(dim, card, content):
        return [{"path": "", "property": "color.a", "keys": dim},
                {"path": PANEL, "property": "localScale.x", "keys": card},
                {"path": PANEL, "property": "localScale.y", "keys": card},
                {"path": CONTENT, "property": "localScale.x", "keys": content}]
    return {
        "UI/Achievement/Hidden": {"length": 0.1, "wrapMode": "Once",
                                  "curves": curves([[0, 0], [0.1, 0]], [[0, 0], [0.1, 0]], [[0, 0], [0.1, 0]])},
        "UI/Achievement/Show": {"length": 0.4, "wrapMode": "Once",
                                "curves": curves([[0, 0], [0.2, 0.7], [0.4, 0.7]],
                                                 [[0, 0.6], [0.2, 1.06], [0.3, 1], [0.4, 1]],
                                                 [[0, 0], [0.2, 0], [0.4, 1]])},
        "UI/Achievement/Hide": {"length": 0.25, "wrapMode": "Once",
                                "curves": curves([[0, 0.7], [0.25, 0]], [[0, 1], [0.08, 1.05], [0.25, 0]],
                                                 [[0, 1], [0.25, 0]]),
                                "events": [{"time": 0.25, "functionName": "deactive"}]},
    }


def controller():
    """"show" true opens the window from wherever it is; false closes it."""
    return {"parameters": [{"name": "show", "type": "Bool", "default": False}],
            "states": [{"name": "hidden", "clip": "UI/Achievement/Hidden"},
                       {"name": "show", "clip": "UI/Achievement/Show"},
                       {"name": "hide", "clip": "UI/Achievement/Hide"}],
            "defaultState": "hidden",
            "transitions": [
                {"from": "hidden", "to": "show", "conditions": [{"param": "show", "mode": "If"}],
                 "hasExitTime": False, "duration": 0},
                {"from": "hide", "to": "show", "conditions": [{"param": "show", "mode": "If"}],
                 "hasExitTime": False, "duration": 0},
                {"from": "show", "to": "hide", "conditions": [{"param": "show", "mode": "IfNot"}],
                 "hasExitTime": False, "duration": 0}]}


def write(name, value):
    path = os.path.normpath(os.path.join(RESOURCES, name))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(value, f, indent=1)
        f.write("\n")
    print(path)


def add_texts():
    """Appends the quest texts the English table lacks (other tools add their own lines)."""
    path = os.path.normpath(os.path.join(RESOURCES, "Language", "10.txt"))
    with open(path) as f:
        lines = f.read().splitlines()
    ids = {line.split("|", 1)[0].lower() for line in lines}
    missing = ["%s|%s" % (i, t) for i, t in TEXTS if i.lower() not in ids]
    if missing:
        with open(path, "a") as f:
            f.write("\n".join(missing) + "\n")
        print(path)


def main():
    names = set()
    keys = set()
    for order, quest in enumerate(QUESTS):
        name, asset = quest_asset(order, quest)
        assert name not in names and asset["prefKey"] not in keys, name
        names.add(name)
        keys.add(asset["prefKey"])
        write(name + ".json", asset)
    assert len(QUESTS) == 32
    write("Achievement.json", window())
    for name, clip in clips().items():
        write(name + ".anim.json", clip)
    write(ANIMATOR + ".controller.json", controller())
    add_texts()


if __name__ == "__main__":
    main()
