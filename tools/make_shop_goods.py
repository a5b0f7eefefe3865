#!/usr/bin/env python3
"""Writes the shop's goods into assets/resources/: the chest pictures ("Chest 1" to "Chest 3" and
their " Open" variants), the package pictures ("img_" + each package) and data assets
("script_" + each package), the chest-opening popup "Open Chest Popup" with its animator, the
remove-ads offer "Remove Ads Popup", and the texts these use. It also builds the rows that the
shop window and the start screen place (coin-pack, diamond-pack, chest and package rows, the
package panel and the remove-ads button); the window's and the screen's generators import them.

    python3 tools/make_shop_goods.py

Only the standard library is used. Layout units are the 1280 x 720 reference canvas.
"""

import json
import math
import os

from make_playing_scenes import call, image, text
from make_stickman import write_png

HERE = os.path.dirname(os.path.abspath(__file__))
RESOURCES = os.path.join(HERE, "..", "assets", "resources")

INK, PAPER, DIM = "#2F4B6EFF", "#F4EFE4FF", "#0E1A26B3"
ROW = "#E4DAC6FF"
GREEN, ORANGE, BLUE, RED, GOLD, VIOLET, GREY = ("#3C8D5AFF", "#C9733AFF", "#5A6FB0FF", "#B8474AFF", "#F2C14EFF",
                                               "#7E5BB5FF", "#8A96A3FF")
BONUS_GREEN = "#02FE2BFF"

CHEST_POPUP = "Open Chest Popup"
REMOVE_ADS_POPUP = "Remove Ads Popup"
CHEST_CONTROLLER = "UI/ChestPopup/ChestPopup"

# Coins and bonus of the built-in packs, for the rows' first drawing (the game redraws them).
COIN_PACKS = [3500, 11000, 19000, 28000, 40000, 90000, 150000, 210000]
DIAMOND_PACKS = [(200, 0), (500, 25), (1000, 100), (2500, 375), (10000, 2000)]
CHESTS = [("Chest 1", 1000, 20, 100), ("Chest 2", 2500, 40, 200), ("Chest 3", 4000, 60, 300)]

# The nine packages by id: resource name, kind and contents.
PACKAGES = [
    ("Pakage_TenisSpearKnife", "weapons", ["StickmanTenis", "StickmanSpear", "StickmanKnife"]),
    ("Pakage_AxeGrenadeMagicCard", "weapons", ["StickmanAxe", "StickmanGrenade", "StickmanMagicCard"]),
    ("Pakage_BottleShovelBrick", "weapons", ["StickmanBottle", "StickmanShovel", "StickmanBrick"]),
    ("Pakage_BrickShovelAxe", "weapons", ["StickmanBrick", "StickmanShovel", "StickmanAxe"]),
    ("Pakage_TenisBottleMagicCard", "weapons", ["StickmanTenis", "StickmanBottle", "StickmanMagicCard"]),
    ("Pakage_4kCoin10Health15SuperDamage", "combo", (4000, 10, 15, 0, 0)),
    ("Pakage_4kCoin15SuperDamage15Shield", "combo", (4000, 0, 15, 15, 0)),
    ("Pakage_4kCoin15Shield15Freeze", "combo", (4000, 0, 0, 15, 15)),
    ("Pakage_15Health15SuperDamage15Shield15Freeze", "combo", (0, 15, 15, 15, 15)),
]

TEXTS = [
    ("ShopCoinItemName", "Coins"),
    ("ShopChestRandomCharacter", "character chance"),
    ("ShopDiamondItemName", "Diamonds"),
    ("ShopDiamondFreeDiamond", "+{0} free"),
    ("PackageWeapon", "Weapon Pack"),
    ("PackageItemAndCoin", "Combo Pack"),
]


# --- interface pieces ------------------------------------------------------------------------------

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


def label(name, value, size, color="#FFFFFFFF", r=None, bold=True, rich=False):
    t = text(value, size, color, bold)
    if rich:
        t["richText"] = True
    return ui(name, r or stretch(), [t])


def button(name, r, color, caption, size, bindings):
    return ui(name, r, [image(color, raycast=True), {"type": "ButtonLurchController", "onClicked": list(bindings)}],
              [ui("Lip", rect(anchor=(0, 0), anchor_max=(1, 0), pivot=(0.5, 0), size=(0, 8)), [image("#00000033")]),
               label("Label", caption, size, r=rect(anchor=(0, 0), anchor_max=(1, 1), pos=(0, 3)))])


