// The weapon catalogue: the fixed table, first-run ownership and active weapon, buying and
// equipping across a reopened store, and damaged stored values.
#include "support/game_setup.h"
#include "wallet/weapon_pref.h"

#include "app/register_types.h"
#include "foundation/language/game_language.h"
#include "platform/assets/resources.h"
#include "platform/core/application.h"
#include "platform/core/core.h"
#include "platform/core/log.h"
#include "platform/core/project_settings.h"
#include "platform/services/analytics_service.h"
#include "platform/store/preference_store.h"
#include "wallet/game_pref.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <variant>

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::PreferenceStore;
using Weapon = WeaponPref::WeaponProperty;

namespace {

// Runs the weapon catalogue against the game's real settings and texts, with a store file in a
// temporary directory. The weapon table, language and resources are cached for the whole process,
// so they are dropped before and after each test; otherwise a table built under another test's
// language or assets would be reused.
class WeaponPrefTest : public testing::Test {
protected:
    void SetUp() override {
        testsupport::installGameOnce();
        engine::World::get().reset();
        // Coin balances are enciphered under a key from the project settings, so these are loaded
        // before any purchase.
        ASSERT_TRUE(engine::ProjectSettings::load(engine::Application::assetsDirectory() / "settings.json"));
        savedDataDir = engine::Application::dataDirectory();
        savedLanguage = engine::Application::systemLanguage();
        dataDir = fs::temp_directory_path() / ("vc-weapons-" + std::to_string(getpid()));
        // A process id can come round again, and a database left by a broken-off run would make
        // weapons look owned already.
        fs::remove_all(dataDir);
        engine::Application::setDataDirectory(dataDir);
        // A fixed language keeps the expected names independent of the machine the tests run on.
        engine::Application::setSystemLanguage(10);
        ASSERT_TRUE(PreferenceStore::open(dataDir / "p.db"));
        engine::services::analytics().clearSentEvents();
        // The caches go last, once the language and directories are set, so that the next use of
        // the table builds it from them.
        engine::Resources::clearCache();
        GameLanguage::resetForTests();
        WeaponPref::resetForTests();
    }
    void TearDown() override {
        WeaponPref::resetForTests();
        GameLanguage::resetForTests();
        // Closed before the directory with its database file is removed.
        PreferenceStore::close();
        engine::services::analytics().clearSentEvents();
        engine::Application::setSystemLanguage(savedLanguage);
        engine::Application::setDataDirectory(savedDataDir);
        fs::remove_all(dataDir);
        engine::World::get().reset();
    }
    // Stands for a restart as far as the store goes; the weapon table stays cached until
    // resetForTests. A failed assertion returns only from this helper, so the calling test would
    // carry on.
    static void reopen() {
        PreferenceStore::close();
        ASSERT_TRUE(PreferenceStore::open(fs::path(engine::Application::dataDirectory()) / "p.db"));
    }
    // Looks the record up afresh on each call, so it is also right after a reset. An index outside
    // the table throws from at().
    static const Weapon& weapon(int i) { return WeaponPref::weapons().at(static_cast<size_t>(i)); }
    // Ownership is stored by resource name, not by position: weapon 7 uses "WP.tStickmanBrick".
    static std::string ownKey(int i) { return "WP.t" + weapon(i).resourceName; }
    // GamePref offers only adds here, so the balance is first brought to 0 and then raised: a
    // fresh 500 becomes 500 - 500 + 29999. Both adds send events, which are cleared so that a test
    // sees only those of its own purchase.
    static void setCoins(int64_t coins) {
        GamePref::addCoin(-GamePref::getCoin());
        GamePref::addCoin(coins);
        engine::services::analytics().clearSentEvents();
    }

