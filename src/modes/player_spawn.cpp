/*
 * Puts a new player fighter into the scene and clears what the last one left, and separately turns
 * one opponent spawner into two. The clone reports back through onReady; that is the moment for
 * clearPreviousPlayer and, for a returning fighter, shieldBurst. splitSpawner builds on
 * cloneSpawner and updateSameSize and renames the holder to mark it as used.
 */
#include "modes/player_spawn.h"

#include "combat/ai/automatic_spawn_controller.h"
#include "combat/body/stickman_archer_controller.h"
#include "combat/control/drag_console_controller.h"
#include "combat/root/stickman_archer_character.h"
#include "combat/spawn/stickman_updater.h"
#include "foundation/utilities/uni_go_func.h"
#include "platform/core/log.h"
#include "platform/physics/layer_mask.h"

namespace player_spawn {

engine::Transform* clonePlayer(const engine::Component* owner, const engine::Ref<engine::Transform>& playerPrefab,
                               const std::function<std::string()>& fighterName, std::function<void()> onDie,
                               std::function<void(StickmanUpdater*)> onReady, const std::string& mode,
                               const std::string& lacksParts) {
    if (!playerPrefab) {
        engine::Log::error(mode + " has no player template");
        return nullptr;
    }
    engine::GameObject* prefab = playerPrefab->gameObject();
    engine::GameObject* clone = engine::instantiate(prefab, prefab->parent(), false);
    clone->setSiblingIndex(prefab->siblingIndex());
    // The clone is still inactive here, so both searches have to include inactive objects.
    StickmanUpdater* updater = clone->getComponentInChildren<StickmanUpdater>(true);
    DragConsoleController* drag = clone->getComponentInChildren<DragConsoleController>(true);
    if (!updater || !drag) {
        engine::Log::error(lacksParts);
        engine::destroy(clone);
        return nullptr;
    }
    // Name and handlers are set before the clone is activated, because activation lets its
    // components start; a handler added later could miss the readiness event.
    updater->stickmanName = fighterName();
    drag->onDie.add(owner, std::move(onDie));
    updater->onInitialized.add(owner, std::move(onReady));
    clone->setActive(true);
    return clone->transform();
}

void clearPreviousPlayer(const engine::Ref<engine::Transform>& previous, const StickmanUpdater& updater) {
    // The new fighter's spawn point may be the clone's root or lie below it, so both cases are
    // tested. Without them a `previous` that already names the new clone would destroy the fighter
    // just made.
    if (previous && previous->gameObject() != updater.gameObject() &&
        !updater.gameObject()->isChildOf(previous->gameObject()))
        engine::destroy(previous->gameObject());
    const int sideA = engine::LayerMask::nameToLayer("StickmanA");
    for (StickmanArcherController* body : engine::Scenes::findObjectsOfType<StickmanArcherController>())
        if (!body->alive && body->gameObject()->layer() == sideA) engine::destroy(body->gameObject());
}

engine::Routine shieldBurst(engine::Ref<StickmanArcherCharacter> archer, bool showOnlineItem) {
    // The reference is tested again each round, as the fighter may die between shields. The break
    // after the fourth saves a last, useless wait.
    for (int i = 0; i < 4; ++i) {
        if (archer) archer->addShield(true, showOnlineItem, 5.0f);
        if (i == 3) break;
        co_await engine::wait::seconds(0.1f);
        co_await engine::wait::endOfFrame();
    }
}

void splitSpawner() {
    engine::GameObject* holder = engine::Scenes::find("TwoAutomaticStickman");
    if (!holder) return;
    AutomaticSpawnController* old = engine::Scenes::findObjectOfType<AutomaticSpawnController>();
    if (!old || holder->childCount() < 2) {
        engine::Log::warning("\"TwoAutomaticStickman\" needs a spawner in the scene and two placeholders");
        return;
    }
    engine::GameObject* placeholder0 = holder->child(0);
    engine::GameObject* placeholder1 = holder->child(1);
    AutomaticSpawnController* first = cloneSpawner(old);
    first->gameObject()->setParent(holder, true);
    engine::GameObject* second = engine::instantiate(first->gameObject(), holder, false);
    second->setName(first->gameObject()->name());
    // The placeholders are taken crosswise: the first clone gets the place of child 1, the second
    // that of child 0.
    updateSameSize(placeholder1->transform(), first->transform());
    updateSameSize(placeholder0->transform(), second->transform());
    // With the new name, a later search for "TwoAutomaticStickman" no longer finds this holder, so
    // it is not split twice.
    holder->setName(holder->name() + "[Updated]");
    // The object stays 10 s while its spawner component goes at once: nothing new comes from it,
    // but what still hangs below it is not cut off.
    engine::destroy(old->gameObject(), 10.0f);
    engine::destroy(old);
    engine::destroy(placeholder0);
    engine::destroy(placeholder1);
}

AutomaticSpawnController* cloneSpawner(AutomaticSpawnController* spawner) {
    engine::GameObject* source = spawner->gameObject();
    engine::GameObject* copy = engine::GameObject::create(source->name(), true);
    // Child 0 is the template and the path is found by name below. Children from the third on are
    // not copied.
    for (int i = 0; i < std::min(2, source->childCount()); ++i) {
        engine::GameObject* child = engine::instantiate(source->child(i), copy, false);
        // The name is set again because the search for "StickmanMovePoint" below depends on it.
        child->setName(source->child(i)->name());
    }
    AutomaticSpawnController* made = UniGOFunc::CopyComponent(spawner, copy);
    // The copied fields still name the old spawner's template and path, which go with it 10 s
    // later: each spawner keeps its own, or it never clones again.
    if (made && copy->childCount() > 0) made->automaticStickarcher = copy->child(0)->transform();
    if (made) {
        engine::GameObject* path = copy->findChild("StickmanMovePoint");
        made->moveableStickmanPoint = path ? path->transform() : nullptr;
        // The copied value would name the old spawner's opponent.
        made->currentStickman = nullptr;
    }
    return made;
}

void updateSameSize(engine::Transform* source, engine::Transform* newTransform) {
    if (!source || !newTransform) return;
    // The utility copies the local position; a spawner moved under another holder takes the
    // placeholder's place in the world.
    UniGOFunc::updateSameSize(source, newTransform);
    // Has to follow the copy, which would otherwise overwrite the position.
    newTransform->setPosition(source->position());
}

} // namespace player_spawn
