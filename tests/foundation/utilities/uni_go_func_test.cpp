// Scene-object helpers: hierarchy walks, component copying, canvases and popups, rectangles,
// the delay routines and the developer listing of live objects.
#include "foundation/utilities/uni_go_func.h"

#include "app/register_types.h"
#include "foundation/layout/rect_transform_resize_by_ads.h"
#include "foundation/tweens/delay_callback.h"
#include "platform/assets/resources.h"
#include "platform/core/application.h"
#include "platform/core/core.h"
#include "platform/core/log.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/collision_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/ui/canvas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using engine::Canvas;
using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::Transform;
using engine::World;

namespace {

// Carries no data; the ancestor, popup and listing tests need it only to be found or counted by
// its type.
class Marker : public engine::Component {};

class Sample : public engine::Component {
public:
    float speed = 1.0f;
    std::string label = "none";
    std::vector<int> steps;
    engine::Ref<GameObject> target;
    // Lists one field of each kind: number, text, list and object reference. The copy test checks
    // each of them, so a new field belongs here as well as in the test.
    static void reflect(engine::TypeBuilder<Sample>& t) {
        t.field("speed", &Sample::speed);
        t.field("label", &Sample::label);
        t.field("steps", &Sample::steps);
        t.field("target", &Sample::target);
    }
};

/// Starts the given routine from its first update and writes its late update into `journal`.
class RoutineHost : public engine::Component {
public:
    // Not owned, and null for hosts that only run routines; the vector must outlive the frames in
    // which the host is updated.
    std::vector<std::string>* journal = nullptr;
    std::function<engine::Routine()> makeInUpdate;
    void update() override {
        if (makeInUpdate) {
            startRoutine(makeInUpdate());
            // Cleared after the first use, so later updates do not start the routine again.
            makeInUpdate = nullptr;
        }
    }
    void lateUpdate() override {
        if (journal) journal->push_back("late");
    }
};

class UniGOFuncTest : public testing::Test {
protected:
    void SetUp() override {
        // The type registry lives as long as the process, so the types are added once and not
        // again for each test.
        static bool installed = false;
        if (!installed) {
            registerAllTypes(engine::TypeRegistry::instance());
            engine::TypeRegistry::instance().add<Sample>("UtilitiesSample");
            installEngineAreas(true);
            installed = true;
        }
        World::get().reset();
        engine::Time::setTimeScale(1.0f);
        savedDataDir = engine::Application::dataDirectory();
        // The process id keeps test processes that run side by side out of each other's directory,
        // which TearDown deletes.
        dataDir = fs::temp_directory_path() / ("vc-utilities-" + std::to_string(getpid()));
        fs::create_directories(dataDir);
        engine::Application::setDataDirectory(dataDir);
        // Zero means that the answer is not yet known. platformNewVersion keeps its result here,
        // so a value left by another test would decide the next one.
        UniGOFunc::_platformNewVersion = 0;
    }
    void TearDown() override {
        World::get().reset();
        engine::Time::setTimeScale(1.0f);
        // The popup test adds a template under a path; without this it would still be found by
        // later tests.
        engine::Resources::clearCache();
        engine::Application::setDataDirectory(savedDataDir);
        fs::remove_all(dataDir);
        UniGOFunc::_platformNewVersion = 0;
    }
    static std::vector<std::string> names(const std::vector<GameObject*>& list) {
        std::vector<std::string> out;
        for (GameObject* go : list) out.push_back(go->name());
        return out;
    }
    static std::vector<std::string> names(const std::vector<Transform*>& list) {
        std::vector<std::string> out;
        for (Transform* t : list) out.push_back(t->gameObject()->name());
        return out;
    }
    fs::path savedDataDir, dataDir;
};

using Names = std::vector<std::string>;

TEST_F(UniGOFuncTest, GetAllChildrenIsBreadthFirstWithoutTheObjectItself) {
    // A ─ B ─ D ─ G
    //   │   └ E
    //   └ C ─ F (inactive)
    auto* a = GameObject::create("A");
    auto* b = GameObject::create("B", a);
    auto* c = GameObject::create("C", a);
    auto* d = GameObject::create("D", b);
    GameObject::create("E", b);
    GameObject::create("F", c)->setActive(false);
    GameObject::create("G", d);

    // Whole levels come one after the other: B and C, then D, E and F, then G. A depth-first walk
    // would give B, D, G, E, C, F. The inactive F is listed like the others.
    EXPECT_EQ(names(UniGOFunc::getAllChildren(a)), (Names{"B", "C", "D", "E", "F", "G"}));
    EXPECT_EQ(names(UniGOFunc::getAllChildren(b)), (Names{"D", "E", "G"}));
    EXPECT_TRUE(UniGOFunc::getAllChildren(d->child(0)).empty());
    EXPECT_EQ(names(UniGOFunc::getChildrens(a)), (Names{"B", "C"}));

    std::vector<GameObject*> list{a};
    // Appends to the second argument and keeps what it holds, so A stays in front.
    UniGOFunc::add(UniGOFunc::getChildrens(b), list);
    EXPECT_EQ(names(list), (Names{"A", "D", "E"}));
}

TEST_F(UniGOFuncTest, ParentsPathAndNearestAncestorWithAComponent) {
    auto* root = GameObject::create("Root");
    auto* mid = GameObject::create("Mid", root);
    auto* low = GameObject::create("Low", mid);
    auto* leaf = GameObject::create("Leaf", low);

    // The list starts with the object itself and climbs to the root, while the path below reads
    // from the root down.
    EXPECT_EQ(names(UniGOFunc::getParents(leaf->transform())), (Names{"Leaf", "Low", "Mid", "Root"}));
    EXPECT_EQ(names(UniGOFunc::getParents(root->transform())), (Names{"Root"}));
    EXPECT_EQ(UniGOFunc::getPath(leaf->transform()), "Root/Mid/Low/Leaf");
    EXPECT_EQ(UniGOFunc::getPath(root->transform()), "Root");

    // A root, or an object with no marked ancestor, gets its own transform back.
    EXPECT_EQ(UniGOFunc::getParent<Marker>(root->transform()), root->transform());
    EXPECT_EQ(UniGOFunc::getParent<Marker>(leaf->transform()), leaf->transform());

    // The object's own component does not count; the nearest marked ancestor wins.
    leaf->addComponent<Marker>();
    root->addComponent<Marker>();
    // Leaf is marked too, yet Root is returned: the search begins at the parent.
    EXPECT_EQ(UniGOFunc::getParent<Marker>(leaf->transform()), root->transform());
    mid->addComponent<Marker>();
    EXPECT_EQ(UniGOFunc::getParent<Marker>(leaf->transform()), mid->transform());
    // The walk includes the nearest marked ancestor and stops there, so Root is left out although
    // it is marked. The marker on Leaf does not stop it. With a type nobody carries, as in the
    // next line, the whole chain comes back.
    EXPECT_EQ(names(UniGOFunc::getParents<Marker>(leaf->transform())), (Names{"Leaf", "Low", "Mid"}));
    EXPECT_EQ(names(UniGOFunc::getParents<Canvas>(leaf->transform())), (Names{"Leaf", "Low", "Mid", "Root"}));
}

TEST_F(UniGOFuncTest, ShowChildsActivatesExactlyTheListedChildren) {
    auto* panel = GameObject::create("Panel");
    auto* coin = GameObject::create("Coin", panel);
    auto* gem = GameObject::create("Gem", panel);
    auto* chest = GameObject::create("Chest", panel);
    gem->setActive(false);
    // Gem is switched on, Chest stays on, and Coin goes off because it is not listed. A name
    // without a matching child is passed over.
    UniGOFunc::showChilds(panel->transform(), {"Gem", "Chest", "Missing"});
    EXPECT_FALSE(coin->activeSelf());
    EXPECT_TRUE(gem->activeSelf());
    EXPECT_TRUE(chest->activeSelf());
}

TEST_F(UniGOFuncTest, IsDestroyedTellsAGoneObjectFromANeverSetOne) {
    engine::Ref<GameObject> never;
    engine::Ref<GameObject> gone(GameObject::create("Gone"));
    engine::Ref<GameObject> alive(GameObject::create("Alive"));
    engine::destroy(gone);
    World::get().flushDestroys();
    // Neither this reference nor the next leads to a live object; only the one that once did
    // counts as destroyed.
    EXPECT_FALSE(UniGOFunc::IsDestroyed(never));
    EXPECT_TRUE(UniGOFunc::IsDestroyed(gone));
    EXPECT_FALSE(UniGOFunc::IsDestroyed(alive));
}

TEST_F(UniGOFuncTest, CopyComponentCopiesEveryRegisteredField) {
    auto* target = GameObject::create("Target");
    auto* from = GameObject::create("From");
    auto* to = GameObject::create("To");
    auto* source = from->addComponent<Sample>();
    source->speed = 7.5f;
    source->label = "fast";
    source->steps = {3, 1, 2};
    source->target = target;

    Sample* copy = UniGOFunc::CopyComponent(source, to);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->gameObject(), to);
    EXPECT_EQ(to->getComponent<Sample>(), copy);
    EXPECT_EQ(copy->speed, 7.5f);
    EXPECT_EQ(copy->label, "fast");
    EXPECT_EQ(copy->steps, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(copy->target.get(), target); // references outside are kept, not cloned
    // Changing the source afterwards shows that the copy has a list of its own: it keeps three
    // steps while the source has four.
    source->steps.push_back(9);
    EXPECT_EQ(copy->steps.size(), 3u);

    // Through the untyped form, with the exact class and an event's authored bindings.
    auto* delay = from->addComponent<DelayCallback>();
    delay->time = 2.5f;
    delay->onTimeFinished.bindings.push_back({engine::Ref<GameObject>(target), "GameObject", "setActive", false, true});
    // The cast hides the class from the compiler, so the copy has to find DelayCallback at run
    // time; the dynamic_cast below checks that it did.
    engine::Component* plain = UniGOFunc::CopyComponent(static_cast<engine::Component*>(delay), to);
    auto* delayCopy = dynamic_cast<DelayCallback*>(plain);
    ASSERT_NE(delayCopy, nullptr);
    EXPECT_EQ(delayCopy->time, 2.5f);
    ASSERT_EQ(delayCopy->onTimeFinished.bindings.size(), 1u);
    EXPECT_EQ(delayCopy->onTimeFinished.bindings[0].target.get(), target);

    LogCapture log;
    // The target already has its own transform, so a second one is refused with an error and null,
    // and the count below stays at 1.
    EXPECT_EQ(UniGOFunc::CopyComponent(from->transform(), to), nullptr);
    EXPECT_TRUE(log.contains(LogLevel::Error, "CopyComponent"));
    EXPECT_EQ(to->getComponents<Transform>().size(), 1u);
}

TEST_F(UniGOFuncTest, TopCanvasAndPopupsOnIt) {
    // The world was just reset, so there is no canvas and the answer is null.
    EXPECT_EQ(UniGOFunc::uppderCanvas(), nullptr);

    auto makeCanvas = [](const char* name, int order) {
        auto* go = GameObject::create(name, true);
        auto* canvas = go->addComponent<Canvas>();
        canvas->sortingOrder = order;
        return canvas;
    };
    makeCanvas("Low", 1);
    // The two canvases share order 5, so the order in which they are created is what tells the two
    // queries apart.
    Canvas* firstHigh = makeCanvas("FirstHigh", 5);
    Canvas* lastHigh = makeCanvas("LastHigh", 5);
    // It has the highest order of all but is inactive; counting it would make it win over both
    // canvases of order 5.
    makeCanvas("Hidden", 9)->gameObject()->setActive(false);

    // Among equal orders the plain query keeps the first; popups go to the last.
    EXPECT_EQ(UniGOFunc::uppderCanvas(), firstHigh);

    auto templ = GameObject::createDetached("Rate Me", true);
    templ->addComponent<Marker>();
    templ->transform()->setLocalPosition({30, -20, 0});
    // The template is created outside the world and handed over here, so templ must not be used
    // after this line.
    engine::Resources::add<GameObject>("Popups/Rate Me", std::move(templ));

    Marker* popup = UniGOFunc::InstantiatePopup<Marker>("Popups/Rate Me");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->gameObject()->name(), "Rate Me(Clone)");
    EXPECT_EQ(popup->gameObject()->parent(), lastHigh->gameObject());
    // The popup keeps the local position of its template under the new parent.
    EXPECT_EQ(popup->transform()->localPosition(), engine::Vec3(30, -20, 0));

