#!/usr/bin/env python3
"""Writes the menus' small popups into assets/resources/: the rate prompt "Rate Me" (three panels:
the question, the way to the store page, the way to a feedback mail) and the animator controller
it opens with.

    python3 tools/make_menu_popups.py

Only the standard library is used. Layout units are the 1280 x 720 reference canvas.
"""

import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
RESOURCES = os.path.join(HERE, "..", "assets", "resources")

INK, PAPER, DIM = "#2F4B6EFF", "#F4EFE4FF", "#0E1A26B3"
GREEN, ORANGE, BLUE, GREY = "#3C8D5AFF", "#C9733AFF", "#5A6FB0FF", "#8A96A3FF"


def rect(pos=(0, 0), size=(0, 0), anchor=(0.5, 0.5), pivot=(0.5, 0.5), anchor_max=None):
    return {"anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch():
    return rect(anchor=(0, 0), anchor_max=(1, 1))


def ui(name, r, components=(), children=(), active=True):
    o = {"name": name, "layer": "UI", "rect": r}
    if not active:
        o["active"] = False
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def text(value, size, color, bold=True):
    return {"type": "Text", "text": value, "fontSize": size, "fontStyle": 1 if bold else 0, "alignment": 4,
            "color": color, "raycastTarget": False}


def button(name, pos, color, caption, method):
    # Bindings of a template name their target by its path from the template's root.
    return ui(name, rect(pos=pos, size=(220, 84)),
              [{"type": "Image", "color": color, "raycastTarget": True},
               {"type": "ButtonLurchController", "onClicked": [{"target": "", "component": "RateMeController",
                                                                "method": method}]}],
              [ui("Lip", rect(anchor=(0, 0), anchor_max=(1, 0), pivot=(0.5, 0), size=(0, 8)),
                  [{"type": "Image", "color": "#00000033", "raycastTarget": False}]),
               ui("Label", stretch(), [text(caption, 34, "#FFFFFFFF")])])


def step(name, message, left, right, active):
    """One panel of the prompt: a message and its two answers."""
    return ui(name, stretch(), (),
              [ui("Text", rect(pos=(0, 30), size=(520, 120)), [text(message, 30, "#2B2B2BFF", bold=False)]),
               button(left[0], (-125, -105), left[1], left[2], left[3]),
               button(right[0], (125, -105), right[1], right[2], right[3])], active=active)


def rate_me():
    panels = [
        step("Description", "Do you enjoy the game?",
             ("YesButton", GREEN, "Yes!", "LoveThisgame"), ("NoButton", GREY, "Not really", "Dontlovegame"), True),
        step("Rate", "Glad to hear it! A rating on the store\nhelps other archers find the game.",
             ("RateButton", GREEN, "Rate", "rate"), ("LaterButton", GREY, "Later", "later"), False),
        step("Feedback", "Sorry to hear that.\nTell us what we should make better?",
             ("FeedbackButton", BLUE, "Write to us", "Feedback"), ("NeverButton", GREY, "No, thanks", "never"), False),
    ]
    card = ui("Panel", rect(size=(620, 380)), [{"type": "Image", "color": PAPER, "raycastTarget": True}],
              [ui("Header", rect(anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1), size=(0, 84)),
                  [{"type": "Image", "color": INK, "raycastTarget": False}]),
               ui("Title", rect(anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1), size=(0, 84)),
                  [text("Rate the game", 42, PAPER)])] + panels)
    root = ui("Rate Me", stretch(),
              [{"type": "Image", "color": DIM, "raycastTarget": True},
               {"type": "Animator", "controller": {"asset": "UI/Popup/PopupShown"}, "updateMode": "UnscaledTime"},
               {"type": "Popup"},
               {"type": "RateMeController",
                "descriptionObj": {"ref": "Panel/Description"},
                "rateObj": {"ref": "Panel/Rate"},
                "feedbackObj": {"ref": "Panel/Feedback"},
                "popup": {"ref": "", "component": "Popup"},
                "Description": {"ref": "Panel/Description/Text", "component": "Text"}}],
              [card])
    return {"root": root}


def popup_shown_controller():
    """The popup controller of dialogs that open by being made: "show" starts on."""
    return {"parameters": [{"name": "show", "type": "Bool", "default": True}],
            "states": [{"name": "hidden", "clip": "UI/Popup/Hidden"},
                       {"name": "show", "clip": "UI/Popup/Show"},
                       {"name": "hide", "clip": "UI/Popup/Hide"}],
            "defaultState": "show",
            "transitions": [
                {"from": "hidden", "to": "show", "conditions": [{"param": "show", "mode": "If"}],
                 "hasExitTime": False, "duration": 0},
                {"from": "hide", "to": "show", "conditions": [{"param": "show", "mode": "If"}],
                 "hasExitTime": False, "duration": 0},
                {"from": "show", "to": "hide", "conditions": [{"param": "show", "mode": "IfNot"}],
                 "hasExitTime": False, "duration": 0}]}


def write(name, value):
    path = os.path.normpath(os.path.join(RESOURCES, name))
    with open(path, "w") as f:
        json.dump(value, f, indent=1)
        f.write("\n")
    print(path)


def main():
    write("Rate Me.json", rate_me())
    write("UI/Popup/PopupShown.controller.json", popup_shown_controller())


if __name__ == "__main__":
    main()
