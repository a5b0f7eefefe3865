// The one popup a start screen opens, chosen from the stored reward, chest and spin states and
// the time since the last offer; and the once-per-wait rule of the free-spin notice.
#include "support/game_setup.h"

#include "modes/start_scene_controller.h"
#include "platform/core/clock.h"
#include "platform/core/core.h"
#include "platform/core/log.h"
#include "platform/store/preference_store.h"
#include "shop/daily_reward_controller.h"
#include "shop/open_chest_popup_controller.h"
#include "shop/spin_reward_pref.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using engine::PreferenceStore;

namespace {

// The popups: the two reward popups are seen by their effect, the others by what their stand-ins
// write when they open.
constexpr const char* kDaily = "seven-day reward";
constexpr const char* kSpin = "free-spin notice";
constexpr const char* kChest = "Chest opening";
constexpr const char* kOffer = "Show no"; // the rotator: "Show notification..." or "Show nothing"
const std::vector<const char*> kAll = {kDaily, kSpin, kChest, kOffer};

class StartPopupTest : public testing::Test {
protected:
    void SetUp() override {
        testsupport::installGameOnce();
        engine::World::get().reset();
        PreferenceStore::close(); // in memory, empty
        StartSceneController::resetStatics();
        SpinRewardPref::resetStatics();
        engine::Clock::setFixedNow(engine::Clock::ticksFromDate(2026, 12, 27, 15));
        screen = engine::GameObject::create("Start")->addComponent<StartSceneController>();
        testsupport::makeReferenceCanvas();
    }
    void TearDown() override {
        engine::World::get().reset();
        engine::Clock::useRealClock();
        StartSceneController::resetStatics();
        SpinRewardPref::resetStatics();
    }

    /// The popups that opened for one start: the stand-in messages found in the log.
    std::vector<std::string> opened() {
        engine::LogCapture log;
        const size_t chests = engine::Scenes::findObjectsOfType<OpenChestPopupController>().size();
        const size_t dailyBefore = dailyPopups();
        const bool noticeShownBefore = SpinRewardPref::disablePopup;
        screen->openPopup();
        const bool chestOpened = engine::Scenes::findObjectsOfType<OpenChestPopupController>().size() > chests;
        std::vector<std::string> out;
        for (const char* what : kAll) {
            bool seen = log.contains(what);
            if (what == kChest) seen = chestOpened;
            if (what == kDaily) seen = dailyPopups() > dailyBefore;
            if (what == kSpin) seen = !noticeShownBefore && SpinRewardPref::disablePopup;
            if (seen) out.emplace_back(what);
        }
        return out;
    }
    static size_t dailyPopups() {
        size_t n = 0;
        for (DailyRewardController* popup : engine::Scenes::findObjectsOfType<DailyRewardController>())
            n += popup->gameObject()->name() == "Daily Reward(Clone)";
        return n;
    }

    static void dailyCollectedToday() {
        PreferenceStore::setInt("todayRewardDayID", 1);
        PreferenceStore::setInt(engine::Clock::todayText(), 1);
    }
    /// The run's unscaled clock is at 0 here; a free spin is due once the wait has passed since
    /// the last one.
    static void spinDue() { SpinRewardPref::rootTimePoint = -SpinRewardPref::spinWaitTime; }

    StartSceneController* screen = nullptr;
};

TEST_F(StartPopupTest, TheFirstPassingTestOpensItsPopupAndNothingElse) {
    struct Case {
        const char* name;
        std::function<void()> stored;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"fresh installation: the first daily reward", [] {}, {kDaily}},
        {"daily reward beats everything else",
         [] {
             spinDue();
             PreferenceStore::setInt("chest0", 1);
         },
         {kDaily}},
        {"reward collected yesterday, not today", [] { PreferenceStore::setInt("todayRewardDayID", 3); }, {kDaily}},
        {"collected today: the first offer of the run", [] { dailyCollectedToday(); }, {kOffer}},
        {"all seven rewards taken", [] { PreferenceStore::setInt("todayRewardDayID", 7); }, {kOffer}},
        {"a free spin is due",
         [] {
             dailyCollectedToday();
             spinDue();
             PreferenceStore::setInt("chest2", 1);
         },
         {kSpin}},
        {"the notice was shown in this wait: nothing at all, even with a chest",
         [] {
             dailyCollectedToday();
             spinDue();
             SpinRewardPref::disablePopup = true;
             PreferenceStore::setInt("chest1", 1);
         },
         {}},
        {"a chest waits",
         [] {
             dailyCollectedToday();
             PreferenceStore::setInt("chest1", 2);
         },
         {kChest}},
        {"a negative chest stock is none",
         [] {
             dailyCollectedToday();
             PreferenceStore::setInt("chest0", -3);
         },
         {kOffer}},
        {"an offer asked 30 s ago exactly: none yet",
         [] {
             dailyCollectedToday();
             StartSceneController::lastNotificationTime = -30.0f;
         },
         {}},
        {"an offer asked a little over 30 s ago",
         [] {
             dailyCollectedToday();
             StartSceneController::lastNotificationTime = -30.5f;
         },
         {kOffer}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PreferenceStore::deleteAll();
        StartSceneController::resetStatics();
        SpinRewardPref::resetStatics();
        c.stored();
        EXPECT_EQ(opened(), c.expected);
    }
}

TEST_F(StartPopupTest, OffersAndTheSpinNoticeWaitForTheirNextTurn) {
    dailyCollectedToday();
    EXPECT_EQ(opened(), std::vector<std::string>{kOffer});
    EXPECT_FLOAT_EQ(StartSceneController::lastNotificationTime, 0.0f) << "the time of the request";
    EXPECT_TRUE(opened().empty()) << "a second start screen within 30 s opens no offer";

    spinDue();
    EXPECT_EQ(opened(), std::vector<std::string>{kSpin});
    EXPECT_TRUE(opened().empty()) << "shown once per wait; later start screens open nothing here";
    // A free spin starts a new wait: the notice comes back once that wait is over.
    SpinRewardPref::resetSpinTime();
    spinDue();
    EXPECT_EQ(opened(), std::vector<std::string>{kSpin});
}

} // namespace