    // With a banner-aware area below the canvas, the ads-size form goes under it.
    auto* area = GameObject::create("SafeArea", lastHigh->gameObject(), true);
    area->addComponent<RectTransformResizeByAds>();
    GameObject* second = UniGOFunc::InstantiatePopupAdsSize<GameObject>("Popups/Rate Me");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->parent(), area);
    EXPECT_EQ(second->transform()->localPosition(), engine::Vec3(30, -20, 0));
    area->setActive(false);
    // An inactive area is not used as a parent, so the popup falls back to the canvas itself.
    EXPECT_EQ(UniGOFunc::InstantiatePopupAdsSize<GameObject>("Popups/Rate Me")->parent(), lastHigh->gameObject());

    LogCapture log;
    EXPECT_EQ(UniGOFunc::InstantiatePopup<Marker>("Popups/Missing"), nullptr);
    EXPECT_TRUE(log.contains(LogLevel::Error, "Popups/Missing"));
}

TEST_F(UniGOFuncTest, PopupWithoutACanvasIsLoggedNotACrash) {
    LogCapture log;
    // Nothing is stored under this path either, so the word looked for in the log shows that the
    // missing canvas is what gets reported.
    EXPECT_EQ(UniGOFunc::InstantiatePopupAdsSize<GameObject>("Anything"), nullptr);
    EXPECT_TRUE(log.contains(LogLevel::Error, "canvas"));
}

