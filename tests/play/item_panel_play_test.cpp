// The item panel of the authored endless game, used as a player uses it: the keys 3 and 1 (a
// shield goes up; full health spends nothing) and touches on the freeze and super-arrow slots
// (the opponent freezes, the bow takes a super arrow); an emptied slot shows its price; the
// toggle slides the panel away and the keys then do nothing; the pause panel's item shop buys a
// pick-up for coins. The shield and the ice are checked on the pixels of the picture.
#include "combat/ai/automatic_spawn_controller.h"
#include "combat/body/stickman_archer_controller.h"
#include "combat/root/stickman_archer_character.h"
#include "combat/spawn/stickman_updater.h"
#include "modes/playing_scene_controller.h"
#include "platform/core/core.h"
#include "platform/input/input.h"
#include "platform/render/render_module.h"
#include "platform/ui/text.h"
#include "support/play_test.h"
#include "wallet/game_pref.h"
#include "wallet/item_pref.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using namespace engine;

class ItemPanelPlay : public testsupport::PlayTest {
protected:
    static void step(int frames = 1) { World::get().stepFrames(frames); }
    static Vec2 screenOf(const std::string& path) {
        GameObject* go = Scenes::find(path);
        EXPECT_TRUE(go) << path;
        if (!go) return {0, 0};
        RectTransform* r = go->rectTransform();
        return Vec2(r->transformPoint({r->rect().center(), 0}));
    }
    static void tap(Vec2 at) {
        Input::simulateTouchDown(0, at);
        step(2);
        Input::simulateTouchUp(0);
        step(2);
    }
    static void press(KeyCode key) {
        Input::simulateKeyPress(key);
        step(2);
    }
    static bool active(const std::string& path) {
        GameObject* go = Scenes::find(path);
        return go && go->activeInHierarchy();
    }
    static std::string label(const std::string& path) {
        GameObject* go = Scenes::find(path);
        Text* t = go ? go->getComponentInChildren<Text>(true) : nullptr;
        return t ? t->text : "<none>";
    }
    StickmanArcherCharacter* opponent() const {
        auto* spawner = Scenes::findObjectOfType<AutomaticSpawnController>();
        if (!spawner || !spawner->currentStickman) return nullptr;
        auto* updater = spawner->currentStickman->getComponent<StickmanUpdater>();
        return updater ? updater->stickman.get() : nullptr;
    }

    /// Pixels inside the box (screen, y up) close to `rgb` within `tolerance` per channel.
    static int pixelsNear(int r, int g, int b, int tolerance, int x0, int y0, int x1, int y1) {
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(render::readPixels(rgba, w, h));
        int n = 0;
        for (int y = std::max(y0, 0); y < std::min(y1, h); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, w); ++x) {
                size_t i = (static_cast<size_t>(h - 1 - y) * w + x) * 4;
                n += std::abs(rgba[i] - r) <= tolerance && std::abs(rgba[i + 1] - g) <= tolerance &&
                     std::abs(rgba[i + 2] - b) <= tolerance;
            }
        return n;
    }
    void keep(const std::string& name) {
        const std::filesystem::path file = dir_ / name;
        ASSERT_TRUE(render::saveScreenshot(file));
        if (const char* dirKeep = std::getenv("VC_KEEP_SCREENSHOTS"))
            std::filesystem::copy_file(file, std::filesystem::path(dirKeep) / name,
                                       std::filesystem::copy_options::overwrite_existing);
    }
};

TEST_F(ItemPanelPlay, ItemsByKeyAndByTouchTheToggleAndTheShop) {
    render::setDrawEveryFrame(false);
    Resources::setStrict(true);
    ASSERT_TRUE(Scenes::loadNow("PlayingScene"));
    step(30);
    auto* game = Scenes::findObjectOfType<PlayingSceneController>();
    ASSERT_TRUE(game && game->player);
    StickmanArcherCharacter* player = game->player.get();
    ASSERT_EQ(ItemPref::getShieldItem(), 1) << "a first run has one of each";
    const int64_t coins = GamePref::getCoin();
    const std::string panel = "Canvas/ItemPanel";

    // Key 1 at full health: refused, nothing spent. Key 3: the shield goes up from the stock.
    press(KeyCode::Alpha1);
    EXPECT_EQ(ItemPref::getHealthItem(), 1);
    press(KeyCode::Alpha3);
    ASSERT_NE(player->activeShield(), nullptr);
    EXPECT_EQ(ItemPref::getShieldItem(), 0);
    step(20);
    EXPECT_TRUE(active(panel + "/shield/Count/PriceLayout")) << "an empty stock shows the price";
    EXPECT_FALSE(active(panel + "/shield/Count/Number"));
    EXPECT_EQ(label(panel + "/shield/Count/PriceLayout/Price"), "60");

    // Touches: the freeze slot freezes the opponent, the super-arrow slot loads the bow.
    step(60);
    ASSERT_TRUE(opponent() && opponent()->archer()->alive);
    tap(screenOf(panel + "/freeze"));
    step(2);
    EXPECT_TRUE(opponent()->freeze());
    EXPECT_EQ(ItemPref::getFreezeItem(), 0);
    tap(screenOf(panel + "/superarrow"));
    EXPECT_EQ(player->archer()->superArrow, 1);
    EXPECT_EQ(ItemPref::getSuperDamageItem(), 0);
    // Again, now for coins: refused while a super arrow is loaded, and nothing is paid.
    tap(screenOf(panel + "/superarrow"));
    EXPECT_EQ(GamePref::getCoin(), coins);

    // The shield's bubble around the player and the ice over the opponent, on the picture.
    step(10);
    RectTransform* pr = player->rectTransform();
    Vec3 pc = pr->transformPoint({pr->rect().center(), 0});
    RectTransform* orr = opponent()->rectTransform();
    Vec3 oc = orr->transformPoint({orr->rect().center(), 0});
    const int bubble = pixelsNear(0x8F, 0xDB, 0xFF, 40, int(pc.x) - 120, int(pc.y) - 120, int(pc.x) + 120,
                                  int(pc.y) + 120);
    const int ice = pixelsNear(0xC8, 0xEE, 0xFF, 40, int(oc.x) - 60, int(oc.y) - 100, int(oc.x) + 60, int(oc.y) + 100);
    EXPECT_GT(bubble, 150) << "the shield's ring shows around the player";
    EXPECT_GT(ice, 800) << "the ice shows over the opponent";
    keep("item_panel_used.png");

    // The toggle slides the panel away; the keys then leave the stock alone.
    tap(screenOf("Canvas/ItemPanelToggle"));
    step(30);
    EXPECT_LT(screenOf(panel).x, 0.0f) << "slid off the left edge";
    const int healthStock = ItemPref::getHealthItem();
    press(KeyCode::Alpha1);
    EXPECT_EQ(ItemPref::getHealthItem(), healthStock);
    tap(screenOf("Canvas/ItemPanelToggle"));
    step(30);
    EXPECT_GT(screenOf(panel).x, 0.0f);

    // The pause panel's shop: a shield pick-up for 50 coins, shown in the slot's older count.
    tap(screenOf("Canvas/Hud/PauseButton"));
    const int before = GamePref::getShield();
    tap(screenOf("Popups/PausePanel/ItemShop/ShieldButton"));
    EXPECT_EQ(GamePref::getShield(), before + 1);
    EXPECT_EQ(GamePref::getCoin(), coins - 50);
    EXPECT_EQ(label(panel + "/shield/number/text"), std::to_string(before + 1));
}

} // namespace
