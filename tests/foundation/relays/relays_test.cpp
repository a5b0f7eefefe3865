// The contact relays: the tag and transform filter, and the four relays reporting what the
// physics engine delivers on a small scene (a crate falling through a trigger onto the ground).
#include "foundation/relays/collider_callback_interface.h"
#include "foundation/relays/collision_callback_2d.h"
#include "foundation/relays/collision_enter_exit_callback_2d.h"
#include "foundation/relays/component_callback_function.h"
#include "foundation/relays/trigger_callback_2d.h"
#include "foundation/relays/trigger_enter_exit_callback_2d.h"
#include "support/game_setup.h"

#include "app/register_types.h"
#include "platform/core/application.h"
#include "platform/core/core.h"
#include "platform/core/project_settings.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/store/preference_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using engine::BoxCollider2D;
using engine::Collider2D;
using engine::Collision2D;
using engine::GameObject;
using engine::Ref;
using engine::Rigidbody2D;
using engine::Transform;
using engine::World;

namespace {

// Tests the relays at two levels: the filter functions are called directly with tables of tags and
// transforms, and the relay components run in scenes where crates fall onto or through colliders.
// Recorder helpers attach listeners that append one Report per event to a vector, and the tests
// then check the count, the order, the reporting object and the other collider. Listeners must be
// attached before the frames that produce the contacts. A crate keeps its body on the root and its
// collider on a child, so a filter by root transform needs affectToParent, while its tag matches
// directly.
class RelayTest : public testing::Test {
protected:
    void SetUp() override {
        testsupport::installGameOnce();
        World::get().reset();
        ASSERT_TRUE(engine::ProjectSettings::load(engine::Application::assetsDirectory() / "settings.json"));
        savedDataDir = engine::Application::dataDirectory();
        // The process id keeps test processes that run at the same time from sharing, or deleting,
        // each other's directory.
        dataDir = fs::temp_directory_path() / ("vc-relays-" + std::to_string(getpid()));
        engine::Application::setDataDirectory(dataDir);
        engine::PreferenceStore::close();
    }
    // The store is closed and the previous data directory restored before the temporary one is
    // deleted, so neither refers to a directory that no longer exists.
    void TearDown() override {
        World::get().reset();
        engine::PreferenceStore::close();
        engine::Application::setDataDirectory(savedDataDir);
        fs::remove_all(dataDir);
    }

    static void frames(int n) {
        for (int i = 0; i < n; ++i) World::get().step(1 / 60.f);
    }
    // The tag is passed on as given, so a test can also create objects with an empty or blank one.
    static GameObject* object(const std::string& name, engine::Vec2 pos, GameObject* parent = nullptr,
                              const std::string& tag = "Untagged") {
        GameObject* go = parent ? GameObject::create(name, parent) : GameObject::create(name);
        go->transform()->setLocalPosition({pos.x, pos.y, 0});
        go->setTag(tag);
        return go;
    }
    static BoxCollider2D* box(GameObject* go, engine::Vec2 size, bool trigger = false) {
        auto* b = go->addComponent<BoxCollider2D>();
        b->setSize(size);
        b->setTrigger(trigger);
        return b;
    }
    /// A 40×40 dynamic crate; its collider sits on a child "Shape" so parent filters matter.
    static GameObject* crate(const std::string& name, float x, float y, const std::string& tag) {
        GameObject* root = object(name, {x, y}, nullptr, tag);
        root->addComponent<Rigidbody2D>();
        // The child gets the same tag as the root. A tag filter therefore accepts the collider
        // without looking at parents, whereas the root's transform is found only by walking up.
        box(object("Shape", {0, 0}, root, tag), {40, 40});
        return root;
    }
    // Returns the collider that relays report for a crate, which is the child's and not something
    // on the root.
    static Collider2D* shapeOf(GameObject* crateRoot) {
        return crateRoot->findChild("Shape")->getComponent<Collider2D>();
    }

