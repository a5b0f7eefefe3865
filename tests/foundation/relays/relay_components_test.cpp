// The small physics-side components: the contact sound, the collider fitters, the right-hand
// hook, the gripper, the template placeholder and the destroying sink, each on a small scene.
#include "foundation/relays/box_collider_fitter.h"
#include "foundation/relays/capsule_collider_fitter.h"
#include "foundation/relays/circle_collider_fitter.h"
#include "foundation/relays/collision_sound_controller.h"
#include "foundation/relays/destroy_everything_controller.h"
#include "foundation/relays/right_hand_detect_callback.h"
#include "foundation/relays/transform_gripper.h"
#include "foundation/relays/transform_updater.h"
#include "support/game_setup.h"
#include "support/recorder.h"
#include "wallet/game_pref.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/core/application.h"
#include "platform/core/core.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/capsule_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/collision_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/store/preference_store.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using engine::BoxCollider2D;
using engine::CapsuleCollider2D;
using engine::CapsuleDirection2D;
using engine::CircleCollider2D;
using engine::Collision2D;
using engine::GameObject;
using engine::NullAudioBackend;
using engine::Ref;
using engine::Vec2;
using engine::Vec3;
using engine::World;

namespace {

// Puts one physics-side component at a time on a hand-built scene, runs a fixed number of frames
// or calls its contact method directly, then reads the colliders, objects or played sounds it left
// behind. The world and the preference store are global and are reset around each test; the volume
// test also clears the audio backend's global list of played sounds before each hit. Objects that
// a component may destroy are watched through a Ref, which reads as empty afterwards, where a raw
// pointer would dangle.
class RelayComponentTest : public testing::Test {
protected:
    void SetUp() override {
        testsupport::installGameOnce();
        World::get().reset();
        // A fatal failure here makes the test framework skip the test body, so no test runs with
        // settings that failed to load.
        ASSERT_TRUE(engine::ProjectSettings::load(engine::Application::assetsDirectory() / "settings.json"));
        engine::PreferenceStore::close(); // in memory: a fresh installation
    }
    // The world goes first: its audio sources refer to the clip owned by the fixture, and that
    // clip is destroyed only with the fixture, after this method.
    void TearDown() override {
        World::get().reset();
        engine::PreferenceStore::close();
    }
    // Each step is 1/60 s of simulated time, so 60 frames are one second however long the test
    // itself takes.
    static void frames(int n) {
        for (int i = 0; i < n; ++i) World::get().step(1 / 60.f);
    }
    // The position is local to the parent when one is given; without a parent the object is a root
    // and the position is in world units.
    static GameObject* object(const std::string& name, Vec2 pos, GameObject* parent = nullptr) {
        GameObject* go = parent ? GameObject::create(name, parent) : GameObject::create(name);
        go->transform()->setLocalPosition({pos.x, pos.y, 0});
        return go;
    }
    static BoxCollider2D* box(GameObject* go, Vec2 size, bool trigger = false) {
        auto* b = go->addComponent<BoxCollider2D>();
        b->setSize(size);
        b->setTrigger(trigger);
        return b;
    }
    // A body and a 40 by 40 collider on the same object, so a contact leads straight to the crate
    // itself.
    static GameObject* crate(const std::string& name, float x, float y) {
        GameObject* go = object(name, {x, y});
        go->addComponent<engine::Rigidbody2D>();
        box(go, {40, 40});
        return go;
    }
    /// A 0.1 s clip made in code, kept by the fixture.
    Ref<engine::AudioClip> knock() {
        // 800 samples at 8000 per second on one channel make the 0.1 s. The clip is created on
        // first use and then shared, and callers get a Ref that does not own it.
        if (!clip_) clip_ = engine::AudioClip::fromSamples("knock", 8000, 1, std::vector<float>(800, 0.25f));
        return Ref<engine::AudioClip>(clip_.get());
    }
    CollisionSoundController* soundOn(GameObject* go, Vec2 range, float period) {
        auto* source = go->addComponent<engine::AudioSource>();
        // Otherwise the source could play by itself on waking, and the tests count what was
        // played.
        source->setPlayOnAwake(false);
        auto* sound = go->addComponent<CollisionSoundController>();
        sound->AudioSource = Ref<engine::AudioSource>(source);
        sound->Clip = knock();
        sound->ImpactVelocityRange = range;
        sound->MinimumSoundPeriod = period;
        return sound;
    }
    // Fills in the relative velocity alone, since the sound tests depend on nothing else of a
    // contact.
    static Collision2D hitAt(Vec2 relativeVelocity) { return Collision2D({}, {}, {}, {}, relativeVelocity, {}); }
    // Counts by clip name, so sounds of other clips in the global list do not disturb the result.
    static int knocks() {
        int n = 0;
        for (const auto& p : NullAudioBackend::played()) n += p.clipName == "knock" ? 1 : 0;
        return n;
    }

