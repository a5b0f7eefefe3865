#include "modes/player_spawn.h"

#include "combat/body/stickman_archer_controller.h"
#include "combat/control/drag_console_controller.h"
#include "combat/root/stickman_archer_character.h"
#include "combat/spawn/stickman_updater.h"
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
    StickmanUpdater* updater = clone->getComponentInChildren<StickmanUpdater>(true);
    DragConsoleController* drag = clone->getComponentInChildren<DragConsoleController>(true);
    if (!updater || !drag) {
        engine::Log::error(lacksParts);
        engine::destroy(clone);
        return nullptr;
    }
    updater->stickmanName = fighterName();
    drag->onDie.add(owner, std::move(onDie));
    updater->onInitialized.add(owner, std::move(onReady));
    clone->setActive(true);
    return clone->transform();
}

void clearPreviousPlayer(const engine::Ref<engine::Transform>& previous, const StickmanUpdater& updater) {
    if (previous && previous->gameObject() != updater.gameObject() &&
        !updater.gameObject()->isChildOf(previous->gameObject()))
        engine::destroy(previous->gameObject());
    const int sideA = engine::LayerMask::nameToLayer("StickmanA");
    for (StickmanArcherController* body : engine::Scenes::findObjectsOfType<StickmanArcherController>())
        if (!body->alive && body->gameObject()->layer() == sideA) engine::destroy(body->gameObject());
}

engine::Routine shieldBurst(engine::Ref<StickmanArcherCharacter> archer, bool showOnlineItem) {
    for (int i = 0; i < 4; ++i) {
        if (archer) archer->addShield(true, showOnlineItem, 5.0f);
        if (i == 3) break;
        co_await engine::wait::seconds(0.1f);
        co_await engine::wait::endOfFrame();
    }
}

} // namespace player_spawn
