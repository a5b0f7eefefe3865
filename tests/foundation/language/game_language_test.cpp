// The text table: parsing rules, lookups, the three resource names and the English fallback.
#include "foundation/language/game_language.h"

#include "platform/assets/resources.h"
#include "platform/core/application.h"
#include "platform/core/core.h"
#include "platform/core/log.h"
#include "platform/core/text_format.h"
#include "platform/render/frame_builder.h"
#include "platform/render/render_module.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using engine::Application;
using engine::LogCapture;
using engine::LogLevel;
using engine::Resources;
using engine::TextAsset;

namespace {

// Tests the text table at two levels: GameTexts built directly from a string, and the static
// GameLanguage calls that pick a table from Resources. The fixture points the application at an
// empty folder and clears both the resource cache and the loaded table, so a static lookup sees
// just what the test added. Tables and the system language must be in place before the first
// getText, because the table chosen then is kept until resetForTests. TearDown puts the
// process-wide settings back. The English table on disk is checked without the fixture, straight
// from its file.
class GameLanguageTest : public testing::Test {
protected:
    void SetUp() override {
        engine::World::get().reset();
        savedAssets = Application::assetsDirectory();
        savedLanguage = Application::systemLanguage();
        // An empty assets folder, so only the tables a test adds exist.
        emptyAssets = fs::temp_directory_path() / ("vc-language-" + std::to_string(getpid()));
        // The process id in the folder's name keeps test processes that run side by side from
        // sharing or deleting each other's folder.
        fs::create_directories(emptyAssets / "resources");
        Application::setAssetsDirectory(emptyAssets);
        // Anything cached from the previous assets folder would otherwise still be found.
        Resources::clearCache();
        GameLanguage::resetForTests();
    }
    void TearDown() override {
        GameLanguage::resetForTests();
        Resources::clearCache();
        Application::setAssetsDirectory(savedAssets);
        Application::setSystemLanguage(savedLanguage);
        // The folder is deleted only after the application points back at the saved one.
        fs::remove_all(emptyAssets);
        engine::World::get().reset();
    }
    static void addTable(const std::string& name, const std::string& text) {
        Resources::add<TextAsset>(name, std::make_unique<TextAsset>(name, text));
    }
    fs::path savedAssets, emptyAssets;
    int savedLanguage = 10;
};

TEST_F(GameLanguageTest, ParsesLinesByTheFormatsRules) {
    const GameLanguage::GameTexts table("Play|Play now\n"
                                        "\n"
                                        "no bar on this line\n"
                                        "|text without id\n"
                                        "EmptyText|\n"
                                        "Three|first|second part dropped\n"
                                        "Two\\nLines|Top\\nBottom\n"
                                        "Escapes|a\\tb \\\\n c\n"
                                        "Windows|ends in CR\r\n"
                                        "play|second entry of the same id\n"
                                        "Last|no line feed at the end");

    struct Lookup {
        const char* id;
        const char* expected;
        // True when the lookup must log an error that names the id.
        bool logged;
    };
    // In the Escapes row the source holds two backslashes before the n. The second one joins the n
    // to make a line feed and the first stays, so a backslash cannot itself be escaped.
    const Lookup lookups[] = {
        {"Play", "Play now", false},
        {"PLAY", "Play now", false}, // any case finds it; the first entry wins
        {"three", "first", false},
        {"Two\\nLines", "Top\nBottom", false}, // ids keep their backslash
        {"Escapes", "a\\tb \\\n c", false},    // only backslash-n is an escape
        {"Windows", "ends in CR\r", false},    // a carriage return stays in the line
        {"Last", "no line feed at the end", false},
        {"EmptyText", "", true},
        {"text without id", "", true},
        {"no bar on this line", "", true},
        {"Missing", "", true},
        {"", "", false}, // an empty id answers at once
    };
    for (const Lookup& l : lookups) {
        // A fresh capture for each row keeps one lookup's error from counting for the next.
        LogCapture log;
        EXPECT_EQ(table.getText(l.id), l.expected) << l.id;
        EXPECT_EQ(log.contains(LogLevel::Error, std::string("Error text at nameID=") + l.id), l.logged) << l.id;
        if (!l.logged) {
            EXPECT_TRUE(log.entries().empty()) << l.id;
        }
    }

    // Eleven lines give seven entries: the blank line, the one without a bar, the one without an
    // id and the one without a text are dropped. The second "play" is stored although lookups stop
    // at the first, which puts it at index 5.
    ASSERT_EQ(table.values.size(), 7u);
    EXPECT_EQ(table.values[0].name, "Play");
    EXPECT_EQ(table.values[5].name, "play");
    EXPECT_TRUE(table.defaultFont.empty());

    LogCapture log;
    // A known id without a font gives an empty string quietly; only the unknown id logs, hence the
    // single error counted below.
    EXPECT_EQ(table.getFont("Play"), "");
    EXPECT_EQ(table.getFont("Nope"), "");
    EXPECT_TRUE(log.contains(LogLevel::Error, "Error FONT at nameID=Nope"));
    EXPECT_EQ(log.count(LogLevel::Error), 1);
}

TEST_F(GameLanguageTest, PicksTheFirstResourceNameThatLoadsAndFallsBackToEnglish) {
    const int german = Application::languageNumber("German");
    ASSERT_GE(german, 0);
    // Language/10 is the fallback, so a German number of 10 would make the two impossible to tell
    // apart.
    ASSERT_NE(german, 10);
    const std::string byNumber = "Language/" + std::to_string(german);

    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> tables; // resource name, text
        const char* expected;                                    // text of the id "Hello"
    };
    // The first three rows add a table under a later name as a decoy, so a wrong search order
    // shows up as a different text. The order tested is number, lower-case name, name as written,
    // then English.
    const Case cases[] = {
        {"by number", {{byNumber, "Hello|Hallo (n)"}, {"Language/german", "Hello|Hallo (l)"}}, "Hallo (n)"},
        {"by lower-case name",
         {{"Language/german", "Hello|Hallo (l)"}, {"Language/German", "Hello|Hallo (N)"}},
         "Hallo (l)"},
        {"by name", {{"Language/German", "Hello|Hallo (N)"}, {"Language/10", "Hello|Hello"}}, "Hallo (N)"},
        {"missing: English", {{"Language/10", "Hello|Hello"}}, "Hello"},
        {"English by its name", {{"Language/english", "Hello|Hello (l)"}}, "Hello (l)"},
        // The number's resource loads but is empty: the later names are not tried, English is.
        {"empty: English",
         {{byNumber, ""}, {"Language/german", "Hello|Hallo (l)"}, {"Language/10", "Hello|Hello"}},
         "Hello"},
        // Only blank lines still count as text: no fallback, an empty table.
        {"only malformed lines", {{byNumber, "\n\nno bar\n"}, {"Language/10", "Hello|Hello"}}, ""},
        {"nothing at all", {}, ""},
    };
    for (const Case& c : cases) {
        // Both resets are needed for each row: tables added by the previous row would still load,
        // and the table already chosen would still answer.
        Resources::clearCache();
        GameLanguage::resetForTests();
        for (const auto& [name, text] : c.tables) addTable(name, text);
        Application::setSystemLanguage(german);
        LogCapture log;
        EXPECT_EQ(GameLanguage::getText("hello"), c.expected) << c.what;
        // An empty expected text stands for "id not found", so the error must appear in exactly
        // those rows.
        EXPECT_EQ(log.contains(LogLevel::Error, "Error text at nameID=hello"), std::string(c.expected).empty())
            << c.what;
    }
}

