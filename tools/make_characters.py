#!/usr/bin/env python3
"""Writes the characters a fighter can wear ("Stickman_" + the character's id), their skill
clips, the giant's skill weapon and the two spawn-point templates.

Run through make_fighters.py (python3 tools/make_fighters.py), which writes the weapons first.

A character is a whole fighter template (the bow fighter's tree, so every path matches any
fighter), and dressing a fighter in it copies:
- the limb colours: a StickmanColorChange marker on an object paints every limb image below the
  fighter's object at the same path (markers deeper in the tree are applied later, so they win);
- the extra parts: every object marked ArmorUpdateRegister is cloned below the fighter's object
  at its parent's path. Parts hang on bones (the path from the root is empty for a direct child
  of the root). They use the weapon sprites, so a later colouring leaves them alone;
- the health bar's maximum health, and the skill data (StickmanSkillInformation on the root).
The template's own images show its colours too, so the template looks like what it dresses.

Characters with an animated skill bring a "Skill" clip; a part marked WeaponRegister 1 is shown
during the skill instead of the weapon. The giant's skill is a weapon of its own: its template
carries the boulder and its clips, and a fighter dressed in it swaps to that template for one
throw.
"""

import copy
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_fighters as mf  # noqa: E402

obj, rect, image, num = mf.obj, mf.rect, mf.image, mf.num
PATHS, LIMB = mf.PATHS, mf.LIMB
HEAD = mf.rig.HEAD

SKILL_WEAPONS = [mf.thrower("Stickman_hulk", mf.BOULDER, 0.6, shot_length=0.45)]
SKILL_WEAPONS[0]["clips"] = "Stickman/Boulder"


def body_path(bone, limb=False):
    return "Stickman/" + PATHS[bone] + ("/" + LIMB if limb else "")


# ---------------------------------------------------------------------------------------------
# Parts, placed in the frame of the bone they hang on. For the upright bones (pelvis, back,
# shoulder, neck, head: turned 90 degrees) the bone's +x is up and its -y is forward, so a part
# is given as (forward, up) from the bone's joint and a rotation in the standing figure's frame.

def upright(name, forward, up, size, color, sprite, rotation=0, children=(), active=True, components=()):
    return obj(name, rect((up, -forward), size, rotation=rotation - 90),
               [image(color, sprite), *components], children, active=active)


def head_part(name, forward, up, size, color, sprite, rotation=0, children=()):
    """Relative to the head's centre."""
    return upright(name, forward, up + HEAD / 2, size, color, sprite, rotation, children)


def part(o):
    """Marks an object as an extra part to copy."""
    o["components"].append({"type": "ArmorUpdateRegister"})
    return o


def skill_weapon(o):
    """A part shown during the animated skill instead of the weapon (hidden until then)."""
    o["components"].append({"type": "WeaponRegister", "Identity": 1})
    o["active"] = False
    return o


def eyes(color="#1A1A1A", size=5, forward=7, up=3):
    return [head_part("Eye", forward, up, (size, size), color, "disc")]


# ---------------------------------------------------------------------------------------------
# The table. colours: (bone, limb only?, colour), applied in tree order; parts: {bone: [objects]}.

SKIN = "#F3D2B3"


def santa():
    return {
        "colours": [("Pelvis_BBB", False, "#C62828"), ("Head_HHH", True, SKIN),
                    ("L_Leg_LLL", True, "#3A2A20"), ("R_Leg_LLL", True, "#3A2A20")],
        "parts": {
            "Head_HHH": [head_part("Beard", 6, -9, (26, 20), "#FFFFFF", "disc"),
                         head_part("Hat", -2, 16, (30, 24), "#C62828", "triangle", 100),
                         head_part("Brim", -1, 10, (36, 8), "#FFFFFF", "capsule"),
                         head_part("Pompom", -14, 24, (10, 10), "#FFFFFF", "disc"),
                         *eyes()],
            "BackBone_BBB": [upright("Belt", 0, 4, (16, 6), "#1A1A1A", "roundrect"),
                             upright("Buckle", 1, 4, (6, 6), "#E8C547", "roundrect")],
        },
        "skill": {"clip": "santa", "loading": 9.0, "apply": 0.45},
    }


