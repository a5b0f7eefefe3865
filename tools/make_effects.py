#!/usr/bin/env python3
"""Writes the authored data of the weapons' and skills' effects:

- the skill templates: "Skills/ShotPrefab" (muzzle, projectile and impact particles of the gun
  shot), "Skills/SpiderSilkPrefab" (the flying silk), "Skills/SpiderWebPrefab" (the web picture)
  and "Skills/LazerPrefab" (the beam's line and its two ends);
- the thrown weapons' own behaviour, added to the projectile templates make_fighters.py wrote:
  the grenade's area explosion, the bottle's shatter and the tennis ball's bounce;
- the snowball projectile ("Projectiles/Snowball") and the field explosive ("Items/Boom", its
  object named with "boom");
- the preview of every weapon, "<resourceName> Animation": a stickman throwing the weapon in a
  loop, with the animation events that burst the bottle and the grenade, and real tennis balls.

It also gives make_fighters.py the skill indicator over each fighter (skill_indicator) and
make_characters.py the parts that carry the skill effects (skill_effect_parts).

Run through make_fighters.py (python3 tools/make_fighters.py), which writes the weapons first.
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_fighters as mf  # noqa: E402

obj, rect, image, num = mf.obj, mf.rect, mf.image, mf.num


def particles(name, color, rate, lifetime, speed, size, duration=0.2, loop=False, cone=25.0, gravity=0.0,
              play=False, maximum=300, r=None, active=True):
    return obj(name, r or rect((0, 0), (4, 4)),
               [{"type": "ParticleSystem",
                 "main": {"duration": num(duration), "loop": loop, "startLifetime": num(lifetime),
                          "startSpeed": num(speed), "startSize": num(size), "startColor": color,
                          "playOnAwake": play, "maxParticles": maximum, "gravityModifier": num(gravity),
                          "coneAngle": num(cone)},
                 "emission": {"enabled": True, "rateOverTime": num(rate)}}], active=active)


def ref(path, component):
    return {"ref": path, "component": component}


def bind(target, component, method, arg=None):
    b = {"target": target, "component": component, "method": method}
    if arg is not None:
        b["arg"] = arg
    return b


# ---------------------------------------------------------------------------------------------
# Skill templates

def shot_prefab():
    """A revolver shot: a flash at the muzzle, a streak of hot sparks that flies to the impact
    point, and a puff of sparks there."""
    return {"root": obj("ShotPrefab", rect((0, 0), (10, 10)),
                        [{"type": "AnimateShotController", "duration": 0.12,
                          "MuzzleParticle": ref("Muzzle", "Transform"),
                          "ProjectileParticle": ref("Projectile", "Transform"),
                          "ImpactParticle": ref("Impact", "Transform")}],
                        [particles("Muzzle", "#FFE082", 500, 0.12, 160, 9, duration=0.06, cone=20),
                         particles("Projectile", "#FFF59D", 900, 0.08, 20, 6, duration=1.0, loop=True, cone=180),
                         particles("Impact", "#FFB74D", 600, 0.25, 220, 6, duration=0.08, cone=180, gravity=30)])}


def silk_prefab():
    return {"root": obj("SpiderSilkPrefab", rect((0, 0), (10, 10)),
                        [{"type": "SpiderSilkController", "duration": 0.25, "Silk": ref("Silk", "ParticleSystem")}],
                        [particles("Silk", "#F5F5F5", 700, 0.35, 8, 5, duration=1.0, loop=True, cone=180)])}


def web_prefab():
    """A web over the fighter's body: two crossed strands, a rim and a few rings."""
    size = 130
    strands = [obj(f"Strand{i}", rect((0, 0), (size, 3), rotation=45 * i), [image("#F5F5F5D9", "capsule")])
               for i in range(4)]
    rings = [obj(f"Ring{i}", rect((0, 0), (size * k, size * k)), [image("#FFFFFFB3", "ring")])
             for i, k in enumerate((0.35, 0.7, 1.0))]
    return {"root": obj("SpiderWebPrefab", rect((0, 95), (size, size), anchor=(0.5, 0)), [], strands + rings)}


