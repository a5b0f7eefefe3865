// The authored roster: the fighters of all ten weapons (both forms) and the eleven characters
// keep the fighter contract; the weapons hurt as the shop's damage bars say; every thrower's arm points its held weapon along the aim, also at
// the moment it lets go; a weapon swap during the aim keeps the clip states and the pose; and a
// character dresses a fighter of another weapon in its colours, parts, health and skill.
#include "templates_fixture.h"

#include "combat/body/stickman_archer_controller.h"
#include "combat/projectile/arrow_controller.h"
#include "combat/rig/stickman_start_generator.h"
#include "combat/root/health_controller.h"
#include "combat/root/stickman_archer_character.h"
#include "combat/spawn/stickman_armor_update.h"
#include "combat/spawn/stickman_updater.h"
#include "combat/spawn/stickman_weapon_update_function.h"
#include "combat/spawn/weapon_generator.h"
#include "combat/templates/armor_update_register.h"
#include "combat/templates/stickman_color_change.h"
#include "combat/templates/stickman_skill_information.h"
#include "combat/templates/weapon_identifier.h"
#include "combat/templates/weapon_register.h"
#include "platform/anim/animation.h"
#include "platform/assets/sprite.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/fixed_joint_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/ui/image.h"
#include "wallet/weapon_pref.h"

#include <cmath>
#include <map>
#include <set>

using namespace engine;
using namespace templatetest;

namespace {

// Path from a fighter's root down the throwing arm. Bones alternate with their "TTTTTTTT" limb
// pictures, so a bone's child bone hangs below the picture, not below the bone itself. The tests
// also append to it, as in "/Weapon/BowNormal".
const std::string kThrowHand =
    "Stickman/Pelvis_BBB/TTTTTTTT/BackBone_BBB/TTTTTTTT/Shoulder_BBB/TTTTTTTT/Hand_HHHAND/TTTTTTTT/R_Arm_HHHAND/"
    "TTTTTTTT/R_Wrist_HHHAND";
const std::string kHead =
    "Stickman/Pelvis_BBB/TTTTTTTT/BackBone_BBB/TTTTTTTT/Shoulder_BBB/TTTTTTTT/Neck_HHH/TTTTTTTT/Head_HHH";
const std::string kShoulder = "Stickman/Pelvis_BBB/TTTTTTTT/BackBone_BBB/TTTTTTTT/Shoulder_BBB";

// What the tests expect of one weapon; nothing here is read from the templates. The normal look
// has exactly one spawn point for every weapon, so only the super look's count is listed.
struct Weapon {
    const char* name;
    float loading;    // seconds, after the shop's delay label
    int superPoints;  // spawn points of the super look
    bool superDamage; // the super look throws a projectile of double damage
};
// The names do three jobs: template name, stem of the "_M" form, and key of the damage map that is
// later read by the shop's resourceName. A shop name without a row here would read as damage 0,
// because std::map's operator[] inserts a zero.
const Weapon kWeapons[] = {
    {"StickmanArcher", 0.3f, 3, false},     {"StickmanAxe", 0.35f, 1, true},   {"StickmanKnife", 0.25f, 2, false},
    {"StickmanTenis", 0.12f, 1, true},      {"StickmanSpear", 0.15f, 1, true}, {"StickmanGrenade", 0.5f, 3, false},
    {"StickmanMagicCard", 0.25f, 3, false}, {"StickmanBrick", 0.3f, 1, true},  {"StickmanBottle", 0.2f, 1, true},
    {"StickmanShovel", 0.4f, 1, true},
};

// Expected traits of one character. The id is appended to "Stickman_" to get the template's name,
// and the bonus comes on top of 100 health, so santa has 110. A skill of kind clip carries an
// animation clip; one of kind weapon has the skill component but no clip.
struct Character {
    const char* id;
    float bonus;
    enum Skill { none, clip, weapon } skill;
};
const Character kCharacters[] = {
    {"none", 0, Character::none},     {"santa", 10, Character::clip},     {"xcap", 12, Character::none},
    {"witch", 15, Character::none},   {"chevalier", 20, Character::none}, {"cowboy", 30, Character::clip},
    {"viking", 40, Character::none},  {"zombie", 50, Character::none},    {"spiderman", 60, Character::clip},
    {"ironman", 70, Character::clip}, {"hulk", 80, Character::weapon},
};

class RosterTemplates : public TemplateTest {
protected:
    /// The fighter contract every weapon and character template keeps.
    void expectFighter(GameObject* root) {
        // A fatal assertion leaves only this helper, not the calling test, so the caller's loop
        // still checks the remaining templates after one of them fails here.
        ASSERT_NE(root, nullptr);
        EXPECT_NE(root->getComponent<StickmanArcherCharacter>(), nullptr);
        GameObject* health = root->findChild("Health");
        ASSERT_NE(health, nullptr);
        EXPECT_NE(health->getComponent<HealthController>(), nullptr);
        EXPECT_NE(health->findChild("Top"), nullptr);
        GameObject* body = root->findChild("Stickman");
        ASSERT_NE(body, nullptr);
        EXPECT_NE(body->getComponent<StickmanArcherController>(), nullptr);
        EXPECT_NE(body->getComponent<StickmanStartGenerator>(), nullptr);
        auto* anim = body->getComponent<Animation>();
        ASSERT_NE(anim, nullptr);
        for (const char* clip : kClips) {
            AnimationState* s = anim->state(clip);
            ASSERT_NE(s, nullptr) << clip;
            EXPECT_GT(s->length(), 0.0f) << clip;
        }
        // The default clip is compared by name, so a fighter that is left alone has to start from
        // Idle.
        ASSERT_TRUE(anim->clip);
        EXPECT_EQ(anim->clip->name(), "Idle");
        // The bone list comes from the weapon swap's own class, so the templates are held to the
        // same paths that class names. Each bone needs its limb picture too.
        for (const std::string& bone : StickmanWeaponUpdateFunction::bonePaths()) {
            EXPECT_NE(root->findChild(bone), nullptr) << bone;
            EXPECT_NE(root->findChild(bone + "/TTTTTTTT"), nullptr) << bone;
        }
        // Inactive children are included because the super look is switched off in the templates;
        // without the flag its spawn points would go unchecked.
        auto points = body->getComponentsInChildren<WeaponGenerator>(true);
        ASSERT_FALSE(points.empty());
        for (WeaponGenerator* p : points) {
            ASSERT_TRUE(p->arrowPrefab) << p->gameObject()->name();
            EXPECT_NE(p->arrowPrefab->gameObject()->getComponent<ArrowController>(), nullptr);
        }
    }
};

} // namespace