def xcap():
    return {
        "colours": [("Pelvis_BBB", False, "#1E63C6"), ("Head_HHH", True, SKIN),
                    ("L_Femoral_LLL", False, "#27323F"), ("R_Femoral_LLL", False, "#27323F")],
        "parts": {
            "Head_HHH": [head_part("Cap", -1, 8, (32, 20), "#E53935", "disc"),
                         head_part("Peak", 13, 6, (22, 6), "#B71C1C", "capsule", -8),
                         head_part("Badge", 3, 11, (8, 8), "#FFD54F", "disc"),
                         *eyes()],
        },
    }


def witch():
    return {
        "colours": [("Pelvis_BBB", False, "#4A1F73"), ("Head_HHH", True, "#B9D98F"),
                    ("Hand_HHHAND", False, "#2B1640")],
        "parts": {
            "Head_HHH": [head_part("Brim", -2, 9, (52, 7), "#1D1D27", "capsule", 4),
                         head_part("Hat", -5, 27, (34, 30), "#1D1D27", "triangle", 104),
                         head_part("Band", -3, 13, (22, 5), "#8E44AD", "roundrect", 4),
                         head_part("Nose", 15, -1, (9, 7), "#9CC46E", "triangle", -20),
                         *eyes("#7B1FA2")],
            "Shoulder_BBB": [upright("Cape", -9, -20, (44, 22), "#6A2C91", "triangle", -100)],
        },
    }


def chevalier():
    steel = "#A7B4BC"
    return {
        "colours": [("Pelvis_BBB", False, steel), ("Head_HHH", True, "#C7D1D6")],
        "parts": {
            "Head_HHH": [head_part("Helmet", 0, 1, (36, 36), "#8E9CA5", "disc"),
                         head_part("Visor", 9, 1, (14, 4), "#20262B", "capsule"),
                         head_part("Ridge", 0, 1, (4, 34), "#6F7C84", "capsule", 90),
                         head_part("Plume", -8, 21, (22, 10), "#D32F2F", "disc", 25)],
            "BackBone_BBB": [upright("Tabard", 1, 17, (18, 30), "#1565C0", "roundrect"),
                             upright("Stripe", 2, 17, (22, 5), "#FFD54F", "roundrect", 35)],
        },
    }


def cowboy():
    revolver = skill_weapon(obj("Revolver", rect((mf.FORE + 8, 2), (26, 14)), [], [
        obj("Barrel", rect((4, 3), (20, 5)), [image("#5F6A72", "roundrect")]),
        obj("Cylinder", rect((-3, 2), (9, 8)), [image("#80909A", "roundrect")]),
        obj("Handle", rect((-8, -4), (7, 11), rotation=-15), [image("#6B4423", "roundrect")]),
    ]))
    return {
        "colours": [("Pelvis_BBB", False, "#8D5A3B"), ("Head_HHH", True, SKIN),
                    ("L_Femoral_LLL", False, "#2F4A73"), ("R_Femoral_LLL", False, "#2F4A73")],
        "parts": {
            "Head_HHH": [head_part("Crown", -1, 15, (26, 16), "#7A4A26", "roundrect"),
                         head_part("HatBrim", 0, 8, (50, 7), "#6B3F1F", "capsule"),
                         head_part("HatBand", -1, 10, (26, 4), "#2A1A10", "roundrect"),
                         *eyes()],
            "Neck_HHH": [upright("Bandana", 4, 0, (18, 14), "#C62828", "triangle", -90)],
            "R_Wrist_HHHAND": [revolver],
        },
        "skill": {"clip": "cowboy", "loading": 10.0, "apply": 0.6},
    }


