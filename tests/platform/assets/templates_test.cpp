/*
 * Checks object templates: JSON files that load as inert trees and come alive when cloned. The
 * tests follow a file through its stages, from plain loading and cloning to extending a base,
 * nesting instances and refusing bad input. SetUp() writes the bow template that many of them
 * build on. Faults are tried in both modes, since strict loading refuses a file where lenient
 * loading warns and goes on with defaults, apart from faults that leave nothing to build from. The
 * journal shows whether any component was woken.
 */
#include "assets_fixture.h"

#include "platform/assets/layers.h"

using namespace engine;
using assettest::AssetsTest;
using assettest::Launcher;
using testsupport::journal;
using testsupport::Recorder;

namespace {

// A bow: a root with a launcher whose references point inside the tree and to a text asset.
constexpr const char* kBow = R"({"root": {
    "tag": "Player", "layer": "Fighter",
    "transform": {"position": [1, 2, 0], "rotation": 90, "scale": [-1, 1, 1]},
    "components": [
        {"type": "Launcher", "damage": 25, "offset": [0.5, 1],
         "head": {"ref": "Body/Head"}, "tip": {"ref": "Body/Head/Tip", "component": "Transform"},
         "sound": {"asset": "Sounds/shoot"}},
        {"type": "Recorder", "label": "bow"}
    ],
    "children": [
        {"name": "Body", "children": [
            {"name": "Head", "components": [{"type": "Recorder", "label": "head"}, {"type": "Launcher", "damage": 1}],
             "children": [{"name": "Tip", "transform": {"position": [0, 3, 0]}}]}
        ]},
        {"name": "Hidden", "active": false}
    ]}})";

class Templates : public AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        // The bow refers to this asset by name, and strict loading would refuse the template
        // without it.
        write("Sounds/shoot.txt", "pew");
        write("Fighters/Bow.json", kBow);
    }
};

TEST_F(Templates, TemplateIsAnInertTreeNamedAfterItsFile) {
    Ref<GameObject> bow = Resources::load<GameObject>("Fighters/Bow");
    ASSERT_TRUE(bow);
    // The root in the file has no name, so the last part of the asset's path is used.
    EXPECT_EQ(bow->name(), "Bow");
    EXPECT_TRUE(bow->isTemplate());
    EXPECT_EQ(bow->tag(), "Player");
    // The file says "Fighter", which the fixture's settings place at index 8.
    EXPECT_EQ(bow->layer(), 8);
    EXPECT_FLOAT_EQ(bow->transform()->localPosition().y, 2.0f);
    // Compared with a tolerance because the angle may come back through a rotation with rounding.
    EXPECT_NEAR(bow->transform()->localEulerAngles().z, 90.0f, 1e-3);
    EXPECT_FLOAT_EQ(bow->transform()->localScale().x, -1.0f);
    ASSERT_EQ(bow->childCount(), 2);
    // An inactive child is still part of the tree and can be found by path.
    EXPECT_FALSE(bow->findChild("Hidden")->activeSelf());
    // Lookups and field reads work; nothing was woken.
    Launcher* l = bow->getComponent<Launcher>();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->damage, 25.0f);
    EXPECT_EQ(l->offset, Vec2(0.5f, 1.0f));
    EXPECT_EQ(l->head.get(), bow->findChild("Body/Head"));
    // "tip" names a component besides the object, so the reference holds the Transform and not the
    // GameObject.
    EXPECT_EQ(l->tip.get(), bow->findChild("Body/Head/Tip")->transform());
    ASSERT_TRUE(l->sound);
    EXPECT_EQ(l->sound->text(), "pew");
    EXPECT_TRUE(journal().empty());
    // Frames must pass the template by as well; being silent right after loading would not prove
    // that.
    World::get().stepFrames(2);
    EXPECT_TRUE(journal().empty());
}

