// Chests: buying for diamonds, opening in the authored popup (coins, the chance of a character
// not owned yet), the stock shared by several popups, closing without opening, and the chain to
// the next chest in stock.
#include "foundation/sound/background_audio_controller.h"
#include "shop/open_chest_popup_controller.h"
#include "shop/shop_chest_item_controller.h"
#include "shop/shop_chest_list.h"
#include "shop/shop_chest_pref.h"
#include "support/game_setup.h"

#include "platform/assets/resources.h"
#include "platform/core/application.h"
#include "platform/core/clock.h"
#include "platform/core/core.h"
#include "platform/core/project_settings.h"
#include "platform/core/random.h"
#include "platform/render/render_module.h"
#include "platform/store/preference_store.h"
#include "wallet/game_pref.h"
#include "wallet/shop_armor_list.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using engine::GameObject;
using engine::PreferenceStore;
using engine::Scenes;
using engine::World;

namespace {

// Every test starts with an empty world, an empty data directory and a fixed clock, so wallet,
// chest stock and owned characters start from the built-in state. A test must add each chest it
// means to open.
class Chests : public testing::Test {
protected:
    void SetUp() override {
        testsupport::installGameOnce();
        World::get().reset();
        // The process id keeps test processes that run side by side out of each other's directory.
        // Tests within one process share the path, so it is emptied before each use.
        dir = fs::temp_directory_path() / ("vc-chests-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::Application::setDataDirectory(dir);
        PreferenceStore::close();
        engine::Resources::clearCache();
        // A failed assertion here skips the test body but not TearDown, so the cleanup below must
        // also work after a partial setup.
        ASSERT_TRUE(engine::ProjectSettings::loadText(R"({"secrets": {"balanceCipherKey": "5a3c9e71d40b86f2"}})"));
        engine::Clock::setFixedNow(engine::Clock::ticksFromDate(2026, 3, 1, 12));
        engine::render::setDrawEveryFrame(false);
        canvas = testsupport::makeReferenceCanvas();
    }
    void TearDown() override {
        engine::Clock::useRealClock();
        // Objects go before the resources, store and directory they may still use while they are
        // destroyed.
        World::get().reset();
        engine::Resources::clearCache();
        PreferenceStore::close();
        engine::ProjectSettings::loadText("{}");
        fs::remove_all(dir);
    }

    // Returns the table entry itself, so addNumber on it changes the stock the popups draw from.
    // An index outside the table throws.
    static ShopChestList::Chest& chest(int i) { return ShopChestList::chests().at(static_cast<size_t>(i)); }
    // Searches the live world, so it also counts popups that the code under test opened by itself.
    static std::vector<OpenChestPopupController*> popups() {
        return Scenes::findObjectsOfType<OpenChestPopupController>();
    }
    // Writes ownership from index 1 up and leaves entry 0 alone. With {3, 7} those two lose their
    // key and the others are bought; an empty set buys them all.
    static void ownAllCharactersBut(const std::set<int>& notOwned) {
        auto& armors = ShopArmorList::armors();
        for (size_t i = 1; i < armors.size(); ++i) {
            if (notOwned.count(static_cast<int>(i))) PreferenceStore::deleteKey(armors[i].pref().key);
            else armors[i].pref().buy();
        }
    }
    // Looks at the object's own flag, not its parents', and counts a null transform as not shown.
    static bool shown(engine::Transform* t) { return t && t->gameObject()->activeSelf(); }

    fs::path dir;
    GameObject* canvas = nullptr;
};

TEST_F(Chests, BuyingTheDearestChestSpendsItsDiamondsAndOpensIt) {
    // Exactly the price of chest 2, so the first press leaves 0 diamonds and the second cannot
    // pay.
    GamePref::addDiamond(300);
    GameObject* row = GameObject::create("ChestRow", canvas, true);
    auto* item = row->addComponent<ShopChestItemController>();
    item->ChestID = 2;
    item->ButtonClick();
    EXPECT_EQ(GamePref::getDiamond(), 0);
    // Buying puts the chest in stock and opens a popup for it. The stock drops only when the
    // popup's open button is pressed.
    EXPECT_EQ(chest(2).getNumber(), 1);
    ASSERT_EQ(popups().size(), 1u);
    EXPECT_EQ(popups()[0]->chest.Name, "Chest 3");

    item->ButtonClick(); // no diamonds left: refused, nothing changes
    EXPECT_EQ(chest(2).getNumber(), 1);
    EXPECT_EQ(popups().size(), 1u);

    World::get().stepFrames(2);
    OpenChestPopupController* popup = popups()[0];
    EXPECT_EQ(popup->chestImage->sprite.get(), chest(2).getImage().get()) << "closed chest before the first frame";
    const int64_t coins = GamePref::getCoin();
    popup->OpenButton();
    // Coins, stock, button and text are settled inside OpenButton, before another frame runs. Only
    // the picture waits for the animation.
    EXPECT_EQ(GamePref::getCoin(), coins + 4000);
    EXPECT_EQ(chest(2).getNumber(), 0);
    EXPECT_FALSE(popup->OpenButtonTransform->gameObject()->activeSelf());
    EXPECT_EQ(popup->rewardedCoinTexts[0]->text, "4000");
    World::get().stepFrames(40);
    EXPECT_EQ(popup->chestImage->sprite.get(), chest(2).getImageOpen().get()) << "the opening animation's event";
    // Two null pointers would also compare equal above, so this makes sure there is an open
    // picture at all.
    ASSERT_TRUE(chest(2).getImageOpen());
}

TEST_F(Chests, TheCharacterChanceFollowsTheChestAndNeverGrantsOneAlreadyOwned) {
    // Two characters left to win; each win is undone so the draw always has both.
    const std::set<int> candidates{3, 7};
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(chest(c).Name);
        // A fixed seed for each chest (1234, 1235, 1236) gives the same draws on each run and
        // keeps one chest's result apart from the draws of the one before.
        engine::Random::seed(1234u + static_cast<unsigned>(c));
        ownAllCharactersBut(candidates);
        const int trials = 300;
        int wins = 0;
        for (int i = 0; i < trials; ++i) {
            // Each opening uses up one chest, and a popup that finds none in stock pays nothing,
            // so every trial needs its own.
            chest(c).addNumber(1);
            OpenChestPopupController* popup = OpenChestPopupController::OpenChest(&chest(c));
            ASSERT_TRUE(popup);
            popup->OpenButton();
            // The index of the won character in ShopArmorList::armors(), or -1 when the chest paid
            // no character.
            const int won = popup->wonArmor();
            const bool character = won >= 0;
            // Entry 1 is the character panel and entry 0 the coin panel; exactly one of them shows
            // after an opening.
            EXPECT_EQ(shown(popup->rewardedTransforms[1].get()), character);
            EXPECT_EQ(shown(popup->rewardedTransforms[0].get()), !character);
            if (character) {
                ++wins;
                // Must stay ahead of the lookup below, which indexes the table with this value
                // unchecked.
                ASSERT_TRUE(candidates.count(won)) << "won character " << won;
                auto& armor = ShopArmorList::armors()[static_cast<size_t>(won)];
                EXPECT_TRUE(armor.isHasBought());
                EXPECT_EQ(ShopArmorList::getCurrentArmor().index, armor.index) << "equipped at once";
                EXPECT_EQ(popup->rewardWarriorImages[0]->sprite.get(), armor.getImage().get());
                // Without this, two wins would use up both candidates, and the remaining trials
                // could pay only coins and pull the share down.
                PreferenceStore::deleteKey(armor.pref().key);
            }
            // Destroyed directly, without the close animation. The frame lets the destruction
            // finish, so popups do not pile up over 300 trials.
            engine::destroy(popup->gameObject());
            World::get().stepFrames(1);
        }
        // RewardChampion is a percentage. The margin is 24 wins in 300; at a 50% chance the
        // standard error is about 0.029, so 0.08 allows a little under three of them.
        EXPECT_NEAR(static_cast<double>(wins) / trials, chest(c).RewardChampion / 100.0, 0.08);
    }
}

TEST_F(Chests, WithEveryCharacterOwnedAChestPaysCoinsOnly) {
    ownAllCharactersBut({});
    engine::Random::seed(5u);
    for (int c = 0; c < 3; ++c) {
        chest(c).addNumber(1);
        // A null argument lets the popup pick from the stock. Each round empties its chest before
        // the next is added, so only chest c can be found.
        OpenChestPopupController* popup = OpenChestPopupController::OpenChest(nullptr);
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->chest.index, c) << "the first chest in stock";
        const int64_t coins = GamePref::getCoin();
        popup->OpenButton();
        EXPECT_EQ(GamePref::getCoin(), coins + chest(c).RewardCoin);
        EXPECT_EQ(popup->wonArmor(), -1);
        EXPECT_TRUE(shown(popup->rewardedTransforms[0].get()));
        EXPECT_FALSE(shown(popup->rewardedTransforms[1].get()));
        engine::destroy(popup->gameObject());
        World::get().stepFrames(1);
    }
}

