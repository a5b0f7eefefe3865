#!/usr/bin/env python3
"""Writes the offer popups into assets/resources/: the video reward popups "VideoReward" and
"VideoReward_T", the free video benefit "Free Video Benefit", the sale popup "SalePopup" with the
preview cards of the item packages, the double-coin offer "Duplicate Coin Notification", the
character offers "Buy Armor Notification" and "Character Free Trial", and the clips and animator
controllers they open and close with.

    python3 tools/make_offer_popups.py

Only the standard library is used. Layout units are the 1280 x 720 reference canvas.
"""

import json
import math
import os
import struct
import zlib

from make_playing_scenes import (BLUE, DIM, GOLD, GREEN, INK, ORANGE, PAPER, RED, VIOLET, call, coin_icon,
                                 diamond_icon, image, label, rect, stretch, text, ui)

HERE = os.path.dirname(os.path.abspath(__file__))
RESOURCES = os.path.join(HERE, "..", "assets", "resources")
POPUP = "UI/Popup/"
# How each dialog is animated: reusable ones start hidden and are shown by code, one-use ones
# open by being made; "Once" dialogs remove their object when their closing clip ends.
REUSED, MADE, MADE_ONCE = POPUP + "Popup", POPUP + "PopupShown", POPUP + "PopupShownOnce"

# The play items as the offers show them: name, colour, icon sprite (drawn below).
ITEM_KINDS = [("health", "#E53935FF", "Offers/ItemHealth"), ("super damage", "#FB8C00FF", "Offers/ItemSuperDamage"),
              ("shield", "#1E88E5FF", "Offers/ItemShield"), ("freeze", "#4DD0E1FF", "Offers/ItemFreeze")]
ICON = 64