// Covers 31 templates: ten weapons in two forms and eleven characters. They are all spawned into
// one scene, which is emptied only at tear-down.
TEST_F(RosterTemplates, EveryWeaponAndCharacterKeepsTheFighterContract) {
    std::vector<std::string> names;
    for (const Weapon& w : kWeapons) {
        names.push_back(w.name);
        names.push_back(std::string(w.name) + "_M");
    }
    for (const Character& c : kCharacters) names.push_back(std::string("Stickman_") + c.id);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        expectFighter(spawn(name));
    }
}

TEST_F(RosterTemplates, ThrowersHoldTheirOwnWeaponWithItsTimingsAndSuperLook) {
    std::set<std::string> projectiles;
    std::map<std::string, float> damage;
    for (const Weapon& w : kWeapons) {
        SCOPED_TRACE(w.name);
        GameObject* root = spawn(w.name);
        ASSERT_NE(root, nullptr);
        auto* archer = root->findChild("Stickman")->getComponent<StickmanArcherController>();
        EXPECT_NEAR(archer->arrowLoadingTime, w.loading, 1e-4f);
        // delayShot is a fraction of the "Shot" clip, not seconds: the throwing test passes it to
        // setNormalizedTime. The release therefore has to fall in the second half of the clip, its
        // very end included.
        EXPECT_GT(archer->delayShot, 0.5f);
        EXPECT_LE(archer->delayShot, 1.0f);

        GameObject* hand = root->findChild(kThrowHand);
        ASSERT_NE(hand, nullptr);
        auto registers = root->getComponentsInChildren<WeaponRegister>(true);
        // There must be exactly one register, hanging directly on the hand bone.
        ASSERT_EQ(registers.size(), 1u);
        EXPECT_EQ(registers[0]->gameObject()->parent(), hand);
        // Groups the spawn points by the look that holds them: 0 is the normal look, 1 the super
        // look. For the bow this gives one point under 0 and three under 1.
        std::map<int, std::vector<WeaponGenerator*>> byLook;
        for (WeaponIdentifier* look : root->getComponentsInChildren<WeaponIdentifier>(true)) {
            // Exactly the normal look is switched on in a fresh fighter, so the super look must be
            // searched for among inactive objects.
            EXPECT_EQ(look->gameObject()->activeSelf(), look->identifier == 0);
            for (WeaponGenerator* p : look->gameObject()->getComponentsInChildren<WeaponGenerator>(true))
                byLook[look->identifier].push_back(p);
        }
        // These two checks must come before the [0][0] reads below. A look that is missing yields
        // an empty vector from operator[], and the fatal assertion stops the test before it
        // indexes into nothing.
        ASSERT_EQ(byLook[0].size(), 1u);
        ASSERT_EQ(byLook[1].size(), static_cast<size_t>(w.superPoints));
        // These are components of the projectile templates, not of clones, so comparing the
        // pointers tells whether both looks name the very same template. Equal damage in two
        // separate templates would not pass the check for weapons without super damage.
        ArrowController* normal = byLook[0][0]->arrowPrefab->gameObject()->getComponent<ArrowController>();
        ArrowController* strong = byLook[1][0]->arrowPrefab->gameObject()->getComponent<ArrowController>();
        projectiles.insert(byLook[0][0]->arrowPrefab->gameObject()->name());
        if (w.superDamage) {
            EXPECT_NE(normal, strong);
            EXPECT_FLOAT_EQ(strong->damage, 2 * normal->damage);
        } else {
            EXPECT_EQ(normal, strong);
        }
        // Against a fresh fighter's 100 health a body hit leaves it standing and a headshot
        // (three times the damage) kills.
        EXPECT_GE(3 * normal->damage, 100.0f);
        EXPECT_LT(normal->damage, 100.0f);
        damage[w.name] = normal->damage;
        // The bow leaves the loop only after its damage and projectile name are stored, so it
        // still counts among the ten projectiles and in the comparison with the shop's bars.
        if (std::string(w.name) == "StickmanArcher") continue;

        // A projectile that flies, sticks and hurts: a body, a disabled fixed joint and a
        // collider inside its rectangle.
        GameObject* p = normal->gameObject();
        EXPECT_GT(normal->sharpness, 0.0f);
        EXPECT_GE(normal->destroyDelay, 1.0f);
        ASSERT_NE(p->getComponent<Rigidbody2D>(), nullptr);
        ASSERT_NE(p->getComponent<FixedJoint2D>(), nullptr);
        // The joint has to start disabled: an enabled one would hold the projectile in place from
        // the outset instead of letting it fly.
        EXPECT_FALSE(p->getComponent<FixedJoint2D>()->enabled());
        ASSERT_FALSE(p->getComponents<Collider2D>().empty());
        // The held weapon is drawn as the projectile is: the same pictures, same colours.
        GameObject* held = byLook[0][0]->gameObject();
        GameObject* look = p->findChild("Look");
        ASSERT_NE(look, nullptr);
        // The pictures are compared pairwise by child index, so their order matters as well as
        // their number. Equal counts also keep child(i) valid on both sides.
        ASSERT_EQ(held->childCount(), look->childCount());
        for (int i = 0; i < held->childCount(); ++i) {
            Image* a = held->child(i)->getComponent<Image>();
            Image* b = look->child(i)->getComponent<Image>();
            ASSERT_TRUE(a && b);
            EXPECT_EQ(a->color, b->color);
            ASSERT_TRUE(a->sprite);
            // Never a limb sprite, so a character's limb colours leave the weapon alone.
            EXPECT_NE(a->sprite->name(), "stick");
            EXPECT_NE(a->sprite->name(), "stickround");
        }
        // The sizes must agree as well, or the weapon would visibly grow or shrink as it leaves
        // the hand.
        EXPECT_EQ(held->rectTransform()->rect().size(), p->rectTransform()->rect().size());
    }
    EXPECT_EQ(projectiles.size(), 10u) << "every weapon throws its own projectile";
    // The weapons hurt as the shop's damage bars promise: a longer bar, more damage.
    for (const WeaponPref::WeaponProperty& a : WeaponPref::weapons())
        for (const WeaponPref::WeaponProperty& b : WeaponPref::weapons()) {
            // Every ordered pair is visited, each weapon against itself included, so testing only
            // "less" and "equal" is enough: the "greater" case is met when the pair comes round
            // the other way.
            SCOPED_TRACE(a.resourceName + " against " + b.resourceName);
            if (a.damage < b.damage) {
                EXPECT_LT(damage[a.resourceName], damage[b.resourceName]);
            }
            if (a.damage == b.damage) {
                EXPECT_EQ(damage[a.resourceName], damage[b.resourceName]);
            }
        }
}

