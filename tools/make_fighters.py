#!/usr/bin/env python3
"""Writes the fighters' authored data: the fighter templates with their weapon looks and clips,
the effects a fighter spawns (blood, headshot tip, heal tip, shield, freeze) and the field items.

Run from anywhere: python3 tools/make_fighters.py
Standard library only. The rig (bone names, paths, rest pose, limb images) comes from
make_stickman.py, so a fighter is the rig plus a body with its controller and clips, a health
bar and the weapon parts in the bow hand.

A weapon is one entry of WEAPONS: its look builder (the parts drawn in the hand and how the
draw bends them), its spawn points per look, its projectile template and its timings. The
clips are made per weapon because they pose the weapon's own parts.

How the clips blend (the body's clip player, see pose_blender.h): "Bowing" (layer 2) and
"Pulling" (layer 1) pose at full weight by normalised time; "beHit" (layer 3) lies over them;
"Idle" plays at weight 0.1 and the walks (layer 4) at weight 0.2, so what they move is mixed
with the rest pose: their curves carry the rest value plus ten (or five) times the wanted
change. Idle also holds every part any other clip moves, so the body settles back into the
rest pose after a shot or a walk.
"""

import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_stickman as rig  # noqa: E402

RESOURCES = rig.RESOURCES
LIMB = rig.LIMB
LAYER = 5          # the fighter's layer; the spawn point remaps it to its side's layer
IDLE_WEIGHT = 0.1  # set on "Idle" by the body when it starts
WALK_WEIGHT = 0.2  # set on the walks by the body when it starts
AIM_MIN, AIM_MAX = -50.1, 49.9  # degrees a right-facing fighter shoots between

num = rig.num


# ---------------------------------------------------------------------------------------------
# Small builders

def rect(pos=(0, 0), size=(0, 0), anchor=(0.5, 0.5), pivot=(0.5, 0.5), rotation=0, anchor_max=None):
    r = {"anchorMin": [num(anchor[0]), num(anchor[1])],
         "anchorMax": [num(v) for v in (anchor_max or anchor)],
         "pivot": [num(pivot[0]), num(pivot[1])],
         "anchoredPosition": [num(pos[0]), num(pos[1])], "sizeDelta": [num(size[0]), num(size[1])]}
    if rotation:
        r["rotation"] = num(rotation)
    return r


def obj(name, r, components=(), children=(), active=True, tag=None):
    o = {"name": name, "layer": LAYER, "rect": r}
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    o["components"] = list(components)
    o["children"] = list(children)
    return o


def image(color, sprite=None):
    c = {"type": "Image", "color": color, "raycastTarget": False}
    if sprite:
        c["sprite"] = {"asset": sprite}
    return c


def text(value, size, color):
    return {"type": "Text", "text": value, "fontSize": size, "fontStyle": 1, "alignment": 4,
            "horizontalOverflow": 1, "verticalOverflow": 1, "color": color, "raycastTarget": False}


def segment(a, b, thick):
    """Centre, angle (degrees) and length of the capsule drawn from point a to point b."""
    dx, dy = b[0] - a[0], b[1] - a[1]
    return ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2), math.degrees(math.atan2(dy, dx)), math.hypot(dx, dy) + thick


def rot(v, degrees):
    c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    return (v[0] * c - v[1] * s, v[0] * s + v[1] * c)


def add(a, b):
    return (a[0] + b[0], a[1] + b[1])


def lerp(a, b, t):
    return a + (b - a) * t


class Clip:
    """A clip file in the making: curves keyed by (path, property), plus events."""

    def __init__(self, length, wrap):
        self.length, self.wrap = length, wrap
        self.curves = {}
        self.events = []

    def keys(self, path, prop, keys):
        """keys: [(time, value)] (flat tangents) or [(time, value, in, out)]."""
        self.curves[(path, prop)] = [[num(round(v, 4)) for v in k] for k in keys]

    def sampled(self, path, prop, fn, times, smooth=True):
        """Keys of fn at `times`, with tangents from the neighbouring keys (a smooth pass)."""
        values = [fn(t) for t in times]
        keys = []
        for i, t in enumerate(times):
            if not smooth:
                keys.append((t, values[i]))
                continue
            j, k = max(i - 1, 0), min(i + 1, len(times) - 1)
            slope = (values[k] - values[j]) / (times[k] - times[j]) if k != j else 0.0
            keys.append((t, values[i], slope, slope))
        self.keys(path, prop, keys)

    def event(self, time, name):
        self.events.append({"time": num(time), "functionName": name})

    def json(self):
        out = {"length": num(self.length), "wrapMode": self.wrap,
               "curves": [{"path": p, "property": q, "keys": k} for (p, q), k in self.curves.items()]}
        if self.events:
            out["events"] = self.events
        return out