def png(pixels, size):
    """An RGBA PNG of `size` x `size` from rows of (r, g, b, a) tuples."""
    raw = b"".join(b"\0" + b"".join(struct.pack("4B", *p) for p in row) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def icon(color, inside):
    """A round badge of `color` with a white mark where `inside(x, y)` holds (x, y in -1..1)."""
    c = tuple(int(color[i:i + 2], 16) for i in (1, 3, 5))
    rows = []
    for j in range(ICON):
        row = []
        for i in range(ICON):
            x, y = (i + 0.5) / ICON * 2 - 1, 1 - (j + 0.5) / ICON * 2
            r = math.hypot(x, y)
            if r > 0.98:
                row.append((0, 0, 0, 0))
            elif inside(x, y):
                row.append((255, 255, 255, 255))
            elif r > 0.86:
                row.append(tuple(v * 3 // 4 for v in c) + (255,))
            else:
                row.append(c + (255,))
        rows.append(row)
    return png(rows, ICON)


def item_icons():
    def cross(x, y):
        return (abs(x) < 0.16 and abs(y) < 0.55) or (abs(y) < 0.16 and abs(x) < 0.55)

    def arrow(x, y):  # an arrow pointing up and to the right
        u, v = (x + y) / math.sqrt(2), (y - x) / math.sqrt(2)
        return (abs(v) < 0.1 and -0.55 < u < 0.3) or (0.15 < u < 0.6 and abs(v) < (0.6 - u) * 0.9)

    def shield(x, y):
        return (y > -0.15 and abs(x) < 0.45 and y < 0.5) or (y <= -0.15 and abs(x) < 0.45 * (1 - (-0.15 - y) / 0.5))

    def flake(x, y):
        r = math.hypot(x, y)
        if r > 0.6:
            return False
        a = math.atan2(y, x) % (math.pi / 3)
        return min(a, math.pi / 3 - a) * r < 0.07
    return {"ItemHealth": icon("#E53935", cross), "ItemSuperDamage": icon("#FB8C00", arrow),
            "ItemShield": icon("#1E88E5", shield), "ItemFreeze": icon("#4DD0E1", flake)}


def button(name, r, color, caption, size, bindings, extra_children=()):
    """A flat button with a darker lip and a caption; it bounces on a press on real time."""
    return ui(name, r, [image(color, raycast=True), {"type": "ButtonLurchController", "onClicked": bindings}],
              [ui("Lip", rect(anchor=(0, 0), anchor_max=(1, 0), pivot=(0.5, 0), size=(0, 8)), [image("#00000033")]),
               label("Label", caption, size, r=rect(anchor=(0, 0), anchor_max=(1, 1), pos=(0, 3)))]
              + list(extra_children))


def top(pos=(0, 0), size=(0, 0)):
    return rect(anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1), pos=pos, size=size)


def dialog(name, size, title, children, controller, components, active=True, card="Panel"):
    """A dimmed full-screen popup with a paper card, a header and a close button."""
    close = button("CloseButton", rect(anchor=(1, 1), pivot=(1, 1), pos=(-10, -8), size=(60, 60)), RED, "X", 32,
                   [call("", "Popup", "hide")] if controller != SALE_CONTROLLER else
                   [call("", "SalePopupController", "hide")])
    panel = ui(card, rect(size=size), [image(PAPER, raycast=True)],
               [ui("Header", top(size=(0, 76)), [image(INK)]),
                label("Title", title, 38, PAPER, r=top(size=(-140, 76))),
                close] + list(children))
    root_components = [image(DIM, raycast=True),
                       {"type": "Animator", "controller": {"asset": controller}, "updateMode": "UnscaledTime"}]
    if controller != SALE_CONTROLLER:
        root_components.append({"type": "Popup"})
    return ui(name, stretch(), root_components + list(components), [panel], active=active)


# --- the video reward popups ---------------------------------------------------------------------

def reward_item(name, x):
    """One slot of the bundle: an icon and its count."""
    return ui(name, rect(pos=(x, 30), size=(150, 170)), [image("#2F4B6E22"), {
        "type": "VideoRewardItemContentController",
        "number": {"ref": "Panel/" + name + "/Number", "component": "Text"},
        "icon": {"ref": "Panel/" + name + "/Icon", "component": "Image"}}],
              [ui("Icon", rect(pos=(0, 24), size=(90, 90)), [image("#FFFFFFFF", sprite="Demo/Disc")]),
               label("Number", "0", 40, INK, r=rect(anchor=(0.5, 0), pivot=(0.5, 0), pos=(0, 6), size=(140, 46)))])


def video_reward(name, controller, active):
    coin = ui("Coin", rect(pos=(190, 30), size=(150, 170)), [image("#2F4B6E22"), {
        "type": "VideoRewardCoinContentController", "coin": {"ref": "Panel/Coin/Number", "component": "Text"}}],
              [coin_icon("Icon", rect(pos=(0, 24), size=(90, 90))),
               label("Number", "0", 40, INK, r=rect(anchor=(0.5, 0), pivot=(0.5, 0), pos=(0, 6), size=(140, 46)))])
    infos = [{"name": n, "sprite": {"asset": sprite}} for n, _, sprite in ITEM_KINDS]
    children = [label("Describe", "Your reward for watching", 28, INK, r=top(pos=(0, -86), size=(-40, 40)),
                      bold=False),
                reward_item("Item1", -190), reward_item("Item2", 0), coin,
                button("CollectButton", rect(anchor=(0.5, 0), pivot=(0.5, 0), pos=(0, 28), size=(240, 80)), GREEN,
                       "Collect", 36, [call("", "VideoRewardController", "collectButton")])]
    return {"root": dialog(name, (620, 440), "Free reward!", children, controller, [
        {"type": "VideoRewardController",
         "item1": {"ref": "Panel/Item1", "component": "VideoRewardItemContentController"},
         "item2": {"ref": "Panel/Item2", "component": "VideoRewardItemContentController"},
         "itemsInfo": infos,
         "coinItem": {"ref": "Panel/Coin", "component": "VideoRewardCoinContentController"}}], active=active)}


def free_video_benefit():
    def step(name, index, caption, reward_icon, labels_field, method, active):
        path = "Panel/" + name
        return ui(name, stretch(), (), [
            label("Step", "Video %d of 3" % index, 28, INK, r=top(pos=(0, -90), size=(-40, 40)), bold=False),
            reward_icon("Icon", rect(pos=(-70, 20), size=(100, 100))),
            label("Reward", "+0", 54, INK, r=rect(pos=(70, 20), size=(200, 80)), align=3),
            button("WatchButton", rect(anchor=(0.5, 0), pivot=(0.5, 0), pos=(0, 28), size=(260, 80)), VIOLET,
                   caption, 32, [call("", "FreeVideoBenefitController", method)])], active=active), \
            (labels_field, path + "/Reward")

    s1, l1 = step("Content1", 1, "Watch video", coin_icon, "Coin1Text", "Button1Clicked", True)
    s2, l2 = step("Content2", 2, "Watch video", diamond_icon, "Diamond2Text", "Button2Clicked", False)
    s3, l3 = step("Content3", 3, "Watch video", coin_icon, "Coin3Text", "Button3Clicked", False)
    component = {"type": "FreeVideoBenefitController",
                 "Content1": {"ref": "Panel/Content1", "component": "Transform"},
                 "Content2": {"ref": "Panel/Content2", "component": "Transform"},
                 "Content3": {"ref": "Panel/Content3", "component": "Transform"},
                 "Popup": {"ref": "", "component": "Popup"}}
    for field, path in (l1, l2, l3):
        component[field] = [{"ref": path, "component": "Text"}]
    return {"root": dialog("Free Video Benefit", (560, 400), "Free video gifts", [s1, s2, s3], MADE, [component])}


# --- the sale popup ------------------------------------------------------------------------------

SALE_CONTROLLER = POPUP + "SalePopup"
CARD = (200, 250)

# The package preview cards: weapon cards name their weapon row; item cards show a count.
WEAPON_CARDS = [("PackWeaponTenis", 3), ("PackWeaponSpear", 4), ("PackWeaponKnife", 2), ("PackWeaponAxe", 1),
                ("PackWeaponGrenade", 5), ("PackWeaponMagicCard", 6), ("PackWeaponBottle", 8),
                ("PackWeaponShovel", 9), ("PackWeaponBrick", 7)]
ITEM_CARDS = [("Pack10HealthItem", "x10", "Health", "Offers/ItemHealth"),
              ("Pack15HealthItem", "x15", "Health", "Offers/ItemHealth"),
              ("Pack15SuperDamageItem", "x15", "Super damage", "Offers/ItemSuperDamage"),
              ("Pack15ShieldItem", "x15", "Shield", "Offers/ItemShield"),
              ("Pack15FreezeItem", "x15", "Freeze", "Offers/ItemFreeze")]


def card_frame(name, components, children):
    return ui(name, rect(size=CARD), [image("#2F4B6E22")] + list(components), children)


def weapon_card(name, weapon_id):
    def row(row_name, y, caption, value):
        return ui(row_name, rect(anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1), pos=(0, y), size=(-16, 26)), (),
                  [label("Caption", caption, 16, INK, r=rect(anchor=(0, 0), anchor_max=(0.4, 1)), bold=False, align=3),
                   value])
    damage = ui("Value", rect(anchor=(0.4, 0), anchor_max=(1, 1), pos=(0, 0)), [image("#00000022")],
                [ui("Image", stretch(), [{"type": "Image", "color": "#E53935FF", "raycastTarget": False,
                                          "imageType": 3, "fillMethod": 0, "fillAmount": 0.5}])])
    info = ui("Info", rect(anchor=(0, 0), anchor_max=(1, 0), pivot=(0.5, 0), pos=(0, 8), size=(0, 90)), (), [
        row("Damage", 0, "Damage", damage),
        row("Delay", -30, "Reload", label("Value", "", 18, INK, r=rect(anchor=(0.4, 0), anchor_max=(1, 1)))),
        row("Power", -60, "Super", label("Value", "", 16, INK, r=rect(anchor=(0.3, 0), anchor_max=(1, 1))))])
    return {"root": card_frame(name, [{"type": "SalePopupWeaponItemController", "WeaponID": weapon_id}], [
        label("Name", "", 24, INK, r=top(pos=(0, -6), size=(-10, 32))),
        ui("Image", rect(pos=(0, 38), size=(110, 90)), [{"type": "Image", "color": "#FFFFFFFF", "raycastTarget": False,
                                                         "sprite": {"asset": "blade"}, "preserveAspect": True}]),
        info])}


def item_card(name, count, caption, sprite):
    return {"root": card_frame(name, (), [
        label("Name", caption, 24, INK, r=top(pos=(0, -6), size=(-10, 32))),
        ui("Image", rect(pos=(0, 20), size=(100, 100)), [image("#FFFFFFFF", sprite=sprite)]),
        label("Count", count, 40, INK, r=rect(anchor=(0.5, 0), pivot=(0.5, 0), pos=(0, 14), size=(180, 50)))])}


def coin_card():
    return {"root": card_frame("PackCoinItem", (), [
        label("Name", "Coins", 24, INK, r=top(pos=(0, -6), size=(-10, 32))),
        coin_icon("Image", rect(pos=(0, 20), size=(100, 100))),
        label("Count", "4000", 40, INK, r=rect(anchor=(0.5, 0), pivot=(0.5, 0), pos=(0, 14), size=(180, 50)))])}


def sale_popup():
    scroll = ui("ScrollPanel", rect(pos=(0, 10), size=(820, 270)),
                [image("#00000010", raycast=True), {"type": "RectMask2D"},
                 {"type": "ScrollRect", "content": {"ref": "Content/ScrollPanel/Content", "component": "RectTransform"},
                  "viewport": {"ref": "Content/ScrollPanel", "component": "RectTransform"},
                  "horizontal": True, "vertical": False, "movementType": 2}],
                [ui("Content", rect(size=(4 * CARD[0] + 50, CARD[1] + 10)),
                    [{"type": "HorizontalLayoutGroup", "spacing": 10, "childAlignment": 4,
                      "childForceExpandWidth": False, "childForceExpandHeight": False,
                      "childControlWidth": False, "childControlHeight": False}])])
    badge = ui("Sale", rect(anchor=(0, 1), pivot=(0, 1), pos=(14, -6), size=(130, 64)), [image(RED)],
               [label("Value", "0%", 34, r=stretch())])
    children = [badge, scroll,
                button("Button", rect(anchor=(0.5, 0), pivot=(0.5, 0), pos=(0, 24), size=(260, 80)), GREEN, "Get it!",
                       36, [call("", "SalePopupController", "clickedBuy")])]
    root = dialog("SalePopup", (900, 520), "Today's sale", children, SALE_CONTROLLER, [
        {"type": "SalePopupController", "saleText": {"ref": "Content/Sale/Value", "component": "Text"}}],
        active=False, card="Content")
    return {"root": root}


def sale_clips():
    """The sale popup's own opening and closing: its card is "Content", and the end of the
    closing calls the popup's deactive."""
    def scale(keys):
        return [{"path": "Content", "property": "localScale." + axis, "keys": keys} for axis in ("x", "y")]
    show = {"length": 0.3, "frameRate": 60, "wrapMode": "Once",
            "curves": [{"path": "", "property": "color.a", "keys": [[0, 0], [0.2, 0.6], [0.3, 0.6]]}]
            + scale([[0, 0.6], [0.2, 1.06], [0.3, 1]])}
    hide = {"length": 0.25, "frameRate": 60, "wrapMode": "Once",
            "curves": [{"path": "", "property": "color.a", "keys": [[0, 0.6], [0.25, 0]]}]
            + scale([[0, 1], [0.08, 1.05], [0.25, 0]]),
            "events": [{"time": 0.25, "functionName": "deactive"}]}
    hidden = {"length": 0.1, "frameRate": 60, "wrapMode": "Once",
              "curves": [{"path": "", "property": "color.a", "keys": [[0, 0], [0.1, 0]]}] + scale([[0, 0], [0.1, 0]])}
    return {"SaleShow.anim.json": show, "SaleHide.anim.json": hide, "SaleHidden.anim.json": hidden}


def controller(default_on, clips):
    hidden, show, hide = clips
    return {"parameters": [{"name": "show", "type": "Bool", "default": default_on}],
            "states": [{"name": "hidden", "clip": hidden}, {"name": "show", "clip": show},
                       {"name": "hide", "clip": hide}],
            "defaultState": "show" if default_on else "hidden",
            "transitions": [
                {"from": "hidden", "to": "show", "conditions": [{"param": "show", "mode": "If"}],
                 "hasExitTime": False, "duration": 0},
                {"from": "hide", "to": "show", "conditions": [{"param": "show", "mode": "If"}],
                 "hasExitTime": False, "duration": 0},
                {"from": "show", "to": "hide", "conditions": [{"param": "show", "mode": "IfNot"}],
                 "hasExitTime": False, "duration": 0}]}


def hide_destroy_clip():
    """The common closing clip, ending with the removal of the popup's object."""
    return {"length": 0.25, "frameRate": 60, "wrapMode": "Once",
            "curves": [{"path": "", "property": "color.a", "keys": [[0, 0.6], [0.25, 0]]},
                       {"path": "Panel", "property": "localScale.x", "keys": [[0, 1], [0.08, 1.05], [0.25, 0]]},
                       {"path": "Panel", "property": "localScale.y", "keys": [[0, 1], [0.08, 1.05], [0.25, 0]]}],
            "events": [{"time": 0.25, "functionName": "fullyDestroy"}]}


# --- the double-coin offer -----------------------------------------------------------------------

def duplicate_coin():
    children = [
        coin_icon("Icon", rect(pos=(-90, 50), size=(100, 100))),
        label("Coin", "0", 54, INK, r=rect(pos=(70, 50), size=(220, 70)), align=3),
        label("Bonus", "", 26, ORANGE, r=rect(pos=(0, -30), size=(500, 40))),
        button("BuyButton", rect(anchor=(0.5, 0), pivot=(0.5, 0), pos=(0, 28), size=(260, 80)), GREEN, "Buy", 36,
               [call("", "DuplicateCoinNotificationController", "Buy")])]
    return {"root": dialog("Duplicate Coin Notification", (560, 400), "Double coins", children, MADE, [
        {"type": "DuplicateCoinNotificationController",
         "CoinText": {"ref": "Panel/Coin", "component": "Text"},
         "BonusText": {"ref": "Panel/Bonus", "component": "Text"},
         "popup": {"ref": "", "component": "Popup"}}])}


# --- the character offers ------------------------------------------------------------------------

def buy_armor():
    health = ui("Health", rect(pos=(140, 60), size=(250, 60)), [image("#2F4B6E22")],
                [label("Caption", "Health", 20, INK, r=rect(anchor=(0, 0), anchor_max=(0.45, 1)), bold=False),
                 label("Value", "", 30, INK, r=rect(anchor=(0.45, 0), anchor_max=(1, 1)))])
    skill = ui("Skill", rect(pos=(140, -10), size=(250, 60)), [image("#2F4B6E22")],
               [label("Caption", "Skill", 20, INK, r=rect(anchor=(0, 0), anchor_max=(0.45, 1)), bold=False),
                label("Value", "", 24, INK, r=rect(anchor=(0.45, 0), anchor_max=(1, 1)))])
    price_row = rect(anchor=(0.5, 0), pivot=(0.5, 0), pos=(-110, 28), size=(200, 80))
    coin = button("CoinButton", price_row, GREEN, "", 30, [call("", "BuyArmorNotificationController", "BuyCoin")],
                  [coin_icon("Icon", rect(anchor=(0, 0.5), pivot=(0, 0.5), pos=(12, 0), size=(40, 40))),
                   label("Price", "0", 30, r=rect(anchor=(0, 0), anchor_max=(1, 1), pos=(22, 3)))])
    diamond = button("DiamondButton", dict(price_row), BLUE, "", 30,
                     [call("", "BuyArmorNotificationController", "BuyDiamond")],
                     [diamond_icon("Icon", rect(anchor=(0, 0.5), pivot=(0, 0.5), pos=(12, 0), size=(40, 40))),
                      label("Price", "0", 30, r=rect(anchor=(0, 0), anchor_max=(1, 1), pos=(22, 3)))])
    video = button("VideoButton", rect(anchor=(0.5, 0), pivot=(0.5, 0), pos=(110, 28), size=(200, 80)), VIOLET,
                   "Watch", 28, [call("", "BuyArmorNotificationController", "BuyVideoAds")],
                   [label("Progress", "", 20, r=rect(anchor=(0, 0), anchor_max=(1, 0), pivot=(0.5, 0), pos=(0, 8),
                                                      size=(0, 24)))])
    video["children"][1]["rect"] = rect(anchor=(0, 0.35), anchor_max=(1, 1), pos=(0, 3))
    children = [
        label("Description", "", 28, INK, r=top(pos=(0, -86), size=(-40, 40)), bold=False),
        ui("AnimationImage", rect(pos=(-150, 20), size=(200, 200)), [image("#2F4B6E11")]),
        health, skill, coin, diamond, video]
    return {"root": dialog("Buy Armor Notification", (640, 480), "New character", children, MADE, [
        {"type": "BuyArmorNotificationController",
         "popup": {"ref": "", "component": "Popup"},
         "AnimationImage": {"ref": "Panel/AnimationImage", "component": "Transform"},
         "TitleDescription": {"ref": "Panel/Description", "component": "Text"},
         "HealthText": {"ref": "Panel/Health/Value", "component": "Text"},
         "SkillText": {"ref": "Panel/Skill/Value", "component": "Text"},
         "CoinText": {"ref": "Panel/CoinButton/Price", "component": "Text"},
         "DiamondText": {"ref": "Panel/DiamondButton/Price", "component": "Text"},
         "VideoAdsText": {"ref": "Panel/VideoButton/Progress", "component": "Text"},
         "CoinButton": {"ref": "Panel/CoinButton", "component": "Transform"},
         "DiamondButton": {"ref": "Panel/DiamondButton", "component": "Transform"},
         "VideoAdsButton": {"ref": "Panel/VideoButton", "component": "Transform"}}])}


def free_trial():
    health = ui("Health", rect(pos=(140, 60), size=(250, 60)), [image("#2F4B6E22")],
                [label("Caption", "Health", 20, INK, r=rect(anchor=(0, 0), anchor_max=(0.45, 1)), bold=False),
                 label("Value", "", 30, INK, r=rect(anchor=(0.45, 0), anchor_max=(1, 1)))])
    skill = ui("Skill", rect(pos=(140, -10), size=(250, 60)), [image("#2F4B6E22")],
               [label("Caption", "Skill", 20, INK, r=rect(anchor=(0, 0), anchor_max=(0.45, 1)), bold=False),
                label("Value", "", 24, INK, r=rect(anchor=(0.45, 0), anchor_max=(1, 1)))])
    children = [
        label("Description", "", 28, INK, r=top(pos=(0, -86), size=(-40, 40)), bold=False),
        ui("AnimationImage", rect(pos=(-150, 20), size=(200, 200)), [image("#2F4B6E11")]),
        health, skill,
        button("TryButton", rect(anchor=(0.5, 0), pivot=(0.5, 0), pos=(0, 28), size=(300, 80)), VIOLET,
               "Watch and try", 32, [call("", "CharacterFreeTrialController", "ButtonClicked")])]
    return {"root": dialog("Character Free Trial", (640, 480), "Free trial", children, MADE, [
        {"type": "CharacterFreeTrialController",
         "AnimationImage": {"ref": "Panel/AnimationImage", "component": "Transform"},
         "Title": {"ref": "Panel/Description", "component": "Text"},
         "HealthText": {"ref": "Panel/Health/Value", "component": "Text"},
         "SkillText": {"ref": "Panel/Skill/Value", "component": "Text"},
         "popup": {"ref": "", "component": "Popup"}}])}


# --- output --------------------------------------------------------------------------------------

def write(name, value):
    path = os.path.normpath(os.path.join(RESOURCES, name))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(value, f, indent=1)
        f.write("\n")
    print(path)


def main():
    for name, data in item_icons().items():
        path = os.path.normpath(os.path.join(RESOURCES, "Offers", name + ".png"))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
        print(path)
    write("VideoReward.json", video_reward("VideoReward", REUSED, False))
    write("VideoReward_T.json", video_reward("VideoReward_T", MADE_ONCE, True))
    write("Free Video Benefit.json", free_video_benefit())
    write("SalePopup.json", sale_popup())
    for name, weapon_id in WEAPON_CARDS:
        write(name + ".json", weapon_card(name, weapon_id))
    for card in ITEM_CARDS:
        write(card[0] + ".json", item_card(*card))
    write("PackCoinItem.json", coin_card())
    write("Duplicate Coin Notification.json", duplicate_coin())
    write("Buy Armor Notification.json", buy_armor())
    write("Character Free Trial.json", free_trial())
    for name, clip in sale_clips().items():
        write(POPUP + name, clip)
    write(POPUP + "HideDestroy.anim.json", hide_destroy_clip())
    write(SALE_CONTROLLER + ".controller.json",
          controller(False, (POPUP + "SaleHidden", POPUP + "SaleShow", POPUP + "SaleHide")))
    write(MADE_ONCE + ".controller.json", controller(True, (POPUP + "Hidden", POPUP + "Show", POPUP + "HideDestroy")))


if __name__ == "__main__":
    main()