def viking():
    return {
        "colours": [("Pelvis_BBB", False, "#7B5B3A"), ("Head_HHH", True, SKIN),
                    ("Hand_HHHAND", False, "#D9B08C")],
        "parts": {
            "Head_HHH": [head_part("Beard", 7, -10, (26, 22), "#E07B24", "disc"),
                         head_part("Helmet", -1, 7, (34, 22), "#8C969C", "disc"),
                         head_part("HelmetBand", 0, 4, (34, 5), "#6B5A3A", "roundrect"),
                         head_part("HornFront", 12, 14, (18, 9), "#F1E6C8", "triangle", 60),
                         head_part("HornBack", -12, 14, (18, 9), "#F1E6C8", "triangle", 120),
                         *eyes()],
            "BackBone_BBB": [upright("Fur", 0, 30, (30, 12), "#5A4632", "capsule")],
        },
    }


def zombie():
    return {
        "colours": [("Pelvis_BBB", False, "#6E8F4E"), ("Head_HHH", True, "#9CC07A"),
                    ("L_Femoral_LLL", False, "#4A4F6B"), ("R_Femoral_LLL", False, "#4A4F6B")],
        "parts": {
            "Head_HHH": [head_part("EyeRed", 8, 3, (7, 7), "#E53935", "disc"),
                         head_part("EyeHollow", -1, 4, (7, 7), "#2E3B22", "disc"),
                         head_part("Stitch", 0, 12, (18, 3), "#3B2A1E", "capsule", 20),
                         head_part("Mouth", 9, -6, (10, 3), "#3B2A1E", "capsule", -10)],
            "R_Wrist_HHHAND": [obj("Bandage", rect((14, 0), (16, 12)), [image("#E8E2D0", "roundrect")])],
            "BackBone_BBB": [upright("Rag", 1, 12, (16, 20), "#7D6B52", "triangle", -90)],
        },
    }


def spiderman():
    # A rock climber: helmet with a lamp, goggles, harness and a rope coil.
    return {
        "colours": [("Pelvis_BBB", False, "#3F5F4A"), ("Head_HHH", True, SKIN),
                    ("Hand_HHHAND", False, "#2F4436")],
        "parts": {
            "Head_HHH": [head_part("Helmet", -1, 7, (34, 24), "#F57C00", "disc"),
                         head_part("Lamp", 13, 10, (8, 8), "#FFF59D", "disc"),
                         head_part("Goggles", 8, 1, (16, 8), "#4FC3F7", "capsule"),
                         head_part("Strap", -6, 1, (20, 3), "#263238", "capsule")],
            "BackBone_BBB": [upright("Rope", -5, 18, (26, 26), "#C8A165", "ring"),
                             upright("Harness", 0, 3, (16, 6), "#F57C00", "roundrect")],
            "R_Wrist_HHHAND": [skill_weapon(obj("Launcher", rect((mf.FORE - 4, 3), (16, 9)),
                                                [image("#546E7A", "roundrect")]))],
        },
        "skill": {"clip": "spiderman", "loading": 11.0, "apply": 0.5},
    }


def ironman():
    # A steel suit: silver plates, a dark visor and a cyan core light.
    plate = "#B8C2C8"
    palm = skill_weapon(obj("PalmLight", rect((mf.FORE + 4, 0), (22, 22)), [image("#7FF6FF", "glow")]))
    return {
        "colours": [("Pelvis_BBB", False, plate), ("Head_HHH", True, "#9AA6AD"),
                    ("L_Femoral_LLL", False, "#7D8991"), ("R_Femoral_LLL", False, "#7D8991")],
        "parts": {
            "Head_HHH": [head_part("Helm", 0, 1, (35, 35), "#8F9BA2", "disc"),
                         head_part("Visor", 8, 3, (18, 6), "#12353F", "capsule"),
                         head_part("VisorLight", 9, 3, (12, 2), "#4DE8FF", "capsule")],
            "BackBone_BBB": [upright("ChestPlate", 1, 22, (22, 20), "#9AA6AD", "roundrect"),
                             upright("CoreGlow", 3, 22, (18, 18), "#4DE8FF", "glow"),
                             upright("Core", 3, 22, (7, 7), "#D9FDFF", "disc")],
            "R_Wrist_HHHAND": [palm],
        },
        "skill": {"clip": "ironman", "loading": 12.0, "apply": 0.5},
    }