def badge(name, caption, color, r, active=False):
    return ui(name, r, [image(color, sprite="roundrect")], [label("Text", caption, 20)], active=active)


# --- pictures --------------------------------------------------------------------------------------

def hex_rgb(h):
    return tuple(int(h[i:i + 2], 16) for i in (1, 3, 5))


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = bytearray(w * h * 4)

    def put(self, x, y, rgb, a=255):
        if 0 <= x < self.w and 0 <= y < self.h:
            i = (y * self.w + x) * 4
            self.px[i:i + 4] = bytes((rgb[0], rgb[1], rgb[2], a))

    def box(self, x0, y0, x1, y1, rgb):
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                self.put(x, y, rgb)

    def disc(self, cx, cy, r, rgb):
        for y in range(int(cy - r) - 1, int(cy + r) + 2):
            for x in range(int(cx - r) - 1, int(cx + r) + 2):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                    self.put(x, y, rgb)

    def save(self, name):
        write_png(os.path.join(RESOURCES, name + ".png"), self.w, self.h, bytes(self.px))


CHEST_LOOKS = [("#8B5A2B", "#C8C8C8"), ("#5F6B7A", "#D9DEE4"), ("#7A3E9D", "#F2C14E")]


def chest_picture(tier, opened):
    wood, band = (hex_rgb(c) for c in CHEST_LOOKS[tier])
    dark = tuple(max(0, v - 50) for v in wood)
    c = Canvas(128, 128)
    c.box(14, 62, 114, 116, wood)                      # body
    c.box(14, 62, 114, 68, dark)
    c.box(58, 62, 70, 116, band)                       # strap
    c.box(14, 108, 114, 116, dark)
    if opened:
        c.box(22, 46, 106, 62, (255, 214, 90))         # gold inside
        for i, x in enumerate(range(30, 100, 14)):
            c.disc(x, 48 - (i % 2) * 6, 8, (255, 200, 60))
        c.box(14, 14, 114, 26, wood)                   # lid raised
        c.box(14, 26, 114, 32, dark)
        c.box(58, 14, 70, 32, band)
    else:
        c.box(14, 30, 114, 62, wood)                   # lid
        c.box(14, 30, 114, 36, dark)
        c.box(58, 30, 70, 62, band)
        c.box(54, 54, 74, 74, band)                    # lock
        c.box(61, 60, 67, 68, dark)
    c.save("Chest %d%s" % (tier + 1, " Open" if opened else ""))


WEAPON_COLOURS = {"StickmanTenis": "#D8E04A", "StickmanSpear": "#9C7A4F", "StickmanKnife": "#C8CED6",
                  "StickmanAxe": "#A0522D", "StickmanGrenade": "#4F7A3A", "StickmanMagicCard": "#B04FC8",
                  "StickmanBottle": "#3FA07A", "StickmanShovel": "#7A7F86", "StickmanBrick": "#B5533A"}
ITEM_COLOURS = ["#E0524A", "#F29A3A", "#4AA0E0", "#7FD8F0"]   # health, super damage, shield, freeze


def package_picture(name, kind, contents):
    c = Canvas(128, 128)
    c.disc(64, 64, 60, hex_rgb("#FFFFFF"))
    c.disc(64, 64, 56, hex_rgb("#2F4B6E"))
    if kind == "weapons":
        for i, weapon in enumerate(contents):
            angle = math.radians(90 + 120 * i)
            c.disc(64 + 28 * math.cos(angle), 64 - 28 * math.sin(angle), 20, hex_rgb(WEAPON_COLOURS[weapon]))
    else:
        coins, counts = contents[0], contents[1:]
        if coins:
            c.disc(64, 46, 22, (255, 200, 60))
            c.disc(64, 46, 14, (230, 170, 40))
        shown = [i for i, n in enumerate(counts) if n]
        y = 88 if coins else 64
        for j, i in enumerate(shown):
            x = 64 + (j - (len(shown) - 1) / 2) * 26
            c.box(int(x - 11), y - 11, int(x + 11), y + 11, hex_rgb(ITEM_COLOURS[i]))
    c.save("img_" + name)


