#!/usr/bin/env python3
"""Writes the stickman's authored data: the limb sprites "stick" and "stickround", the rig
template "Stickman/StickmanRig" and the physics material "Stickman".

Run from anywhere: python3 tools/make_stickman.py
Standard library only; the PNG encoder is the few lines below.

The rig is a right-facing stick figure about 180 units tall standing on its root's origin (the
root's pivot sits between the feet). Every bone is a small rectangle at its joint point, turned
along its limb; its child "TTTTTTTT" draws the limb as a capsule reaching half the thickness past
both joint points, so neighbouring limbs meet in round joints. The next bones hang below that
child, placed by their distance along the limb. Weapon fighters extend this template and add
their own parts, so keep bone names and paths stable.
"""

import json
import math
import re
import os
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RESOURCES = os.path.join(ROOT, "assets", "resources")
LIMB = "TTTTTTTT"


# ---------------------------------------------------------------------------------------------
# PNG

def write_png(path, width, height, rgba):
    """rgba: bytes of width*height*4, rows from the top."""
    raw = bytearray()
    stride = width * 4
    for y in range(height):
        raw.append(0)  # no filter
        raw += rgba[y * stride:(y + 1) * stride]

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def coverage_image(width, height, distance):
    """White pixels whose alpha is the coverage of the shape whose signed distance (pixels,
    negative inside) `distance(x, y)` gives at the pixel centre: a one-pixel soft edge."""
    out = bytearray()
    for y in range(height):
        for x in range(width):
            d = distance(x + 0.5, y + 0.5)
            a = min(1.0, max(0.0, 0.5 - d))
            out += bytes((255, 255, 255, int(round(a * 255))))
    return out


def stick_sprite(width=64, height=16):
    r = height / 2.0
    cy = height / 2.0

    def dist(x, y):
        # Distance to the segment between the two cap centres, minus the radius.
        px = min(max(x, r), width - r)
        return math.hypot(x - px, y - cy) - r

    return coverage_image(width, height, dist)


def round_sprite(size=64):
    c = size / 2.0
    return coverage_image(size, size, lambda x, y: math.hypot(x - c, y - c) - c)


# The two sides look apart: the player's fighter keeps the white limbs (which the characters
# tint), the other side's fighter draws them dark. The spawn point switches every limb image to
# its side's sprite (ObjectSwitchImage: type1 the player's side, type2 the other).
FOE_RGB = (46, 40, 52)


def recolour(rgba, rgb):
    out = bytearray(rgba)
    for i in range(0, len(out), 4):
        out[i:i + 3] = bytes(rgb)
    return out


def side_switch(sprite):
    return {"type": "ObjectSwitchImage", "type1Sprite": {"asset": sprite}, "type2Sprite": {"asset": sprite + "_foe"}}


# ---------------------------------------------------------------------------------------------
# Rig

THICK = 10.0   # limb thickness, units
HEAD = 32.0    # head diameter, units
HIP_Y = 85.0   # pelvis joint above the feet, units

# name, parent bone, distance of its joint along the parent's limb, turn relative to the parent
# limb (degrees, counter-clockwise), limb length, hinge limits (min, max) in degrees.
# Limits: the hinge angle grows when the bone turns clockwise against its parent, so for this
# right-facing figure a knee bends with positive angles and a hip or an elbow with negative ones.
BONES = [
    ("Pelvis_BBB", None, 0, 90, 8, None),
    ("BackBone_BBB", "Pelvis_BBB", 8, 0, 34, (-25, 25)),
    ("Shoulder_BBB", "BackBone_BBB", 34, 0, 12, (-15, 15)),
    ("Neck_HHH", "Shoulder_BBB", 12, 0, 6, (-30, 30)),
    ("Head_HHH", "Neck_HHH", 6, 0, None, (-30, 30)),
    ("Hand_HHHAND", "Shoulder_BBB", 10, 180, 2, (-60, 60)),
    ("L_Arm_HHHAND", "Hand_HHHAND", 2, -24, 31, (-120, 45)),
    ("L_Wrist_HHHAND", "L_Arm_HHHAND", 31, 6, 29, (-130, 5)),
    ("R_Arm_HHHAND", "Hand_HHHAND", 2, 24, 31, (-120, 45)),
    ("R_Wrist_HHHAND", "R_Arm_HHHAND", 31, 10, 29, (-130, 5)),
    ("L_Femoral_LLL", "Pelvis_BBB", 0, 168, 40, (-100, 30)),
    ("L_Leg_LLL", "L_Femoral_LLL", 40, 0, 42, (-5, 120)),
    ("R_Femoral_LLL", "Pelvis_BBB", 0, -168, 40, (-100, 30)),
    ("R_Leg_LLL", "R_Femoral_LLL", 40, 0, 42, (-5, 120)),
]


# Masses in kg: the bodies' own (density) masses come from their picture areas in square metres,
# a few grams for a limb, far too light for the impulse of the killing hit. About 21 kg in all.
MASS = {"Pelvis_BBB": 3.0, "BackBone_BBB": 4.0, "Shoulder_BBB": 2.0, "Neck_HHH": 0.5, "Head_HHH": 1.5,
        "Hand_HHHAND": 0.3, "L_Arm_HHHAND": 0.8, "L_Wrist_HHHAND": 0.6, "R_Arm_HHHAND": 0.8,
        "R_Wrist_HHHAND": 0.6, "L_Femoral_LLL": 2.0, "L_Leg_LLL": 1.5, "R_Femoral_LLL": 2.0, "R_Leg_LLL": 1.5}


