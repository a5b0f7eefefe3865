/*
 * Follows objects across scene changes: when a requested load takes place, what is torn down with
 * the old scene, what is kept, and where objects created during the teardown end up. Recorder
 * hooks inject actions into callbacks, and the journal shows the resulting order. Scenes are
 * replaced either by requestSceneLoad, which acts at the end of the frame, or by newEmptyScene,
 * which acts at once. Some helper types keep static counters or lists so that results can be read
 * after their components are freed; tests set these back themselves.
 */
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/physics_module.h"
#include "platform/physics/rigidbody_2d.h"
#include "support/recorder.h"

#include <gtest/gtest.h>

using namespace engine;
using testsupport::journal;
using testsupport::Recorder;

namespace {

class SceneFlow : public ::testing::Test {
protected:
    void SetUp() override {
        World::get().reset();
        journal().clear();
    }
    void TearDown() override { World::get().reset(); }
};

/// A builder that makes `count` objects with a recorder each, labelled o0, o1, ...
World::SceneBuilder manyObjects(int count) {
    return [count](Scene&) {
        GameObject* root = GameObject::create("Root");
        for (int i = 0; i < count; ++i) {
            // Odd indices go under Root and even ones become scene roots, so the load covers both
            // nested and top-level objects.
            GameObject* go = GameObject::create(std::string("O").append(std::to_string(i)), i % 2 ? root : nullptr);
            go->addComponent<Recorder>()->label = std::string("o").append(std::to_string(i));
        }
        return true;
    };
}

TEST_F(SceneFlow, SceneLoadWakesEverythingBeforeAnyStart) {
    World::get().requestSceneLoad("Level", 3, manyObjects(6));
    World::get().step(1 / 60.f); // load happens at the end of this frame
    EXPECT_EQ(World::get().activeScene()->name(), "Level");
    EXPECT_EQ(World::get().activeScene()->buildIndex(), 3);
    // awake/onEnable ran during the build (labels are set after), then start on the next frame
    World::get().step(1 / 60.f);
    auto& j = journal();
    // Splits the journal at the first start. All six awakes must lie before that point and none
    // after it, which proves the ordering without fixing the order among the objects.
    auto firstStart = std::find_if(j.begin(), j.end(), [](auto& s) { return s.ends_with(".start"); });
    ASSERT_NE(firstStart, j.end());
    EXPECT_EQ(std::count_if(j.begin(), firstStart, [](auto& s) { return s.ends_with("awake"); }), 6);
    EXPECT_EQ(std::count_if(firstStart, j.end(), [](auto& s) { return s.ends_with("awake"); }), 0);
    EXPECT_EQ(std::count_if(j.begin(), j.end(), [](auto& s) { return s.ends_with(".start"); }), 6);
}

class Ticker : public Component {
public:
    // Static, so the counts can still be read after the scene change has freed the component.
    static inline int fired = 0;
    static inline int routineSteps = 0;
    void tick() { ++fired; }
    Routine loop() {
        for (;;) {
            co_await wait::nextFrame();
            ++routineSteps;
        }
    }
    static void reflect(TypeBuilder<Ticker>& t) { t.method("tick", &Ticker::tick); }
};

TEST_F(SceneFlow, TeardownEndsRoutinesInvocationsAndDelayedDestroysButKeepsKeptObjects) {
    // Statics outlive a world reset, so the test clears them by hand.
    Ticker::fired = Ticker::routineSteps = 0;
    GameObject* go = GameObject::create("T");
    auto* t = go->addComponent<Ticker>();
    t->invokeRepeating("tick", 0, 0.05f);
    t->startRoutine(t->loop());
    GameObject* other = GameObject::create("Doomed");
    destroy(other, 5.0f);
    GameObject* kept = GameObject::create("Kept");
    auto* keptRecorder = kept->addComponent<Recorder>();
    keptRecorder->label = "kept";
    keepAcrossScenes(kept);
    Ref<Recorder> keptRef(keptRecorder);
    Ref<Ticker> tickerRef(t);

    World::get().step(1 / 60.f);
    World::get().requestSceneLoad("Next", 1, [](Scene&) { return true; });
    World::get().step(1 / 60.f);
    // Sampled right after the frame that replaced the scene. Any later change would mean that an
    // invocation or a routine outlived its owner.
    int fired = Ticker::fired, steps = Ticker::routineSteps;
    // Half a second, in which the 0.05 s repeat would have fired about ten times had it survived.
    World::get().stepFrames(30);
    EXPECT_FALSE(tickerRef);
    EXPECT_EQ(Ticker::fired, fired);
    EXPECT_EQ(Ticker::routineSteps, steps);
    // ASSERT and not EXPECT, since the next line dereferences the reference.
    ASSERT_TRUE(keptRef);
    EXPECT_GT(keptRef->updates, 20);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "kept.onDestroy"), 0);
}

