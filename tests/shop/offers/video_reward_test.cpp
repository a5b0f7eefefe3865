// The video reward bundles and the free video benefit's three daily steps.
#include "offer_fixture.h"

#include "platform/core/random.h"
#include "shop/free_video_benefit_controller.h"
#include "shop/video_reward_controller.h"
#include "wallet/game_pref.h"
#include "wallet/item_pref.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using engine::PreferenceStore;
using engine::services::AdsStandIn;

// The popup is built in code, so its list of item kinds is filled by hand. The four names match
// the stocks that setStocks sets and stockOf reads.
class VideoRewardTest : public offertest::OfferTest {
protected:
    VideoRewardController* popup() {
        auto* c = engine::GameObject::create("VideoReward", canvas)->addComponent<VideoRewardController>();
        // The order is the same as that of setStocks' arguments and of the stocks array in the
        // bundle test.
        for (const char* name : {"health", "super damage", "shield", "freeze"}) c->itemsInfo.push_back(kind(name));
        return c;
    }
    static VideoRewardController::ItemInfo kind(const char* name) {
        VideoRewardController::ItemInfo info;
        info.name = name;
        return info;
    }
    static void setStocks(int health, int superDamage, int shield, int freeze) {
        // The stocks are changed by adding, so the difference to the present stock is passed:
        // going from 7 to 0 adds -7.
        ItemPref::addHealthItem(health - ItemPref::getHealthItem());
        ItemPref::addSuperDamageItem(superDamage - ItemPref::getSuperDamageItem());
        ItemPref::addShieldItem(shield - ItemPref::getShieldItem());
        ItemPref::addFreezeItem(freeze - ItemPref::getFreezeItem());
    }
};

TEST_F(VideoRewardTest, SharesTurnIntoOneToThreePiecesAndOneOrTwoHundredCoins) {
    // The piece steps fall at 0.999 / 2.999 = 0.3331 and 1.999 / 2.999 = 0.6666, the coin step at
    // 0.999 / 1.999 = 0.49975. So 0.333 gives 1 piece and 0.334 gives 2, while 0.4997 gives 100
    // coins and 0.5 gives 200. A share above 1, such as 1.7, stays at the top values.
    struct Case {
        float share;
        int pieces, coins;
    };
    // Just below and above each step: 0.999 / 2.999 and 1.999 / 2.999 for pieces, 0.999 / 1.999 for coins.
    for (const Case& c :
         {Case{0.0f, 1, 100}, Case{0.333f, 1, 100}, Case{0.334f, 2, 100}, Case{0.4997f, 2, 100}, Case{0.5f, 2, 200},
          Case{0.666f, 2, 200}, Case{0.667f, 3, 200}, Case{1.0f, 3, 200}, Case{1.7f, 3, 200}}) {
        SCOPED_TRACE(c.share);
        EXPECT_EQ(VideoRewardController::piecesFor(c.share), c.pieces);
        EXPECT_EQ(VideoRewardController::coinsFor(c.share), c.coins);
    }
}

