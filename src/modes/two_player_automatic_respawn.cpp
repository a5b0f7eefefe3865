/*
 * Keeps the fighter slots of a two-player game filled. Each child present at start() is a slot and
 * serves as a template: respawnDelay() clones it, gives the clone the next owned weapon, places
 * it, hooks its death and activates it. That death schedules respawnDelay() for the same slot,
 * which closes the loop. stickmanTypes holds each slot's position in the weapon rotation and moves
 * on with every spawn. setStickmanMove() separately sets the spawn points in motion.
 */
#include "modes/two_player_automatic_respawn.h"

#include "combat/body/stickman_archer_controller.h"
#include "combat/control/drag_console_controller.h"
#include "combat/control/movable_object.h"
#include "combat/root/stickman_archer_character.h"
#include "combat/spawn/stickman_updater.h"
#include "foundation/utilities/uni_go_func.h"
#include "platform/core/random.h"
#include "wallet/weapon_pref.h"

#include <memory>

namespace {
// Appended to a weapon's resourceName to form the name of the fighter to spawn.
constexpr const char* kPlayerForm = "_M";
} // namespace

void TwoPlayerAutomaticRespawn::start() {
    // The slots are recorded before any spawning, because clones are added under this same object
    // and would otherwise be counted as slots.
    childs.clear();
    for (int i = 0; i < gameObject()->childCount(); ++i) childs.emplace_back(gameObject()->child(i)->transform());
    stickmanTypes.assign(childs.size(), 0);

    const auto& weapons = WeaponPref::weapons();
    stickmanResourcesName.clear();
    int active = 0;
    // active is a position in the filtered list, not a table row, and must be taken before the
    // push. If the order is 0, 2, 1, row 2 is not owned and row 1 is active, the list holds rows 0
    // and 1 and active is 1.
    for (int row : kRotationOrder) {
        if (row >= static_cast<int>(weapons.size()) || !weapons[static_cast<size_t>(row)].isTakeOwn()) continue;
        if (weapons[static_cast<size_t>(row)].isActive()) active = static_cast<int>(stickmanResourcesName.size());
        stickmanResourcesName.push_back(weapons[static_cast<size_t>(row)].resourceName);
    }
    // All slots begin with the active weapon, without delay or shield, and then advance
    // independently.
    for (size_t slot = 0; slot < childs.size(); ++slot) {
        stickmanTypes[slot] = active;
        startRoutine(respawnDelay(static_cast<int>(slot), 0.0f, false));
    }
}

std::string TwoPlayerAutomaticRespawn::fighterAt(int position) const {
    if (stickmanResourcesName.empty()) {
        // Stored ownership that owns nothing still plays: everyone has the bow.
        engine::Log::warning("No owned weapon is in the two-player rotation; both players take the bow");
        return WeaponPref::weapons().front().resourceName + kPlayerForm;
    }
    // The position only grows, so it is wrapped into the list: with three names, 5 gives 2. The
    // second modulo keeps a negative position in range, -1 giving 2.
    const int n = static_cast<int>(stickmanResourcesName.size());
    return stickmanResourcesName[static_cast<size_t>(((position % n) + n) % n)] + kPlayerForm;
}

void TwoPlayerAutomaticRespawn::respawn(int childID, float delay, bool addShield) {
    startRoutine(respawnDelay(childID, delay, addShield));
}

engine::Routine TwoPlayerAutomaticRespawn::respawnDelay(int childID, float delay, bool addShield) {
    co_await engine::wait::seconds(delay);
    // Tested after the wait, since the slot may have been destroyed in the meantime.
    if (childID < 0 || childID >= static_cast<int>(childs.size()) || !childs[static_cast<size_t>(childID)]) {
        engine::Log::error("The two-player game has no fighter slot " + std::to_string(childID));
        co_return;
    }
    engine::GameObject* slot = childs[static_cast<size_t>(childID)]->gameObject();
    // The slot itself stays untouched as the template for later rounds.
    engine::GameObject* clone = engine::instantiate(slot, gameObject(), false);
    StickmanUpdater* updater = clone->getComponentInChildren<StickmanUpdater>(true);
    DragConsoleController* drag = clone->getComponentInChildren<DragConsoleController>(true);
    if (!updater || !drag) {
        engine::Log::error("Fighter slot \"" + slot->name() + "\" lacks its spawn point or its drag control");
        engine::destroy(clone);
        co_return;
    }
    // The name is taken before the position moves on: with three owned weapons and the active one
    // at 1, a slot spawns 1, 2, 0. A clone rejected above does not use up a turn.
    updater->stickmanName = fighterAt(stickmanTypes[static_cast<size_t>(childID)]);
    stickmanTypes[static_cast<size_t>(childID)] += 1;

    engine::GameObject* area = clone->findChild("GenerateArea");
    if (area && area->rectTransform() && updater->gameObject()->rectTransform())
        updater->transform()->setPosition(
            {getRandomPosition(area->rectTransform(), updater->gameObject()->rectTransform()), 0});
    else engine::Log::warning("Fighter slot \"" + slot->name() + "\" has no \"GenerateArea\"; the fighter stands put");

    // The stickman does not exist yet, so the shield waits for the updater's event. The duration
    // is copied into the listener; respawns ask for a shield, first spawns do not.
    if (addShield) {
        const float shield = respawnShieldTime;
        updater->onInitialized.add(this, [shield](StickmanUpdater* u) {
            if (u && u->stickman) u->stickman->addShield(true, false, shield);
        });
    }
    engine::Ref<engine::GameObject> cloneRef = clone;
    // A death reported twice brings one fighter back, not two. The flag is shared: an event may
    // call a copy of its listener.
    drag->onDie.add(this, [this, childID, cloneRef, done = std::make_shared<bool>(false)] {
        if (*done) return;
        *done = true;
        // The replacement and the removal of the dead fighter run on separate delays, so neither
        // waits for the other.
        startRoutine(respawnDelay(childID, kRespawnSeconds, true));
        if (cloneRef) engine::destroy(cloneRef.get(), kRemoveSeconds);
    });

    // The list is taken before activation, so objects created once the clone is active are not in
    // it and keep their layer.
    const std::vector<engine::GameObject*> below = UniGOFunc::getAllChildren(clone);
    std::vector<engine::Ref<engine::GameObject>> fresh(below.begin(), below.end());
    // Activated only after the name, position and listeners are in place.
    clone->setActive(true);
    for (const engine::Ref<engine::GameObject>& go : fresh)
        if (go) startRoutine(setLayer(go, kFreshLayer, kFreshSeconds));
}

