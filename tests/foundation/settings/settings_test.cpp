// Typed stored settings, stamp settings and the settings reset, on a real store file.
#include "foundation/settings/clear_player_pref.h"
#include "foundation/settings/game_boolean_preference.h"
#include "foundation/settings/game_float_preference.h"
#include "foundation/settings/game_integer_preference.h"
#include "foundation/settings/game_string_preference.h"
#include "foundation/settings/order_integer_preference.h"
#include "foundation/settings/order_preference.h"
#include "wallet/game_pref.h"
#include "wallet/item_pref.h"

#include "platform/core/application.h"
#include "platform/core/core.h"
#include "platform/core/log.h"
#include "platform/core/project_settings.h"
#include "platform/core/scenes.h"
#include "platform/store/preference_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using engine::PreferenceStore;

namespace {

class SettingsTest : public testing::Test {
protected:
    void SetUp() override {
        engine::World::get().reset();
        dir = fs::temp_directory_path() / ("vc-settings-" + std::to_string(getpid()) + "-" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        // The reset test earns coins, whose analytics events the stand-in appends to a file there.
        savedDataDir = engine::Application::dataDirectory();
        engine::Application::setDataDirectory(dir);
        ASSERT_TRUE(PreferenceStore::open(dir / "prefs.db"));
        // The reset test goes through the wallet, whose balances need the cipher key.
        engine::ProjectSettings::loadText(R"({"secrets":{"balanceCipherKey":"5a3c9e71d40b86f2"}})");
    }
    void TearDown() override {
        engine::ProjectSettings::loadText("{}");
        PreferenceStore::close();
        engine::Application::setDataDirectory(savedDataDir);
        fs::remove_all(dir);
        engine::Application::clearQuitRequest();
        engine::World::get().reset();
    }
    void reopen() {
        PreferenceStore::close();
        ASSERT_FALSE(PreferenceStore::hasKey("b")); // nothing left over in memory
        ASSERT_TRUE(PreferenceStore::open(dir / "prefs.db"));
    }
    fs::path dir, savedDataDir;
};

TEST_F(SettingsTest, TypedSettingsReadDefaultsThenWhatWasWrittenAlsoAfterAReopen) {
    const GameBooleanPreference b("b", true);
    const GameIntegerPreference i("i", 7);
    const GameFloatPreference f("f", 0.5f);
    const GameStringPreference s("s", "none");

    EXPECT_TRUE(b.getValue());
    EXPECT_EQ(i.getValue(), 7);
    EXPECT_EQ(f.getValue(), 0.5f);
    EXPECT_EQ(s.getValue(), "none");
    EXPECT_FALSE(PreferenceStore::hasKey("b")); // reading stores nothing

    b.setValue(false);
    i.setValue(-3);
    f.setValue(2.25f);
    s.setValue("Ünïcode|text");
    EXPECT_EQ(PreferenceStore::getInt("b", 99), 0); // stored as the integer 0

    reopen();
    // Fresh wrappers over the same keys: nothing is cached in a wrapper.
    EXPECT_FALSE(GameBooleanPreference("b", true).getValue());
    EXPECT_EQ(GameIntegerPreference("i", 7).getValue(), -3);
    EXPECT_EQ(GameFloatPreference("f", 0.5f).getValue(), 2.25f);
    EXPECT_EQ(GameStringPreference("s", "none").getValue(), "Ünïcode|text");

    // A value written past the wrapper is seen at once.
    PreferenceStore::setInt("i", 41);
    EXPECT_EQ(i.getValue(), 41);
}

TEST_F(SettingsTest, BooleanReadsTrueOnlyForAStoredOne) {
    struct Case {
        const char* what;
        bool defaultValue;
        int stored; // kMissing: no key; kAsText: the key holds text
        bool expected;
    };
    constexpr int kMissing = 1000, kAsText = 1001;
    const Case cases[] = {
        {"missing, default true", true, kMissing, true},
        {"missing, default false", false, kMissing, false},
        {"stored 1", false, 1, true},
        {"stored 0", true, 0, false},
        {"stored 2", true, 2, false},
        {"stored -1", true, -1, false},
        {"text under the key reads the default", true, kAsText, true},
    };
    for (const Case& c : cases) {
        PreferenceStore::deleteAll();
        if (c.stored == kAsText) PreferenceStore::setString("flag", "1");
        else if (c.stored != kMissing) PreferenceStore::setInt("flag", c.stored);
        EXPECT_EQ(GameBooleanPreference("flag", c.defaultValue).getValue(), c.expected) << c.what;
    }
}

TEST_F(SettingsTest, WrongStoredTypeReadsTheDefault) {
    PreferenceStore::setString("n", "12");
    PreferenceStore::setInt("t", 12);
    PreferenceStore::setInt("x", 3);
    EXPECT_EQ(GameIntegerPreference("n", 5).getValue(), 5);
    EXPECT_EQ(GameStringPreference("t", "d").getValue(), "d");
    EXPECT_EQ(GameFloatPreference("x", 1.5f).getValue(), 1.5f);
}

TEST_F(SettingsTest, OrderPreferenceIsDueUntilRenewedForTheCurrentStamp) {
    std::string stamp;
    int calls = 0;
    const OrderPreference daily(
        [&] {
            ++calls;
            return stamp;
        },
        "packageDay");

    // Steps in order: the stamp to set first, what to do, the answer of hasNew afterwards.
    struct Step {
        const char* stamp;
        bool renew;
        bool expectedNew;
    };
    const Step steps[] = {
        {"", false, true},           // fresh store, even with an empty stamp
        {"", true, false},           // renewed for ""
        {"01/02/2024", false, true}, // a new day
        {"01/02/2024", true, false},
        {"01/02/2024", false, false}, // same day: still renewed
        {"01/02/2024 ", false, true}, // stamps compare exactly
        {"01/02/2024", false, false},
        {"Mon", true, false},
        {"MON", false, true}, // and case-sensitively
        {"Mon", false, false},
    };
    for (size_t n = 0; n < std::size(steps); ++n) {
        stamp = steps[n].stamp;
        if (steps[n].renew) daily.Renew();
        EXPECT_EQ(daily.hasNew(), steps[n].expectedNew) << "step " << n;
    }
    EXPECT_EQ(PreferenceStore::getString("packageDay"), "Mon");

    // The stamp function is asked on every check, also while the key is missing.
    PreferenceStore::deleteKey("packageDay");
    calls = 0;
    EXPECT_TRUE(daily.hasNew());
    EXPECT_EQ(calls, 1);
    reopen();
    EXPECT_TRUE(daily.hasNew());
}

TEST_F(SettingsTest, OrderIntegerPreferenceDrawsAgainOnANewStampOrALostValue) {
    std::string stamp = "day1";
    int draws = 0;
    const OrderIntegerPreference daily([&] { return 100 + ++draws; }, [&] { return stamp; }, "offer", -1);
    EXPECT_EQ(daily.valueKey, "offervalue");
    EXPECT_EQ(daily.orderKey, "offerorder");

    EXPECT_EQ(daily.getValue(), 101);
    EXPECT_EQ(daily.getValue(), 101); // same stamp: no new draw
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(PreferenceStore::getString("offerorder"), "day1");

    stamp = "day2";
    EXPECT_EQ(daily.getValue(), 102);

    // Unchanged stamp but the value key is gone: a new draw stores both keys again.
    PreferenceStore::deleteKey("offervalue");
    PreferenceStore::deleteKey("offerorder");
    EXPECT_EQ(daily.getValue(), 103);
    EXPECT_EQ(PreferenceStore::getInt("offervalue"), 103);
    EXPECT_EQ(PreferenceStore::getString("offerorder"), "day2");

    daily.UpdateValue(7, "day2");
    reopen();
    EXPECT_EQ(daily.getValue(), 7);
    EXPECT_EQ(draws, 3);
}

TEST_F(SettingsTest, EmptyStampOrValueFunctionsAreLoggedAndHarmless) {
    engine::LogCapture log;
    const OrderPreference p(nullptr, "p");
    const OrderIntegerPreference q(nullptr, nullptr, "q", 4);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 3);
    EXPECT_TRUE(p.hasNew());
    p.Renew();
    EXPECT_FALSE(p.hasNew());
    EXPECT_EQ(q.getValue(), 0);
}

TEST_F(SettingsTest, ResetForgetsEverySettingReloadsTheSceneAndQuits) {
    int builds = 0;
    engine::Scenes::setBuildList({"Splash", "Menu"});
    engine::Scenes::setBuilder([&](engine::Scene&, const std::string& name) {
        ++builds;
        if (name == "Menu") engine::GameObject::create("ResetButton")->addComponent<ClearPlayerPref>();
        return true;
    });
    ASSERT_TRUE(engine::Scenes::loadNow("Menu"));
    ASSERT_EQ(builds, 1);

    GamePref::addCoin(250);
    GamePref::setLeftHand(false);
    ItemPref::addShieldItem(4);
    GameIntegerPreference("questProgress", 0).setValue(9);
    ASSERT_EQ(GamePref::getCoin(), 750);

    // As the button's click list calls it: by name through the type registry.
    auto& registry = engine::TypeRegistry::instance();
    registry.add<ClearPlayerPref>("ClearPlayerPref");
    auto* button = engine::Scenes::findObjectOfType<ClearPlayerPref>();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(registry.find<ClearPlayerPref>()->invoke(button, "clearPlayerPref"));

    EXPECT_TRUE(engine::Application::quitRequested());
    EXPECT_FALSE(PreferenceStore::hasKey(GamePref::coinKey));
    engine::World::get().step(1 / 60.f);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(engine::Scenes::activeName(), "Menu");

    // The next start reads first-run values everywhere.
    reopen();
    EXPECT_EQ(GamePref::getCoin(), 500);
    EXPECT_TRUE(GamePref::isLeftHand());
    EXPECT_EQ(ItemPref::getShieldItem(), 1);
    EXPECT_EQ(GameIntegerPreference("questProgress", 0).getValue(), 0);

    engine::Scenes::setBuilder(nullptr);
    engine::Scenes::setBuildList({});
}

} // namespace
