// Template placeholders and the small scene components: the clone that takes a placeholder's
// place, the view kept across scene loads, the firework emitter, released particles and the
// frame-rate label.
#include "foundation/scene/dont_destroy_on_load_view.h"
#include "foundation/scene/fps_controller.h"
#include "foundation/scene/particles_to_worldspace.h"
#include "foundation/scene/random_particle.h"
#include "foundation/scene/update_prefab.h"
#include "support/game_setup.h"

#include "platform/assets/resources.h"
#include "platform/core/core.h"
#include "platform/core/random.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include <string>

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::World;

namespace {

// Runs small scene components in a live World: a case builds its objects by hand, steps a fixed
// number of frames and checks the hierarchy, transforms or text that comes out. The world and the
// time scale are shared by the whole process, so the fixture resets both before and after a case,
// and one that pauses the game does not stall the next. Placeholder templates go through keep into
// the resources, where UpdatePrefab looks them up by name. Objects that may be destroyed while
// frames run are watched through engine::Ref, which can still be tested afterwards.
class SceneComponents : public testing::Test {
protected:
    void SetUp() override {
        testsupport::installGameOnce();
        World::get().reset();
        engine::Time::setTimeScale(1.0f);
    }
    void TearDown() override {
        engine::Time::setTimeScale(1.0f);
        World::get().reset();
    }
    // At time scale 1, 60 of these frames make one second of game time.
    static void frames(int n) { World::get().stepFrames(n, 1 / 60.f); }
    /// A template kept under a name of its own (the resources outlive each case).
    static GameObject* keep(std::unique_ptr<GameObject> t, std::string& name) {
        // The counter runs on across cases, since a reused key could meet a template left by an
        // earlier case. The first Card kept in a process becomes "Test/Card0", and a Badge after
        // it "Test/Badge1".
        static int serial = 0;
        name = "Test/" + t->name() + std::to_string(serial++);
        engine::Resources::add<GameObject>(name, std::move(t));
        return engine::Resources::load<GameObject>(name).get();
    }
};

TEST_F(SceneComponents, APlaceholderBecomesACloneOfItsTemplate) {
    std::string loadedName;
    auto card = GameObject::createDetached("Card");
    card->addComponent<UpdatePrefab>(); // a template that is a placeholder itself
    keep(std::move(card), loadedName);
    std::string refName;
    GameObject* byRef = keep(GameObject::createDetached("Badge"), refName);

    struct Case {
        const char* label;
        std::string prefabName;
        GameObject* reference;
        const char* expected; // clone name, or none when nothing is found
    };
    // The first row sets both the name and the reference and expects Card, so a name that loads
    // wins over the reference.
    const Case cases[] = {
        {"by name", loadedName, byRef, "[U] Card_[Slot]"},
        {"name does not load, reference", "No/Such Template", byRef, "[U] Badge_[Slot]"},
        {"neither", "No/Such Template", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        World::get().reset();
        GameObject* row = GameObject::create("Row");
        // The siblings on both sides make the order visible: the clone has to take index 1, not be
        // appended after Last.
        GameObject::create("First", row);
        GameObject* slot = GameObject::create("Slot", row);
        GameObject::create("Last", row);
        row->transform()->setPosition({100, 0, 0});
        slot->transform()->setLocalPosition({20, 30, 0});
        slot->transform()->setLocalScale({2, 3, 1});
        slot->transform()->setLocalEulerAngles({0, 0, 90});
        auto* placeholder = slot->addComponent<UpdatePrefab>();
        placeholder->prefabName = c.prefabName;
        if (c.reference) placeholder->prefab = engine::Ref<engine::Transform>(c.reference->transform());
        // Taken before any frame runs, because the raw slot pointer may dangle once the
        // placeholder has been replaced.
        engine::Ref<GameObject> slotRef(slot);

        engine::LogCapture log;
        frames(2);
        if (!c.expected) {
            EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "Not found Prefab name No/Such Template"));
            ASSERT_TRUE(slotRef);
            // When nothing is found, just the component goes. The slot object stays, so the row
            // still counts three children.
            EXPECT_EQ(slot->getComponent<UpdatePrefab>(), nullptr);
            EXPECT_EQ(row->childCount(), 3);
            continue;
        }
        EXPECT_FALSE(slotRef) << "the placeholder goes";
        ASSERT_EQ(row->childCount(), 3);
        GameObject* clone = row->child(1);
        EXPECT_EQ(clone->name(), c.expected);
        // The row is moved but neither turned nor scaled, so the world position is the plain sum:
        // 100 + 20 = 120 and 0 + 30 = 30.
        EXPECT_EQ(clone->transform()->position(), Vec3(120, 30, 0));
        EXPECT_EQ(clone->transform()->localScale(), Vec3(2, 3, 1));
        EXPECT_NEAR(clone->transform()->eulerAngles().z, 90, 1e-3f);
        EXPECT_EQ(clone->getComponent<UpdatePrefab>(), nullptr) << "the clone does not replace itself again";
        // Card carries an UpdatePrefab of its own. Two more frames would let a leftover one act,
        // and the unchanged pointer at index 1 shows that it did not.
        frames(2);
        EXPECT_EQ(row->child(1), clone);
    }
}

