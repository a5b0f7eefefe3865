// The offers on the authored start screen: with the offer order the outside service stored, the
// start screen's spare popup turn opens the free video benefit, whose first video pays 200 coins
// and moves it to its second step; and every offer popup the start screen can reach is authored
// so that it loads strictly and draws its texts.
#include "support/play_screen.h"
#include "support/play_test.h"

#include "foundation/utilities/uni_go_func.h"
#include "platform/core/clock.h"
#include "platform/render/render_module.h"
#include "platform/services/service_overlay.h"
#include "platform/store/preference_store.h"
#include "shop/buy_armor_notification_controller.h"
#include "shop/character_free_trial_controller.h"
#include "shop/free_video_benefit_controller.h"
#include "shop/start_screen_notification_controller.h"
#include "shop/video_reward_controller.h"
#include "wallet/game_pref.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using namespace engine;
using namespace testsupport;

// Fixture for the offer tests. tap, label and shown address objects by scene path, so pathOf turns
// a controller found by type into something they can use.
class OfferPopupsPlay : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        render::setDrawEveryFrame(false);
        // Strict loading is switched on before a test loads its first scene or popup, so those
        // loads already come under it.
        Resources::setStrict(true);
        // Today's daily reward is collected, so the start screen's turn goes to the offers.
        PreferenceStore::setInt("todayRewardDayID", 1);
        // The key is the current day's own text, taken from the clock because a fixed date would
        // match on one day alone.
        PreferenceStore::setInt(Clock::todayText(), 1);
    }
    // Does nothing unless VC_KEEP_SCREENSHOTS names a directory; with it set, the name
    // character_offer is written there as character_offer.png.
    static void keepScreenshot(const std::string& name) {
        if (const char* keep = std::getenv("VC_KEEP_SCREENSHOTS"))
            render::saveScreenshot(std::filesystem::path(keep) / (name + ".png"));
    }
    /// The path of a popup made on the start screen, from its scene root.
    static std::string pathOf(Component* c) {
        // Grows from the leaf upwards: for C under B under A it becomes /C, /B/C, then /A/B/C, and
        // the final substr drops the leading slash. The component must not be null.
        std::string path;
        for (GameObject* go = c->gameObject(); go; go = go->parent()) path = "/" + go->name() + path;
        return path.substr(1);
    }
    // Walks the entries instead of comparing a count, so a failure prints the message of the error
    // that was logged.
    static void expectNoErrors(const LogCapture& log) {
        for (const LogEntry& e : log.entries()) EXPECT_NE(e.level, LogLevel::Error) << e.message;
    }
};

TEST_F(OfferPopupsPlay, TheStartScreensTurnOpensTheFreeVideoBenefitAndItsFirstVideoPays) {
    // Stored before a scene loads, so the start screen finds the order in place. The front entry,
    // 3, is the one expected to open as the free video benefit.
    StartScreenNotificationController::SetNotificationQueue({3, 0, 5});
    LogCapture log;
    // Enters through Splash and waits for the change to StartScene, so the path a player takes at
    // launch is covered by the log check too.
    ASSERT_TRUE(Scenes::loadNow("Splash"));
    ASSERT_TRUE(stepUntil([] { return Scenes::activeName() == "StartScene"; }, 4));
    ASSERT_TRUE(stepUntil([] { return Scenes::findObjectOfType<FreeVideoBenefitController>() != nullptr; }, 1))
        << "the rotator opened the first offer of the stored order";
    step(30); // it pops in
    // Taken from the live object, so the test does not fix the popup's parent or instance name.
    // Being a plain string, it outlives the popup.
    const std::string popup = pathOf(Scenes::findObjectOfType<FreeVideoBenefitController>());
    EXPECT_TRUE(shown(popup + "/Panel/Content1"));
    EXPECT_FALSE(shown(popup + "/Panel/Content2"));
    EXPECT_EQ(label(popup + "/Panel/Content1/Reward"), "+200");
    keepScreenshot("free_video_benefit_step1");

    const int64_t coins = GamePref::getCoin();
    tap(popup + "/Panel/Content1/WatchButton");
    EXPECT_TRUE(services::ServiceOverlay::current().visible) << "the video plays";
    // Waits for the balance itself. The comparison is exact, so a payment of another amount runs
    // into the time limit and fails.
    ASSERT_TRUE(stepUntil([&] { return GamePref::getCoin() == coins + 200; }, 8)) << "the watched video pays";
    EXPECT_FALSE(services::ServiceOverlay::current().visible);
    // The stored balance is checked first because it changes at once, while the label needs these
    // frames to catch up.
    step(60); // the counter counts up
    EXPECT_EQ(label("Canvas/CoinPanel/Value"), std::to_string(coins + 200));
    EXPECT_TRUE(shown(popup + "/Panel/Content2")) << "the second step: diamonds";
    EXPECT_EQ(label(popup + "/Panel/Content2/Reward"), "+20");
    EXPECT_EQ(FreeVideoBenefitController::GetFreeVideoBenefitCount(), 1);
    keepScreenshot("free_video_benefit_step2");

    tap(popup + "/Panel/CloseButton");
    step(30);
    EXPECT_EQ(Scenes::findObjectOfType<FreeVideoBenefitController>(), nullptr) << "closed and gone";
    expectNoErrors(log);
}