TEST_F(GameLanguageTest, HostileTablesLoadAndTheirTextsDrawWithinALabel) {
    std::string manyLines;
    // The last line is "id199999|text 199999", whose text has 5 + 6 = 11 characters, the length
    // expected below.
    for (int i = 0; i < 200000; ++i) manyLines += "id" + std::to_string(i) + "|text " + std::to_string(i) + "\n";
    struct Case {
        const char* what;
        std::string table;
        const char* id;     // looked up and shown on a label
        // Counted in bytes. The Bytes row has 7: a, NUL, b, three bytes that are not valid UTF-8
        // and a bracket.
        size_t length;      // of the text found
        const char* warned; // part of a warning at load, or null
    };
    // The Bytes table passes its length of 14 explicitly, because a string built from the bare
    // literal would end at the NUL. In the row with stray escapes, the backslash at the very end
    // of "ok\" has no n after it and stays, which makes 3 characters.
    const Case cases[] = {
        {"a 50 MB line", "Long|" + std::string(50'000'000, 'x') + "\nAfter|ok", "Long", 50'000'000, "'Long' holds"},
        {"an id of 100,000 characters", std::string(100000, 'i') + "|lost\nAfter|ok", "After", 2, nullptr},
        {"bars only and stray escapes", "||||\n|\n\\\n\\n|x\nAfter|ok\\", "After", 3, nullptr},
        {"NUL and broken UTF-8 bytes", std::string("Bytes|a\0b\xff\xfe\xc3(\n", 14) + "After|ok", "Bytes", 7, nullptr},
        {"200,000 lines", manyLines, "id199999", 11, nullptr},
        {"line feeds run together", std::string(100000, '\n') + "After|ok", "After", 2, nullptr},
    };
    engine::render::install(engine::render::Backend::Software);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        const GameLanguage::GameTexts table(c.table);
        const std::string text = table.getText(c.id);
        EXPECT_EQ(text.size(), c.length);
        // A failed lookup logs an error, so zero errors also confirms that the id was found.
        EXPECT_EQ(log.count(LogLevel::Error), 0);
        if (c.warned) {
            EXPECT_TRUE(log.contains(LogLevel::Warning, c.warned));
        } else {
            // These checks come before the drawing, so they cover loading and lookup only.
            EXPECT_TRUE(log.entries().empty());
        }

        // Drops the previous case's canvas and label, so each frame holds one text.
        engine::World::get().reset();
        engine::GameObject* canvas = engine::GameObject::create("Canvas", true);
        canvas->addComponent<engine::Canvas>();
        engine::GameObject* label = engine::GameObject::create("Label", canvas, true);
        label->rectTransform()->setSizeDelta({400, 80});
        label->addComponent<engine::Text>()->setText(text);
        engine::render::Frame frame;
        // Nothing is asserted about the picture: the case passes when building the frame and
        // stepping the world get through the text, however far it exceeds the 400 by 80 label.
        engine::render::FrameBuilder::build(frame);
        engine::World::get().step(1.0f / 60.0f);
    }
}