// Poses are set and sampled by hand instead of being played through, so each angle is measured at
// an exact clip time, independent of the frame rate.
TEST_F(RosterTemplates, ThrowingArmPointsTheHeldWeaponAlongTheAimAndLetsGoThere) {
    for (const Weapon& w : kWeapons) {
        SCOPED_TRACE(w.name);
        GameObject* root = spawn(w.name);
        ASSERT_NE(root, nullptr);
        frames(1);
        GameObject* body = root->findChild("Stickman");
        auto* anim = body->getComponent<Animation>();
        auto* archer = body->getComponent<StickmanArcherController>();
        // Holds the points of both looks, the inactive one included. All of them are checked in
        // the relaxed pose, but only the first is followed through the throw.
        auto points = root->findChild(kThrowHand)->getComponentsInChildren<WeaponGenerator>(true);
        ASSERT_FALSE(points.empty());
        for (float facing : {1.0f, -1.0f}) {
            body->transform()->setLocalScale({facing, 1, 1});
            for (float t : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
                SCOPED_TRACE(::testing::Message() << "facing " << facing << " bowing " << t);
                // The aim runs linearly from -50.1 to 49.9 degrees over the "Bowing" clip: t = 0
                // gives -50.1, t = 0.5 gives -0.1 and t = 1 gives 49.9.
                float aim = -50.1f + (49.9f - -50.1f) * t;
                // Mirroring in x turns an angle a into 180 - a, so 49.9 becomes 130.1 and -50.1
                // becomes 230.1. The latter lies outside atan2's range, which is why the
                // comparisons go through angleDiff.
                if (facing < 0) aim = 180.0f - aim;
                // Relaxed: the arm stretched along the aim.
                pose(anim, t, 0);
                for (WeaponGenerator* p : points) {
                    // A mirror also reverses the sense of rotation, so the offset changes its
                    // sign. With an offset of 10 and an aim of 49.9, facing right expects 59.9 and
                    // facing left 130.1 - 10 = 120.1, which is 180 - 59.9.
                    float offset = facing < 0 ? -p->angleOffset : p->angleOffset;
                    EXPECT_NEAR(angleDiff(worldAngle(p->gameObject()), aim + offset), 0.0f, 3.0f)
                        << p->gameObject()->name();
                }
                // Wound up (full draw), then the throw up to the launch moment: the pose clips
                // stop, "Shot" plays and the weapon leaves at delayShot of it.
                pose(anim, t, 1);
                GameObject* point = points[0]->gameObject();
                // The wound-up angle and the shoulder's place are read now, because the sampling
                // of "Shot" below moves the bones.
                float wound = worldAngle(point);
                Vec3 shoulder = root->findChild(kShoulder)->transform()->position();
                // pose() left both clips playing on layers 1 and 2; they have to stop so that the
                // sample below shows "Shot" without them.
                anim->stop("Bowing");
                anim->stop("Pulling");
                anim->play("Shot");
                AnimationState* shot = anim->state("Shot");
                // Speed 0 keeps the clip standing at the release moment that is set next, so the
                // sample shows that moment and nothing later.
                shot->speed = 0;
                shot->setNormalizedTime(archer->delayShot);
                anim->sample();
                // The bow is drawn, not swung, so the wind-back is asked of the other nine only.
                // The std::string makes this a comparison of text; two bare char pointers would
                // compare addresses.
                if (w.name != std::string("StickmanArcher")) {
                    EXPECT_GT(std::abs(angleDiff(wound, aim)), 60.0f) << "wound back";
                }
                // At the release the weapon must lie along the bare aim; unlike in the relaxed
                // check, angleOffset is not added.
                EXPECT_NEAR(angleDiff(worldAngle(point), aim), 0.0f, 3.0f) << "at the release";
                Vec3 c = point->transform()->position();
                // Multiplying by facing makes "in front" positive both ways: facing left, a weapon
                // at x 600 with the shoulder at 640 gives -40 * -1 = 40.
                EXPECT_GT((c.x - shoulder.x) * facing, 5.0f) << "in front of the shoulders";
                // Undone for the next round: pose() does not touch "Shot", so a clip left playing
                // would mix into the next relaxed pose.
                shot->speed = 1;
                anim->stop("Shot");
            }
        }
    }
}