TEST_F(VideoRewardTest, BundlesPreferTheKindsHeldFewerThanFiveTimes) {
    struct Case {
        const char* name;
        int stocks[4];
        std::set<std::string> pairs; // the kinds the pair may hold
        bool bothKinds;              // the pair is always exactly these two
    };
    // In the first row 2 and 0 are low and 7 and 9 are not, so the pair is fixed. A single low
    // kind can't fill a pair of different kinds, so the draw widens to all four. With all four low
    // the low kinds are the full set anyway.
    const std::vector<Case> cases = {
        {"two low stocks: always those two", {7, 2, 9, 0}, {"super damage", "freeze"}, true},
        {"one low stock: drawn from all four", {7, 2, 9, 8}, {"health", "super damage", "shield", "freeze"}, false},
        {"all low: drawn from all four", {0, 0, 0, 0}, {"health", "super damage", "shield", "freeze"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Nothing is collected during the rolls, so the stocks stay as set here for all 200 of
        // them.
        setStocks(c.stocks[0], c.stocks[1], c.stocks[2], c.stocks[3]);
        VideoRewardController* reward = popup();
        std::map<std::string, int> seen;
        std::set<int> pieces, coins;
        // A fixed seed for each roll makes the draws repeatable: the checks that every kind and
        // amount turns up give the same result in each run.
        for (uint32_t seed = 1; seed <= 200; ++seed) {
            engine::Random::seed(seed);
            // Every call replaces the bundle; if it added to the old one, the size would pass 2 on
            // the second roll.
            reward->UpdateContent();
            ASSERT_EQ(reward->items.size(), 2u);
            EXPECT_NE(reward->items[0].name, reward->items[1].name);
            for (const auto& item : reward->items) {
                EXPECT_TRUE(c.pairs.count(item.name)) << item.name;
                ++seen[item.name];
                pieces.insert(item.collectNumber);
            }
            coins.insert(reward->numberOfCoin);
        }
        // Each name was already checked to be an allowed one, so equal sizes mean that the two
        // sets are the same.
        EXPECT_EQ(seen.size(), c.pairs.size()) << "every allowed kind comes up";
        if (c.bothKinds) {
            // The two names of a pair differ, so a kind is counted at most once per roll, and 200
            // means it was in every bundle.
            for (const auto& [name, n] : seen) EXPECT_EQ(n, 200) << name;
        }
        EXPECT_EQ(pieces, (std::set<int>{1, 2, 3}));
        EXPECT_EQ(coins, (std::set<int>{100, 200}));
    }
}

TEST_F(VideoRewardTest, CollectingPaysTheRolledBundleOnce) {
    // One of each, so a rolled kind ends at 1 plus its pieces, and the four stocks together at 4
    // plus all the pieces.
    setStocks(1, 1, 1, 1);
    VideoRewardController* reward = popup();
    engine::Random::seed(7);
    reward->UpdateContent();
    // A copy, taken now because collecting empties the popup's own list.
    const auto rolled = reward->items;
    const int coins = reward->numberOfCoin;
    const int64_t balance = GamePref::getCoin();

    reward->collectButton();
    EXPECT_EQ(GamePref::getCoin(), balance + coins);
    int added = 0;
    for (const auto& item : rolled) {
        EXPECT_EQ(VideoRewardController::stockOf(item.name), 1 + item.collectNumber) << item.name;
        added += item.collectNumber;
    }
    // Checking the rolled kinds alone would miss a piece paid into one of the other two; the total
    // would then be too high.
    EXPECT_EQ(ItemPref::getHealthItem() + ItemPref::getSuperDamageItem() + ItemPref::getShieldItem() +
                  ItemPref::getFreezeItem(),
              4 + added)
        << "only the two rolled kinds grow";
    // The emptied bundle is what makes the second collect worth nothing.
    EXPECT_TRUE(reward->items.empty());
    EXPECT_EQ(reward->numberOfCoin, 0);

    reward->collectButton();
    EXPECT_EQ(GamePref::getCoin(), balance + coins) << "a second collect pays nothing";
}

TEST_F(VideoRewardTest, FewerThanTwoKindsRollNothing) {
    auto* reward = engine::GameObject::create("VideoReward", canvas)->addComponent<VideoRewardController>();
    // One kind can't make a pair. The roll logs an error and leaves no bundle, so collecting must
    // leave the first-run coins as they are.
    reward->itemsInfo.push_back(kind("health"));
    engine::LogCapture log;
    reward->UpdateContent();
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "at least two"));
    reward->collectButton();
    EXPECT_EQ(GamePref::getCoin(), GamePref::kFirstRunCoins);
}

