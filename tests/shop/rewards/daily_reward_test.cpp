// The seven-day reward on a test clock: one reward per collecting day, the video that takes the
// next day's at once, missed days that do not reset the run, the end of the run, and the time to
// midnight its label shows.
#include "support/game_setup.h"

#include "foundation/ads/show_admob.h"
#include "platform/core/clock.h"
#include "platform/core/core.h"
#include "platform/core/project_settings.h"
#include "platform/services/ads_stand_in.h"
#include "platform/services/analytics_service.h"
#include "platform/services/services.h"
#include "platform/store/preference_store.h"
#include "platform/ui/text.h"
#include "shop/daily_reward_controller.h"
#include "shop/daily_reward_pref.h"
#include "shop/time_to_day_end_controller.h"
#include "wallet/game_pref.h"
#include "wallet/item_pref.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using engine::Clock;
using engine::GameObject;
using engine::PreferenceStore;
using engine::World;
using engine::services::AdsStandIn;

namespace {

/// The wallet as the rewards touch it.
struct Stocks {
    // There is no constructor, so braces fill the fields by position: health, super damage,
    // shield, freeze, coins. An expected value such as {0, 2, 0, 0, 0} therefore means two super
    // damage items, and reordering the fields would silently change what the tables below expect.
    int health, superDamage, shield, freeze;
    int64_t coins;
    // A snapshot of the stocks at this moment. The tests take one before an action and subtract it
    // from one taken after, so grants from earlier steps or a starting balance do not enter the
    // result.
    static Stocks now() {
        return {ItemPref::getHealthItem(), ItemPref::getSuperDamageItem(), ItemPref::getShieldItem(),
                ItemPref::getFreezeItem(), GamePref::getCoin()};
    }
    Stocks operator-(const Stocks& o) const {
        return {health - o.health, superDamage - o.superDamage, shield - o.shield, freeze - o.freeze, coins - o.coins};
    }
    // Compares all five fields, so a reward that also pays into a stock it should not touch fails
    // the expectation.
    bool operator==(const Stocks&) const = default;
};

// GoogleTest prints a Stocks through this operator when an expectation fails; without it the
// message would show raw bytes.
std::ostream& operator<<(std::ostream& os, const Stocks& s) {
    return os << "{health " << s.health << ", super damage " << s.superDamage << ", shield " << s.shield << ", freeze "
              << s.freeze << ", coins " << s.coins << "}";
}

class DailyRewardTest : public testing::Test {
protected:
    void SetUp() override {
        testsupport::installGameOnce();
        World::get().reset();
        auto ads = std::make_unique<AdsStandIn>();
        // Short times keep the steps small: loading fits into the 0.3 s stepped at the end of
        // SetUp, and a whole video fits into the one second of watchVideo().
        ads->setLoadSeconds(0.1);
        ads->setVideoSeconds(0.3);
        engine::services::setAds(std::move(ads));
        PreferenceStore::close(); // in memory, empty
        // The game's own settings: layers of the popup, the ad units the videos play from.
        ASSERT_TRUE(engine::ProjectSettings::load(std::string(VC_DEFAULT_ASSETS_DIR) + "/settings.json"));
        // The time of day leaves 7:05:09 to midnight, which the label test relies on, and the date
        // gives the stored day key "27/12/2026".
        Clock::setFixedNow(Clock::ticksFromDate(2026, 12, 27, 16, 54, 51));
        GameObject::create("Ads")->addComponent<ShowAdmob>();
        testsupport::makeReferenceCanvas();
        World::get().stepSeconds(0.3f); // the first video loads
    }
    void TearDown() override {
        // The world goes first, while the clock and settings its objects were made with are still
        // there; the empty settings then keep the game's own from reaching later tests.
        World::get().reset();
        Clock::useRealClock();
        engine::ProjectSettings::loadText("{}");
    }