    std::unique_ptr<engine::AudioClip> clip_;
};

// Drives the contact method by hand at chosen moments. The stamp matters as much as the count: a
// suppressed hit must not renew it, or a steady stream of contacts would keep the sound silent for
// ever.
TEST_F(RelayComponentTest, ContactSoundKeepsItsPeriodOnRealTime) {
    CollisionSoundController* sound = soundOn(object("Wall", {0, 0}), {0, 100}, 0.1f);
    frames(6); // 0.1 s into the run
    sound->onCollisionEnter2D(hitAt({0, -200}));
    float firstStamp = sound->LastSoundTime;
    frames(3); // 0.05 s later: inside the period, no sound, stamp kept
    sound->onCollisionEnter2D(hitAt({0, -200}));
    EXPECT_EQ(knocks(), 1);
    EXPECT_FLOAT_EQ(sound->LastSoundTime, firstStamp);
    frames(4);                     // 0.117 s after the first sound
    engine::Time::setTimeScale(0); // real time runs on while the game is paused
    // With the time scale at 0 the period is still judged as over, because seven frames, about
    // 0.117 s, have passed since the first sound and the limit is 0.1 s.
    sound->onCollisionEnter2D(hitAt({0, -200}));
    // The time scale is global, so it is put back right after the one call that needs the pause.
    engine::Time::setTimeScale(1);
    EXPECT_EQ(knocks(), 2);
    // The stamp moves with the second sound by more than the whole period, which shows that it was
    // set again and not merely kept.
    EXPECT_GT(sound->LastSoundTime, firstStamp + 0.1f);
}

// Uses a single controller and changes only its range between hits, reading the volume from what
// the audio backend recorded.
TEST_F(RelayComponentTest, ContactSoundVolumeFollowsTheImpactRange) {
    struct Case {
        Vec2 range;
        Vec2 relativeVelocity;
        float volume;
    };
    // Volume is (speed - range.x) / (range.y - range.x), held between 0 and 1, where speed is the
    // length of the velocity. For {120, -160} the length is 200, and (200 - 100) / 200 = 0.5. A
    // range of zero width cannot be divided by, so the last two rows fix its result.
    const Case cases[] = {
        {{100, 300}, {0, -50}, 0.0f},    // below the silent speed
        {{100, 300}, {120, -160}, 0.5f}, // speed 200: half way
        {{100, 300}, {0, 900}, 1.0f},    // above full volume: clamped
        {{0, 0}, {0, 0}, 0.0f},          // the default range: a still touch is silent
        {{0, 0}, {10, 0}, 1.0f},         // and any movement is full volume
    };
    GameObject* wall = object("Wall", {0, 0});
    CollisionSoundController* sound = soundOn(wall, {0, 0}, -1.0f); // a negative period lets every hit sound
    for (const Case& c : cases) {
        NullAudioBackend::clearPlayed();
        sound->ImpactVelocityRange = c.range;
        sound->onCollisionEnter2D(hitAt(c.relativeVelocity));
        // Even a volume of 0 is passed on as a played sound. The check is fatal because the next
        // lines index the first entry.
        ASSERT_EQ(NullAudioBackend::played().size(), 1u);
        EXPECT_NEAR(NullAudioBackend::played()[0].volume, c.volume, 1e-4f)
            << "range " << c.range.x << ".." << c.range.y << ", velocity " << c.relativeVelocity.y;
        EXPECT_TRUE(NullAudioBackend::played()[0].oneShot);
    }
    // Without a source or a clip the contact only moves the stamp.
    NullAudioBackend::clearPlayed();
    // Only the clip is taken away; the source is still assigned, so a missing clip alone is enough
    // to keep the hit silent.
    sound->Clip.reset();
    sound->onCollisionEnter2D(hitAt({0, -500}));
    EXPECT_TRUE(NullAudioBackend::played().empty());
}

// Uses a real contact instead of a hand-made one. The range of 0 to 400 makes the volume the
// impact speed divided by 400, so a volume above 0.1 means an impact faster than 40.
TEST_F(RelayComponentTest, CrateLandingOnTheGroundKnocksOnce) {
    GameObject* ground = object("Ground", {0, 0});
    box(ground, {600, 40});
    soundOn(ground, {0, 400}, 1.0f);
    // 70 frames are about 1.17 s, longer than the period of 1 s, so the landing is free to sound.
    frames(70); // the period counts from the run's start too
    // The ground's top is at 20 and the crate is 40 high, so its centre falls from 150 to 40
    // before it rests. Bounces within a second of the landing fall inside the period and add no
    // knock.
    crate("Crate", 0, 150);
    frames(90); // falls, may bounce, comes to rest
    ASSERT_EQ(knocks(), 1);
    EXPECT_GT(NullAudioBackend::played()[0].volume, 0.1f);
    EXPECT_LE(NullAudioBackend::played()[0].volume, 1.0f);
}

// The collider must match the rectangle seen from the pivot, so its offset is (0.5 - pivot) *
// size. After a size change the new values are checked without a frame, so the fitters must react
// to the change itself.
TEST_F(RelayComponentTest, FittersFollowTheRectangle) {
    GameObject* canvas = testsupport::makeReferenceCanvas();
    auto rectObject = [&](const std::string& name, Vec2 size, Vec2 pivot) {
        GameObject* go = GameObject::create(name, canvas, true);
        go->rectTransform()->setPivot(pivot);
        go->rectTransform()->setSizeDelta(size);
        return go;
    };

    // Box: centre and size, refitted after a size change.
    GameObject* boxed = rectObject("Boxed", {200, 100}, {0, 0});
    auto* boxFitter = boxed->addComponent<BoxColliderFitter>();
    ASSERT_TRUE(boxFitter->boxCollider);
    // The object had no collider, so the fitter added one; the count shows that it was added once.
    EXPECT_EQ(boxed->getComponents<BoxCollider2D>().size(), 1u);
    EXPECT_EQ(boxFitter->boxCollider->offset(), Vec2(100, 50));
    EXPECT_EQ(boxFitter->boxCollider->size(), Vec2(200, 100));
    boxed->rectTransform()->setSizeDelta({60, 80});
    EXPECT_EQ(boxFitter->boxCollider->offset(), Vec2(30, 40));
    EXPECT_EQ(boxFitter->boxCollider->size(), Vec2(60, 80));

    // Capsule: the collider already there is used; direction by the longer side, upright when square.
    struct CapsuleCase {
        Vec2 size;
        CapsuleDirection2D direction;
    };
    GameObject* capsuled = rectObject("Capsuled", {50, 50}, {0.5f, 0.5f});
    // Added before the fitter, so the test can tell reuse from creation by comparing pointers and
    // counting.
    auto* existing = capsuled->addComponent<CapsuleCollider2D>();
    auto* capsuleFitter = capsuled->addComponent<CapsuleColliderFitter>();
    EXPECT_EQ(capsuleFitter->capsuleCollider.get(), existing);
    EXPECT_EQ(capsuled->getComponents<CapsuleCollider2D>().size(), 1u);
    // The collider's size equals the rectangle in each case, and only the direction depends on
    // which side is longer. The centred pivot keeps the offset at zero throughout.
    for (const CapsuleCase& c :
         {CapsuleCase{{50, 50}, CapsuleDirection2D::Vertical}, CapsuleCase{{120, 40}, CapsuleDirection2D::Horizontal},
          CapsuleCase{{40, 120}, CapsuleDirection2D::Vertical}}) {
        capsuled->rectTransform()->setSizeDelta(c.size);
        EXPECT_EQ(existing->direction(), c.direction) << c.size.x << "x" << c.size.y;
        EXPECT_EQ(existing->size(), c.size);
        EXPECT_EQ(existing->offset(), Vec2(0, 0));
    }

    // Circle: radius half the shorter side, centred.
    GameObject* round = rectObject("Round", {80, 120}, {1, 1});
    // In this fitter the field called boxCollider holds the circle collider, as the radius read
    // from it shows.
    auto* circleFitter = round->addComponent<CircleColliderFitter>();
    ASSERT_TRUE(circleFitter->boxCollider);
    EXPECT_FLOAT_EQ(circleFitter->boxCollider->radius(), 40.0f);
    EXPECT_EQ(circleFitter->boxCollider->offset(), Vec2(-40, -60));
    round->rectTransform()->setSizeDelta({300, 30});
    EXPECT_FLOAT_EQ(circleFitter->boxCollider->radius(), 15.0f);

    // On a plain transform there is nothing to fit to: the collider keeps its defaults.
    GameObject* plain = object("Plain", {0, 0});
    auto* plainFitter = plain->addComponent<BoxColliderFitter>();
    ASSERT_TRUE(plainFitter->boxCollider);
    EXPECT_EQ(plainFitter->boxCollider->size(), Vec2(100, 100));
    // Called directly and then followed by two frames, to show that a missing rectangle is
    // tolerated on both paths.
    plainFitter->updateSize();
    frames(2);
}

// The component decides when its object wakes, runs its event only for the right hand, and then
// removes itself whichever hand is set.
TEST_F(RelayComponentTest, RightHandHookRunsOnlyForTheRightHandAndRemovesItself) {
    for (bool leftHand : {true, false}) {
        World::get().reset();
        // Set before the holder is activated, because the preference is evaluated once, on waking.
        GamePref::setLeftHand(leftHand);
        GameObject* leftOnly = object("LeftOnly", {0, 0});
        GameObject* holder = object("Holder", {0, 0});
        holder->setActive(false); // so the listeners are in place before it wakes
        auto* hook = holder->addComponent<RightHandDetectCallback>();
        int calls = 0;
        hook->onRightHand.add([&calls] { ++calls; });
        // An authored binding, as the scenes use it: drop a part of the left-hand layout.
        hook->onRightHand.bindings.push_back({Ref<GameObject>(holder), "RightHandDetectCallback", "Destroy",
                                              engine::ConstArg(Ref<engine::Object>(leftOnly)), true});
        // Both objects may be gone after the frame, so they are tested through Refs; leftOnly and
        // hook must not be used after that.
        Ref<RightHandDetectCallback> hookRef(hook);
        Ref<GameObject> leftRef(leftOnly);
        holder->setActive(true);
        frames(1);
        EXPECT_EQ(calls, leftHand ? 0 : 1);
        // The object for the left-hand layout survives exactly when the left hand is set, because
        // only the event's binding destroys it.
        EXPECT_EQ(static_cast<bool>(leftRef), leftHand);
        EXPECT_FALSE(hookRef) << "the hook goes in both cases";
        EXPECT_TRUE(holder->isAlive());
    }
}

// The gripper is added before the mover on the same object, so following during update could leave
// the bow one step of 5 behind, at 15. Equal positions therefore require the gripper to act after
// the updates.
TEST_F(RelayComponentTest, GripperHoldsTheTransformOnItsPositionLateInTheFrame) {
    GameObject* hand = object("Hand", {10, 20});
    GameObject* bow = object("Bow", {-300, 0});
    auto* gripper = hand->addComponent<TransformGripper>();
    gripper->gripable = Ref<engine::Transform>(bow->transform());
    // Something moves the hand during update; the bow is where the hand ended the frame.
    auto* mover = hand->addComponent<testsupport::Recorder>();
    mover->onUpdate = [](testsupport::Recorder& r) { r.transform()->translate({5, 0, 0}); };
    frames(2);
    EXPECT_EQ(bow->transform()->position(), hand->transform()->position());
    // The hand starts at x = 10 and moves by 5 in each of the two frames, which gives 20; y stays
    // at 20.
    EXPECT_EQ(bow->transform()->position(), Vec3(20, 20, 0));
    engine::destroy(bow);
    frames(2); // a destroyed target is simply not moved
}

// Runs the placeholder in both modes: replaced by a copy of the template, or kept with the copy as
// its child. In both the copy takes the placeholder's name and the updater goes away.
TEST_F(RelayComponentTest, TemplatePlaceholderTakesPlaceNameAndPlacement) {
    struct Case {
        bool asChild;
        bool updateScale;
        bool rectTemplate;
    };
    for (const Case c :
         {Case{false, false, false}, Case{false, true, true}, Case{true, true, false}, Case{true, false, true}}) {
        World::get().reset();
        SCOPED_TRACE(testing::Message() << "asChild " << c.asChild << " updateScale " << c.updateScale << " rect "
                                        << c.rectTemplate);
        GameObject* tmpl = GameObject::create("Template", c.rectTemplate);
        // Differs from the placeholder's scale, so the result shows which of the two the copy
        // received.
        tmpl->transform()->setLocalScale({3, 3, 1});
        // A child of the template, looked up later in the copy to prove that the whole subtree was
        // cloned.
        GameObject::create("Inner", tmpl);
        GameObject* panel = object("Panel", {0, 0});
        object("A", {0, 0}, panel);
        GameObject* placeholder = object("Slot", {40, -25}, panel);
        placeholder->transform()->setLocalScale({2, 0.5f, 1});
        // A and B stand on either side of the slot, so the copy must appear at index 1 to have
        // taken the slot's place among its siblings.
        object("B", {0, 0}, panel);
        // Waking does the work, so the object stays inactive until Template and both flags are
        // set.
        placeholder->setActive(false);
        auto* updater = placeholder->addComponent<TransformUpdater>();
        updater->UpdateAsChild = c.asChild;
        updater->UpdateScale = c.updateScale;
        updater->Template = Ref<engine::Transform>(tmpl->transform());
        Ref<GameObject> placeholderRef(placeholder);
        Ref<TransformUpdater> updaterRef(updater);
        placeholder->setActive(true);
        frames(1);

        EXPECT_FALSE(updaterRef);
        GameObject* clone = nullptr;
        if (c.asChild) {
            ASSERT_TRUE(placeholderRef);
            ASSERT_EQ(placeholder->childCount(), 1);
            clone = placeholder->child(0);
            EXPECT_EQ(clone->transform()->localPosition(), Vec3(0, 0, 0));
            EXPECT_EQ(clone->transform()->localScale(), Vec3(3, 3, 1)) << "as a child the template's scale stays";
            // As a child the copy goes under the slot and not beside it, so the panel still has A,
            // the slot and B.
            ASSERT_EQ(panel->childCount(), 3);
        } else {
            EXPECT_FALSE(placeholderRef);
            // The old slot must be gone and the copy in its place, or the count would be 2 or 4.
            // It is fatal because the children are indexed next.
            ASSERT_EQ(panel->childCount(), 3);
            clone = panel->child(1);
            EXPECT_EQ(panel->child(0)->name(), "A");
            EXPECT_EQ(panel->child(2)->name(), "B");
            EXPECT_EQ(clone->transform()->localPosition(), Vec3(40, -25, 0));
            EXPECT_EQ(clone->transform()->localScale(), c.updateScale ? Vec3(2, 0.5f, 1) : Vec3(3, 3, 1));
        }
        EXPECT_EQ(clone->name(), "Slot");
        EXPECT_NE(clone->findChild("Inner"), nullptr);
        // The copy has a rectangle exactly when the template has one; the placeholder itself has a
        // plain transform in all cases.
        EXPECT_EQ(clone->rectTransform() != nullptr, c.rectTemplate);
        EXPECT_TRUE(tmpl->isAlive());
    }
}

// With Template left unset there is nothing to copy, so the object must stay alive and gain no
// child.
TEST_F(RelayComponentTest, PlaceholderWithoutTemplateStaysAndLogs) {
    GameObject* placeholder = object("Slot", {0, 0});
    placeholder->addComponent<TransformUpdater>();
    frames(1);
    EXPECT_TRUE(placeholder->isAlive());
    EXPECT_EQ(placeholder->childCount(), 0);
}

// Covers both ways in: a solid ground that is touched and a trigger zone that is entered. The
// sinks themselves must survive the contacts they report.
TEST_F(RelayComponentTest, SinkDestroysWhatEntersOrTouchesIt) {
    GameObject* ground = object("Ground", {0, 0});
    box(ground, {600, 40});
    ground->addComponent<DestroyEverythingController>();
    GameObject* zone = object("Zone", {300, 300});
    box(zone, {200, 200}, true);
    zone->addComponent<DestroyEverythingController>();
    Ref<GameObject> falling(crate("Falling", -200, 150));
    // The zone spans 200 to 400 on both axes, so this crate, with its lower edge at 480, enters
    // after falling 80 units. The other crate starts left of the zone and can meet only the
    // ground.
    Ref<GameObject> entering(crate("Entering", 300, 500));
    frames(60);
    EXPECT_FALSE(falling);
    EXPECT_FALSE(entering);
    EXPECT_TRUE(ground->isAlive());
    EXPECT_TRUE(zone->isAlive());
}

} // namespace
