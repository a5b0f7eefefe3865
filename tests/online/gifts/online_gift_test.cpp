// The online gifts over a day on a test clock: the authored popup's slots and buttons as the
// waits pass, collects and the video gift, the day's end and the next day; the gift button's
// countdown and ready mark.
#include "support/game_setup.h"

#include "foundation/ads/show_admob.h"
#include "foundation/facade/global_function.h"
#include "modes/countdown_controller.h"
#include "online/online_gift_button_controller.h"
#include "online/online_gift_controller.h"
#include "online/online_gift_pref.h"
#include "platform/assets/resources.h"
#include "platform/core/clock.h"
#include "platform/core/core.h"
#include "platform/core/project_settings.h"
#include "platform/services/ads_stand_in.h"
#include "platform/services/services.h"
#include "platform/store/preference_store.h"
#include "wallet/game_pref.h"
#include "wallet/item_pref.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using engine::GameObject;
using engine::PreferenceStore;
using engine::World;
using engine::services::AdsStandIn;

namespace {

constexpr const char* kSettings = R"({"services": {"ads": {"appId": "app", "interstitialUnit": "inter",
                                                         "rewardedVideoUnit": "video"}},
                                     "secrets": {"balanceCipherKey": "0123456789abcdef"}})";

class OnlineGifts : public testing::Test {
protected:
    void SetUp() override {
        testsupport::installGameOnce();
        World::get().reset();
        auto ads = std::make_unique<AdsStandIn>();
        ads->setLoadSeconds(0.2);
        ads->setVideoSeconds(0.5);
        stand = ads.get();
        engine::services::setAds(std::move(ads));
        PreferenceStore::close();
        PreferenceStore::deleteAll();
        ASSERT_TRUE(engine::ProjectSettings::loadText(kSettings));
        GlobalFunction::resetForTests();
        engine::Clock::setFixedNow(engine::Clock::ticksFromDate(2026, 3, 14, 9, 0));
        testsupport::makeReferenceCanvas();
        GameObject::create("Ads")->addComponent<ShowAdmob>();
    }
    void TearDown() override {
        engine::Clock::useRealClock();
        World::get().reset();
        engine::ProjectSettings::loadText("{}");
    }
    /// Real seconds pass, most of them in one long frame between short ones (a new countdown
    /// skips its first frames).
    static void pass(float seconds) {
        World::get().stepFrames(3, 1 / 60.f);
        World::get().step(seconds - 0.1f);
        World::get().stepFrames(3, 1 / 60.f);
    }
    static bool shown(const engine::Ref<engine::Transform>& t) { return t && t->gameObject()->activeSelf(); }

    /// What a slot shows: "tick", "tick dim", "count <label>" or "wait <label> dim".
    static std::string slot(OnlineGiftController* popup, int k) {
        OnlineGiftItemController* item = popup->items[static_cast<size_t>(k)].get();
        const bool dim = item->canvasGroup->alpha < 1.0f;
        std::string s;
        if (shown(item->tick)) s = "tick";
        else if (item->time->gameObject()->getComponent<CountdownController>()) s = "count " + item->time->text;
        else s = "wait " + item->time->text;
        return dim ? s + " dim" : s;
    }

    AdsStandIn* stand = nullptr;
};