TEST_F(SceneFlow, SceneLoadRequestedFromCallbackHappensAtEndOfFrame) {
    GameObject* go = GameObject::create("A");
    auto* r = go->addComponent<Recorder>();
    r->label = "a";
    bool asked = false;
    r->onUpdate = [&](Recorder&) {
        if (!asked) {
            asked = true;
            World::get().requestSceneLoad("B", 1, [](Scene&) { return true; });
            // Still the old scene: the request is noted during update, and the swap waits for the
            // end of the frame.
            EXPECT_EQ(World::get().activeScene()->name(), "Untitled");
        }
    };
    World::get().step(1 / 60.f);
    EXPECT_EQ(World::get().activeScene()->name(), "B");
    EXPECT_EQ(journal().back(), "a.onDestroy");
}

TEST_F(SceneFlow, ReentrantCallbacks) {
    // Destroying itself in awake: onEnable still runs (destroy is deferred), start never does.
    GameObject* b = GameObject::create("B");
    // Made inactive first so that labels and hooks can be put in place before awake runs; on an
    // active object awake would run inside addComponent.
    b->setActive(false);
    auto* rb = b->addComponent<Recorder>();
    rb->label = "b";
    rb->onAwake = [](Recorder& self) { destroy(self.gameObject()); };
    auto* rb2 = b->addComponent<Recorder>();
    rb2->label = "b2";
    b->setActive(true);
    World::get().step(1 / 60.f);
    // Both components are disabled before either is destroyed, so teardown goes through the object
    // phase by phase, not component by component.
    EXPECT_EQ(journal(), (std::vector<std::string>{"b.awake", "b.onEnable", "b2.awake", "b2.onEnable", "b.onDisable",
                                                   "b2.onDisable", "b.onDestroy", "b2.onDestroy"}));

    // Deactivating its own object in awake stops the later components from waking.
    journal().clear();
    GameObject* c = GameObject::create("C");
    c->setActive(false);
    auto* rc = c->addComponent<Recorder>();
    rc->label = "c";
    rc->onAwake = [](Recorder& self) { self.gameObject()->setActive(false); };
    c->addComponent<Recorder>()->label = "c2";
    c->setActive(true);
    // c gets no onEnable either, because its object was already inactive when its awake returned.
    EXPECT_EQ(journal(), (std::vector<std::string>{"c.awake"}));
    c->setActive(true);
    // Awake runs once per component: on the second activation c goes straight to onEnable, while
    // c2, not yet woken, gets both.
    EXPECT_EQ(journal(), (std::vector<std::string>{"c.awake", "c.onEnable", "c2.awake", "c2.onEnable"}));

    // Destroying the caller from onDisable during a deactivation.
    GameObject* d = GameObject::create("D");
    GameObject* e = GameObject::create("E", d);
    auto* rd = e->addComponent<Recorder>();
    rd->label = "e";
    rd->onDisableHook = [d](Recorder&) { destroy(d); };
    // Lets the start entry be written now, so that it does not mix with the teardown entries
    // compared below.
    World::get().step(1 / 60.f);
    journal().clear();
    d->setActive(false);
    World::get().step(1 / 60.f);
    // onDisable appears once, although the object is first deactivated and then destroyed; a
    // component that is already disabled is not disabled again.
    EXPECT_EQ(journal(), (std::vector<std::string>{"e.onDisable", "e.onDestroy"}));
}

