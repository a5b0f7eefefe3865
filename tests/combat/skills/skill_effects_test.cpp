// The skill effects on a small duel built in code: the direct blow, the gun shot, the web and
// the beam against a fighter in the open and behind a wall; the loops that fire them and the
// indicator that shows their loading; a silk whose target goes in flight; a web and a freeze
// that overlap.
#include "combat/body/stickman_controllable_skill_controller.h"
#include "combat/body/stickman_skill_controller.h"
#include "combat/root/root_fixture.h"
#include "combat/skills/animate_shot_controller.h"
#include "combat/skills/cowboy_skill_controller.h"
#include "combat/skills/ironman_skill_controller.h"
#include "combat/skills/lazer_controller.h"
#include "combat/skills/santa_skill_controller.h"
#include "combat/skills/spider_silk_controller.h"
#include "combat/skills/spiderman_skill_controller.h"
#include "combat/skills/stickman_skill_view_controller.h"
#include "platform/anim/line_renderer.h"
#include "platform/assets/layers.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/ui/image.h"

#include <functional>

namespace roottest {
namespace {

// Traces print the number, so a failure at effect 2 concerns the web.
enum class Effect { Blow, Shot, Web, Beam };

// The two fighters stand 600 units apart and face each other on different layers. A test hangs an
// effect on the owner with effect(), steps a few frames, raises OnApplySkill on the owner's body
// and then looks at the rival's health or hold.
class SkillTest : public RootTest {
protected:
    void SetUp() override {
        RootTest::SetUp();
        FighterOptions me;
        me.at = {300, 300};
        me.layer = 8;
        owner = fighter(me);
        FighterOptions them;
        them.at = {900, 300};
        them.layer = 16;
        them.facing = -1;
        rival = fighter(them);
        // The link goes one way: the owner's body knows its rival, while the rival is given none.
        owner->archer()->rival = rival;
    }

    // Both belong to the scene and are replaced by each SetUp, so a pointer copied earlier must
    // not be used after one.
    StickmanArcherCharacter* owner = nullptr;
    StickmanArcherCharacter* rival = nullptr;

    /// A static wall standing between the two fighters.
    engine::GameObject* wall() {
        // Centred at 600, halfway between 300 and 900, and at the fighters' own height. At 20 wide
        // it spans 590 to 610, clear of both bodies.
        engine::GameObject* w = rectChild("Wall", canvas, {20, 400}, {600, 300});
        w->addComponent<engine::Rigidbody2D>()->setBodyType(engine::RigidbodyType2D::Static);
        w->addComponent<engine::BoxCollider2D>()->setSize({20, 400});
        // Looked up by name in the project's settings, which RootTest::SetUp has loaded.
        w->setLayer(engine::Layers::nameToLayer("PhysicsWorld"));
        return w;
    }

    // With playOnAwake off, the particles stay still until something starts them.
    static void particleChild(engine::GameObject* parent, const std::string& name) {
        engine::GameObject::create(name, parent, true)->addComponent<engine::ParticleSystem>()->main.playOnAwake =
            false;
    }

    /// Adds a template under a name of its own (the resources outlive each case) and loads it.
    static engine::GameObject* keep(std::unique_ptr<engine::GameObject> t) {
        static int serial = 0;
        // The name is read before the move empties the pointer. One counter serves all templates,
        // so a shot and then a silk become "Test/Shot0" and "Test/Silk1". The template's own name
        // is unchanged, which is why clones are found as "Shot(Clone)".
        std::string name = "Test/" + t->name() + std::to_string(serial++);
        engine::Resources::add<engine::GameObject>(name, std::move(t));
        return engine::Resources::load<engine::GameObject>(name).get();
    }