def write_json(name, value):
    path = os.path.join(RESOURCES, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(rig.compact_json(value) + "\n")


# ---------------------------------------------------------------------------------------------
# The rig's rest pose

BONE = {b[0]: b for b in rig.BONES}


def bone_paths():
    """Bone name -> path from the body object."""
    paths = {}
    for name, parent, *_ in rig.BONES:
        paths[name] = name if parent is None else paths[parent] + "/" + LIMB + "/" + name
    return paths


PATHS = bone_paths()


def rest_turn(name):
    return BONE[name][3]


# Arms hang from one point at the end of Hand_HHHAND: the bow arm (R) in front, the draw arm (L)
# behind. In Hand_HHHAND's own frame that point is (HAND_LEN, 0).
HAND_LEN = BONE["L_Arm_HHHAND"][2]
UPPER = BONE["R_Arm_HHHAND"][4]
FORE = BONE["R_Wrist_HHHAND"][4]
BOW_ELBOW = 8.0     # the bow arm's elbow stays bent this much (its hinge does not open fully)
SHOULDER_TURN = 0.12  # the chest turns this share of the aim angle


def aim_pose(theta):
    """Local rotations that point the bow forearm (and so the spawn point) at `theta`."""
    shoulder = SHOULDER_TURN * theta
    world_hand = theta - BOW_ELBOW  # the upper arm runs straight on from Hand_HHHAND
    hand = world_hand - rest_turn("Pelvis_BBB") - shoulder
    hand = hand + 360 * round((rest_turn("Hand_HHHAND") - hand) / 360)
    return {"Shoulder_BBB": shoulder, "Hand_HHHAND": hand, "R_Arm_HHHAND": 0.0, "R_Wrist_HHHAND": BOW_ELBOW}


def bow_hand_to_hand_frame(p):
    """A point of the bow forearm's frame (R_Wrist_HHHAND) in Hand_HHHAND's frame, aim pose."""
    elbow = (HAND_LEN + UPPER, 0.0)
    return add(elbow, rot(p, BOW_ELBOW))


def draw_arm(target):
    """Local rotations of the draw arm reaching `target` (Hand_HHHAND's frame), elbow low."""
    tx, ty = target[0] - HAND_LEN, target[1]
    d = min(max(math.hypot(tx, ty), abs(UPPER - FORE) + 0.5), UPPER + FORE - 0.5)
    beta = math.degrees(math.atan2(ty, tx))
    alpha = math.degrees(math.acos((UPPER * UPPER + d * d - FORE * FORE) / (2 * UPPER * d)))
    upper = beta - alpha
    elbow = rot((UPPER, 0), upper)
    fore = math.degrees(math.atan2(ty - elbow[1], tx - elbow[0]))
    return {"L_Arm_HHHAND": upper, "L_Wrist_HHHAND": fore - upper}


# ---------------------------------------------------------------------------------------------
# Dropped weapons. When a fighter dies its weapon flies out of its hand: the held part carries a
# switched-off ObjectBreakout whose replacement template ("Stickman/Dropped/<name>") is thrown in
# its place, so the living fighter holds no body of its own in its hand (the rig takes every body
# below it as a bone, which an enemy projectile would then hit). The replacement lies on the
# layer of dead fighters, fits its collider to its picture's rectangle and knocks when it lands.

DROP_LAYER = 9        # "StickmanDead"
DROP_MASS = 0.3       # kg
DROP_SECONDS = 3.0    # as long as the fallen body stays
# Impulses (mass x units/s) for a right-facing fighter: forwards and up, out of the hand.
DROP_FORCE_MIN, DROP_FORCE_MAX = (40, 90), (110, 160)


def breakout(name):
    return {"type": "ObjectBreakout", "enabled": False, "destroytime": DROP_SECONDS,
            "breakForceMin": list(DROP_FORCE_MIN), "breakForceMax": list(DROP_FORCE_MAX),
            "updatePrefab": {"asset": f"Stickman/Dropped/{name}"}}


def dropped_path(name):
    return f"Stickman/Dropped/{name}.json"


def on_drop_layer(o):
    o["layer"] = DROP_LAYER
    for c in o.get("children", []):
        on_drop_layer(c)
    return o


def dropped(name, size, fitter, pictures):
    """The replacement template: a rectangle of the held part's size, centred as the part is,
    drawing `pictures` (laid out as they are in the part)."""
    root = {"name": "Dropped" + name, "rect": rect((0, 0), size), "components": [
        {"type": "Rigidbody2D", "bodyType": 0, "mass": DROP_MASS, "gravityScale": 1, "linearDrag": 0.1,
         "angularDrag": 0.5},
        {"type": fitter},
        {"type": "AudioSource", "playOnAwake": False, "volume": 0.6},
        # Silent below a gentle touch, full at a hard fall; a rattle on the ground knocks once.
        {"type": "CollisionSoundController", "AudioSource": {"ref": "", "component": "AudioSource"},
         "Clip": {"asset": "weaponDrop"}, "ImpactVelocityRange": [40, 600], "MinimumSoundPeriod": 0.15},
    ], "children": json.loads(json.dumps(pictures))}
    return {"root": on_drop_layer(root)}


# ---------------------------------------------------------------------------------------------
# The bow: a curved stave of short tinted capsules, a string drawn as two thin bars, and the
# nocked arrows, which are the spawn points (the projectile is made where the nocked arrow is).

class Bow:
    GRIP = FORE + 1.0   # the grip's distance along the bow forearm
    HALF_LIMB = 39.5    # arc length of one limb of the stave
    REST_BEND = 42.5    # degrees of arc per limb, braced
    FULL_BEND = 58.0    # at full draw
    FULL_DRAW = 46.0    # the string's distance behind the grip at full draw
    SEGMENTS = 3        # capsules per limb
    ARROW = (60.0, 6.0)  # the projectile's rectangle
    STRING = 3.0        # the string's thickness: a thinner one vanishes on a phone

    def __init__(self, look, stave, grip, string, glow=None):
        self.look, self.stave, self.grip, self.string, self.glow = look, stave, grip, string, glow

    # Geometry in the bow forearm's frame, `p` the draw 0..1 (above 1: the release overshoot).
    def arc(self, p):
        bend = math.radians(lerp(self.REST_BEND, self.FULL_BEND, p))
        radius = self.HALF_LIMB / bend
        pts = []
        n = self.SEGMENTS
        for k in range(-n, n + 1):
            a = bend * k / n
            pts.append((self.GRIP - radius + radius * math.cos(a), radius * math.sin(a)))
        return pts

    def nock_x(self, p):
        """The string's middle; below 0 it springs past the tips (the release)."""
        tip_x = self.arc(p)[0][0]
        return lerp(tip_x, self.GRIP - self.FULL_DRAW, max(p, 0.0)) + 8 * max(-p, 0.0)

    def thickness(self, k):
        # Thicker at the grip, thinner towards the tips.
        middle = abs(k + 0.5 - self.SEGMENTS) / self.SEGMENTS
        return 5.0 - 1.8 * middle

    def bounds(self):
        """(x0, y0, x1, y1) of the braced bow in the forearm's frame, strokes included."""
        pts = self.arc(0)
        pad = 3.0 + (3.0 if self.glow else 0.0)
        xs = [x for x, _ in pts] + [self.GRIP + 4.5]
        ys = [y for _, y in pts]
        return min(xs) - pad, min(ys) - pad, max(xs) + pad, max(ys) + pad

    def frame(self):
        """The look's rectangle: it covers the bow with its pivot on the forearm's origin, and the
        parts are anchored on that pivot, so they stand where they would on an empty rectangle."""
        x0, y0, x1, y1 = self.bounds()
        w, h = x1 - x0, y1 - y0
        return (w, h), (-x0 / w, -y0 / h)

    def anchored(self, o):
        (_, _), (px, py) = self.frame()
        o["rect"]["anchorMin"] = [num(px), num(py)]
        o["rect"]["anchorMax"] = [num(px), num(py)]
        return o

    def look_rect(self):
        size, pivot = self.frame()
        return rect((0, 0), size, pivot=pivot)

    def dropped(self):
        """The bow without its nocked arrows, as it flies from a dying fighter's hand."""
        pictures = [self.anchored(o) for name, o, _ in self.parts([], None)]
        size, _ = self.frame()
        return dropped(self.look, size, "CapsuleColliderFitter", pictures)

    # Parts: (name, object, {property: fn(p)}).
    def parts(self, spawns, prefab):
        parts = []
        n = 2 * self.SEGMENTS
        layers = [("Glow", self.glow, 6.0)] if self.glow else []
        layers.append(("Stave", self.stave, 0.0))
        for label, color, extra in layers:
            for k in range(n):
                def place(p, k=k, extra=extra):
                    pts = self.arc(p)
                    return segment(pts[k], pts[k + 1], self.thickness(k) + extra)
                c, a, w = place(0)
                t = self.thickness(k) + extra
                parts.append((f"{label}{k}", obj(f"{label}{k}", rect(c, (w, t), rotation=a), [image(color, "capsule")]),
                              {"anchoredPosition.x": lambda p, f=place: f(p)[0][0],
                               "anchoredPosition.y": lambda p, f=place: f(p)[0][1],
                               "localRotation.z": lambda p, f=place: f(p)[1],
                               "sizeDelta.x": lambda p, f=place: f(p)[2]}))
        for i, sign in enumerate((1, -1)):
            def place(p, sign=sign):
                tip = self.arc(p)[0 if sign < 0 else -1]
                return segment(tip, (self.nock_x(p), 0.0), 0.0)
            c, a, w = place(0)
            name = "StringTop" if sign > 0 else "StringBottom"
            parts.append((name, obj(name, rect(c, (w, self.STRING), rotation=a), [image(self.string)]),
                          {"anchoredPosition.x": lambda p, f=place: f(p)[0][0],
                           "anchoredPosition.y": lambda p, f=place: f(p)[0][1],
                           "localRotation.z": lambda p, f=place: f(p)[1],
                           "sizeDelta.x": lambda p, f=place: f(p)[2]}))
        parts.append(("Grip", obj("Grip", rect((self.GRIP - 1, 0), (9, 7)), [image(self.grip, "capsule")]), {}))
        # The nocked arrows: their nock sits on the string, fanned by their angle offsets.
        for i, offset in enumerate(spawns):
            def centre(p, offset=offset):
                return add((self.nock_x(p), 0.0), rot((self.ARROW[0] / 2, 0), offset))
            name = "ArrowPoint" if len(spawns) == 1 else f"ArrowPoint{i}"
            c = centre(0)
            parts.append((name, obj(name, rect(c, self.ARROW, rotation=offset),
                                    [{"type": "WeaponGenerator", "angleOffset": num(offset),
                                      "arrowPrefab": {"asset": prefab}}],
                                    nocked_arrow()),
                          {"anchoredPosition.x": lambda p, f=centre: f(p)[0],
                           "anchoredPosition.y": lambda p, f=centre: f(p)[1]}))
        return parts


def nocked_arrow():
    """The arrow shown on the string while loaded: the projectile's own look."""
    def bar(name, x, size, color):
        return obj(name, rect((x, 0), size, anchor=(1, 0.5), pivot=(1, 0.5)), [image(color)])
    return [bar("Shaft", -10, (46, 4), "#F2F2F2"), bar("Fletching", -46, (14, 10), "#D03030"),
            bar("Head", 0, (12, 10), "#8C8C8C")]


# ---------------------------------------------------------------------------------------------
# Thrown weapons. The thrower holds its weapon in the bow hand; the held weapon is the spawn
# point itself (its children draw the same picture as the projectile), so it vanishes when it
# leaves the hand and shows again when the reload is over. A picture is a list of shapes in the
# projectile's frame: +x is the direction of flight, (0, 0) the rectangle's centre. Pictures use
# the weapon sprites ("capsule", "disc", ...), never the limb sprites, so a character's limb
# colours leave the weapon alone.

def shape(name, pos, size, color, sprite=None, rotation=0):
    return (name, pos, size, color, sprite, rotation)


def picture_objects(shapes):
    return [obj(n, rect(p, s, rotation=r), [image(c, sp)]) for n, p, s, c, sp, r in shapes]


GLOW = "#FFC94A"   # the super look's halo, also drawn on its projectile


class Throwable:
    """A thrown projectile: its picture, rectangle, collider and behaviour values."""

    def __init__(self, name, size, shapes, grip, damage, collider=None, sharpness=1.0, piercing=0.15,
                 mass=0.15, torque=150.0, halo=None, scale=1.0):
        # `scale` enlarges the drawing as given (the small weapons read better a little big).
        k = scale
        size = (size[0] * k, size[1] * k)
        shapes = [(n, (p[0] * k, p[1] * k), (sz[0] * k, sz[1] * k), c, sp, r) for n, p, sz, c, sp, r in shapes]
        grip *= k
        if collider and collider[0] == "circle":
            collider = ("circle", collider[1] * k)
        elif collider:
            collider = ("box", (collider[1][0] * k, collider[1][1] * k), (collider[2][0] * k, collider[2][1] * k))
        self.name, self.size, self.shapes, self.grip = name, size, shapes, grip
        self.damage, self.sharpness, self.piercing, self.mass, self.torque = damage, sharpness, piercing, mass, torque
        # ("box", (cx, cy), (w, h)) or ("circle", radius), in the rectangle's centre frame.
        self.collider = collider or ("box", (0, 0), (size[0], max(2.0, size[1] - 2)))
        self.halo = halo or (size[0] + 14, size[1] + 14)

    def dropped(self):
        """The weapon as it flies from a dying thrower's hand (a super look's halo goes out)."""
        w, h = self.size
        if self.collider[0] == "circle":
            fitter = "CircleColliderFitter"
        elif w >= 3 * h:
            fitter = "CapsuleColliderFitter"
        else:
            fitter = "BoxColliderFitter"
        return dropped(self.name, self.size, fitter, picture_objects(self.shapes))

    def halo_shape(self):
        return shape("Halo", (0, 0), self.halo, GLOW + "8C", "glow")

    def template(self, super_look=False):
        w, h = self.size
        kind = self.collider[0]
        if kind == "circle":
            collider = {"type": "CircleCollider2D", "radius": num(self.collider[1]), "offset": [num(-w / 2), 0]}
        else:
            (cx, cy), (cw, ch) = self.collider[1], self.collider[2]
            collider = {"type": "BoxCollider2D", "offset": [num(cx - w / 2), num(cy)], "size": [num(cw), num(ch)]}
        shapes = ([self.halo_shape()] if super_look else []) + self.shapes
        look = {"name": "Look", "rect": rect((0, 0), (0, 0), anchor=(0, 0), anchor_max=(1, 1)),
                "components": [], "children": picture_objects(shapes)}
        name = self.name + ("Super" if super_look else "")
        return with_solver_cap({"root": {
            "name": name,
            "rect": rect((0, 0), (w, h), pivot=(1, 0.5)),
            "components": [
                {"type": "Rigidbody2D", "bodyType": 0, "simulated": False, "gravityScale": 1, "mass": self.mass,
                 "angularDrag": 2, "isBullet": True},
                collider,
                {"type": "FixedJoint2D", "enabled": False},
                {"type": "AudioSource", "playOnAwake": False, "volume": 0.4},
                {"type": "ArrowController", "weaponID": 0, "arrowFixedIsTrigger": True, "forceFixed": False,
                 "alwaysMaxPiercing": False, "sharpness": self.sharpness, "piercing": self.piercing,
                 "lifeTime": 10, "destroyDelay": 5, "ignoreTags": [], "collidableTags": [],
                 "refixPosition": True, "torqueScale": self.torque,
                 "damage": num(self.damage * (2 if super_look else 1)), "arrowFixedDamageSound": None,
                 "gravityScale": 1},
            ],
            "children": [look]}})


# Launch speed (world units per second) up to which a shot's solver may go. A computer archer
# shoots a level rival almost flat, so reaching the far end of the field takes about 3000; the
# arrow has the same cap.
SOLVER_CAP = 3000


def with_solver_cap(template):
    for c in template["root"]["components"]:
        if c["type"] == "ArrowController":
            c["maxForce"] = SOLVER_CAP
    return template


class Thrown:
    """A weapon look of a thrower: one held weapon per spawn point, fanned by the angle offsets
    about the hand, optionally with a halo (the super look)."""
    HAND = FORE + 2.0   # the grip's distance along the throwing forearm

    def __init__(self, look, throwable, halo=False, prefab=None):
        self.look, self.throwable, self.halo, self.prefab = look, throwable, halo, prefab

    def parts(self, spawns, prefab):
        t = self.throwable
        w, h = t.size
        parts = []
        for i, offset in enumerate(spawns):
            centre = add((self.HAND, 0.0), rot((w / 2 - t.grip, 0.0), offset))
            name = "ThrowPoint" if len(spawns) == 1 else f"ThrowPoint{i}"
            shapes = ([t.halo_shape()] if self.halo else []) + t.shapes
            parts.append((name, obj(name, rect(centre, (w, h), rotation=offset),
                                    [{"type": "WeaponGenerator", "angleOffset": num(offset),
                                      "arrowPrefab": {"asset": self.prefab or prefab}},
                                     breakout(t.name)],
                                    picture_objects(shapes)), {}))
        return parts


STEEL, STEEL_DARK, WOOD, WOOD_DARK = "#C9D3D9", "#7D8A92", "#A0683A", "#6B4423"

# The head sits on the handle's front end with its curved edge facing up.
AXE = Throwable("Axe", (54, 30), [
    shape("Handle", (-3, -8), (48, 6), WOOD, "capsule"),
    shape("Blade", (15, 3), (24, 28), STEEL, "axehead", 90),
    shape("Shine", (15, 10), (16, 3), "#F4F8FA", "capsule"),
    shape("Poll", (15, -7), (14, 9), STEEL_DARK, "roundrect"),
], grip=5, damage=50, collider=("box", (8, -2), (38, 18)), sharpness=1.5, piercing=0.25, mass=0.25, scale=1.3)

KNIFE = Throwable("Knife", (46, 10), [
    shape("Handle", (-15, 0), (16, 7), "#3A2A20", "capsule"),
    shape("Rivet", (-15, 0), (3, 3), "#D7B56D", "disc"),
    shape("Guard", (-6, 0), (3, 11), "#8E99A0", "capsule", 0),
    shape("Blade", (9, 0), (28, 8), "#E6ECEF", "blade"),
], grip=6, damage=35, collider=("box", (3, 0), (40, 5)), sharpness=2.0, piercing=0.3, mass=0.08, scale=1.3)

TENNIS = Throwable("Tenis", (18, 18), [
    shape("Ball", (0, 0), (18, 18), "#CDEB3B", "disc"),
    shape("Seam", (0, 0), (18, 18), "#FFFFFF", "seam"),
    shape("Shine", (-3, 4), (6, 4), "#FFFFFF80", "disc"),
], grip=4, damage=30, collider=("circle", 8.5), sharpness=12.0, piercing=0.05, mass=0.06, torque=40, scale=1.3)

SPEAR = Throwable("Spear", (96, 10), [
    shape("Shaft", (-6, 0), (82, 4), "#B08A5A", "capsule"),
    shape("Butt", (-45, 0), (6, 5), "#5B4A3A", "capsule"),
    shape("Socket", (31, 0), (8, 6), STEEL_DARK, "capsule"),
    shape("Tassel", (28, -4), (8, 5), "#D8342C", "triangle", -150),
    shape("Tip", (41, 0), (16, 10), STEEL, "triangle"),
], grip=40, damage=60, collider=("box", (2, 0), (92, 4)), sharpness=2.5, piercing=0.25, mass=0.2)

GRENADE = Throwable("Grenade", (22, 22), [
    shape("Body", (-1, -1), (20, 20), "#4F6B2F", "disc"),
    shape("Groove", (-1, -1), (3, 19), "#33461E", "capsule", 90),
    shape("Groove2", (-1, -1), (19, 3), "#33461E", "capsule"),
    shape("Cap", (-1, 9), (8, 5), "#8F969B", "roundrect"),
    shape("Lever", (3, 8), (11, 3), "#B9C0C4", "capsule", -25),
    shape("Pin", (-6, 11), (6, 6), "#E8C547", "ring"),
    shape("Shine", (-5, 3), (5, 4), "#FFFFFF59", "disc"),
], grip=6, damage=60, collider=("circle", 10), sharpness=10.0, piercing=0.05, mass=0.2, torque=60, scale=1.3)

# The card is so light that the full nose-turning torque overshoots its path and it wobbles by
# tens of degrees in a fast throw, glancing off whatever it meets; a fifth of it keeps it on its
# path like the knife.
CARD = Throwable("MagicCard", (30, 22), [
    shape("Face", (0, 0), (30, 22), "#FBFBF7", "roundrect"),
    shape("Border", (0, 0), (26, 18), "#7B2FBF", "roundframe"),
    shape("Pip", (3, 0), (9, 9), "#C62828", "disc"),
    shape("PipTop", (-1, 0), (7, 9), "#C62828", "triangle", 180),
    shape("Star", (-8, 4), (4, 4), "#E8C547", "disc"),
], grip=3, damage=30, collider=("box", (0, 0), (30, 4)), sharpness=2.0, piercing=0.3, mass=0.03, torque=30,
              scale=1.3)

BRICK = Throwable("Brick", (36, 18), [
    shape("Body", (0, 0), (36, 18), "#B33A2A", "roundrect"),
    shape("Top", (0, 5), (34, 5), "#D0573F", "roundrect"),
    shape("Hole", (-10, -1), (5, 5), "#6E1E14", "disc"),
    shape("Hole2", (0, -1), (5, 5), "#6E1E14", "disc"),
    shape("Hole3", (10, -1), (5, 5), "#6E1E14", "disc"),
], grip=6, damage=45, collider=("box", (0, 0), (36, 16)), sharpness=4.0, piercing=0.05, mass=0.3, torque=80, scale=1.3)

BOTTLE = Throwable("Bottle", (44, 16), [
    shape("Body", (-7, 0), (28, 16), "#2E8B3E", "capsule"),
    shape("Shoulder", (8, 0), (8, 12), "#2E8B3E", "disc"),
    shape("Neck", (14, 0), (14, 6), "#2E8B3E", "capsule"),
    shape("Cap", (20, 0), (5, 7), "#E0A526", "roundrect"),
    shape("Label", (-7, 0), (12, 15), "#F3E7C9", "roundrect"),
    shape("Shine", (-6, 4), (20, 3), "#FFFFFF66", "capsule"),
], grip=10, damage=35, collider=("box", (0, 0), (42, 10)), sharpness=3.0, piercing=0.08, mass=0.15, torque=80, scale=1.3)

SHOVEL = Throwable("Shovel", (76, 22), [
    shape("Shaft", (-8, 0), (56, 5), WOOD, "capsule"),
    shape("Grip", (-36, 0), (4, 16), WOOD_DARK, "capsule", 90),
    shape("Collar", (21, 0), (8, 7), STEEL_DARK, "roundrect"),
    shape("Blade", (30, 0), (22, 20), "#9AA8B0", "spade"),
    shape("Shine", (29, 4), (10, 3), "#FFFFFF73", "capsule"),
], grip=28, damage=55, collider=("box", (14, 0), (48, 10)), sharpness=1.5, piercing=0.2, mass=0.3, torque=120)

# The giant character's skill weapon: a boulder it heaves with one hand.
BOULDER = Throwable("Boulder", (38, 34), [
    shape("Rock", (0, 0), (38, 34), "#7A6E62", "disc"),
    shape("Light", (-5, 6), (20, 14), "#978A7C", "disc"),
    shape("Crack", (6, -4), (14, 3), "#4E453D", "capsule", 30),
    shape("Moss", (-9, -10), (12, 7), "#5E8C3A", "disc"),
], grip=8, damage=80, collider=("circle", 16), sharpness=6.0, piercing=0.05, mass=0.6, torque=40)



# Hits and sizes as a player meets them. A weapon's damage follows the shop's damage bar, so a
# body hit takes a clear part of a fresh fighter's 100 health (two to three hits kill) and a
# headshot (three times the damage) always kills. The pictures are enlarged to read on a phone
# at 1280 x 720; the bodies' masses stay as they are, so the flights do not change.
def damage_for_bar(bar):
    return 25 + 50 * bar


def enlarge(t, k):
    t.size = (t.size[0] * k, t.size[1] * k)
    t.shapes = [(n, (p[0] * k, p[1] * k), (sz[0] * k, sz[1] * k), c, sp, r) for n, p, sz, c, sp, r in t.shapes]
    t.grip *= k
    t.halo = (t.halo[0] * k, t.halo[1] * k)
    if t.collider[0] == "circle":
        t.collider = ("circle", t.collider[1] * k)
    else:
        t.collider = ("box", (t.collider[1][0] * k, t.collider[1][1] * k), (t.collider[2][0] * k, t.collider[2][1] * k))


# (projectile, the shop's damage bar, picture enlargement)
for _t, _bar, _k in ((AXE, 0.5, 1.15), (KNIFE, 0.5, 1.3), (TENNIS, 0.2, 1.4), (SPEAR, 0.3, 1.25),
                     (GRENADE, 1.0, 1.3), (CARD, 0.4, 1.2), (BRICK, 0.6, 1.2), (BOTTLE, 0.3, 1.2),
                     (SHOVEL, 0.6, 1.25)):
    _t.damage = damage_for_bar(_bar)
    enlarge(_t, _k)
ARROW_DAMAGE = damage_for_bar(0.3)  # the bow's; the arrow template is written by hand


def thrower(template, throwable, loading, super_count=0, shot_length=0.35):
    """A thrower's WEAPONS entry. super_count > 1: the super look holds that many (a bigger
    volley); otherwise the super look is one glowing weapon whose projectile deals double."""
    n = throwable.name
    if super_count > 1:
        spread = 7.0
        offsets = [spread * (i - (super_count - 1) / 2) for i in range(super_count)]
        super_look = (1, Thrown(n + "Super", throwable, halo=True), offsets)
    else:
        super_look = (1, Thrown(n + "Super", throwable, halo=True, prefab=f"Projectiles/{n}Super"), [0.0])
    return {
        "template": template,
        "kind": "throw",
        "clips": f"Stickman/{n}",
        "hand": "R_Wrist_HHHAND",
        "projectile": f"Projectiles/{n}",
        "throwable": throwable,
        "superProjectile": super_count <= 1,
        "arrowLoadingTime": loading,
        # The weapon leaves the hand at this share of the "Shot" clip (the arm points along the
        # aim from RELEASE to HOLD of it).
        "delayShot": 0.8,
        "destroyDelay": 3.0,
        "shotLength": shot_length,
        "looks": [(0, Thrown(n + "Normal", throwable), [0.0]), super_look],
    }


# ---------------------------------------------------------------------------------------------
# Weapons. A look is (identifier, builder, spawn angle offsets); the parts of all looks hang in
# one "Weapon" object (WeaponRegister 0) below the hand bone.

WEAPONS = [
    {
        "template": "StickmanArcher",
        "clips": "Stickman/Bow",
        "hand": "R_Wrist_HHHAND",
        "projectile": "Projectiles/Arrow",
        "arrowLoadingTime": 0.3,
        "delayShot": 1.0,
        "destroyDelay": 3.0,
        "shotLength": 0.3,
        "looks": [
            (0, Bow("BowNormal", stave="#B07440", grip="#5C3A1E", string="#F0F0F0"), [0.0]),
            (1, Bow("BowSuper", stave="#40D8FF", grip="#1B5E8C", string="#FFF3A0", glow="#40D8FF55"),
             [-6.0, 0.0, 6.0]),
        ],
    },
    # Reload times follow the shop's delay labels.
    thrower("StickmanAxe", AXE, 0.35),
    thrower("StickmanKnife", KNIFE, 0.25, super_count=2, shot_length=0.3),
    thrower("StickmanTenis", TENNIS, 0.12, shot_length=0.3),
    thrower("StickmanSpear", SPEAR, 0.15, shot_length=0.4),
    thrower("StickmanGrenade", GRENADE, 0.5, super_count=3),
    thrower("StickmanMagicCard", CARD, 0.25, super_count=3, shot_length=0.3),
    thrower("StickmanBrick", BRICK, 0.3),
    thrower("StickmanBottle", BOTTLE, 0.2),
    thrower("StickmanShovel", SHOVEL, 0.4, shot_length=0.4),
]


def weapon_parts(weapon):
    """The weapon object and, per look part, (path from the body, {property: fn(draw)})."""
    hand_path = PATHS[weapon["hand"]]
    looks, animated = [], []
    for identifier, look, spawns in weapon["looks"]:
        parts = look.parts(spawns, weapon["projectile"])
        if isinstance(look, Bow):
            # The bow itself flies off; a thrower's held weapons break out one by one.
            looks.append(obj(look.look, look.look_rect(),
                             [{"type": "WeaponIdentifier", "identifier": identifier}, breakout(look.look)],
                             [look.anchored(o) for _, o, _ in parts], active=identifier == 0))
        else:
            looks.append(obj(look.look, rect(), [{"type": "WeaponIdentifier", "identifier": identifier}],
                             [o for _, o, _ in parts], active=identifier == 0))
        for name, _, props in parts:
            if props:
                animated.append((f"{hand_path}/Weapon/{look.look}/{name}", props))
    weapon_obj = obj("Weapon", rect(), [{"type": "WeaponRegister", "Identity": 0}], looks)
    return weapon_obj, animated


def nock_target(weapon, p):
    """The string's nock in Hand_HHHAND's frame (the normal look's bow sets the draw hand)."""
    bow = weapon["looks"][0][1]
    return bow_hand_to_hand_frame((bow.nock_x(p), 0.0))


# ---------------------------------------------------------------------------------------------
# Clips

DRAW_STEPS = [i / 8 for i in range(9)]


def rest_value(prop, name):
    """The template's value of a bone property (clips mix towards it)."""
    if prop == "localRotation.z":
        return rest_turn(name)
    if prop == "anchoredPosition.y" and name == "Pelvis_BBB":
        return rig.HIP_Y
    raise ValueError(prop)


def bone_rot(clip, name, fn, times, smooth=True):
    rest = rest_turn(name)
    clip.sampled(PATHS[name], "localRotation.z", lambda t: fn(t) + 360 * round((rest - fn(t)) / 360), times, smooth)


# The throw: "Pulling" winds the throwing arm back over the shoulder (the off hand reaching
# towards the target), "Shot" swings it forward over the top; from RELEASE to HOLD of the clip
# the arm points along the aim, and the weapon leaves at delayShot (between the two).
WOUND = {"R_Arm_HHHAND": 178.0, "R_Wrist_HHHAND": -70.0, "L_Arm_HHHAND": -10.0, "L_Wrist_HHHAND": 0.0,
         "BackBone_BBB": 8.0}
UNWOUND = {"R_Arm_HHHAND": 0.0, "R_Wrist_HHHAND": BOW_ELBOW, "L_Arm_HHHAND": -60.0, "L_Wrist_HHHAND": -20.0,
           "BackBone_BBB": 0.0}
RELEASE, HOLD = 0.7, 0.9


def smooth(t):
    return t * t * (3 - 2 * t)


def throw_clips(weapon, clips):
    pulling = Clip(1.0, "ClampForever")
    for name in WOUND:
        a, b = UNWOUND[name], WOUND[name]
        bone_rot(pulling, name, lambda t, a=a, b=b: lerp(a, b, smooth(t)), DRAW_STEPS)
    clips["Pulling"] = pulling

    length = weapon["shotLength"]
    shot = Clip(length, "Once")
    follow = {"R_Arm_HHHAND": -35.0, "R_Wrist_HHHAND": 20.0, "L_Arm_HHHAND": -75.0, "L_Wrist_HHHAND": -25.0,
              "BackBone_BBB": -6.0}
    middle = {"R_Arm_HHHAND": 100.0, "R_Wrist_HHHAND": -40.0}
    for name in WOUND:
        keys = [(0, WOUND[name])]
        if name in middle:
            keys.append((0.35 * length, middle[name]))
        keys += [(RELEASE * length, UNWOUND[name] if name.startswith("R_") or name == "BackBone_BBB"
                  else lerp(WOUND[name], follow[name], 0.7)),
                 (HOLD * length, UNWOUND[name] if name.startswith("R_") or name == "BackBone_BBB"
                  else follow[name]),
                 (length, follow[name])]
        rest = rest_turn(name)
        shot.keys(PATHS[name], "localRotation.z", [(t, v + 360 * round((rest - v) / 360)) for t, v in keys])
    clips["Shot"] = shot


def make_clips(weapon):
    _, animated = weapon_parts(weapon)
    clips = {}
    throw = weapon.get("kind") == "throw"

    # Bowing: posed by normalised time, 0 aims at AIM_MIN, 1 at AIM_MAX.
    bowing = Clip(1.0, "ClampForever")
    times = [i / 10 for i in range(11)]
    # A thrower's arm bend belongs to the throw clips; the aim turns the arm's root only.
    aimed = ("Shoulder_BBB", "Hand_HHHAND") if throw else ("Shoulder_BBB", "Hand_HHHAND", "R_Arm_HHHAND",
                                                           "R_Wrist_HHHAND")
    for name in aimed:
        bone_rot(bowing, name, lambda t, n=name: aim_pose(lerp(AIM_MIN, AIM_MAX, t))[n], times)
    clips["Bowing"] = bowing
    if throw:
        throw_clips(weapon, clips)
        common_clips(clips, animated)
        return clips

    # Pulling: the draw hand follows the string back, the stave bends, the arrow slides back.
    pulling = Clip(1.0, "ClampForever")
    for name in ("L_Arm_HHHAND", "L_Wrist_HHHAND"):
        bone_rot(pulling, name, lambda t, n=name: draw_arm(nock_target(weapon, t))[n], DRAW_STEPS)
    for path, props in animated:
        for prop, fn in props.items():
            pulling.sampled(path, prop, fn, DRAW_STEPS)
    clips["Pulling"] = pulling

    # Shot: the last of the draw, the release (string and arrow snap forward, the stave springs
    # back past its rest and settles) and the draw hand's follow-through. The projectile leaves
    # at the clip's end from where the nocked arrow stands then.
    length = weapon["shotLength"]
    shot = Clip(length, "Once")
    release = 0.72 * length
    snap = 0.86 * length
    draw_at = [(0, 1.0), (release, 1.0), (snap, -0.5), (0.93 * length, 0.15), (length, 0.0)]
    for path, props in animated:
        for prop, fn in props.items():
            shot.keys(path, prop, [(t, fn(p)) for t, p in draw_at])
    follow = draw_arm(add(nock_target(weapon, 1.0), (-10, 5)))
    full = draw_arm(nock_target(weapon, 1.0))
    for name in ("L_Arm_HHHAND", "L_Wrist_HHHAND"):
        bone_rot(shot, name, lambda t, n=name: full[n] if t <= release else follow[n],
                 [0, release, snap, length], smooth=False)
    clips["Shot"] = shot
    common_clips(clips, animated)
    return clips


def common_clips(clips, animated):
    """The clips every weapon shares: hit flinch, walks and the idle that holds the rest pose."""
    # beHit: the back and the head flinch away from the hit and come back.
    behit = Clip(0.3, "Once")
    behit.keys(PATHS["BackBone_BBB"], "localRotation.z", [(0, 0), (0.06, 9), (0.3, 0)])
    behit.keys(PATHS["Neck_HHH"], "localRotation.z", [(0, 0), (0.08, 16), (0.3, 0)])
    clips["beHit"] = behit

    # Walks: a leg cycle over 0.6 s; the change from the rest pose is scaled up by 1 / weight.
    period = 0.6
    gain = 1.0 / WALK_WEIGHT
    steps = [period * i / 8 for i in range(9)]

    def walk(direction):
        c = Clip(period, "Loop")
        for name, phase in (("L_Femoral_LLL", 0.0), ("R_Femoral_LLL", math.pi)):
            def thigh(t, phase=phase):
                return rest_turn(name) + gain * 20 * math.sin(direction * 2 * math.pi * t / period + phase)
            def knee(t, phase=phase):
                return -gain * (4 + 20 * max(0.0, math.cos(direction * 2 * math.pi * t / period + phase)))
            c.sampled(PATHS[name], "localRotation.z", thigh, steps)
            c.sampled(PATHS[name.replace("Femoral", "Leg")], "localRotation.z", knee, steps)
        c.sampled(PATHS["Pelvis_BBB"], "anchoredPosition.y",
                  lambda t: rig.HIP_Y - gain * 2.5 * abs(math.cos(2 * math.pi * t / period)), steps)
        return c

    clips["WalkToWard"] = walk(1)
    clips["WalkBackWard"] = walk(-1)
    stop = Clip(0.25, "Once")
    stop.keys(PATHS["Pelvis_BBB"], "anchoredPosition.y",
              [(0, rig.HIP_Y), (0.1, rig.HIP_Y - gain * 2.5), (0.25, rig.HIP_Y)])
    for name in ("L_Femoral_LLL", "L_Leg_LLL", "R_Femoral_LLL", "R_Leg_LLL"):
        stop.keys(PATHS[name], "localRotation.z", [(0, rest_turn(name)), (0.25, rest_turn(name))])
    clips["WalkStop"] = stop

    # Idle: breathing, and the rest pose for everything else the clips move. At weight 0.1 a
    # curve shows a tenth of its change from the rest value.
    idle = Clip(2.4, "Loop")
    gain = 1.0 / IDLE_WEIGHT

    def breathe(path, prop, rest, change):
        idle.keys(path, prop, [(0, rest), (1.2, rest + gain * change), (2.4, rest)])

    breathe(PATHS["Pelvis_BBB"], "anchoredPosition.y", rig.HIP_Y, -1.0)
    breathe(PATHS["BackBone_BBB"], "localRotation.z", 0, 1.5)
    breathe(PATHS["Neck_HHH"], "localRotation.z", 0, -1.5)
    breathe(PATHS["Shoulder_BBB"], "localRotation.z", 0, -1.0)
    breathe(PATHS["Hand_HHHAND"], "localRotation.z", rest_turn("Hand_HHHAND"), 1.0)
    for name in ("R_Arm_HHHAND", "R_Wrist_HHHAND", "L_Arm_HHHAND", "L_Wrist_HHHAND",
                 "L_Femoral_LLL", "L_Leg_LLL", "R_Femoral_LLL", "R_Leg_LLL"):
        idle.keys(PATHS[name], "localRotation.z", [(0, rest_turn(name)), (2.4, rest_turn(name))])
    for path, props in animated:
        for prop, fn in props.items():
            v = fn(0.0)
            idle.keys(path, prop, [(0, v), (2.4, v)])
    clips["Idle"] = idle


CLIP_ORDER = ["Idle", "Bowing", "Pulling", "Shot", "beHit", "WalkToWard", "WalkBackWard", "WalkStop"]


# ---------------------------------------------------------------------------------------------
# The fighter template

def health_bar(maximum_health=100):
    """Above the head: a dark frame, a dark track and the red fill "Top" scaled from the left."""
    width, height, border = 70, 10, 2
    inner = (width - 2 * border, height - 2 * border)
    return obj("Health", rect((0, 26), (width, height), anchor=(0.5, 1)),
               [{"type": "HealthController", "maximumHealth": num(maximum_health)}, image("#1A1A1A")],
               [obj("Track", rect((border, 0), inner, anchor=(0, 0.5), pivot=(0, 0.5)), [image("#4A1212")]),
                obj("Top", rect((border, 0), inner, anchor=(0, 0.5), pivot=(0, 0.5)), [image("#E53935")]),
                obj("Shine", rect((border, 1.5), (inner[0], 1.5), anchor=(0, 0.5), pivot=(0, 0.5)),
                    [image("#FFFFFF40")])])


def on_layer(o):
    o["layer"] = LAYER
    for c in o.get("children", []):
        on_layer(c)
    return o


def find(o, name):
    """The first object named `name` in the tree `o` (depth first), or None."""
    if o.get("name") == name:
        return o
    for c in o.get("children", []):
        f = find(c, name)
        if f:
            return f
    return None


def make_fighter(weapon, name=None, maximum_health=100):
    body_rig = rig.build_rig()["root"]
    body = body_rig["children"][0]
    folder = weapon["clips"]
    body["components"] = [
        {"type": "StickmanStartGenerator"},
        {"type": "Animation", "clip": {"asset": f"{folder}/Idle"},
         "clips": [{"asset": f"{folder}/{n}"} for n in CLIP_ORDER], "playAutomatically": True},
        {"type": "StickmanArcherController", "arrowLoadingTime": weapon["arrowLoadingTime"],
         "delayShot": weapon["delayShot"], "destroyDelay": weapon["destroyDelay"]},
    ]

    # The weapon hangs in the hand bone, beside its limb image.
    weapon_obj, _ = weapon_parts(weapon)

    find(body, weapon["hand"])["children"].append(weapon_obj)

    root = {
        "name": name or weapon["template"],
        "rect": rect((0, 0), (100, 180), pivot=(0.5, 0)),
        "components": [{"type": "StickmanArcherCharacter", "destroyDelay": weapon["destroyDelay"],
                        "x2DamageName": ["Head_HHH"]}],
        # The bar after the body: it is drawn over a raised bow or a flinching head.
        "children": [body, health_bar(maximum_health)],
    }
    root["children"].append(skill_indicator())
    return {"root": on_layer(root)}


def skill_indicator():
    """The skill's loading indicator over the fighter (make_effects.py describes it)."""
    import make_effects  # noqa: E402  (it builds on this file)
    return make_effects.skill_indicator()


# ---------------------------------------------------------------------------------------------
# Effects

def blood():
    return {"root": obj("Blood", rect((0, 0), (10, 10)),
                        [{"type": "BloodController", "duration": 0.12, "lifeTime": 0.6, "rateOverTimeScale": 1}],
                        [obj("BloodParticleSystem", rect((0, 0), (4, 4), rotation=-90),
                             [{"type": "ParticleSystem",
                               "main": {"duration": 0.12, "loop": False, "startLifetime": 0.6, "startSpeed": 240,
                                        "startSize": 7, "startColor": "#A10E10", "playOnAwake": False,
                                        "maxParticles": 200, "gravityModifier": 80, "coneAngle": 30},
                               "emission": {"enabled": True, "rateOverTime": 320}}])])}


def fade(clip, path, start, end, alpha=1.0):
    clip.keys(path, "color.a", [(0, alpha), (start, alpha), (end, 0)])


def headshot_tip():
    """A red badge with "HEADSHOT" that pops, rises and fades; its clip's last event removes it
    (Popup.fullyDestroy, the one-use end of our animated objects)."""
    clip = Clip(1.1, "Once")
    clip.keys("Badge", "localScale.x", [(0, 0.4), (0.12, 1.15), (0.2, 1)])
    clip.keys("Badge", "localScale.y", [(0, 0.4), (0.12, 1.15), (0.2, 1)])
    # It starts above the head's height, clear of a raised bow or arm beside it, and rises.
    clip.keys("Badge", "anchoredPosition.y", [(0, 30, 0, 60), (1.1, 80, 30, 30)])
    fade(clip, "Badge", 0.7, 1.1, 0.9)
    fade(clip, "Badge/Label", 0.7, 1.1)
    fade(clip, "Badge/Edge", 0.7, 1.1)
    clip.event(1.1, "fullyDestroy")
    write_json("Effects/HeadshotTip.anim.json", clip.json())
    badge = obj("Badge", rect((0, 0), (118, 28), pivot=(0.5, 0)), [image("#B3141AE6", None)],
                [obj("Edge", rect((0, 0), (118, 3), anchor=(0.5, 0), pivot=(0.5, 0)), [image("#FFD23F")]),
                 obj("Label", rect((0, 2), (118, 26)), [text("HEADSHOT", 18, "#FFF4C2")])])
    return {"root": obj("HeadshotTip", rect((0, 0), (118, 28), pivot=(0.5, 0)),
                        [{"type": "Animation", "clip": {"asset": "Effects/HeadshotTip"}, "playAutomatically": True},
                         {"type": "Popup"}],
                        [badge])}


def health_up():
    """A green "+" on a soft disc that rises and fades (the fighter removes it after 5 s)."""
    clip = Clip(1.2, "Once")
    clip.keys("Plus", "anchoredPosition.y", [(0, 0, 0, 70), (1.2, 60, 20, 20)])
    clip.keys("Plus", "localScale.x", [(0, 0.5), (0.15, 1.2), (0.25, 1)])
    clip.keys("Plus", "localScale.y", [(0, 0.5), (0.15, 1.2), (0.25, 1)])
    for path, a in (("Plus/Glow", 0.35), ("Plus/Bar", 1), ("Plus/Stem", 1)):
        fade(clip, path, 0.7, 1.2, a)
    write_json("Effects/HealthUp.anim.json", clip.json())
    green = "#3DDC5A"
    plus = obj("Plus", rect((0, 0), (36, 36), pivot=(0.5, 0)), [],
               [obj("Glow", rect((0, 0), (44, 44)), [image("#3DDC5A59", "stickround")]),
                obj("Bar", rect((0, 0), (32, 10)), [image(green, "stick")]),
                obj("Stem", rect((0, 0), (32, 10), rotation=90), [image(green, "stick")])])
    return {"root": obj("HealthUpAnimation", rect((0, 0), (36, 36), pivot=(0.5, 0)),
                        [{"type": "Animation", "clip": {"asset": "Effects/HealthUp"}, "playAutomatically": True}],
                        [plus])}


def shield():
    """A translucent blue bubble around the fighter; fades out when "show" goes false."""
    pop = Clip(0.2, "Once")
    pop.keys("", "localScale.x", [(0, 0.6), (0.14, 1.06), (0.2, 1)])
    pop.keys("", "localScale.y", [(0, 0.6), (0.14, 1.06), (0.2, 1)])
    shine = Clip(1.6, "Loop")
    shine.keys("Bubble", "color.a", [(0, 0.22), (0.8, 0.32), (1.6, 0.22)])
    shine.keys("Ring", "color.a", [(0, 0.85), (0.8, 0.6), (1.6, 0.85)])
    hide = Clip(0.6, "Once")
    hide.keys("Bubble", "color.a", [(0, 0.25), (0.6, 0)])
    hide.keys("Ring", "color.a", [(0, 0.8), (0.1, 0.2), (0.2, 0.8), (0.3, 0.2), (0.6, 0)])
    hide.keys("Highlight", "color.a", [(0, 0.5), (0.6, 0)])
    write_json("Effects/ShieldShow.anim.json", pop.json())
    write_json("Effects/ShieldIdle.anim.json", shine.json())
    write_json("Effects/ShieldHide.anim.json", hide.json())
    write_json("Effects/Shield.controller.json", {
        "parameters": [{"name": "show", "type": "Bool", "default": True}],
        "states": [{"name": "show", "clip": "Effects/ShieldShow"}, {"name": "shown", "clip": "Effects/ShieldIdle"},
                   {"name": "hide", "clip": "Effects/ShieldHide"}],
        "defaultState": "show",
        "transitions": [{"from": "show", "to": "shown", "hasExitTime": True, "exitTime": 1},
                        {"from": "any", "to": "hide", "conditions": [{"param": "show", "mode": "IfNot"}]},
                        {"from": "hide", "to": "show", "conditions": [{"param": "show", "mode": "If"}]}]})
    size = 220
    # Anchored at the fighter's feet and rising from there, so the bubble stands on the ground
    # and still covers the health bar above the head.
    return {"root": obj("shield", rect((0, 0), (size, size), anchor=(0.5, 0), pivot=(0.5, 0)),
                        [{"type": "Rigidbody2D", "bodyType": 1, "gravityScale": 0},
                         {"type": "CircleCollider2D", "radius": size / 2, "offset": [0, size / 2]},
                         {"type": "Animator", "controller": {"asset": "Effects/Shield"}},
                         {"type": "ShieldController"}],
                        [obj("Bubble", rect((0, 0), (size, size)), [image("#4FC3FF40", "stickround")]),
                         obj("Ring", rect((0, 0), (size, size)), [image("#8FDBFFD9", "ring")]),
                         obj("Highlight", rect((-size * 0.22, size * 0.22), (size * 0.22, size * 0.1), rotation=45),
                             [image("#FFFFFF80", "stickround")])],
                        tag="Shield")}


def freeze():
    """A block of ice over the fighter: translucent blue, a light rim and two glints."""
    w, h = 116, 198
    rim = "#E6FAFFCC"
    return {"root": obj("freeze", rect((0, -4), (w, h), anchor=(0.5, 0), pivot=(0.5, 0)),
                        [{"type": "FreezeElement"}, image("#8FDCFF73")],
                        [obj("RimTop", rect((0, 0), (w, 3), anchor=(0.5, 1), pivot=(0.5, 1)), [image(rim)]),
                         obj("RimBottom", rect((0, 0), (w, 3), anchor=(0.5, 0), pivot=(0.5, 0)), [image(rim)]),
                         obj("RimLeft", rect((0, 0), (3, h), anchor=(0, 0.5), pivot=(0, 0.5)), [image(rim)]),
                         obj("RimRight", rect((0, 0), (3, h), anchor=(1, 0.5), pivot=(1, 0.5)), [image(rim)]),
                         obj("Glint", rect((-24, 50), (60, 5), rotation=60), [image("#FFFFFFA6", "stick")]),
                         obj("Glint2", rect((-8, 38), (30, 4), rotation=60), [image("#FFFFFF80", "stick")]),
                         obj("Crack", rect((26, -40), (44, 2), rotation=-35), [image("#FFFFFF66")])])}


# ---------------------------------------------------------------------------------------------
# Field items: a coloured disc with a white rim and a symbol, a trigger circle, and a body that
# sinks slowly through the field (little gravity, much drag).

ITEM_SIZE = 56


def item(name, color, symbol, extra=()):
    s = ITEM_SIZE
    return {"root": obj(name, rect((0, 0), (s, s)),
                        [{"type": "Rigidbody2D", "bodyType": 0, "gravityScale": 0.1, "linearDrag": 2,
                          "angularDrag": 5, "constraints": 4},
                         {"type": "CircleCollider2D", "isTrigger": True, "radius": s / 2},
                         *extra],
                        [obj("Rim", rect((0, 0), (s, s)), [image("#FFFFFF", "stickround")]),
                         obj("Disc", rect((0, 0), (s - 8, s - 8)), [image(color, "stickround")]),
                         obj("Shade", rect((0, -s * 0.12), (s - 14, (s - 14) * 0.55)), [image("#00000026", "stickround")]),
                         *symbol])}


def bar(name, pos, size, color="#FFFFFF", rotation=0, sprite="stick"):
    return obj(name, rect(pos, size, rotation=rotation), [image(color, sprite)])


def items():
    plus = [bar("Bar", (0, 0), (28, 9)), bar("Stem", (0, 0), (28, 9), rotation=90)]
    shield_icon = [obj("Ring", rect((0, 0), (30, 30)), [image("#FFFFFF", "ring")]),
                   obj("Core", rect((0, 0), (12, 12)), [image("#FFFFFF", "stickround")])]
    flake = [bar(f"Spoke{i}", (0, 0), (30, 4), rotation=60 * i) for i in range(3)]
    flake += [bar(f"Tip{i}", rot((11, 0), 60 * i + 30 * 0), (7, 3), rotation=60 * i + 90) for i in range(6)]
    arrow = [bar("Shaft", (-2, 0), (30, 4), rotation=35),
             obj("Head", rect(rot((12, 0), 35), (11, 11), rotation=35), [image("#FFFFFF", "triangle")]),
             bar("Feather", add((-2, 0), rot((-13, 0), 35)), (9, 7), "#FFE082", rotation=35),
             obj("Plus", rect((-13, 13), (12, 12)), [text("x3", 12, "#FFFFFF")])]
    play = [obj("Play", rect((2, 0), (22, 22)), [image("#FFFFFF", "triangle")])]
    write_json("Items/ItemHealth.json", item("ItemHealth", "#E53935", plus, [{"type": "HealthItemController",
                                                                              "affectTags": []}]))
    write_json("Items/ItemShield.json", item("ItemShield", "#1E88E5", shield_icon))
    write_json("Items/ItemFreeze.json", item("ItemFreeze", "#4DD0E1", flake))
    write_json("Items/ItemSuperArrow.json", item("ItemSuperArrow", "#FB8C00", arrow))
    write_json("Items/ItemVideo.json", item("ItemVideo", "#8E24AA", play))


# ---------------------------------------------------------------------------------------------
# Sprites

def ring_sprite(size=128, width=0.09):
    c = size / 2.0
    r = c - 1
    w = size * width
    return rig.coverage_image(size, size, lambda x, y: abs(math.hypot(x - c, y - c) - (r - w / 2)) - w / 2)


def triangle_sprite(size=64):
    """Pointing right (+x), so a rotation turns it like an arrow head."""
    pts = [(size * 0.08, size * 0.06), (size * 0.96, size * 0.5), (size * 0.08, size * 0.94)]

    def dist(x, y):
        d = -1e9
        for i in range(3):
            (ax, ay), (bx, by) = pts[i], pts[(i + 1) % 3]
            nx, ny = by - ay, -(bx - ax)
            ln = math.hypot(nx, ny)
            d = max(d, ((x - ax) * nx + (y - ay) * ny) / ln)
        return d

    return rig.coverage_image(size, size, dist)


def polygon_distance(pts):
    """Signed distance to a convex polygon (pixels), corners clockwise on screen."""
    def dist(x, y):
        d = -1e9
        for i in range(len(pts)):
            (ax, ay), (bx, by) = pts[i], pts[(i + 1) % len(pts)]
            nx, ny = by - ay, -(bx - ax)
            ln = math.hypot(nx, ny)
            d = max(d, ((x - ax) * nx + (y - ay) * ny) / ln)
        return d
    return dist


def box_distance(cx, cy, hw, hh, r):
    def dist(x, y):
        qx, qy = abs(x - cx) - (hw - r), abs(y - cy) - (hh - r)
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r
    return dist


def weapon_sprites():
    """White shapes the weapon pictures tint (named apart from the limb sprites)."""
    out = {"capsule": (64, 16, rig.stick_sprite()), "disc": (64, 64, rig.round_sprite())}
    # A blade along +x: straight spine on top, the belly curving up to the point.
    out["blade"] = (64, 16, rig.coverage_image(64, 16, polygon_distance(
        [(0, 2), (50, 2), (63, 6), (58, 9), (44, 13), (0, 14)])))
    # An axe head: narrow where it meets the handle (left), a curved edge on the right.
    trap = polygon_distance([(0, 24), (62, 2), (62, 62), (0, 40)])
    out["axehead"] = (64, 64, rig.coverage_image(
        64, 64, lambda x, y: max(trap(x, y), math.hypot(x + 10, y - 32) - 72)))
    # A shovel blade pointing right.
    spade = polygon_distance([(4, 6), (30, 6), (44, 24), (30, 42), (4, 42)])
    out["spade"] = (48, 48, rig.coverage_image(48, 48, lambda x, y: spade(x, y) - 3))
    out["roundrect"] = (64, 32, rig.coverage_image(64, 32, box_distance(32, 16, 32, 16, 6)))
    outer, inner = box_distance(32, 24, 32, 24, 6), box_distance(32, 24, 28, 20, 3)
    out["roundframe"] = (64, 48, rig.coverage_image(64, 48, lambda x, y: max(outer(x, y), -inner(x, y))))

    # A ball's seam: two arcs bulging towards each other, inside the ball.
    def seam(x, y):
        ball = math.hypot(x - 32, y - 32) - 31
        arcs = min(abs(math.hypot(x + 16, y - 32) - 38) - 2.5, abs(math.hypot(x - 80, y - 32) - 38) - 2.5)
        return max(arcs, ball)
    out["seam"] = (64, 64, rig.coverage_image(64, 64, seam))

    # A soft round halo: alpha falls off from the centre.
    glow = bytearray()
    for y in range(64):
        for x in range(64):
            r = math.hypot(x + 0.5 - 32, y + 0.5 - 32) / 32
            glow += bytes((255, 255, 255, int(round(255 * max(0.0, 1 - r) ** 1.5))))
    out["glow"] = (64, 64, glow)
    return out


def main():
    rig.write_png(os.path.join(RESOURCES, "ring.png"), 128, 128, ring_sprite())
    rig.write_png(os.path.join(RESOURCES, "triangle.png"), 64, 64, triangle_sprite())
    for name, (w, h, px) in weapon_sprites().items():
        rig.write_png(os.path.join(RESOURCES, name + ".png"), w, h, px)
    import make_characters  # noqa: E402  (it builds on this file's fighters)
    for weapon in WEAPONS + make_characters.SKILL_WEAPONS:
        throwable = weapon.get("throwable")
        if not throwable:
            continue
        write_json(f"Projectiles/{throwable.name}.json", throwable.template())
        write_json(dropped_path(throwable.name), throwable.dropped())
        if weapon["superProjectile"]:
            write_json(f"Projectiles/{throwable.name}Super.json", throwable.template(super_look=True))
    for weapon in WEAPONS:
        for _, look, _ in weapon["looks"]:
            if isinstance(look, Bow):
                write_json(dropped_path(look.look), look.dropped())
        write_weapon(weapon)
    write_json("Blood.json", blood())
    write_json("HeadshotTip.json", headshot_tip())
    write_json("HealthUpAnimation.json", health_up())
    write_json("shield.json", shield())
    write_json("freeze.json", freeze())
    items()
    make_characters.main()
    import make_effects  # noqa: E402  (it decorates the projectiles written above)
    make_effects.main()


def write_weapon(weapon):
    """The weapon's clips and both forms of its fighter template."""
    for name, clip in make_clips(weapon).items():
        write_json(f"{weapon['clips']}/{name}.anim.json", clip.json())
    write_json(weapon["template"] + ".json", make_fighter(weapon))
    # The player's form: the same fighter with the dotted trajectory preview below its body.
    write_json(weapon["template"] + "_M.json",
               {"extends": weapon["template"], "add": {"Stickman": [{"template": "Stickman/BowGuide"}]}})


if __name__ == "__main__":
    main()
