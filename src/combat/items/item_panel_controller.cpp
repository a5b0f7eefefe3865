/*
 * Spends items on the player's fighter and keeps the slot labels in step. Touches and keys both
 * end in use(), which looks the slot up in one table, applies the effect, and only then takes the
 * stock or the coins. Collected items take another path: their pick-up count rises at once, the
 * object flies to its slot, and the labels are refreshed when the flight ends. Slots are found by
 * child name, so renaming a child in the scene cuts it off from this code.
 */
#include "combat/items/item_panel_controller.h"

#include "combat/items/item_number_count_controller.h"
#include "combat/root/stickman_archer_character.h"
#include "foundation/interface/button_lurch_controller.h"
#include "foundation/utilities/scene_names.h"
#include "modes/campaign_scene_controller.h"
#include "modes/playing_scene_controller.h"
#include "platform/anim/animator.h"
#include "platform/input/input.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/tween/tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shop/archievement_list.h"
#include "wallet/coin_controller.h"
#include "wallet/game_pref.h"
#include "wallet/item_pref.h"

#include <array>
#include <cctype>
#include <limits>

namespace {

using Slot = ItemPanelController::Slot;

// All that differs between the slots: the child's name, its key, how its stock is read and
// changed, and what it does. `effect` returns false when the fighter refuses it, and the caller
// then spends nothing.
struct SlotRow {
    const char* child;
    engine::KeyCode key;
    int (*stock)();
    void (*addStock)(int);
    bool (*effect)(StickmanArcherCharacter&);
};

constexpr float kItemShieldSeconds = 5.0f;
constexpr float kItemHealth = 100.0f;

// The four slots, in the order of their keys.
const std::array<SlotRow, 4> kSlots{{
    {"health", engine::KeyCode::Alpha1, &ItemPref::getHealthItem, &ItemPref::addHealthItem,
     [](StickmanArcherCharacter& p) { return p.addHealth(kItemHealth); }},
    {"superarrow", engine::KeyCode::Alpha2, &ItemPref::getSuperDamageItem, &ItemPref::addSuperDamageItem,
     [](StickmanArcherCharacter& p) { return p.superArrow(); }},
    {"shield", engine::KeyCode::Alpha3, &ItemPref::getShieldItem, &ItemPref::addShieldItem,
     [](StickmanArcherCharacter& p) { return p.addShield(false, true, kItemShieldSeconds); }},
    {"freeze", engine::KeyCode::Alpha4, &ItemPref::getFreezeItem, &ItemPref::addFreezeItem,
     [](StickmanArcherCharacter& p) { return p.freezeEnemy(false); }},
}};

// Indexes by the enum's value, so the table's order must match Slot as well as the keys. Swapping
// two rows alone would make a button use the wrong item.
const SlotRow& row(Slot slot) { return kSlots[static_cast<size_t>(slot)]; }

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

/// A whole positive decimal number, no sign, no blanks; none otherwise.
std::optional<int64_t> positiveInteger(const std::string& text) {
    // Eighteen digits at most keeps the sum below in range: 999999999999999999 still fits in an
    // int64_t, whose limit is about 9.2 * 10^18.
    if (text.empty() || text.size() > 18) return std::nullopt;
    int64_t value = 0;
    for (char c : text) {
        // The cast is needed because isdigit is undefined for negative char values, which bytes of
        // non-ASCII text can have. One bad character rejects the whole text, so "1,000" gives no
        // price rather than 1.
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        // "250" builds up as 2, 25, 250.
        value = value * 10 + (c - '0');
    }
    // Zero is rejected too, so a label reading "0" cannot give an item away.
    if (value <= 0) return std::nullopt;
    return value;
}

} // namespace

void ItemPanelController::reflect(engine::TypeBuilder<ItemPanelController>& t) {
    t.method("touchedHealth", &ItemPanelController::touchedHealth);
    t.method("touchedSA", &ItemPanelController::touchedSA);
    t.method("touchedShield", &ItemPanelController::touchedShield);
    t.method("touchedFreeze", &ItemPanelController::touchedFreeze);
    // The cast picks the overload without arguments; the name alone would be ambiguous.
    t.method("updateUI", static_cast<void (ItemPanelController::*)()>(&ItemPanelController::updateUI));
    t.method("updateShield", &ItemPanelController::updateShield);
    t.method("updateHealth", &ItemPanelController::updateHealth);
    t.method("updateFreeze", &ItemPanelController::updateFreeze);
    t.method("updateSA", &ItemPanelController::updateSA);
    t.method("UpdateItemNumber", &ItemPanelController::UpdateItemNumber);
    t.method("showPanel", static_cast<void (ItemPanelController::*)(bool)>(&ItemPanelController::showPanel));
    t.method("hidePanel", &ItemPanelController::hidePanel);
    t.method("updateCoinUI", &ItemPanelController::updateCoinUI);
    t.method("notEnoughCoin", &ItemPanelController::notEnoughCoin);
}