TEST_F(Templates, InstantiateClonesWithRemappedInnerReferencesAndKeptAssets) {
    Ref<GameObject> bow = Resources::load<GameObject>("Fighters/Bow");
    ASSERT_TRUE(bow);
    // Works on the loaded tree directly; the clone is a live object in the world, while the cached
    // template stays as it was.
    GameObject* clone = instantiate(bow.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->name(), "Bow(Clone)");
    EXPECT_FALSE(clone->isTemplate());
    Launcher* l = clone->getComponent<Launcher>();
    ASSERT_NE(l, nullptr);
    // Together with the next line this tells a remapped reference from a copied one. A plain copy
    // would still point into the template, and all clones would then share one head.
    EXPECT_EQ(l->head.get(), clone->findChild("Body/Head"));
    EXPECT_NE(l->head.get(), bow->findChild("Body/Head"));
    EXPECT_EQ(l->tip.get(), clone->findChild("Body/Head/Tip")->transform());
    // An asset lies outside the cloned tree, so its reference must be carried over unchanged.
    EXPECT_EQ(l->sound.get(), bow->getComponent<Launcher>()->sound.get());
    // The clone woke; the template did not.
    EXPECT_EQ(journal(), (std::vector<std::string>{"bow.awake", "bow.onEnable", "head.awake", "head.onEnable"}));
    World::get().step(1 / 60.f);
    destroy(clone);
    World::get().step(1 / 60.f);
    // A frame has run since destroy(), so the clone's removal has had its chance to take the
    // template along; the handle must still be set.
    EXPECT_TRUE(bow);
}

TEST_F(Templates, ExtendsAppliesOverridesAndAdditionsToTheBaseTree) {
    // Keys under "overrides" and "add" are paths from the root, with "" for the root itself, and
    // components are picked by type name. The new Flame refers to "Body/Head", a base object, by a
    // path from the same root.
    write("Fighters/FireBow.json", R"({"extends": "Fighters/Bow",
        "overrides": {
            "": {"tag": "Enemy", "components": {"Launcher": {"damage": 50}, "Recorder": {"enabled": false}}},
            "Body/Head": {"active": false, "components": {"Launcher": {"arrows": 9}}},
            "Body/Head/Tip": {"transform": {"position": [0, 4]}}
        },
        "add": {"Body": [{"name": "Flame", "components": [{"type": "Launcher", "head": {"ref": "Body/Head"}}]}]}})");
    Ref<GameObject> fire = Resources::load<GameObject>("Fighters/FireBow");
    ASSERT_TRUE(fire);
    EXPECT_EQ(fire->name(), "FireBow");
    EXPECT_EQ(fire->tag(), "Enemy");
    EXPECT_EQ(fire->layer(), 8); // from the base
    Launcher* l = fire->getComponent<Launcher>();
    EXPECT_EQ(l->damage, 50.0f);
    // The override named only "damage", so the other fields of that component keep the base's
    // values.
    EXPECT_EQ(l->offset, Vec2(0.5f, 1.0f));
    EXPECT_FALSE(fire->getComponent<Recorder>()->enabled());
    GameObject* head = fire->findChild("Body/Head");
    EXPECT_FALSE(head->activeSelf());
    EXPECT_EQ(head->getComponent<Launcher>()->arrows, 9);
    // The head's own launcher keeps its damage of 1: the override of 50 was meant for the root's
    // launcher alone.
    EXPECT_EQ(head->getComponent<Launcher>()->damage, 1.0f);
    // The override gives two numbers for a position the base wrote with three; y goes from 3 to 4.
    EXPECT_FLOAT_EQ(fire->findChild("Body/Head/Tip")->transform()->localPosition().y, 4.0f);
    // The base's inner references now point into this tree.
    EXPECT_EQ(l->head.get(), head);
    GameObject* flame = fire->findChild("Body/Flame");
    ASSERT_NE(flame, nullptr);
    EXPECT_EQ(flame->getComponent<Launcher>()->head.get(), head);
    // The base is untouched.
    Ref<GameObject> bow = Resources::load<GameObject>("Fighters/Bow");
    EXPECT_EQ(bow->getComponent<Launcher>()->damage, 25.0f);
    EXPECT_TRUE(bow->findChild("Body/Head")->activeSelf());
    EXPECT_EQ(bow->findChild("Body/Flame"), nullptr);
}

