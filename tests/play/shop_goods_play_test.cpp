// The shop's goods as a player reaches them from the start screen: a coin pack granted on the
// shop window's coin tab, a chest bought on its chest tab and opened in its popup, a waiting
// chest that the start screen opens and the player closes unopened, and the package panel.
#include "app/startup.h"
#include "platform/assets/resources.h"
#include "platform/core/core.h"
#include "platform/input/input.h"
#include "platform/render/render_module.h"
#include "platform/store/preference_store.h"
#include "platform/ui/text.h"
#include "shop/archievement_list.h"
#include "shop/daily_reward_pref.h"
#include "shop/open_chest_popup_controller.h"
#include "shop/shop_chest_pref.h"
#include "shop/shop_coin_controller.h"
#include "shop/shop_item_package_controller.h"
#include "support/play_test.h"
#include "wallet/game_pref.h"
#include "wallet/item_pref.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using namespace engine;

// Works the shop through simulated touches, then checks both the stored values (coins, diamonds,
// chests, items) and the objects on the screen. Each test sets its stored state before it loads
// StartScene, because the screen is built from that state, and then steps frames by hand so that
// the screen can react between a touch and a check. The helpers chain: under() finds an object
// below a window, click() touches its centre and textOf() reads its label. Most balances are
// compared with a value read just before the action, so the order of reading, clicking and
// stepping matters.
class ShopGoodsPlay : public testsupport::PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        render::setDrawEveryFrame(false);
        Resources::setStrict(true);
    }

    // Touches the centre of the object's rectangle, taken through its transform so that the point
    // is a screen position and not a local one. Two frames pass between press and release and two
    // more after it, so a caller is already four frames on when this returns. A null object fails
    // here without any touch being sent.
    static void click(GameObject* go) {
        ASSERT_TRUE(go);
        RectTransform* r = go->rectTransform();
        const Vec2 at(r->transformPoint({r->rect().center(), 0}));
        Input::simulateTouchDown(0, at);
        World::get().stepFrames(2);
        Input::simulateTouchUp(0);
        World::get().stepFrames(2);
    }
    // Fails softly with the path in the message and returns null, which click() reports as well
    // and textOf() turns into its placeholder.
    static GameObject* under(Component* root, const std::string& path) {
        GameObject* go = root ? root->gameObject()->findChild(path) : nullptr;
        EXPECT_TRUE(go) << path;
        return go;
    }
    // A missing object or label gives a placeholder string, so the comparison in the test fails
    // with readable output instead of reading through null.
    static std::string textOf(GameObject* go) {
        Text* t = go ? go->getComponentInChildren<Text>(true) : nullptr;
        return t ? t->text : std::string("<no text>");
    }
    void shot(const std::string& name) {
        const std::filesystem::path file = dir_ / name;
        ASSERT_TRUE(render::saveScreenshot(file));
        // A size above 1000 bytes rules out an empty or cut-off picture; what the picture shows is
        // not judged here.
        EXPECT_GT(std::filesystem::file_size(file), 1000u);
        if (const char* keep = std::getenv("VC_KEEP_SCREENSHOTS"))
            std::filesystem::copy_file(file, std::filesystem::path(keep) / name,
                                       std::filesystem::copy_options::overwrite_existing);
    }
};