def hulk():
    # A mossy forest giant: bark-brown trousers, shoulder stones and a crown of leaves.
    moss = "#5E8F3A"
    shoulder = [obj("Boulder", rect((6, 0), (20, 18)), [image("#7A6E62", "disc")])]
    return {
        "colours": [("Pelvis_BBB", False, moss), ("Head_HHH", True, "#7FAE52"),
                    ("L_Femoral_LLL", False, "#6B4A2B"), ("R_Femoral_LLL", False, "#6B4A2B")],
        "parts": {
            "Head_HHH": [head_part("Brow", 6, 5, (20, 6), "#3F6626", "capsule", -10),
                         head_part("Leaf", -8, 16, (14, 8), "#8BC34A", "disc", 30),
                         head_part("Leaf2", 2, 18, (14, 8), "#689F38", "disc", -10),
                         head_part("Leaf3", 10, 14, (12, 7), "#8BC34A", "disc", -40),
                         *eyes("#FFEB3B", 5, 8, 2)],
            "BackBone_BBB": [upright("Chest", 0, 20, (30, 30), "#4E7A2E", "disc")],
            "R_Arm_HHHAND": [copy.deepcopy(s) for s in shoulder],
            "L_Arm_HHHAND": [copy.deepcopy(s) for s in shoulder],
        },
        "skill": {"weapon": True, "loading": 8.0, "apply": 0.0},
    }


# (id, health bonus, builder). The ids and bonuses are the character table's built-in rows.
CHARACTERS = [
    ("none", 0, lambda: {"colours": [], "parts": {}}),
    ("santa", 10, santa),
    ("xcap", 12, xcap),
    ("witch", 15, witch),
    ("chevalier", 20, chevalier),
    ("cowboy", 30, cowboy),
    ("viking", 40, viking),
    ("zombie", 50, zombie),
    ("spiderman", 60, spiderman),
    ("ironman", 70, ironman),
    ("hulk", 80, hulk),
]


# ---------------------------------------------------------------------------------------------
# Skill clips (layer 0 at full weight, played from the idle pose facing the rival).

def arm_forward(theta, left=False):
    p = mf.aim_pose(theta)
    if left:
        return {"L_Arm_HHHAND": -4.0, "L_Wrist_HHHAND": mf.BOW_ELBOW}
    return p


REST = {n: mf.rest_turn(n) if n != "Shoulder_BBB" else 0.0
        for n in ("Shoulder_BBB", "Hand_HHHAND", "R_Arm_HHHAND", "R_Wrist_HHHAND", "L_Arm_HHHAND", "L_Wrist_HHHAND")}


def skill_clip(length, poses):
    """poses: [(time, {bone: rotation})]; bones missing from a pose stay at rest."""
    clip = mf.Clip(length, "Once")
    bones = sorted({b for _, p in poses for b in p})
    for b in bones:
        rest = mf.rest_turn(b) if b != "Shoulder_BBB" else 0.0
        keys = [(0, rest)] + [(t, p.get(b, REST[b])) for t, p in poses] + [(length, rest)]
        clip.keys(PATHS[b], "localRotation.z", [(t, v + 360 * round((rest - v) / 360)) for t, v in keys])
    return clip


