// The authored effect and preview templates: every weapon's preview loads and plays its loop;
// the bottle and grenade previews burst only after their first half second; the tennis preview
// sends its volleys of real balls; the skill and weapon effect templates load and wire up.
#include "combat/effects/boom_controller.h"
#include "combat/effects/bottle_break_animation.h"
#include "combat/effects/explode_behavior.h"
#include "combat/effects/explode_behavior2.h"
#include "combat/effects/snow_weapon_controller.h"
#include "combat/effects/tennis_mirror.h"
#include "combat/projectile/arrow_controller.h"
#include "combat/skills/animate_shot_controller.h"
#include "combat/skills/lazer_controller.h"
#include "combat/skills/spider_silk_controller.h"
#include "combat/templates/bottle_break_animation_controller.h"
#include "combat/templates/grenade_explode_animation_controller.h"
#include "combat/templates/templates_fixture.h"
#include "combat/templates/tenis_trial_animation_controller.h"
#include "combat/templates/weapon_animation_controller.h"
#include "platform/core/text_format.h"

namespace templatetest {
namespace {

// Each name followed by " Animation" is the name of that weapon's preview template.
const char* const kWeapons[] = {"StickmanArcher", "StickmanAxe",     "StickmanKnife",     "StickmanTenis",
                                "StickmanSpear",  "StickmanGrenade", "StickmanMagicCard", "StickmanBrick",
                                "StickmanBottle", "StickmanShovel"};

class PreviewTest : public TemplateTest {
protected:
    // Counts the active objects whose name starts with `prefix`. rfind with position 0 can match
    // only at the start, so "Tenis" does not count the preview root "StickmanTenis Animation".
    // Objects already marked for destruction are left out, as they may still hang in the tree
    // until the frame ends.
    static int countNamed(engine::GameObject* root, const std::string& prefix) {
        int n = 0;
        for (engine::Transform* t : root->getComponentsInChildren<engine::Transform>(false))
            n += t->gameObject()->name().rfind(prefix, 0) == 0 && !t->gameObject()->isDestroyPending();
        return n;
    }
};

TEST_F(PreviewTest, EveryWeaponHasAPreviewThatPlaysItsLoop) {
    for (const char* weapon : kWeapons) {
        SCOPED_TRACE(weapon);
        engine::GameObject* p = spawn(std::string(weapon) + " Animation");
        ASSERT_NE(p, nullptr);
        EXPECT_NE(p->getComponent<WeaponAnimationController>(), nullptr);
        EXPECT_EQ(p->name(), std::string(weapon) + " Animation(Clone)");
        // One second of the loop; the test asks only that it runs through. The frame after
        // destroy() lets the removal finish before the next preview is spawned.
        frames(60);
        engine::destroy(p);
        frames(1);
    }
}

TEST_F(PreviewTest, BottleAndGrenadeBurstOnlyAfterTheirFirstHalfSecond) {
    struct Case {
        const char* preview;
        const char* burst;
    };
    for (const Case& c :
         {Case{"StickmanBottle Animation", "Break(Clone)"}, Case{"StickmanGrenade Animation", "Boom(Clone)"}}) {
        SCOPED_TRACE(c.preview);
        engine::GameObject* p = spawn(c.preview);
        ASSERT_NE(p, nullptr);
        // 20 frames are 0.33 s, still inside the first half second in which an ended throw must
        // not burst.
        frames(20); // the first throw starts
        // A throw ending this early bursts nothing.
        if (auto* b = p->getComponent<BottleBreakAnimationController>()) b->EndShoot();
        // Each preview carries its own kind of controller, so in either case one of the two
        // lookups may give null and is then skipped.
        if (auto* g = p->getComponent<GrenadeExplodeAnimationController>()) g->EndShoot();
        frames(1);
        EXPECT_EQ(countNamed(canvas, c.burst), 0);
        // Together with the 21 frames before, this reaches 81 frames or 1.35 s, past the throw's
        // own end at 1.1 s. The count starts at the canvas, so it finds a burst whether it hangs
        // below the preview or beside it.
        frames(60); // the loop's own end of throw, after 1.1 s
        EXPECT_GE(countNamed(canvas, c.burst), 1) << "a burst where the weapon landed";
        engine::destroy(p);
        frames(60);
    }
}

TEST_F(PreviewTest, TennisPreviewSendsAVolleyEveryPeriodAndBallsStopAtTheEnd) {
    engine::GameObject* p = spawn("StickmanTenis Animation");
    ASSERT_NE(p, nullptr);
    auto* tennis = p->getComponent<TenisTrialAnimationController>();
    ASSERT_NE(tennis, nullptr);
    const int angles = static_cast<int>(tennis->ShotAngles.size());
    // Each angle stands for one ball of a volley. With no angles, every count below would be 0 and
    // the test would pass without proving anything.
    ASSERT_GT(angles, 0);
    frames(55);
    EXPECT_EQ(countNamed(p, "Tenis"), 0) << "the first volley comes after 1 s";
    // This brings the total from 55 to 65 frames, from 0.92 s to 1.08 s, so the two counts enclose
    // the first volley at 1 s.
    frames(10);
    EXPECT_EQ(countNamed(p, "Tenis"), angles);
    // Stops 10 frames before the second volley is due, whatever the period. With a period of 2 s,
    // this adds 105 frames to the 65, making 170, while the second volley comes at 3 s or frame
    // 180.
    frames(static_cast<int>(tennis->ShotPeriod * 60) - 15);
    EXPECT_EQ(countNamed(p, "Tenis"), angles) << "each ball lives one period";
    for (ArrowController* ball : p->getComponentsInChildren<ArrowController>(false))
        EXPECT_LE(ball->transform()->position().x, tennis->EndPoint->position().x + 40) << "stopped at the end point";
    // Now 5 frames past the second volley. Had the first volley's balls stayed, the count would be
    // twice the number of angles.
    frames(15);
    EXPECT_EQ(countNamed(p, "Tenis"), angles) << "the first volley went, the second came";
}

TEST_F(PreviewTest, EffectTemplatesLoadWithTheirPartsWired) {
    // Reports a failed load but still returns the empty reference, since a fatal assertion cannot
    // be used in a function that returns a value. Callers that go on to use the template therefore
    // assert it themselves.
    auto load = [](const char* name) {
        engine::Ref<engine::GameObject> t = engine::Resources::load<engine::GameObject>(name);
        EXPECT_TRUE(t) << name;
        return t;
    };
    auto shot = load("Skills/ShotPrefab");
    ASSERT_TRUE(shot);
    auto* s = shot->getComponent<AnimateShotController>();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->MuzzleParticle && s->ProjectileParticle && s->ImpactParticle);
    EXPECT_GT(s->duration, 0.0f);
    auto silk = load("Skills/SpiderSilkPrefab");
    ASSERT_TRUE(silk);
    EXPECT_TRUE(silk->getComponent<SpiderSilkController>()->Silk);
    EXPECT_TRUE(load("Skills/SpiderWebPrefab"));
    auto beam = load("Skills/LazerPrefab");
    ASSERT_TRUE(beam);
    auto* l = beam->getComponent<LazerController>();
    EXPECT_TRUE(l->LazerStart && l->LazerEnd && l->LazerLine);

