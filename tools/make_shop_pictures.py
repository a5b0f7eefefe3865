#!/usr/bin/env python3
"""Draws the shop's pictures into assets/resources/ as PNG files: "img_" + each weapon's fighter
name (the weapon rows' picture) and "armor_" + each character's id + "_image" (the character's
portrait: its head on its outfit's colour).

    python3 tools/make_shop_pictures.py

Each picture is a few flat shapes, sampled four times per pixel for soft edges. Only the
standard library is used.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_characters as mc  # noqa: E402
import make_stickman as rig  # noqa: E402

SIZE = 128


def rgba(hex_text, alpha=255):
    s = hex_text.lstrip("#")
    return tuple(int(s[i:i + 2], 16) for i in (0, 2, 4)) + (alpha,)


# Shapes: functions of a point (x, y) in pixels, y down, that say whether it lies inside.
def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r, width, start=0, end=360):
    def inside(x, y):
        d = math.hypot(x - cx, y - cy)
        a = math.degrees(math.atan2(cy - y, x - cx)) % 360
        return abs(d - r) <= width / 2 and (start <= a <= end if start <= end else (a >= start or a <= end))
    return inside


def stick(ax, ay, bx, by, width):
    def inside(x, y):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        return math.hypot(x - ax - t * dx, y - ay - t * dy) <= width / 2
    return inside


def box(cx, cy, w, h, turn=0, round_=0):
    c, s = math.cos(math.radians(turn)), math.sin(math.radians(turn))

    def inside(x, y):
        u, v = (x - cx) * c + (y - cy) * s, -(x - cx) * s + (y - cy) * c
        qx, qy = abs(u) - (w / 2 - round_), abs(v) - (h / 2 - round_)
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) <= round_
    return inside


def polygon(points):
    def inside(x, y):
        hit = False
        for i in range(len(points)):
            (x1, y1), (x2, y2) = points[i], points[i - 1]
            if (y1 > y) != (y2 > y) and x < (x2 - x1) * (y - y1) / (y2 - y1) + x1:
                hit = not hit
        return hit
    return inside


def draw(layers):
    """layers: [(shape, colour)] painted in order over a clear picture."""
    out = bytearray(SIZE * SIZE * 4)
    offsets = [(0.25, 0.25), (0.75, 0.25), (0.25, 0.75), (0.75, 0.75)]
    for py in range(SIZE):
        for px in range(SIZE):
            acc = [0.0, 0.0, 0.0, 0.0]
            for ox, oy in offsets:
                colour = None
                for shape, c in layers:
                    if shape(px + ox, py + oy):
                        colour = c
                if colour:
                    a = colour[3] / 255
                    acc = [acc[0] + colour[0] * a, acc[1] + colour[1] * a, acc[2] + colour[2] * a, acc[3] + a]
            i = (py * SIZE + px) * 4
            if acc[3] > 0:
                out[i:i + 4] = bytes([int(acc[0] / acc[3]), int(acc[1] / acc[3]), int(acc[2] / acc[3]),
                                      int(round(acc[3] / 4 * 255))])
    return out


WOOD, DARK_WOOD, STEEL, DARK_STEEL, RED = (rgba("#A8744A"), rgba("#6D4527"), rgba("#C9D1D9"), rgba("#7D8790"),
                                           rgba("#C62828"))

WEAPONS = {
    "StickmanArcher": [(ring(40, 64, 52, 9, 300, 60), WOOD), (stick(62, 18, 62, 110, 2.5), rgba("#EEEEEE")),
                       (stick(22, 64, 104, 64, 4), DARK_WOOD), (polygon([(104, 56), (120, 64), (104, 72)]), STEEL),
                       (polygon([(22, 56), (32, 64), (22, 72), (14, 72), (22, 64), (14, 56)]), RED)],
    "StickmanAxe": [(stick(30, 110, 86, 22, 10), WOOD),
                    (polygon([(70, 18), (112, 8), (118, 52), (86, 48)]), STEEL),
                    (stick(80, 20, 96, 46, 6), DARK_STEEL)],
    "StickmanKnife": [(polygon([(40, 88), (108, 14), (118, 22), (52, 98)]), STEEL),
                      (stick(14, 116, 44, 88, 14), rgba("#3E2723")), (stick(34, 80, 58, 102, 8), DARK_STEEL)],
    "StickmanTenis": [(disc(64, 64, 46), rgba("#C6E03A")), (ring(16, 64, 38, 5, 300, 60), rgba("#FFFFFF")),
                      (ring(112, 64, 38, 5, 120, 240), rgba("#FFFFFF"))],
    "StickmanSpear": [(stick(14, 114, 96, 32, 7), WOOD), (polygon([(88, 24), (120, 8), (104, 40)]), STEEL),
                      (stick(84, 36, 96, 48, 6), DARK_STEEL)],
    "StickmanGrenade": [(disc(60, 72, 40), rgba("#4E6B35")), (box(60, 72, 80, 8), rgba("#3B5226")),
                        (box(64, 30, 24, 14, 0, 3), DARK_STEEL), (ring(86, 26, 12, 4), DARK_STEEL),
                        (box(48, 56, 10, 10, 0, 3), rgba("#7C9A5A"))],
    "StickmanMagicCard": [(box(64, 64, 66, 96, 14, 8), rgba("#FFFFFF")), (box(64, 64, 56, 86, 14, 6), rgba("#7E5BB5")),
                          (polygon([(64, 38), (80, 64), (64, 90), (48, 64)]), rgba("#F2C14E"))],
    "StickmanBrick": [(box(64, 64, 104, 56, -8, 4), rgba("#B5543A")),
                      (stick(14, 71, 114, 57, 3), rgba("#E0C9A6")), (stick(50, 40, 54, 68, 3), rgba("#E0C9A6")),
                      (stick(74, 62, 78, 90, 3), rgba("#E0C9A6"))],
    "StickmanBottle": [(box(64, 76, 44, 72, 0, 12), rgba("#2E7D32")), (box(64, 30, 18, 30, 0, 4), rgba("#2E7D32")),
                       (box(64, 14, 22, 8, 0, 2), rgba("#8D6E63")), (box(54, 74, 8, 44, 0, 4), rgba("#81C784")),
                       (box(64, 82, 44, 22), rgba("#F4EFE4"))],
    "StickmanShovel": [(stick(24, 112, 78, 38, 8), WOOD), (stick(14, 104, 34, 120, 8), DARK_WOOD),
                       (polygon([(70, 40), (96, 12), (122, 30), (100, 62)]), STEEL)],
}


def portrait(look):
    colours = {bone: colour for bone, _, colour in look["colours"]}
    outfit = rgba(colours.get("Pelvis_BBB", "#5A6FB0"))
    head = rgba(colours.get("Head_HHH", "#FFFFFF"))
    return draw([(disc(64, 64, 60), outfit), (box(64, 112, 60, 50, 0, 20), rgba("#00000040")),
                 (disc(64, 56, 30), head), (disc(76, 52, 4.5), rgba("#1A1A1A")), (disc(58, 52, 4.5), rgba("#1A1A1A"))])


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    resources = os.path.join(here, "..", "assets", "resources")
    for name, layers in WEAPONS.items():
        path = os.path.normpath(os.path.join(resources, "img_" + name + ".png"))
        rig.write_png(path, SIZE, SIZE, draw(layers))
        print(path)
    for cid, _, look in mc.CHARACTERS:
        path = os.path.normpath(os.path.join(resources, "armor_" + cid + "_image.png"))
        rig.write_png(path, SIZE, SIZE, portrait(look()))
        print(path)


if __name__ == "__main__":
    main()