// Stock is checked when the open button is pressed, not when the popup is made, so both popups can
// exist for one chest.
TEST_F(Chests, TwoPopupsForTheLastChestPayItOnce) {
    chest(0).addNumber(1);
    OpenChestPopupController* first = OpenChestPopupController::OpenChest(nullptr);
    OpenChestPopupController* second = OpenChestPopupController::OpenChest(nullptr);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    const int64_t coins = GamePref::getCoin();
    first->OpenButton();
    first->OpenButton(); // a second press on the same popup
    second->OpenButton();
    // Three presses, one payment: the first takes the stock from 1 to 0 and pays 1000, the second
    // meets a popup already opened, and the third finds no stock.
    EXPECT_EQ(GamePref::getCoin(), coins + 1000);
    EXPECT_EQ(chest(0).getNumber(), 0);
    EXPECT_TRUE(first->hasOpened());
    EXPECT_FALSE(second->hasOpened());
    // Taken while the popup is alive. The reference turns false once its object is destroyed,
    // where the raw pointer would dangle.
    engine::Ref<OpenChestPopupController> unpaid(second);
    World::get().stepFrames(60);
    EXPECT_FALSE(unpaid) << "the popup that found no chest closed itself";
}

TEST_F(Chests, APopupClosedUnopenedKeepsItsChestAndOpensNothingAfterIt) {
    chest(1).addNumber(1);
    OpenChestPopupController* popup = OpenChestPopupController::OpenChest(nullptr);
    ASSERT_TRUE(popup);
    engine::Ref<OpenChestPopupController> ref(popup);
    World::get().stepFrames(30);
    popup->CloseButton();
    World::get().stepFrames(60);
    EXPECT_FALSE(ref) << "the hide animation ends in ChestFullyClosed";
    // The unopened chest is still in stock, so a close that always went on to the next chest would
    // show this one again. Only an opened popup leads on.
    EXPECT_TRUE(popups().empty()) << "closing must not bring the same chest straight back";
    EXPECT_EQ(chest(1).getNumber(), 1);
    EXPECT_TRUE(OpenChestPopupController::IsAvailable());
}

