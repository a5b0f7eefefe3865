#!/usr/bin/env python3
"""Writes the shop window "ShopCoins" into assets/resources/: a card with the coin and diamond
balances, a close button, a row of tab buttons and, parallel to them, the tab panels (weapons,
coin packs, chests, characters, diamond packs), each a horizontal scroll view of rows; the coin
burst played when coins are granted and the window's sounds.

    python3 tools/make_shop_window.py

Tab numbers are the positions in TABS: callers open 0 (weapons), 1 (coin packs), 3 (characters)
and 4 (diamond packs); the chests are reached through their tab button. The rows of a tab come
from the function named in TABS: extend that function to fill a tab, and the window, its panel
and its tab button follow.

Only the standard library is used. Layout units are the 1280 x 720 reference canvas.
"""

import json
import os

from make_playing_scenes import call, coin_icon, diamond_icon, image, text  # the generators share their pieces
import make_shop_goods as goods  # the coin-pack, chest and diamond-pack rows

HERE = os.path.dirname(os.path.abspath(__file__))
RESOURCES = os.path.join(HERE, "..", "assets", "resources")

WINDOW = "ShopCoins"
CONTROLLER = "ShopCoinController"
CARD = "Card"
PANELS = CARD + "/Panels"
TAB_ROW = CARD + "/Tabs"

INK, PAPER, DIM = "#2F4B6EFF", "#F4EFE4FF", "#0E1A26CC"
GREEN, ORANGE, BLUE, RED, GOLD, VIOLET, TEAL, GREY = ("#3C8D5AFF", "#C9733AFF", "#5A6FB0FF", "#B8474AFF",
                                                      "#F2C14EFF", "#7E5BB5FF", "#3A8C8CFF", "#8A949EFF")

CARD_SIZE = (1220, 680)
PANEL_SIZE = (1180, 500)   # the scroll view of a tab, below the tab buttons
ROW_GAP = 16               # between two rows of a tab and at the content's ends


# --- pieces ----------------------------------------------------------------------------------

def rect(pos=(0, 0), size=(0, 0), anchor=(0.5, 0.5), pivot=(0.5, 0.5), anchor_max=None, **extra):
    r = {"anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor), "pivot": list(pivot),
         "anchoredPosition": list(pos), "sizeDelta": list(size)}
    r.update(extra)
    return r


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


def label(name, value, size, color="#FFFFFFFF", r=None, bold=True, align=4):
    return ui(name, r or stretch(), [text(value, size, color, bold, align)])


def button(name, r, color, caption, size, bindings, extra_children=(), plain=False, caption_rect=None):
    """A flat button with a darker lip and a caption ("Label"). ButtonLurchController bounces it
    and lets the scroll view around it keep its drags; the tab buttons are plain Buttons, whose
    interactable flag the window switches."""
    handler = ({"type": "Button", "onClick": bindings} if plain
               else {"type": "ButtonLurchController", "onClicked": bindings})
    return ui(name, r, [image(color, raycast=True), handler],
              [ui("Lip", rect(anchor=(0, 0), anchor_max=(1, 0), pivot=(0.5, 0), size=(0, 6)), [image("#00000033")]),
               label("Label", caption, size, r=caption_rect or rect(anchor=(0, 0), anchor_max=(1, 1), pos=(0, 2)))]
              + list(extra_children))


def window_call(method, arg=None):
    """A binding on the window's controller (template paths start at the window's root)."""
    return call("", CONTROLLER, method, arg)


def price_button(name, r, color, icon, bindings, value="0"):
    """A buy button: a currency icon and the price ("Cost" holds the number)."""
    icon_rect = rect(anchor=(0, 0.5), pivot=(0, 0.5), pos=(14, 2), size=(32, 32))
    made_icon = (coin_icon if icon == "coin" else diamond_icon)("Icon", icon_rect)
    return button(name, r, color, "", 26, bindings,
                  [made_icon, label("Cost", value, 28, r=rect(anchor=(0, 0), anchor_max=(1, 1), pos=(20, 2),
                                                              size=(-50, 0)))])


# --- the tabs --------------------------------------------------------------------------------