TEST_F(SceneFlow, FindObjectsInSceneOrderActiveOnlyKeptLast) {
    GameObject* kept = GameObject::create("K");
    kept->addComponent<Recorder>()->label = "k";
    keepAcrossScenes(kept);
    GameObject* a = GameObject::create("A");
    a->addComponent<Recorder>()->label = "a";
    GameObject* b = GameObject::create("B", a);
    b->addComponent<Recorder>()->label = "b";
    GameObject* c = GameObject::create("C");
    c->addComponent<Recorder>()->label = "c";
    c->setActive(false);
    std::vector<std::string> labels;
    for (auto* r : Scenes::findObjectsOfType<Recorder>()) labels.push_back(r->label);
    // K was created first but comes last, as it lives in the kept scene. The inactive C is left
    // out, and B follows its parent A.
    EXPECT_EQ(labels, (std::vector<std::string>{"a", "b", "k"}));
    EXPECT_EQ(Scenes::findObjectOfType<Recorder>()->label, "a");
    EXPECT_EQ(Scenes::find("/A/B"), b);
    // Lookup by name skips inactive objects as well, so C is not found although it exists.
    EXPECT_EQ(Scenes::find("C"), nullptr);
}

/// Keeps itself in a list from onEnable to onDisable, the way the engine's areas keep their
/// bodies, colliders and graphics.
class Listed : public Component {
public:
    // Holds Refs rather than raw pointers, so a component freed without its onDisable shows up as
    // an empty entry instead of a dangling one.
    static inline std::vector<Ref<Listed>> live;
    static inline int destroyed = 0;
    void onEnable() override { live.emplace_back(this); }
    void onDisable() override {
        std::erase_if(live, [this](const Ref<Listed>& r) { return r.get() == this; });
    }
    void onDestroy() override { ++destroyed; }
};

/// An object whose onDisable and onDestroy each make a listed root, as a death effect would.
void spawnerDuringTeardown(const std::string& name) {
    auto* r = GameObject::create(name)->addComponent<Recorder>();
    r->label = name;
    r->onDisableHook = [](Recorder& self) {
        GameObject::create(self.label + " from onDisable")->addComponent<Listed>();
    };
    r->onDestroyHook = [](Recorder& self) {
        GameObject* source = GameObject::create(self.label + " source");
        source->addComponent<Listed>();
        // Clones with the component included, so one spawner yields three Listed: one from
        // onDisable, and the source and its clone from onDestroy. The new name lets the test find
        // the clone by itself.
        instantiate(source, nullptr, false)->setName(self.label + " from onDestroy");
    };
}

TEST_F(SceneFlow, ObjectsMadeWhileTheOldSceneGoesDownLiveInTheNewOne) {
    // The two ways of replacing a scene, deferred to the end of a frame and immediate, must treat
    // objects born during teardown alike.
    const std::vector<std::function<void()>> replaceScene = {
        [] {
            World::get().requestSceneLoad("Next", 2, [](Scene&) { return true; });
            World::get().step(1 / 60.f);
        },
        [] { World::get().newEmptyScene("Empty"); },
    };
    for (size_t i = 0; i < replaceScene.size(); ++i) {
        SCOPED_TRACE(i);
        // The reset comes before the statics are cleared, because tearing down the previous
        // round's world could still change them.
        World::get().reset();
        Listed::live.clear();
        Listed::destroyed = 0;
        spawnerDuringTeardown("S");
        World::get().step(1 / 60.f);
        replaceScene[i]();
        Scene* now = World::get().activeScene();
        for (const char* name : {"S from onDisable", "S source", "S from onDestroy"}) {
            GameObject* go = now->find(name);
            ASSERT_NE(go, nullptr) << name;
            EXPECT_TRUE(go->getComponent<Listed>()->isActiveAndEnabled()) << name;
        }
        ASSERT_EQ(Listed::live.size(), 3u);
        // The size alone would not show a freed component, so each entry is also checked for being
        // alive.
        for (auto& l : Listed::live) EXPECT_TRUE(l) << "a listed object was freed without onDisable";
        World::get().stepFrames(2);

        // They go with the scene they now belong to, with their whole lifecycle.
        World::get().newEmptyScene("After");
        EXPECT_TRUE(Listed::live.empty());
        // One onDestroy for each of the three spawned components, so none was freed silently or
        // destroyed twice.
        EXPECT_EQ(Listed::destroyed, 3);
    }
}