TEST_F(RosterTemplates, CharactersBringHealthColoursPartsAndSkill) {
    for (const Character& c : kCharacters) {
        std::string name = std::string("Stickman_") + c.id;
        SCOPED_TRACE(name);
        Ref<GameObject> tmpl = Resources::load<GameObject>(name);
        ASSERT_TRUE(tmpl);
        // The template itself is examined, not a clone, so its name must match exactly, without
        // the "(Clone)" that a copy gets.
        GameObject* root = tmpl.get();
        EXPECT_EQ(root->name(), name);
        auto* health = root->findChild("Health")->getComponent<HealthController>();
        EXPECT_FLOAT_EQ(health->maximumHealth, 100.0f + c.bonus);
        auto markers = root->getComponentsInChildren<StickmanColorChange>(true);
        auto parts = root->getComponentsInChildren<ArmorUpdateRegister>(true);
        // Comparing two booleans checks both directions: "none" must have no markers, and every
        // other character must have at least one. The parts follow the same rule.
        EXPECT_EQ(markers.empty(), std::string(c.id) == "none");
        EXPECT_EQ(parts.empty(), std::string(c.id) == "none");
        // Markers and parts sit where a path from the root reaches (never directly below it).
        for (StickmanColorChange* m : markers)
            EXPECT_FALSE(StickmanArmorUpdate::GetGameObjectPath(m->gameObject(), root).empty());
        for (ArmorUpdateRegister* p : parts) {
            EXPECT_FALSE(StickmanArmorUpdate::GetGameObjectPath(p->gameObject()->parent(), root).empty());
            // A part must not be a fighter of its own, since it gets copied onto another fighter.
            EXPECT_EQ(p->getComponent<StickmanArcherCharacter>(), nullptr);
        }
        auto* skill = root->getComponentInChildren<StickmanSkillInformation>(true);
        EXPECT_EQ(skill != nullptr, c.skill != Character::none);
        if (!skill) continue;
        EXPECT_GT(skill->SkillLoadingTime, 1.0f);
        // For the weapon skill this demands an empty clip; the component alone marks that the
        // character has a skill.
        EXPECT_EQ(static_cast<bool>(skill->SkillClip), c.skill == Character::clip);
        if (skill->SkillClip) {
            EXPECT_GT(skill->SkillApplyTime, 0.0f);
            // The skill's moment must lie strictly inside its clip, or the clip would end before
            // the moment comes.
            EXPECT_LT(skill->SkillApplyTime, skill->SkillClip->length);
        }
    }
}

