// The quest table on its authored assets: reports, claims and renewals as a player meets them over
// two days of one run, the weapon the weapon-kill quests ask for, and the top-rank coin table of
// the online game service, which must not reach the store unless it makes sense.
#include "support/game_setup.h"

#include "foundation/facade/global_function.h"
#include "platform/assets/resources.h"
#include "platform/core/clock.h"
#include "platform/core/core.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/store/preference_store.h"
#include "shop/archievement_list.h"
#include "shop/online_top_achievement.h"
#include "shop/online_top_achievement_pref.h"
#include "shop/shop_chest_pref.h"
#include "shop/use_weapon_kill_enemy_archievement.h"
#include "wallet/game_pref.h"
#include "wallet/weapon_pref.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

using engine::Clock;
using engine::PreferenceStore;

namespace {

// Rows of the table used below, with what their assets author.
constexpr int kKill50 = 0;   // once a day, target 50, 200 coins
constexpr int kKill150 = 1;  // once a day, target 150, 500 coins
constexpr int kBuyCoins = 17; // per claim, target 1, 1000 coins and chest 2
constexpr int kTop1 = 18;     // rank 0, 10000 coins unless "OTA0" is stored

class QuestTableTest : public testing::Test {
protected:
    void SetUp() override {
        testsupport::installGameOnce();
        // The game's settings: the balance is enciphered with their key.
        ASSERT_TRUE(engine::ProjectSettings::load(engine::Application::assetsDirectory() / "settings.json"));
        engine::World::get().reset();
        engine::Resources::setStrict(true);
        PreferenceStore::close(); // in memory, empty
        Clock::setFixedNow(Clock::ticksFromDate(2026, 12, 27, 15));
        ArchievementList::resetStatics();
        WeaponPref::resetForTests();
    }
    void TearDown() override {
        engine::World::get().reset();
        engine::Resources::setStrict(false);
        Clock::useRealClock();
        ArchievementList::resetStatics();
    }

    static ArchievementInterface* quest(int row) { return ArchievementList::instance().archievements[row].script(); }
    /// What the quest window offers: the target reached and, for a once-a-day quest, not yet claimed today.
    static bool offered(int row) {
        ArchievementInterface* q = quest(row);
        return !(q->rewardOnceADay && q->isPickedRewardToday()) && q->progress() >= q->maximumValue;
    }
};

TEST_F(QuestTableTest, ReportsClaimsAndRenewalsOverMidnight) {
    enum Op { Kills, Buys, Claim, Midnight, NextRun };
    struct Step {
        const char* what;
        Op op;
        int arg;          // reports: the amount; claims: the row
        bool reported;    // reports: what the adder returns
        int row;          // the row checked after the step
        int progress;
        bool offered;
        int coins;        // paid by this step
        int chests;       // chest 2 in stock after the step
    } steps[] = {
        {"first run: progress starts at the default", Kills, 0, false, kKill50, 0, false, 0, 0},
        {"below the target", Kills, 49, false, kKill50, 49, false, 0, 0},
        {"exactly the target is a completion", Kills, 1, true, kKill50, 50, true, 0, 0},
        {"above it is none", Kills, 1, false, kKill50, 51, true, 0, 0},
        {"the claim pays once", Claim, kKill50, false, kKill50, 51, false, 200, 0},
        {"a second claim the same day pays nothing", Claim, kKill50, false, kKill50, 51, false, 0, 0},
        {"the next once-a-day quest of the type completes", Kills, 99, true, kKill150, 150, true, 0, 0},
        {"progress goes on past the target", Kills, 10, false, kKill50, 160, false, 0, 0},
        {"a coin pack completes the per-claim quest", Buys, 1, true, kBuyCoins, 1, true, 0, 0},
        {"its claim pays coins and a chest and starts it over", Claim, kBuyCoins, false, kBuyCoins, 0, false, 1000, 1},
        {"claimed today: the next completion does not report", Buys, 1, false, kBuyCoins, 1, true, 0, 1},
        {"but it is offered and pays again", Claim, kBuyCoins, false, kBuyCoins, 0, false, 1000, 2},
        // The run goes on past midnight: yesterday's claimed progress must not pay a second time.
        {"after midnight the claimed daily quest starts over", Midnight, 0, false, kKill50, 0, false, 0, 2},
        {"the unclaimed one too", Kills, 0, false, kKill150, 0, false, 0, 2},
        {"a fresh completion on the new day", Kills, 50, true, kKill50, 50, true, 0, 2},
        {"pays again", Claim, kKill50, false, kKill50, 50, false, 200, 2},
        {"the per-claim quest counts from a new day", Buys, 1, true, kBuyCoins, 1, true, 0, 2},
        {"a new run the same day keeps progress and claims", NextRun, 0, false, kKill50, 50, false, 0, 2},
        {"and keeps the per-claim progress", NextRun, 0, false, kBuyCoins, 1, true, 0, 2},
    };
    ArchievementList& list = ArchievementList::instance();
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        const int64_t coinsBefore = GamePref::getCoin();
        bool reported = false;
        switch (s.op) {
        case Kills: reported = list.addKillEnemyArchievement(s.arg); break;
        case Buys: reported = list.addBuyCoinsAchievement(s.arg); break;
        case Claim:
            // The window's claim button shows only while the quest is offered.
            if (offered(s.arg)) quest(s.arg)->setPicked();
            break;
        case Midnight: Clock::advance(Clock::TicksPerHour * 10); break;
        case NextRun: ArchievementList::resetStatics(); break;
        }
        EXPECT_EQ(reported, s.reported);
        EXPECT_EQ(quest(s.row)->progress(), s.progress);
        EXPECT_EQ(offered(s.row), s.offered);
        EXPECT_EQ(GamePref::getCoin() - coinsBefore, s.coins);
        EXPECT_EQ(ShopChestPref::getChest(2), s.chests);
    }
    EXPECT_EQ(quest(kBuyCoins)->rewardedCount().getValue(), 2);
    EXPECT_EQ(quest(kKill50)->rewardedCount().getValue(), 2);
    EXPECT_TRUE(list.hasUnClaimedAchievement());
}

