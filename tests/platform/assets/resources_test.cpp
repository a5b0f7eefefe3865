/*
 * Checks loading by name: which names are accepted, how loaded assets are cached and shared, how
 * data assets travel between JSON and their fields, and how layer names map to numbers. The tests
 * write files into the fixture's folder, load them through Resources and count the messages a
 * LogCapture collected. Strict loading is on from SetUp(), so a test that wants the lenient
 * behaviour switches it off itself and relies on TearDown() for cleanup.
 */
#include "assets_fixture.h"

#include "platform/assets/data_asset_loader.h"

#include <cmath>
#include <limits>

using namespace engine;
using assettest::AssetsTest;
using assettest::WeaponTable;

namespace {

TEST(ResourceNames, SafeNamesTable) {
    struct Case {
        const char* name;
        bool safe;
    } cases[] = {
        {"Arrow", true},
        {"Fighters/Bow_M", true},
        {"Shop Rows/Gold Pack 2", true},
        {"a..b", true},
        {"", false},
        {"..", false},
        {"../settings", false},
        {"Fighters/../../etc", false},
        {"Fighters/..", false},
        {"/etc/passwd", false},
        {"Fighters\\Bow", false},
    };
    // Two dots are refused only as a whole path part: "a..b" passes while "Fighters/.." does not.
    // A backslash, a leading slash and the empty name are refused too.
    for (const auto& c : cases) EXPECT_EQ(Resources::isSafeName(c.name), c.safe) << "'" << c.name << "'";
}

TEST_F(AssetsTest, UnsafeNameIsRefusedWithAnErrorEvenWhenTheFileExists) {
    // Lands beside resources/, at a place the name "../escape" would really reach, so the load
    // below can only fail because of the name.
    write("../escape.txt", "outside");
    LogCapture cap;
    EXPECT_FALSE(Resources::load<TextAsset>("../escape"));
    EXPECT_FALSE(Resources::load<TextAsset>("sub\\escape"));
    // One error for each refused load. The loadAll() call comes after this count, so its logging
    // is not pinned down here.
    EXPECT_EQ(cap.count(LogLevel::Error), 2);
    EXPECT_TRUE(Resources::loadAll<TextAsset>("../").empty());
}

TEST_F(AssetsTest, MissingNameGivesNothingQuietly) {
    LogCapture cap;
    EXPECT_FALSE(Resources::load<TextAsset>("Nope"));
    EXPECT_FALSE(Resources::load<GameObject>("Fighters/Nope"));
    EXPECT_FALSE(Resources::load<Object>("Nope"));
    EXPECT_TRUE(Resources::loadAll<Sprite>("NoFolder").empty());
    // A name that is merely absent is no fault, even in strict mode, so callers may probe for
    // optional assets without filling the log.
    EXPECT_EQ(cap.count(LogLevel::Warning) + cap.count(LogLevel::Error), 0);
}

TEST_F(AssetsTest, LoadsAreCachedAndSharedUntilTheCacheIsCleared) {
    write("Texts/Hello.txt", "hi there");
    Ref<TextAsset> a = Resources::load<TextAsset>("Texts/Hello");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->text(), "hi there");
    EXPECT_EQ(a->name(), "Hello");
    // The file changes, the cached asset does not.
    write("Texts/Hello.txt", "changed");
    // Same pointer, not just equal text: the second load comes from the cache and never sees the
    // changed file.
    EXPECT_EQ(Resources::load<TextAsset>("Texts/Hello").get(), a.get());
    // Asking through the base class must also find the cached object instead of making a second
    // one.
    EXPECT_EQ(Resources::load<Object>("Texts/Hello").objectOrNull(), a.objectOrNull());
    Resources::clearCache();
    EXPECT_FALSE(a); // the old handle reads empty
    Ref<TextAsset> b = Resources::load<TextAsset>("Texts/Hello");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->text(), "changed");
}

TEST_F(AssetsTest, AddedAssetsAreFoundByTheirClassAndItsBases) {
    // The asset is handed over as a unique_ptr, and add() returns a plain pointer for comparing;
    // no file stands behind this name.
    auto* t = Resources::add<TextAsset>("Made/InCode", std::make_unique<TextAsset>("InCode", "x"));
    EXPECT_EQ(Resources::load<TextAsset>("Made/InCode").get(), t);
    EXPECT_EQ(Resources::load<Object>("Made/InCode").objectOrNull(), t);
    // The name exists, but a TextAsset is no Sprite, so the lookup by the wrong class comes back
    // empty.
    EXPECT_FALSE(Resources::load<Sprite>("Made/InCode"));
}