TEST_F(RosterTemplates, CharacterDressesAFighterOfAnotherWeapon) {
    for (const Character& c : kCharacters) {
        SCOPED_TRACE(c.id);
        // The reset empties the scene, the fixture's canvas with it, so a new canvas has to be
        // stored before spawn() uses the member again. Starting afresh also keeps one character's
        // colours and parts off the next fighter.
        World::get().reset();
        canvas = testsupport::makeReferenceCanvas();
        GameObject* fighter = spawn("StickmanAxe");
        ASSERT_NE(fighter, nullptr);
        frames(1);
        Ref<GameObject> tmpl = Resources::load<GameObject>(std::string("Stickman_") + c.id);
        ASSERT_TRUE(tmpl);
        auto* character = tmpl->getComponent<StickmanArcherCharacter>();
        auto* target = fighter->getComponent<StickmanArcherCharacter>();
        // Capturing starts after the templates are loaded, so the count below concerns the
        // dressing alone.
        LogCapture log;
        StickmanArmorUpdate::UpdateStickmanArmor(character, target, 1.0f);
        EXPECT_EQ(log.count(LogLevel::Warning) + log.count(LogLevel::Error), 0);

        auto* health = fighter->findChild("Health")->getComponent<HealthController>();
        EXPECT_FLOAT_EQ(health->maximumHealth, 100.0f + c.bonus);
        // The current health must rise along with the maximum: a fighter dressed as hulk stands at
        // 180 of 180, not at 100 of 180.
        EXPECT_FLOAT_EQ(health->currentHealth, 100.0f + c.bonus);
        // Each marked limb takes the marker's colour, unless a deeper marker repainted it.
        for (StickmanColorChange* m : tmpl->getComponentsInChildren<StickmanColorChange>(true)) {
            // The path is taken in the character's template and looked up on the axe fighter,
            // which works because both share the same bone names.
            GameObject* part = fighter->findChild(StickmanArmorUpdate::GetGameObjectPath(m->gameObject(), tmpl.get()));
            ASSERT_NE(part, nullptr);
            // A marker may sit on a bone or directly on its limb picture; either way the picture
            // is what gets the colour.
            GameObject* limb = part->name() == "TTTTTTTT" ? part : part->findChild("TTTTTTTT");
            ASSERT_NE(limb, nullptr);
            // A marker on a bone and another on that bone's "TTTTTTTT" child both aim at the same
            // picture, and then the child's colour is the one expected.
            Color want = m->color;
            for (StickmanColorChange* deeper : tmpl->getComponentsInChildren<StickmanColorChange>(true))
                if (deeper->gameObject() == m->gameObject()->findChild("TTTTTTTT")) want = deeper->color;
            EXPECT_EQ(limb->getComponent<Image>()->color, want) << part->name();
        }
        // Every extra part now hangs on the fighter under its own name; the axe stays the axe.
        for (ArmorUpdateRegister* p : tmpl->getComponentsInChildren<ArmorUpdateRegister>(true)) {
            std::string path = StickmanArmorUpdate::GetGameObjectPath(p->gameObject(), tmpl.get());
            GameObject* copy = fighter->findChild(path);
            ASSERT_NE(copy, nullptr) << path;
            EXPECT_EQ(copy->name(), p->gameObject()->name());
        }
        GameObject* axe = fighter->findChild(kThrowHand + "/Weapon/AxeNormal/ThrowPoint/Blade");
        ASSERT_NE(axe, nullptr);
        // One colour channel of the blade is enough to show that the character's colours did not
        // reach the weapon.
        EXPECT_NEAR(axe->getComponent<Image>()->color.b, 0xD9 / 255.0f, 0.01f);

        auto* body = target->archer();
        // A clip skill must show up as a "Skill" state in the fighter's own Animation, while a
        // weapon skill is stored only as the name of the template to take the weapon from.
        if (c.skill == Character::clip) {
            EXPECT_NE(body->anim()->state("Skill"), nullptr);
        } else if (c.skill == Character::weapon) {
            EXPECT_EQ(body->SkillStickmanPrefab, std::string("Stickman_") + c.id);
            // The skill weapon is a fighter of its own that a swap can take the weapon from.
            auto points = tmpl->getComponentsInChildren<WeaponGenerator>(true);
            ASSERT_FALSE(points.empty());
            EXPECT_NE(points[0]->arrowPrefab->gameObject()->name(), "Arrow");
        }
    }
}