TEST_F(Chests, AnOpenedPopupLeadsOnToTheFirstChestStillInStock) {
    chest(2).addNumber(1);
    chest(0).addNumber(1);
    chest(1).addNumber(1);
    // Chest 2 is named outright although chest 0 comes first in the table. Opening it leaves 0 and
    // 1 in stock for the chain.
    OpenChestPopupController* popup = OpenChestPopupController::OpenChest(&chest(2));
    ASSERT_TRUE(popup);
    World::get().stepFrames(30);
    popup->OpenButton();
    World::get().stepFrames(60);
    popup->CloseButton();
    World::get().stepFrames(60);
    auto open = popups();
    // Exactly one: the old popup is gone and only a single successor was made.
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0]->chest.index, 0) << "table order, not the order of arrival";
    EXPECT_FALSE(open[0]->hasOpened());
}

TEST_F(Chests, StoredChestValuesApplyOnlyWhenEveryEntryIsSound) {
    using nlohmann::json;
    struct Case {
        const char* what;
        json stored;
        bool applied;
    };
    // In the two bad-value cases only the first entry is wrong, and the whole list must still be
    // refused.
    const std::vector<Case> cases = {
        {"sound", json::parse(R"([{"Coin":10,"ArmorPercentage":5,"DiamondPrice":7},
                                  {"Coin":20,"ArmorPercentage":6,"DiamondPrice":8},
                                  {"Coin":30,"ArmorPercentage":7,"DiamondPrice":9}])"),
         true},
        {"negative price", json::parse(R"([{"Coin":10,"ArmorPercentage":5,"DiamondPrice":-7},
                                           {"Coin":20,"ArmorPercentage":6,"DiamondPrice":8},
                                           {"Coin":30,"ArmorPercentage":7,"DiamondPrice":9}])"),
         false},
        {"chance above 100", json::parse(R"([{"Coin":10,"ArmorPercentage":500,"DiamondPrice":7},
                                             {"Coin":20,"ArmorPercentage":6,"DiamondPrice":8},
                                             {"Coin":30,"ArmorPercentage":7,"DiamondPrice":9}])"),
         false},
        {"too short", json::parse(R"([{"Coin":10,"ArmorPercentage":5,"DiamondPrice":7}])"), false},
        {"not a list", json::parse(R"({"Coin":10})"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the built-in table back, so the values 7 and 10 applied by the sound case cannot
        // leak into the cases after it.
        ShopChestList::resetForTests();
        PreferenceStore::setString(ShopChestList::ChestPriceKey, c.stored.dump());
        // The first use rewrites the stored values with the built-in answer, so the stored list
        // is read first and applied over the built table.
        std::vector<GlobalCoinFunction::ChestItem> stored = ShopChestList::getPriceInformation();
        ShopChestList::updatePriceInformation(stored);
        const auto& after = ShopChestList::chests();
        // Judged by the final table, so a case passes whether the list is refused while being read
        // or while being applied.
        EXPECT_EQ(after[0].price, c.applied ? 7 : 100);
        EXPECT_EQ(after[0].RewardCoin, c.applied ? 10 : 1000);
        EXPECT_GE(after[0].RewardChampion, 0.0f);
        EXPECT_LE(after[0].RewardChampion, 100.0f);
    }
}

