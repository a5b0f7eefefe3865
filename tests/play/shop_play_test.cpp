// The shop and the trial as a person uses them on the authored scenes, by taps on what the
// screen shows: the start screen's shop button opens the window; a weapon and a character are
// bought (and so equipped), closing reloads the start screen, and the next game's fighter
// carries both. A trial started by a video from a weapon row lasts one game and ends on the
// panel that offers the weapon, whose buy goes on to the endless game with it.
#include "support/play_screen.h"
#include "support/play_test.h"

#include "combat/body/stickman_archer_controller.h"
#include "combat/root/health_controller.h"
#include "combat/root/stickman_archer_character.h"
#include "modes/playing_scene_controller.h"
#include "modes/start_scene_controller.h"
#include "modes/trial_scene_controller.h"
#include "platform/render/render_module.h"
#include "shop/shop_coin_controller.h"
#include "wallet/game_pref.h"
#include "wallet/shop_armor_list.h"
#include "wallet/weapon_pref.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using namespace engine;
using namespace testsupport;

constexpr const char* kWeapons = "Card/Panels/WeaponsPanel/Viewport/Content/";
constexpr const char* kCharacters = "Card/Panels/CharactersPanel/Viewport/Content/";

class ShopPlay : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        skipTutorial();
        skipDailyReward();
        render::setDrawEveryFrame(false); // the pictures are drawn when taken
    }
    void TearDown() override {
        render::setDrawEveryFrame(true);
        PlayTest::TearDown();
    }
    static ShopCoinController* window() { return Scenes::findObjectOfType<ShopCoinController>(); }
    /// Taps the centre of the object at `path` inside the open shop window.
    static void tapInWindow(const std::string& path) {
        ShopCoinController* w = window();
        ASSERT_TRUE(w);
        GameObject* go = w->gameObject()->findChild(path);
        ASSERT_TRUE(go && go->activeInHierarchy()) << path;
        RectTransform* r = go->rectTransform();
        tap(Vec2(r->transformPoint({r->rect().center(), 0})));
    }
    static bool shownInWindow(const std::string& path) {
        GameObject* go = window() ? window()->gameObject()->findChild(path) : nullptr;
        return go && go->activeInHierarchy();
    }
    void picture(const std::string& name) {
        render::drawNow();
        const std::filesystem::path file = dir_ / (name + ".png");
        ASSERT_TRUE(render::saveScreenshot(file));
        if (const char* keep = std::getenv("VC_KEEP_SCREENSHOTS"))
            std::filesystem::copy_file(file, std::filesystem::path(keep) / file.filename(),
                                       std::filesystem::copy_options::overwrite_existing);
    }
};

