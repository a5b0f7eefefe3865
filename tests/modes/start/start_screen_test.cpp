// The start screen's free item gift for a rewarded video, and the shop window it reopens when a
// trial asked for it.
#include "support/game_setup.h"

#include "foundation/ads/show_admob.h"
#include "foundation/facade/global_function.h"
#include "modes/start_scene_controller.h"
#include "platform/assets/resources.h"
#include "platform/core/core.h"
#include "platform/core/log.h"
#include "platform/core/project_settings.h"
#include "platform/services/ads_stand_in.h"
#include "platform/services/services.h"
#include "platform/store/preference_store.h"
#include "platform/ui/text.h"
#include "shop/shop_coin_controller.h"
#include "wallet/coin_controller.h"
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

// Loaded before each test and replaced by an empty object afterwards, so these values do not reach
// other tests.
constexpr const char* kSettings = R"({"services": {"ads": {"appId": "app", "interstitialUnit": "inter",
                                                         "rewardedVideoUnit": "video"}},
                                     "secrets": {"balanceCipherKey": "0123456789abcdef"}})";

class StartScreenTest : public testing::Test {
protected:
    void SetUp() override {
        testsupport::installGameOnce();
        freshWorld();
        PreferenceStore::close(); // in memory, empty
        ASSERT_TRUE(engine::ProjectSettings::loadText(kSettings));
        GlobalFunction::resetForTests();
        StartSceneController::resetStatics();
    }
    /// A reset world with short ads (a reset puts the default stand-ins back).
    void freshWorld() {
        World::get().reset();
        auto ads = std::make_unique<AdsStandIn>();
        ads->setLoadSeconds(0.2);
        ads->setVideoSeconds(0.5);
        // A plain pointer kept for setting the outcome later; the services own the object after
        // the move. The next freshWorld call replaces it, so it must not be saved across one.
        stand = ads.get();
        engine::services::setAds(std::move(ads));
    }
    void TearDown() override {
        // The world goes first, so its objects are gone before the settings and static state they
        // may use are reset. The cache is cleared because the shop test registers its own
        // "ShopCoins" window.
        World::get().reset();
        engine::ProjectSettings::loadText("{}");
        GlobalFunction::resetForTests();
        StartSceneController::resetStatics();
        engine::Resources::clearCache();
    }
    /// The screen's controller alone: its creation-time calls run, its first frame is not taken.
    StartSceneController* makeScreen() {
        // Created only when missing, so several screens in one world share a single score text.
        if (!engine::Scenes::find("SinglePlayer/Score"))
            GameObject::create("Score", GameObject::create("SinglePlayer"))->addComponent<engine::Text>();
        // Since no frame has run on return, the caller can still set fields such as FreeGiftPanel
        // or step the first frame itself.
        GameObject* go = GameObject::create("StartSceneController");
        return go->addComponent<StartSceneController>();
    }
    static void waitSeconds(float s) { World::get().stepSeconds(s, 0.1f); }

    AdsStandIn* stand = nullptr;
};

TEST_F(StartScreenTest, TheGiftGrantsOnceForAWatchedVideoAndNothingOtherwise) {
    struct Case {
        const char* name;
        AdsStandIn::Outcome outcome;
        bool granted;
    };
    for (const Case& c : {Case{"watched", AdsStandIn::Outcome::Rewarded, true},
                          Case{"closed early", AdsStandIn::Outcome::Closed, false},
                          Case{"failed", AdsStandIn::Outcome::Failed, false}}) {
        SCOPED_TRACE(c.name);
        freshWorld();
        PreferenceStore::deleteAll();
        stand->setOutcome(c.outcome);
        GameObject::create("Ads")->addComponent<ShowAdmob>();
        // Loading takes 0.2 s, so 0.4 s leaves a margin before the gift asks for a video.
        waitSeconds(0.4f); // the first video loads
        StartSceneController* screen = makeScreen();
        GameObject* panel = GameObject::create("FreeGiftPanel");
        screen->FreeGiftPanel = panel;
        // Read after the screen is created, so anything its creation changes is not counted as
        // part of the gift.
        const int64_t coins = GamePref::getCoin();
        const int health = ItemPref::getHealthItem();
        const int superDamage = ItemPref::getSuperDamageItem();

        screen->GetFreeItemRewarded();
        // Longer than the 0.5 s video, so its result has arrived before the checks.
        waitSeconds(1.0f);
        const int add = c.granted ? 5 : 0;
        EXPECT_EQ(GamePref::getCoin(), coins + (c.granted ? 500 : 0));
        EXPECT_EQ(ItemPref::getSuperDamageItem(), superDamage + add);
        // With the store emptied, shield and freeze start at 1 each: a watched video makes them 6,
        // the other outcomes leave them at 1.
        EXPECT_EQ(ItemPref::getShieldItem(), 1 + add);
        EXPECT_EQ(ItemPref::getFreezeItem(), 1 + add);
        EXPECT_EQ(ItemPref::getHealthItem(), health) << "the health stock gets nothing";
        // The panel closes only when the gift is granted, so after a closed or failed video it is
        // still open.
        EXPECT_EQ(panel->activeSelf(), !c.granted);
        // Later videos are another caller's business: the gift is not paid again.
        waitSeconds(0.5f);
        // The second video has the same outcome but a callback that does nothing. If the gift's
        // callback were still registered, the watched case would end 1000 coins up instead of 500.
        GlobalFunction::itemVideoRewardAds({}, [](bool) {});
        waitSeconds(1.0f);
        EXPECT_EQ(GamePref::getCoin(), coins + (c.granted ? 500 : 0));
    }
}