    fs::path savedDataDir, dataDir;
};

/// What one relay event reported.
struct Report {
    std::string event;
    // Both pointers are plain and do not own anything, so a report can be compared only while the
    // scene's objects are alive.
    GameObject* self;
    Collider2D* other;
};

template <class Relay>
void recordTrigger(Relay* relay, std::vector<Report>& out) {
    // The listener keeps a reference to the vector, so the vector must exist for as long as frames
    // can raise events.
    relay->onTriggerEnter.add([&out](GameObject* s, Collider2D* o) { out.push_back({"enter", s, o}); });
    // The enter and exit relay has no stay event. The requires test finds that out at compile time
    // and drops the branch, so one helper serves both kinds of relay.
    if constexpr (requires { relay->onTriggerStay; })
        relay->onTriggerStay.add([&out](GameObject* s, Collider2D* o) { out.push_back({"stay", s, o}); });
    relay->onTriggerExit.add([&out](GameObject* s, Collider2D* o) { out.push_back({"exit", s, o}); });
}

template <class Relay>
void recordCollision(Relay* relay, std::vector<Report>& out) {
    // Only the collider is taken out of the collision, which gives the same Report form as the
    // trigger helper and lets the tests compare both alike.
    relay->onCollisionEnter.add([&out](GameObject* s, const Collision2D& c) {
        out.push_back({"enter", s, c.collider()});
    });
    if constexpr (requires { relay->onCollisionStay; })
        relay->onCollisionStay.add([&out](GameObject* s, const Collision2D& c) {
            out.push_back({"stay", s, c.collider()});
        });
    relay->onCollisionExit.add([&out](GameObject* s, const Collision2D& c) {
        out.push_back({"exit", s, c.collider()});
    });
}

int countOf(const std::vector<Report>& reports, const std::string& event) {
    int n = 0;
    for (const Report& r : reports) n += r.event == event ? 1 : 0;
    return n;
}

// Calls the filter directly, without running a frame, on a collider whose own tag differs from
// those of its two ancestors. This shows which level of the tree made a rule match.
TEST_F(RelayTest, FilterFollowsTheIgnoreAndAcceptRules) {
    // Root "Fighter" (tag Player) > "Arm" (tag Respawn) > collider "Hand" (tag Finish).
    GameObject* fighter = object("Fighter", {0, 0}, nullptr, "Player");
    GameObject* arm = object("Arm", {0, 0}, fighter, "Respawn");
    GameObject* hand = object("Hand", {0, 0}, arm, "Finish");
    // The tag consists of two spaces. It counts as blank, so it matches neither an accept list nor
    // an ignore list that contains the very same text.
    GameObject* blank = object("Blank", {0, 0}, nullptr, "  ");
    Collider2D* handCollider = box(hand, {10, 10});
    Collider2D* blankCollider = box(blank, {10, 10});
    GameObject* host = object("Relay", {500, 500});
    auto* relay = host->addComponent<TriggerCallback2D>();

    using Tags = std::vector<std::string>;
    using Ts = std::vector<Ref<Transform>>;
    struct Case {
        const char* what;
        Tags ignoreTags, acceptTags;
        Ts ignoreTransforms, acceptTransforms;
        bool affectToParent;
        Collider2D* coll;
        bool passes;
    };
    // If an ignore list has entries, it alone decides: whatever it does not match passes. The
    // accept lists count only when nothing is ignored, and then something must match. With
    // {"Shield"} ignored and {"Player"} accepted, Hand passes although its tag is Finish. With
    // affectToParent the tags and transforms of the ancestors are compared as well.
    const Case cases[] = {
        {"no lists pass everything", {}, {}, {}, {}, false, handCollider, true},
        {"accepted own tag", {}, {"Finish"}, {}, {}, false, handCollider, true},
        {"tags match exactly, case included", {}, {"finish"}, {}, {}, false, handCollider, false},
        {"parent tag only counts with affectToParent", {}, {"Player"}, {}, {}, false, handCollider, false},
        {"parent tag with affectToParent", {}, {"Player"}, {}, {}, true, handCollider, true},
        {"accepted ancestor only with affectToParent", {}, {}, {}, {fighter->transform()}, false, handCollider, false},
        {"accepted ancestor with affectToParent", {}, {}, {}, {fighter->transform()}, true, handCollider, true},
        {"accepted own transform", {}, {}, {}, {hand->transform()}, false, handCollider, true},
        {"ignore list set: accept list not consulted", {"Shield"}, {"Player"}, {}, {}, false, handCollider, true},
        {"ignored own tag", {"Finish"}, {"Finish"}, {}, {}, false, handCollider, false},
        {"ignored ancestor tag with affectToParent", {"Respawn"}, {}, {}, {}, true, handCollider, false},
        {"ignored ancestor tag without affectToParent", {"Respawn"}, {}, {}, {}, false, handCollider, true},
        {"ignored ancestor transform", {}, {}, {fighter->transform()}, {}, true, handCollider, false},
        {"ignore transforms only: others pass", {}, {}, {arm->transform()}, {}, false, handCollider, true},
        {"ignore transforms only: accept tags unused",
         {},
         {"Nothing"},
         {blank->transform()},
         {},
         false,
         handCollider,
         true},
        {"a blank tag is never accepted", {}, {"  "}, {}, {}, false, blankCollider, false},
        {"a blank tag is never ignored", {"  "}, {}, {}, {}, false, blankCollider, true},
    };
    // Each round overwrites all five filter fields of the shared relay, so no case inherits a list
    // from the one before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        relay->ignoreTags = c.ignoreTags;
        relay->acceptTags = c.acceptTags;
        relay->ignoreTransforms = c.ignoreTransforms;
        relay->acceptTransforms = c.acceptTransforms;
        relay->affectToParent = c.affectToParent;
        EXPECT_EQ(ComponentCallbackFunction::isInvokable(relay, c.coll), c.passes);
    }
    // A missing collider or a missing relay is refused, although empty lists would otherwise let
    // everything pass.
    EXPECT_FALSE(ComponentCallbackFunction::isInvokable(relay, nullptr));
    EXPECT_FALSE(ComponentCallbackFunction::isInvokable(nullptr, handCollider));
}

