// The fighter's effects, sounds and field items as authored: each loads strictly and runs a few
// frames below a canvas without a logged fault, and does what its users expect of it.
#include "templates_fixture.h"

#include "combat/items/freeze_element.h"
#include "combat/items/health_item_controller.h"
#include "combat/items/shield_controller.h"
#include "combat/root/blood_controller.h"
#include "combat/root/stickman_archer_character.h"
#include "platform/anim/animation.h"
#include "platform/anim/animator.h"
#include "platform/anim/particle_system.h"
#include "platform/audio/audio_clip.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

#include <algorithm>
#include <cctype>

using namespace engine;
using templatetest::TemplateTest;

namespace {

// These tests spawn each authored effect through the fixture, run a number of frames and then read
// the live components back. Colours, sizes, speeds and lifetimes are held to ranges instead of
// exact values, so an effect can be retuned within them. Motion is checked by sampling before and
// after a run of frames, at 60 frames to the second. Each test spawns its own objects and stops at
// the first missing part, because the later checks go through that pointer.
class EffectTemplates : public TemplateTest {};

// The cast to unsigned char matters because std::tolower is undefined for negative values, which a
// plain char can hold.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

} // namespace

TEST_F(EffectTemplates, EveryResourceLoadsStrictlyAndRunsWithoutAFault) {
    const char* const names[] = {"StickmanArcher",   "StickmanArcher_M",     "Blood",
                                 "HeadshotTip",      "HealthUpAnimation",    "shield",
                                 "freeze",           "Items/ItemHealth",     "Items/ItemShield",
                                 "Items/ItemFreeze", "Items/ItemSuperArrow", "Items/ItemVideo"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        // Made before anything is spawned, so faults logged while loading count too, and made anew
        // for each name so that one resource's messages are not charged to the next.
        LogCapture log;
        // The shield and the freeze live on a fighter, as the fighter adds them.
        bool onFighter = std::string(name) == "shield" || std::string(name) == "freeze";
        GameObject* fighter = onFighter ? spawn("StickmanArcher") : nullptr;
        GameObject* go = spawn(name);
        ASSERT_NE(go, nullptr);
        if (fighter) go->transform()->setParent(fighter->transform(), false);
        frames(10);
        EXPECT_EQ(log.count(LogLevel::Error), 0);
        EXPECT_EQ(log.count(LogLevel::Warning), 0);
        // The counts above say only how many faults there were; this prints their text, and it
        // also fails on any other level that is not Info.
        for (const LogEntry& e : log.entries())
            if (e.level != LogLevel::Info) ADD_FAILURE() << e.message;
        // Destroying the fighter takes the attached effect with it, so only one of the two is
        // destroyed. Ten frames are about 0.17 s, well short of the 1.1 s after which the headshot
        // tip removes itself.
        destroy(fighter ? fighter : go);
        frames(1);
    }
    for (const char* sound : {"behit", "die", "tim dap 50", "tim dap 25"}) {
        SCOPED_TRACE(sound);
        Ref<AudioClip> clip = Resources::load<AudioClip>(sound);
        ASSERT_TRUE(clip);
        EXPECT_GT(clip->length(), 0.1f);
        EXPECT_LT(clip->length(), 3.0f);
    }
}

TEST_F(EffectTemplates, BloodIsADarkRedBurstThatFalls) {
    GameObject* go = spawn("Blood");
    ASSERT_NE(go, nullptr);
    auto* controller = go->getComponent<BloodController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_LT(field(controller, "lifeTime").get<float>(), 1.5f);
    GameObject* child = go->findChild("BloodParticleSystem");
    ASSERT_NE(child, nullptr);
    auto* ps = child->getComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    EXPECT_FALSE(ps->main.loop);
    // With looping off, emission is over within 12 frames at most, which makes this a burst and
    // not a stream.
    EXPECT_LE(ps->main.duration, 0.2f);
    EXPECT_GT(ps->main.gravityModifier, 10.0f);
    EXPECT_GT(ps->main.startColor.r, 0.4f);
    EXPECT_LT(ps->main.startColor.g, 0.15f);
    EXPECT_LT(ps->main.startColor.b, 0.15f);
    EXPECT_LE(ps->main.startSize, 8.0f);

    // Played by hand (the burst's own start is the controller's): a few dozen drops that fall.
    ps->play();
    frames(6);
    int count = ps->particleCount();
    EXPECT_GT(count, 10);
    EXPECT_LT(count, 120);
    // The vertical speeds are summed here and divided by the particle count below. Averages are
    // compared because drops may appear or expire between the two samples: 40 drops summing to
    // 1200 average 30, and 30 drops summing to -600 average -20, so they fall faster. The max with
    // 1 keeps an empty system from dividing by zero.
    float vy = 0;
    for (const auto& p : ps->particles()) vy += p.velocity.y;
    frames(12);
    float later = 0;
    for (const auto& p : ps->particles()) later += p.velocity.y;
    EXPECT_LT(later / std::max(1, ps->particleCount()), vy / std::max(1, count));
}