def num(v):
    v = round(v, 6)
    return int(v) if v == int(v) else v


def limb_object(length):
    """The limb child: a capsule image (or the head's disc with its own circle collider)."""
    if length is None:
        # The head: a disc whose near edge sits on the neck's end, with an authored circle so
        # the rig fits no capsule to it.
        return {
            "name": LIMB,
            "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0, 0.5],
                     "anchoredPosition": [0, 0], "sizeDelta": [HEAD, HEAD]},
            "components": [
                {"type": "Image", "sprite": {"asset": "stickround"}, "color": "#FFFFFF",
                 "raycastTarget": False},
                {"type": "CircleCollider2D", "radius": HEAD / 2, "offset": [HEAD / 2, 0]},
                # Keeps the circle on the disc when the ragdoll lays the rectangles out anew.
                {"type": "CircleColliderFitter"},
                side_switch("stickround"),
            ],
            "children": [],
        }, 0.0
    width = length + THICK
    pivot_x = (THICK / 2) / width
    return {
        "name": LIMB,
        "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [num(pivot_x), 0.5],
                 "anchoredPosition": [0, 0], "sizeDelta": [num(width), THICK]},
        "components": [
            {"type": "Image", "sprite": {"asset": "stick"}, "color": "#FFFFFF", "raycastTarget": False},
            side_switch("stick"),
        ],
        "children": [],
    }, pivot_x


def impact_blood():
    """Every part of the body bleeds when a body hits it hard (the defaults set how hard)."""
    return {"type": "StickmanCollisionController"}


def build_rig():
    paths = {}
    objects = {}
    pivots = {}
    for name, parent, along, turn, length, limits in BONES:
        bone = {"name": name}
        if parent is None:
            paths[name] = "Stickman/" + name
            bone["rect"] = {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0.5],
                            "anchoredPosition": [0, HIP_Y], "sizeDelta": [10, 10], "rotation": turn}
        else:
            paths[name] = paths[parent] + "/" + LIMB + "/" + name
            # Anchored at the parent limb's pivot, so the anchored position is the distance
            # along the limb from the parent's joint.
            px = pivots[parent]
            bone["rect"] = {"anchorMin": [num(px), 0.5], "anchorMax": [num(px), 0.5], "pivot": [0.5, 0.5],
                            "anchoredPosition": [along, 0], "sizeDelta": [10, 10], "rotation": turn}
        components = [{"type": "Rigidbody2D", "bodyType": 0, "mass": MASS[name], "gravityScale": 1, "linearDrag": 0.1,
                       "angularDrag": 1.5, "constraints": 7}]
        components.append(impact_blood())
        if limits is not None:
            components.append({
                "type": "HingeJoint2D",
                "connectedBody": {"ref": paths[parent], "component": "Rigidbody2D"},
                "anchor": [0, 0],
                "autoConfigureConnectedAnchor": True,
                "useLimits": True,
                "limits": {"min": limits[0], "max": limits[1]},
            })
        bone["components"] = components
        limb, pivots[name] = limb_object(length)
        bone["children"] = [limb]
        objects[name] = bone
        if parent is not None:
            objects[parent]["children"][0]["children"].append(bone)

    body = {
        "name": "Stickman",
        "rect": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
                 "anchoredPosition": [0, 0], "sizeDelta": [100, 180]},
        "components": [{"type": "StickmanStartGenerator"}],
        "children": [objects["Pelvis_BBB"]],
    }
    root = {
        "name": "StickmanRig",
        "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0],
                 "anchoredPosition": [0, 0], "sizeDelta": [100, 180]},
        "children": [body],
    }
    return {"root": root}


def compact_json(value):
    """Indented JSON with short number lists kept on one line."""
    text = json.dumps(value, indent=1)
    return re.sub(r"\[\s*([-0-9.e, \n]+?)\s*\]",
                  lambda m: "[" + ", ".join(x.strip() for x in m.group(1).split(",")) + "]", text)


def main():
    os.makedirs(os.path.join(RESOURCES, "Stickman"), exist_ok=True)
    write_png(os.path.join(RESOURCES, "stick.png"), 64, 16, stick_sprite())
    write_png(os.path.join(RESOURCES, "stickround.png"), 64, 64, round_sprite())
    write_png(os.path.join(RESOURCES, "stick_foe.png"), 64, 16, recolour(stick_sprite(), FOE_RGB))
    write_png(os.path.join(RESOURCES, "stickround_foe.png"), 64, 64, recolour(round_sprite(), FOE_RGB))
    with open(os.path.join(RESOURCES, "Stickman", "StickmanRig.json"), "w") as f:
        f.write(compact_json(build_rig()) + "\n")
    with open(os.path.join(RESOURCES, "Stickman.physicsMaterial2D.json"), "w") as f:
        json.dump({"friction": 0.6, "bounciness": 0.05}, f)
        f.write("\n")


if __name__ == "__main__":
    main()