// --- Using items ------------------------------------------------------------------------------

void ItemPanelController::update() {
    // Each key is tested on its own, so two keys pressed in the same frame use two items.
    for (size_t i = 0; i < kSlots.size(); ++i) {
        if (!engine::Input::getKeyDown(kSlots[i].key)) continue;
        // A hidden panel, or a scene without a player, leaves the keys alone.
        if (!isShown() || !getPlayer()) continue;
        use(static_cast<Slot>(i));
    }
}

void ItemPanelController::touchedHealth() { use(Slot::Health); }
void ItemPanelController::touchedSA() { use(Slot::SuperArrow); }
void ItemPanelController::touchedShield() { use(Slot::Shield); }
void ItemPanelController::touchedFreeze() { use(Slot::Freeze); }

// Stock goes first and coins are considered only when it is empty. In both branches the effect
// runs before the payment, so a refusal or a missing player costs nothing.
void ItemPanelController::use(Slot slot) {
    const SlotRow& r = row(slot);
    StickmanArcherCharacter* player = getPlayer();
    if (r.stock() >= 1) {
        if (!player || !r.effect(*player)) return;
        r.addStock(-1);
        ArchievementList::instance().addUseItemArchievement(1);
        // Using the last item turns the slot from its stock number to its price, so the labels
        // must be refreshed here.
        UpdateItemNumber();
        return;
    }
    // The price is read only here, from the slot's own price label: with a stock the slot shows
    // the stock, not a price.
    std::optional<int64_t> price = priceOf(slot);
    // Without a readable price the use ends here, with no shake; priceOf has already logged the
    // reason.
    if (!price) return;
    // With 120 coins and a price of 100 the item is used and 20 coins remain; at a price of 150
    // nothing is spent and the counters shake. An exact match is enough.
    if (GamePref::getCoin() >= *price) {
        if (!player || !r.effect(*player)) return;
        // The stock stays empty: a bought item is used at once and never stored, so the stock
        // labels need no refresh.
        GamePref::addCoin(-*price);
        updateCoinUI();
        return;
    }
    notEnoughCoin();
}

// Walks from the slot to its stock counter, then to "PriceLayout" and the text inside it. A break
// anywhere in that chain leaves `label` null and ends in the same error.
std::optional<int64_t> ItemPanelController::priceOf(Slot slot) {
    const char* name = row(slot).child;
    engine::GameObject* slotObject = gameObject()->findChild(name);
    auto* counter = slotObject ? slotObject->getComponentInChildren<ItemNumberCountController>(true) : nullptr;
    engine::GameObject* priceLayout = counter ? counter->gameObject()->findChild("PriceLayout") : nullptr;
    auto* label = priceLayout ? priceLayout->getComponentInChildren<engine::Text>(true) : nullptr;
    if (!label) {
        engine::Log::error(std::string("Item panel slot \"") + name + "\" has no price label; the item is not sold");
        return std::nullopt;
    }
    // The displayed text is the price itself, so any currency sign or separator added to the label
    // stops the sale.
    std::optional<int64_t> price = positiveInteger(label->text);
    if (!price)
        engine::Log::error(std::string("Item panel slot \"") + name + "\": price \"" + label->text +
                           "\" is not a positive whole number; the item is not sold");
    return price;
}

// Looked up on every call rather than kept, so a change of scene or player is picked up.
StickmanArcherCharacter* ItemPanelController::getPlayer() {
    const std::string& scene = engine::Scenes::activeName();
    // Matches part of the scene's name, so variants containing the same word count too. The
    // endless game is tested first and wins if a name contains both.
    if (contains(scene, SceneName::kPlaying)) {
        PlayingSceneController* game = PlayingSceneController::instance.get();
        return game ? game->player.get() : nullptr;
    }
    if (contains(scene, SceneName::kCampaign)) {
        CampaignSceneController* game = CampaignSceneController::instance.get();
        return game ? game->player.get() : nullptr;
    }
    return nullptr;
}

// --- Coins ------------------------------------------------------------------------------------

void ItemPanelController::updateCoinUI() { CoinController::UpdateUIAll(0.0f, 0.6f); }

void ItemPanelController::notEnoughCoin() {
    for (CoinController* counter : engine::Scenes::findObjectsOfType<CoinController>())
        engine::Tweens::shake(counter->transform(), kShakeSeconds, {kShakeReach, kShakeReach, 0.0f});
}

engine::Color ItemPanelController::changeAlpha(engine::Color color, float alpha) {
    color.a = alpha;
    return color;
}

// --- Collected items --------------------------------------------------------------------------

