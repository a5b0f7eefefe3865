#pragma once
// The spawn point of a fighter. When it is created (or first activated) it loads a fighter
// template by name, clones it below itself, tells it which weapon it carries, turns it to its
// facing, moves it to the layer set of its side, copies the per-spawn flags, dresses it in the
// equipped (or trial) character and announces it is ready. Afterwards it relays the fighter's
// projectile hits, health changes and death, so a game controller never needs the fighter's
// inner parts.
#include "combat/projectile/arrow_controller.h"
#include "combat/root/stickman_archer_character.h"
#include "platform/core/core.h"
#include "wallet/shop_armor_list.h"

#include <string>
#include <vector>

class StickmanUpdater : public engine::Component {
public:
    using InitializedEvent = engine::Event<StickmanUpdater*>;
    /// (current health, maximum health, kind of the last change).
    using HealthChange = engine::Event<float, float, StickmanArcherCharacter::HealthChangeType>;

    // Fields, in the order the templates know them.
    engine::Ref<StickmanArcherCharacter> newStickman;
    /// Resource name of the fighter template.
    std::string stickmanName;
    /// Layer and sprite set: true = set 1, false = set 2.
    bool normalType = true;
    bool dieforCoin = false;
    /// Factor on the character template's maximum health.
    float healthScale = 1.0f;
    engine::Ref<StickmanArcherCharacter> stickman;
    InitializedEvent onInitialized;
    ArrowController::ArrowEvent onArrowHit;
    bool watchRight = true;
    bool useTrialArmor = false;
    bool useArmor = false;
    /// Seconds after the fighter's death until its body is destroyed; negative keeps it.
    float onDieDestroyTime = 1.0f;
    HealthChange onHealthChange;
    engine::Event<> onDie;
    std::vector<int> originLayers{5};
    std::vector<int> type1Layers{8};
    std::vector<int> type2Layers{16};
    bool forceUseVideoReward = true;
    bool lowHealthAlert = false;

    static void reflect(engine::TypeBuilder<StickmanUpdater>& t);

    /// Reads and writes the facing flag without turning the fighter.
    bool _watchRight() const { return watchRight; }
    void set_watchRight(bool value) { watchRight = value; }

    void setWatchRight(bool right);
    void updateType(bool normal);
    void onStickmanDie();
    void UpdateBossArmor();
    /// Takes the weapon of another fighter template.
    void UpdateWeapon(StickmanArcherCharacter* source);

    void awake() override;

private:
    void setUp();
    /// Dresses the fighter in the character of `row`; a row without a template leaves it as it is.
    void dressIn(const ShopArmorList::Armor& row);
    bool setUpDone_ = false;
};