TEST_F(ShopGoodsPlay, ACoinPackOnTheCoinTabAndAChestBoughtOnTheChestTab) {
    skipTutorial();
    skipDailyReward();
    // 150 diamonds pay for one chest at 100 and leave 50, too few for the second purchase tried at
    // the end.
    GamePref::addDiamond(150);
    ASSERT_TRUE(Scenes::loadNow("StartScene"));
    World::get().stepFrames(30);
    // With no chest waiting, the popup found later must come from the purchase and not from the
    // start screen.
    ASSERT_TRUE(OpenChestPopupController::IsAvailable() == false);
    click(Scenes::find("Canvas/ShopButton"));
    World::get().stepFrames(40);
    ShopCoinController* window = Scenes::findObjectOfType<ShopCoinController>();
    ASSERT_TRUE(window);

    const std::string rows = "Card/Panels/CoinsPanel/Viewport/Content/";
    click(under(window, "Card/Tabs/CoinsTab"));
    World::get().stepFrames(10);
    ASSERT_TRUE(under(window, "Card/Panels/CoinsPanel")->activeInHierarchy());
    EXPECT_TRUE(under(window, rows + "CoinPack1/Preview/Most Popular")->activeSelf());
    EXPECT_TRUE(under(window, rows + "CoinPack0/Preview/Buyfirsttime")->activeSelf());
    // Both baselines are read after the scene has settled and right before the purchase, so only
    // the pack's own effect is measured.
    const int64_t coins = GamePref::getCoin();
    const int quests = ArchievementList::instance().count(ArchievementList::BuyCoins);
    click(under(window, rows + "CoinPack0/Buy"));
    World::get().stepFrames(8);
    // The pack is worth 3500, and its first grant gives 2 x 3500 = 7000. The first-time badge then
    // goes and the label reads the plain 3500.
    EXPECT_EQ(GamePref::getCoin(), coins + 7000) << "the first grant pays twice";
    // The doubled grant still counts as one purchase for the quest.
    EXPECT_EQ(ArchievementList::instance().count(ArchievementList::BuyCoins), quests + 1);
    EXPECT_FALSE(under(window, rows + "CoinPack0/Preview/Buyfirsttime")->activeSelf());
    EXPECT_EQ(textOf(under(window, rows + "CoinPack0/Preview/plorvan/NumberOfCoin")), "3500");
    shot("shop_coins.png");
    // The stored balance was checked after a few frames; the header's number is given 120 more
    // before it has to match.
    World::get().stepFrames(120);
    EXPECT_EQ(textOf(under(window, "Card/Header/CoinBalance/Value")), std::to_string(coins + 7000));

    click(under(window, "Card/Tabs/ChestsTab"));
    World::get().stepFrames(10);
    const std::string chest = "Card/Panels/ChestsPanel/Viewport/Content/ChestRow0/";
    EXPECT_EQ(textOf(under(window, chest + "Buy/Price")), "100");
    EXPECT_EQ(textOf(under(window, chest + "RewardChampion")), "+20% character chance");
    click(under(window, chest + "Buy"));
    World::get().stepFrames(30);
    EXPECT_EQ(GamePref::getDiamond(), 50);
    OpenChestPopupController* popup = Scenes::findObjectOfType<OpenChestPopupController>();
    ASSERT_TRUE(popup);
    // Buying only stores the chest: the count is 1 while the popup waits and falls to 0 once the
    // chest is opened.
    EXPECT_EQ(ShopChestPref::getChest(0), 1);

    // Read again here, so that the chest's 1000 coins are measured apart from the pack's 7000.
    const int64_t before = GamePref::getCoin();
    click(under(popup, "Panel/OpenButton"));
    World::get().stepFrames(70);
    EXPECT_EQ(GamePref::getCoin(), before + 1000);
    EXPECT_EQ(ShopChestPref::getChest(0), 0);
    EXPECT_TRUE(popup->hasOpened());
    shot("chest_opened.png");

    // The reference turns false when the popup is destroyed, which a raw pointer could not show,
    // so it has to be taken before the close button is touched.
    Ref<OpenChestPopupController> opened(popup);
    click(under(popup, "Panel/CloseButton"));
    World::get().stepFrames(40);
    EXPECT_FALSE(opened);
    EXPECT_EQ(Scenes::findObjectOfType<OpenChestPopupController>(), nullptr) << "no chest left to follow";
    click(under(window, chest + "Buy")); // 50 diamonds: refused
    World::get().stepFrames(10);
    // The price is 100 and 50 are left, so the refusal must change no balance and raise no popup.
    EXPECT_EQ(GamePref::getDiamond(), 50);
    EXPECT_EQ(Scenes::findObjectOfType<OpenChestPopupController>(), nullptr);
}

TEST_F(ShopGoodsPlay, AWaitingChestOpensOnTheStartScreenAndCanBeLeftClosed) {
    skipTutorial();
    skipDailyReward();
    // Today's daily reward is taken, so the start screen turns to the chest (a fresh run has no
    // free spin due).
    PreferenceStore::setInt(DailyRewardPref::todayKey(), 1);
    // Stored before the scene loads, so that the start screen finds it. The first argument is a
    // zero-based index, which is why index 1 appears as "Chest 2" below.
    ShopChestPref::addChest(1, 1);
    ASSERT_TRUE(Scenes::loadNow("StartScene"));
    World::get().stepFrames(30);
    OpenChestPopupController* popup = Scenes::findObjectOfType<OpenChestPopupController>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->chest.Name, "Chest 2");
    shot("chest_waiting.png");
    // Together with the chest count, this baseline proves that closing neither opens the chest nor
    // pays its reward.
    const int64_t coins = GamePref::getCoin();
    Ref<OpenChestPopupController> ref(popup);
    click(under(popup, "Panel/CloseButton"));
    World::get().stepFrames(40);
    EXPECT_FALSE(ref);
    EXPECT_EQ(Scenes::findObjectOfType<OpenChestPopupController>(), nullptr);
    EXPECT_EQ(ShopChestPref::getChest(1), 1) << "kept for later";
    EXPECT_EQ(GamePref::getCoin(), coins);
}

TEST_F(ShopGoodsPlay, ThePackagePanelGrantsAComboAndHidesAWeaponPackOnceOwned) {
    skipTutorial();
    skipDailyReward();
    ASSERT_TRUE(Scenes::loadNow("StartScene"));
    World::get().stepFrames(30);
    click(Scenes::find("Canvas/PacksButton"));
    World::get().stepFrames(10);
    GameObject* grid = Scenes::find("Packages/PackagePanel/Card/Content");
    ASSERT_TRUE(grid && grid->activeInHierarchy());
    EXPECT_EQ(textOf(grid->findChild("Package5/Title")), "Combo Pack 1");

    // Baselines for the combo, which must add both of its parts, 4000 coins and 10 health items,
    // in one purchase.
    const int64_t coins = GamePref::getCoin();
    const int health = ItemPref::getHealthItem();
    click(grid->findChild("Package5/Buy"));
    // No extra frames are needed, since click() has already stepped two after the release.
    EXPECT_EQ(GamePref::getCoin(), coins + 4000);
    EXPECT_EQ(ItemPref::getHealthItem(), health + 10);

    click(grid->findChild("Package0/Buy"));
    World::get().stepFrames(5);
    EXPECT_FALSE(grid->findChild("Package0")->activeSelf()) << "all its weapons are owned now";
    // The neighbouring pack must stay, which shows that hiding goes by the pack's own weapons and
    // does not clear the whole grid.
    EXPECT_TRUE(grid->findChild("Package1")->activeSelf());
    shot("packages.png");
}

} // namespace
