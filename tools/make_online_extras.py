#!/usr/bin/env python3
"""Writes the online mode's extra pieces into assets/resources/: the timed-gift popup
"Online Gift" and the gift button "Online/Gift Button" (a countdown to the next gift and a ready
mark); the match chat's two layouts "Online/Chat Left" and "Online/Chat Right" with their bubble
animations and the ten emoticon sprites "camxuc 1" to "camxuc 10". The scene generators place
these pieces through the helpers below.

    python3 tools/make_online_extras.py

Only the standard library is used. Layout units are the 1280 x 720 reference canvas.
"""

import json
import os
import struct
import zlib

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


# --- quick chat ------------------------------------------------------------------------------------

CHAT_LEFT = "Online/Chat Left"
CHAT_RIGHT = "Online/Chat Right"
BUBBLE_ANIMATOR = "Online/Chat/Bubble"
PHRASES = ["Hello", "Good luck!", "Nice shoot!", "Good", "Nice", "Well played!"]
EMOTICON_COLORS = ["#F2C14E", "#E98A4B", "#D95B5B", "#C45BAA", "#7E5BB5", "#5A6FB0", "#3FA8CC", "#3C8D5A",
                   "#8CC58A", "#A8744A"]


def bubble_template(name, opens_right, path):
    """A speech bubble opening to one side: a text bubble and an emoticon bubble in one place.
    `path` is the bubble's path from the layout's root, which template references start from."""
    pivot_x = 0 if opens_right else 1
    r = rect(pivot=(pivot_x, 0), size=(220, 80))
    return ui(name, r,
              [{"type": "Animator", "controller": {"asset": BUBBLE_ANIMATOR}},
               {"type": "Destroyer"},
               {"type": "OnlineChatViewBubbleController",
                "content": {"ref": path + "/TextBubble/Content", "component": "Text"},
                "emoticon": {"ref": path + "/EmoticonBubble/Emoticon", "component": "Image"},
                "textBubble": {"ref": path + "/TextBubble"},
                "emoticonBubble": {"ref": path + "/EmoticonBubble"}}],
              [ui("TextBubble", stretch(), [image(PAPER, sprite="roundrect")],
                  [label("Content", "", 26, INK, r=rect(anchor=(0, 0), anchor_max=(1, 1), size=(-16, -8)))],
                  active=False),
               ui("EmoticonBubble", rect(anchor=(pivot_x, 0), pivot=(pivot_x, 0), size=(80, 80)),
                  [image(PAPER, sprite="roundrect")],
                  [ui("Emoticon", rect(size=(64, 64)), [image("#FFFFFFFF")])], active=False)],
              active=False)


def bubble_spot(name, x):
    """One side's bubble spot, over that side's fighter; both bubble templates live under it."""
    return ui(name, rect(anchor=(0.5, 0), pivot=(0.5, 0), pos=(x, 430), size=(10, 10)),
              [{"type": "OnlineChatViewBubbleMessageController",
                "prefabRight": {"ref": "View/%s/BubbleRight" % name, "component": "OnlineChatViewBubbleController"},
                "prefabLeft": {"ref": "View/%s/BubbleLeft" % name, "component": "OnlineChatViewBubbleController"}}],
              [bubble_template("BubbleRight", True, "View/%s/BubbleRight" % name),
               bubble_template("BubbleLeft", False, "View/%s/BubbleLeft" % name)])


