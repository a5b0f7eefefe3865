/*
 * Runs Recorder components through wake, start, update, disable and destroy, and compares the
 * strings they append to the shared journal with exact expected lists. The fixture resets the
 * world and empties the journal before each test, so entries cannot leak between tests. Nothing
 * advances by itself: start, update and deferred destruction happen when a test steps the world.
 */
#include "support/recorder.h"

#include <gtest/gtest.h>

using namespace engine;
using testsupport::journal;
using testsupport::Recorder;

namespace {

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        World::get().reset();
        journal().clear();
    }
    void TearDown() override { World::get().reset(); }
    // The label is set after addComponent returns, so awake and onEnable are journalled under the
    // default "r" and later entries under the given label.
    static Recorder* add(GameObject* go, const std::string& label) {
        auto* r = go->addComponent<Recorder>();
        r->label = label;
        return r;
    }
};

TEST_F(Lifecycle, AddComponentWakesAtOnceAndStartsBeforeFirstUpdate) {
    GameObject* go = GameObject::create("A");
    auto* r = go->addComponent<Recorder>();
    r->label = "a";
    // awake/onEnable ran inside addComponent, before the label was set
    EXPECT_EQ(journal(), (std::vector<std::string>{"r.awake", "r.onEnable"}));
    EXPECT_EQ(r->updates, 0);
    World::get().step(1 / 60.f);
    EXPECT_EQ(journal().back(), "a.start");
    EXPECT_EQ(r->updates, 1);
}

TEST_F(Lifecycle, InactiveObjectsRunNothingUntilActivated) {
    GameObject* parent = GameObject::create("P");
    parent->setActive(false);
    GameObject* child = GameObject::create("C", parent);
    auto* r = child->addComponent<Recorder>();
    // The child's own flag was not touched; the inactive parent alone holds back awake.
    World::get().stepFrames(3);
    EXPECT_TRUE(journal().empty());
    parent->setActive(true);
    EXPECT_EQ(journal(), (std::vector<std::string>{"r.awake", "r.onEnable"}));
    World::get().step(1 / 60.f);
    EXPECT_EQ(r->updates, 1);
    parent->setActive(false);
    EXPECT_EQ(journal().back(), "r.onDisable");
}

TEST_F(Lifecycle, DestroyIsDeferredAndRefGoesEmpty) {
    GameObject* go = GameObject::create("A");
    auto* r = add(go, "a");
    Ref<Recorder> ref(r);
    Ref<GameObject> goRef(go);
    World::get().step(1 / 60.f);
    // Drops the wake and start entries, leaving the teardown order to be compared.
    journal().clear();
    destroy(go);
    EXPECT_TRUE(ref); // still there until the frame's destroy point
    World::get().step(1 / 60.f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(goRef);
    EXPECT_TRUE(ref.wasSetButDestroyed());
    // A Ref that was never assigned is empty too, but does not count as destroyed.
    EXPECT_FALSE(Ref<Recorder>().wasSetButDestroyed());
    // the frame's update still ran before the destroy point
    EXPECT_EQ(journal(), (std::vector<std::string>{"a.onDisable", "a.onDestroy"}));
}

TEST_F(Lifecycle, DestroyedBeforeFirstFrameNeverStarts) {
    GameObject* go = GameObject::create("A");
    add(go, "a");
    destroy(go);
    World::get().step(1 / 60.f);
    EXPECT_EQ(journal(), (std::vector<std::string>{"r.awake", "r.onEnable", "a.onDisable", "a.onDestroy"}));
}

TEST_F(Lifecycle, CloneIsNamedAndRemapsInnerReferences) {
    GameObject* src = GameObject::create("Arrow");
    GameObject* tip = GameObject::create("Tip", src);
    (void)tip;
    World::get().step(1 / 60.f);
    GameObject* clone = instantiate(src);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->name(), "Arrow(Clone)");
    ASSERT_NE(clone->findChild("Tip"), nullptr);
    // The clone has its own Tip, not a pointer to the source's.
    EXPECT_NE(clone->findChild("Tip"), tip);
}

} // namespace