void ItemPanelController::takeHealthItem(engine::Transform* item, float duration) {
    // Counted before the flight starts, so the pick-up is kept even if the slot is missing. The
    // label is refreshed after `duration`, when the item arrives.
    GamePref::addHealth(1);
    engine::GameObject* slot = gameObject()->findChild("health");
    takeItem(item, slot ? slot->transform() : nullptr, duration);
    // The method is called by name, the one bound in reflect; renaming it there means changing
    // this text in all four take methods.
    invoke("updateUI", duration);
}

void ItemPanelController::takeSuperArrowItem(engine::Transform* item, float duration) {
    GamePref::addSA(1);
    engine::GameObject* slot = gameObject()->findChild("superarrow");
    takeItem(item, slot ? slot->transform() : nullptr, duration);
    invoke("updateUI", duration);
}

void ItemPanelController::takeShieldItem(engine::Transform* item, float duration) {
    GamePref::addShield(1);
    engine::GameObject* slot = gameObject()->findChild("shield");
    takeItem(item, slot ? slot->transform() : nullptr, duration);
    invoke("updateUI", duration);
}

void ItemPanelController::takeFreezeItem(engine::Transform* item, float duration) {
    GamePref::addFreeze(1);
    engine::GameObject* slot = gameObject()->findChild("freeze");
    takeItem(item, slot ? slot->transform() : nullptr, duration);
    invoke("updateUI", duration);
}

// Flies the item to `owner` and destroys it on arrival. Without an owner it stays where it is and
// still disappears after `duration`.
void ItemPanelController::takeItem(engine::Transform* item, engine::Transform* owner, float duration) {
    if (!item) return;
    engine::GameObject* go = item->gameObject();
    // A flying item collects nothing and falls no more; any collider shape goes.
    if (auto* body = go->getComponent<engine::Rigidbody2D>()) engine::destroy(body);
    for (engine::Collider2D* c : go->getComponents<engine::Collider2D>()) engine::destroy(c);
    // The target is the slot's position at this moment; a panel that slides meanwhile is not
    // followed.
    if (owner) engine::Tweens::move(item, owner->position(), duration).ease(engine::Ease::Linear);
    engine::destroy(go, duration);
}

// --- Labels -----------------------------------------------------------------------------------

void ItemPanelController::updateUI() {
    updateShield();
    updateHealth();
    updateFreeze();
    updateSA();
}

void ItemPanelController::updateShield() {
    if (engine::GameObject* slot = gameObject()->findChild("shield"))
        updateUI(slot->transform(), GamePref::getShield());
}
void ItemPanelController::updateHealth() {
    if (engine::GameObject* slot = gameObject()->findChild("health"))
        updateUI(slot->transform(), GamePref::getHealth());
}
void ItemPanelController::updateFreeze() {
    if (engine::GameObject* slot = gameObject()->findChild("freeze"))
        updateUI(slot->transform(), GamePref::getFreeze());
}
void ItemPanelController::updateSA() {
    if (engine::GameObject* slot = gameObject()->findChild("superarrow"))
        updateUI(slot->transform(), GamePref::getSA());
}

// Works on one slot and skips whichever parts it lacks, so a slot without an icon still gets its
// number.
void ItemPanelController::updateUI(engine::Transform* item, int value) {
    if (!item) return;
    engine::GameObject* slot = item->gameObject();
    if (engine::GameObject* number = slot->findChild("number/text"))
        if (auto* label = number->getComponent<engine::Text>()) label->setText(std::to_string(value));
    const bool none = value <= 0;
    // Disables only the button component; the number keys go through use() and do not look at it.
    if (auto* button = slot->getComponent<ButtonLurchController>()) button->setEnabled(!none);
    if (engine::GameObject* icon = slot->findChild("icon"))
        if (auto* image = icon->getComponent<engine::Image>())
            image->color = changeAlpha(image->color, none ? 0.3f : 1.0f);
}

// These labels show the stock that use() spends, whereas updateUI shows the pick-up counts.
// Changing one kind does not refresh the other.
void ItemPanelController::UpdateItemNumber() {
    for (ItemNumberCountController* label : getComponentsInChildren<ItemNumberCountController>(true))
        label->UpdateNumberCount();
}

// --- Showing ----------------------------------------------------------------------------------

bool ItemPanelController::isShown() {
    // The flag changes as soon as a toggle is made, so the keys follow it even while the slide is
    // still playing.
    auto* animator = getComponent<engine::Animator>();
    return !animator || animator->getBool("show");
}

void ItemPanelController::showPanel(bool show) {
    auto* animator = getComponent<engine::Animator>();
    // While "show" is set the call does nothing in either direction. To switch the slots off,
    // clear the flag first, as ItemPanelButton does when it starts hidden.
    if (animator && animator->getBool("show")) return;
    // Switches the direct children, not the panel itself, which therefore stays active.
    for (int i = 0; i < gameObject()->childCount(); ++i) gameObject()->child(i)->setActive(show);
}
