// The menu's rewards as a player meets them, by touches on the authored scenes: the seven-day
// reward a new player finds on the start screen (collect, then the video for the next day's),
// and the prize wheel reached from the start screen's button or the free-spin notice, which pays
// the segment it stops on, also when the player leaves it while it turns.
#include "support/play_screen.h"
#include "support/play_test.h"

#include "foundation/utilities/uni_go_func.h"
#include "platform/core/clock.h"
#include "platform/core/random.h"
#include "platform/render/render_module.h"
#include "platform/store/preference_store.h"
#include "shop/daily_reward_controller.h"
#include "shop/spin_controller.h"
#include "shop/spin_engine.h"
#include "shop/spin_notification_controller.h"
#include "shop/spin_reward_controller.h"
#include "shop/spin_reward_pref.h"
#include "wallet/game_pref.h"
#include "wallet/item_pref.h"

#include <cmath>
#include <string>

namespace {

using namespace engine;
using namespace testsupport;

constexpr const char* kButtons = "Canvas/SpinButtons";
constexpr const char* kWheel = "Canvas/WheelArea/Wheel";

/// The wallet as the rewards touch it.
struct Stocks {
    int health, superDamage, shield, freeze;
    int64_t coins;
    static Stocks now() {
        return {ItemPref::getHealthItem(), ItemPref::getSuperDamageItem(), ItemPref::getShieldItem(),
                ItemPref::getFreezeItem(), GamePref::getCoin()};
    }
};

/// The segment whose prize makes up the change from `before` to now (`spent` coins paid for the
/// spin); -1 when no single segment does.
int paidSegment(const Stocks& before, int64_t spent) {
    const Stocks after = Stocks::now();
    for (int i = 0; i < SpinController::kSegments; ++i) {
        const SpinController::Reward& r = SpinController::kRewards[static_cast<size_t>(i)];
        if (after.health - before.health == r.health && after.superDamage - before.superDamage == r.superDamage &&
            after.shield - before.shield == r.shield && after.freeze - before.freeze == r.freeze &&
            after.coins - before.coins == r.coins - spent)
            return i;
    }
    return -1;
}

std::string pathOf(Component* c) { return c ? UniGOFunc::getPath(c->transform()) : std::string("<none>"); }

class RewardPlay : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        render::setDrawEveryFrame(false);
        Resources::setStrict(true);
        skipTutorial();
        // A fixed day, so a run over midnight cannot bring a second reward.
        Clock::setFixedNow(Clock::ticksFromDate(2026, 12, 27, 16, 54, 51));
        Random::seed(28);
    }
    void TearDown() override {
        Clock::useRealClock();
        PlayTest::TearDown();
    }
    static SpinRewardController* buttons() { return Scenes::findObjectOfType<SpinRewardController>(); }
    static SpinEngine* wheel() { return Scenes::findObjectOfType<SpinEngine>(); }
    static bool buttonShown(const std::string& name) {
        GameObject* b = Scenes::find(std::string(kButtons) + "/" + name);
        Animator* a = b ? b->getComponent<Animator>() : nullptr;
        return b && b->activeInHierarchy() && a && a->getBool("show") && b->transform()->localScale().x > 0.99f;
    }
    static void toTheWheel() {
        tap("Canvas/SpinButton");
        ASSERT_TRUE(stepUntil([] { return Scenes::activeName() == "Spin Reward"; }, 1));
        step(30); // the buttons pop in
    }
    /// Waits out a turn: until the wheel stands, the prize is paid and the counters counted.
    static void waitForTheTurn() {
        ASSERT_TRUE(stepUntil([] { return wheel() && !wheel()->isSpinAvailable(); }, 0.5)) << "the wheel turns";
        ASSERT_TRUE(stepUntil([] { return wheel()->isSpinAvailable(); }, 8)) << "the wheel stops";
        step(90);
    }
    /// The wheel stands inside segment `index` (under the pointer) with its highlight on it.
    static void expectStoppedAt(int index) {
        const float z = wheel()->transform()->localEulerAngles().z;
        const float off = std::fmod(std::fmod(z - 36.0f * index, 360.0f) + 540.0f, 360.0f) - 180.0f;
        EXPECT_LE(std::fabs(off), 36.0f * 0.2f + 0.1f) << "the wheel stands at " << z;
        EXPECT_TRUE(shown(std::string(kWheel) + "/Mark"));
    }
};