def lazer_prefab():
    return {"root": obj("LazerPrefab", rect((0, 0), (10, 10)),
                        [{"type": "LineRenderer", "startWidth": 12, "endWidth": 8, "startColor": "#7FF6FFE6",
                          "endColor": "#E0FFFFFF", "useWorldSpace": True},
                         {"type": "LazerController", "LazerStart": ref("LazerStart", "Transform"),
                          "LazerEnd": ref("LazerEnd", "Transform"), "LazerLine": ref("", "LineRenderer")}],
                        [obj("LazerStart", rect((0, 0), (30, 30)), [image("#BFFBFF", "glow")],
                             [particles("Glow", "#7FF6FF", 120, 0.15, 40, 8, duration=1.0, loop=True, cone=180,
                                        play=True)]),
                         obj("LazerEnd", rect((0, 0), (40, 40)), [image("#E0FFFF", "glow")],
                             [particles("Sparks", "#B2FFFF", 300, 0.2, 180, 6, duration=1.0, loop=True, cone=180,
                                        play=True)])],
                        active=False)}


# ---------------------------------------------------------------------------------------------
# The parts of the characters that carry the skill effects (copied onto a fighter that wears the
# character). They sit where the effect leaves the fighter: the hand that throws.

SKILL_EFFECTS = {
    "santa": {"type": "SantaSkillController"},
    "cowboy": {"type": "CowboySkillController", "ShotPrefab": {"asset": "Skills/ShotPrefab"}},
    "spiderman": {"type": "SpidermanSkillController", "SpiderSilkPrefab": {"asset": "Skills/SpiderSilkPrefab"},
                  "SpiderWebPrefab": {"asset": "Skills/SpiderWebPrefab"}, "AudioClip": {"asset": "web"}},
    "ironman": {"type": "IronmanSkillController", "LazerPrefab": {"asset": "Skills/LazerPrefab"}},
}


def skill_effect_parts(cid):
    """{bone: [parts]} for the character `cid`: an invisible point on the throwing forearm."""
    effect = SKILL_EFFECTS.get(cid)
    if not effect:
        return {}
    point = obj("SkillPoint", rect((mf.FORE + 18, 2), (4, 4)), [dict(effect)])
    return {"R_Wrist_HHHAND": [point]}


def skill_indicator():
    """A small clock beside the health bar that fills over the skill's loading time; a fighter
    without a skill removes it when it starts."""
    s = 20
    fill = {"type": "Image", "color": "#FFD54F", "raycastTarget": False, "sprite": {"asset": "disc"},
            "imageType": 3, "fillMethod": 4, "fillOrigin": 2, "fillClockwise": True, "fillAmount": 0}
    return obj("SkillView", rect((50, 26), (s, s), anchor=(0.5, 1)),
               [{"type": "StickmanSkillViewController", "Archer": ref("", "StickmanArcherCharacter"),
                 "TopImage": ref("SkillView/Top", "Image")}],
               [obj("Back", rect((0, 0), (s, s)), [image("#1A1A1AD9", "disc")]),
                obj("Top", rect((0, 0), (s - 4, s - 4)), [fill]),
                obj("Rim", rect((0, 0), (s, s)), [image("#FFFFFFCC", "ring")])])


# ---------------------------------------------------------------------------------------------
# The thrown weapons' own behaviour

EXPLOSION_RADIUS = 110  # world units: the grenade's blast reaches a fighter standing beside the one it hits


def grenade_explosion():
    r = EXPLOSION_RADIUS
    return obj("Explosion", rect((0, 0), (10, 10)), [{"type": "ExplodeBehavior2"}],
               [obj("Physic", rect((0, 0), (0, 0)), [{"type": "CircleCollider2D", "radius": r, "isTrigger": True,
                                                      "enabled": False}]),
                obj("Blast", rect((0, 0), (2 * r, 2 * r)), [image("#FF8F00B3", "glow")]),
                obj("Fire", rect((0, 0), (r, r)), [image("#FFD54F", "glow")]),
                obj("Core", rect((0, 0), (r * 0.45, r * 0.45)), [image("#FFFDE7", "disc")]),
                particles("Debris", "#5D4037", 900, 0.35, 380, 7, duration=0.08, cone=180, gravity=60, play=True),
                particles("Sparks", "#FFB300", 900, 0.25, 300, 5, duration=0.08, cone=180, play=True)],
               active=False)


