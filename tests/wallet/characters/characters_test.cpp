// The character catalogue (ownership by purchase instant, the equipped character and its
// fallback, the one-game trial, stored replacement tables and price updates) and the shop-value
// hooks and records.
#include "support/game_setup.h"
#include "wallet/global_coin_function.h"
#include "wallet/shop_armor_list.h"

#include "app/register_types.h"
#include "foundation/language/game_language.h"
#include "platform/core/application.h"
#include "platform/core/clock.h"
#include "platform/core/core.h"
#include "platform/core/log.h"
#include "platform/core/project_settings.h"
#include "platform/services/services.h"
#include "platform/store/preference_store.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using engine::Clock;
using engine::LogCapture;
using engine::LogLevel;
using engine::PreferenceStore;
using nlohmann::json;
using Armor = ShopArmorList::Armor;
using G = GlobalCoinFunction;

namespace {

// One year in milliseconds, 31,536,000,000, which overflows 32 bits, so the product is computed in
// 64. It matches the 31,536,000 seconds that row 1 carries as its expiryTime.
constexpr std::int64_t kYearMs = 365LL * 24 * 3600 * 1000;

// Gives each test an empty in-memory preference store, the built-in catalogue and a clock fixed at
// noon on 1 March 2026. Time moves only when a test advances it, so purchase instants can be
// compared exactly and expiry can be tested to the second.
class Characters : public testing::Test {
protected:
    void SetUp() override {
        testsupport::installGameOnce();
        engine::World::get().reset();
        // The process id keeps test processes running at the same time out of each other's folder.
        // Removing the folder first clears what an earlier process with the same id may have left.
        dir = fs::temp_directory_path() / ("vc-characters-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::Application::setDataDirectory(dir);
        PreferenceStore::close();
        engine::ProjectSettings::loadText("{}");
        ShopArmorList::resetForTests();
        GlobalCoinFunction::resetForTests();
        GameLanguage::resetForTests();
        Clock::setFixedNow(Clock::ticksFromDate(2026, 3, 1, 12));
    }
    // The real clock comes back first so that the fixed time does not leak into other tests. The
    // store is closed before the folder goes, because a test may have opened a database file in
    // it.
    void TearDown() override {
        Clock::useRealClock();
        ShopArmorList::resetForTests();
        GlobalCoinFunction::resetForTests();
        PreferenceStore::close();
        engine::World::get().reset();
        fs::remove_all(dir);
    }
    // Looks the row up in the current table on each call, so after a reset it reads the table
    // loaded then. A negative or too large index throws from at() instead of reading past the end.
    static Armor& row(int i) { return ShopArmorList::armors().at(static_cast<size_t>(i)); }
    // Serialises the catalogue as a stored table of the wanted length: fewer rows cut the end off,
    // more rows repeat the last one, so 12 gives a second copy of row 10. A given id replaces that
    // of row 3, so such a table needs at least four rows.
    static std::string storedTableWith(int rows, const std::string& hostileId = "") {
        std::vector<Armor> table = ShopArmorList::getArmorsInformation();
        table.resize(static_cast<size_t>(rows), table.back());
        if (!hostileId.empty()) table[3].ID = hostileId;
        return json(table).dump();
    }
    fs::path dir;
};

TEST_F(Characters, FreshInstallationOwnsOnlyTheFirstRow) {
    auto& table = ShopArmorList::armors();
    ASSERT_EQ(table.size(), 11u);
    EXPECT_EQ(ShopArmorList::getCurrentArmor().ID, "none");
    EXPECT_EQ(ShopArmorList::GetNextUseArmor(), 0);
    EXPECT_TRUE(row(0).isHasBought());
    for (int i = 1; i < 11; ++i) EXPECT_FALSE(row(i).isHasBought()) << i;
    // The table as the shop shows it.
    EXPECT_EQ(row(2).ID, "xcap");
    EXPECT_EQ(row(2).animationImage, "X-cap Animation Image");
    EXPECT_EQ(row(2).resourcesImage, "armor_xcap_image");
    EXPECT_EQ(row(2).getPrefabResourcesName(), "Stickman_xcap");
    EXPECT_EQ(row(2).video, 20);
    EXPECT_EQ(row(7).DiamondPrice, 1200);
    EXPECT_EQ(row(10).price, 200000);
    EXPECT_FLOAT_EQ(row(10).boostHealth, 80);
    // The expiry is in seconds: 365 * 86400 = 31536000, which a float holds exactly.
    EXPECT_FLOAT_EQ(row(1).expiryTime, 31536000.0f);
    EXPECT_FALSE(row(5).name.empty()) << "names come from the language file";
    EXPECT_FALSE(row(5).SkillDescription.empty());
}

TEST_F(Characters, OwnershipLastsAYearFromThePurchaseAndNotBeforeIt) {
    row(1).pref().buy();
    // Buying writes the purchase instant as decimal milliseconds under the row's ID followed by
    // "pref". Ownership is worked out from that instant, so no separate owned flag has to be kept
    // in step.
    EXPECT_EQ(PreferenceStore::getString("santapref"), std::to_string(Clock::nowMilliseconds()));
    ShopArmorList::setCurrentArmor(1);
    EXPECT_TRUE(row(1).isHasBought());
    EXPECT_EQ(ShopArmorList::getCurrentArmor().ID, "santa");

    // Stops one second short of the year; the two-second step below then lands one second past it,
    // so both sides of the limit are checked.
    Clock::advance(kYearMs * Clock::TicksPerMillisecond - Clock::TicksPerSecond);
    EXPECT_TRUE(row(1).isHasBought()) << "one second before the year ends";
    Clock::advance(2 * Clock::TicksPerSecond);
    EXPECT_FALSE(row(1).isHasBought());
    EXPECT_EQ(ShopArmorList::getCurrentArmor().ID, "none");
    EXPECT_EQ(PreferenceStore::getInt("currentArmor"), 1) << "the fallback writes nothing";
    // The stored choice survives expiry: this still returns 1, while getCurrentArmor replaces the
    // expired row with an owned one when it is read.
    EXPECT_EQ(ShopArmorList::GetNextUseArmor(), 1);

    // A new purchase starts a new year; a clock set back before it reads as not owned until it
    // passes the instant again.
    row(1).pref().buy();
    Clock::advance(-Clock::TicksPerDay);
    EXPECT_FALSE(row(1).isHasBought());
    // With the clock a day before the purchase, the used time reads as a huge number and not as a
    // negative one. A negative value would be below the expiry and make the row look owned.
    EXPECT_GT(row(1).pref().getUsedTime(), 9e18f);
    EXPECT_TRUE(row(0).isHasBought()) << "the first row is owned whatever the clock says";
    Clock::advance(Clock::TicksPerDay + Clock::TicksPerSecond);
    EXPECT_TRUE(row(1).isHasBought());

    // Text that is no instant counts as never bought.
    PreferenceStore::setString("santapref", "12x");
    LogCapture log;
    EXPECT_FALSE(row(1).isHasBought());
    EXPECT_TRUE(log.contains(LogLevel::Warning, "santapref"));
    // The lowest signed 64-bit value: the current time minus it does not fit in 64 bits, so a
    // plain subtraction would overflow. The row must still read as not owned.
    PreferenceStore::setString("santapref", "-9223372036854775808");
    EXPECT_FALSE(row(1).isHasBought());
}

TEST_F(Characters, AnEquippedRowNoLongerOwnedFallsBackToTheDearestOwned) {
    struct Case {
        std::vector<int> owned;
        int equipped;
        std::string expected;
    };
    // Each case gives the rows owned, the index equipped and the ID expected. An index outside the
    // table yields row 0 even though xcap is owned, so the search for the dearest owned row
    // applies only to a valid index. The last case equips an owned row, which is returned
    // unchanged.
    const Case cases[] = {
        {{1, 4}, 6, "chevalier"}, // santa 7500, chevalier 30000, viking expired
        {{3}, 6, "witch"},        // a diamond row ranks with row 0 and, later, wins
        {{3, 7}, 9, "zombie"},    {{}, 5, "none"},  {{2}, 11, "none"}, // outside the table
        {{2}, -1, "none"},        {{2}, 2, "xcap"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected + " " + std::to_string(c.equipped));
        PreferenceStore::deleteAll();
        ShopArmorList::resetForTests();
        // Row 6 is bought and then aged by a year and a second, so it has a purchase record but is
        // no longer owned. The rows in c.owned are bought after the jump and are therefore
        // current.
        row(6).pref().buy();
        Clock::advance(kYearMs * Clock::TicksPerMillisecond + Clock::TicksPerSecond);
        for (int o : c.owned) row(o).pref().buy();
        ShopArmorList::setCurrentArmor(c.equipped);
        EXPECT_EQ(ShopArmorList::getCurrentArmor().ID, c.expected);
    }
}

TEST_F(Characters, TheTrialServesOneGameAndTheNextStartClearsIt) {
    ShopArmorList::setCurrentArmor(2);
    ShopArmorList::setWeaponTrial(4);
    EXPECT_EQ(ShopArmorList::GetNextUseArmor(), 4);
    // The first start keeps 4 as the running trial, but GetNextUseArmor already goes back to the
    // equipped 2. Only the second start sets the trial to -1, so code that runs during the trial
    // game can still ask which row is on trial.
    ShopArmorList::UpdateWeaponTrial(); // first game start: the trial game
    EXPECT_EQ(ShopArmorList::getWeaponTrial(), 4);
    EXPECT_EQ(ShopArmorList::GetNextUseArmor(), 2);
    ShopArmorList::UpdateWeaponTrial(); // the game after it
    EXPECT_EQ(ShopArmorList::getWeaponTrial(), -1);
    EXPECT_FALSE(ShopArmorList::inTrial);

    ShopArmorList::setWeaponTrial(5);
    // Setting -1 cancels a trial that no game has used yet, and the equipped row 2 is next again.
    ShopArmorList::setWeaponTrial(-1);
    EXPECT_FALSE(ShopArmorList::inTrial);
    EXPECT_EQ(ShopArmorList::GetNextUseArmor(), 2);
}

TEST_F(Characters, VideoCountsAddUp) {
    row(5).pref().addAds(1);
    // The second call adds to the stored count, 1 + 2 = 3, and does not overwrite it. The count
    // has its own key, the purchase key followed by "_ads", so it does not disturb the purchase
    // instant.
    row(5).pref().addAds(2);
    EXPECT_EQ(row(5).pref().getAds(), 3);
    EXPECT_EQ(PreferenceStore::getInt("cowboypref_ads"), 3);
}

TEST_F(Characters, AStoredTableReplacesTheBuiltInOneOnlyWithMoreThanTenRows) {
    struct Case {
        std::string stored;
        size_t rows;
        bool replaced;
    };
    // The unusable inputs are empty text, text that is not JSON, an object in place of a list and
    // a price of the wrong type. The tables of 10 and 12 rows lie on either side of the limit; 12
    // is used because 11 would have the same size as the built-in table.
    const Case cases[] = {
        {"", 11, false},
        {"not json", 11, false},
        {R"({"index": 0})", 11, false},
        {R"([{"price": "free"}])", 11, false},
        {storedTableWith(10), 11, false},
        {storedTableWith(12), 12, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.substr(0, 40));
        // The table is read on first use after a reset, so the reset has to come before the stored
        // text is read through armors().
        ShopArmorList::resetForTests();
        PreferenceStore::setString("ArmorsInformation", c.stored);
        EXPECT_EQ(ShopArmorList::armors().size(), c.rows);
        EXPECT_EQ(ShopArmorList::armors().size() > 11, c.replaced);
    }
    // Row 0's endless expiry survives the round trip.
    EXPECT_EQ(row(0).expiryTime, std::numeric_limits<float>::max());
}

TEST_F(Characters, AHostileIdInAStoredTableLoadsNothingAndTouchesOnlyItsOwnKeys) {
    // This test uses a database file, since it must close the store and read back what reached the
    // disk.
    ASSERT_TRUE(PreferenceStore::open(dir / "p.db"));
    PreferenceStore::setInt("currentArmor", 2);
    PreferenceStore::setString("witchpref", "keep");
    // The ID holds parent-folder steps, quotes and SQL text. It becomes part of a resource name
    // and of preference keys, and in both places it has to be treated as plain data.
    const std::string hostile = "../../x'); DELETE FROM prefs; --\"";
    PreferenceStore::setString("ArmorsInformation", storedTableWith(11, hostile));
    ASSERT_EQ(ShopArmorList::armors().size(), 11u);
    Armor& h = row(3);
    ASSERT_EQ(h.ID, hostile) << "the table is used as stored";

    LogCapture log;
    EXPECT_FALSE(h.prefab());
    EXPECT_TRUE(log.contains(LogLevel::Error, "not a valid resource name"));
    // One name climbs out of its folder and the other is an absolute path. Both lookups must come
    // back empty.
    h.resourcesImage = "../secret";
    h.animationImage = "/etc/passwd";
    EXPECT_FALSE(h.getImage());
    EXPECT_FALSE(h.getAnimationImage());
    h.pref().buy();
    h.pref().addAds(2);
    EXPECT_TRUE(h.isHasBought());

    // Reopened from the file: the hostile keys hold their values and nothing else changed.
    PreferenceStore::close();
    ASSERT_TRUE(PreferenceStore::open(dir / "p.db"));
    // The clock is fixed, so the instant written by buy() still equals the current time after the
    // store is reopened.
    EXPECT_EQ(PreferenceStore::getString(hostile + "pref"), std::to_string(Clock::nowMilliseconds()));
    EXPECT_EQ(PreferenceStore::getInt(hostile + "pref_ads"), 2);
    EXPECT_EQ(PreferenceStore::getInt("currentArmor"), 2);
    // "witch" is the ID that row 3 has in the built-in table, so this key would change if the
    // purchase were written under the old ID.
    EXPECT_EQ(PreferenceStore::getString("witchpref"), "keep");
    EXPECT_TRUE(PreferenceStore::hasKey("ArmorsInformation"));
}

TEST_F(Characters, PriceUpdatesNeedAFullListOfPricesOfZeroOrMore) {
    ShopArmorList::armors();
    ASSERT_TRUE(G::returnValuearmorvalue) << "the first use registers the price update";
    std::vector<G::ArmorInformation> full;
    // Entry i - 1 holds the prices for row i, because row 0 has no entry: ten entries serve rows 1
    // to 10. Row 2, for example, gets price 200, diamond price 2 and 2 % 3 = 2 videos.
    for (int i = 1; i <= 10; ++i) full.push_back({i * 100, i, i % 3});

    LogCapture log;
    auto shortList = full;
    shortList.pop_back();
    G::returnValuearmorvalue(shortList);
    auto negative = full;
    // Entry 4 belongs to row 5. The entries before it are valid, yet row 1 keeps its 7500 below,
    // so one bad price rejects the whole list before any row changes.
    negative[4].DiamondPrice = -5;
    G::returnValuearmorvalue(negative);
    EXPECT_EQ(log.count(LogLevel::Error), 2);
    EXPECT_EQ(row(1).price, 7500);
    EXPECT_EQ(row(5).DiamondPrice, 0);
    EXPECT_FALSE(PreferenceStore::hasKey("ArmorsInformation"));

    G::returnValuearmorvalue(full);
    EXPECT_EQ(row(1).price, 100);
    EXPECT_EQ(row(10).DiamondPrice, 10);
    EXPECT_EQ(row(2).video, 2);
    EXPECT_EQ(row(0).price, 0);

    // The next run reads the stored table.
    ShopArmorList::resetForTests();
    EXPECT_EQ(row(9).price, 900);
    EXPECT_EQ(row(9).name, ShopArmorList::getArmorsInformation()[9].name);
}

TEST_F(Characters, DiamondPacksAndChestsAreAnsweredBeforeTheRequestReturns) {
    std::vector<int> bonus;
    // The callback runs inside the request, so the local vector is filled by the time the next
    // statement reads it.
    G::requestShopDiamondValue([&](G::ShopDiamondInformation info) {
        for (const auto& d : info.items) bonus.push_back(d.FreeDiamond);
        EXPECT_EQ(info.items.back().Diamond, 10000);
    });
    EXPECT_EQ(bonus, (std::vector<int>{0, 25, 100, 375, 2000}));

    std::vector<std::string> chests;
    // Each chest is flattened to coins/percentage/diamonds, as in 1000/20/100. The percentage is a
    // float and is cast to int to keep decimals out of the text.
    G::requestChestValue([&](std::vector<G::ChestItem> items) {
        for (const auto& c : items)
            chests.push_back(std::to_string(c.Coin) + "/" + std::to_string(static_cast<int>(c.ArmorPercentage)) + "/" +
                             std::to_string(c.DiamondPrice));
    });
    EXPECT_EQ(chests, (std::vector<std::string>{"1000/20/100", "2500/40/200", "4000/60/300"}));
}

TEST_F(Characters, ParkedShopHooksKeepTheLatestCallbackAndDropMalformedAnswers) {
    auto offers = std::make_unique<engine::services::OfferStandIn>();
    auto* stand = offers.get();
    engine::services::setOfferService(std::move(offers));
    std::vector<std::string> got;
    G::requestShopCoinValue([&](G::ShopCoinInformation) { got.push_back("first"); });
    // The second request replaces the first callback, so the answer produces one entry, with the 4
    // from the second item's freecoin.
    G::requestShopCoinValue(
        [&](G::ShopCoinInformation i) { got.push_back("second:" + std::to_string(i.items.at(1).freecoin)); });
    stand->answer(
        "shopCoinValue",
        json::parse(
            R"({"BestPriceIndex":1,"MostPopularIndex":2,"items":[{"coin":1,"freecoin":2},{"coin":3,"freecoin":4}]})"));
    EXPECT_EQ(got, std::vector<std::string>{"second:4"});

    G::requestShopPackageValue([&](std::vector<float> p) { got.push_back("prices:" + std::to_string(p.size())); });
    LogCapture log;
    // A malformed answer is logged without using up the waiting callback: the valid price list
    // sent later arrives without a new request.
    stand->answer("shopPackageValue", json::parse(R"(["a", 1])"));
    stand->answer("shopCoinValue", json::parse(R"({"items": 5})"));
    EXPECT_EQ(log.count(LogLevel::Error), 2);
    stand->answer("shopPackageValue", json::parse("[0.99, 1.99]"));
    EXPECT_EQ(got.back(), "prices:2");
}

TEST_F(Characters, RecordsUseTheirFieldNamesInJson) {
    G::ShopCoinInformation coins{1, 2, {{300, 30}}};
    EXPECT_EQ(json(coins),
              json::parse(R"({"BestPriceIndex":1,"MostPopularIndex":2,"items":[{"coin":300,"freecoin":30}]})"));
    G::ShopDiamondInformation diamonds{{{200, 5}}};
    EXPECT_EQ(json(diamonds), json::parse(R"({"items":[{"Diamond":200,"FreeDiamond":5}]})"));
    // 20.5 is exact in binary, so the float field equals the double parsed from the text. A value
    // such as 20.1 would differ after widening.
    EXPECT_EQ(json(G::ChestItem{1000, 20.5f, 100}),
              json::parse(R"({"Coin":1000,"ArmorPercentage":20.5,"DiamondPrice":100})"));
    EXPECT_EQ(json(G::ArmorInformation{1, 2, 3}), json::parse(R"({"Coin":1,"DiamondPrice":2,"VideoView":3})"));

    // Reading back, a missing field keeps its default.
    auto back = json::parse(R"({"items":[{"coin":7}],"MostPopularIndex":4})").get<G::ShopCoinInformation>();
    EXPECT_EQ(back.MostPopularIndex, 4);
    EXPECT_EQ(back.BestPriceIndex, 0);
    EXPECT_EQ(back.items.at(0).coin, 7);
    EXPECT_EQ(back.items.at(0).freecoin, 0);

    const json armor = json(row(1));
    std::vector<std::string> keys;
    for (auto it = armor.begin(); it != armor.end(); ++it) keys.push_back(it.key());
    // Sorting makes the check independent of the order of iteration. Capital letters come before
    // small ones, hence "SkillDescription" ahead of "animationImage". Stored tables use these same
    // keys, so a renamed field would no longer match tables already saved.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"DiamondPrice", "ID", "SkillDescription", "animationImage", "boostHealth",
                                              "expiryTime", "index", "name", "price", "resourcesImage", "video"}));
}

} // namespace