TEST_F(Chests, TheRewardSoundHoldsTheMusicDownUntilItEndsOrThePopupGoes) {
    BackgroundAudioController::Init();
    BackgroundAudioController* music = BackgroundAudioController::i();
    ASSERT_TRUE(music);
    for (bool closeEarly : {false, true}) {
        SCOPED_TRACE(closeEarly ? "popup gone first" : "sound played out");
        chest(0).addNumber(1);
        OpenChestPopupController* popup = OpenChestPopupController::OpenChest(nullptr);
        ASSERT_TRUE(popup && popup->AudioSource && popup->AudioSource->clip());
        World::get().stepFrames(2);
        popup->OpenButton();
        // The sound starts kSoundDelay seconds after the opening; the extra tenth puts the checks
        // just past its start.
        World::get().stepSeconds(OpenChestPopupController::kSoundDelay + 0.1f);
        EXPECT_TRUE(popup->volumeDown);
        EXPECT_TRUE(music->isVolumeDown);
        if (closeEarly) {
            // The sound is still playing here, so the popup's destruction itself has to release
            // the music.
            engine::destroy(popup->gameObject());
            World::get().stepFrames(1);
        } else {
            // The sound has already run for about a tenth of a second, so its full length plus
            // another tenth is surely past its end. The popup is still alive and must release the
            // music by itself.
            World::get().stepSeconds(popup->AudioSource->clip()->length() + 0.1f);
            EXPECT_FALSE(popup->volumeDown);
            engine::destroy(popup->gameObject());
            World::get().stepFrames(1);
        }
        // Both rounds share one music controller, so a hold left over from the first would carry
        // into the second.
        EXPECT_FALSE(music->isVolumeDown);
    }
}

} // namespace