def bottle_shatter(color):
    return obj("Break", rect((0, 0), (10, 10)), [{"type": "BottleBreakAnimation"}],
               [particles("Shards", color, 700, 0.6, 260, 6, duration=0.08, cone=80, gravity=70, play=True),
                particles("Splash", "#E3F2FDCC", 500, 0.4, 180, 5, duration=0.08, cone=120, gravity=40, play=True)],
               active=False)


def add_effects(template, kind):
    root = template["root"]
    names = {c["name"] for c in root["children"]}
    arrow = next(c for c in root["components"] if c["type"] == "ArrowController")
    if kind == "grenade" and "Explosion" not in names:
        root["children"].append(mf.on_layer(grenade_explosion()))
        arrow["onHit"] = [bind("Explosion", "GameObject", "setActive", True), bind("Look", "GameObject", "setActive", False)]
    elif kind == "bottle" and "Break" not in names:
        root["children"].append(mf.on_layer(bottle_shatter("#2E8B3E")))
        arrow["onHit"] = [bind("Break", "BottleBreakAnimation", "PlayParticle"),
                          bind("Look", "GameObject", "setActive", False)]
    elif kind == "tennis" and not any(c["type"] == "TennisMirror" for c in root["components"]):
        root["components"].append({"type": "TennisMirror"})
        arrow["onHit"] = [bind("", "TennisMirror", "beMirror")]
    return template


def decorate_projectiles():
    for name, kind in (("Grenade", "grenade"), ("Bottle", "bottle"), ("BottleSuper", "bottle"),
                       ("Tenis", "tennis"), ("TenisSuper", "tennis")):
        path = os.path.join(mf.RESOURCES, "Projectiles", name + ".json")
        with open(path) as f:
            template = json.load(f)
        mf.write_json(f"Projectiles/{name}.json", add_effects(template, kind))


def snowball():
    w = 20
    return {"root": obj("Snowball", rect((0, 0), (w, w), pivot=(1, 0.5)),
                        [{"type": "Rigidbody2D", "bodyType": 0, "simulated": False, "gravityScale": 1, "mass": 0.08,
                          "angularDrag": 2, "isBullet": True},
                         {"type": "CircleCollider2D", "radius": w / 2 - 1, "offset": [-w / 2, 0]},
                         {"type": "FixedJoint2D", "enabled": False},
                         {"type": "AudioSource", "playOnAwake": False, "volume": 0.4},
                         {"type": "ArrowController", "sharpness": 12, "piercing": 0.05, "lifeTime": 10,
                          "destroyDelay": 5, "damage": 25, "torqueScale": 40,
                          "onHit": [bind("", "SnowWeaponController", "beMirror")]},
                         {"type": "SnowWeaponController", "Image": ref("Ball", "Image"),
                          "SnowExploder": ref("Burst", "ParticleSystem"), "Tails": [ref("Tail", "ParticleSystem")]}],
                        [obj("Ball", rect((-w / 2, 0), (w, w)), [image("#F4FBFF", "disc")]),
                         particles("Tail", "#FFFFFFB3", 60, 0.3, 5, 4, duration=1.0, loop=True, cone=180, play=True),
                         particles("Burst", "#FFFFFF", 900, 0.5, 200, 6, duration=0.1, cone=180, gravity=40,
                                   active=False)])}