TEST_F(VideoRewardTest, TheFreeVideoBenefitPaysThreeStepsADayAndStartsAgainTomorrow) {
    videosEnd(AdsStandIn::Outcome::Rewarded);
    ASSERT_TRUE(FreeVideoBenefitController::isAvailable());
    FreeVideoBenefitController* benefit = FreeVideoBenefitController::ShowNotification();
    ASSERT_NE(benefit, nullptr);
    // The popup destroys itself after the third step, so the test follows it through a Ref and can
    // ask at the end whether it is gone.
    engine::Ref<FreeVideoBenefitController> view(benefit);
    wait(0.1f);
    // Gives the step from 0, while the children are numbered from 1: Panel/Content2 active gives
    // 1. With no step shown it gives -1.
    auto shownStep = [&] {
        for (int i = 0; i < 3; ++i)
            if (view->gameObject()->findChild("Panel/Content" + std::to_string(i + 1))->activeSelf()) return i;
        return -1;
    };
    EXPECT_EQ(shownStep(), 0);
    // The second step's label announces the 20 diamonds that Button2Clicked pays further down.
    EXPECT_EQ(view->gameObject()->findChild("Panel/Content2/Reward")->getComponent<engine::Text>()->text, "+20");

    const int64_t coins = GamePref::getCoin();
    view->Button1Clicked();
    // The reward comes when the video ends, not with the click, so time has to pass before the
    // balance is read.
    wait(0.5f);
    EXPECT_EQ(GamePref::getCoin(), coins + 200);
    EXPECT_EQ(FreeVideoBenefitController::GetFreeVideoBenefitCount(), 1);
    EXPECT_EQ(shownStep(), 1);
    // The count is set to the step, not raised: the first step again pays again, no further.
    view->Button1Clicked();
    wait(0.5f);
    // 200 for each of the two first steps; the count stays at 1 because the step writes its own
    // number.
    EXPECT_EQ(GamePref::getCoin(), coins + 400);
    EXPECT_EQ(FreeVideoBenefitController::GetFreeVideoBenefitCount(), 1);

    view->Button2Clicked();
    wait(0.5f);
    EXPECT_EQ(GamePref::getDiamond(), 20);
    view->Button3Clicked();
    wait(0.5f);
    // 400 coins from the two first steps and 500 from the third; the second step paid in diamonds.
    EXPECT_EQ(GamePref::getCoin(), coins + 900);
    EXPECT_EQ(FreeVideoBenefitController::GetFreeVideoBenefitCount(), 3);
    EXPECT_FALSE(FreeVideoBenefitController::isAvailable()) << "done for today";
    wait(1.0f);
    EXPECT_FALSE(view) << "the popup closes and goes";

    engine::Clock::advance(engine::Clock::TicksPerDay);
    // This has to be asked before the count is read: the availability test is what notices the new
    // date and sets the count back from 3.
    EXPECT_TRUE(FreeVideoBenefitController::isAvailable()) << "the first test of a new day starts again";
    EXPECT_EQ(FreeVideoBenefitController::GetFreeVideoBenefitCount(), 0);
    FreeVideoBenefitController* tomorrow = FreeVideoBenefitController::ShowNotification();
    ASSERT_NE(tomorrow, nullptr);
    // The new popup takes its step from the count that was just set back, so it opens at the
    // first.
    EXPECT_TRUE(tomorrow->gameObject()->findChild("Panel/Content1")->activeSelf());
}

TEST_F(VideoRewardTest, AVideoThatIsNotWatchedPaysNoStep) {
    videosEnd(AdsStandIn::Outcome::Closed);
    FreeVideoBenefitController* benefit = FreeVideoBenefitController::ShowNotification();
    ASSERT_NE(benefit, nullptr);
    benefit->Button1Clicked();
    // As long as in the test where the step does pay, so an unchanged balance means that no reward
    // came and not that it was read too early.
    wait(0.5f);
    EXPECT_EQ(GamePref::getCoin(), GamePref::kFirstRunCoins);
    EXPECT_EQ(FreeVideoBenefitController::GetFreeVideoBenefitCount(), 0);
}

} // namespace