// Covers the building blocks of the filter one by one, above all the entries that must be skipped:
// null pointers, destroyed transforms and blank tags.
TEST_F(RelayTest, ListHelpersSkipMissingAndBlankEntries) {
    GameObject* a = object("A", {0, 0}, nullptr, "Player");
    GameObject* b = object("B", {0, 0}, nullptr, "");
    GameObject* gone = object("Gone", {0, 0}, nullptr, "Player");
    Ref<Transform> goneRef(gone->transform());
    engine::destroy(gone);
    // Destruction is carried out by this flush, and the Ref must read as empty before it can stand
    // for a missing entry.
    World::get().flushDestroys();
    ASSERT_FALSE(goneRef);

    // Three transforms go in and one tag comes out: the null entry and the empty tag of B are both
    // left out.
    EXPECT_EQ(ComponentCallbackFunction::getTags({a->transform(), nullptr, b->transform()}),
              std::vector<std::string>{"Player"});
    // One common transform is enough: B is not in the second list, but A is. If either list is
    // empty, nothing can match.
    EXPECT_TRUE(
        ComponentCallbackFunction::isCollide({b->transform(), a->transform()}, {Ref<Transform>(a->transform())}));
    EXPECT_FALSE(ComponentCallbackFunction::isCollide({a->transform()}, {}));
    EXPECT_FALSE(ComponentCallbackFunction::isCollide({}, {Ref<Transform>(a->transform())}));
    // A destroyed entry reads as empty and must not match anything.
    EXPECT_FALSE(ComponentCallbackFunction::isCollide({a->transform()}, {goneRef}));
    // Tags are compared without trimming: " Player " matches itself, while "Player " does not
    // match "Player".
    EXPECT_TRUE(ComponentCallbackFunction::isExist(" Player ", std::vector<std::string>{" Player "}));
    EXPECT_FALSE(ComponentCallbackFunction::isExist("Player ", std::vector<std::string>{"Player"}));
    // An empty tag is not found even in a list that contains it, so untagged objects cannot match
    // each other by accident.
    EXPECT_FALSE(ComponentCallbackFunction::isExist("", std::vector<std::string>{""}));
    // This form compares the tag with those of the listed transforms. The destroyed entry comes
    // first, so it must be passed over without ending the search.
    EXPECT_TRUE(ComponentCallbackFunction::isExist("Player", std::vector<Ref<Transform>>{goneRef, a->transform()}));
    EXPECT_FALSE(ComponentCallbackFunction::isExist("\t", std::vector<Ref<Transform>>{a->transform()}));
    EXPECT_TRUE(ComponentCallbackFunction::isExist(std::vector<std::string>{"X", "Player"}, {"Player"}));
    EXPECT_FALSE(ComponentCallbackFunction::isExist(std::vector<std::string>{}, {"Player"}));
}