def scroll_list(rows, row_width):
    """A horizontal scroll view of `rows` (objects of width `row_width`, placed left to right)."""
    placed = []
    for i, row in enumerate(rows):
        row = dict(row)
        row["rect"] = dict(row["rect"], anchorMin=[0, 0.5], anchorMax=[0, 0.5], pivot=[0, 0.5],
                           anchoredPosition=[ROW_GAP + i * (row_width + ROW_GAP), 0])
        placed.append(row)
    width = ROW_GAP + len(rows) * (row_width + ROW_GAP)
    content = ui("Content", rect(anchor=(0, 0), anchor_max=(0, 1), pivot=(0, 0.5), size=(width, 0)), (), placed)
    viewport = ui("Viewport", stretch(), [image("#FFFFFF01", raycast=True), {"type": "RectMask2D"}], [content])
    return viewport


def tab_panel(name, rows, row_width, empty_caption):
    path = PANELS + "/" + name
    children = [scroll_list(rows, row_width)]
    if not rows:
        children.append(label("Empty", empty_caption, 30, GREY, bold=False))
    return ui(name, rect(size=PANEL_SIZE), [
        {"type": "ScrollRect", "content": {"ref": path + "/Viewport/Content", "component": "RectTransform"},
         "viewport": {"ref": path + "/Viewport", "component": "RectTransform"},
         "horizontal": True, "vertical": False, "movementType": 2}], children, active=False)


# The weapon table's fighter names, in table order (a row's WeaponID is its position).
WEAPONS = ["StickmanArcher", "StickmanAxe", "StickmanKnife", "StickmanTenis", "StickmanSpear", "StickmanGrenade",
           "StickmanMagicCard", "StickmanBrick", "StickmanBottle", "StickmanShovel"]
WEAPON_ROW = (250, 480)


def weapon_row(weapon_id):
    """One weapon: its name on top, its picture, the buy or equip buttons, its values and the
    trial button. The row fills the texts and pictures itself from the weapon table."""
    path = PANELS + "/WeaponsPanel/Viewport/Content/Weapon%d" % weapon_id
    row_call = lambda method: call(path, "WeaponItemController", method)
    w, h = WEAPON_ROW

    def picture():
        return ui("Image", rect(anchor=(0.5, 1), pivot=(0.5, 1), pos=(0, -54), size=(150, 150)),
                  [image("#FFFFFFFF")])

    def value_row(name, caption, y, value):
        return ui(name, rect(anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1), pos=(0, y), size=(-20, 30)), (), [
            label("Caption", caption, 22, "#4A5A6AFF", r=rect(anchor=(0, 0), anchor_max=(0.45, 1)), bold=False,
                  align=3),
            value])

    bar = ui("Value", rect(anchor=(0.45, 0.5), anchor_max=(1, 0.5), pivot=(0, 0.5), size=(0, 14)),
             [image("#D5D0C4FF")],
             [ui("Image", stretch(), [dict(image(RED), imageType=3, fillMethod=0, fillOrigin=0)])])
    info = ui("Info", rect(anchor=(0, 0), anchor_max=(1, 0), pivot=(0.5, 0), pos=(0, 84), size=(0, 110)), (), [
        value_row("Damage", "Damage", -4, bar),
        value_row("Delay", "Reload", -38, label("Value", "", 22, INK, r=rect(anchor=(0.45, 0), anchor_max=(1, 1)),
                                                align=5)),
        value_row("Power", "Super", -72, label("Value", "", 22, INK, r=rect(anchor=(0.45, 0), anchor_max=(1, 1)),
                                               align=5)),
    ])
    buy_place = rect(anchor=(0.5, 1), pivot=(0.5, 1), pos=(0, -214), size=(200, 60))
    locked = ui("Locked", stretch(), (), [
        picture(),
        ui("Lock", rect(anchor=(0.5, 1), pivot=(0.5, 1), pos=(54, -56), size=(40, 40)), [image(GREY, sprite="roundrect")],
           [label("Mark", "?", 26)]),
        price_button("Buy", buy_place, GREEN, "coin", [row_call("buyButtonClicked")]),
    ])
    enabled = ui("Enabled", stretch(), (), [
        picture(),
        ui("ActiveMark", rect(anchor=(1, 1), pivot=(1, 1), pos=(-12, -52), size=(44, 44)),
           [image(GREEN, sprite="Demo/Disc")], [label("Mark", "OK", 18)]),
        button("ActiveButton", buy_place, BLUE, "Equip", 28, [row_call("activeButtonClicked")]),
        ui("Using Button", buy_place, [image(GREY)], [label("Label", "In use", 28)]),
    ], active=False)
    trial = button("TrialButton", rect(anchor=(0.5, 0), pivot=(0.5, 0), pos=(0, 14), size=(200, 56)), VIOLET,
                   "Try (video)", 24, [row_call("trialButtonClicked")])
    return ui("Weapon%d" % weapon_id, rect(size=(w, h)),
              [image("#FFFFFFFF", raycast=True), {"type": "WeaponItemController", "WeaponID": weapon_id}],
              [ui("Band", rect(anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1), size=(0, 46)), [image(ORANGE)]),
               label("Name", "", 28, r=rect(anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1), size=(-10, 46))),
               locked, enabled, info, trial])