TEST_F(QuestTableTest, DailyRenewalPicksAnOwnedWeaponOrTheCheapestMissingOne) {
    const auto& weapons = WeaponPref::weapons();
    PreferenceStore::setInt(std::string(WeaponPref::weaponTakeOwnKey) + weapons[3].resourceName, 1);
    int cheapest = -1;
    for (const auto& w : weapons)
        if (!w.isTakeOwn() && (cheapest < 0 || w.price < weapons[cheapest].price)) cheapest = w.index;
    ASSERT_GE(cheapest, 0);

    engine::Random::seed(7);
    std::set<int> picks;
    for (int day = 0; day < 60; ++day) {
        Clock::advance(Clock::TicksPerDay);
        picks.insert(ArchievementList::AchievementWeaponKillEnemy());
    }
    EXPECT_EQ(picks, (std::set<int>{0, 3, cheapest}));

    // Every weapon owned: nothing is left to tempt the player with, so the pick stays among them.
    for (const auto& w : weapons) PreferenceStore::setInt(std::string(WeaponPref::weaponTakeOwnKey) + w.resourceName, 1);
    picks.clear();
    for (int day = 0; day < 30; ++day) {
        Clock::advance(Clock::TicksPerDay);
        picks.insert(ArchievementList::AchievementWeaponKillEnemy());
    }
    EXPECT_GT(picks.size(), 3u);
    // Within a day the pick holds, and the row names it.
    const int weapon = ArchievementList::AchievementWeaponKillEnemy();
    ArchievementList::resetStatics();
    EXPECT_EQ(ArchievementList::AchievementWeaponKillEnemy(), weapon);
    EXPECT_NE(quest(15)->description().find(weapons[weapon].name), std::string::npos) << quest(15)->description();
}

TEST_F(QuestTableTest, TopRankCoinTableIsCheckedBeforeItIsStored) {
    struct Case {
        const char* what;
        std::vector<int> coins;
        bool stored;
    } cases[] = {
        {"more entries than ranks", {1, 2, 3, 4, 5, 6}, false},
        {"a negative reward", {500, -1}, false},
        {"a reward past the limit", {OnlineTopAchievementPref::kMaxCoin + 1}, false},
        {"the most negative int", {INT32_MIN, 10}, false},
        {"a sound table", {7000, 4000, 2500, 1500, 0}, true},
        {"a shorter sound table", {8000}, true},
    };
    OnlineTopAchievementPref::UpdateOnlineTopAchievement();
    ASSERT_TRUE(GlobalFunction::achieves) << "the start screen registers for the table";
    auto* top = dynamic_cast<OnlineTopAchievement*>(quest(kTop1));
    ASSERT_NE(top, nullptr);
    int expectTop1 = top->bonusCoins;
    int expectTop5 = quest(kTop1 + 4)->bonusCoins;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<OnlineTopAchieve> table;
        for (int coin : c.coins) table.push_back({coin});
        engine::LogCapture log;
        GlobalFunction::achieves(table);
        if (c.stored) {
            expectTop1 = c.coins[0];
            if (c.coins.size() == 5) expectTop5 = c.coins[4];
        }
        EXPECT_EQ(log.contains(engine::LogLevel::Warning, "refused"), !c.stored);
        EXPECT_EQ(top->getBonusCoin(), expectTop1);
        EXPECT_EQ(quest(kTop1 + 4)->getBonusCoin(), expectTop5);
    }
    // A bad value that reached the store some other way is not paid either.
    PreferenceStore::setInt("OTA0", -5000);
    EXPECT_EQ(top->getBonusCoin(), top->bonusCoins);

    // A rank no quest has moves nothing; a known one moves only its quest.
    ArchievementList::instance().setOnlineTopAchievement(9);
    for (int r = 0; r < 5; ++r) EXPECT_EQ(quest(kTop1 + r)->progress(), 0);
    ArchievementList::instance().setOnlineTopAchievement(1);
    EXPECT_EQ(quest(kTop1)->progress(), 0);
    EXPECT_EQ(quest(kTop1 + 1)->progress(), 1);
}

} // namespace
