// The character offer (coins, diamonds or videos) and the free-trial offer.
#include "offer_fixture.h"

#include "shop/buy_armor_notification_controller.h"
#include "shop/character_free_trial_controller.h"
#include "shop/start_screen_notification_controller.h"
#include "wallet/game_pref.h"

#include <string>

namespace {

using engine::PreferenceStore;
using engine::services::AdsStandIn;

// Rows of the character table.
constexpr int kSanta = 1;  // 7500 coins
// The only row used here that can also be paid in videos, so it carries the video-button and
// video-progress checks; at 9000 coins it is dearer than kSanta, which the "dearest affordable"
// test relies on.
constexpr int kXCap = 2;   // 9000 coins or 20 videos
constexpr int kWitch = 3;  // 500 diamonds, no coin price
constexpr int kZombie = 7; // 1200 diamonds

// Reads the popups through their object tree, by child path, so the tests check what the player
// would see and not only the stored state.
class CharacterOfferTest : public offertest::OfferTest {
protected:
    void SetUp() override {
        OfferTest::SetUp();
        // A static count is not cleared with the preference store. Left at 1 by one test, it would
        // make the free trial unavailable in the next.
        CharacterFreeTrialController::TrialCount = 0;
    }
    // The path is relative to the popup's own object and must name an existing child that has a
    // Text; the result is not checked on the way.
    static std::string text(engine::Component* c, const char* path) {
        return c->gameObject()->findChild(path)->getComponent<engine::Text>()->text;
    }
    // Reads the child's own active flag, so a hidden parent would not show up here.
    static bool shown(engine::Component* c, const char* path) { return c->gameObject()->findChild(path)->activeSelf(); }
    /// The offer for row `index`, its first frame taken.
    BuyArmorNotificationController* offer(int index) {
        // EXPECT and not ASSERT, because a gtest ASSERT can't be used in a function that returns a
        // value. A caller that goes on to use the pointer can assert it again.
        BuyArmorNotificationController* view = BuyArmorNotificationController::open(index);
        EXPECT_NE(view, nullptr);
        wait(0.1f);
        return view;
    }
    static bool owned(int index) { return ShopArmorList::armors()[index].isHasBought(); }
};

TEST_F(CharacterOfferTest, TheOfferShowsTheWaysToPayTheCharacterHas) {
    struct Case {
        int index;
        int64_t coins;
        bool coinButton, videoButton;
        const char* title;
        const char* health;
    };
    // 7499 and 7500 coins sit on either side of Santa's price, so having exactly the price counts
    // as affordable. The Witch row holds 900000 coins and still reads "Unlock", because without a
    // coin price no balance makes her affordable.
    for (const Case& c : {Case{kSanta, 7499, true, false, "Unlock Winter Gifter!", "110"},
                          Case{kSanta, 7500, true, false, "You can afford Winter Gifter now!", "110"},
                          Case{kXCap, 0, true, true, "Unlock Capped Ace!", "112"},
                          Case{kWitch, 900000, false, false, "Unlock Witch!", "115"}}) {
        SCOPED_TRACE(c.index);
        // Adding the difference sets the balance exactly, whatever the row before left: from 7500
        // to the X-Cap row's 0 it adds -7500.
        GamePref::addCoin(c.coins - GamePref::getCoin());
        BuyArmorNotificationController* view = offer(c.index);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(text(view, "Panel/Description"), c.title);
        EXPECT_EQ(shown(view, "Panel/CoinButton"), c.coinButton);
        // In these rows the diamond button stands in for the coin button: exactly one of the two
        // is shown.
        EXPECT_EQ(shown(view, "Panel/DiamondButton"), !c.coinButton);
        EXPECT_EQ(shown(view, "Panel/VideoButton"), c.videoButton);
        EXPECT_EQ(text(view, "Panel/Health/Value"), c.health);
    }
}

TEST_F(CharacterOfferTest, CoinsAndDiamondsBuyOnceAndARefusalChangesNothing) {
    // 500 short of the 7500 price, so the first press must be refused with the balance untouched.
    GamePref::addCoin(7000 - GamePref::getCoin());
    BuyArmorNotificationController* view = offer(kSanta);
    view->BuyCoin();
    EXPECT_EQ(GamePref::getCoin(), 7000) << "refused";
    EXPECT_FALSE(owned(kSanta));
    EXPECT_TRUE(view->gameObject()->activeSelf()) << "the offer stays open";

    // 7000 + 1000 = 8000, and the price of 7500 leaves the 500 checked below. The same popup is
    // pressed again, so a refusal must not use it up.
    GamePref::addCoin(1000);
    view->BuyCoin();
    EXPECT_EQ(GamePref::getCoin(), 500);
    EXPECT_TRUE(owned(kSanta));
    EXPECT_EQ(ShopArmorList::getCurrentArmor().index, kSanta) << "equipped";
    view->BuyCoin();
    view->BuyDiamond();
    EXPECT_EQ(GamePref::getCoin(), 500) << "once granted, the buttons do nothing";

    // One diamond short of 1200. The single diamond added later makes the exact price, and the
    // balance of 0 at the end shows that the whole price was taken.
    GamePref::addDiamond(1199);
    BuyArmorNotificationController* zombie = offer(kZombie);
    zombie->BuyDiamond();
    EXPECT_FALSE(owned(kZombie));
    GamePref::addDiamond(1);
    zombie->BuyDiamond();
    EXPECT_TRUE(owned(kZombie));
    EXPECT_EQ(GamePref::getDiamond(), 0);
}

TEST_F(CharacterOfferTest, TheVideoThatReachesTheNumberNeededUnlocks) {
    videosEnd(AdsStandIn::Outcome::Rewarded);
    // Starts two videos short of 20, so the first one must only move the progress to 19 and the
    // second must unlock.
    ShopArmorList::armors()[kXCap].pref().addAds(18);
    BuyArmorNotificationController* view = offer(kXCap);
    EXPECT_EQ(text(view, "Panel/VideoButton/Progress"), "(<color=#FFDD18>18</color>/20)");
    view->BuyVideoAds();
    // Longer than the 0.1 s load and 0.2 s video that videosEnd sets, so the reward has arrived
    // before the checks.
    wait(0.5f);
    EXPECT_FALSE(owned(kXCap));
    EXPECT_EQ(text(view, "Panel/VideoButton/Progress"), "(<color=#FFDD18>19</color>/20)");
    view->BuyVideoAds();
    wait(0.5f);
    EXPECT_TRUE(owned(kXCap)) << "20 of 20 videos";
}

TEST_F(CharacterOfferTest, EveryFifthAffordabilityTestOffersTheDearestAffordableCharacter) {
    // With no coins at all the first call can offer nothing, which separates counting a call from
    // showing an offer.
    GamePref::addCoin(-GamePref::getCoin());
    BuyArmorNotificationController::ShowEnoughCoinNotification();
    EXPECT_EQ(PreferenceStore::getInt("ArmorNotificationCount"), 1) << "counted with nothing affordable";
    GamePref::addCoin(10000); // Santa (7500) and X-Cap (9000)
    // Calls two to four, now with enough coins for two characters: they must only raise the count,
    // so the popup on the fifth call comes from the count and not from the new balance.
    for (int i = 2; i <= 4; ++i) BuyArmorNotificationController::ShowEnoughCoinNotification();
    EXPECT_EQ(engine::Scenes::findObjectOfType<BuyArmorNotificationController>(), nullptr);
    BuyArmorNotificationController::ShowEnoughCoinNotification();
    auto* view = engine::Scenes::findObjectOfType<BuyArmorNotificationController>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Armor.index, kXCap);
    // Showing the offer sets the count back, so the next round of calls counts from 0 again.
    EXPECT_EQ(PreferenceStore::getInt("ArmorNotificationCount"), 0);
}