    auto grenade = load("Projectiles/Grenade");
    ASSERT_TRUE(grenade);
    engine::GameObject* explosion = grenade->findChild("Explosion");
    ASSERT_NE(explosion, nullptr);
    EXPECT_NE(explosion->getComponent<ExplodeBehavior2>(), nullptr);
    // The explosion must be switched off in the template, or it would be active as soon as the
    // grenade is cloned.
    EXPECT_FALSE(explosion->activeSelf());
    for (const char* bottle : {"Projectiles/Bottle", "Projectiles/BottleSuper"}) {
        auto t = load(bottle);
        ASSERT_TRUE(t);
        // The search includes inactive children, so the break effect is found even if it is
        // switched off in the template.
        EXPECT_NE(t->getComponentInChildren<BottleBreakAnimation>(true), nullptr) << bottle;
    }
    for (const char* ball : {"Projectiles/Tenis", "Projectiles/TenisSuper"}) {
        auto t = load(ball);
        ASSERT_TRUE(t);
        EXPECT_NE(t->getComponent<TennisMirror>(), nullptr) << ball;
    }
    auto snow = load("Projectiles/Snowball");
    ASSERT_TRUE(snow);
    EXPECT_TRUE(snow->getComponent<SnowWeaponController>()->SnowExploder);
    auto boom = load("Items/Boom");
    ASSERT_TRUE(boom);
    // Lower-casing the name first makes the check independent of case, so "Boom" matches as well.
    EXPECT_NE(engine::text::toLower(boom->name()).find("boom"), std::string::npos);
    EXPECT_TRUE(boom->getComponent<BoomController>()->affectArea);
}

} // namespace
} // namespace templatetest