TEST_F(RewardPlay, ANewPlayerCollectsTheFirstDayAndAVideoTakesTheSecondDaysRewardAtOnce) {
    // From the splash, where the video service lives.
    ASSERT_TRUE(Scenes::loadNow("Splash"));
    ASSERT_TRUE(stepUntil([] { return Scenes::activeName() == "StartScene"; }, 4));
    step(30);
    DailyRewardController* popup = Scenes::findObjectOfType<DailyRewardController>();
    ASSERT_NE(popup, nullptr) << "a new player finds the reward open";
    const std::string path = pathOf(popup);
    EXPECT_TRUE(shown(path + "/Panel/Days/Day1/Tick"));
    EXPECT_FALSE(shown(path + "/Panel/Days/Day1/DayText"));
    EXPECT_EQ(label(path + "/Panel/Days/Day2/DayText"), "Day 2");
    EXPECT_EQ(label(path + "/Panel/Midnight/Time/Value"), "7:05:09");

    tap(path + "/Panel/CollectButton");
    step(60);
    EXPECT_EQ(GamePref::getCoin(), 600);
    EXPECT_EQ(label("Canvas/CoinPanel/Value"), "600") << "the counter behind the popup counted up";
    EXPECT_TRUE(shown(path + "/Panel/Days/Day2/Tick")) << "the next day is on offer for the video";
    EXPECT_FALSE(shown(path + "/Panel/CollectButton"));
    ASSERT_TRUE(shown(path + "/Panel/FreeCollectButton"));

    const int superDamage = ItemPref::getSuperDamageItem();
    tap(path + "/Panel/FreeCollectButton");
    ASSERT_TRUE(stepUntil([] { return Scenes::findObjectOfType<DailyRewardController>() == nullptr; }, 5))
        << "the popup goes once the video paid";
    EXPECT_EQ(ItemPref::getSuperDamageItem(), superDamage + 2);
    EXPECT_EQ(PreferenceStore::getInt("todayRewardDayID", 0), 2);

    // Back on the start screen the same day: the menu, no reward.
    tap("SinglePlayer/PlayButton");
    ASSERT_TRUE(stepUntil([] { return Scenes::activeName() == "PlayingScene"; }, 1)) << "the menu answers again";
    ASSERT_TRUE(Scenes::loadNow("StartScene"));
    step(10);
    EXPECT_EQ(Scenes::findObjectOfType<DailyRewardController>(), nullptr);
}

TEST_F(RewardPlay, TheWheelButtonLeadsToTheWheelWhichPaysTheSegmentItStopsOn) {
    skipDailyReward();
    GamePref::addCoin(500); // 1000: two coin spins
    LogCapture log;
    ASSERT_TRUE(Scenes::loadNow("StartScene"));
    step(10);
    EXPECT_TRUE(shown("Canvas/SpinButton/Countdown(Clone)")) << "the button counts to the next free spin";
    EXPECT_EQ(label("Canvas/SpinButton/Countdown(Clone)/Value").substr(0, 3), "19:");
    EXPECT_FALSE(shown("Canvas/SpinButton/Badge"));
    toTheWheel();

    EXPECT_EQ(label("Canvas/CoinPanel/Value"), "1000");
    EXPECT_EQ(label("Canvas/Stocks/Shield/Count"), "1");
    EXPECT_FALSE(buttonShown("FreeSpinButton"));
    EXPECT_TRUE(buttonShown("VideoSpinButton"));
    EXPECT_TRUE(buttonShown("CoinSpinButton"));
    ASSERT_TRUE(shown(std::string(kButtons) + "/NextFreeSpin(Clone)"));

    // Where the free button hides, the countdown stands; a press there spins nothing.
    tap(std::string(kButtons) + "/NextFreeSpin(Clone)");
    step(5);
    EXPECT_TRUE(wheel()->isSpinAvailable());
    buttons()->freeSpin(); // the hidden button's own handler
    step(5);
    EXPECT_TRUE(wheel()->isSpinAvailable()) << "no free spin before the wait is over";

    for (int spin = 0; spin < 2; ++spin) {
        SCOPED_TRACE(spin);
        const Stocks before = Stocks::now();
        tap(std::string(kButtons) + "/CoinSpinButton");
        EXPECT_EQ(GamePref::getCoin(), before.coins - 500) << "paid at the press";
        step(20);
        EXPECT_FALSE(buttonShown("VideoSpinButton")) << "no button while the wheel turns";
        EXPECT_FALSE(buttonShown("CoinSpinButton"));
        waitForTheTurn();
        const int index = paidSegment(before, 500);
        ASSERT_GE(index, 0) << "one segment's prize, paid once";
        expectStoppedAt(index);
        EXPECT_EQ(label("Canvas/CoinPanel/Value"), std::to_string(GamePref::getCoin()));
        EXPECT_EQ(label("Canvas/Stocks/Shield/Count"), std::to_string(ItemPref::getShieldItem()));
        EXPECT_EQ(label("Canvas/Stocks/Health/Count"), std::to_string(ItemPref::getHealthItem()));
        EXPECT_TRUE(buttonShown("CoinSpinButton")) << "back once the wheel stands";
        step(20);
    }
    tap("Canvas/BackButton");
    ASSERT_TRUE(stepUntil([] { return Scenes::activeName() == "StartScene"; }, 1));
    for (const LogEntry& e : log.entries()) EXPECT_LT(e.level, LogLevel::Warning) << e.message;
}

