/*
 * Holds the opponent still and hides the item spawners for a tutorial step, and undoes both
 * afterwards. blockAutomaticStickman keeps the spawner it marked and hideItemSpawns the objects it
 * switched off, so that enableAutomaticStickman and showItemSpawns act on just those. Either undo
 * does nothing when its counterpart found nothing.
 */
#include "modes/guide_step_controller.h"

#include "combat/ai/automatic_stickman_controller.h"
#include "combat/body/stickman_archer_controller.h"
#include "combat/items/item_spawn_controller.h"
#include "combat/root/stickman_archer_character.h"

void GuideStepController::reflect(engine::TypeBuilder<GuideStepController>& t) {
    t.field("onGuideCompleted", &GuideStepController::onGuideCompleted);
    t.field("itemSpawns", &GuideStepController::itemSpawns);
    t.field("automaticSpawner", &GuideStepController::automaticSpawner);
    t.method("enableAutomaticStickman", &GuideStepController::enableAutomaticStickman);
}

StickmanArcherController* GuideStepController::blockAutomaticStickman() {
    automaticSpawner = engine::Ref<AutomaticSpawnController>(
        engine::Scenes::findObjectOfType<AutomaticSpawnController>());
    if (!automaticSpawner) {
        engine::Log::warning("Tutorial: no opponent spawner in the scene; nothing to hold still");
        return nullptr;
    }
    automaticSpawner->setOriginPosition();
    automaticSpawner->forGuide = true;
    // Only a live opponent's archer: the spawner's inactive template keeps its own.
    auto* ai = automaticSpawner->gameObject()->getComponentInChildren<AutomaticStickmanController>(false);
    if (!ai) return nullptr;
    // The body is looked up while the computer archer still exists, since both ways to it lead
    // through that component, which is destroyed below.
    StickmanArcherController* body = ai->archer ? ai->archer->archer() : nullptr;
    if (!body) body = ai->gameObject()->getComponentInChildren<StickmanArcherController>(true);
    if (body) body->idle();
    engine::destroy(ai);
    return body;
}

void GuideStepController::enableAutomaticStickman() {
    if (automaticSpawner) automaticSpawner->forGuide = false;
}

void GuideStepController::hideItemSpawns() {
    for (ItemSpawnController* spawner : engine::Scenes::findObjectsOfType<ItemSpawnController>()) {
        itemSpawns.emplace_back(spawner->gameObject());
        spawner->gameObject()->setActive(false);
    }
}

void GuideStepController::showItemSpawns() {
    // A hidden spawner may be gone by now, so each reference is tested; clearing the list
    // afterwards keeps a second call from switching the same objects on again.
    for (const engine::Ref<engine::GameObject>& spawner : itemSpawns)
        if (spawner) spawner->setActive(true);
    itemSpawns.clear();
}