TEST_F(StartScreenTest, ATrialsRequestReopensTheShopOnOneTabOnceAndClearsBothFlags) {
    // This window serves as the prefab from which the screen makes its shop. Its panels are added
    // first, because ownership then passes to the resource cache.
    auto window = GameObject::createDetached("ShopCoins", true);
    auto* shop = window->addComponent<ShopCoinController>();
    for (int i = 0; i < 5; ++i) {
        // The position in Panels is the tab number, so the order of creation matters for the
        // checks below.
        GameObject* panel = GameObject::create("Panel" + std::to_string(i), window.get(), true);
        shop->Panels.push_back(panel->transform());
    }
    engine::Resources::add<GameObject>("ShopCoins", std::move(window));
    GameObject* canvas = testsupport::makeReferenceCanvas();

    struct Case {
        bool weapon, armor;
        int shown; // the tab the window opens on, or -1
    };
    // The weapon request wins when both flags are set, giving tab 0. Armor alone gives tab 3, and
    // with neither flag no window opens.
    for (const Case& c : {Case{true, true, 0}, Case{false, true, 3}, Case{true, false, 0}, Case{false, false, -1}}) {
        SCOPED_TRACE(std::to_string(c.weapon) + std::to_string(c.armor));
        StartSceneController::showShopWeapon = c.weapon;
        StartSceneController::showShopArmor = c.armor;
        StartSceneController* screen = makeScreen();
        // The request is handled in the screen's first frame, which also clears both flags.
        World::get().stepFrames(1);
        EXPECT_FALSE(StartSceneController::showShopWeapon);
        EXPECT_FALSE(StartSceneController::showShopArmor);
        if (c.shown >= 0) {
            ASSERT_TRUE(screen->shopCoin);
            for (int i = 0; i < 5; ++i)
                EXPECT_EQ(screen->shopCoin->Panels[static_cast<size_t>(i)]->gameObject()->activeSelf(), i == c.shown)
                    << "one tab only: " << i;
            EXPECT_EQ(screen->shopCoin->transform()->parent(), canvas->transform());
        } else {
            EXPECT_FALSE(screen->shopCoin);
        }
        engine::destroy(screen->gameObject());
        // The window hangs under the canvas and not under the screen, so it has to be destroyed
        // separately. Otherwise the next case would begin with an old window.
        for (ShopCoinController* w : engine::Scenes::findObjectsOfType<ShopCoinController>())
            engine::destroy(w->gameObject());
        World::get().stepFrames(1);
    }

    // The screen's shop button opens the window through the coin counter, which keeps it.
    GameObject* counter = GameObject::create("CoinPanel", canvas, true);
    counter->addComponent<CoinController>();
    // Both flags are false after the loop, so this screen opens no window by itself and the count
    // below comes from the button alone.
    StartSceneController* screen = makeScreen();
    World::get().stepFrames(1);
    screen->shopCoinButton();
    // The second press has to reuse the window from the first, which is why exactly one is
    // expected.
    screen->shopCoinButton();
    EXPECT_EQ(engine::Scenes::findObjectsOfType<ShopCoinController>().size(), 1u);
}

} // namespace