    /// The effect component on a part of the owner's body, with its templates made in code.
    engine::Component* effect(Effect kind) {
        // The component joins a live object and gets its templates afterwards, so callers step
        // some frames before they raise the skill.
        engine::GameObject* part = rectChild("SkillPoint", owner->archer()->gameObject(), {4, 4}, {30, 20});
        switch (kind) {
        // The blow sends nothing out, so it needs no template.
        case Effect::Blow: return part->addComponent<SantaSkillController>();
        case Effect::Shot: {
            auto shot = engine::GameObject::createDetached("Shot", true);
            auto* c = shot->addComponent<AnimateShotController>();
            // 0.2 s is 12 frames, well inside the 0.5 s the tests wait before they look at the
            // result.
            c->duration = 0.2f;
            for (const char* n : {"Muzzle", "Projectile", "Impact"}) particleChild(shot.get(), n);
            c->MuzzleParticle = shot->findChild("Muzzle")->transform();
            c->ProjectileParticle = shot->findChild("Projectile")->transform();
            c->ImpactParticle = shot->findChild("Impact")->transform();
            auto* cowboy = part->addComponent<CowboySkillController>();
            // Points at the component on the stored template, which the resources keep, and not at
            // a shot in the scene.
            cowboy->ShotPrefab = keep(std::move(shot))->getComponent<AnimateShotController>();
            return cowboy;
        }
        case Effect::Web: {
            auto silk = engine::GameObject::createDetached("Silk", true);
            auto* c = silk->addComponent<SpiderSilkController>();
            c->duration = 0.2f;
            particleChild(silk.get(), "Thread");
            c->Silk = silk->findChild("Thread")->getComponent<engine::ParticleSystem>();
            auto* spider = part->addComponent<SpidermanSkillController>();
            spider->SpiderSilkPrefab = keep(std::move(silk))->getComponent<SpiderSilkController>();
            // The web is a template apart from the silk, because it appears when the silk arrives.
            spider->SpiderWebPrefab = keep(rectTemplate("Web", {80, 80}))->rectTransform();
            return spider;
        }
        case Effect::Beam: {
            auto beam = engine::GameObject::createDetached("Beam", true);
            auto* c = beam->addComponent<LazerController>();
            c->LazerStart = engine::GameObject::create("Start", beam.get(), true)->transform();
            c->LazerEnd = engine::GameObject::create("End", beam.get(), true)->transform();
            c->LazerLine = beam->addComponent<engine::LineRenderer>();
            auto* iron = part->addComponent<IronmanSkillController>();
            iron->LazerPrefab = keep(std::move(beam))->getComponent<LazerController>();
            return iron;
        }
        }
        // Each case above returns, so this is reached just for a value outside the enum.
        return nullptr;
    }