TEST_F(SceneFlow, ABodyMadeWhileTheOldSceneGoesDownKeepsFallingInTheNewOne) {
    // The physics area keeps its bodies from onEnable to onDisable; a body freed without its
    // onDisable would be read again by the next fixed step.
    physics::registerTypes(TypeRegistry::instance());
    physics::install();
    World::get().reset();
    auto* r = GameObject::create("Crate spawner")->addComponent<Recorder>();
    // Runs while the old scene is being torn down, so the crate's body enters the physics area in
    // the middle of the swap.
    r->onDestroyHook = [](Recorder&) {
        GameObject* crate = GameObject::create("Crate");
        crate->addComponent<Rigidbody2D>();
        crate->addComponent<BoxCollider2D>();
    };
    World::get().step(1 / 60.f);
    World::get().requestSceneLoad("Next", 1, [](Scene&) { return true; });
    World::get().step(1 / 60.f);
    Ref<GameObject> crate(World::get().activeScene()->find("Crate"));
    ASSERT_TRUE(crate);
    float startY = crate->transform()->position().y;
    // Ten frames are about 0.17 s, enough for several fixed steps of 0.02 s, so a simulated body
    // has visibly dropped.
    World::get().stepFrames(10);
    ASSERT_TRUE(crate);
    EXPECT_LT(crate->transform()->position().y, startY);
}

TEST_F(SceneFlow, ObjectsMadeDuringAResetAreDestroyedWithTheirLifecycle) {
    Listed::live.clear();
    Listed::destroyed = 0;
    spawnerDuringTeardown("S");
    GameObject* kept = GameObject::create("Kept");
    keepAcrossScenes(kept);
    kept->addComponent<Recorder>()->onDestroyHook = [](Recorder&) {
        GameObject::create("from kept")->addComponent<Listed>();
    };
    World::get().reset();
    EXPECT_TRUE(Listed::live.empty());
    // Three from the spawner and one from the kept object's onDestroy. Objects created during the
    // reset are destroyed by the same reset, with their callbacks.
    EXPECT_EQ(Listed::destroyed, 4);
    EXPECT_EQ(World::get().activeScene()->rootCount(), 0);
    // The kept scene is emptied too: being kept protects an object from scene changes but not from
    // a reset.
    EXPECT_EQ(World::get().keptScene()->rootCount(), 0);
}

class Early : public Component {
public:
    void update() override { testsupport::journal().push_back("early"); }
    // The order belongs to the type and is declared through reflection, so it takes effect by
    // registering the type, not per object.
    static void reflect(TypeBuilder<Early>& t) { t.executionOrder(-100); }
};

TEST_F(SceneFlow, ExecutionOrderMovesATypeEarlier) {
    TypeRegistry::instance().add<Early>("Early");
    GameObject* a = GameObject::create("A");
    auto* r = a->addComponent<Recorder>();
    r->label = "a";
    r->onUpdate = [](Recorder&) { testsupport::journal().push_back("recorder"); };
    // Created after the recorder, so creation order would put "recorder" first. The expected
    // result can come only from the execution order.
    GameObject::create("B")->addComponent<Early>();
    World::get().step(1 / 60.f);
    // The first frame also journals the recorder's start; clearing it leaves a frame with nothing
    // but the two updates.
    journal().clear();
    World::get().step(1 / 60.f);
    EXPECT_EQ(journal(), (std::vector<std::string>{"early", "recorder"}));
}

} // namespace
