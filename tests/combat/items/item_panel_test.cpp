// The item panel and the item shop buttons on a panel built in code, in a scene named as the
// endless game's: items used from the stock, for the exact coin price, refused effects, no coins;
// the keys and when they do nothing; collected items flying into their slot; the stored toggle.
#include "combat/items/item_number_count_controller.h"
#include "combat/items/item_panel_button.h"
#include "combat/items/item_panel_controller.h"
#include "combat/root/root_fixture.h"
#include "platform/input/input.h"
#include "platform/store/preference_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shop/archievement_list.h"
#include "wallet/coin_controller.h"
#include "wallet/game_pref.h"
#include "wallet/item_pref.h"
#include "wallet/item_shop_controller.h"

#include <filesystem>
#include <unistd.h>

namespace roottest {
namespace {

namespace fs = std::filesystem;
using Slot = ItemPanelController::Slot;

class ItemPanelTest : public RootTest {
protected:
    void SetUp() override {
        RootTest::SetUp();
        // The process id in the name keeps test processes that run side by side out of each
        // other's store.
        dataDir = fs::temp_directory_path() / ("vc-item-panel-" + std::to_string(getpid()));
        // Clears what an aborted run with the same id may have left, so the stock and the coins
        // start from an empty store.
        fs::remove_all(dataDir);
        ASSERT_TRUE(engine::PreferenceStore::open(dataDir / "p.db"));
        engine::World::get().newEmptyScene("PlayingScene");
        // Replaces the canvas of the base set-up, as the new scene starts without one. The
        // fighters and the panel below are built on it.
        canvas = testsupport::makeReferenceCanvas();
        ArchievementList::resetStatics();

        FighterOptions me;
        me.maximumHealth = 100;
        player = fighter(me);
        FighterOptions them;
        them.layer = 16;
        them.at = {900, 300};
        enemy = fighter(them);
        // The game's controller stands in only as the holder of the player.
        engine::GameObject* holder = engine::GameObject::create("Game");
        // Kept inactive so that the controller does not run the game itself; the test needs only
        // its player field and the static instance.
        holder->setActive(false);
        game = holder->addComponent<PlayingSceneController>();
        game->player = player;
        PlayingSceneController::instance = game;

        panel = makePanel();
        engine::GameObject* coins = rectChild("Coins", canvas, {100, 40}, {500, 300});
        coins->addComponent<CoinController>();
        rectChild("Value", coins, {100, 40})->addComponent<engine::Text>();
        coinCounter = coins;
        // Gives the new components their first frame before a test touches them.
        frames(1);
    }
    void TearDown() override {
        // The world goes before the store closes, and the store closes before its directory is
        // deleted, so nothing is left using the file.
        RootTest::TearDown();
        engine::PreferenceStore::close();
        fs::remove_all(dataDir);
    }

    ItemPanelController* makePanel() {
        engine::GameObject* p = rectChild("ItemPanel", canvas, {120, 400}, {-500, 0});
        // These names are also the paths by which the tests and the panel's slots are looked up,
        // so they cannot be changed in one place alone.
        for (const char* name : {"health", "superarrow", "shield", "freeze"}) {
            engine::GameObject* slot = rectChild(name, p, {100, 100});
            engine::GameObject* count = rectChild("Count", slot, {100, 30});
            auto* counter = count->addComponent<ItemNumberCountController>();
            // The stock behind the superarrow slot is counted under the type SuperDamage; the
            // other three counters use the slot's own name.
            counter->type = std::string(name) == "superarrow" ? "SuperDamage" : name;
            rectChild("Number", count, {100, 30})->addComponent<engine::Text>();
            engine::GameObject* price = rectChild("PriceLayout", count, {100, 30});
            // The price is read from this label, which is why a test can change it by setting the
            // text.
            rectChild("Value", price, {100, 30})->addComponent<engine::Text>()->setText("50");
            engine::GameObject* number = rectChild("number", slot, {30, 30});
            rectChild("text", number, {30, 30})->addComponent<engine::Text>();
            rectChild("icon", slot, {60, 60})->addComponent<engine::Image>();
        }
        // Added last, when all four slots with their children are in place.
        return p->addComponent<ItemPanelController>();
    }

