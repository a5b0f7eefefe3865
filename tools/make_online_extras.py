#!/usr/bin/env python3
"""Writes the online mode's extra pieces into assets/resources/: the timed-gift popup
"Online Gift" and the gift button "Online/Gift Button" (a countdown to the next gift and a ready
mark). The scene generators place these pieces through the helpers below.

    python3 tools/make_online_extras.py

Only the standard library is used. Layout units are the 1280 x 720 reference canvas.
"""

import json
import os

from make_playing_scenes import (BLUE, DIM, GOLD, GREEN, INK, PAPER, RED, VIOLET, button, call, image, label,
                                 rect, stretch, text, ui)

HERE = os.path.dirname(os.path.abspath(__file__))
RESOURCES = os.path.join(HERE, "..", "assets", "resources")

GIFT_POPUP = "Online Gift"
GIFT_BUTTON = "Online/Gift Button"
POPUP_ANIMATOR = "UI/Popup/Popup"  # bool "show"
GIFT_CAPTIONS = ["100 coins", "200 coins", "2 freeze", "2 shields", "2 health", "500 coins"]


def gift_slot(k, caption):
    x = -275 + k * 110
    return ui("Gift%d" % (k + 1), rect(pos=(x, 20), size=(100, 150)),
              [image("#DCE6EEFF"), {"type": "CanvasGroup"},
               {"type": "OnlineGiftItemController",
                "time": {"ref": "Card/Gifts/Gift%d/Time" % (k + 1), "component": "Text"},
                "description": {"ref": "Card/Gifts/Gift%d/Description" % (k + 1), "component": "Text"},
                "tick": {"ref": "Card/Gifts/Gift%d/Tick" % (k + 1)},
                "canvasGroup": {"ref": "Card/Gifts/Gift%d" % (k + 1), "component": "CanvasGroup"}}],
              [ui("Box", rect(pos=(0, 28), size=(64, 64)), [image(GOLD, sprite="roundrect")]),
               label("Description", caption, 18, INK, r=rect(anchor=(0, 0), anchor_max=(1, 0), pivot=(0.5, 0),
                                                               pos=(0, 34), size=(0, 24)), bold=False),
               label("Time", "10:00", 22, INK, r=rect(anchor=(0, 0), anchor_max=(1, 0), pivot=(0.5, 0), pos=(0, 6),
                                                      size=(0, 28))),
               ui("Tick", rect(anchor=(0.5, 0), pivot=(0.5, 0), pos=(0, 4), size=(40, 32)), [image(GREEN)],
                  [label("Mark", "OK", 20)], active=False)])


def gift_popup():
    """Six gift slots in a row, the collect button and the video button for the next gift."""
    owner = {"target": "", "component": "OnlineGiftController"}
    card = ui("Card", rect(size=(720, 380)), [image(PAPER, raycast=True)], [
        ui("Header", rect(anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1), size=(0, 76)), [image(INK)],
           [label("Title", "Online gifts", 38, PAPER)]),
        button("CloseButton", rect(anchor=(1, 1), pivot=(1, 1), pos=(-10, -8), size=(60, 60)), RED, "X", 32,
               [{"target": "", "component": "Popup", "method": "hide"}]),
        ui("Gifts", rect(pos=(0, 10), size=(680, 170)), (), [gift_slot(k, c) for k, c in enumerate(GIFT_CAPTIONS)]),
        button("CollectButton", rect(pos=(0, -130), size=(240, 70)), GREEN, "Collect", 32,
               [dict(owner, method="CollectButton")]),
        button("FreeCollectButton", rect(pos=(0, -130), size=(300, 70)), VIOLET, "Next gift: video", 28,
               [dict(owner, method="FreeCollectButton")]),
    ])
    root = ui("Online Gift", stretch(),
              [image(DIM, raycast=True),
               {"type": "Animator", "controller": {"asset": POPUP_ANIMATOR}, "updateMode": "UnscaledTime"},
               {"type": "Popup"},
               {"type": "OnlineGiftController",
                "popup": {"ref": "", "component": "Popup"},
                "items": [{"ref": "Card/Gifts/Gift%d" % (k + 1), "component": "OnlineGiftItemController"}
                          for k in range(len(GIFT_CAPTIONS))],
                "collectButton": {"ref": "Card/CollectButton"},
                "freeCollectButton": {"ref": "Card/FreeCollectButton"}}],
              [card], active=False)
    return {"root": root}


def gift_button_template():
    """The gift button: its countdown template (real time) and the ready mark."""
    countdown = ui("Countdown", rect(anchor=(0, 0), anchor_max=(1, 0), pivot=(0.5, 0), pos=(0, 4), size=(0, 26)),
                   [text("10:00", 22, PAPER), {"type": "CountdownController", "useTimeScale": False}],
                   active=False)
    mark = ui("Mark", rect(anchor=(1, 1), pivot=(0.5, 0.5), pos=(-6, -6), size=(34, 34)),
              [image(RED, sprite="Demo/Disc")], [label("Label", "!", 24)], active=False)
    b = button("Gift Button", rect(size=(150, 92)), BLUE, "", 26,
               [{"target": "", "component": "OnlineGiftButtonController", "method": "showOnlineGift"}],
               extra_children=[label("Caption", "Gifts", 28, r=rect(anchor=(0, 1), anchor_max=(1, 1),
                                                                     pivot=(0.5, 1), pos=(0, -8), size=(0, 36))),
                               countdown, mark])
    b["components"].append({"type": "OnlineGiftButtonController",
                            "countdownPrefab": {"ref": "Countdown", "component": "CountdownController"},
                            "mark": {"ref": "Mark"}})
    return {"root": b}


def gift_button_placeholder(r):
    """A placeholder that the gift button template replaces when its scene starts."""
    return ui("GiftButton", r, [{"type": "UpdatePrefab", "prefabName": GIFT_BUTTON}])


def gameplay_wall():
    """The play area's wall: it spans the area and keeps its top clear of a banner."""
    return ui("GameplayWall", stretch(), [{"type": "GameplayWallController"}])


def write(name, value):
    path = os.path.normpath(os.path.join(RESOURCES, name))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(value, f, indent=1)
        f.write("\n")
    print(path)


def main():
    write(GIFT_POPUP + ".json", gift_popup())
    write(GIFT_BUTTON + ".json", gift_button_template())


if __name__ == "__main__":
    main()