# --- data assets -----------------------------------------------------------------------------------

def package_asset(item_id, kind, contents):
    if kind == "weapons":
        return {"type": "WeaponsPackage", "itemID": item_id, "hasSale": True, "weapons": contents}
    coins, health, superdamage, shield, freeze = contents
    return {"type": "CoinAndItemsPackage", "itemID": item_id, "hasSale": True, "coins": coins,
            "healthItems": health, "superdamageItems": superdamage, "shieldItem": shield, "freezeItem": freeze}


# --- the chest popup -------------------------------------------------------------------------------

def chest_popup():
    me = "OpenChestPopupController"
    results = ui("Results", rect(pos=(0, -70), size=(500, 110)), (), [
        ui("CoinsOnly", stretch(), (), [
            ui("Coin", rect(pos=(-80, 0), size=(60, 60)), [image(GOLD, sprite="Demo/Disc")]),
            label("Amount", "0", 44, INK, r=rect(pos=(40, 0), size=(220, 60)))], active=False),
        ui("CoinsAndCharacter", stretch(), (), [
            ui("Coin", rect(pos=(-190, 0), size=(50, 50)), [image(GOLD, sprite="Demo/Disc")]),
            label("Amount", "0", 40, INK, r=rect(pos=(-100, 0), size=(140, 60))),
            label("Plus", "+", 44, INK, r=rect(pos=(0, 0), size=(40, 60))),
            ui("Character", rect(pos=(110, 0), size=(100, 100)), [image("#FFFFFFFF", sprite="roundrect")]),
            label("New", "New character!", 22, GREEN, r=rect(pos=(110, -62), size=(200, 28)))], active=False)])
    card = ui("Panel", rect(size=(600, 470)), [image(PAPER, raycast=True)], [
        ui("Header", rect(anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1), size=(0, 76)), [image(INK)],
           [label("Title", "Your chest", 40, PAPER)]),
        button("CloseButton", rect(anchor=(1, 1), pivot=(1, 1), pos=(-10, -8), size=(60, 60)), RED, "X", 32,
               [call("", me, "CloseButton")]),
        ui("Chest", rect(pos=(0, 60), size=(200, 200)), [image("#FFFFFFFF", sprite="Chest 1")]),
        button("OpenButton", rect(pos=(0, -140), size=(240, 76)), GREEN, "Open", 36, [call("", me, "OpenButton")]),
        results])
    root = ui(CHEST_POPUP, stretch(), [
        image(DIM, raycast=True),
        {"type": "Animator", "controller": {"asset": CHEST_CONTROLLER}, "updateMode": "UnscaledTime"},
        {"type": "Popup"},
        {"type": "AudioSource", "playOnAwake": False, "volume": 0.8, "clip": {"asset": "win"}},
        {"type": me,
         "chestImage": {"ref": "Panel/Chest", "component": "Image"},
         "rewardedCoinTexts": [{"ref": "Panel/Results/CoinsOnly/Amount", "component": "Text"},
                               {"ref": "Panel/Results/CoinsAndCharacter/Amount", "component": "Text"}],
         "rewardWarriorImages": [{"ref": "Panel/Results/CoinsAndCharacter/Character", "component": "Image"}],
         "rewardedTransforms": [{"ref": "Panel/Results/CoinsOnly", "component": "RectTransform"},
                                {"ref": "Panel/Results/CoinsAndCharacter", "component": "RectTransform"}],
         "OpenButtonTransform": {"ref": "Panel/OpenButton", "component": "RectTransform"},
         "AudioSource": {"ref": "", "component": "AudioSource"},
         "popup": {"ref": "", "component": "Popup"}}], [card])
    return {"root": root}


def chest_controller():
    """hidden -> show on "show"; show -> open on the trigger "Open"; either -> hide when "show"
    goes off; the hide clip ends in ChestFullyClosed."""
    def go(a, b, param, mode):
        return {"from": a, "to": b, "conditions": [{"param": param, "mode": mode}], "hasExitTime": False,
                "duration": 0}

    return {"parameters": [{"name": "show", "type": "Bool", "default": False},
                           {"name": "Open", "type": "Trigger"}],
            "states": [{"name": "hidden", "clip": "UI/Popup/Hidden"},
                       {"name": "show", "clip": "UI/Popup/Show"},
                       {"name": "open", "clip": CHEST_CONTROLLER + "Open"},
                       {"name": "hide", "clip": CHEST_CONTROLLER + "Hide"}],
            "defaultState": "hidden",
            "transitions": [go("hidden", "show", "show", "If"), go("show", "open", "Open", "If"),
                            go("show", "hide", "show", "IfNot"), go("open", "hide", "show", "IfNot")]}