// Two equal crates fall side by side through one zone that carries both kinds of relay. The second
// crate crosses at the same time, so a relay that ignored its filter would report twice as much.
TEST_F(RelayTest, TriggerRelaysReportOnlyTheAcceptedCrate) {
    box(object("Ground", {0, 0}), {600, 40});
    GameObject* zone = object("Zone", {0, 120});
    // The zone covers heights 100 to 140. A crate starts with its lower edge at 180 and rests with
    // its upper edge at 60, so it passes right through and has to report an exit.
    box(zone, {600, 40}, true);
    auto* full = zone->addComponent<TriggerCallback2D>();
    auto* enterExit = zone->addComponent<TriggerEnterExitCallback2D>();
    full->acceptTags = {"Player"};
    enterExit->acceptTags = {"Player"};
    std::vector<Report> fullReports, enterExitReports;
    recordTrigger(full, fullReports);
    recordTrigger(enterExit, enterExitReports);
    // An authored binding on the same event: the accepted crate switches the lamp off.
    GameObject* lamp = object("Lamp", {800, 800});
    // Has no code listener behind it: the lamp is switched off by the relay event calling
    // setActive with false on the bound object.
    enterExit->onTriggerEnter.bindings.push_back({Ref<GameObject>(lamp), "GameObject", "setActive", false, true});
    GameObject* player = crate("PlayerCrate", -100, 200, "Player");
    crate("OtherCrate", 100, 200, "Untagged");

    // Two components on the zone answer to this interface, and the lookup returns the one that was
    // added first.
    EXPECT_EQ(zone->getComponent<ColliderCallbackInterface>(), full);
    frames(90); // both fall through the zone and come to rest on the ground below it

    EXPECT_EQ(countOf(fullReports, "enter"), 1);
    EXPECT_GE(countOf(fullReports, "stay"), 3);
    EXPECT_EQ(countOf(fullReports, "exit"), 1);
    ASSERT_FALSE(fullReports.empty());
    // Stay reports may come only between the two, so enter must be the first entry and exit the
    // last.
    EXPECT_EQ(fullReports.front().event, "enter");
    EXPECT_EQ(fullReports.back().event, "exit");
    for (const Report& r : fullReports) {
        EXPECT_EQ(r.self, zone);
        EXPECT_EQ(r.other, shapeOf(player));
    }
    // Exactly two entries: no stay reports and nothing from the other crate. The check is fatal
    // because the entries are indexed next.
    ASSERT_EQ(enterExitReports.size(), 2u);
    EXPECT_EQ(enterExitReports[0].event, "enter");
    EXPECT_EQ(enterExitReports[1].event, "exit");
    EXPECT_EQ(enterExitReports[1].other, shapeOf(player));
    EXPECT_FALSE(lamp->activeSelf());
}

// The accepted transform is the crate's root, while the contact reports the collider on its child.
// The match therefore depends on affectToParent being set on both relays.
TEST_F(RelayTest, CollisionRelaysReportTheListedCrateByItsRoot) {
    GameObject* ground = object("Ground", {0, 0});
    Collider2D* groundCollider = box(ground, {600, 40});
    GameObject* listed = crate("Listed", -100, 120, "Untagged");
    GameObject* other = crate("Other", 100, 120, "Untagged");
    auto* full = ground->addComponent<CollisionCallback2D>();
    auto* enterExit = ground->addComponent<CollisionEnterExitCallback2D>();
    full->acceptTransforms = {Ref<Transform>(listed->transform())};
    full->affectToParent = true;
    enterExit->acceptTransforms = {Ref<Transform>(listed->transform())};
    enterExit->affectToParent = true;
    std::vector<Report> fullReports, enterExitReports;
    recordCollision(full, fullReports);
    recordCollision(enterExit, enterExitReports);
    // Whole collisions are copied here, because the checks after the run need the second collider
    // and the velocity, which a Report does not keep.
    std::vector<Collision2D> enters;
    full->onCollisionEnter.add([&enters](GameObject*, const Collision2D& c) { enters.push_back(c); });

    frames(60); // both land and rest
    EXPECT_EQ(countOf(fullReports, "enter"), 1);
    // The crate falls 80 units and then rests, and contact goes on being reported while it lies
    // still. In the same time no exit may appear.
    EXPECT_GE(countOf(fullReports, "stay"), 10);
    EXPECT_EQ(countOf(fullReports, "exit"), 0);
    ASSERT_EQ(enters.size(), 1u);
    EXPECT_EQ(enters[0].collider(), shapeOf(listed));
    // Seen from the relay, collider() is the crate that arrived and otherCollider() the relay's
    // own ground.
    EXPECT_EQ(enters[0].otherCollider(), groundCollider);
    EXPECT_LT(enters[0].relativeVelocity().y, -100.0f); // the crate was falling onto the ground

    // Lift both crates away: only the listed one reports its exit.
    listed->transform()->setPosition({-100, 600, 0});
    other->transform()->setPosition({100, 600, 0});
    // Three frames are enough to notice the lost contact, and from a height of 600 the crates are
    // still far from landing again.
    frames(3);
    EXPECT_EQ(countOf(fullReports, "exit"), 1);
    for (const Report& r : fullReports) {
        EXPECT_EQ(r.self, ground);
        EXPECT_EQ(r.other, shapeOf(listed));
    }
    // The enter and exit pair is complete only after the lift, and the crate that is not listed
    // added nothing in either phase.
    ASSERT_EQ(enterExitReports.size(), 2u);
    EXPECT_EQ(enterExitReports[0].event, "enter");
    EXPECT_EQ(enterExitReports[1].event, "exit");
}