TEST_F(Templates, ExtensionChainsAndTheSecondComponentOfAType) {
    // Sets a "name" of its own, which wins over the file name. The next file extends this one
    // without a name and must be called after its own file, not "Ice".
    write("Fighters/IceBow.json", R"({"extends": "Fighters/Bow", "name": "Ice",
        "overrides": {"Body/Head": {"components": {"Launcher#0": {"damage": 2}}}}})");
    // The override for "Extra" targets an object that this same file adds, so additions have to be
    // in the tree before override paths are looked up.
    write("Fighters/IceBow2.json", R"({"extends": "Fighters/IceBow",
        "add": {"": [{"name": "Extra"}]},
        "overrides": {"": {"components": {"Launcher": {"label": "two"}}}, "Extra": {"layer": 5}}})");
    Ref<GameObject> ice2 = Resources::load<GameObject>("Fighters/IceBow2");
    ASSERT_TRUE(ice2);
    EXPECT_EQ(ice2->name(), "IceBow2");
    EXPECT_EQ(ice2->getComponent<Launcher>()->label, "two");
    // This value comes from the middle file, which shows that each link of the chain is applied
    // and not just the first base.
    EXPECT_EQ(ice2->findChild("Body/Head")->getComponent<Launcher>()->damage, 2.0f);
    EXPECT_EQ(ice2->findChild("Extra")->layer(), 5);
    EXPECT_EQ(Resources::load<GameObject>("Fighters/IceBow")->name(), "Ice");

    write("Fighters/Twin.json", R"({"root": {"components": [{"type": "Launcher"}, {"type": "Launcher"}]}})");
    // The number after # counts from 0 among components of that type, so "#1" is the second; a
    // bare type name reaches the first.
    write("Fighters/Twin2.json",
          R"({"extends": "Fighters/Twin", "overrides": {"": {"components": {"Launcher#1": {"arrows": 7}}}}})");
    Ref<GameObject> twin = Resources::load<GameObject>("Fighters/Twin2");
    ASSERT_TRUE(twin);
    auto launchers = twin->getComponents<Launcher>();
    ASSERT_EQ(launchers.size(), 2u);
    // The first launcher must still have its default of 3; otherwise the index was ignored.
    EXPECT_EQ(launchers[0]->arrows, 3);
    EXPECT_EQ(launchers[1]->arrows, 7);
}

TEST_F(Templates, TemplatesMayHoldInstancesOfOtherTemplates) {
    // The root's component refers to an object inside the "Left" instance, so instances must be
    // expanded before references are resolved. The second instance has no name and keeps "Bow"
    // from the template.
    write("Rack.json", R"({"root": {"children": [
        {"template": "Fighters/Bow", "name": "Left", "transform": {"position": [-5, 0, 0]}},
        {"template": "Fighters/Bow", "overrides": {"Body/Head": {"name": "Skull"}}}],
        "components": [{"type": "Launcher", "head": {"ref": "Left/Body/Head"}}]}})");
    Ref<GameObject> rack = Resources::load<GameObject>("Rack");
    ASSERT_TRUE(rack);
    GameObject* left = rack->findChild("Left");
    ASSERT_NE(left, nullptr);
    EXPECT_FLOAT_EQ(left->transform()->localPosition().x, -5.0f);
    EXPECT_FLOAT_EQ(left->transform()->localScale().x, -1.0f); // untouched parts stay the template's
    EXPECT_EQ(left->layer(), 8);
    // A reference written inside the bow resolves within this instance, while the rack's reference
    // reaches the same head from outside.
    EXPECT_EQ(left->getComponent<Launcher>()->head.get(), left->findChild("Body/Head"));
    EXPECT_EQ(rack->getComponent<Launcher>()->head.get(), left->findChild("Body/Head"));
    // The override renames the head, so it is found under its new name below the unnamed instance.
    EXPECT_NE(rack->findChild("Bow/Body/Skull"), nullptr);
}