TEST_F(RosterTemplates, WeaponSwapDuringTheAimKeepsClipStatesAndThePose) {
    GameObject* root = spawn("StickmanArcher");
    ASSERT_NE(root, nullptr);
    frames(2);
    auto* fighter = root->getComponent<StickmanArcherCharacter>();
    StickmanArcherController* body = fighter->archer();
    ASSERT_NE(body, nullptr);
    body->bowling(0.7f, 0.3f);
    frames(1);
    Animation* anim = body->anim();
    ASSERT_TRUE(anim->isPlaying("Bowing"));
    GameObject* hand = root->findChild(kThrowHand);
    GameObject* armRoot = root->findChild(kShoulder + "/TTTTTTTT/Hand_HHHAND");
    ASSERT_NE(armRoot, nullptr);
    ASSERT_TRUE(hand->isChildOf(armRoot));
    // The aim turns the arm against the back (the axe's wind-up leans the back itself).
    GameObject* back = root->findChild("Stickman/Pelvis_BBB/TTTTTTTT/BackBone_BBB");
    // Measured against the back, a lean shared by both cancels out: an arm at 40 and a back at 90
    // give -50, and so do 50 and 100.
    auto aimOfArm = [&] { return angleDiff(worldAngle(armRoot), worldAngle(back)); };
    float armAngle = aimOfArm();

    // Plain copies of the values, because the swap works on the same Animation and a kept state
    // pointer would show the values after it.
    struct Before {
        int layer;
        float weight, speed, normalized;
        bool playing;
    };
    std::map<std::string, Before> before;
    for (const char* name : kClips) {
        AnimationState* s = anim->state(name);
        before[name] = {s->layer, s->weight, s->speed, s->normalizedTime(), s->enabled};
    }

    Ref<GameObject> axe = Resources::load<GameObject>("StickmanAxe");
    ASSERT_TRUE(axe);
    LogCapture log;
    // The axe's template serves as the source without being spawned. SetWeapon changes the fighter
    // and UpdateWeapon follows it, so the body's spawn points and loading time are checked only
    // after both.
    StickmanWeaponUpdateFunction::SetWeapon(fighter, axe->getComponent<StickmanArcherCharacter>());
    body->UpdateWeapon();
    frames(1);
    EXPECT_EQ(log.count(LogLevel::Warning) + log.count(LogLevel::Error), 0);

    for (const char* name : kClips) {
        SCOPED_TRACE(name);
        AnimationState* s = anim->state(name);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->layer, before[name].layer);
        EXPECT_FLOAT_EQ(s->weight, before[name].weight);
        EXPECT_FLOAT_EQ(s->speed, before[name].speed);
        EXPECT_EQ(s->enabled, before[name].playing);
        // The axe's own clips now.
        Ref<AnimationClip> own = Resources::load<AnimationClip>(std::string("Stickman/Axe/") + name);
        // Compares pointers, so the state must hold the very clip that the resources hand out, not
        // a copy with equal content.
        EXPECT_EQ(s->clip.get(), own.get());
    }
    // The pose clips stand where the aim put them (the swap rewinds the rest).
    EXPECT_NEAR(anim->state("Bowing")->normalizedTime(), before["Bowing"].normalized, 1e-3f);
    EXPECT_NEAR(anim->state("Pulling")->normalizedTime(), before["Pulling"].normalized, 1e-3f);
    EXPECT_NEAR(aimOfArm(), armAngle, 0.5f);
    // The bow left the hand; the axe is held and thrown from its spawn point.
    EXPECT_EQ(root->findChild(kThrowHand + "/Weapon/BowNormal"), nullptr);
    // The axe has two spawn points, one in each look, so a size of 1 means the body took those of
    // a single look.
    ASSERT_EQ(body->arrowPosition.size(), 1u);
    EXPECT_EQ(body->arrowPosition[0]->gameObject()->name(), "ThrowPoint");
    EXPECT_EQ(body->arrowPosition[0]->arrowPrefab->gameObject()->name(), "Axe");
    EXPECT_NEAR(body->arrowLoadingTime, 0.35f, 1e-4f);
}

