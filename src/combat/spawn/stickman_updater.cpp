/*
 * Builds one fighter below a spawn point and then passes its events on. awake() runs setUp() once:
 * it loads the template, reuses or clones a fighter, applies facing, flags and layers, connects
 * the listeners, dresses the fighter if asked, and raises onInitialized at the end. The public
 * setters may also be called before a fighter exists; facing and type are then just stored, and
 * setUp() applies them. newStickman is the fighter that gets dressed, while stickman is the one
 * that facing, layers, weapon and death handling work on.
 */
#include "combat/spawn/stickman_updater.h"

#include "combat/body/object_breakout.h"
#include "combat/body/stickman_archer_controller.h"
#include "combat/root/health_controller.h"
#include "combat/spawn/stickman_armor_update.h"
#include "combat/spawn/stickman_weapon_update_function.h"
#include "foundation/interface/object_switch_image.h"
#include "foundation/utilities/uni_go_func.h"
#include "platform/assets/resources.h"
#include "wallet/shop_armor_list.h"
#include "wallet/weapon_pref.h"

#include <algorithm>

namespace {

// Finds the weapon row whose resource name is the template's name, with or without a trailing
// "_M": "Bow_M" matches a row named "Bow_M" or "Bow". The first match wins, and -1 means there is
// none.
int weaponRowOf(const std::string& templateName) {
    std::string bare = templateName;
    if (bare.size() >= 2 && bare.compare(bare.size() - 2, 2, "_M") == 0) bare.resize(bare.size() - 2);
    const auto& weapons = WeaponPref::weapons();
    for (size_t i = 0; i < weapons.size(); ++i)
        if (weapons[i].resourceName == templateName || weapons[i].resourceName == bare) return static_cast<int>(i);
    return -1;
}

} // namespace

void StickmanUpdater::awake() {
    if (setUpDone_) return;
    // Set before the work starts, so a second awake() during or after set-up does nothing.
    setUpDone_ = true;
    setUp();
}

void StickmanUpdater::setUp() {
    engine::Ref<engine::GameObject> source = engine::Resources::load<engine::GameObject>(stickmanName);
    StickmanArcherCharacter* templateRoot = source ? source->getComponent<StickmanArcherCharacter>() : nullptr;
    if (!templateRoot) {
        engine::Log::error("Spawn point \"" + gameObject()->name() + "\": no fighter template \"" + stickmanName +
                           "\"; no fighter is made");
        // Raised on failure too, so that listeners are not left waiting; they must be ready for an
        // empty stickman.
        onInitialized.raise(this);
        return;
    }

    // A fighter already placed below the spawn point is used as it is and keeps its own weaponID.
    // Only a fresh clone gets one derived from the template name.
    newStickman = gameObject()->getComponentInChildren<StickmanArcherCharacter>(true);
    if (!newStickman) {
        engine::GameObject* clone = engine::instantiate(source.get(), gameObject(), false);
        newStickman = clone->getComponent<StickmanArcherCharacter>();
        newStickman->weaponID = weaponRowOf(stickmanName);
    }
    StickmanArcherCharacter* fighter = newStickman.get();

    // Must come before the next calls, because setWatchRight() and updateType() return early while
    // stickman is empty.
    stickman = fighter;
    setWatchRight(watchRight);
    fighter->transform()->setLocalPosition({0, 0, 0});
    fighter->onDie.add(this, [this] { onStickmanDie(); });
    fighter->dieforCoin = dieforCoin;
    updateType(normalType);
    fighter->gameObject()->setActive(true);

    StickmanArcherController* body = fighter->archer();
    if (body) {
        body->onArrowHit.add(this, [this](float damage, ArrowController* projectile, const engine::Collision2D& c) {
            onArrowHit.raise(damage, projectile, c);
        });
    } else {
        engine::Log::warning("Fighter \"" + fighter->gameObject()->name() + "\" has no body; its hits are not relayed");
    }
    fighter->forceUseVideoReward = forceUseVideoReward;
    fighter->lowHealthAlert = lowHealthAlert;

    if (HealthController* health = fighter->health.get()) {
        engine::Ref<StickmanArcherCharacter> watched = fighter;
        health->onHealthChange.add(this, [this, watched](float current, float maximum) {
            // The event carries no kind, so it is read from the last entry of the fighter's
            // healthChanges, with damage as the fallback when that list is empty.
            auto kind = StickmanArcherCharacter::HealthChangeType::damage;
            if (watched && !watched->healthChanges.empty()) kind = watched->healthChanges.back();
            onHealthChange.raise(current, maximum, kind);
        });
    }
    if (body) body->StickmanPrefab = stickmanName;

    if (useArmor) {
        auto& rows = ShopArmorList::armors();
        ShopArmorList::Armor* row = nullptr;
        int trial = ShopArmorList::getWeaponTrial();
        // A negative trial index means no trial. Others are clamped to the list: index 7 with 5
        // rows picks row 4. The check for an empty list matters because clamp needs an upper bound
        // that is not below 0.
        if (useTrialArmor && trial >= 0 && !rows.empty())
            row = &rows[static_cast<size_t>(std::clamp(trial, 0, static_cast<int>(rows.size()) - 1))];
        else row = &ShopArmorList::getCurrentArmor();
        dressIn(*row);
    }

    // Raised last, so that listeners meet a fighter that is already active, connected and dressed.
    onInitialized.raise(this);
}