TEST_F(UniGOFuncTest, RectOverlapUsesTheElementsLocalSpace) {
    auto* go = GameObject::create("Button", true);
    engine::RectTransform* rect = go->rectTransform();
    // The 100 by 40 rectangle lies around (200, 50) and covers x from 150 to 250 and y from 30 to
    // 70. The point (240, 60) is inside, (260, 50) is 10 too far right.
    rect->setSizeDelta({100, 40});
    rect->setPosition({200, 50, 0});
    auto* other = GameObject::create("Other", true)->rectTransform();
    // Moved far to the left so that none of the points below can fall on it.
    other->setPosition({-500, 0, 0});

    EXPECT_TRUE(UniGOFunc::isRectOverlapPoint(rect, {240, 60, 0}));
    EXPECT_TRUE(UniGOFunc::pointInRectransform({150, 30, 0}, rect)); // on the corner
    EXPECT_FALSE(UniGOFunc::isRectOverlapPoint(rect, {260, 50, 0}));
    // Doubled, it covers x from 100 to 300 and y from 10 to 90, so x = 290 is now inside.
    rect->setLocalScale({2, 2, 1});
    EXPECT_TRUE(UniGOFunc::isRectOverlapPoint(rect, {290, 50, 0}));
    // The quarter turn swaps the sides: x now runs from 160 to 240 and y from -50 to 150. That
    // takes in (200, 140) and leaves out (290, 50). A test against an unrotated box would get both
    // wrong.
    rect->setLocalEulerAngles({0, 0, 90});
    EXPECT_TRUE(UniGOFunc::isRectOverlapPoint(rect, {200, 140, 0}));
    EXPECT_FALSE(UniGOFunc::isRectOverlapPoint(rect, {290, 50, 0}));

    // The first element does not contain the point and is passed over; when none does, the result
    // is null.
    EXPECT_EQ(UniGOFunc::getRectOverlapPoint({other, rect}, {200, 140, 0}), rect);
    EXPECT_EQ(UniGOFunc::getRectOverlapPoint({other, rect}, {0, 0, 0}), nullptr);
}