def skill_clips():
    punch_back = {"Shoulder_BBB": 6, "Hand_HHHAND": 140, "R_Arm_HHHAND": 60, "R_Wrist_HHHAND": 90}
    punch = arm_forward(5)
    aim = arm_forward(2)
    kick = dict(aim, R_Wrist_HHHAND=aim["R_Wrist_HHHAND"] + 22)
    flick = dict(arm_forward(12), R_Wrist_HHHAND=-20)
    both = dict(arm_forward(0), **arm_forward(0, left=True))
    return {
        "santa": skill_clip(1.0, [(0.25, punch_back), (0.45, punch), (0.7, punch)]),
        "cowboy": skill_clip(1.2, [(0.35, aim), (0.6, aim), (0.66, kick), (0.85, aim)]),
        "spiderman": skill_clip(1.0, [(0.3, arm_forward(12)), (0.5, flick), (0.75, arm_forward(12))]),
        "ironman": skill_clip(1.0, [(0.3, both), (0.8, both)]),
    }


# ---------------------------------------------------------------------------------------------
# Templates

find = mf.find


def tint(o, color):
    """What the marker does to the fighter, done to the template's own limb images."""
    for c in o.get("components", []):
        if c.get("type") == "Image" and c.get("sprite", {}).get("asset") in ("stick", "stickround"):
            c["color"] = color
    for child in o.get("children", []):
        tint(child, color)


def character(cid, bonus, look):
    skill = look.get("skill")
    weapon = SKILL_WEAPONS[0] if skill and skill.get("weapon") else mf.WEAPONS[0]
    t = mf.make_fighter(weapon, name="Stickman_" + cid, maximum_health=100 + bonus)
    root = t["root"]
    body = find(root, "Stickman")
    for order, (bone, limb_only, color) in enumerate(look["colours"]):
        target = find(body, bone)
        if limb_only:
            target = next(c for c in target["children"] if c["name"] == LIMB)
        target["components"].append({"type": "StickmanColorChange", "order": order, "color": color,
                                     "validate": True})
        tint(target, color)
    for bone, objects in look["parts"].items():
        holder = find(body, bone)
        for o in objects:
            holder["children"].append(part(mf.on_layer(o)))
    for bone, objects in skill_effect_parts(cid).items():
        holder = find(body, bone)
        for o in objects:
            holder["children"].append(part(mf.on_layer(o)))
    root["components"].append({"type": "StickmanArmorUpdate"})
    if skill:
        info = {"type": "StickmanSkillInformation", "SkillLoadingTime": skill["loading"],
                "SkillApplyTime": skill["apply"]}
        info["SkillClip"] = {"asset": f"Stickman/Skills/{skill['clip']}"} if "clip" in skill else None
        root["components"].append(info)
    return t


def skill_effect_parts(cid):
    """The parts that carry the character's skill effect (make_effects.py describes them)."""
    import make_effects  # noqa: E402  (it builds on make_fighters.py)
    return make_effects.skill_effect_parts(cid)


def spawn_point(name, fighter, right, normal, use_armor):
    return {"root": {
        "name": name,
        "rect": rect((0, 0), (0, 0), anchor=(0.5, 0), pivot=(0.5, 0)),
        "components": [{"type": "StickmanUpdater", "stickmanName": fighter, "normalType": normal,
                        "dieforCoin": False, "healthScale": 1, "watchRight": right, "useTrialArmor": False,
                        "useArmor": use_armor, "onDieDestroyTime": 1, "originLayers": [5], "type1Layers": [8],
                        "type2Layers": [16], "forceUseVideoReward": True, "lowHealthAlert": use_armor}],
        "children": []}}


def main():
    for weapon in SKILL_WEAPONS:
        for name, clip in mf.make_clips(weapon).items():
            mf.write_json(f"{weapon['clips']}/{name}.anim.json", clip.json())
    for name, clip in skill_clips().items():
        mf.write_json(f"Stickman/Skills/{name}.anim.json", clip.json())
    for cid, bonus, build in CHARACTERS:
        mf.write_json(f"Stickman_{cid}.json", character(cid, bonus, build()))
    mf.write_json("Spawn/PlayerSpawn.json", spawn_point("PlayerSpawn", "StickmanArcher_M", True, True, True))
    mf.write_json("Spawn/EnemySpawn.json", spawn_point("EnemySpawn", "StickmanArcher", False, False, False))


if __name__ == "__main__":
    mf.main()