TEST_F(GameLanguageTest, TheTableIsLoadedOnceForTheRun) {
    addTable("Language/10", "A|first");
    Application::setSystemLanguage(10);
    EXPECT_EQ(GameLanguage::getText("a"), "first");
    // The resource is replaced underneath the loaded table; "first" must still come back until the
    // table itself is reset.
    Resources::clearCache();
    addTable("Language/10", "A|changed");
    EXPECT_EQ(GameLanguage::getText("A"), "first");
    EXPECT_EQ(&GameLanguage::gameTexts(), &GameLanguage::gameTexts());
    GameLanguage::resetForTests();
    EXPECT_EQ(GameLanguage::getText("A"), "changed");
}

TEST(ShippedEnglishTable, EveryLineIsAnEntryWithAUniqueId) {
    // Binary mode keeps the line endings as they are on disk, which the search for carriage
    // returns depends on.
    std::ifstream in(fs::path(VC_DEFAULT_ASSETS_DIR) / "resources/Language/10.txt", std::ios::binary);
    ASSERT_TRUE(in) << "the English table is missing";
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The parser leaves a carriage return in the text, so Windows line endings would end up in the
    // labels.
    EXPECT_EQ(text.find('\r'), std::string::npos);

    const GameLanguage::GameTexts table(text);
    size_t lines = 0;
    // Blank lines are allowed and not counted; any other line that yields no entry makes the two
    // numbers differ.
    for (const std::string& line : engine::text::split(text, '\n')) lines += line.empty() ? 0 : 1;
    EXPECT_EQ(table.values.size(), lines) << "a line of the English table does not parse";
    std::set<std::string> ids;
    // Ids are compared in lower case because lookups ignore case: of "Play" and "play", the second
    // could not be reached.
    for (const auto& entry : table.values)
        EXPECT_TRUE(ids.insert(engine::text::toLower(entry.name)).second) << "duplicate id " << entry.name;
    EXPECT_EQ(table.getText("SSBestScore"), "Best Score");
}

} // namespace
