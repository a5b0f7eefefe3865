/*
 * Checks that scene files become live objects, and when. Scenes::load() only asks for a change
 * that a world step carries out, while Scenes::loadNow() builds at once, so tests of frame order
 * use the first and tests of content use the second. Recorder components write "label.event" lines
 * to the shared journal, which is how the order of awake, onEnable and start is read back. The
 * fixture writes a template and two scenes before each test.
 */
#include "assets_fixture.h"

#include "platform/assets/scene_file_loader.h"

#include <algorithm>

using namespace engine;
using assettest::AssetsTest;
using assettest::Launcher;
using testsupport::journal;
using testsupport::Recorder;

namespace {

// Covers the cases the tests ask about: a reference from the first root into the second, a nested
// child, an inactive child, and a template instance that overrides its name and position.
constexpr const char* kArena = R"({"objects": [
    {"name": "Arena", "components": [{"type": "Recorder", "label": "arena"},
                                     {"type": "Launcher", "head": {"ref": "Canvas/Panel"}}],
     "children": [{"name": "Floor", "layer": "Fighter", "components": [{"type": "Recorder", "label": "floor"}]}]},
    {"name": "Canvas", "rect": {"sizeDelta": [800, 600]}, "children": [
        {"name": "Panel", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
         "components": [{"type": "Recorder", "label": "panel"}]},
        {"name": "Closed", "active": false, "components": [{"type": "Recorder", "label": "closed"}]}]},
    {"template": "Hero", "name": "Player", "transform": {"position": [3, 0, 0]}}
]})";

class SceneFiles : public AssetsTest {
protected:
    void SetUp() override {
        // Must come first: it creates the folder that the writes below go into and empties the
        // journal.
        AssetsTest::SetUp();
        write("Hero.json", R"({"root": {"components": [{"type": "Recorder", "label": "hero"},
                                                     {"type": "Launcher", "head": {"ref": "Eyes"}}],
                                         "children": [{"name": "Eyes"}]}})");
        write("scenes/Arena.scene.json", kArena, true);
        write("scenes/Menu.scene.json", R"({"objects": [{"name": "Title"}]})", true);
    }
    // Gives the journal's size when the entry is absent, so "less than journal().size()" means it
    // happened and "equal" means it never did.
    static size_t indexOf(const std::string& entry) {
        auto& j = journal();
        return static_cast<size_t>(std::find(j.begin(), j.end(), entry) - j.begin());
    }
};

TEST_F(SceneFiles, BuildListComesFromTheSettings) {
    EXPECT_EQ(Scenes::buildList(), (std::vector<std::string>{"Menu", "Arena"}));
    EXPECT_EQ(Scenes::buildIndexOf("Arena"), 1);
    ASSERT_TRUE(Scenes::load(1));
    // The load above is only a request; the active scene is not checked until this frame has
    // carried it out.
    World::get().step(1 / 60.f);
    EXPECT_EQ(Scenes::activeName(), "Arena");
    EXPECT_EQ(Scenes::activeIndex(), 1);
    ASSERT_TRUE(Scenes::load("Menu"));
    World::get().step(1 / 60.f);
    EXPECT_EQ(Scenes::activeIndex(), 0);
    ASSERT_NE(Scenes::find("Title"), nullptr);
    // Loading a scene replaces the one before, so nothing named "Arena" may remain.
    EXPECT_EQ(Scenes::find("Arena"), nullptr);
}

TEST_F(SceneFiles, EveryAwakeAndOnEnableRunsBeforeAnyStart) {
    ASSERT_TRUE(Scenes::load("Arena"));
    World::get().step(1 / 60.f); // the load happens at the end of this frame
    EXPECT_EQ(std::count_if(journal().begin(), journal().end(),
                            [](const std::string& s) { return s.find("start") != std::string::npos; }),
              0);
    // The second frame is the first one to run start() on the new objects.
    World::get().step(1 / 60.f);
    // lastWake begins low and firstStart begins past the end, so the loop can only move them
    // towards each other. If no start was logged, firstStart keeps the journal's size; the label
    // checks below catch that case.
    size_t lastWake = 0, firstStart = journal().size();
    for (size_t i = 0; i < journal().size(); ++i) {
        const std::string& e = journal()[i];
        if (e.find(".awake") != std::string::npos || e.find(".onEnable") != std::string::npos) lastWake = i;
        if (e.find(".start") != std::string::npos) firstStart = std::min(firstStart, i);
    }
    EXPECT_LT(lastWake, firstStart);
    // Guards the comparisons further down: a missing entry would have the largest index and could
    // satisfy an "earlier than" check by accident.
    for (const char* label : {"arena", "floor", "panel", "hero"}) {
        EXPECT_LT(indexOf(std::string(label) + ".awake"), journal().size()) << label;
        EXPECT_LT(indexOf(std::string(label) + ".start"), journal().size()) << label;
    }
    EXPECT_EQ(indexOf("closed.awake"), journal().size()); // authored inactive: nothing runs
    // Scene order: pre-order of the roots as the file lists them.
    EXPECT_LT(indexOf("arena.awake"), indexOf("floor.awake"));
    EXPECT_LT(indexOf("floor.awake"), indexOf("panel.awake"));
    EXPECT_LT(indexOf("panel.awake"), indexOf("hero.awake"));
}