def weapon_rows():
    """The weapons tab's rows, one per weapon in table order."""
    return [weapon_row(i) for i in range(len(WEAPONS))]


def rows_path(panel):
    return PANELS + "/" + panel + "/Viewport/Content"


def coin_rows():
    """The coin packs' rows."""
    return [goods.coin_row(i) for i in range(len(goods.COIN_PACKS))]


def chest_rows():
    """The chests' rows."""
    return [goods.chest_row(i, rows_path("ChestsPanel")) for i in range(len(goods.CHESTS))]


ARMOR_COUNT = 11
ARMOR_ROW = (260, 480)


def armor_row(position):
    """One character: its name, its animated preview, its skill and health, the buy buttons
    (coins or diamonds on the right, videos on the left), the trial, equip and in-use buttons.
    The row's table position is its place among the rows; it fills itself from the table."""
    path = PANELS + "/CharactersPanel/Viewport/Content/Character%d" % position
    row_call = lambda method: call(path, "ShopArmorItemController", method)
    ref = lambda child, component="RectTransform": {"ref": path + "/" + child, "component": component}
    w, h = ARMOR_ROW
    buttons_y = -322
    side = rect(anchor=(0.5, 1), pivot=(0.5, 1), pos=(62, buttons_y), size=(116, 56))
    coin = price_button("BuyButton", side, GREEN, "coin", [row_call("buy")])
    diamond = price_button("BuyDiamondButton", side, BLUE, "diamond", [row_call("BuyDiamond")])
    video = button("BuyAdsButton", dict(side, anchoredPosition=[-62, buttons_y]), VIOLET, "Video", 22,
                   [row_call("BuyVideoAds")],
                   [label("Count", "", 18, r=rect(anchor=(0, 0), anchor_max=(1, 0), pivot=(0.5, 0), pos=(0, 6),
                                                  size=(0, 20)), bold=False)],
                   caption_rect=rect(anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1), pos=(0, -2), size=(0, 30)))
    for b in (coin, diamond):
        # Narrow buttons: the number gets the room beside the icon.
        b["children"][-1]["rect"] = rect(anchor=(0, 0), anchor_max=(1, 1), pos=(18, 2), size=(-44, 0))
        b["children"][-1]["components"][0]["fontSize"] = 22
    centre = rect(anchor=(0.5, 1), pivot=(0.5, 1), pos=(0, buttons_y), size=(200, 56))
    equip = button("EquipButton", centre, BLUE, "Equip", 28, [row_call("equip")])
    using = ui("UsingButton", centre, [image(GREY)], [label("Label", "In use", 28)])
    trial = button("TrialButton", rect(anchor=(0.5, 0), pivot=(0.5, 0), pos=(0, 14), size=(200, 56)), VIOLET,
                   "Try (video)", 24, [row_call("trailButtonClicked")])
    info = ui("Info", rect(anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1), pos=(0, -262), size=(-16, 56)), (), [
        label("Skill", "", 18, "#4A5A6AFF", r=rect(anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1), size=(0, 36)),
              bold=False),
        label("HealthCaption", "Health", 20, "#4A5A6AFF",
              r=rect(anchor=(0, 0), anchor_max=(0.5, 0), pivot=(0, 0), size=(0, 22)), bold=False, align=5),
        label("Health", "100", 20, RED, r=rect(anchor=(0.5, 0), anchor_max=(1, 0), pivot=(0, 0), pos=(8, 0),
                                               size=(-8, 22)), align=3),
    ])
    countdown = ui("Countdown", rect(anchor=(0.5, 1), pivot=(0.5, 1), pos=(0, -236), size=(200, 24)),
                   [text("00:00", 20, INK), {"type": "CountdownController"}])
    holder = ui("Preview", rect(anchor=(0.5, 1), pivot=(0.5, 1), pos=(0, -46), size=(200, 230)),
                [image("#E6EEF5FF")])
    controller = {
        "type": "ShopArmorItemController",
        "title": ref("Title", "Text"), "AnimationImage": ref("Preview"),
        "price": ref("BuyButton/Cost", "Text"), "DiamondPrice": ref("BuyDiamondButton/Cost", "Text"),
        "Skill": ref("Info/Skill", "Text"), "healthPercentage": ref("Info/Health", "Text"),
        "infoGroup": ref("Info", "Transform"), "countdownPrefab": ref("Countdown", "CountdownController"),
        "videoAdsCount": ref("BuyAdsButton/Count", "Text"), "buyButton": ref("BuyButton"),
        "buyAdsButton": ref("BuyAdsButton"), "buyDiamondButton": ref("BuyDiamondButton"),
        "trialButton": ref("TrialButton", "Transform"), "equipButton": ref("EquipButton", "Transform"),
        "usingButton": ref("UsingButton", "Transform"),
    }
    return ui("Character%d" % position, rect(size=(w, h)), [image("#FFFFFFFF", raycast=True), controller], [
        ui("Band", rect(anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1), size=(0, 46)), [image(VIOLET)]),
        label("Title", "", 28, r=rect(anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1), size=(-10, 46))),
        holder, countdown, info, coin, diamond, video, equip, using, trial])