TEST_F(Templates, ACycleOfExtensionsFailsWithAnError) {
    write("Loop/A.json", R"({"extends": "Loop/B"})");
    write("Loop/B.json", R"({"extends": "Loop/A"})");
    // The same loop made with an instance instead of a base: the template holds itself as a child.
    write("Loop/Self.json", R"({"root": {"children": [{"template": "Loop/Self"}]}})");
    // A cycle has no sensible default to fall back on, so lenient mode must refuse it too. The
    // cache is not cleared between rounds, and the error still has to be logged in each.
    for (bool strict : {true, false}) {
        Resources::setStrict(strict);
        LogCapture cap;
        EXPECT_FALSE(Resources::load<GameObject>("Loop/A"));
        EXPECT_TRUE(cap.contains(LogLevel::Error, "refers back to itself"));
    }
    Resources::setStrict(true);
    LogCapture cap;
    EXPECT_FALSE(Resources::load<GameObject>("Loop/Self"));
    EXPECT_TRUE(cap.contains(LogLevel::Error, "refers back to itself"));
}

TEST_F(Templates, FaultsFailInStrictModeAndWarnWithDefaultsInTheGame) {
    // Each entry pairs a faulty file with a part of the message it must cause. The same text is
    // expected as an error in strict mode and as a warning in lenient mode, so one table serves
    // both.
    struct Case {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"root": {"name": "A", "colour": 1}})", "unknown key \"colour\""},
        {R"({"root": {"components": [{"type": "Launcher", "speed": 1}]}})", "unknown field \"speed\" of Launcher"},
        {R"({"root": {"components": [{"type": "Launcher", "damage": "lots"}]}})",
         "field \"damage\": expected a number"},
        {R"({"root": {"components": [{"type": "NoSuchThing"}]}})", "unknown component type \"NoSuchThing\""},
        {R"({"root": {"components": [{"type": "AbstractPart"}]}})", "cannot be created"},
        {R"({"root": {"components": [{"type": "Launcher", "head": {"ref": "Nope"}}]}})", "missing object \"Nope\""},
        {R"({"root": {"components": [{"type": "Launcher", "tip": {"ref": ""}}], "transform": {"spin": 1}}})",
         "unknown key \"spin\""},
        {R"({"root": {"layer": "Water"}})", "unknown layer \"Water\""},
        {R"({"root": {"layer": 40}})", "\"layer\" must be 0..31"},
        {R"({"root": {"children": [{"template": "Missing/Thing"}]}})",
         "template \"Missing/Thing\" could not be loaded"},
        {R"({"extends": "Fighters/Bow", "overrides": {"Body/Nope": {"active": false}}})", "no object at this path"},
        {R"({"extends": "Fighters/Bow", "overrides": {"": {"components": {"Launcher#3": {"damage": 1}}}}})",
         "no such component"},
        {R"({"root": {}, "extra": true})", "unknown key \"extra\" beside \"root\""},
    };
    int i = 0;
    for (const auto& c : cases) {
        // A separate file per case keeps the cases apart, and the name is needed again to check
        // that the message says which file is at fault.
        std::string name = "Faulty/F" + std::to_string(i++);
        write(name + ".json", c.json);
        Resources::setStrict(true);
        {
            LogCapture cap;
            EXPECT_FALSE(Resources::load<GameObject>(name)) << c.json;
            EXPECT_TRUE(cap.contains(LogLevel::Error, c.message)) << c.json;
            EXPECT_TRUE(cap.contains(LogLevel::Error, name + ".json")) << c.json;
        }
        Resources::setStrict(false);
        LogCapture cap;
        // Loads the same name again without clearing the cache, so the strict refusal must not be
        // remembered as a lasting failure.
        Ref<GameObject> loaded = Resources::load<GameObject>(name);
        EXPECT_TRUE(loaded) << c.json;
        EXPECT_TRUE(cap.contains(LogLevel::Warning, c.message)) << c.json;
        // A warning is expected to replace the error, not to come on top of it.
        EXPECT_EQ(cap.count(LogLevel::Error), 0) << c.json;
        // Picks the one case whose message speaks of "damage"; the others have no such value to
        // check.
        if (std::string(c.message).find("damage") != std::string::npos) {
            ASSERT_TRUE(loaded && loaded->getComponent<Launcher>());
            EXPECT_EQ(loaded->getComponent<Launcher>()->damage, 10.0f); // the bad value left the default
        }
        // Drops this case's template and the bow, so the next case starts by reading its files
        // afresh.
        Resources::clearCache();
    }
}