TEST_F(RewardPlay, LeavingTheWheelWhileItTurnsStillPaysThePrizeDecidedAtThePress) {
    skipDailyReward();
    ASSERT_TRUE(Scenes::loadNow("Spin Reward"));
    step(30);
    // One coin short: the press does nothing at all.
    GamePref::addCoin(-1);
    tap(std::string(kButtons) + "/CoinSpinButton");
    step(5);
    EXPECT_TRUE(wheel()->isSpinAvailable());
    EXPECT_EQ(GamePref::getCoin(), 499);
    // The price exactly: the spin is bought and leaves nothing.
    GamePref::addCoin(1);
    const Stocks before = Stocks::now();
    ASSERT_EQ(before.coins, 500);
    tap(std::string(kButtons) + "/CoinSpinButton");
    EXPECT_EQ(GamePref::getCoin(), 0);
    step(60);
    ASSERT_FALSE(wheel()->isSpinAvailable()) << "still turning";
    tap("Canvas/BackButton");
    ASSERT_TRUE(stepUntil([] { return Scenes::activeName() == "StartScene"; }, 1));
    EXPECT_GE(paidSegment(before, 500), 0) << "the 500 coins bought a prize";
}

TEST_F(RewardPlay, TheFreeSpinNoticeLeadsToAFreeSpinThatStartsTheNextWait) {
    skipDailyReward();
    // The run has waited out the first free spin.
    SpinRewardPref::rootTimePoint = static_cast<float>(Time::unscaledTime()) - SpinRewardPref::spinWaitTime;
    ASSERT_TRUE(Scenes::loadNow("StartScene"));
    step(30);
    SpinNotificationController* notice = Scenes::findObjectOfType<SpinNotificationController>();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(shown("Canvas/SpinButton/Badge"));
    EXPECT_FALSE(shown("Canvas/SpinButton/Countdown(Clone)"));
    tap(pathOf(notice) + "/Panel/SpinButton");
    ASSERT_TRUE(stepUntil([] { return Scenes::activeName() == "Spin Reward"; }, 1));
    step(30);

    EXPECT_TRUE(buttonShown("FreeSpinButton"));
    EXPECT_FALSE(buttonShown("VideoSpinButton"));
    EXPECT_FALSE(buttonShown("CoinSpinButton"));
    EXPECT_FALSE(shown(std::string(kButtons) + "/NextFreeSpin(Clone)"));
    const Stocks before = Stocks::now();
    tap(std::string(kButtons) + "/FreeSpinButton");
    waitForTheTurn();
    const int index = paidSegment(before, 0);
    ASSERT_GE(index, 0);
    expectStoppedAt(index);
    // The wait restarts when the free turn ends.
    EXPECT_LT(SpinRewardPref::getSpinTime(), 2.0f);
    EXPECT_FALSE(buttonShown("FreeSpinButton"));
    EXPECT_TRUE(buttonShown("VideoSpinButton"));
    ASSERT_TRUE(shown(std::string(kButtons) + "/NextFreeSpin(Clone)"));
    EXPECT_EQ(label(std::string(kButtons) + "/NextFreeSpin(Clone)/Value").substr(0, 3), "19:");

    tap("Canvas/BackButton");
    ASSERT_TRUE(stepUntil([] { return Scenes::activeName() == "StartScene"; }, 1));
    step(10);
    EXPECT_EQ(Scenes::findObjectOfType<SpinNotificationController>(), nullptr) << "no notice in the new wait";
}

} // namespace