def chest_open_clip():
    return {"length": 0.8, "frameRate": 60, "wrapMode": "Once",
            "curves": [
                {"path": "Panel/Chest", "property": "localScale.x",
                 "keys": [[0, 1], [0.15, 1.12], [0.3, 0.92], [0.45, 1.18], [0.6, 1]]},
                {"path": "Panel/Chest", "property": "localScale.y",
                 "keys": [[0, 1], [0.15, 0.9], [0.3, 1.1], [0.45, 0.95], [0.6, 1]]},
                {"path": "Panel/Results", "property": "localScale.x", "keys": [[0, 0], [0.45, 0], [0.7, 1.1], [0.8, 1]]},
                {"path": "Panel/Results", "property": "localScale.y", "keys": [[0, 0], [0.45, 0], [0.7, 1.1], [0.8, 1]]}],
            "events": [{"time": 0.45, "functionName": "OpenChestImage"}]}


def chest_hide_clip():
    return {"length": 0.25, "frameRate": 60, "wrapMode": "Once",
            "curves": [
                {"path": "", "property": "color.a", "keys": [[0, 0.7], [0.25, 0]]},
                {"path": "Panel", "property": "localScale.x", "keys": [[0, 1], [0.08, 1.05], [0.25, 0]]},
                {"path": "Panel", "property": "localScale.y", "keys": [[0, 1], [0.08, 1.05], [0.25, 0]]}],
            "events": [{"time": 0.25, "functionName": "ChestFullyClosed"}]}


# --- the remove-ads offer --------------------------------------------------------------------------

def remove_ads_popup():
    me = "RemoveAdsPopupController"
    card = ui("Panel", rect(size=(560, 380)), [image(PAPER, raycast=True)], [
        ui("Header", rect(anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1), size=(0, 76)), [image(INK)],
           [label("Title", "No more ads", 40, PAPER)]),
        button("CloseButton", rect(anchor=(1, 1), pivot=(1, 1), pos=(-10, -8), size=(60, 60)), RED, "X", 32,
               [call("", "Popup", "hide")]),
        label("Describe", "Play without ads, and take\n3500 coins with it!", 30, INK, r=rect(pos=(0, 30),
                                                                                          size=(500, 110)),
              bold=False),
        ui("Coin", rect(pos=(-150, -62), size=(50, 50)), [image(GOLD, sprite="Demo/Disc")]),
        label("Coins", "+3500", 36, INK, r=rect(pos=(-60, -62), size=(140, 50))),
        button("BuyButton", rect(pos=(130, -62), size=(200, 72)), GREEN, "Get it", 34, [call("", me, "BuyButton")])])
    root = ui(REMOVE_ADS_POPUP, stretch(), [
        image(DIM, raycast=True),
        {"type": "Animator", "controller": {"asset": "UI/Popup/Popup"}, "updateMode": "UnscaledTime"},
        {"type": "Popup"},
        {"type": me, "Popup": {"ref": "", "component": "Popup"}, "AddCoin": 3500}], [card])
    return {"root": root}


def remove_ads_button(target_path, r):
    """A remove-ads button at `target_path` (its own path in the scene or template)."""
    b = button("RemoveAdsButton", r, VIOLET, "No ads", 30,
               [call(target_path, "RemoveAdsButtonController", "ButtonClicked")])
    b["components"].append({"type": "RemoveAdsButtonController"})
    return b


# --- rows the shop window places -----------------------------------------------------------------

