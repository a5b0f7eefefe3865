#!/usr/bin/env python3
"""Writes the characters' animated previews of the shop and the trial's end panel: for each
character the skeletal figure "Previews/Characters/<id>" (its own stickman with its colours and
extra parts, read from the character's fighter template "Stickman_<id>", with the animations
"iddle" and "skill") and the preview template "<Name> Animation Image" that shows it.

    python3 tools/make_shop_previews.py

Run it after make_fighters.py (the fighter templates are its input). Only the standard library
is used. Units are the fighter's: the figure stands about 180 units tall on its origin.
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_fighters as mf  # noqa: E402

RESOURCES = mf.RESOURCES
PATHS = mf.PATHS  # bone name -> path from the fighter's body

# (character id, preview template name), in table order.
PREVIEWS = [("none", "Normal Animation Image"), ("santa", "Santa Animation Image"),
            ("xcap", "X-cap Animation Image"), ("witch", "Witch Animation Image"),
            ("chevalier", "Chevalier Animation Image"), ("cowboy", "Cowboy Animation Image"),
            ("viking", "Viking Animation Image"), ("zombie", "Zombie Animation Image"),
            ("spiderman", "Spiderman Animation Image"), ("ironman", "Ironman Animation Image"),
            ("hulk", "Hulk Animation Image")]
PREVIEW_SIZE = (200, 230)
IDLE_LENGTH = 2.0
SKILL_LENGTH = 1.0


def num(v):
    return mf.num(v)


def colour(hex_text):
    s = hex_text.lstrip("#")
    vals = [int(s[i:i + 2], 16) / 255 for i in range(0, len(s), 2)]
    if len(vals) == 3:
        vals.append(1.0)
    return [num(round(v, 4)) for v in vals]


def geometry(r, parent_size, parent_pivot):
    """The object's pivot in its parent's frame (origin at the parent's pivot) and its size."""
    amin, amax = r.get("anchorMin", [0.5, 0.5]), r.get("anchorMax", [0.5, 0.5])
    pivot, apos, delta = r.get("pivot", [0.5, 0.5]), r.get("anchoredPosition", [0, 0]), r.get("sizeDelta", [0, 0])
    size = [parent_size[i] * (amax[i] - amin[i]) + delta[i] for i in (0, 1)]
    at = [-parent_pivot[i] * parent_size[i] + (amin[i] + (amax[i] - amin[i]) * pivot[i]) * parent_size[i] + apos[i]
          for i in (0, 1)]
    return at, size, pivot


def figure(template):
    """Bones and slots from the fighter's body: every active object is a bone at its place, and
    every enabled image on it a slot, in the order the interface draws them."""
    body = mf.find(template["root"], "Stickman")
    bones, slots = [], []

    def walk(o, path, parent, parent_size, parent_pivot):
        if o.get("active", True) is False:
            return
        r = o.get("rect", {})
        at, size, pivot = geometry(r, parent_size, parent_pivot)
        bone = {"name": path or "root"}
        if parent is not None:
            bone["parent"] = parent
            bone.update({"x": num(round(at[0], 4)), "y": num(round(at[1], 4))})
        if r.get("rotation"):
            bone["rotation"] = num(r["rotation"])
        bones.append(bone)
        for c in o.get("components", []):
            if c.get("type") != "Image" or c.get("enabled", True) is False or size[0] <= 0 or size[1] <= 0:
                continue
            slot = {"bone": bone["name"], "width": num(round(size[0], 4)), "height": num(round(size[1], 4)),
                    "pivot": [num(round(pivot[0], 6)), num(round(pivot[1], 6))], "color": colour(c.get("color", "#FFFFFF"))}
            if c.get("sprite", {}).get("asset"):
                slot["sprite"] = c["sprite"]["asset"]
            slots.append(slot)
        seen = {}
        for child in o.get("children", []):
            name = child["name"]
            seen[name] = seen.get(name, 0) + 1
            if seen[name] > 1:
                name = "%s#%d" % (name, seen[name])
            walk(child, (path + "/" if path else "") + name, bone["name"], size, pivot)

    # The body is the figure's origin: its pivot lies between the feet.
    walk(dict(body, rect=dict(body["rect"], anchoredPosition=[0, 0])), "", None, [0, 0], [0.5, 0])
    return bones, slots


def rest(bones, path):
    for b in bones:
        if b["name"] == path:
            return b.get("rotation", 0)
    raise KeyError(path)


def swing(bones, bone, amounts, length):
    """Keys that swing `bone` by each of `amounts` (degrees from its rest), evenly over `length`."""
    r = rest(bones, PATHS[bone])
    step = length / (len(amounts) - 1)
    return [[num(round(i * step, 4)), num(round(r + a, 4))] for i, a in enumerate(amounts)]


def idle(bones):
    """A calm breath: the back and the head sway, the arms follow a little."""
    keys = {PATHS[b]: swing(bones, b, amounts, IDLE_LENGTH) for b, amounts in [
        ("BackBone_BBB", [0, 3, 0, -2, 0]), ("Neck_HHH", [0, -4, 0, 3, 0]),
        ("Hand_HHHAND", [0, 5, 0, -3, 0]), ("L_Wrist_HHHAND", [0, -6, 0, 4, 0])]}
    return {"duration": IDLE_LENGTH, "rotations": keys}


def skill(bones, cid):
    """The character's own skill motion where it has one, else a raised fist of triumph."""
    clip = os.path.join(RESOURCES, "Stickman", "Skills", cid + ".anim.json")
    if os.path.exists(clip):
        with open(clip) as f:
            c = json.load(f)
        keys = {cu["path"]: [[num(t), num(v)] for t, v in cu["keys"]] for cu in c["curves"]
                if cu["property"] == "localRotation.z"}
        return {"duration": c["length"], "rotations": keys}
    keys = {PATHS[b]: swing(bones, b, amounts, SKILL_LENGTH) for b, amounts in [
        ("Hand_HHHAND", [0, 70, 95, 95, 0]), ("R_Arm_HHHAND", [0, 30, 60, 60, 0]),
        ("R_Wrist_HHHAND", [0, -40, -70, -70, 0]), ("Neck_HHH", [0, 8, 12, 12, 0]),
        ("BackBone_BBB", [0, -4, -6, -6, 0])]}
    return {"duration": SKILL_LENGTH, "rotations": keys}


def skeleton(cid):
    with open(os.path.join(RESOURCES, "Stickman_%s.json" % cid)) as f:
        template = json.load(f)
    bones, slots = figure(template)
    return {"bones": bones, "slots": slots, "animations": {"iddle": idle(bones), "skill": skill(bones, cid)}}


def preview(cid, name):
    """The preview: its figure standing on the bottom of its rectangle, playing "iddle"."""
    w, h = PREVIEW_SIZE
    figure_object = {"name": "Figure", "layer": "UI",
                     "rect": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
                              "anchoredPosition": [0, 14], "sizeDelta": [100, 180]},
                     "components": [{"type": "SkeletalAnimation", "skeletonData": {"asset": "Previews/Characters/" + cid},
                                     "startingAnimation": "iddle", "startingLoop": True}]}
    shadow = {"name": "Shadow", "layer": "UI",
              "rect": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0.5],
                       "anchoredPosition": [0, 14], "sizeDelta": [110, 16]},
              "components": [{"type": "Image", "color": "#00000033", "raycastTarget": False,
                              "sprite": {"asset": "Demo/Disc"}}]}
    return {"root": {"name": name, "layer": "UI",
                     "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
                              "anchoredPosition": [0, 0], "sizeDelta": [w, h]},
                     "components": [{"type": "ShopCharacterAnimationImageController",
                                     "MainGrapic": {"ref": "Figure"},
                                     "SkeletonGraphic": {"ref": "Figure", "component": "SkeletalAnimation"}}],
                     "children": [shadow, figure_object]}}


def write(name, value, compact=False):
    path = os.path.normpath(os.path.join(RESOURCES, name))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        if compact:
            f.write(mf.rig.compact_json(value) + "\n")
        else:
            json.dump(value, f, indent=1)
            f.write("\n")
    print(path)


def main():
    for cid, name in PREVIEWS:
        write("Previews/Characters/%s.skeleton.json" % cid, skeleton(cid), compact=True)
        write(name + ".json", preview(cid, name))


if __name__ == "__main__":
    main()