    float healthOf(StickmanArcherCharacter* f) { return f->health->currentHealth; }
};

TEST_F(SkillTest, EachEffectReachesAFighterInTheOpenAndOnlyTheBlowPassesAWall) {
    struct Case {
        Effect kind;
        bool walled;
        float damage; // health the rival loses
        bool frozen;  // the rival is held
    };
    // Each effect appears once in the open and once walled. A hit costs 50 of the rival's 100
    // health. The web costs none and holds instead, and the blow is the one effect whose result a
    // wall does not change.
    const Case cases[] = {
        {Effect::Blow, false, 50, false}, {Effect::Blow, true, 50, false}, {Effect::Shot, false, 50, false},
        {Effect::Shot, true, 0, false},   {Effect::Web, false, 0, true},   {Effect::Web, true, 0, false},
        {Effect::Beam, false, 50, false}, {Effect::Beam, true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "effect " << static_cast<int>(c.kind) << (c.walled ? " behind a wall" : " in the open"));
        // Rebuilding the duel by hand gives each row full health and no leftovers. The calls stay
        // paired with those the framework makes around the test, and owner and rival are new
        // afterwards.
        TearDown();
        SetUp();
        // The wall has to follow SetUp, whose world reset would remove it.
        if (c.walled) wall();
        effect(c.kind);
        frames(2);
        const float before = healthOf(rival);
        owner->archer()->OnApplySkill.raise();
        seconds(0.5f);
        EXPECT_FLOAT_EQ(before - healthOf(rival), c.damage);
        EXPECT_EQ(rival->freeze(), c.frozen);
        EXPECT_FLOAT_EQ(healthOf(owner), 100.0f) << "the owner is never hurt by its own skill";
        if (c.frozen) {
            // The web formed when the silk arrived, 0.2 s after the skill.
            seconds(2.5f);
            // This is 3.0 s after the skill. The hold began at about 0.2 s and so ends near 3.2 s:
            // still on here, gone at the next check at 3.4 s.
            EXPECT_TRUE(rival->freeze()) << "the web holds for 3 s";
            seconds(0.4f);
            EXPECT_FALSE(rival->freeze());
        }
        // The shot, the silk and the beam clear themselves away.
        seconds(1.0f);
        for (const char* name : {"Shot(Clone)", "Silk(Clone)", "Beam(Clone)"})
            EXPECT_EQ(engine::Scenes::find(name), nullptr) << name;
    }
}

TEST_F(SkillTest, ARayEffectMeetsAFighterStandingInFrontOfTheRivalInstead) {
    FighterOptions o;
    o.at = {600, 300};
    o.layer = 16;
    // Stands between the two on the rival's layer, so a ray from the owner reaches it first.
    StickmanArcherCharacter* shieldBearer = fighter(o);
    for (Effect kind : {Effect::Shot, Effect::Beam}) {
        SCOPED_TRACE(static_cast<int>(kind));
        engine::Component* e = effect(kind);
        frames(2);
        // Read anew for each kind, since the damage adds up: the shot takes the front fighter from
        // 100 to 50 and the beam from 50 to 0. A third kind would find no health left to take.
        const float front = healthOf(shieldBearer), back = healthOf(rival);
        owner->archer()->OnApplySkill.raise();
        seconds(0.5f);
        EXPECT_FLOAT_EQ(front - healthOf(shieldBearer), 50.0f);
        EXPECT_FLOAT_EQ(healthOf(rival), back);
        // Removes the whole skill point, so that the next pass raises one effect and not two. The
        // frame after it lets the removal finish.
        engine::destroy(e->gameObject());
        frames(1);
    }
}

TEST_F(SkillTest, NoLivingRivalMeansNoEffectAtAll) {
    effect(Effect::Shot);
    frames(2);
    // Cleared after the effect has had its frames, so the missing rival is met at the moment the
    // skill is raised.
    owner->archer()->rival = nullptr;
    owner->archer()->OnApplySkill.raise();
    frames(2);
    EXPECT_EQ(engine::Scenes::find("Shot(Clone)"), nullptr);
}

TEST_F(SkillTest, ASilkWhoseTargetGoesInFlightEndsQuietly) {
    effect(Effect::Web);
    frames(2);
    owner->archer()->OnApplySkill.raise();
    // Three frames are 0.05 s of a 0.2 s flight, so the silk is still on its way, as the assertion
    // confirms.
    frames(3);
    ASSERT_NE(engine::Scenes::find("Silk(Clone)"), nullptr);
    // From here on the pointer rival must not be used.
    engine::destroy(rival->gameObject());
    seconds(1.0f);
    EXPECT_EQ(engine::Scenes::find("Silk(Clone)"), nullptr);
    // With its target gone, the silk must not leave a web on the owner either.
    EXPECT_TRUE(childrenNamed(owner->gameObject(), "Web").empty());
}

TEST_F(SkillTest, AWebAndAFreezeThatOverlapHoldUntilTheLaterEnds) {
    effect(Effect::Web);
    frames(2);
    // Both orders run in one scene without a rebuild. That works because each pass ends with the
    // rival released and no web counted.
    for (bool webFirst : {true, false}) {
        SCOPED_TRACE(webFirst ? "web first" : "freeze first");
        auto web = [&] {
            owner->archer()->OnApplySkill.raise();
            seconds(0.3f);
        }; // the silk's flight
        auto ice = [&] {
            ASSERT_TRUE(rival->addFreeze(true));
            frames(1);
        };
        if (webFirst) web();
        else ice();
        // With the web first, it holds from about 0.2 s to 3.2 s and the freeze from 1.8 s to 4.8
        // s. The checks fall near 3.4 s, when one hold is over, and 5.2 s, when both are. In the
        // other order the second hold ends near 4.7 s, so the same checks fit.
        seconds(1.5f);
        if (webFirst) ice();
        else web();
        // The first hold ends about 3 s after it began; the second lasts 1.5 s longer.
        seconds(1.6f);
        EXPECT_TRUE(rival->freeze()) << "the later hold still runs";
        seconds(1.8f);
        EXPECT_FALSE(rival->freeze());
        // A count left above zero would carry over into the next pass.
        EXPECT_EQ(rival->webHolds, 0);
    }
}

TEST_F(SkillTest, AnimatedLoopFiresOnItsLoadingTimeOnlyWhileUsableAndTheIndicatorFollows) {
    auto clip = std::make_unique<engine::AnimationClip>("Skill");
    clip->length = 0.5f;
    engine::Resources::add<engine::AnimationClip>("Test/Skill", std::move(clip));
    StickmanArcherController* body = owner->archer();
    body->SkillLoadingTime = 2.0f;
    body->SkillApplyTime = 0.2f;
    body->anim()->addClip(engine::Resources::load<engine::AnimationClip>("Test/Skill"), body->skillState);
    body->idle();
    auto* loop = owner->gameObject()->addComponent<StickmanSkillController>();
    loop->Archer = body;
    // The listeners refer to these locals, so the events must not be raised once the test body has
    // ended.
    int reloads = 0, applied = 0;
    loop->OnSkillReload.add([&] { ++reloads; });
    body->OnApplySkill.add([&] { ++applied; });

    engine::GameObject* view = rectChild("SkillView", canvas, {20, 20});
    auto* top = rectChild("Top", view, {20, 20})->addComponent<engine::Image>();
    auto* indicator = view->addComponent<StickmanSkillViewController>();
    indicator->TopImage = top;
    // The indicator takes the character, whereas the loop above takes the body.
    indicator->Archer = owner;

    frames(1);
    EXPECT_EQ(reloads, 1);
    seconds(1.0f);
    // One second of a two-second loading time is half. The tolerance of 0.05 allows for 0.1 s, or
    // six frames.
    EXPECT_NEAR(top->fillAmount, 0.5f, 0.05f);
    EXPECT_EQ(applied, 0);
    ASSERT_TRUE(rival->addFreeze(false));
    ASSERT_TRUE(owner->addFreeze(true));
    // Ends at 2.5 s, past the loading time of 2 s, but the freeze begun at 1 s lasts until about 4
    // s. The next wait ends at 4.5 s, after the release and the 0.2 s apply time, when the
    // restarted indicator has filled only a little.
    seconds(1.5f);
    EXPECT_EQ(applied, 0) << "never while frozen";
    seconds(2.0f);
    EXPECT_EQ(applied, 1) << "fired once the freeze ended";
    EXPECT_EQ(reloads, 2);
    EXPECT_LT(top->fillAmount, 0.5f) << "the indicator restarted at the effect";

    owner->archer()->die(nullptr, {0, 0});
    frames(2);
    EXPECT_FLOAT_EQ(top->fillAmount, 0.0f);
    // Just the component goes. The view and its image stay, or they could not be read here.
    EXPECT_EQ(view->getComponent<StickmanSkillViewController>(), nullptr);
}

TEST_F(SkillTest, IndicatorOfAFighterWithoutASkillRemovesItself) {
    engine::GameObject* view = rectChild("SkillView", canvas, {20, 20});
    view->addComponent<StickmanSkillViewController>()->Archer = owner;
    // The reference turns false when the object is destroyed, while the plain pointer would
    // dangle. Here the whole view goes, not just its component.
    engine::Ref<engine::GameObject> kept(view);
    frames(1);
    EXPECT_FALSE(kept);
}

TEST_F(SkillTest, ControllableLoopArmsAfterAtLeastOneSecondAndAShotAppliesIt) {
    StickmanArcherController* body = owner->archer();
    // No loading time at all, so the wait seen below is the loop's own minimum of one second.
    body->SkillLoadingTime = 0.0f;
    auto* loop = owner->gameObject()->addComponent<StickmanControllableSkillController>();
    loop->Archer = body;
    int used = 0, applied = 0;
    body->OnUseSkill.add([&] { ++used; });
    body->OnApplySkill.add([&] { ++applied; });
    frames(1);
    body->OnArrowShoot.raise();
    EXPECT_EQ(applied, 0) << "a shot without the skill weapon changes nothing";
    // With the first frame this makes about 0.92 s, just short of the minimum. The next 0.2 s goes
    // past it.
    seconds(0.9f);
    EXPECT_EQ(used, 0);
    seconds(0.2f);
    EXPECT_EQ(used, 1);
    EXPECT_TRUE(body->SpecialControllableSkill);
    // Raising the event runs its listeners at once, so the results are checked without a step. The
    // same shot applies the skill and disarms it.
    body->OnArrowShoot.raise();
    EXPECT_EQ(applied, 1);
    EXPECT_FALSE(body->SpecialControllableSkill);
    seconds(1.1f);
    EXPECT_EQ(used, 2) << "armed again 1 s after the skill shot";

    body->die(nullptr, {0, 0});
    // Raised in the frame of the death, before the loop has been removed, so the loop itself has
    // to ignore the shot.
    body->OnArrowShoot.raise();
    EXPECT_EQ(applied, 1) << "a dead fighter's shot applies nothing";
    frames(1);
    EXPECT_EQ(owner->getComponentInChildren<StickmanControllableSkillController>(true), nullptr);
}

} // namespace
} // namespace roottest