def coin_row(position, window_path=""):
    """Coin-pack row `position` (its sibling index is its pack); the button grants it through the
    window at `window_path` (the window's root: "")."""
    coins = COIN_PACKS[position]
    amount = "%d<color=%s><size=20>+%d</size></color>" % (coins, BONUS_GREEN, coins)
    preview = ui("Preview", rect(anchor=(0.5, 1), anchor_max=(0.5, 1), pivot=(0.5, 1), pos=(0, -8), size=(200, 150)),
                 (), [
                     ui("Coins", rect(pos=(0, 16), size=(90, 90)), [image(GOLD, sprite="Demo/Disc")]),
                     ui("plorvan", rect(anchor=(0, 0), anchor_max=(1, 0), pivot=(0.5, 0), size=(0, 40)), (),
                        [label("NumberOfCoin", amount, 26, INK, rich=True)]),
                     # Above the row, clear of the first-time badge.
                     badge("Best Price", "Best price", RED, rect(anchor=(0.5, 1), pivot=(0.5, 0), pos=(0, 14),
                                                                   size=(140, 30))),
                     badge("Most Popular", "Most popular", ORANGE, rect(anchor=(0.5, 1), pivot=(0.5, 0),
                                                                        pos=(0, 14), size=(150, 30))),
                     badge("Buyfirsttime", "x2 first time", GREEN, rect(anchor=(1, 1), pivot=(1, 1), pos=(6, 6),
                                                                        size=(130, 30)), active=True)])
    return ui("CoinPack%d" % position, rect(size=(230, 260)), [image(ROW, sprite="roundrect")], [
        preview,
        button("Buy", rect(anchor=(0.5, 0), pivot=(0.5, 0), pos=(0, 10), size=(170, 56)), GREEN, "Get", 28,
               [call(window_path, "ShopCoinController", "TouchButton", position)])])


def diamond_row(position, parent):
    """Diamond-pack row `position` under `parent` (the path of the rows' parent in the window)."""
    diamonds, free = DIAMOND_PACKS[position]
    me = "ShopDiamondItemController"
    path = "%s/DiamondPack%d" % (parent, position)
    return ui("DiamondPack%d" % position, rect(size=(230, 260)), [
        image(ROW, sprite="roundrect"),
        {"type": me, "ItemID": position,
         "DiamondNumber": {"ref": path + "/Amount", "component": "Text"},
         "FreeDiamondNumber": {"ref": path + "/Bonus", "component": "Text"}}], [
        ui("Diamond", rect(pos=(0, 50), size=(80, 80)), [image("#6FD3F2FF", sprite="Demo/Disc")]),
        label("Amount", "%d Diamonds" % diamonds, 24, INK, r=rect(pos=(0, -8), size=(200, 34))),
        label("Bonus", "+%d free" % free, 20, GREEN, r=rect(pos=(0, -38), size=(200, 28)), bold=False),
        button("Buy", rect(anchor=(0.5, 0), pivot=(0.5, 0), pos=(0, 10), size=(170, 56)), BLUE, "Get", 28,
               [call(path, me, "ButtonClick")])])


def chest_row(position, parent):
    """Chest row `position` under `parent` (the path of the rows' parent in the window)."""
    name, coins, chance, price = CHESTS[position]
    me = "ShopChestItemController"
    path = "%s/ChestRow%d" % (parent, position)
    return ui("ChestRow%d" % position, rect(size=(240, 330)), [
        image(ROW, sprite="roundrect"),
        {"type": me, "ChestID": position,
         "Image": {"ref": path + "/Image", "component": "Image"},
         "Price": {"ref": path + "/Buy/Price", "component": "Text"},
         "RewardCoin": {"ref": path + "/RewardCoin", "component": "Text"},
         "RewardChampion": {"ref": path + "/RewardChampion", "component": "Text"}}], [
        label("Name", name, 30, INK, r=rect(anchor=(0.5, 1), pivot=(0.5, 1), pos=(0, -8), size=(230, 40))),
        ui("Image", rect(pos=(0, 50), size=(140, 140)), [image("#FFFFFFFF", sprite=name)]),
        label("RewardCoin", "+%d Coins" % coins, 24, INK, r=rect(pos=(0, -40), size=(230, 30))),
        label("RewardChampion", "+%d%% character chance" % chance, 18, GREEN,
              r=rect(pos=(0, -70), size=(236, 28)), bold=False),
        ui("Buy", rect(anchor=(0.5, 0), pivot=(0.5, 0), pos=(0, 12), size=(190, 60)), [
            image(BLUE, raycast=True), {"type": "ButtonLurchController", "onClicked": [call(path, me, "ButtonClick")]}],
           [
            ui("Diamond", rect(anchor=(0, 0.5), pivot=(0, 0.5), pos=(16, 2), size=(34, 34)),
               [image("#6FD3F2FF", sprite="Demo/Disc")]),
            label("Price", str(price), 30, r=rect(anchor=(0, 0), anchor_max=(1, 1), pos=(20, 3)))])])