TEST_F(SceneComponents, AnInterfacePlaceholderKeepsTheClonesSizeOnItsOwnCorner) {
    std::string name;
    auto panel = GameObject::createDetached("Panel", true);
    panel->rectTransform()->setSizeDelta({80, 40}); // centred pivot
    keep(std::move(panel), name);

    GameObject* parent = GameObject::create("Screen", true);
    parent->rectTransform()->setSizeDelta({400, 400});
    GameObject* slot = GameObject::create("Slot", parent, true);
    engine::RectTransform* rt = slot->rectTransform();
    rt->setAnchorMin({0, 1});
    rt->setAnchorMax({0, 1});
    rt->setPivot({0, 0});
    rt->setSizeDelta({50, 50});
    // Measured from the parent's top left corner, the slot's pivot lies 10 to the right and 100
    // down. With the pivot at its lower left, the slot reaches from there 50 to the right and 50
    // up.
    rt->setAnchoredPosition({10, -100});
    slot->addComponent<UpdatePrefab>()->prefabName = name;
    Vec3 slotCorners[4];
    // Read before the frame, as the slot no longer exists after it.
    rt->getWorldCorners(slotCorners);
    frames(1);

    ASSERT_EQ(parent->childCount(), 1);
    engine::RectTransform* clone = parent->child(0)->rectTransform();
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->anchorMin(), Vec2(0, 1));
    EXPECT_EQ(clone->anchorMax(), Vec2(0, 1));
    EXPECT_EQ(clone->rect().size(), Vec2(80, 40));
    Vec3 corners[4];
    // The pivots differ, so copying the anchored position alone would put the panel's centre on
    // the slot's pivot and its corner 40 left and 20 below. The clone must be shifted by half its
    // 80 x 40 size.
    clone->getWorldCorners(corners);
    // The clone's lower-left corner lands on the placeholder's pivot (its lower-left corner).
    EXPECT_NEAR(corners[0].x, slotCorners[0].x, 1e-3f);
    EXPECT_NEAR(corners[0].y, slotCorners[0].y, 1e-3f);
    EXPECT_EQ(clone->localPosition().z, 0.0f);
}

TEST_F(SceneComponents, OnlyTheFirstKeptViewSurvives) {
    GameObject* first = GameObject::create("Keeper");
    first->addComponent<DontDestroyOnLoadView>();
    engine::Ref<GameObject> firstRef(first);
    // The copy a reloaded scene brings gives way.
    GameObject* copy = GameObject::create("Keeper");
    copy->addComponent<DontDestroyOnLoadView>();
    engine::Ref<GameObject> copyRef(copy);
    frames(1);
    EXPECT_TRUE(firstRef);
    EXPECT_FALSE(copyRef);
    // Surviving is not enough: the first view must also have moved to the kept scene.
    EXPECT_EQ(first->scene(), World::get().keptScene());
}