    engine::Text* priceLabel(const char* slot) {
        return panel->gameObject()
            ->findChild(std::string(slot) + "/Count/PriceLayout/Value")
            ->getComponent<engine::Text>();
    }
    static void setCoins(int64_t coins) {
        // The purse is changed by amounts, so it is first brought to zero and then filled. Going
        // from 30 to 80 adds -30 and then 80.
        GamePref::addCoin(-GamePref::getCoin());
        GamePref::addCoin(coins);
    }
    static int stock(Slot s) {
        switch (s) {
        case Slot::Health: return ItemPref::getHealthItem();
        case Slot::SuperArrow: return ItemPref::getSuperDamageItem();
        case Slot::Shield: return ItemPref::getShieldItem();
        case Slot::Freeze: return ItemPref::getFreezeItem();
        }
        // Reached only by a value outside the four slots, as every case above returns.
        return 0;
    }
    static void setStock(Slot s, int n) {
        switch (s) {
        // Adds the difference to what is held. With 5 in stock and n = 2, it adds -3.
        case Slot::Health: ItemPref::addHealthItem(n - ItemPref::getHealthItem()); break;
        case Slot::SuperArrow: ItemPref::addSuperDamageItem(n - ItemPref::getSuperDamageItem()); break;
        case Slot::Shield: ItemPref::addShieldItem(n - ItemPref::getShieldItem()); break;
        case Slot::Freeze: ItemPref::addFreezeItem(n - ItemPref::getFreezeItem()); break;
        }
    }
    /// Whether the slot's effect is on the player (or, for the freeze, on the enemy).
    bool effectShows(Slot s) {
        switch (s) {
        // Full health counts as the effect being there, even if no item was used. A refused use at
        // full health therefore reads as true as well.
        case Slot::Health: return player->health->currentHealth == 100.0f;
        case Slot::SuperArrow: return player->archer()->superArrow > 0;
        case Slot::Shield: return player->activeShield() != nullptr;
        case Slot::Freeze: return enemy->freeze();
        }
        return false;
    }
    /// The coin counter moved off its rest position at some frame of the next 0.3 s.
    bool coinsShook() {
        // The rest position is read at the time of the call, so call this soon after the action
        // and while the counter is not already shaking.
        engine::Vec3 rest = coinCounter->transform()->localPosition();
        bool moved = false;
        // The loop goes on after the first movement, so a call lasts the full 18 frames and a
        // shake has time to settle before the next one is looked for.
        for (int i = 0; i < 18; ++i) {
            frames(1);
            moved = moved || coinCounter->transform()->localPosition() != rest;
        }
        return moved;
    }