TEST_F(SceneFiles, ReferencesCrossRootsAndTemplateInstancesAreBuiltInPlace) {
    ASSERT_TRUE(Scenes::loadNow("Arena"));
    Scene* scene = Scenes::active();
    // Three entries in "objects" give three roots; the template instance counts as one of them.
    ASSERT_EQ(scene->rootCount(), 3);
    GameObject* arena = scene->find("Arena");
    ASSERT_NE(arena, nullptr);
    // Objects of a scene are live, unlike the tree that a template load returns.
    EXPECT_FALSE(arena->isTemplate());
    // Canvas stands after Arena in the file, so the reference can only be resolved once all the
    // roots exist.
    EXPECT_EQ(arena->getComponent<Launcher>()->head.get(), scene->find("Canvas/Panel"));
    EXPECT_EQ(scene->find("Arena/Floor")->layer(), 8);
    GameObject* player = scene->find("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_FLOAT_EQ(player->transform()->localPosition().x, 3.0f);
    // Inside the instance "Eyes" is looked up from the instance's own root, not from the scene.
    EXPECT_EQ(player->getComponent<Launcher>()->head.get(), player->findChild("Eyes"));
    // The player owns its copy of the child; sharing the template's would let a change in the
    // scene alter every later instance.
    EXPECT_NE(player->findChild("Eyes"), Resources::load<GameObject>("Hero")->findChild("Eyes"));
    EXPECT_NE(scene->find("Canvas")->rectTransform(), nullptr);
}

TEST_F(SceneFiles, AFaultyFileBuildsNothingInStrictModeAndLoadsWithWarningsInTheGame) {
    // Replaces the good Arena file. Only object A is faulty, so B shows whether one fault affects
    // the rest.
    write("scenes/Arena.scene.json",
          R"({"objects": [{"name": "A", "components": [{"type": "Launcher", "head": {"ref": "Nowhere"}}]},
                          {"name": "B", "components": [{"type": "Recorder", "label": "b"}]}]})",
          true);
    {
        LogCapture cap;
        // The scene change itself succeeds even though its file is refused; the failure shows as
        // an empty scene and a logged error.
        ASSERT_TRUE(Scenes::loadNow("Arena"));
        EXPECT_EQ(Scenes::active()->rootCount(), 0);
        EXPECT_TRUE(cap.contains(LogLevel::Error, "Arena.scene.json: object 'A', component Launcher, field \"head\": "
                                                  "reference to a missing object \"Nowhere\""));
        // B is sound, yet its recorder must not have woken: the fault has to be found before any
        // object comes alive.
        EXPECT_TRUE(journal().empty());
    }
    Resources::setStrict(false);
    LogCapture cap;
    ASSERT_TRUE(Scenes::loadNow("Arena"));
    EXPECT_EQ(Scenes::active()->rootCount(), 2);
    EXPECT_TRUE(cap.contains(LogLevel::Warning, "missing object \"Nowhere\""));
    // No frame has been stepped since loadNow(), so awake and onEnable are there and start is not.
    EXPECT_EQ(journal(), (std::vector<std::string>{"b.awake", "b.onEnable"}));
}

TEST_F(SceneFiles, MissingOrMalformedSceneFilesLogAndBuildNothing) {
    write("scenes/Menu.scene.json", "{\"objects\": [", true);
    // "Ghost" is in the list without a file, which separates a missing file from the broken Menu
    // file.
    Scenes::setBuildList({"Menu", "Arena", "Ghost"});
    for (const char* name : {"Menu", "Ghost"}) {
        LogCapture cap;
        ASSERT_TRUE(Scenes::loadNow(name));
        EXPECT_EQ(Scenes::active()->rootCount(), 0) << name;
        EXPECT_EQ(Scenes::activeName(), name);
        EXPECT_GE(cap.count(LogLevel::Error), 1) << name;
    }
    Scene scene("Direct", -1);
    // Called directly, the loader reports failure through its result, whereas loadNow() returned
    // true above with nothing built.
    EXPECT_FALSE(loadSceneFile(scene, "../Arena"));
}

} // namespace