def armor_rows():
    """The characters tab's rows, one per character, as siblings in table order."""
    return [armor_row(i) for i in range(ARMOR_COUNT)]


def diamond_rows():
    """The diamond packs' rows."""
    return [goods.diamond_row(i, rows_path("DiamondsPanel")) for i in range(len(goods.DIAMOND_PACKS))]


# (panel name, tab caption, tab colour, rows function, row width, caption while empty); the
# position is the tab number.
TABS = [
    ("WeaponsPanel", "Weapons", ORANGE, lambda: weapon_rows(), WEAPON_ROW[0], "No weapons"),
    ("CoinsPanel", "Coins", GOLD, lambda: coin_rows(), 250, "No coin packs on sale"),
    ("ChestsPanel", "Chests", TEAL, lambda: chest_rows(), 250, "No chests on sale"),
    ("CharactersPanel", "Characters", VIOLET, lambda: armor_rows(), ARMOR_ROW[0], "No characters"),
    ("DiamondsPanel", "Diamonds", BLUE, lambda: diamond_rows(), 250, "No diamond packs on sale"),
]
# Left to right on the card: the things to wear first, then the currencies.
TAB_ORDER = [0, 3, 1, 4, 2]


def tab_buttons():
    width = 200
    buttons = []
    for slot, tab in enumerate(TAB_ORDER):
        name, caption, color = TABS[tab][0], TABS[tab][1], TABS[tab][2]
        x = (slot - (len(TAB_ORDER) - 1) / 2) * (width + 14)
        b = button(name.replace("Panel", "Tab"), rect(pos=(x, 0), size=(width, 56)), color, caption, 28,
                   [window_call("switchTab", tab)], plain=True)
        path = TAB_ROW + "/" + b["name"]
        b["components"][1]["targetGraphic"] = {"ref": path, "component": "Image"}
        # The current tab's button cannot be pressed: it shows pale, as the tab in front.
        b["components"][1]["disabledColor"] = "#FFFFFF66"
        buttons.append(b)
    return buttons


def tab_button_path(tab):
    return TAB_ROW + "/" + TABS[tab][0].replace("Panel", "Tab")


# --- the window ------------------------------------------------------------------------------