def boom():
    """A red barrel of powder on the field: a trigger body that arrows and rays set off; its
    blast kills every unshielded fighter within the area (a child, geometry only)."""
    w, h = 56, 72
    return {"root": {
        "name": "Boom", "layer": 12, "rect": rect((0, 0), (w, h)),
        "components": [image("#B71C1C", "roundrect"),
                       {"type": "Rigidbody2D", "bodyType": 1, "gravityScale": 0},
                       {"type": "BoxCollider2D", "isTrigger": True, "size": [w, h]},
                       {"type": "BoomController", "ignoreTags": ["Shield"],
                        "freeExplode": {"asset": "explosion"}, "damageExplode": {"asset": "explosion"},
                        "affectArea": ref("Area", "CircleCollider2D")}],
        "children": [
            obj("Band", rect((0, 14), (w, 8)), [image("#FFD54F")]),
            obj("Band2", rect((0, -14), (w, 8)), [image("#FFD54F")]),
            obj("Mark", rect((0, 0), (22, 22)), [image("#1A1A1A", "triangle")]),
            obj("Area", rect((0, 0), (0, 0)), [{"type": "CircleCollider2D", "radius": 260, "isTrigger": True,
                                                 "enabled": False}]),
            obj("Exploder", rect((0, 0), (520, 520)), [image("#FF6F00B3", "glow")],
                [obj("Fire", rect((0, 0), (260, 260)), [image("#FFD54F", "glow")]),
                 particles("Debris", "#4E342E", 900, 0.5, 420, 8, duration=0.1, cone=180, gravity=60, play=True)],
                active=False),
            obj("Image", rect((0, -h / 2 + 6), (w + 20, 12)), [image("#3E2723B3", "capsule")], active=False),
        ]}}


# ---------------------------------------------------------------------------------------------
# Weapon previews

PREVIEW = (320, 200)
HAND = (-92, 18)     # where the weapon leaves the stickman's hand (from the preview's centre)
TARGET = (120, -40)  # where a thrown weapon lands


def preview_stickman():
    ink = "#263238"
    return obj("Stickman", rect((-110, -20), (60, 140)), [], [
        obj("Head", rect((0, 52), (26, 26)), [image(ink, "disc")]),
        obj("Body", rect((0, 8), (8, 64)), [image(ink, "capsule")], ),
        obj("LegL", rect((-8, -42), (8, 50), rotation=-12), [image(ink, "capsule")]),
        obj("LegR", rect((8, -42), (8, 50), rotation=12), [image(ink, "capsule")]),
        obj("ArmBack", rect((-12, 20), (8, 40), rotation=-40), [image(ink, "capsule")]),
        obj("Arm", rect((12, 26), (40, 8), anchor=(0.5, 0.5), pivot=(0, 0.5)), [image(ink, "capsule")]),
    ])


def flying_picture(weapon):
    """The weapon in flight, drawn from its projectile's shapes; its own image is the first shape
    (the one a preview hides and shows), the rest hang below it."""
    t = weapon.get("throwable")
    if t is None:  # the bow shoots an arrow
        shapes = [mf.shape("Shaft", (0, 0), (46, 3), "#F2F2F2"), mf.shape("Head", (24, 0), (10, 7), "#8C8C8C", "triangle"),
                  mf.shape("Fletching", (-22, 0), (12, 6), "#D03030")]
        size = (60, 8)
    else:
        shapes, size = t.shapes, t.size
    first = shapes[0]
    rest = [(n, (p[0] - first[1][0], p[1] - first[1][1]), s, c, sp, r) for n, p, s, c, sp, r in shapes[1:]]
    return obj("Weapon", rect(HAND, first[2]), [image(first[3], first[4])], mf.picture_objects(rest)), size


def preview_clip(weapon, bursts):
    clip = mf.Clip(1.6, "Loop")
    clip.keys("Stickman/Arm", "localRotation.z", [(0, 150), (0.25, 160), (0.4, 10), (0.6, -10), (1.6, 150)])
    x0, y0 = HAND
    x1, y1 = TARGET
    times = [0.4 + 0.7 * i / 8 for i in range(9)]
    clip.keys("Weapon", "anchoredPosition.x", [(0, x0), *[(t, x0 + (x1 - x0) * (t - 0.4) / 0.7) for t in times],
                                               (1.6, x0)])
    clip.keys("Weapon", "anchoredPosition.y", [(0, y0), *[(t, y0 + (y1 - y0) * (t - 0.4) / 0.7 + 90 * (1 - ((t - 0.4) / 0.35 - 1) ** 2))
                                                          for t in times], (1.6, y0)])
    clip.keys("Weapon", "localRotation.z", [(0, 0), (0.4, 20), (1.1, -30 if weapon.get("throwable") is None else -340),
                                            (1.6, 0)])
    clip.keys("Weapon", "active", [(0, 0), (0.39, 0), (0.4, 1), (1.1, 1), (1.11, 0), (1.6, 0)])
    clip.event(0.0, "StopTrail")
    clip.event(0.4, "StartParticle")
    clip.event(1.1, "StopParticle")
    if bursts:
        clip.event(0.4, "StartShoot")
        clip.event(1.1, "EndShoot")
    return clip