TEST_F(SceneComponents, TheFireworkEmitterSpawnsOnItsDiagonalOncePerSecondOfGameTime) {
    engine::Random::seed(7);
    GameObject* sky = GameObject::create("Sky", true);
    engine::RectTransform* rt = sky->rectTransform();
    rt->setPivot({0, 0});
    // With the pivot at the lower left, the area runs from (0, 0) to (200, 100), which is why a
    // point on its diagonal has y = x * 0.5.
    rt->setSizeDelta({200, 100});
    GameObject* spark = GameObject::create("Spark", sky, true);
    spark->addComponent<engine::ParticleSystem>()->main.playOnAwake = false;
    // The template itself is inactive, so the activeSelf check below proves that the spawned
    // copies are switched on.
    spark->setActive(false);
    auto* emitter = sky->addComponent<RandomParticle>();
    // Equal bounds leave no room for chance in the interval, so the counts below do not hang on
    // the seed.
    emitter->periodMin = emitter->periodMax = 1.0f;
    // The Spark template is child 0 and is not counted.
    auto fireworks = [&] { return sky->childCount() - 1; };

    frames(61); // the first one comes within the first second
    ASSERT_EQ(fireworks(), 1);
    // Three more seconds bring three more: 241 frames are a little over 4 s, hence four in all.
    frames(180);
    EXPECT_EQ(fireworks(), 4);
    for (int i = 1; i < sky->childCount(); ++i) {
        GameObject* fw = sky->child(i);
        EXPECT_TRUE(fw->activeSelf());
        Vec3 p = fw->transform()->position();
        EXPECT_NEAR(p.y, p.x * 0.5f, 1e-3f) << "on the diagonal";
        EXPECT_GE(p.x, 0.0f);
        EXPECT_LE(p.x, 200.0f);
    }
    // The oldest firework is at least 180 frames, or 3 s, old and has lost its particle system,
    // though its object remains and still counts. The newest has not reached 2 s.
    EXPECT_EQ(sky->child(1)->getComponent<engine::ParticleSystem>(), nullptr) << "removed 2 s after the spawn";
    EXPECT_NE(sky->child(4)->getComponent<engine::ParticleSystem>(), nullptr);

    engine::Time::setTimeScale(0.0f);
    frames(180);
    EXPECT_EQ(fireworks(), 4) << "none while the game is paused";
}

TEST_F(SceneComponents, ReleasedParticlesLeaveTheirParentAndGoWithLifeTimeZero) {
    GameObject* effect = GameObject::create("Effect");
    GameObject* flame = GameObject::create("Flame", effect);
    flame->addComponent<engine::ParticleSystem>();
    flame->transform()->setLocalPosition({5, 0, 0});
    GameObject* idle = GameObject::create("Idle", effect);
    idle->addComponent<engine::ParticleSystem>();
    idle->setActive(false);
    // Moving the parent after placing the flame carries the flame along to x = 100 + 5 = 105.
    effect->transform()->setPosition({100, 0, 0});
    auto* release = effect->addComponent<ParticlesToWorldspace>();
    engine::Ref<GameObject> flameRef(flame);

    release->ReleaseParticles();
    // Checked before any frame runs: the release itself detaches the flame, and the frame after it
    // removes the object.
    EXPECT_EQ(flame->parent(), nullptr);
    EXPECT_EQ(flame->transform()->position(), Vec3(105, 0, 0)) << "kept in world space";
    frames(1);
    EXPECT_FALSE(flameRef);
    ASSERT_EQ(effect->childCount(), 1);
    EXPECT_EQ(effect->child(0), idle) << "an inactive one stays";
}

TEST_F(SceneComponents, TheFrameRateLabelShowsWholeFramesAndComesOnTop) {
    GameObject* hud = GameObject::create("Hud", true);
    GameObject* label = GameObject::create("Fps", hud, true);
    GameObject::create("Later", hud, true);
    auto* text = label->addComponent<engine::Text>();
    label->addComponent<FPSController>()->text = engine::Ref<engine::Text>(text);
    World::get().stepFrames(1, 1 / 30.f);
    EXPECT_EQ(text->text, "FPS:30");
    // One frame updates the text but does not yet move the label, which was created before Later
    // and so has index 0.
    EXPECT_EQ(label->siblingIndex(), 0);
    // Now 32 frames, about 1.07 s, have passed and the label has become the last of two siblings,
    // index 1, drawn over the other.
    World::get().stepFrames(31, 1 / 30.f);
    EXPECT_EQ(label->siblingIndex(), 1);
}

} // namespace