TEST_F(EffectTemplates, HeadshotTipShowsItsTextRisesAndRemovesItself) {
    GameObject* go = spawn("HeadshotTip");
    ASSERT_NE(go, nullptr);
    // The tip destroys itself during this test, so its life is followed through a Ref, which tests
    // false once the object is gone; the raw pointer would not show that.
    Ref<GameObject> tip(go);
    auto texts = go->getComponentsInChildren<Text>(true);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text, "HEADSHOT");
    GameObject* badge = go->findChild("Badge");
    ASSERT_NE(badge, nullptr);
    frames(2);
    float start = badge->transform()->position().y;
    frames(40);
    // Must come before the badge is read again, since the badge is a child held by raw pointer and
    // goes with the tip. At this point 42 frames have run, 0.7 s; after the next 40 it is about
    // 1.37 s.
    ASSERT_TRUE(tip);
    EXPECT_GT(badge->transform()->position().y, start + 20.0f);
    frames(40); // past its 1.1 s clip
    EXPECT_FALSE(tip) << "the tip stays after its clip";
}

TEST_F(EffectTemplates, HealthUpRisesAndFades) {
    GameObject* go = spawn("HealthUpAnimation");
    ASSERT_NE(go, nullptr);
    GameObject* bar = go->findChild("Plus/Bar");
    ASSERT_NE(bar, nullptr);
    // Copied before any frame runs, so this is the authored colour and not one the animation has
    // already faded.
    Color green = bar->getComponent<Image>()->color;
    EXPECT_GT(green.g, 0.7f);
    EXPECT_LT(green.r, 0.4f);
    frames(2);
    float start = bar->transform()->position().y;
    // The bar is read again after 92 frames in all, about 1.5 s, so the effect has to outlast its
    // fade in this test.
    frames(90);
    EXPECT_GT(bar->transform()->position().y, start + 30.0f);
    EXPECT_LT(bar->getComponent<Image>()->color.a, 0.05f);
}

TEST_F(EffectTemplates, ShieldIsATaggedDiscThatFadesWhenShowGoesFalse) {
    GameObject* go = spawn("shield");
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->tag(), "Shield");
    EXPECT_NE(go->getComponent<ShieldController>(), nullptr);
    auto* circle = go->getComponent<CircleCollider2D>();
    ASSERT_NE(circle, nullptr);
    EXPECT_FALSE(circle->isTrigger());
    // A radius above 90 gives a diameter above 180, the fighter's height.
    EXPECT_GT(circle->radius(), 90.0f) << "wide enough to hold a 180-unit fighter";
    auto* animator = go->getComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    GameObject* bubble = go->findChild("Bubble");
    ASSERT_NE(bubble, nullptr);
    frames(30);
    float shown = bubble->getComponent<Image>()->color.a;
    EXPECT_GT(shown, 0.1f);
    EXPECT_LT(shown, 0.6f) << "translucent";
    animator->setBool("show", false);
    frames(45);
    EXPECT_EQ(animator->getCurrentStateName(), "hide");
    EXPECT_LT(bubble->getComponent<Image>()->color.a, 0.02f);
    // Passing true takes in inactive children as well, so no other picture in the shield can stay
    // visible after the bubble has faded.
    for (Image* img : go->getComponentsInChildren<Image>(true))
        EXPECT_LT(img->color.a, 0.02f) << img->gameObject()->name();
}

