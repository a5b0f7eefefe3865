// The trial's end panels and its way back: which buy buttons the character panel offers, what
// each buy charges or refuses, and the start screen's reopening of the shop on the tried tab.
#include "support/game_state.h"

#include "modes/start_scene_controller.h"
#include "modes/trial_character_game_complete_controller.h"
#include "modes/trial_game_complete_controller.h"
#include "modes/trial_scene_controller.h"
#include "platform/core/core.h"
#include "platform/core/log.h"
#include "platform/ui/text.h"
#include "wallet/game_pref.h"
#include "wallet/shop_armor_list.h"
#include "wallet/weapon_pref.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace {

using engine::GameObject;
using engine::World;

// The tests build an end panel in code, press its buttons by calling the handlers directly, and
// read the outcome from the wallet, the character and weapon tables, the log and the start
// screen's flags. The tried item reaches a panel through the statics weaponID and armorID, so a
// test sets them before it shows or uses one. Statics outlive the panels, which is why the fixture
// resets both scene controllers before and after a test, inside the begin and end of its game
// state.
class TrialPanelsTest : public testing::Test {
protected:
    void SetUp() override {
        std::ifstream in(std::string(VC_DEFAULT_ASSETS_DIR) + "/settings.json");
        // The stream iterators copy the file character by character, whitespace included. A file
        // that cannot be opened gives an empty string and no error here. The extra parentheses
        // around the first argument keep the line from being parsed as a function declaration.
        const std::string settings((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        state.begin("vc-trial-panels", settings.c_str());
        TrialSceneController::resetStatics();
        StartSceneController::resetStatics();
    }
    // The flags are cleared again here because a later fixture in the same process would otherwise
    // start with this test's tried item and shop tab.
    void TearDown() override {
        TrialSceneController::resetStatics();
        StartSceneController::resetStatics();
        state.end();
    }

    /// The character panel with its buttons and labels, shown for character `armor`.
    TrialCharacterGameCompleteController* characterPanel(int armor) {
        // Weapon 0 beside a character index is how a character trial looks to the panels; a weapon
        // index left from an earlier call would mix the two kinds of trial.
        TrialSceneController::weaponID = 0;
        TrialSceneController::armorID = armor;
        GameObject* go = GameObject::create("CharacterGameOver", true);
        // Kept inactive while it is wired, so the panel's waking code cannot run before its
        // buttons and labels exist.
        go->setActive(false);
        auto* panel = go->addComponent<TrialCharacterGameCompleteController>();
        panel->CharacterAnimationImage = GameObject::create("Preview", go, true)->rectTransform();
        // Makes a button with a text child, stores that text through the reference into the
        // panel's label field, and returns the button's transform for the panel's button field.
        auto button = [&](const char* name, engine::Ref<engine::Text>& label) {
            GameObject* b = GameObject::create(name, go, true);
            label = GameObject::create("Price", b, true)->addComponent<engine::Text>();
            return b->transform();
        };
        panel->CoinPriceButton = button("Coin", panel->price);
        panel->DiamondPriceButton = button("Diamond", panel->DiamondPrice);
        panel->VideoAdsButton = button("Video", panel->VideoAds);
        panel->show();
        World::get().stepFrames(1);
        return panel;
    }
    // Reads the button's own flag and ignores its parents, so the answer is what the panel chose
    // for that button even if the panel itself is inactive.
    static bool on(const engine::Ref<engine::Transform>& t) { return t->gameObject()->activeSelf(); }

    testsupport::GameState state;
};

TEST_F(TrialPanelsTest, TheCharacterPanelOffersTheWaysTheCharacterIsSold) {
    struct Case {
        int armor;
        bool coin, diamond, video;
        const char* videos;
    };
    // Credited before the loop so that character 8 shows progress: 7 of its 120 videos. The other
    // two rows need no videos and read 0/0, although their video button is hidden.
    ShopArmorList::armors()[8].pref().addAds(7);
    for (const Case& c : {Case{1, true, false, false, "(<color=#FFDD18>0</color>/0)"},
                          Case{3, false, true, false, "(<color=#FFDD18>0</color>/0)"},
                          Case{8, true, false, true, "(<color=#FFDD18>7</color>/120)"}}) {
        SCOPED_TRACE(c.armor);
        TrialCharacterGameCompleteController* panel = characterPanel(c.armor);
        EXPECT_EQ(on(panel->CoinPriceButton), c.coin);
        EXPECT_EQ(on(panel->DiamondPriceButton), c.diamond);
        EXPECT_EQ(on(panel->VideoAdsButton), c.video);
        EXPECT_EQ(panel->VideoAds->text, c.videos);
        // The coin label carries the table's price even for character 3, whose coin button is
        // hidden.
        EXPECT_EQ(panel->price->text, std::to_string(ShopArmorList::armors()[static_cast<size_t>(c.armor)].price));
        // Destruction takes effect with the next frame, so one is stepped before the following
        // case builds its own panel.
        engine::destroy(panel->gameObject());
        World::get().stepFrames(1);
    }
}

TEST_F(TrialPanelsTest, CharacterBuysChargeOnceRefuseWhatIsShortAndNeverHandItOutFree) {
    // The witch for diamonds: 499 are short, 500 buy and equip her and start the game.
    GamePref::addDiamond(499);
    TrialCharacterGameCompleteController* panel = characterPanel(3);
    // Capturing starts after the panel is built, so a scene request found in the log can come only
    // from a button press.
    engine::LogCapture log;
    panel->buyDiamond();
    EXPECT_FALSE(ShopArmorList::armors()[3].isHasBought());
    EXPECT_EQ(GamePref::getDiamond(), 499);
    EXPECT_FALSE(log.contains("PlayingScene"));
    GamePref::addDiamond(1);
    // Emptied between the two presses, so the scene request found below belongs to the successful
    // purchase.
    log.clear();
    panel->buyDiamond();
    EXPECT_EQ(GamePref::getDiamond(), 0);
    EXPECT_TRUE(ShopArmorList::armors()[3].isHasBought());
    EXPECT_EQ(ShopArmorList::getCurrentArmor().index, 3);
    EXPECT_TRUE(log.contains("PlayingScene")) << "the endless game is asked for";

    // Owned: the coin button plays at once and charges nothing.
    const int64_t coins = GamePref::getCoin();
    // A new panel for the same character, who is owned by now because of the purchase above; the
    // stages of this test depend on that order.
    panel = characterPanel(3);
    panel->buyCoin();
    EXPECT_EQ(GamePref::getCoin(), coins);

    // A character sold only for videos: the diamond button is hidden and gives nothing.
    ShopArmorList::Armor& xcap = ShopArmorList::armors()[2];
    // The reference points into the shared table, so the panel sees the changed price. Zero hides
    // both price buttons, yet any balance would cover it, so the two buy handlers called below
    // have to refuse by themselves.
    xcap.price = 0;
    panel = characterPanel(2);
    EXPECT_FALSE(on(panel->DiamondPriceButton));
    EXPECT_FALSE(on(panel->CoinPriceButton));
    EXPECT_TRUE(on(panel->VideoAdsButton));
    panel->buyDiamond();
    panel->buyCoin();
    EXPECT_FALSE(xcap.isHasBought());
    EXPECT_EQ(ShopArmorList::getCurrentArmor().index, 3);
}

TEST_F(TrialPanelsTest, TheWeaponPanelBuysOnceAndEveryWayBackReopensTheTriedTab) {
    TrialSceneController::weaponID = 1; // the axe, 30000
    GameObject* go = GameObject::create("WeaponGameOver", true);
    auto* panel = go->addComponent<TrialGameCompleteController>();
    panel->buy();
    EXPECT_FALSE(WeaponPref::weapons()[1].isTakeOwn()) << "500 coins are short";
    // Tops the wallet up to exactly the price: with 500 coins held, 29500 are added, and the
    // purchase must leave 0.
    GamePref::addCoin(30000 - GamePref::getCoin());
    panel->buy();
    EXPECT_EQ(GamePref::getCoin(), 0);
    EXPECT_TRUE(WeaponPref::weapons()[1].isActive());
    panel->buy(); // owned: plays on, charges nothing
    EXPECT_EQ(GamePref::getCoin(), 0);

    struct Case {
        const char* name;
        int weapon, armor;
        // A callable, so that the panel's close and the scene's back button go through the same
        // checks.
        std::function<void()> back;
        bool weaponTab, armorTab;
    };
    auto* trial = GameObject::create("Trial")->addComponent<TrialSceneController>();
    const Case cases[] = {
        {"weapon panel", 1, 0, [&] { panel->close(); }, true, false},
        {"back button in a weapon trial", 4, 0, [&] { trial->backButton(); }, true, false},
        {"back button in a character trial", 0, 5, [&] { trial->backButton(); }, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, since a flag left true by the case before would let a way back
        // that sets nothing pass.
        StartSceneController::resetStatics();
        TrialSceneController::weaponID = c.weapon;
        TrialSceneController::armorID = c.armor;
        c.back();
        EXPECT_EQ(StartSceneController::showShopWeapon, c.weaponTab);
        EXPECT_EQ(StartSceneController::showShopArmor, c.armorTab);
    }
}

} // namespace