void StickmanUpdater::setWatchRight(bool right) {
    watchRight = right;
    if (!stickman) return;
    StickmanArcherController* body = stickman->getComponentInChildren<StickmanArcherController>(true);
    if (!body) return;
    // Mirrors the body and not the fighter's root, so objects beside the body keep their
    // orientation. The scale is overwritten, not multiplied, which makes repeated calls harmless
    // but drops any other scale the body had.
    body->transform()->setLocalScale(right ? engine::Vec3{1, 1, 1} : engine::Vec3{-1, 1, 1});
}

void StickmanUpdater::updateType(bool normal) {
    normalType = normal;
    if (!stickman) return;
    // The lists pair up by index: with the defaults, an object on layer 5 goes to 8 for the normal
    // type and to 16 for the other.
    const std::vector<int>& replacement = normal ? type1Layers : type2Layers;
    std::vector<engine::GameObject*> tree = UniGOFunc::getAllChildren(stickman->gameObject());
    // The fighter's own object is added by hand so that its layer is handled along with those of
    // its children.
    tree.insert(tree.begin(), stickman->gameObject());
    for (engine::GameObject* go : tree) {
        // Objects that are inactive in the hierarchy keep their layer, unless they belong to a
        // template.
        if (!go->activeInHierarchy() && !go->isTemplate()) continue;
        for (size_t i = 0; i < originLayers.size(); ++i) {
            if (go->layer() != originLayers[i]) continue;
            if (i < replacement.size()) go->setLayer(replacement[i]);
            else
                engine::Log::warning("Spawn point \"" + gameObject()->name() + "\": no replacement for layer " +
                                     std::to_string(originLayers[i]));
            // One replacement per object: with origins 5, 8 and replacements 8, 9, going on after
            // the first match would carry an object from 5 to 8 and then to 9.
            break;
        }
    }
    for (ObjectSwitchImage* image : stickman->getComponentsInChildren<ObjectSwitchImage>(false)) {
        if (normal) image->type1();
        else image->type2();
    }
}

void StickmanUpdater::onStickmanDie() {
    // Listeners hear of the death even for an immortal fighter; only the clean-up below is skipped
    // for it.
    onDie.raise();
    if (!stickman || stickman->immortal) return;
    // Only the body's object is destroyed, so the fighter's root and this spawn point remain. A
    // time of 0 destroys it without delay.
    if (onDieDestroyTime >= 0) {
        if (StickmanArcherController* body = stickman->archer()) engine::destroy(body->gameObject(), onDieDestroyTime);
    }
    if (ObjectBreakout* breakout = gameObject()->getComponentInChildren<ObjectBreakout>(true))
        breakout->setEnabled(true);
}

void StickmanUpdater::UpdateBossArmor() {
    auto& rows = ShopArmorList::armors();
    // The boss look is the second row of the armour list; with fewer than two rows the fighter
    // stays as it is.
    if (rows.size() >= 2) dressIn(rows[1]);
}

void StickmanUpdater::dressIn(const ShopArmorList::Armor& row) {
    if (!newStickman) return;
    // The local Ref keeps hold of the template while its parts are being copied.
    engine::Ref<engine::GameObject> characterTemplate = row.prefab();
    StickmanArcherCharacter* character = characterTemplate ? characterTemplate->getComponent<StickmanArcherCharacter>()
                                                           : nullptr;
    if (character) StickmanArmorUpdate::UpdateStickmanArmor(character, newStickman.get(), healthScale);
    else
        engine::Log::warning("Character \"" + row.getPrefabResourcesName() +
                             "\" has no template; the fighter keeps its own look");
}

void StickmanUpdater::UpdateWeapon(StickmanArcherCharacter* source) {
    if (stickman && source) StickmanWeaponUpdateFunction::SetWeapon(stickman.get(), source);
}

// setUpDone_ is not registered, as it is run-time state of a single instance and not something a
// template sets.
void StickmanUpdater::reflect(engine::TypeBuilder<StickmanUpdater>& t) {
    t.field("newStickman", &StickmanUpdater::newStickman);
    t.field("stickmanName", &StickmanUpdater::stickmanName);
    t.field("normalType", &StickmanUpdater::normalType);
    t.field("dieforCoin", &StickmanUpdater::dieforCoin);
    t.field("healthScale", &StickmanUpdater::healthScale);
    t.field("stickman", &StickmanUpdater::stickman);
    t.field("onInitialized", &StickmanUpdater::onInitialized);
    t.field("onArrowHit", &StickmanUpdater::onArrowHit);
    t.field("watchRight", &StickmanUpdater::watchRight);
    t.field("useTrialArmor", &StickmanUpdater::useTrialArmor);
    t.field("useArmor", &StickmanUpdater::useArmor);
    t.field("onDieDestroyTime", &StickmanUpdater::onDieDestroyTime);
    t.field("onHealthChange", &StickmanUpdater::onHealthChange);
    t.field("onDie", &StickmanUpdater::onDie);
    t.field("originLayers", &StickmanUpdater::originLayers);
    t.field("type1Layers", &StickmanUpdater::type1Layers);
    t.field("type2Layers", &StickmanUpdater::type2Layers);
    t.field("forceUseVideoReward", &StickmanUpdater::forceUseVideoReward);
    t.field("lowHealthAlert", &StickmanUpdater::lowHealthAlert);
    t.method("setWatchRight", &StickmanUpdater::setWatchRight);
    t.method("updateType", &StickmanUpdater::updateType);
    t.method("onStickmanDie", &StickmanUpdater::onStickmanDie);
    t.method("UpdateBossArmor", &StickmanUpdater::UpdateBossArmor);
}