def picker(button_x):
    """The popup of six phrases and ten emoticons; a press sends one and closes it."""
    phrases = [ui("Phrase%d" % (k + 1), rect(pos=(-150 + 300 * (k % 2), 150 - 56 * (k // 2)), size=(280, 48)),
                  [image(BLUE, raycast=True),
                   {"type": "OnlineChatSelectMessageItemController", "messageID": k,
                    "message": {"ref": "Picker/Card/Phrase%d/Label" % (k + 1), "component": "Text"}},
                   {"type": "ButtonLurchController", "onClicked": [
                       {"target": "Picker/Card/Phrase%d" % (k + 1),
                        "component": "OnlineChatSelectMessageItemController", "method": "sendMessage"}]}],
                  [label("Label", PHRASES[k], 26)]) for k in range(6)]
    emoticons = [ui("Emoticon%d" % (k + 1), rect(pos=(-240 + 120 * (k % 5), -40 - 96 * (k // 5)), size=(84, 84)),
                    [image("#FFFFFFFF", raycast=True),
                     {"type": "OnlineChatSelectEmoticonItemController", "messageID": k,
                      "emoticon": {"ref": "Picker/Card/Emoticon%d" % (k + 1), "component": "Image"}},
                     {"type": "ButtonLurchController", "onClicked": [
                         {"target": "Picker/Card/Emoticon%d" % (k + 1),
                          "component": "OnlineChatSelectEmoticonItemController", "method": "sendMessage"}]}])
                 for k in range(10)]
    card = ui("Card", rect(pos=(0, 0), size=(640, 420)), [image(PAPER, raycast=True)],
              phrases + emoticons + [
                  button("CloseButton", rect(anchor=(1, 1), pivot=(1, 1), pos=(-8, -8), size=(52, 52)), RED, "X", 28,
                         [{"target": "Picker", "component": "OnlineChatSelectMessageController",
                           "method": "hide"}])])
    return ui("Picker", stretch(),
              [image(DIM, raycast=True),
               {"type": "Animator", "controller": {"asset": POPUP_ANIMATOR}, "updateMode": "UnscaledTime"},
               {"type": "Popup"},
               {"type": "OnlineChatSelectMessageController", "popup": {"ref": "Picker", "component": "Popup"}}],
              [card], active=False)


def chat_layout(name, button_x):
    """The chat of one control hand: its open button sits away from the hand that aims."""
    anchor_x = 1 if button_x < 0 else 0
    open_button = button("ChatButton", rect(anchor=(anchor_x, 1), pivot=(anchor_x, 1), pos=(button_x, -96),
                                            size=(120, 64)), VIOLET, "Chat", 28,
                         [{"target": "Picker", "component": "OnlineChatSelectMessageController", "method": "show"}])
    view = ui("View", stretch(),
              [{"type": "OnlineChatViewPanelController",
                "playerBubble": {"ref": "View/PlayerBubble", "component": "OnlineChatViewBubbleMessageController"},
                "competitorBubble": {"ref": "View/CompetitorBubble",
                                     "component": "OnlineChatViewBubbleMessageController"}}],
              [bubble_spot("PlayerBubble", -380), bubble_spot("CompetitorBubble", 380)])
    root = ui(name, stretch(),
              [{"type": "OnlineChatController",
                "selectMessage": {"ref": "Picker", "component": "OnlineChatSelectMessageController"},
                "viewPanel": {"ref": "View", "component": "OnlineChatViewPanelController"},
                "serverCommunicate": {"ref": "", "component": "OnlineChatCommunicate"}},
               {"type": "OnlineChatCommunicate", "controller": {"ref": "", "component": "OnlineChatController"}}],
              [view, open_button, picker(button_x)])
    return {"root": root}


def chat_placeholder():
    """The placeholder that the chat layout of the player's control hand replaces."""
    return ui("OnlineChat", stretch(), [{"type": "OnlineChatUIUpdate",
                                         "LeftHandChat": {"asset": CHAT_LEFT},
                                         "RightHandChat": {"asset": CHAT_RIGHT}}])


def bubble_clips():
    show = {"length": 0.2, "frameRate": 60, "wrapMode": "Once",
            "curves": [{"path": "", "property": "localScale.x", "keys": [[0, 0.2], [0.12, 1.1], [0.2, 1]]},
                       {"path": "", "property": "localScale.y", "keys": [[0, 0.2], [0.12, 1.1], [0.2, 1]]}]}
    hide = {"length": 0.2, "frameRate": 60, "wrapMode": "Once",
            "curves": [{"path": "", "property": "localScale.x", "keys": [[0, 1], [0.2, 0]]},
                       {"path": "", "property": "localScale.y", "keys": [[0, 1], [0.2, 0]]}],
            "events": [{"time": 0.2, "functionName": "destroy"}]}
    controller = {"parameters": [{"name": "hide", "type": "Trigger"}],
                  "states": [{"name": "show", "clip": BUBBLE_ANIMATOR + "Show"},
                             {"name": "hide", "clip": BUBBLE_ANIMATOR + "Hide"}],
                  "defaultState": "show",
                  "transitions": [{"from": "show", "to": "hide", "conditions": [{"param": "hide", "mode": "If"}],
                                   "hasExitTime": False, "duration": 0}]}
    return show, hide, controller


def png(width, height, pixel):
    """A truecolour PNG with alpha; `pixel(x, y)` gives (r, g, b, a), row 0 at the top."""
    rows = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def emoticon_png(k):
    """A round face of its own colour; the mouth's curve and the number of eye dots tell them apart."""
    size = 64
    colour = tuple(int(EMOTICON_COLORS[k][i:i + 2], 16) for i in (1, 3, 5))
    ink = (46, 46, 46, 255)
    smile = 1 - 2 * (k % 2)  # up or down

    def pixel(x, y):
        dx, dy = x - 31.5, y - 31.5
        if dx * dx + dy * dy > 30 * 30:
            return (0, 0, 0, 0)
        for e in range(1 + k // 2):  # eye dots along the top
            ex = 31.5 + (e - k // 4) * 9
            if (x - ex) ** 2 + (y - 22) ** 2 < 12:
                return ink
        mouth_y = 42 + smile * ((dx / 14.0) ** 2) * -5
        if abs(dx) < 14 and abs(y - mouth_y) < 2:
            return ink
        return colour + (255,)

    return png(size, size, pixel)


# --- top-players board, name popup, reserved components -----------------------------------------

BOARD = "TopPlayers"  # in the popups canvas of "Select Play Mode"
NAME_POPUP = "Online/Select Name"
RECONNECT_POPUP = "Reconnect Popup"
ROW_SPACE, ROW_PADDING = 64, 8
BADGE_COLORS = ["#F2C14EFF", "#C9CED6FF", "#C98A4BFF", "#5A6FB0FF"]  # first three ranks, then the rest
EASE = {"keys": [[0, 0, 0, 0], [1, 1, 0, 0]]}


def board_row(name, path, color):
    """A row template: rank badge and number, flag, name and coins."""
    badges = [ui("Badge%d" % k, rect(anchor=(0, 0.5), pivot=(0, 0.5), pos=(10, 0), size=(44, 44)),
                 [image(c, sprite="Demo/Disc")], active=k == 0) for k, c in enumerate(BADGE_COLORS)]
    return ui(name, rect(anchor=(0.5, 1), pivot=(0.5, 0.5), size=(600, ROW_SPACE - 6)),
              [image(color, sprite="roundrect"),
               {"type": "OnlineTopPlayerItemController",
                "rankIndexs": [{"ref": "%s/Badge%d" % (path, k)} for k in range(len(BADGE_COLORS))],
                "number": {"ref": path + "/Number", "component": "Text"},
                "playerName": {"ref": path + "/Name", "component": "Text"},
                "score": {"ref": path + "/Score", "component": "Text"},
                "flag": {"ref": path + "/Flag", "component": "Image"},
                "background": {"ref": path, "component": "Image"},
                "backgroundSprite": [{"asset": "roundrect"}],
                "maxNameSize": 14}],
              badges + [
                  label("Number", "", 24, INK, r=rect(anchor=(0, 0.5), pivot=(0, 0.5), pos=(10, 0), size=(44, 44))),
                  ui("Flag", rect(anchor=(0, 0.5), pivot=(0, 0.5), pos=(66, 0), size=(48, 32)), [image("#FFFFFFFF")]),
                  label("Name", "", 26, INK, r=rect(anchor=(0, 0.5), pivot=(0, 0.5), pos=(126, 0), size=(300, 44)),
                        align=3),
                  label("Score", "", 26, INK, r=rect(anchor=(1, 0.5), pivot=(1, 0.5), pos=(-16, 0), size=(150, 44)),
                        align=5)])


def top_players_board(popups):
    """The board, opened from "Select Play Mode": a scroll view of rows with the player's own row."""
    root = popups + "/" + BOARD
    rows = root + "/Panel/Scroll/Rows"
    arranger = ui("Rows", rect(anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1), size=(0, 0)),
                  [{"type": "OnlineTopPlayerArranger", "paddingTop": ROW_PADDING, "paddingBottom": ROW_PADDING,
                    "space": ROW_SPACE, "playerMoveCurve": EASE, "anotherPlayerMoveDownCurve": EASE,
                    "anotherPlayerMoveUpCurve": EASE,
                    "player": {"ref": rows + "/PlayerRow", "component": "OnlineTopPlayerItemController"},
                    "anotherPlayer": {"ref": rows + "/AnotherRow", "component": "OnlineTopPlayerItemController"}}],
                  [board_row("PlayerRow", rows + "/PlayerRow", "#F2E1A6FF"),
                   board_row("AnotherRow", rows + "/AnotherRow", "#DCE6EEFF")])
    scroll = ui("Scroll", rect(pos=(0, -30), size=(640, 360)),
                [image("#FFFFFF40", raycast=True), {"type": "RectMask2D"},
                 {"type": "ScrollRect", "content": {"ref": rows, "component": "RectTransform"},
                  "horizontal": False, "vertical": True}],
                [arranger])
    panel = ui("Panel", rect(size=(700, 500)), [image(PAPER, raycast=True)], [
        ui("Header", rect(anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1), size=(0, 76)), [image(INK)],
           [label("Title", "Top players", 38, PAPER)]),
        button("CloseButton", rect(anchor=(1, 1), pivot=(1, 1), pos=(-10, -8), size=(60, 60)), RED, "X", 32,
               [call(root, "Popup", "hide")]),
        scroll])
    return ui(BOARD, stretch(),
              [image(DIM, raycast=True),
               {"type": "Animator", "controller": {"asset": POPUP_ANIMATOR}, "updateMode": "UnscaledTime"},
               {"type": "Popup"},
               {"type": "OnlineTopPlayerController", "panel": {"ref": root + "/Panel"},
                "arranger": {"ref": rows, "component": "OnlineTopPlayerArranger"}}],
              [panel], active=False)


def board_button(popups):
    root = popups + "/" + BOARD
    return button("TopPlayersButton", rect(anchor=(1, 0), pivot=(1, 0), pos=(-194, 38), size=(200, 64)), GOLD,
                  "Top players", 28, [call(root, "GameObject", "setActive", True), call(root, "Popup", "show")])


def name_popup():
    """The name popup: the stored name ready for typing and an OK button."""
    field = ui("Input", rect(pos=(0, 20), size=(440, 70)),
               [image("#FFFFFFFF", raycast=True),
                {"type": "InputField", "characterLimit": 20, "textComponent": {"ref": "Panel/Input/Text",
                                                                              "component": "Text"}}],
               [label("Text", "", 32, INK, r=rect(anchor=(0, 0), anchor_max=(1, 1), size=(-20, 0)), bold=False,
                      align=3)])
    panel = ui("Panel", rect(size=(560, 300)), [image(PAPER, raycast=True)], [
        ui("Header", rect(anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1), size=(0, 70)), [image(INK)],
           [label("Title", "Your name", 34, PAPER)]),
        field,
        button("OkButton", rect(anchor=(0.5, 0), pivot=(0.5, 0), pos=(0, 24), size=(220, 70)), GREEN, "OK", 32,
               [{"target": "", "component": "OnlineSelectNameController", "method": "OK"}])])
    return {"root": ui("Select Name", stretch(),
                       [image(DIM, raycast=True),
                        {"type": "OnlineSelectNameController", "inputField": {"ref": "Panel/Input",
                                                                             "component": "InputField"}}],
                       [panel])}


def reconnect_popup():
    return {"root": ui(RECONNECT_POPUP, stretch(),
                       [image(DIM, raycast=True),
                        {"type": "Animator", "controller": {"asset": POPUP_ANIMATOR}, "updateMode": "UnscaledTime"},
                        {"type": "Popup"}, {"type": "OnlineGameplayReconnectController"}],
                       [ui("Panel", rect(size=(520, 260)), [image(PAPER, raycast=True)],
                           [label("Text", "Connection lost", 34, INK, r=rect(pos=(0, 40), size=(480, 80))),
                            button("ReconnectButton", rect(anchor=(0.5, 0), pivot=(0.5, 0), pos=(0, 28),
                                                           size=(240, 70)), GREEN, "Reconnect", 30,
                                   [{"target": "Panel/ReconnectButton", "component": "OnlineReconnectButtonController",
                                     "method": "Reconnect"}])])])}


def reserved_components():
    """The online components without behaviour of their own that the mode's first scene carries."""
    return ui("OnlineServices", rect(), [{"type": "OnlineConnectionCheckController"},
                                         {"type": "OnlineAchievementListener"}])


# --- online button decorations ---------------------------------------------------------------------

RUNNER_ANIMATOR = "Online/ButtonRunner"
ONLINE_BUTTON_POS = (260, -172)  # the start screen's online button, from the middle of the screen
COVER_MARKER = {"type": "ShowHideOnlineButtonCamera"}  # on panels that cover the start screen
RUNNERS = [("RunnerA", "#2F2F2FFF", 1.4), ("RunnerB", "#C62828FF", 1.4), ("RunnerC", "#1565C0FF", 1.1),
           ("RunnerD", "#2E7D32FF", 1.2)]


def runner(name, color, duration):
    """A figure template: the animated child runs along the button's top edge and the clip's last
    event ends the figure; mirroring the root makes it run the other way."""
    return ui(name, rect(size=(0, 0)),
              [{"type": "Animator", "controller": {"asset": RUNNER_ANIMATOR}},
               {"type": "OnlineButtonAnimationController", "duration": duration}],
              [ui("Body", rect(pos=(-130, 0), size=(26, 40)), [image(color, sprite="stickround")])], active=False)


def online_button_decorations():
    """The online button's camera rig; the figures' canvas lives under its camera, so switching the
    camera off hides them, and they sit over the button on the menu."""
    figures_root = "OnlineButtonCamera/Camera/Figures/Track"
    track = ui("Track", rect(pos=(ONLINE_BUTTON_POS[0], ONLINE_BUTTON_POS[1] + 52), size=(230, 40)),
               [{"type": "OnlineButtonAnimationSceneController",
                 "StartAnimation": [{"ref": figures_root + "/" + n, "component": "OnlineButtonAnimationController"}
                                    for n, _, _ in RUNNERS[:2]],
                 "RandomAnimation": [{"ref": figures_root + "/" + n, "component": "OnlineButtonAnimationController"}
                                     for n, _, _ in RUNNERS]}],
               [runner(*r) for r in RUNNERS])
    figures = {"name": "Figures", "layer": "UI", "rect": {},
               "components": [{"type": "Canvas", "renderMode": 0, "sortingOrder": 2},
                              {"type": "CanvasScaler", "uiScaleMode": 1, "referenceResolution": [1280, 720],
                               "matchWidthOrHeight": 0.5}],
               "children": [track]}
    cam = {"name": "Camera", "transform": {"position": [0, 0, -10]},
           "components": [{"type": "Camera", "orthographic": True, "orthographicSize": 360, "depth": 1,
                           "clearFlags": 2, "cullingMask": 0}],
           "children": [figures]}
    return {"name": "OnlineButtonCamera", "components": [{"type": "OnlineButtonCameraController"}],
            "children": [cam]}


def runner_clip():
    run = {"length": 2.0, "frameRate": 60, "wrapMode": "Once",
           "curves": [{"path": "Body", "property": "anchoredPosition.x", "keys": [[0, -130], [2.0, 130]]},
                      {"path": "Body", "property": "anchoredPosition.y",
                       "keys": [[t / 8.0, 0 if k % 2 == 0 else 6] for k, t in enumerate(range(17))]}],
           "events": [{"time": 2.0, "functionName": "Destroy"}]}
    controller = {"parameters": [], "states": [{"name": "run", "clip": RUNNER_ANIMATOR + "Run"}],
                  "defaultState": "run", "transitions": []}
    return run, controller


def place_in_online_scenes(add_objects, canvas="Canvas", popups="Popups"):
    """Registers this module's objects with the online scenes' generator."""
    add_objects("Select Play Mode", lambda: [
        gift_button_placeholder(rect(anchor=(1, 0), pivot=(1, 0), pos=(-24, 24), size=(150, 92))),
        board_button(popups), reserved_components()])
    add_objects("Select Play Mode", lambda: [top_players_board(popups)], canvas_name=popups)
    for scene in ("Countdown", "Survival"):
        add_objects(scene, lambda: [chat_placeholder()])


def write(name, value):
    path = os.path.normpath(os.path.join(RESOURCES, name))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(value, f, indent=1)
        f.write("\n")
    print(path)


def write_bytes(name, data):
    path = os.path.normpath(os.path.join(RESOURCES, name))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)
    print(path)


def main():
    write(GIFT_POPUP + ".json", gift_popup())
    write(GIFT_BUTTON + ".json", gift_button_template())
    show, hide, controller = bubble_clips()
    write(BUBBLE_ANIMATOR + "Show.anim.json", show)
    write(BUBBLE_ANIMATOR + "Hide.anim.json", hide)
    write(BUBBLE_ANIMATOR + ".controller.json", controller)
    write(CHAT_LEFT + ".json", chat_layout("Chat Left", -24))
    write(CHAT_RIGHT + ".json", chat_layout("Chat Right", 24))
    for k in range(10):
        write_bytes("camxuc %d.png" % (k + 1), emoticon_png(k))
    write(NAME_POPUP + ".json", name_popup())
    run, controller = runner_clip()
    write(RUNNER_ANIMATOR + "Run.anim.json", run)
    write(RUNNER_ANIMATOR + ".controller.json", controller)
    write(RECONNECT_POPUP + ".json", reconnect_popup())


if __name__ == "__main__":
    main()