    fs::path savedDataDir, dataDir;
    int savedLanguage = 10;
};

// The order matters because the active weapon is stored as a position. Moving a row would hand
// players another weapon than the one they had equipped.
TEST_F(WeaponPrefTest, TableHoldsTheTenWeaponsInTheirFixedOrder) {
    struct Row {
        const char* resourceName;
        const char* name;
        int price;
        float damage;
        const char* delay;
        const char* superDamage;
    };
    const Row rows[] = {
        {"StickmanArcher", "Bow", 1000, 0.3f, "0.3s", "x2 <color=#73d0de>Count</color>"},
        {"StickmanAxe", "Axe", 30000, 0.5f, "0.35s", "x2 <color=#73d0de>Damage</color>"},
        {"StickmanKnife", "Knife", 20000, 0.5f, "0.25s", "x2 <color=#73d0de>Count</color>"},
        {"StickmanTenis", "Tennis Ball", 6000, 0.2f, "0.12s", "x2 <color=#73d0de>Damage</color>"},
        {"StickmanSpear", "Spear", 12000, 0.3f, "0.15s", "x2 <color=#73d0de>Damage</color>"},
        {"StickmanGrenade", "Grenade", 80000, 1.0f, "0.5s", "x3 <color=#73d0de>Count</color>"},
        {"StickmanMagicCard", "Magic Card", 25000, 0.4f, "0.25s", "x3 <color=#73d0de>Count</color>"},
        {"StickmanBrick", "Brick", 45000, 0.6f, "0.3s", "x2 <color=#73d0de>Damage</color>"},
        {"StickmanBottle", "Bottle", 8000, 0.3f, "0.2s", "x2 <color=#73d0de>Damage</color>"},
        {"StickmanShovel", "Shovel", 40000, 0.6f, "0.4s", "x2 <color=#73d0de>Damage</color>"},
    };
    // Captures from before the first use of the table, since the texts are looked up when it is
    // built.
    LogCapture log;
    const auto& table = WeaponPref::weapons();
    // Stops the test on a wrong size, as the loop would otherwise index past the end.
    ASSERT_EQ(table.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const Weapon& w = table[static_cast<size_t>(i)];
        EXPECT_EQ(w.index, i);
        EXPECT_EQ(w.resourceName, rows[i].resourceName);
        EXPECT_EQ(w.name, rows[i].name);
        EXPECT_EQ(w.price, rows[i].price);
        EXPECT_FLOAT_EQ(w.damage, rows[i].damage);
        EXPECT_EQ(w.delayDescribe, rows[i].delay);
        EXPECT_EQ(w.superDamageDescribe, rows[i].superDamage);
    }
    EXPECT_EQ(log.count(LogLevel::Error), 0) << "every text id is in the English table";
    // Built once: the same records on every use.
    EXPECT_EQ(&WeaponPref::weapons(), &table);
    // Active weapons are handed out as pointers into the table, and tests compare those addresses,
    // so the records must stay where they are.
    EXPECT_EQ(WeaponPref::weapons().data(), table.data());
}

// Builds the table with no text files at all. Only looked-up words become empty; resource names
// and the markup around the words are fixed and remain.
TEST_F(WeaponPrefTest, NamesMissingFromTheTextTableAreEmpty) {
    const fs::path savedAssets = engine::Application::assetsDirectory();
    const fs::path empty = dataDir / "no-assets";
    fs::create_directories(empty / "resources");
    engine::Application::setAssetsDirectory(empty);
    // Texts loaded by an earlier test would otherwise still be served from the cache.
    engine::Resources::clearCache();
    {
        LogCapture log;
        // The first use of the table in this test, so it is built here, from the empty assets
        // directory.
        EXPECT_EQ(weapon(1).name, "");
        EXPECT_EQ(weapon(1).superDamageDescribe, "x2 <color=#73d0de></color>");
        EXPECT_EQ(weapon(1).resourceName, "StickmanAxe");
        EXPECT_TRUE(log.contains(LogLevel::Error, "ShopWeaponAxeName"));
    }
    // Drops the table with the empty names. TearDown does not restore the assets directory, so it
    // is done here, and the checks above are all EXPECT so that a failure still gets this far.
    WeaponPref::resetForTests();
    GameLanguage::resetForTests();
    engine::Application::setAssetsDirectory(savedAssets);
    engine::Resources::clearCache();
}

TEST_F(WeaponPrefTest, FreshInstallationOwnsAndCarriesOnlyTheBow) {
    EXPECT_TRUE(weapon(0).isTakeOwn());
    EXPECT_TRUE(weapon(0).isActive());
    // Compares addresses: the result is the table's own record, not a copy.
    EXPECT_EQ(WeaponPref::getCurrentActiveWeapon(), &weapon(0));
    EXPECT_EQ(WeaponPref::GetNextUseWeapon(), 0);
    for (int i = 1; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(weapon(i).isTakeOwn());
        EXPECT_FALSE(weapon(i).isActive());
    }
    EXPECT_FALSE(PreferenceStore::hasKey("WP.a")) << "reading stores nothing";
    // The bow stays owned whatever its own key says.
    PreferenceStore::setInt(ownKey(0), 0);
    EXPECT_TRUE(weapon(0).isTakeOwn());
}

// Buying and equipping are separate steps: a purchase sets ownership and leaves the bow active.
TEST_F(WeaponPrefTest, BuyingChargesOnlyWhenAffordableAndDoesNotEquip) {
    const Weapon& axe = weapon(1);
    // One coin short of the axe's 30000. The refusal must leave the balance, the ownership key and
    // the events untouched.
    setCoins(29999);
    EXPECT_FALSE(axe.buy(false));
    EXPECT_EQ(GamePref::getCoin(), 29999);
    EXPECT_FALSE(PreferenceStore::hasKey(ownKey(1)));
    EXPECT_TRUE(engine::services::analytics().sentEvents().empty());

    setCoins(30000);
    EXPECT_TRUE(axe.buy(false));
    EXPECT_EQ(GamePref::getCoin(), 0);
    EXPECT_TRUE(axe.isTakeOwn());
    EXPECT_FALSE(axe.isActive());
    EXPECT_EQ(WeaponPref::GetNextUseWeapon(), 0);
    // setCoins cleared its own events, so the single one left is the charge for the axe.
    ASSERT_EQ(engine::services::analytics().sentEvents().size(), 1u);
    const auto& spent = engine::services::analytics().sentEvents()[0];
    EXPECT_EQ(spent.name, engine::services::AnalyticsService::EventSpendVirtualCurrency);
    // Guards the dereference below, as get_if gives null when the value has another type.
    ASSERT_NE(std::get_if<long long>(&spent.value), nullptr);
    EXPECT_EQ(*std::get_if<long long>(&spent.value), -30000);

    // A free grant of an owned weapon succeeds and moves no coins; a paid one charges again.
    setCoins(50000);
    EXPECT_TRUE(axe.buy(true));
    EXPECT_EQ(GamePref::getCoin(), 50000);
    EXPECT_TRUE(axe.buy(false));
    // 50000 - 30000: already owning the weapon does not stop a paid purchase from charging.
    EXPECT_EQ(GamePref::getCoin(), 20000);
    // A free grant needs no coins at all.
    setCoins(0);
    // The grenade costs 80000, yet the grant goes through with 0 coins, so the price is not
    // checked when the weapon is free.
    EXPECT_TRUE(weapon(5).buy(true));
    EXPECT_TRUE(weapon(5).isTakeOwn());
    EXPECT_EQ(GamePref::getCoin(), 0);
}

TEST_F(WeaponPrefTest, OwnershipAndActiveWeaponSurviveAReopenedStore) {
    setCoins(100000);
    ASSERT_TRUE(weapon(7).buy(false));
    weapon(7).setActive();
    ASSERT_TRUE(weapon(3).buy(true));
    reopen();
    // Without this the records built before the reopen would still be in use, and the test would
    // not show that a new table finds the stored state.
    WeaponPref::resetForTests(); // a new run builds the table again

    EXPECT_EQ(GamePref::getCoin(), 100000 - 45000);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        // The bow is owned without a purchase, 3 was granted and 7 was paid for.
        EXPECT_EQ(weapon(i).isTakeOwn(), i == 0 || i == 3 || i == 7);
        EXPECT_EQ(weapon(i).isActive(), i == 7);
    }
    EXPECT_EQ(WeaponPref::getCurrentActiveWeapon(), &weapon(7));
    EXPECT_EQ(WeaponPref::GetNextUseWeapon(), 7);
    EXPECT_EQ(PreferenceStore::getInt("WP.a"), 7);
    EXPECT_EQ(PreferenceStore::getInt("WP.tStickmanBrick"), 1);