    /// A popup as the start screen opens it, after its first frame.
    DailyRewardController* open() {
        DailyRewardController* popup = DailyRewardController::ShowDailyReward();
        EXPECT_NE(popup, nullptr);
        World::get().stepFrames(2);
        return popup;
    }
    // Returns the index of the row whose tick shows, or -1 if none does. On the way it checks that
    // a row shows either its tick or its day text, never both or neither.
    static int tickedRow(DailyRewardController* popup) {
        int ticked = -1;
        for (size_t i = 0; i < popup->items.size(); ++i) {
            const bool tick = popup->items[i]->tick->gameObject()->activeSelf();
            EXPECT_NE(tick, popup->items[i]->dayText->gameObject()->activeSelf()) << "row " << i;
            if (tick) ticked = static_cast<int>(i);
        }
        return ticked;
    }
    // True while the plain collect button shows. The expectation requires exactly one of the two
    // buttons to be visible, so false means that the video button is on offer.
    static bool collectOffered(DailyRewardController* popup) {
        EXPECT_NE(popup->collectButton->gameObject()->activeSelf(),
                  popup->freeCollectButton->gameObject()->activeSelf());
        return popup->collectButton->gameObject()->activeSelf();
    }
    // Moves by whole days and keeps the time of day: three days from 27 December at 16:54:51 is 30
    // December at 16:54:51.
    static void nextDays(int days) { Clock::advance(days * Clock::TicksPerDay); }
    // Presses the video button and steps past the 0.3 s video and the hide animation after it. A
    // rewarded video destroys the popup, so the pointer must not be used afterwards unless the
    // outcome was Closed.
    static void watchVideo(DailyRewardController* popup) {
        popup->FreeCollectButton();
        World::get().stepSeconds(1.0f);
    }
    // The default of -1 tells a value that was never written apart from a stored 0.
    static int stored() { return PreferenceStore::getInt("todayRewardDayID", -1); }
    // Counts the events of this name in the service's whole list of sent events; the comparison
    // adds 1 or 0.
    static int sent(const std::string& name) {
        int n = 0;
        for (const auto& e : engine::services::analytics().sentEvents()) n += e.name == name;
        return n;
    }
};

TEST_F(DailyRewardTest, EachCollectingDayTakesTheNextRewardAndAVideoTakesTheFollowingOneAtOnce) {
    // Day 1: the first reward, then the video takes day 2's.
    ASSERT_TRUE(DailyRewardController::isAvailable());
    DailyRewardController* popup = open();
    ASSERT_EQ(popup->items.size(), 7u);
    EXPECT_EQ(tickedRow(popup), 0);
    EXPECT_TRUE(collectOffered(popup));
    Stocks before = Stocks::now();
    popup->CollectButton();
    EXPECT_EQ(Stocks::now() - before, (Stocks{0, 0, 0, 0, 100}));
    // The stored index counts from zero and names the next reward to take, so after day 1 it is 1.
    EXPECT_EQ(stored(), 1);
    EXPECT_EQ(PreferenceStore::getInt("27/12/2026", 0), 1);
    EXPECT_FALSE(DailyRewardController::isAvailable()) << "not again the same day";
    EXPECT_EQ(tickedRow(popup), 1) << "the marker moves to the reward the video offers";
    EXPECT_FALSE(collectOffered(popup));
    // A second press grants nothing but is still reported.
    before = Stocks::now();
    popup->CollectButton();
    EXPECT_EQ(Stocks::now() - before, (Stocks{0, 0, 0, 0, 0}));
    // The event name carries the zero-based index of the reward. Both presses count under 0,
    // although the stored index had already moved to 1 before the second.
    EXPECT_EQ(sent("dailyrewarded_0"), 2);

    // The video destroys the popup, so a Ref is taken beforehand: it turns false once its object
    // is gone, where the raw pointer would dangle.
    engine::Ref<DailyRewardController> shown(popup);
    before = Stocks::now();
    watchVideo(popup);
    EXPECT_EQ(Stocks::now() - before, (Stocks{0, 2, 0, 0, 0})) << "day 2's reward";
    EXPECT_EQ(stored(), 2) << "day 2's reward is taken: the next collecting day gives day 3's";
    EXPECT_FALSE(shown) << "the popup went with its hide animation";

    // Two days missed: the run goes on where it stood.
    nextDays(3);
    ASSERT_TRUE(DailyRewardController::isAvailable());
    popup = open();
    EXPECT_EQ(tickedRow(popup), 2);
    before = Stocks::now();
    popup->CollectButton();
    EXPECT_EQ(Stocks::now() - before, (Stocks{0, 0, 1, 1, 0}));
    EXPECT_EQ(stored(), 3);
    EXPECT_EQ(sent("dailyrewarded_2"), 1);
    EXPECT_EQ(PreferenceStore::getInt("30/12/2026", 0), 1);
    EXPECT_EQ(PreferenceStore::getInt("27/12/2026", 0), 1) << "no day key is ever deleted";
}

TEST_F(DailyRewardTest, TheLastDayEndsTheRunAndItsVideoGrantsNothing) {
    struct Case {
        // Zero-based, so index 6 is the seventh and last day.
        int storedIndex;
        Stocks granted;
    };
    const Case table[] = {{1, {0, 2, 0, 0, 0}},
                          {2, {0, 0, 1, 1, 0}},
                          {4, {0, 0, 2, 0, 300}},
                          {5, {1, 0, 2, 0, 300}},
                          {6, {2, 0, 2, 0, 500}}};
    for (const Case& c : table) {
        SCOPED_TRACE(c.storedIndex);
        // Collecting closes the current day, so each case needs a new one before its popup can
        // offer a reward.
        nextDays(1);
        // Puts the run at the wanted day directly, whatever index the case before left behind.
        DailyRewardPref::setDayID(c.storedIndex);
        DailyRewardController* popup = open();
        const Stocks before = Stocks::now();
        popup->CollectButton();
        EXPECT_EQ(Stocks::now() - before, c.granted);
        // The popup has to be gone before the next case opens its own, and the half second lets
        // its hide animation finish. The lookup after the loop confirms that none is left.
        popup->popup->hide();
        World::get().stepSeconds(0.5f);
    }
    // Day 7 collected; the video after it finds no day 8 to take.
    DailyRewardController* popup = engine::Scenes::findObjectOfType<DailyRewardController>();
    EXPECT_EQ(popup, nullptr);
    nextDays(1);
    // The last case finished the run, so the index is set back to the last day to press the video
    // button after it.
    DailyRewardPref::setDayID(6);
    popup = open();
    popup->CollectButton();
    const Stocks before = Stocks::now();
    watchVideo(popup);
    EXPECT_EQ(Stocks::now() - before, (Stocks{0, 0, 0, 0, 0}));
    // The index moves on even when there is nothing to grant: from 6, one step for the collect and
    // one for the video make 8.
    EXPECT_EQ(stored(), 8);
    for (int day = 0; day < 3; ++day) {
        nextDays(1);
        EXPECT_FALSE(DailyRewardController::isAvailable()) << "never offered again";
    }
}

TEST_F(DailyRewardTest, AnUnwatchedVideoGrantsNothingAndLeavesThePopupOpen) {
    auto* stand = dynamic_cast<AdsStandIn*>(&engine::services::ads());
    ASSERT_NE(stand, nullptr);
    stand->setOutcome(AdsStandIn::Outcome::Closed);
    DailyRewardController* popup = open();
    popup->CollectButton();
    const Stocks before = Stocks::now();
    watchVideo(popup);
    EXPECT_EQ(Stocks::now() - before, (Stocks{0, 0, 0, 0, 0}));
    // Just the collect moved the index from 0 to 1; a rewarded video would have made it 2.
    EXPECT_EQ(stored(), 1);
    ASSERT_EQ(engine::Scenes::findObjectOfType<DailyRewardController>(), popup) << "still open";
    EXPECT_FALSE(popup->isFreeBought);
}

TEST_F(DailyRewardTest, TheLabelCountsToLocalMidnight) {
    struct Case {
        int hour, minute, second;
        const char* shown;
    };
    // At exactly midnight a full day is left, so the label reads 24:00:00 and not 0:00:00. Minutes
    // and seconds take two digits, hours as many as they need.
    for (const Case& c : {Case{16, 54, 51, "7:05:09"}, Case{23, 59, 59, "0:00:01"}, Case{0, 0, 0, "24:00:00"},
                          Case{12, 0, 0, "12:00:00"}}) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(
            TimeToDayEndController::timeToMidnight(Clock::ticksFromDate(2026, 12, 27, c.hour, c.minute, c.second)),
            c.shown);
    }
    // Half a second after 16:54:51 there are 7:05:08.5 left, and the fraction is dropped.
    EXPECT_EQ(TimeToDayEndController::timeToMidnight(Clock::ticksFromDate(2026, 12, 27, 16, 54, 51) +
                                                     Clock::TicksPerSecond / 2),
              "7:05:08")
        << "a part second left is not rounded up";
    // The popup's own label, redrawn once a second.
    DailyRewardController* popup = open();
    auto* label = popup->getComponentInChildren<TimeToDayEndController>(true);
    ASSERT_NE(label, nullptr);
    engine::Text* text = label->getComponentInChildren<engine::Text>(true);
    EXPECT_EQ(text->text, "7:05:09");
    // Stepping the world does not move the fixed clock, so the minute is added by hand and the 1.1
    // s step merely lets the once-a-second redraw happen. That is why the label shows exactly one
    // minute less, 7:04:09.
    Clock::advance(60 * Clock::TicksPerSecond);
    World::get().stepSeconds(1.1f);
    EXPECT_EQ(text->text, "7:04:09");
}

} // namespace