// Contacts are delivered to a component whether or not it is enabled, so switching a relay off
// does not silence it. One relay of each family is disabled before the first frame.
TEST_F(RelayTest, DisabledRelaysStillReport) {
    GameObject* ground = object("Ground", {0, 0});
    box(ground, {600, 40});
    GameObject* zone = object("Zone", {0, 120});
    box(zone, {600, 40}, true);
    auto* collision = ground->addComponent<CollisionEnterExitCallback2D>();
    auto* trigger = zone->addComponent<TriggerCallback2D>();
    collision->setEnabled(false);
    trigger->setEnabled(false);
    std::vector<Report> collisionReports, triggerReports;
    recordCollision(collision, collisionReports);
    recordTrigger(trigger, triggerReports);
    // The filter lists are empty, so this crate is accepted whatever its tag. It meets the trigger
    // zone first and the ground after that.
    crate("Crate", 0, 200, "Player");

    frames(90);
    EXPECT_EQ(countOf(collisionReports, "enter"), 1);
    EXPECT_EQ(countOf(triggerReports, "enter"), 1);
    EXPECT_EQ(countOf(triggerReports, "exit"), 1);
}

// Cloning must tell two kinds of reference apart: one to a transform inside the copied tree has to
// point into the copy, one to a transform outside it has to stay as it is.
TEST_F(RelayTest, ClonedRelayKeepsItsListsAndRemapsInnerTransforms) {
    GameObject* outside = object("Outside", {0, 0});
    GameObject* source = object("Arrow", {0, 0});
    GameObject* tip = object("Tip", {0, 0}, source);
    auto* relay = source->addComponent<TriggerEnterExitCallback2D>();
    relay->ignoreTags = {"Shield"};
    relay->acceptTags = {"Player"};
    // Tip belongs to the source object, so the copy must refer to its own Tip. Otherwise a cloned
    // relay would go on ignoring a part of the original.
    relay->ignoreTransforms = {Ref<Transform>(tip->transform())};
    relay->acceptTransforms = {Ref<Transform>(outside->transform())};
    relay->affectToParent = true;

    GameObject* clone = engine::instantiate(source);
    auto* copy = clone->getComponent<TriggerEnterExitCallback2D>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->ignoreTags, relay->ignoreTags);
    EXPECT_EQ(copy->acceptTags, relay->acceptTags);
    // Sizes are checked fatally before the first elements are read, so a list lost in cloning ends
    // the test instead of indexing an empty vector.
    ASSERT_EQ(copy->ignoreTransforms.size(), 1u);
    EXPECT_EQ(copy->ignoreTransforms[0].get(), clone->findChild("Tip")->transform());
    ASSERT_EQ(copy->acceptTransforms.size(), 1u);
    // Outside was not cloned along with the source, so both relays must name the very same
    // transform.
    EXPECT_EQ(copy->acceptTransforms[0].get(), outside->transform());
    EXPECT_TRUE(copy->affectToParent);
    // Events start empty on every relay; code listeners are not copied.
    EXPECT_EQ(copy->onTriggerEnter.listenerCount(), 0u);
}

} // namespace