TEST_F(OnlineGifts, ADayOfGiftsCollectedOnTheClockAndByVideo) {
    World::get().step(599.0f);
    OnlineGiftController::show();
    OnlineGiftController* popup = OnlineGiftController::onlineGiftController.get();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->items.size(), 6u);
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_EQ(slot(popup, 0), "count 00:01");
    EXPECT_EQ(slot(popup, 1), "wait 10:00 dim");
    EXPECT_FALSE(shown(popup->collectButton));

    pass(1.1f); // past 600 s, with the frames the new countdown skipped: its end redraws
    EXPECT_EQ(slot(popup, 0), "tick");
    EXPECT_TRUE(shown(popup->collectButton));
    EXPECT_FALSE(shown(popup->freeCollectButton));

    const int64_t coins = GamePref::getCoin();
    popup->CollectButton();
    EXPECT_EQ(GamePref::getCoin(), coins + 100);
    EXPECT_EQ(slot(popup, 0), "tick dim");
    EXPECT_EQ(slot(popup, 1), "count 10:00");
    EXPECT_FALSE(shown(popup->collectButton));
    EXPECT_TRUE(shown(popup->freeCollectButton)) << "the next gift at once for a video";

    popup->CollectButton(); // not ready: a redraw only, and the video button goes with it
    EXPECT_EQ(GamePref::getCoin(), coins + 100);
    EXPECT_FALSE(shown(popup->freeCollectButton));

    stand->setOutcome(AdsStandIn::Outcome::Failed);
    popup->FreeCollectButton();
    pass(1.0f);
    EXPECT_EQ(GamePref::getCoin(), coins + 100) << "a failed video grants nothing";
    pass(1.0f); // the next video loads

    stand->setOutcome(AdsStandIn::Outcome::Rewarded);
    popup->FreeCollectButton();
    pass(1.0f);
    EXPECT_EQ(GamePref::getCoin(), coins + 300);
    EXPECT_EQ(OnlineGiftPref::getGiftID(), 2);
    EXPECT_NEAR(OnlineGiftPref::getOnlineGiftTime(), 0.0f, 0.2f) << "the wait starts again";
    EXPECT_EQ(slot(popup, 2), "count 10:00");

    // The other four on the clock: freeze, shield, health, coins.
    const int freeze = ItemPref::getFreezeItem(), shield = ItemPref::getShieldItem(),
              health = ItemPref::getHealthItem();
    for (int k = 2; k < 6; ++k) {
        pass(600.0f);
        popup->CollectButton();
    }
    EXPECT_EQ(ItemPref::getFreezeItem(), freeze + 2);
    EXPECT_EQ(ItemPref::getShieldItem(), shield + 2);
    EXPECT_EQ(ItemPref::getHealthItem(), health + 2);
    EXPECT_EQ(GamePref::getCoin(), coins + 800);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(slot(popup, k), "tick") << k;
    EXPECT_FALSE(shown(popup->collectButton));
    EXPECT_FALSE(shown(popup->freeCollectButton));
    pass(600.0f);
    popup->CollectButton();
    EXPECT_EQ(GamePref::getCoin(), coins + 800) << "six a day";

    // Midnight: gift 0 again, on the clock that ran since the last collect.
    engine::Clock::advance(engine::Clock::TicksPerDay);
    popup->UpdateUI();
    World::get().stepFrames(1, 1 / 60.f); // the old countdowns go at the frame's end
    EXPECT_EQ(slot(popup, 0), "tick");
    EXPECT_TRUE(shown(popup->collectButton));
    EXPECT_EQ(slot(popup, 1), "wait 10:00 dim");
}

TEST_F(OnlineGifts, TheGiftButtonCountsDownThenShowsItsMark) {
    engine::Ref<engine::GameObject> loaded = engine::Resources::load<GameObject>("Online/Gift Button");
    ASSERT_TRUE(loaded);
    auto* button = engine::instantiate(loaded->getComponent<OnlineGiftButtonController>(),
                                       engine::Scenes::find("Canvas"), false);
    pass(0.1f);
    auto countdownShown = [&] { return button->countdown && button->countdown->gameObject()->activeSelf(); };
    EXPECT_TRUE(countdownShown());
    EXPECT_FALSE(shown(button->mark));
    EXPECT_FALSE(shown(engine::Ref<engine::Transform>(button->countdownPrefab->transform())))
        << "the template stays hidden";

    pass(600.0f); // the countdown ends and the button redraws with the mark
    EXPECT_FALSE(countdownShown());
    EXPECT_TRUE(shown(button->mark));

    // Every gift of the day taken: neither.
    PreferenceStore::setInt(OnlineGiftPref::onlineGiftKey, 6);
    button->UpdateUI();
    pass(0.1f);
    EXPECT_FALSE(countdownShown());
    EXPECT_FALSE(shown(button->mark));
    EXPECT_EQ(button->gameObject()->getComponentsInChildren<CountdownController>(true).size(), 1u)
        << "only the hidden template is left";
}

} // namespace