// Each object remembers its own layer, so mixed layers are restored correctly. Do not overlap two
// runs on one object: the second would remember the temporary layer as the original.
engine::Routine TwoPlayerAutomaticRespawn::setLayer(engine::Ref<engine::GameObject> object, int layer, float time) {
    if (!object) co_return;
    const int remembered = object->layer();
    object->setLayer(layer);
    co_await engine::wait::seconds(time);
    if (object) object->setLayer(remembered);
}

void TwoPlayerAutomaticRespawn::setStickmanMove() {
    for (StickmanUpdater* spawn : getComponentsInChildren<StickmanUpdater>(true)) {
        // Makes repeated calls harmless for spawn points already moving.
        if (spawn->getComponent<MovableObject>()) continue;
        StickmanArcherController* body = spawn->stickman ? spawn->stickman->archer() : nullptr;
        // A spawn point without a stickman, as in a slot template, passes and gets its mover,
        // which later clones then carry. One whose stickman is dead is skipped.
        if (spawn->stickman && !(body && body->alive)) continue;
        stickmanMove(spawn);
    }
}

void TwoPlayerAutomaticRespawn::stickmanMove(StickmanUpdater* player) {
    if (!player || player->getComponent<MovableObject>()) return;
    auto* mover = player->gameObject()->addComponent<MovableObject>();
    // Fighters on screen get varied speeds so they drift out of step; an inactive one gets the
    // fixed middle value.
    mover->speed = player->gameObject()->activeInHierarchy() ? static_cast<float>(engine::Random::range(100, 140))
                                                             : 120.0f;
    mover->loopType = engine::LoopType::Yoyo;
    engine::GameObject* parent = player->gameObject()->parent();
    engine::GameObject* path = parent ? parent->findChild("StickmanMovePoint") : nullptr;
    if (!path) {
        engine::Log::warning("Spawn point \"" + player->gameObject()->name() +
                             "\" has no \"StickmanMovePoint\" beside it");
        return;
    }
    // Only x is changed, which lines the path up with where this fighter was placed at random; its
    // height stays as authored.
    engine::Vec3 at = path->transform()->position();
    at.x = player->transform()->position().x;
    path->transform()->setPosition(at);
    mover->points = path->transform();
}

// All bounds are in world units. With an area from (0, 0) to (400, 300) and a half size of (20,
// 50), x falls between 20 and 380 and y between 0 and 200. The full height comes off the top only,
// which suits an origin at the archer's feet. The area must be at least as wide and tall as the
// archer, or the bounds cross.
engine::Vec2 TwoPlayerAutomaticRespawn::getRandomPosition(engine::RectTransform* area, engine::RectTransform* archer) {
    const engine::Rect r = area->rect();
    const engine::Vec2 h(archer->transformVector({archer->rect().size() * 0.5f, 0}));
    const engine::Vec2 lo(area->transformPoint({r.min(), 0}));
    const engine::Vec2 hi(area->transformPoint({r.max(), 0}));
    return {engine::Random::range(lo.x + h.x, hi.x - h.x), engine::Random::range(lo.y, hi.y - 2.0f * h.y)};
}

// start() rebuilds childs, stickmanResourcesName and stickmanTypes, so values stored for them are
// overwritten; respawnShieldTime is kept as authored.
void TwoPlayerAutomaticRespawn::reflect(engine::TypeBuilder<TwoPlayerAutomaticRespawn>& t) {
    t.field("childs", &TwoPlayerAutomaticRespawn::childs);
    t.field("respawnShieldTime", &TwoPlayerAutomaticRespawn::respawnShieldTime);
    t.field("stickmanResourcesName", &TwoPlayerAutomaticRespawn::stickmanResourcesName);
    t.field("stickmanTypes", &TwoPlayerAutomaticRespawn::stickmanTypes);
    t.method("setStickmanMove", &TwoPlayerAutomaticRespawn::setStickmanMove);
}