TEST_F(OfferPopupsPlay, TheOfferPopupsLoadStrictlyAndShowTheirCharacterOrBundle) {
    ASSERT_TRUE(Scenes::loadNow("StartScene"));
    step(3);
    LogCapture log;
    // The check in the loop is not fatal, so one popup that fails to load is reported by name and
    // the rest are still tried. Nothing is instantiated here; the popups opened further down cover
    // the drawn texts.
    for (const char* name : {"VideoReward",
                             "VideoReward_T",
                             "Free Video Benefit",
                             "SalePopup",
                             "Duplicate Coin Notification",
                             "Buy Armor Notification",
                             "Character Free Trial",
                             "PackWeaponTenis",
                             "PackWeaponSpear",
                             "PackWeaponKnife",
                             "PackWeaponAxe",
                             "PackWeaponGrenade",
                             "PackWeaponMagicCard",
                             "PackWeaponBottle",
                             "PackWeaponShovel",
                             "PackWeaponBrick",
                             "Pack10HealthItem",
                             "Pack15HealthItem",
                             "Pack15SuperDamageItem",
                             "Pack15ShieldItem",
                             "Pack15FreezeItem",
                             "PackCoinItem"})
        EXPECT_TRUE(Resources::load<GameObject>(name)) << name;
    expectNoErrors(log);

    // As a video item picked up in play opens it after its video.
    auto* reward = UniGOFunc::InstantiatePopupAdsSize<VideoRewardController>("VideoReward_T");
    ASSERT_NE(reward, nullptr);
    // Must come before numberOfCoin is read: label and payment are compared with the popup's own
    // amount, not with a fixed number.
    reward->UpdateContent();
    step(30);
    EXPECT_EQ(label(pathOf(reward) + "/Panel/Coin/Number"), std::to_string(reward->numberOfCoin));
    keepScreenshot("video_reward");
    const int64_t coins = GamePref::getCoin();
    // Copied before the tap, since collecting closes the popup and its fields must not be read
    // after it is destroyed.
    const int paid = reward->numberOfCoin;
    tap(pathOf(reward) + "/Panel/CollectButton");
    EXPECT_EQ(GamePref::getCoin(), coins + paid);
    // A raw pointer cannot tell that its object is gone; the Ref turns false. It is made right
    // after the tap, while the popup is still closing.
    Ref<VideoRewardController> collected(reward);
    step(30);
    EXPECT_FALSE(collected) << "collected, closed and gone";

    BuyArmorNotificationController* offer = BuyArmorNotificationController::open(2);
    ASSERT_NE(offer, nullptr);
    step(30);
    EXPECT_EQ(label(pathOf(offer) + "/Panel/Description"), "Unlock Capped Ace!");
    EXPECT_TRUE(shown(pathOf(offer) + "/Panel/VideoButton"));
    keepScreenshot("character_offer");
    tap(pathOf(offer) + "/Panel/CloseButton");
    step(30);

    CharacterFreeTrialController* trial = CharacterFreeTrialController::ShowNotification();
    ASSERT_NE(trial, nullptr);
    step(30);
    // The expected text is built from the armor the popup holds, so the check fits whichever
    // character it offers.
    EXPECT_EQ(label(pathOf(trial) + "/Panel/Description"), "Try " + trial->Armor.name + " free for one game");
    keepScreenshot("character_free_trial");
}

} // namespace
