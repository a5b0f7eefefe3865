#pragma once
// The item panel of the one-player game and the campaign: four slots (direct children "health",
// "superarrow", "shield", "freeze") that use one item on the player's fighter when touched or
// when the keys 1 to 4 are pressed: from the stored stock when there is one, else for the coin
// price in the slot's price label, else the coin counters shake. A refused effect (full health,
// a shield already up, ...) spends nothing. Items the player's arrows collect fly into their
// slot and raise the older pick-up counts that the slots' "number/text" labels show.
//
// Each slot holds an ItemNumberCountController (children "Number" and "PriceLayout"), a child
// "number/text", a child "icon" and a ButtonLurchController; the panel has an animator with the
// boolean "show". The keys act only while the panel is shown and a player is in the game.
#include "platform/core/core.h"
#include "platform/ui/graphic.h"

#include <cstdint>
#include <optional>
#include <string>

class StickmanArcherCharacter;

class ItemPanelController : public engine::Component {
public:
    /// The slots in the order of their keys 1 to 4.
    enum class Slot { Health = 0, SuperArrow = 1, Shield = 2, Freeze = 3 };

    /// Seconds a refusal shakes the coin counters, and how far (units on x and y).
    static constexpr float kShakeSeconds = 0.5f;
    static constexpr float kShakeReach = 8.0f;

    static void reflect(engine::TypeBuilder<ItemPanelController>& t);

    // Slot buttons and keys.
    void touchedHealth();
    void touchedSA();
    void touchedShield();
    void touchedFreeze();
    /// One use of the slot's item; what the four operations above do.
    void use(Slot slot);

    // Items collected on the field, flying into their slot over `duration` seconds.
    void takeHealthItem(engine::Transform* item, float duration);
    void takeSuperArrowItem(engine::Transform* item, float duration);
    void takeShieldItem(engine::Transform* item, float duration);
    void takeFreezeItem(engine::Transform* item, float duration);
    void takeItem(engine::Transform* item, engine::Transform* owner, float duration);

    // Slot labels.
    /// Every slot from the older pick-up counts.
    void updateUI();
    void updateShield();
    void updateHealth();
    void updateFreeze();
    void updateSA();
    /// The slot `item` shows `value` in "number/text"; 0 or less dims its icon and disables its
    /// button.
    void updateUI(engine::Transform* item, int value);
    /// Every stock label in the panel (inactive ones included).
    void UpdateItemNumber();

    /// The fighter items go to: the endless game's or the campaign's player; null elsewhere.
    StickmanArcherCharacter* getPlayer();

    void showPanel(bool show);
    void showPanel() { showPanel(true); }
    void hidePanel() { showPanel(false); }
    /// The panel is on screen: its animator's "show" is set (without an animator: always).
    bool isShown();

    void updateCoinUI();
    void notEnoughCoin();
    static engine::Color changeAlpha(engine::Color color, float alpha);

    /// The coin price in the slot's price label: a positive decimal integer, else none (logged).
    std::optional<int64_t> priceOf(Slot slot);

    void update() override;
};