def balance(name, kind, x, icon):
    """A balance in the header; the coin counter's icon is where the coin burst flies."""
    return ui(name, rect(anchor=(0, 0.5), pivot=(0, 0.5), pos=(x, 0), size=(230, 56)),
              [image("#00000033"), {"type": kind}],
              [icon("Icon", rect(anchor=(0, 0.5), pivot=(0, 0.5), pos=(10, 0), size=(40, 40))),
               label("Value", "0", 32, r=rect(anchor=(0, 0), anchor_max=(1, 1), pos=(24, 0), size=(-64, 0)), align=5)])


def header():
    return ui("Header", rect(anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1), size=(0, 84)), [image(INK)], [
        label("Title", "Shop", 44, PAPER, r=rect(anchor=(0, 0.5), pivot=(0, 0.5), pos=(30, 0), size=(200, 70)),
              align=3),
        balance("CoinBalance", "CoinController", 260, coin_icon),
        balance("DiamondBalance", "DiamondController", 510, diamond_icon),
        button("CloseButton", rect(anchor=(1, 0.5), pivot=(1, 0.5), pos=(-14, 0), size=(64, 64)), RED, "X", 36,
               [window_call("close")]),
    ])


def coin_burst():
    """The burst of coins that flies to the coin balance when a coin pack is granted."""
    coins = [coin_icon("Coin%d" % i, rect(pos=(x, y), size=(36, 36)))
             for i, (x, y) in enumerate([(-60, 10), (-20, 40), (30, 20), (60, -20), (0, -40), (-40, -30)])]
    return ui("CollectedCoin", stretch(), [{"type": "CollectedCoinController"}],
              [ui("Coins", rect(size=(160, 120)), (), coins)])


def window():
    panels = [tab_panel(name, rows(), width, empty) for name, _, _, rows, width, empty in TABS]
    price_update, first_buy = goods.coin_panel_parts(rows_path("CoinsPanel"))
    panels[1]["components"].append(price_update)
    card = ui(CARD, rect(size=CARD_SIZE), [image(PAPER, raycast=True)], [
        header(),
        ui("Tabs", rect(anchor=(0.5, 1), pivot=(0.5, 1), pos=(0, -96), size=(CARD_SIZE[0], 56)), (), tab_buttons()),
        ui("Panels", rect(pos=(0, -68), size=PANEL_SIZE), (), panels),
    ])
    controller = {
        "type": CONTROLLER,
        "coinIcon": {"ref": CARD + "/Header/CoinBalance/Icon"},
        "collectedCoinSimulate": {"ref": "CollectedCoin", "component": "CollectedCoinController"},
        "audioSource": {"ref": "", "component": "AudioSource"},
        "Panels": [{"ref": PANELS + "/" + t[0]} for t in TABS],
        "Tabs": [{"ref": tab_button_path(i), "component": "Button"} for i in range(len(TABS))],
        "MuaVang": {"asset": "coins granted"},
    }
    root = ui(WINDOW, stretch(), [
        image(DIM, raycast=True),
        {"type": "AudioSource", "clip": {"asset": "coins granted"}, "playOnAwake": False},
        controller,
        {"type": "ShopDiamondController"},
        {"type": "ShopChestController"},
        first_buy,
        {"type": "EscapeDetector", "invokeOrder": 20, "onEscape": [window_call("close")]},
    ], [card, coin_burst()])
    return {"root": root}


def write(name, value):
    path = os.path.normpath(os.path.join(RESOURCES, name))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(value, f, indent=1)
        f.write("\n")
    print(path)


def write_sounds():
    """The item-bought and coins-granted clips."""
    import random
    import make_sounds as ms
    clips = {"mua vat pham": ms.jingle([(0.0, 7, 0.3), (0.09, 12, 0.6)], 0.9),
             "coins granted": ms.jingle([(0.0, 12, 0.25), (0.06, 16, 0.25), (0.12, 19, 0.25), (0.18, 24, 0.6)], 1.0)}
    for name, make in clips.items():
        path = os.path.normpath(os.path.join(RESOURCES, name + ".wav"))
        ms.write_wav(path, make(random.Random(131)))
        print(path)


def main():
    write(WINDOW + ".json", window())
    write_sounds()


if __name__ == "__main__":
    main()