// A fighter standing on the ground line (its feet at y 200) takes the shield as a revived player
// does: the bubble rises from the ground, never below it, over the health bar, and its collider
// is centred on what is drawn.
TEST_F(EffectTemplates, ShieldOnAFighterStandsOnTheGroundAndCoversItsBar) {
    GameObject* root = spawn("StickmanArcher", {640, 200});
    ASSERT_NE(root, nullptr);
    frames(2);
    auto* fighter = root->getComponent<StickmanArcherCharacter>();
    // The null check comes first, so addShield is called only on a fighter that was found, and it
    // must also report success.
    ASSERT_TRUE(fighter && fighter->addShield(true, true, 5));
    frames(20); // popped up
    GameObject* shield = root->findChild("shield(Clone)");
    ASSERT_NE(shield, nullptr);
    Vec3 bubble[4], bar[4];
    // The corners run from bottom left to top left, top right and bottom right, so index 0 gives
    // the lower edge, 1 the upper, and 0 with 2 the two sides.
    shield->findChild("Bubble")->rectTransform()->getWorldCorners(bubble);
    root->findChild("Health")->rectTransform()->getWorldCorners(bar);
    EXPECT_GE(bubble[0].y, 199.0f) << "the bubble reaches below the ground line";
    EXPECT_LE(bubble[0].y, 210.0f) << "the bubble floats above the ground";
    EXPECT_GE(bubble[1].y, bar[1].y) << "the bar sticks out of the bubble";
    auto* circle = shield->getComponent<CircleCollider2D>();
    ASSERT_NE(circle, nullptr);
    // The offset is local to the shield, so it is taken to world space before being compared with
    // the middle of the drawn bubble.
    Vec3 centre = shield->transform()->transformPoint({circle->offset(), 0});
    EXPECT_NEAR(centre.y, (bubble[0].y + bubble[1].y) / 2, 2.0f);
    EXPECT_NEAR(centre.x, (bubble[0].x + bubble[2].x) / 2, 2.0f);
}

TEST_F(EffectTemplates, FreezeIsATranslucentIceBlockOverTheFighter) {
    GameObject* go = spawn("freeze");
    ASSERT_NE(go, nullptr);
    EXPECT_NE(go->getComponent<FreezeElement>(), nullptr);
    auto* ice = go->getComponent<Image>();
    ASSERT_NE(ice, nullptr);
    EXPECT_GT(ice->color.b, 0.9f);
    EXPECT_LT(ice->color.r, ice->color.b);
    EXPECT_LT(ice->color.a, 0.7f);
    Vec2 size = go->rectTransform()->rect().size();
    EXPECT_GT(size.x, 100.0f);
    EXPECT_GT(size.y, 180.0f);
    // With the pivot on the bottom edge, the block grows upwards from the point where it is
    // placed.
    EXPECT_FLOAT_EQ(go->rectTransform()->pivot().y, 0.0f) << "stands on the fighter's feet";
}

TEST_F(EffectTemplates, FieldItemsAreNamedTriggersThatSinkSlowly) {
    struct Case {
        const char* resource;
        const char* word;
        bool heals;
    } cases[] = {{"Items/ItemHealth", "health", true},
                 {"Items/ItemShield", "shield", false},
                 {"Items/ItemFreeze", "freeze", false},
                 {"Items/ItemSuperArrow", "superarrow", false},
                 {"Items/ItemVideo", "video", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resource);
        GameObject* go = spawn(c.resource, {640, 600});
        ASSERT_NE(go, nullptr);
        // Compared in lower case, so "ItemSuperArrow" matches "superarrow" whatever its capitals,
        // and a clone suffix does no harm.
        EXPECT_NE(lower(go->name()).find(c.word), std::string::npos);
        auto* circle = go->getComponent<CircleCollider2D>();
        ASSERT_NE(circle, nullptr);
        EXPECT_TRUE(circle->isTrigger());
        auto* body = go->getComponent<Rigidbody2D>();
        ASSERT_NE(body, nullptr);
        EXPECT_LE(body->gravityScale(), 0.2f);
        // Comparing the two truth values checks both directions: the health item must have the
        // controller and the other four must not.
        EXPECT_EQ(go->getComponent<HealthItemController>() != nullptr, c.heals);
        if (c.heals) {
            EXPECT_EQ(field(go->getComponent<HealthItemController>(), "affectTags"), nlohmann::json::array());
        }
        for (Image* img : go->getComponentsInChildren<Image>(true)) EXPECT_FALSE(img->raycastTarget);
        // One second of sinking: it moves down, slowly.
        float y = go->transform()->position().y;
        frames(60);
        float fell = y - go->transform()->position().y;
        EXPECT_GT(fell, 2.0f);
        EXPECT_LT(fell, 80.0f);
        destroy(go);
    }
}