TEST_F(RosterTemplates, SpawnPointTemplatesPlaceAFighter) {
    struct Case {
        const char* name;
        const char* fighter;
        bool right, normal, armor;
    } cases[] = {{"Spawn/PlayerSpawn", "StickmanArcher_M", true, true, true},
                 {"Spawn/EnemySpawn", "StickmanArcher", false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<GameObject> tmpl = Resources::load<GameObject>(c.name);
        ASSERT_TRUE(tmpl);
        auto* u = tmpl->getComponent<StickmanUpdater>();
        ASSERT_NE(u, nullptr);
        EXPECT_EQ(u->stickmanName, c.fighter);
        EXPECT_EQ(u->watchRight, c.right);
        EXPECT_EQ(u->normalType, c.normal);
        EXPECT_EQ(u->useArmor, c.armor);
        // Cloned inactive (below an inactive holder), told its fighter, then switched on.
        GameObject* holder = GameObject::create("Holder", canvas, true);
        // The holder must be inactive before the cloning. Otherwise the clone would wake at once
        // and place the fighter named in the template, before the name is changed below.
        holder->setActive(false);
        GameObject* go = instantiate(tmpl.get(), holder, false);
        go->getComponent<StickmanUpdater>()->stickmanName = "StickmanSpear";
        holder->setActive(true);
        auto* placed = go->getComponent<StickmanUpdater>();
        // No frame is stepped after the switch-on, so the fighter has to be placed during the
        // activation itself.
        ASSERT_TRUE(placed->stickman);
        // 4 is the spear's zero-based place in kWeapons, which proves that the changed name was
        // used and not the template's archer.
        EXPECT_EQ(placed->stickman->weaponID, 4);
        EXPECT_EQ(placed->stickman->gameObject()->layer(), c.normal ? 8 : 16);
        EXPECT_FLOAT_EQ(placed->stickman->archer()->transform()->localScale().x, c.right ? 1.0f : -1.0f);
    }
}