TEST_F(UniGOFuncTest, CollidersOfASetOfObjects) {
    auto* a = GameObject::create("A");
    auto* b = GameObject::create("B");
    auto* a1 = a->addComponent<engine::BoxCollider2D>();
    auto* a2 = a->addComponent<engine::BoxCollider2D>();
    auto* b1 = b->addComponent<engine::BoxCollider2D>();
    a2->setEnabled(false);
    // Colliders come in the order of the objects and, within one object, in the order they were
    // added. With false the disabled a2 is included, with true it is left out.
    EXPECT_EQ(UniGOFunc::getAllCollider2D({a, b}, false), (std::vector<engine::Collider2D*>{a1, a2, b1}));
    EXPECT_EQ(UniGOFunc::getAllCollider2D({a, b}, true), (std::vector<engine::Collider2D*>{a1, b1}));
    EXPECT_TRUE(UniGOFunc::getAllCollider2D({}, true).empty());
}

TEST_F(UniGOFuncTest, CollisionVelocityIsTheOtherBodyRelativeToThisOne) {
    engine::Collision2D coll({}, {}, {}, {}, {3, -4}, {});
    // The result is the relative velocity stored in the collision, with its sign unchanged.
    EXPECT_EQ(UniGOFunc::collisionVelocity(coll), engine::Vec2(3, -4));
    // Our platform version is a current one, and the answer is cached.
    EXPECT_TRUE(UniGOFunc::platformNewVersion());
    EXPECT_EQ(UniGOFunc::_platformNewVersion, 1);
    // -1 is the stored form of "no". Setting it by hand shows that a known answer is returned
    // without asking the platform again.
    UniGOFunc::_platformNewVersion = -1;
    EXPECT_FALSE(UniGOFunc::platformNewVersion());
}