TEST_F(CharacterOfferTest, AFreeTrialLendsTheCharacterForOneGameOncePerRun) {
    videosEnd(AdsStandIn::Outcome::Rewarded);
    EXPECT_EQ(CharacterFreeTrialController::getNotificationCount(), 10);
    CharacterFreeTrialController* trial = CharacterFreeTrialController::ShowNotification();
    ASSERT_NE(trial, nullptr);
    // The test does not fix which character is chosen; it keeps the index and compares everything
    // after the video with it.
    const int lent = trial->Armor.index;
    EXPECT_FALSE(owned(lent));
    wait(0.1f);
    EXPECT_EQ(text(trial, "Panel/Description"), "Try " + trial->Armor.name + " free for one game");
    trial->ButtonClicked();
    wait(0.5f);
    // Holds the row index of the lent character. Ownership is kept apart from it, so the character
    // stays unowned while the trial is set.
    EXPECT_EQ(ShopArmorList::getWeaponTrial(), lent);
    EXPECT_FALSE(owned(lent)) << "lent, not given";
    EXPECT_EQ(CharacterFreeTrialController::getNotificationCount(), 0);
    EXPECT_FALSE(CharacterFreeTrialController::isNotificationAvailable());
}

TEST_F(CharacterOfferTest, WithEveryCharacterOwnedNothingIsOffered) {
    ownAllCharacters();
    EXPECT_EQ(BuyArmorNotificationController::GetNotificationLength(), 0);
    EXPECT_EQ(CharacterFreeTrialController::getNotificationCount(), 0);
    EXPECT_FALSE(BuyArmorNotificationController::IsNotificationAvailable());
    // Both ways of opening the offer are tried, as each has to cope with an empty choice on its
    // own.
    BuyArmorNotificationController::ShowSaleNotification();
    BuyArmorNotificationController::ShowNotification();
    EXPECT_EQ(engine::Scenes::findObjectOfType<BuyArmorNotificationController>(), nullptr);
    // Unlike the armour offer, this popup opens even though its count is 0, and falls back to the
    // last row. Whether there is anything to try is told by the count, not by a null result.
    CharacterFreeTrialController* trial = CharacterFreeTrialController::ShowNotification();
    ASSERT_NE(trial, nullptr);
    EXPECT_EQ(trial->Armor.index, static_cast<int>(ShopArmorList::armors().size()) - 1) << "the last row";
}

} // namespace