TEST_F(ShopPlay, AWeaponAndACharacterBoughtInTheShopAreCarriedIntoTheNextGame) {
    GamePref::addCoin(20000 + 7500 - GamePref::getCoin()); // the knife and the winter outfit
    LogCapture log;
    ASSERT_TRUE(Scenes::loadNow("StartScene"));
    step(5);
    tap("Canvas/ShopButton");
    ASSERT_TRUE(window());
    EXPECT_TRUE(window()->Panels[0]->gameObject()->activeInHierarchy()) << "the shop button opens the weapons";
    step(40);
    tapInWindow(std::string(kWeapons) + "Weapon2/Locked/Buy");
    step(10);
    EXPECT_EQ(GamePref::getCoin(), 7500);
    EXPECT_TRUE(WeaponPref::weapons()[2].isActive());
    EXPECT_TRUE(shownInWindow(std::string(kWeapons) + "Weapon2/Enabled/Using Button"));
    ASSERT_NO_FATAL_FAILURE(picture("shop_weapon_bought"));

    tapInWindow("Card/Tabs/CharactersTab");
    step(40);
    tapInWindow(std::string(kCharacters) + "Character1/BuyButton");
    step(10);
    EXPECT_EQ(GamePref::getCoin(), 0);
    EXPECT_EQ(ShopArmorList::getCurrentArmor().index, 1);
    EXPECT_TRUE(shownInWindow(std::string(kCharacters) + "Character1/UsingButton"));
    step(30);
    ASSERT_NO_FATAL_FAILURE(picture("shop_character_bought"));

    // Closing after the change reloads the screen: the window goes with the old one.
    StartSceneController* before = Scenes::findObjectOfType<StartSceneController>();
    tapInWindow("Card/Header/CloseButton");
    step(3);
    EXPECT_NE(Scenes::findObjectOfType<StartSceneController>(), before);
    EXPECT_FALSE(window());
    EXPECT_EQ(label("Canvas/CoinPanel/Value"), "0");

    tap("SinglePlayer/PlayButton");
    auto game = [] { return Scenes::findObjectOfType<PlayingSceneController>(); };
    ASSERT_TRUE(stepUntil([&] { return game() && game()->player && game()->player->archer(); }, 4));
    step(20);
    StickmanArcherCharacter* fighter = game()->player.get();
    EXPECT_EQ(fighter->weaponID, 2) << "the knife";
    EXPECT_FLOAT_EQ(fighter->health->maximumHealth, 110.0f) << "the winter outfit's health";
    EXPECT_TRUE(fighter->gameObject()->findChild("Stickman")) << "a whole fighter";
    ASSERT_NO_FATAL_FAILURE(picture("shop_next_game"));
    for (const LogEntry& e : log.entries()) EXPECT_NE(e.level, LogLevel::Error) << e.message;
}

TEST_F(ShopPlay, AWeaponTrialLastsOneGameAndItsPanelBuysTheWeaponAndPlaysOn) {
    GamePref::addCoin(6000 - GamePref::getCoin()); // the tennis ball's price
    ASSERT_TRUE(Scenes::loadNow("Splash"));        // the advertising wrapper lives from here
    ASSERT_TRUE(stepUntil([] { return Scenes::activeName() == "StartScene"; }, 4));
    step(120); // the first video loads
    tap("Canvas/ShopButton");
    step(40);
    tapInWindow(std::string(kWeapons) + "Weapon3/TrialButton");
    ASSERT_TRUE(stepUntil([] { return Scenes::activeName() == "WeaponTrial"; }, 20)) << "the video never paid";
    EXPECT_EQ(TrialSceneController::weaponID, 3);
    auto trial = [] { return Scenes::findObjectOfType<TrialSceneController>(); };
    ASSERT_TRUE(stepUntil([&] { return trial() && trial()->player && trial()->player->archer(); }, 4));
    step(30);
    StickmanArcherCharacter* fighter = trial()->player.get();
    EXPECT_EQ(fighter->weaponID, 3);
    EXPECT_FLOAT_EQ(fighter->health->maximumHealth, 100.0f) << "a weapon trial wears the plain character";
    ASSERT_NO_FATAL_FAILURE(picture("trial_game"));

    // The first fall ends the trial: no new fighter, and 1.5 s later the weapon's panel.
    fighter->beHit(10000.0f, Vec2(fighter->transform()->position()), Vec2(1, 0));
    ASSERT_TRUE(stepUntil([] { return shown("Popups/WeaponGameOver"); }, 3));
    EXPECT_FALSE(TrialSceneController::playing);
    EXPECT_FALSE(shown("Popups/CharacterGameOver"));
    step(60);
    EXPECT_FALSE(trial()->player && trial()->player->archer() && trial()->player->archer()->alive);
    EXPECT_EQ(label("Popups/WeaponGameOver/Card/BuyButton/Price"), "6000");
    ASSERT_NO_FATAL_FAILURE(picture("trial_end"));

    tap("Popups/WeaponGameOver/Card/BuyButton");
    auto game = [] { return Scenes::findObjectOfType<PlayingSceneController>(); };
    ASSERT_TRUE(stepUntil([&] { return game() && game()->player && game()->player->archer(); }, 4));
    EXPECT_EQ(GamePref::getCoin(), 0);
    EXPECT_TRUE(WeaponPref::weapons()[3].isActive());
    EXPECT_EQ(game()->player->weaponID, 3);
}

} // namespace