def preview(weapon):
    name = weapon["template"] + " Animation"
    clip_name = f"Previews/{weapon['template']}"
    kind = weapon["template"]
    bursts = kind in ("StickmanBottle", "StickmanGrenade")
    flying, _ = flying_picture(weapon)
    flying["children"].append(particles("Trail", "#FFFFFF99", 80, 0.25, 5, 4, duration=1.0, loop=True, cone=180))
    components = [{"type": "Animation", "clip": {"asset": clip_name}, "playAutomatically": True},
                  {"type": "WeaponAnimationController"}]
    children = [obj("Ground", rect((0, -70), (PREVIEW[0], 6)), [image("#5E8C4A")]), preview_stickman(), flying]
    if kind == "StickmanBottle":
        shatter = bottle_shatter("#2E8B3E")
        shatter["rect"] = rect(TARGET, (10, 10))
        children.append(mf.on_layer(shatter))
        components.append({"type": "BottleBreakAnimationController", "image": ref("Weapon", "Image"),
                           "BottleBreakAnimation": ref("Break", "BottleBreakAnimation")})
    elif kind == "StickmanGrenade":
        blast = obj("Boom", rect(TARGET, (10, 10)), [{"type": "ExplodeBehavior"}],
                    [obj("Blast", rect((0, 0), (150, 150)), [image("#FF8F00B3", "glow")]),
                     obj("Core", rect((0, 0), (50, 50)), [image("#FFFDE7", "disc")]),
                     particles("Sparks", "#FFB300", 900, 0.25, 250, 5, duration=0.08, cone=180, play=True)],
                    active=False)
        children.append(blast)
        components.append({"type": "GrenadeExplodeAnimationController", "image": ref("Weapon", "Image"),
                           "BottleBreakAnimation": ref("Boom", "ExplodeBehavior")})
    elif kind == "StickmanTenis":
        # Real balls from the racket hand, stopped at the end point; the picture's ball is hidden.
        flying["active"] = False
        components = [c for c in components if c["type"] != "Animation"]
        components.append({"type": "TenisTrialAnimationController", "ShotPeriod": 1.5, "Force": 420,
                           "ShotAngles": [25, 40, 55], "ShotPoint": ref("ShotPoint", "Transform"),
                           "EndPoint": ref("EndPoint", "Transform"), "Tenis": {"asset": "Projectiles/Tenis"}})
        children += [obj("ShotPoint", rect(HAND, (4, 4))), obj("EndPoint", rect((140, 0), (4, 4)))]
    root = obj(name, rect((0, 0), PREVIEW), components, children)
    root["layer"] = 5
    return {"root": root}, preview_clip(weapon, bursts)


def main():
    mf.write_json("Skills/ShotPrefab.json", shot_prefab())
    mf.write_json("Skills/SpiderSilkPrefab.json", silk_prefab())
    mf.write_json("Skills/SpiderWebPrefab.json", web_prefab())
    mf.write_json("Skills/LazerPrefab.json", lazer_prefab())
    decorate_projectiles()
    mf.write_json("Projectiles/Snowball.json", snowball())
    mf.write_json("Items/Boom.json", boom())
    for weapon in mf.WEAPONS:
        template, clip = preview(weapon)
        mf.write_json(weapon["template"] + " Animation.json", template)
        mf.write_json(f"Previews/{weapon['template']}.anim.json", clip.json())


if __name__ == "__main__":
    mf.main()
