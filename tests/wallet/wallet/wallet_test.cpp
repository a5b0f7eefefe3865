// The wallet: balances (enciphered, first-run values, floor, saturation, the older coin key,
// damaged stored texts), analytics events, pick-up counts, item stocks, best score and hand.
#include "wallet/game_pref.h"
#include "wallet/item_pref.h"

#include "foundation/cipher/encrypt_string.h"
#include "platform/core/application.h"
#include "platform/core/core.h"
#include "platform/core/log.h"
#include "platform/core/project_settings.h"
#include "platform/services/analytics_service.h"
#include "platform/store/preference_store.h"
#include "support/sqlite_faults.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <unistd.h>
#include <variant>
#include <vector>

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::PreferenceStore;
using engine::services::AnalyticsService;

namespace {

// Settings text that holds only the balance cipher key. SetUp loads it for each test, and the
// fixed enciphered text in the earlier-versions test can be read only under this key.
constexpr const char* kCipherSettings = R"({"secrets":{"balanceCipherKey":"5a3c9e71d40b86f2"}})";
// Coins are kept in 64 bits and diamonds in 32, so each has its own saturation limit. The 32-bit
// limit also serves the plain int counts further down.
constexpr int64_t kMaxCoins = std::numeric_limits<int64_t>::max();
constexpr int32_t kMaxDiamonds = std::numeric_limits<int32_t>::max();

// Gives each test a wallet with nothing stored: an in-memory store, a data directory of its own, a
// known cipher key and an empty event list. The store, settings, analytics and data directory are
// all process-wide, so TearDown has to undo what SetUp and the test did, or the next suite would
// inherit it.
class WalletTest : public testing::Test {
protected:
    void SetUp() override {
        engine::World::get().reset();
        // The analytics stand-in appends its events to a file in the data directory.
        savedDataDir = engine::Application::dataDirectory();
        // The process id keeps two test processes running side by side from sharing, and deleting,
        // one directory.
        dataDir = fs::temp_directory_path() / ("vc-wallet-data-" + std::to_string(getpid()));
        engine::Application::setDataDirectory(dataDir);
        PreferenceStore::close(); // in memory only, starting empty
        // A failed assertion here makes GoogleTest skip the test body, while TearDown still runs.
        // Without the key no balance could be enciphered.
        ASSERT_TRUE(engine::ProjectSettings::loadText(kCipherSettings));
        // Tests compare the whole event list, so events left by an earlier test would break them.
        engine::services::analytics().clearSentEvents();
    }
    void TearDown() override {
        // Some tests open a database file inside dataDir, so the store is closed before that
        // directory is deleted.
        PreferenceStore::close();
        engine::ProjectSettings::loadText("{}");
        engine::services::analytics().clearSentEvents();
        // The saved path is put back before the temporary directory goes, so the application is
        // not left pointing at a deleted one.
        engine::Application::setDataDirectory(savedDataDir);
        fs::remove_all(dataDir);
        engine::World::get().reset();
    }
    fs::path savedDataDir, dataDir;
    // Deciphers the stored text under the key that is loaded at the time, so it is useful only
    // while kCipherSettings is in force. It bypasses GamePref and so shows what was written, not
    // what a getter makes of it.
    static std::string storedPlain(std::string_view key) {
        return EncryptString::SimpleDecrypt(PreferenceStore::getString(key));
    }
    // The parts of an event the tests care about. The defaulted equality lets a whole list be
    // compared in one check, order included.
    struct Sent {
        std::string name, parameter;
        long long value;
        bool operator==(const Sent&) const = default;
    };
    static std::vector<Sent> sent() {
        std::vector<Sent> out;
        for (const auto& e : engine::services::analytics().sentEvents()) {
            // The event value is a variant, and get_if gives null when it holds another type. The
            // amount then becomes -999999, which no expected list contains, so a wrongly typed
            // value fails the comparison instead of passing unnoticed.
            const long long* v = std::get_if<long long>(&e.value);
            out.push_back({e.name, e.parameterName, v ? *v : -999999});
        }
        return out;
    }
};

const std::string kSpend = AnalyticsService::EventSpendVirtualCurrency;
const std::string kEarn = AnalyticsService::EventEarnVirtualCurrency;

// Reads every default first and only then looks for keys, which proves that the defaults come from
// the getters and are not written on first read. The earn at the end starts from the unsaved 500.
TEST_F(WalletTest, FreshInstallationReadsFirstRunValuesAndStoresNothing) {
    EXPECT_EQ(GamePref::getCoin(), 500);
    EXPECT_EQ(GamePref::getDiamond(), 0);
    EXPECT_EQ(GamePref::getShield() + GamePref::getHealth() + GamePref::getFreeze() + GamePref::getSA(), 0);
    EXPECT_EQ(GamePref::getScore(), 0);
    // A missing hand setting means left. Item stocks start at 1, while the pick-up counts above
    // start at 0.
    EXPECT_TRUE(GamePref::isLeftHand());
    EXPECT_EQ(ItemPref::getHealthItem(), 1);
    EXPECT_EQ(ItemPref::getSuperDamageItem(), 1);
    EXPECT_EQ(ItemPref::getShieldItem(), 1);
    EXPECT_EQ(ItemPref::getFreezeItem(), 1);
    // Has to run before the addCoin below, which creates the coin key.
    for (std::string_view key : {GamePref::coinKey, GamePref::oldCoinKey, GamePref::diamondKey, GamePref::scoreKey,
                                 GamePref::handControlKey, ItemPref::healthKey})
        EXPECT_FALSE(PreferenceStore::hasKey(key)) << key;
    EXPECT_TRUE(sent().empty());

    GamePref::addCoin(100);
    // 500 from the first run plus 100 earned. The first add is what turns the default into a
    // stored balance.
    EXPECT_EQ(storedPlain(GamePref::coinKey), "600");
    EXPECT_NE(PreferenceStore::getString(GamePref::coinKey), "600"); // never stored plain
    EXPECT_EQ(GamePref::getCoin(), 600);
    EXPECT_EQ(sent(), (std::vector<Sent>{{kEarn, "Earn_Coin", 100}}));
}

// Pins the stored format with a literal. Tests that encipher and decipher with the same code would
// still pass if both changed together, but existing players' balances would be lost. The result
// equals the first-run 500, yet the check still tells: a text that cannot be deciphered reads 0
// when there is no older key.
TEST_F(WalletTest, ReadsTheBalanceStoredByEarlierVersions) {
    // The enciphered text of "500" under the shipped key, as every earlier version wrote it.
    PreferenceStore::setString(GamePref::coinKey, "4XKlrjtmD4U=");
    EXPECT_EQ(GamePref::getCoin(), 500);
}

// Walks the order in which a coin balance is found: the enciphered text first, then the plain
// older key if that text is missing or damaged, and 500 only when neither key exists. A damaged
// text with no older key gives 0, not a fresh 500.
TEST_F(WalletTest, CoinBalanceFromStoredStateAndAdds) {
    // An empty optional leaves its key unset, which differs from an optional holding "" that
    // stores an empty text. A row fills at most one of enciphered and raw, since both go to the
    // same key.
    struct Case {
        const char* what;
        std::optional<std::string> enciphered; // plain text to store enciphered under "temphanddata"
        std::optional<std::string> raw;        // or a raw text stored there as it is
        std::optional<std::string> oldCoin;    // plain text under "Coin"
        std::vector<int64_t> adds;
        int64_t expected;
        bool warns; // a damaged stored text is reported
    };
    // In "spent, then earned", 1234 - 1234 stores an enciphered 0, and the 5 is added to that;
    // going back to the older key would give 1239. A raw "500" counts as damaged because it is not
    // enciphered. 9223372036854775808 is one past the 64-bit limit, and (limit - 5) + 100 stops at
    // the limit.
    const Case cases[] = {
        {"spend past the balance floors at 0", "600", {}, {}, {-700}, 0, false},
        {"older balance alone is read", {}, {}, "1234", {}, 1234, false},
        {"older balance spent stays spent", {}, {}, "1234", {-1234}, 0, false},
        {"older balance spent, then earned", {}, {}, "1234", {-1234, 5}, 5, false},
        {"enciphered 0 hides the older balance", "0", {}, "1234", {}, 0, false},
        {"older key as empty text reads 0", {}, {}, "", {}, 0, false},
        {"older key not a number reads 0", {}, {}, "lots", {}, 0, true},
        {"damaged balance falls back to the older one", {}, "500", "300", {}, 300, true},
        {"damaged balance, then an earn", {}, "500", "300", {10}, 310, true},
        {"damaged balance without older key reads 0", {}, "%%%", {}, {}, 0, true},
        {"deciphered text not a number", "12a", {}, "40", {}, 40, true},
        {"deciphered beyond 64 bits", "9223372036854775808", {}, {}, {}, 0, true},
        {"negative stored balance reads 0", "-5", {}, {}, {}, 0, true},
        {"earn saturates at the 64-bit limit", std::to_string(kMaxCoins - 5), {}, {}, {100}, kMaxCoins, false},
        {"largest earn on the limit", std::to_string(kMaxCoins), {}, {}, {kMaxCoins}, kMaxCoins, false},
        {"largest spend", "7", {}, {}, {std::numeric_limits<int64_t>::min()}, 0, false},
        {"adding 0 on a fresh install stores the 500", {}, {}, {}, {0}, 500, false},
    };
    for (const Case& c : cases) {
        // Clears the keys of the previous row, which would otherwise decide this one.
        PreferenceStore::deleteAll();
        if (c.enciphered) PreferenceStore::setString(GamePref::coinKey, EncryptString::SimpleEncrypt(*c.enciphered));
        if (c.raw) PreferenceStore::setString(GamePref::coinKey, *c.raw);
        if (c.oldCoin) PreferenceStore::setString(GamePref::oldCoinKey, *c.oldCoin);
        // Starts after the row is stored, so only the adds and the read below are captured.
        LogCapture log;
        for (int64_t add : c.adds) GamePref::addCoin(add);
        EXPECT_EQ(GamePref::getCoin(), c.expected) << c.what;
        // Only the presence of a warning is compared, not the number, because an add and the read
        // after it may each report.
        EXPECT_EQ(log.count(LogLevel::Warning) > 0, c.warns) << c.what;
        EXPECT_EQ(log.count(LogLevel::Error), 0) << c.what;
        // A read alone stores nothing, so the coin key is checked only in rows that add. The
        // stored text must match the clamped balance, not the raw sum.
        if (!c.adds.empty()) {
            EXPECT_EQ(storedPlain(GamePref::coinKey), std::to_string(c.expected)) << c.what;
        }
        // The older key is never written or deleted.
        EXPECT_EQ(PreferenceStore::hasKey(GamePref::oldCoinKey), c.oldCoin.has_value()) << c.what;
        if (c.oldCoin) {
            EXPECT_EQ(PreferenceStore::getString(GamePref::oldCoinKey), *c.oldCoin) << c.what;
        }
    }
}

// Events carry the amount asked for, while the balance is clamped: 500 + 100 - 700 would be -100
// and is kept as 0, yet -700 is sent. An amount of 0 is reported as a spend, so only positive
// amounts count as earned.
TEST_F(WalletTest, EverySpendAndEarnIsSentWithItsFullAmount) {
    GamePref::addCoin(100);
    GamePref::addCoin(-700); // more than the balance: the whole amount is still reported
    GamePref::addCoin(0);
    GamePref::addDiamond(5);
    GamePref::addDiamond(-9);
    GamePref::addDiamond(0);
    const std::vector<Sent> expected = {
        {kEarn, "Earn_Coin", 100},  {kSpend, "Spend_Coin", -700},  {kSpend, "Spend_Coin", 0},
        {kEarn, "Earn_Diamond", 5}, {kSpend, "Spend_Diamond", -9}, {kSpend, "Spend_Diamond", 0},
    };
    EXPECT_EQ(sent(), expected);
    EXPECT_EQ(GamePref::getCoin(), 0);
    EXPECT_EQ(GamePref::getDiamond(), 0);
}

// Diamonds follow the coin rules with two differences: there is no older key to fall back on, and
// a missing balance reads 0. A damaged text therefore counts as 0, and earning 5 on top of it
// stores 5.
TEST_F(WalletTest, DiamondBalanceFromStoredStateAndAdds) {
    struct Case {
        const char* what;
        std::optional<std::string> enciphered;
        std::optional<std::string> raw;
        std::vector<int32_t> adds;
        int32_t expected;
        bool warns;
    };
    // 2147483648 is one past the 32-bit limit and is treated as damaged, not cut to fit. The
    // saturating row starts one below the limit and adds 10.
    const Case cases[] = {
        {"missing reads 0", {}, {}, {}, 0, false},
        {"not Base64 reads 0", {}, "not base64!", {}, 0, true},
        {"not Base64, then 5 earned", {}, "not base64!", {5}, 5, true},
        {"adding 0 rewrites the balance", "42", {}, {0}, 42, false},
        {"spend past the balance", "3", {}, {-4}, 0, false},
        {"earn saturates at the 32-bit limit", std::to_string(kMaxDiamonds - 1), {}, {10}, kMaxDiamonds, false},
        {"largest spend", "1", {}, {std::numeric_limits<int32_t>::min()}, 0, false},
        {"deciphered beyond 32 bits", "2147483648", {}, {}, 0, true},
    };
    for (const Case& c : cases) {
        PreferenceStore::deleteAll();
        if (c.enciphered) PreferenceStore::setString(GamePref::diamondKey, EncryptString::SimpleEncrypt(*c.enciphered));
        if (c.raw) PreferenceStore::setString(GamePref::diamondKey, *c.raw);
        LogCapture log;
        for (int32_t add : c.adds) GamePref::addDiamond(add);
        EXPECT_EQ(GamePref::getDiamond(), c.expected) << c.what;
        EXPECT_EQ(log.count(LogLevel::Warning) > 0, c.warns) << c.what;
        if (!c.adds.empty()) {
            EXPECT_EQ(storedPlain(GamePref::diamondKey), std::to_string(c.expected)) << c.what;
        }
    }
}

// Shows that a balance that cannot be enciphered is neither erased nor stored plain: the old text
// stays, the new amount is dropped and an error is logged.
TEST_F(WalletTest, AFailedEncipherKeepsTheStoredBalanceAndIsLogged) {
    GamePref::addCoin(100);
    GamePref::addDiamond(7);
    // The stored texts themselves are kept for comparison, since they can be checked while no
    // cipher key is loaded.
    const std::string coins = PreferenceStore::getString(GamePref::coinKey);
    const std::string diamonds = PreferenceStore::getString(GamePref::diamondKey);

    engine::ProjectSettings::loadText("{}"); // no cipher key: every encipher fails
    LogCapture log;
    GamePref::addCoin(50);
    GamePref::addDiamond(3);
    // Each message names the store key of its balance, so the coin and diamond failures can be
    // told apart in the log.
    EXPECT_TRUE(log.contains(LogLevel::Error, "Enciphering the balance 'temphanddata' failed"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "Enciphering the balance 'diamond' failed"));
    EXPECT_EQ(PreferenceStore::getString(GamePref::coinKey), coins);
    EXPECT_EQ(PreferenceStore::getString(GamePref::diamondKey), diamonds);

    // The key has to be back before the balances can be read. They are 500 + 100 and 7; the 50 and
    // the 3 earned without a key are gone.
    ASSERT_TRUE(engine::ProjectSettings::loadText(kCipherSettings));
    EXPECT_EQ(GamePref::getCoin(), 600);
    EXPECT_EQ(GamePref::getDiamond(), 7);
}

// Runs the same steps over the four pick-up counts and the four item stocks, which differ only in
// key and first-run value.
TEST_F(WalletTest, CountsAndStocksNeverFallBelowZeroNorOverflow) {
    // Holding the getter and the adder as functions lets one loop drive both GamePref and
    // ItemPref.
    struct Counter {
        const char* name;
        std::string_view key;
        int firstRun;
        std::function<int()> get;
        std::function<void(int)> add;
    };
    const Counter counters[] = {
        {"shield", GamePref::shieldKey, 0, GamePref::getShield, GamePref::addShield},
        {"health", GamePref::healthKey, 0, GamePref::getHealth, GamePref::addHealth},
        {"freeze", GamePref::freezeKey, 0, GamePref::getFreeze, GamePref::addFreeze},
        {"superArrow", GamePref::saKey, 0, GamePref::getSA, GamePref::addSA},
        {"healthItem", ItemPref::healthKey, 1, ItemPref::getHealthItem, ItemPref::addHealthItem},
        {"superdamageItem", ItemPref::superdamageKey, 1, ItemPref::getSuperDamageItem, ItemPref::addSuperDamageItem},
        {"shieldItem", ItemPref::shieldKey, 1, ItemPref::getShieldItem, ItemPref::addShieldItem},
        {"freezeItem", ItemPref::freezeKey, 1, ItemPref::getFreezeItem, ItemPref::addFreezeItem},
    };
    for (const Counter& c : counters) {
        PreferenceStore::deleteAll();
        EXPECT_EQ(c.get(), c.firstRun) << c.name;
        c.add(-1);
        // The fallback of 99 shows that a 0 was really written; a missing key would give 99. For
        // item stocks this matters, as a missing key would read 1 again.
        EXPECT_EQ(PreferenceStore::getInt(c.key, 99), 0) << c.name;
        c.add(-1);
        EXPECT_EQ(c.get(), 0) << c.name;
        c.add(3);
        EXPECT_EQ(c.get(), 3) << c.name;
        // 3 plus the int limit does not fit in an int, so the sum has to be clamped.
        c.add(kMaxDiamonds);
        EXPECT_EQ(c.get(), kMaxDiamonds) << c.name;
        // The limit plus the lowest int is -1, which floors at 0.
        c.add(std::numeric_limits<int>::min());
        EXPECT_EQ(c.get(), 0) << c.name;
        PreferenceStore::setInt(c.key, -5); // a damaged count: the next add still floors at 0
        // -5 + 2 is -3, so the result is 0 and not 2: the damaged count is used as it stands and
        // only the sum is floored.
        c.add(2);
        EXPECT_EQ(c.get(), 0) << c.name;
        // Each counter keeps to its own key.
        for (const Counter& other : counters)
            if (other.key != c.key) {
                EXPECT_FALSE(PreferenceStore::hasKey(other.key)) << c.name << " wrote " << other.key;
            }
    }
    // Only coin and diamond changes are sent to analytics; counts and stocks are silent.
    EXPECT_TRUE(sent().empty());
}

// A score of 0 does not beat the default of 0, so no key appears. The equal 12 and the lower 7
// leave the best at 12, and 13 replaces it.
TEST_F(WalletTest, BestScoreIsWrittenOnlyWhenBeaten) {
    GamePref::updateScore(0);
    EXPECT_FALSE(PreferenceStore::hasKey(GamePref::scoreKey));
    GamePref::updateScore(12);
    GamePref::updateScore(12);
    GamePref::updateScore(7);
    EXPECT_EQ(GamePref::getScore(), 12);
    GamePref::updateScore(13);
    EXPECT_EQ(GamePref::getScore(), 13);
}

TEST_F(WalletTest, ControlHand) {
    // Only a stored 2 means left. Any other number here, 0 included, means right, unlike a missing
    // key, which reads left.
    const std::pair<int, bool> stored[] = {{2, true}, {1, false}, {3, false}, {0, false}};
    for (auto [value, left] : stored) {
        PreferenceStore::setInt(GamePref::handControlKey, value);
        EXPECT_EQ(GamePref::isLeftHand(), left) << value;
    }
    GamePref::setLeftHand(true);
    EXPECT_EQ(PreferenceStore::getInt(GamePref::handControlKey), 2);
    GamePref::setLeftHand(false);
    EXPECT_EQ(PreferenceStore::getInt(GamePref::handControlKey), 1);
}

// Uses a database file instead of the in-memory store. Closing and reopening it stands for a
// restart of the game.
TEST_F(WalletTest, WhatOneRunStoresTheNextRunReads) {
    const fs::path dir = dataDir;
    ASSERT_TRUE(PreferenceStore::open(dir / "prefs.db"));
    GamePref::addCoin(-120);
    GamePref::addDiamond(9);
    ItemPref::addFreezeItem(2);
    GamePref::setLeftHand(false);
    PreferenceStore::close();

    ASSERT_TRUE(PreferenceStore::open(dir / "prefs.db"));
    // 500 - 120 coins, and below it 1 + 2 freeze items: the first-run values are part of what was
    // stored.
    EXPECT_EQ(GamePref::getCoin(), 380);
    EXPECT_EQ(GamePref::getDiamond(), 9);
    EXPECT_EQ(ItemPref::getFreezeItem(), 3);
    EXPECT_FALSE(GamePref::isLeftHand());
}

// When the store cannot be written, the run still reads the saved values and plays on in memory,
// but its changes are lost at close.
TEST_F(WalletTest, AReadOnlyDataDirectoryKeepsTheStoredBalanceAndBest) {
    const fs::path file = dataDir / "prefs.db";
    ASSERT_TRUE(PreferenceStore::open(file));
    GamePref::addCoin(734);
    GamePref::addDiamond(12);
    GamePref::updateScore(41);
    PreferenceStore::close();

    {
        // The fault lasts until the end of this block, so the open after it works normally again.
        testsupport::SqliteFaults readOnly(testsupport::SqliteFaults::Kind::ReadOnlyFolder);
        LogCapture log;
        // The result is not asserted; the values read and the logged error below show the outcome.
        PreferenceStore::open(file);
        // 500 + 734 from the first run of the store. Falling back to 500 here would look to the
        // player like a lost balance.
        EXPECT_EQ(GamePref::getCoin(), 1234) << "not the first-run 500";
        EXPECT_EQ(GamePref::getDiamond(), 12);
        EXPECT_EQ(GamePref::getScore(), 41);
        EXPECT_TRUE(log.contains(LogLevel::Error, "will not be kept"));
        GamePref::addCoin(-34);
        EXPECT_EQ(GamePref::getCoin(), 1200) << "the run plays on with what it has";
        PreferenceStore::close();
    }
    ASSERT_TRUE(PreferenceStore::open(file));
    // The spend of 34 lived only in memory, so the file still holds 1234 and not 1200.
    EXPECT_EQ(GamePref::getCoin(), 1234);
}

// A value of the wrong type is not converted: the text "12" does not become a score of 12.
TEST_F(WalletTest, ASettingStoredAsAnotherTypeReadsItsDefaultAndIsLogged) {
    struct Case {
        const char* what;
        std::function<void()> store;
        std::function<bool()> readsDefault;
    };
    // Each stored value would give another answer if it were converted, such as 1.0 reading as the
    // right hand. The older coin key held as an int gives 0 and not 500, because the key exists
    // and so this is not a fresh install.
    const Case cases[] = {
        {"best score as text", [] { PreferenceStore::setString(GamePref::scoreKey, "12"); },
         [] { return GamePref::getScore() == 0; }},
        {"hand as a float", [] { PreferenceStore::setFloat(GamePref::handControlKey, 1.0f); },
         [] { return GamePref::isLeftHand(); }},
        {"item stock as text", [] { PreferenceStore::setString(ItemPref::freezeKey, "4"); },
         [] { return ItemPref::getFreezeItem() == 1; }},
        {"pick-up count as text", [] { PreferenceStore::setString(GamePref::shieldKey, "4"); },
         [] { return GamePref::getShield() == 0; }},
        {"older coin balance as an int", [] { PreferenceStore::setInt(GamePref::oldCoinKey, 300); },
         [] { return GamePref::getCoin() == 0; }},
        {"diamond balance as an int", [] { PreferenceStore::setInt(GamePref::diamondKey, 300); },
         [] { return GamePref::getDiamond() == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PreferenceStore::deleteAll();
        c.store();
        LogCapture log;
        // The read happens inside the capture, so the warning it logs is the one checked next.
        EXPECT_TRUE(c.readsDefault());
        EXPECT_TRUE(log.contains(LogLevel::Warning, "it reads as its default"));
    }
}

} // namespace