def coin_panel_parts(rows_path):
    """What the coin panel and the window's root carry for the coin rows under `rows_path`: the
    panel's row drawer, and the root's first-grant marks."""
    return ({"type": "ShopCoinPriceUpdate", "items": {"ref": rows_path, "component": "RectTransform"}},
            {"type": "ShopCoinFirstBuyController", "contentPath": rows_path})


def package_row(package_id):
    """A package row; it hides itself when the package can no longer be taken."""
    return ui("Package%d" % package_id, rect(size=(220, 250)), [
        image(ROW, sprite="roundrect"),
        {"type": "ShopItemPackageController", "packageID": package_id}], [
        label("Title", "Pack", 24, INK, r=rect(anchor=(0.5, 1), pivot=(0.5, 1), pos=(0, -6), size=(210, 34))),
        ui("Content", rect(pos=(0, 14), size=(150, 150)), (), [
            ui("Image", stretch(), [image("#FFFFFFFF", sprite="img_" + PACKAGES[package_id][0])]),
            badge("Sale", "0%", RED, rect(anchor=(1, 1), pivot=(1, 1), pos=(16, 8), size=(70, 32)))]),
        button("Buy", rect(anchor=(0.5, 0), pivot=(0.5, 0), pos=(0, 10), size=(170, 52)), GREEN, "Get", 28, [])])


def packages_panel(panel_path):
    """The package panel: every package row in a grid, with a close button; `panel_path` is the
    panel's own path (it starts hidden and a button shows it)."""
    grid = ui("Content", rect(pos=(0, -30), size=(1180, 520)), [
        {"type": "GridLayoutGroup", "cellSize": [220, 250], "spacing": [12, 12], "childAlignment": 4,
         "constraint": 1, "constraintCount": 5}], [package_row(i) for i in range(len(PACKAGES))])
    card = ui("Card", rect(size=(1220, 640)), [image(PAPER, raycast=True)], [
        ui("Header", rect(anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1), size=(0, 70)), [image(INK)],
           [label("Title", "Packs", 38, PAPER)]),
        button("CloseButton", rect(anchor=(1, 1), pivot=(1, 1), pos=(-8, -5), size=(60, 60)), RED, "X", 32,
               [call(panel_path, "GameObject", "setActive", False)]),
        grid])
    return ui(panel_path.split("/")[-1], stretch(), [image(DIM, raycast=True)], [card], active=False)


# --- texts -----------------------------------------------------------------------------------------

def add_texts():
    path = os.path.join(RESOURCES, "Language", "10.txt")
    with open(path) as f:
        lines = f.read().split("\n")
    ours = dict(TEXTS)
    lines = [line if line.split("|", 1)[0] not in ours else "%s|%s" % (line.split("|", 1)[0], ours[line.split("|", 1)[0]])
             for line in lines]
    have = {line.split("|", 1)[0] for line in lines if "|" in line}
    while lines and lines[-1] == "":
        lines.pop()
    lines += ["%s|%s" % (k, v) for k, v in TEXTS if k not in have]
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
    print(os.path.normpath(path))


def write(name, value):
    path = os.path.normpath(os.path.join(RESOURCES, name))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(value, f, indent=1)
        f.write("\n")
    print(path)


def main():
    for tier in range(3):
        for opened in (False, True):
            chest_picture(tier, opened)
    for item_id, (name, kind, contents) in enumerate(PACKAGES):
        package_picture(name, kind, contents)
        write("script_%s.json" % name, package_asset(item_id, kind, contents))
    write(CHEST_POPUP + ".json", chest_popup())
    write(CHEST_CONTROLLER + ".controller.json", chest_controller())
    write(CHEST_CONTROLLER + "Open.anim.json", chest_open_clip())
    write(CHEST_CONTROLLER + "Hide.anim.json", chest_hide_clip())
    write(REMOVE_ADS_POPUP + ".json", remove_ads_popup())
    add_texts()


if __name__ == "__main__":
    main()