TEST_F(UniGOFuncTest, DelayRoutinesRunOnTheirClockAndEndWithTheirCaller) {
    auto* go = GameObject::create("Host");
    auto* host = go->addComponent<RoutineHost>();
    int game = 0, real = 0, orphan = 0;
    engine::Time::setTimeScale(0.0f);
    host->startRoutine(UniGOFunc::delayCoroutine([&] { ++game; }, 0.5f));
    host->startRoutine(UniGOFunc::delayCoroutineRealtime([&] { ++real; }, 0.5f));
    // 40 frames are about 0.67 s, enough for a delay of 0.5 s, but with a time scale of 0 only the
    // real-time routine sees them pass.
    World::get().stepFrames(40, 1.0f / 60.0f);
    EXPECT_EQ(game, 0); // paused game time
    EXPECT_EQ(real, 1);
    engine::Time::setTimeScale(1.0f);
    World::get().stepFrames(40, 1.0f / 60.0f);
    EXPECT_EQ(game, 1);
    // Still 1 after another 0.67 s: a routine runs its action once and ends.
    EXPECT_EQ(real, 1);

    auto* doomed = GameObject::create("Doomed")->addComponent<RoutineHost>();
    doomed->startRoutine(UniGOFunc::delayCoroutine([&] { ++orphan; }, 0.1f));
    // The routine belongs to its host and goes with it; the 20 frames, about 0.33 s, would
    // otherwise be enough for the delay of 0.1 s.
    engine::destroy(doomed->gameObject());
    World::get().stepFrames(20, 1.0f / 60.0f);
    EXPECT_EQ(orphan, 0);
}

TEST_F(UniGOFuncTest, EndFrameRoutineRunsAfterTheLateUpdateOfTheSameFrame) {
    std::vector<std::string> journal;
    auto* host = GameObject::create("Host")->addComponent<RoutineHost>();
    host->journal = &journal;
    // The routine starts in update, ahead of lateUpdate in the same frame, so "late" coming first
    // shows that it waits for the end of the frame and does not run its action at once.
    host->makeInUpdate = [&journal] { return UniGOFunc::endFrameCoroutine([&journal] { journal.push_back("end"); }); };
    World::get().step(1.0f / 60.0f);
    EXPECT_EQ(journal, (Names{"late", "end"}));
    World::get().step(1.0f / 60.0f);
    // The second frame adds only the host's own entry, as the routine has already ended.
    EXPECT_EQ(journal, (Names{"late", "end", "late"}));
}

TEST_F(UniGOFuncTest, ExportResourceNameListsLiveObjectsByKind) {
    auto* root = GameObject::create("Hero");
    // Inactive objects count as live, so Bow has to appear in the listing.
    GameObject::create("Bow", root)->setActive(false);
    root->addComponent<Marker>();
    UniGOFunc::exportResourceName();

    // The listing is written to the data directory, which SetUp pointed at the temporary one.
    std::ifstream in(dataDir / "resource_names.txt");
    ASSERT_TRUE(in.good());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    const std::string dashes(20, '-');
    // Two objects, each with its transform, plus the marker: 2 + 3 components.
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[0], dashes + "Object - 5" + dashes);
    EXPECT_EQ(lines[1], "0. Hero_Hero (GameObject)");
    EXPECT_EQ(lines[2], "1. Bow_Bow (GameObject)");
    auto has = [&](const std::string& l) { return std::find(lines.begin(), lines.end(), l) != lines.end(); };
    for (const char* empty : {"Texture", "AudioClip", "Mesh", "Material"})
        EXPECT_TRUE(has(dashes + empty + " - 0" + dashes)) << empty;
    EXPECT_TRUE(has(dashes + "GameObject - 2" + dashes));
    EXPECT_TRUE(has(dashes + "Component - 3" + dashes));
    // Seven headings (Object, the four empty kinds, GameObject and Component), then 5 lines under
    // Object, 2 under GameObject and 3 under Component make 17. Each object is listed twice, once
    // under Object and once under its kind.
    EXPECT_EQ(lines.size(), 7u + 5u + 2u + 3u);
}

} // namespace