TEST_F(AssetsTest, OneJsonFileIsBothATemplateAndAText) {
    // Strict mode is on, so "Launcher" and "damage" must be registered or the template half of
    // this test would fail.
    write("Arrow.json", R"({"root": {"components": [{"type": "Launcher", "damage": 5}]}})");
    Ref<GameObject> arrow = Resources::load<GameObject>("Arrow");
    Ref<TextAsset> text = Resources::load<TextAsset>("Arrow");
    ASSERT_TRUE(arrow);
    ASSERT_TRUE(text);
    EXPECT_NE(text->text().find("Launcher"), std::string::npos);
    // Asking for any object prefers the template.
    EXPECT_EQ(Resources::load<Object>("Arrow").objectOrNull(), arrow.objectOrNull());
}

TEST_F(AssetsTest, LoadAllTakesTheFolderInNameOrderWithMatchingExtensionsOnly) {
    write("Lines/b.txt", "B");
    write("Lines/a.csv", "A");
    write("Lines/c.xml", "C");
    write("Lines/skip.wav", "not text");
    write("Lines/Sub/d.txt", "nested, not taken");
    auto all = Resources::loadAll<TextAsset>("Lines");
    // Five files were written, but the .wav does not count as text and Sub/ is not entered, which
    // leaves a, b and c. The order follows the names, not the order of writing.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->text(), "A");
    EXPECT_EQ(all[1]->text(), "B");
    EXPECT_EQ(all[2]->text(), "C");
    // The same objects as single loads.
    EXPECT_EQ(Resources::load<TextAsset>("Lines/b").get(), all[1].get());
}

TEST_F(AssetsTest, MalformedJsonGivesAnErrorAndNothing) {
    // The text stops after a comma with the braces still open, so the parser fails before any key
    // is looked at.
    write("Broken.json", R"({"root": {"name": "A", )");
    LogCapture cap;
    EXPECT_FALSE(Resources::load<GameObject>("Broken"));
    EXPECT_FALSE(Resources::load<WeaponTable>("Broken"));
    EXPECT_TRUE(cap.contains(LogLevel::Error, "Malformed JSON"));
    EXPECT_TRUE(cap.contains("Broken.json"));
    // Still readable as text.
    EXPECT_TRUE(Resources::load<TextAsset>("Broken"));
}

TEST_F(AssetsTest, DataAssetReadsItsFieldsThroughTheRegistry) {
    // JSON has no literal for infinity, so a non-finite float travels as a string and is turned
    // back into a number on reading.
    write("Data/Weapons.json", R"({"type": "WeaponTable", "title": "Bows", "prices": [10, 20, 30],
                                   "reach": "Infinity"})");
    Ref<WeaponTable> table = Resources::load<WeaponTable>("Data/Weapons");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->name(), "Weapons");
    EXPECT_EQ(table->title, "Bows");
    EXPECT_EQ(table->prices, (std::vector<int>{10, 20, 30}));
    EXPECT_TRUE(std::isinf(table->reach));
    // The same object through its base classes.
    EXPECT_EQ(Resources::load<DataAsset>("Data/Weapons").objectOrNull(), table.objectOrNull());
    EXPECT_EQ(Resources::load<Object>("Data/Weapons").objectOrNull(), table.objectOrNull());
    // A data asset file has no template in it, so asking for a GameObject gives nothing.
    EXPECT_FALSE(Resources::load<GameObject>("Data/Weapons"));
}

TEST_F(AssetsTest, DataAssetWritesNonFiniteFloatsAsText) {
    WeaponTable t;
    t.reach = std::numeric_limits<float>::quiet_NaN();
    t.prices = {1};
    // This table was made in code and never loaded, so the "type" entry has to come from the
    // registry's name for the class.
    nlohmann::json j = DataAssetLoader::toJson(t);
    EXPECT_EQ(j["type"], "WeaponTable");
    EXPECT_EQ(j["reach"], "NaN");
    t.reach = -std::numeric_limits<float>::infinity();
    EXPECT_EQ(DataAssetLoader::toJson(t)["reach"], "-Infinity");
    // What is written loads back.
    write("Data/Round.json", DataAssetLoader::toJson(t).dump());
    Ref<WeaponTable> back = Resources::load<WeaponTable>("Data/Round");
    ASSERT_TRUE(back);
    // The sign is checked apart from isinf(), which is true for both infinities and would let a
    // lost minus slip through.
    EXPECT_TRUE(std::isinf(back->reach) && back->reach < 0);
    EXPECT_EQ(back->prices, (std::vector<int>{1}));
}