TEST_F(Templates, AnExtensionOfAMissingBaseFailsInEveryMode) {
    write("Orphan.json", R"({"extends": "NotThere"})");
    // Lenient mode can leave out a missing child instance, as the fault table shows, but without
    // its base an extension has no tree at all, so this stays an error.
    Resources::setStrict(false);
    LogCapture cap;
    EXPECT_FALSE(Resources::load<GameObject>("Orphan"));
    EXPECT_TRUE(cap.contains(LogLevel::Error, "base template \"NotThere\""));
}

/// `levels` objects, each the only child of the one before; `innermost` goes in the last one.
std::string nestedObjects(int levels, const std::string& innermost = "") {
    // Opening and closing parts grow together, so the result is balanced: two levels around X give
    // {"name": "L", "children": [{"name": "L", "children": [X]}]}.
    std::string open, close;
    for (int i = 0; i < levels; ++i) {
        open += R"({"name": "L", "children": [)";
        close += "]}";
    }
    return open + innermost + close;
}

// Three levels give "[[[]]]", valid JSON with nothing inside, so any complaint is about the depth
// or the place and not the syntax.
std::string nestedLists(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

TEST_F(Templates, HostileTemplatesAreRefusedWithAnErrorAndTheGameRunsOn) {
    // Chains of files, each naming the one before: bases and instances.
    for (int i = 0; i < 200; ++i) {
        write("Chain/E" + std::to_string(i) + ".json",
              i == 0 ? R"({"root": {}})" : R"({"extends": "Chain/E)" + std::to_string(i - 1) + "\"}");
        write("Chain/I" + std::to_string(i) + ".json",
              i == 0 ? R"({"root": {}})"
                     : R"({"root": {"children": [{"template": "Chain/I)" + std::to_string(i - 1) + "\"}]}}");
    }
    // 60 levels are allowed by themselves. Placed inside 45 more they make 105, over the limit of
    // 100, so depth has to be counted across the instance's border.
    write("Deep60.json", R"({"root": )" + nestedObjects(60) + "}");
    // Each file has 98 levels of its own, just under the limit, and names the one before at the
    // very bottom. Loading the last one therefore piles many deep trees on top of each other,
    // which tests the use of the stack.
    for (int i = 0; i < 40; ++i)
        write("Chain/D" + std::to_string(i) + ".json",
              R"({"root": )" +
                  nestedObjects(98, i == 0 ? "" : R"({"template": "Chain/D)" + std::to_string(i - 1) + "\"}") + "}");
    struct Case {
        const char* name;
        std::string json;
        const char* message;
        bool loadsInTheGame; // with the bad part left out or at its default, and a warning
    };
    // Depth and base chain faults fail in both modes. Faults that concern a single child or value
    // load leniently without that part.
    const std::vector<Case> cases = {
        {"ten thousand levels", R"({"root": )" + nestedObjects(10'000) + "}", "nested more than 100 levels", false},
        {"ten thousand levels added to a base",
         R"({"extends": "Fighters/Bow", "add": {"Body": [)" + nestedObjects(10'000) + "]}}",
         "nested more than 100 levels", false},
        {"a deep instance in a deep tree", R"({"root": )" + nestedObjects(45, R"({"template": "Deep60"})") + "}",
         "nested more than 100 levels", false},
        // The stack holds 32 loads of 98 levels each; in the game the links too deep to hold are
        // left out, each with a message.
        {"a chain of deep trees, each holding the next at its bottom", R"({"extends": "Chain/D39"})",
         "chain of more than 32 files", true},
        {"a chain of two hundred bases", R"({"extends": "Chain/E199"})", "chain of more than 32 files", false},
        {"a chain of two hundred instances", R"({"root": {"children": [{"template": "Chain/I199"}]}})",
         "chain of more than 32 files", true},
        {"ten thousand nested lists in a field",
         R"({"root": {"components": [{"type": "Launcher", "offset": )" + nestedLists(10'000) + "}]}}",
         "field \"offset\"", true},
        {"ten thousand nested lists under an unknown key", R"({"root": {"colour": )" + nestedLists(10'000) + "}}",
         "unknown key \"colour\"", true},
        {"ten thousand unclosed lists", R"({"root": )" + std::string(10'000, '['), "Malformed JSON", false},
    };
    int i = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string name = "Hostile/H" + std::to_string(i++);
        write(name + ".json", c.json);
        // Strict comes first, then lenient, with the same file on disk for both.
        for (bool strict : {true, false}) {
            Resources::setStrict(strict);
            // Without this, the second round could get the first round's result, and files already
            // loaded along a chain would shorten it.
            Resources::clearCache();
            LogCapture cap;
            Ref<GameObject> loaded = Resources::load<GameObject>(name);
            // Reads as: never in strict mode, and in lenient mode just when the table says so.
            EXPECT_EQ(static_cast<bool>(loaded), !strict && c.loadsInTheGame) << "strict " << strict;
            // Any level is accepted here, because the message is a warning when the template still
            // loads and an error when it does not.
            EXPECT_TRUE(cap.contains(c.message)) << "strict " << strict;
            if (!loaded) {
                // The counter was already raised when the name was made, so i - 1 is the number of
                // the current file.
                EXPECT_TRUE(cap.contains(LogLevel::Error, "H" + std::to_string(i - 1)));
            }
        }
        // The game goes on: frames run and a sound template still loads and clones.
        Ref<GameObject> bow = Resources::load<GameObject>("Fighters/Bow");
        // Strict is off at this point, left by the last round, and the cache may hold parts of the
        // refused file; the bow must load all the same.
        ASSERT_TRUE(bow);
        ASSERT_NE(instantiate(bow.get()), nullptr);
        // Lets the new clone run for two frames, so damage left behind by the refused load would
        // show here.
        World::get().stepFrames(2);
    }
}

TEST_F(Templates, RectObjectsReadTheirAnchors) {
    // A "rect" entry takes the place of "transform" and gives the object a RectTransform. The
    // negative sizes are deliberate test values and must be read back as written, not clamped to
    // zero.
    write("Ui/Panel.json", R"({"root": {"rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, -10],
        "pivot": [0, 1], "anchoredPosition": [5, 6]},
        "children": [{"name": "Label", "rect": {"sizeDelta": [100, 30]}}]}})");
    Ref<GameObject> panel = Resources::load<GameObject>("Ui/Panel");
    ASSERT_TRUE(panel);
    RectTransform* rt = panel->rectTransform();
    // Stops the test here if the object has no RectTransform, since the checks below go through
    // this pointer.
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->anchorMax(), Vec2(1, 1));
    EXPECT_EQ(rt->sizeDelta(), Vec2(-20, -10));
    EXPECT_EQ(rt->pivot(), Vec2(0, 1));
    EXPECT_EQ(rt->anchoredPosition(), Vec2(5, 6));
    // The child has a "rect" of its own and must get its own size, not its parent's.
    ASSERT_NE(panel->findChild("Label")->rectTransform(), nullptr);
    EXPECT_EQ(panel->findChild("Label")->rectTransform()->sizeDelta(), Vec2(100, 30));
}

} // namespace