    // Clearing every setting leaves the bow owned and active again.
    PreferenceStore::deleteAll();
    // With "WP.a" gone the position falls back to 0.
    EXPECT_EQ(WeaponPref::GetNextUseWeapon(), 0);
    EXPECT_FALSE(weapon(7).isTakeOwn());
}

// The stored position alone decides which weapon is active. Code that reads it cannot take
// ownership for granted.
TEST_F(WeaponPrefTest, ActivePositionIsStoredWithoutAnOwnershipCheck) {
    PreferenceStore::setInt("WP.a", 7);
    EXPECT_FALSE(weapon(7).isTakeOwn());
    EXPECT_TRUE(weapon(7).isActive());
    EXPECT_EQ(WeaponPref::getCurrentActiveWeapon(), &weapon(7));
    EXPECT_EQ(WeaponPref::GetNextUseWeapon(), 7);
}

// Two kinds of damage end differently. A value of the wrong type reads as its default, so the bow
// is used, while an int outside the table gives -1 and no active weapon, which callers have to
// handle.
TEST_F(WeaponPrefTest, DamagedStoredValuesReadAsDefaultsAndAreLogged) {
    struct Case {
        const char* what;
        std::function<void()> store;
        int nextUse; // GetNextUseWeapon
        bool axeOwned;
        const char* logged; // part of the warning
    };
    // The table has ten rows, so 10 is the first position past its end. An ownership value of 2
    // does not count as owned.
    const Case cases[] = {
        {"active position past the table", [] { PreferenceStore::setInt("WP.a", 10); }, -1, false, "names no weapon"},
        {"negative active position", [] { PreferenceStore::setInt("WP.a", -1); }, -1, false, "names no weapon"},
        {"active position as text", [] { PreferenceStore::setString("WP.a", "3"); }, 0, false, "not an int"},
        {"active position as float", [] { PreferenceStore::setFloat("WP.a", 3.0f); }, 0, false, "not an int"},
        {"ownership as text", [] { PreferenceStore::setString("WP.tStickmanAxe", "1"); }, 0, false, "not an int"},
        {"ownership of another value", [] { PreferenceStore::setInt("WP.tStickmanAxe", 2); }, 0, false, "holds 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PreferenceStore::deleteAll();
        c.store();
        // Covers all the reads below, because the position rows and the ownership rows log from
        // different calls.
        LogCapture log;
        EXPECT_EQ(WeaponPref::GetNextUseWeapon(), c.nextUse);
        // The two ways of asking must agree: a null record goes with -1, and a record with a
        // position of 0 or more.
        EXPECT_EQ(WeaponPref::getCurrentActiveWeapon() != nullptr, c.nextUse >= 0);
        EXPECT_EQ(weapon(1).isTakeOwn(), c.axeOwned);
        EXPECT_TRUE(log.contains(LogLevel::Warning, c.logged));
    }
    // Equipping a table record repairs a bad active position.
    PreferenceStore::setInt("WP.a", 10);
    // Overwrites the bad 10 with the record's own index. The knife is not owned at this point, so
    // equipping does not ask for ownership either.
    weapon(2).setActive();
    EXPECT_EQ(WeaponPref::GetNextUseWeapon(), 2);
}

} // namespace