TEST_F(AssetsTest, DataAssetFaultsFailInStrictModeAndWarnInTheGame) {
    // Two faults in one file, an unknown key and text where a number belongs. Strict mode reports
    // both before refusing the file, so an author sees the whole list at once.
    write("Data/Bad.json", R"({"type": "WeaponTable", "title": "Bows", "colour": "red", "reach": "far"})");
    {
        LogCapture cap;
        EXPECT_FALSE(Resources::load<WeaponTable>("Data/Bad"));
        EXPECT_TRUE(cap.contains(LogLevel::Error, "unknown field \"colour\""));
        EXPECT_TRUE(cap.contains(LogLevel::Error, "field \"reach\": expected a number"));
    }
    Resources::setStrict(false);
    // A new capture, so the counts below cover the lenient load alone and leave out the strict
    // errors above.
    LogCapture cap;
    Ref<WeaponTable> table = Resources::load<WeaponTable>("Data/Bad");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->title, "Bows");
    EXPECT_EQ(table->reach, 1.0f); // kept its default
    // One warning per fault: the extra "colour" is ignored and "reach" stays at 1, while the sound
    // "title" is still taken.
    EXPECT_EQ(cap.count(LogLevel::Warning), 2);
    EXPECT_EQ(cap.count(LogLevel::Error), 0);
}

TEST_F(AssetsTest, DataAssetOfAnUnknownOrUnfitTypeIsRefused) {
    write("Data/Unknown.json", R"({"type": "NoSuchTable"})");
    // Launcher is registered, but as a component and not as a data asset, so being known to the
    // registry is not enough.
    write("Data/Component.json", R"({"type": "Launcher"})");
    LogCapture cap;
    EXPECT_FALSE(Resources::load<DataAsset>("Data/Unknown"));
    EXPECT_FALSE(Resources::load<Object>("Data/Component").as<Component>());
    // One error from each load: the unknown type and the unfit one.
    EXPECT_EQ(cap.count(LogLevel::Error), 2);
}

TEST_F(AssetsTest, DataAssetReferencesOtherAssetsByName) {
    write("Data/WithIcon.json", R"({"type": "WeaponTable", "icon": {"asset": "Icons/Missing"}})");
    LogCapture cap;
    EXPECT_FALSE(Resources::load<WeaponTable>("Data/WithIcon"));
    EXPECT_TRUE(cap.contains("asset not found: Icons/Missing"));
    // One pixel of four bytes, the smallest image that can stand behind the name the file refers
    // to.
    auto* icon = Resources::add<Sprite>("Icons/Missing",
                                        std::make_unique<Sprite>("Missing", 1, 1, std::vector<uint8_t>(4, 255)));
    // Nothing clears the cache in between, so the earlier failure must not be remembered;
    // otherwise the table would stay missing after its icon was added.
    Ref<WeaponTable> table = Resources::load<WeaponTable>("Data/WithIcon");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->icon.get(), icon);
}

TEST_F(AssetsTest, LayerNamesComeFromTheSettings) {
    EXPECT_EQ(Layers::nameToLayer("Fighter"), 8);
    EXPECT_EQ(Layers::nameToLayer("UI"), 5);
    EXPECT_EQ(Layers::nameToLayer("Nope"), -1);
    EXPECT_EQ(Layers::nameToLayer(""), -1);
    EXPECT_EQ(Layers::layerToName(0), "Default");
    // 31 is a layer number without a name and 40 is no layer number at all; both give an empty
    // string.
    EXPECT_EQ(Layers::layerToName(31), "");
    EXPECT_EQ(Layers::layerToName(40), "");
    // The bits for 8 and 5 give 256 + 32 = 288. The unknown name must add nothing, although
    // nameToLayer() returns -1 for it.
    EXPECT_EQ(Layers::mask({"Fighter", "UI", "Nope"}), (1u << 8) | (1u << 5));
}

} // namespace