    fs::path dataDir;
    StickmanArcherCharacter* player = nullptr;
    StickmanArcherCharacter* enemy = nullptr;
    // Used again by the key test, which clears the static instance and then puts this one back.
    PlayingSceneController* game = nullptr;
    ItemPanelController* panel = nullptr;
    engine::GameObject* coinCounter = nullptr;
};

TEST_F(ItemPanelTest, UsesTheStockElseTheExactPriceElseShakesAndSpendsNothingOnARefusal) {
    struct Case {
        const char* what;
        Slot slot;
        int stock;
        int64_t coins;
        const char* price;
        bool refused; // the effect cannot take hold (full health, shield up, ...)
        bool used;
        int stockAfter;
        int64_t coinsAfter;
        bool shakes;
        // Counts uses toward the achievement. In the table a use from the stock adds 1, while an
        // effect bought with coins adds none.
        int questUses;
    };
    // The stock goes first, then the coins: 80 coins at a price of 50 leave 30, and 50 leave 0.
    // Only the case with 49 coins shakes the counter. A label reading 5O, with a letter, and a
    // price of 0 neither sell nor shake, however many coins there are.
    const Case cases[] = {
        {"health from the stock", Slot::Health, 2, 0, "50", false, true, 1, 0, false, 1},
        {"super arrow from the stock", Slot::SuperArrow, 1, 0, "50", false, true, 0, 0, false, 1},
        {"shield for exactly its price", Slot::Shield, 0, 50, "50", false, true, 0, 0, false, 0},
        {"freeze for coins", Slot::Freeze, 0, 80, "50", false, true, 0, 30, false, 0},
        {"full health spends no stock", Slot::Health, 1, 500, "50", true, false, 1, 500, false, 0},
        {"shield already up spends no coins", Slot::Shield, 0, 500, "50", true, false, 0, 500, false, 0},
        {"one coin short", Slot::Freeze, 0, 49, "50", false, false, 0, 49, true, 0},
        {"a price that is not a number sells nothing", Slot::Health, 0, 500, "5O", false, false, 0, 500, false, 0},
        {"a zero price sells nothing", Slot::Shield, 0, 500, "0", false, false, 0, 500, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rebuilds the whole fixture by hand for each case. The calls stay in balance, because the
        // framework's own SetUp comes before the first pair and its TearDown after the last.
        TearDown();
        SetUp();
        setStock(c.slot, c.stock);
        setCoins(c.coins);
        priceLabel(c.slot == Slot::Health       ? "health"
                   : c.slot == Slot::SuperArrow ? "superarrow"
                   : c.slot == Slot::Shield     ? "shield"
                                                : "freeze")
            ->setText(c.price);
        // A heal needs lost health to work on, so 40 points are taken except where full health is
        // the reason for the refusal.
        if (c.slot == Slot::Health && !c.refused) player->health->addHealth(-40);
        // Puts up a shield beforehand, so the one from the panel has to be refused.
        if (c.slot == Slot::Shield && c.refused) {
            ASSERT_TRUE(player->addShield(false, true, 5));
        }
        panel->use(c.slot);
        frames(1); // a freeze takes hold when its effect starts
        // A refused effect shows too, because the refusal comes from its being there already.
        EXPECT_EQ(effectShows(c.slot), c.used || c.refused);
        EXPECT_EQ(stock(c.slot), c.stockAfter);
        EXPECT_EQ(GamePref::getCoin(), c.coinsAfter);
        EXPECT_EQ(coinsShook(), c.shakes);
        EXPECT_EQ(ArchievementList::instance().count(ArchievementList::UseItem), c.questUses);
    }
}

TEST_F(ItemPanelTest, TwoUsesFromAStockOfTwoThenTheCountersShake) {
    setStock(Slot::Health, 2);
    setCoins(0);
    for (int i = 0; i < 2; ++i) {
        // Without this loss the second use would meet full health and be refused, leaving one item
        // in the stock.
        player->health->addHealth(-30);
        panel->touchedHealth();
        EXPECT_FLOAT_EQ(player->health->currentHealth, 100.0f);
    }
    EXPECT_EQ(stock(Slot::Health), 0);
    // The counter switches from number to price in a frame of its own, after the use.
    frames(1);
    EXPECT_TRUE(panel->gameObject()->findChild("health/Count/PriceLayout")->activeSelf())
        << "an empty stock shows the price";
    EXPECT_FALSE(panel->gameObject()->findChild("health/Count/Number")->activeSelf());
    // The player can be healed again, so the empty stock and the empty purse are all that stand in
    // the way.
    player->health->addHealth(-30);
    panel->touchedHealth();
    EXPECT_TRUE(coinsShook());
}

TEST_F(ItemPanelTest, KeysUseTheirSlotOnlyWhileThePanelIsShownAndAPlayerIsInTheGame) {
    setStock(Slot::Shield, 3);
    auto press = [](engine::KeyCode key) {
        engine::Input::simulateKeyPress(key);
        // Two frames let the press be seen and the use take effect before the checks.
        frames(2);
    };
    press(engine::KeyCode::Alpha3);
    EXPECT_NE(player->activeShield(), nullptr);
    EXPECT_EQ(stock(Slot::Shield), 2);
    press(engine::KeyCode::Alpha3);
    EXPECT_EQ(stock(Slot::Shield), 2) << "the second press is refused while the shield lasts";

    // Outside a game (no player), and with the panel slid away, the keys do nothing.
    setStock(Slot::Health, 1);
    // With health lost and one item in stock a use would succeed, so only the missing player or
    // the hidden panel can hold it back.
    player->health->addHealth(-50);
    PlayingSceneController::instance = nullptr;
    press(engine::KeyCode::Alpha1);
    EXPECT_EQ(stock(Slot::Health), 1);
    PlayingSceneController::instance = game;
    // Until here the panel had no animator and its keys worked, so a panel without one counts as
    // shown. From now on the show flag decides.
    auto* animator = panel->gameObject()->addComponent<engine::Animator>();
    animator->controller = shieldAnimator();
    animator->setBool("show", false);
    press(engine::KeyCode::Alpha1);
    EXPECT_EQ(stock(Slot::Health), 1);
    animator->setBool("show", true);
    press(engine::KeyCode::Alpha1);
    EXPECT_EQ(stock(Slot::Health), 0);
}

TEST_F(ItemPanelTest, ACollectedItemFliesIntoItsSlotAndLightsItsCount) {
    GamePref::addHealth(-GamePref::getHealth());
    // The stock was changed without the panel being told, so the panel has to be redrawn before
    // its icon is read.
    panel->updateUI();
    engine::Image* icon = panel->gameObject()->findChild("health/icon")->getComponent<engine::Image>();
    EXPECT_FLOAT_EQ(icon->color.a, 0.3f);
    engine::GameObject* item = rectChild("ItemHealth", canvas, {40, 40}, {300, 300});
    // A simulated body would pull the item off its flight, so the panel has to take this one away;
    // the check during the flight looks for that.
    item->addComponent<engine::Rigidbody2D>();
    engine::Ref<engine::GameObject> kept(item);
    panel->takeHealthItem(item->transform(), 0.7f);
    // The stock rises at once, not on arrival, so an item still in flight is already owned.
    EXPECT_EQ(GamePref::getHealth(), 1);
    // At 0.4 s of a 0.7 s flight the item must still exist. Another 0.4 s makes 0.8 s, by which
    // time it has arrived and been destroyed.
    seconds(0.4f);
    ASSERT_TRUE(kept);
    EXPECT_EQ(item->getComponent<engine::Rigidbody2D>(), nullptr);
    seconds(0.4f);
    EXPECT_FALSE(kept);
    EXPECT_EQ(panel->gameObject()->findChild("health/number/text")->getComponent<engine::Text>()->text, "1");
    EXPECT_FLOAT_EQ(icon->color.a, 1.0f);
}

TEST_F(ItemPanelTest, TheToggleIsStoredAndAHiddenPanelComesBackHidden) {
    auto button = [&] {
        engine::GameObject* b = rectChild("Toggle", canvas, {40, 40});
        // Inactive until the panel and both positions are set, as the button applies the stored
        // state when it starts.
        b->setActive(false);
        auto* toggle = b->addComponent<ItemPanelButton>();
        toggle->panel = panel;
        toggle->shownX = -500;
        toggle->hiddenX = -700;
        b->setActive(true);
        frames(1);
        return toggle;
    };
    auto* animator = panel->gameObject()->addComponent<engine::Animator>();
    animator->controller = shieldAnimator();
    ItemPanelButton* first = button();
    EXPECT_TRUE(first->isShow()) << "a first run shows the panel";
    EXPECT_TRUE(animator->getBool("show"));
    first->switchPanel();
    EXPECT_FALSE(first->isShow());
    // The fallback of 1 means shown, so reading 0 proves that the choice was written and not just
    // missing.
    EXPECT_EQ(engine::PreferenceStore::getInt("panel", 1), 0);
    EXPECT_TRUE(panel->gameObject()->findChild("health")->activeSelf()) << "hiding slides, the slots stay";

    // A second button stands for the next start of the game: it reads the stored 0 and has to
    // bring the panel back hidden.
    ItemPanelButton* next = button();
    EXPECT_FALSE(animator->getBool("show"));
    // Here the slots are off from the start and the panel stands at its hidden position, unlike
    // the switch above, which left them on. Showing the panel again therefore has to switch them
    // back on.
    EXPECT_FALSE(panel->gameObject()->findChild("health")->activeSelf());
    EXPECT_FLOAT_EQ(panel->gameObject()->rectTransform()->anchoredPosition().x, -700.0f);
    next->switchPanel();
    EXPECT_TRUE(panel->gameObject()->findChild("health")->activeSelf());
    EXPECT_EQ(engine::PreferenceStore::getInt("panel", 1), 1);
}

TEST_F(ItemPanelTest, ShopButtonsBuyForTheirPriceOrShake) {
    engine::GameObject* shopObject = rectChild("ItemShop", canvas, {10, 10});
    auto* shop = shopObject->addComponent<ItemShopController>();
    GamePref::addShield(-GamePref::getShield());
    // Exactly the price, so the purchase must go through and leave nothing.
    setCoins(50);
    shop->buyShield();
    EXPECT_EQ(GamePref::getCoin(), 0);
    EXPECT_EQ(GamePref::getShield(), 1);
    // Read without a frame in between, so the purchase itself has to refresh the panel's number.
    EXPECT_EQ(panel->gameObject()->findChild("shield/number/text")->getComponent<engine::Text>()->text, "1");
    setCoins(49);
    const int before[] = {GamePref::getShield(), GamePref::getHealth(), GamePref::getFreeze(), GamePref::getSA()};
    // Goes through the four buttons by member pointer with 49 coins, one short of the price. Each
    // must shake the counter, and the shake runs out inside coinsShook before the next button is
    // tried.
    for (void (ItemShopController::*buy)() : {&ItemShopController::buyShield, &ItemShopController::buyHealth,
                                              &ItemShopController::buyFreeze, &ItemShopController::buySA}) {
        (shop->*buy)();
        EXPECT_TRUE(coinsShook());
    }
    // Listed in the same order as before, so the loop compares like with like.
    const int after[] = {GamePref::getShield(), GamePref::getHealth(), GamePref::getFreeze(), GamePref::getSA()};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(after[i], before[i]);
    EXPECT_EQ(GamePref::getCoin(), 49);
}

} // namespace
} // namespace roottest
