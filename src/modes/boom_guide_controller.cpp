/*
 * Teaches shooting an explosive by placing one above the player and waiting for it to go off.
 * Enabling freezes the opponent and hides the item spawns before placeExplosive clones the
 * template onto the topmost canvas. The clone's own event leads to onExplode, which reports the
 * step as completed and then hides the hint.
 */
#include "modes/boom_guide_controller.h"

#include "combat/control/drag_console_controller.h"
#include "combat/root/stickman_archer_character.h"
#include "platform/ui/canvas.h"

void BoomGuideController::reflect(engine::TypeBuilder<BoomGuideController>& t) {
    t.base<GuideStepController>();
    t.field("boomPrefab", &BoomGuideController::boomPrefab);
    t.field("boomGuideView", &BoomGuideController::boomGuideView);
}

void BoomGuideController::onEnable() {
    blockAutomaticStickman();
    hideItemSpawns();
    if (boomGuideView) boomGuideView->setActive(true);
    placeExplosive();
}

void BoomGuideController::onDisable() {
    enableAutomaticStickman();
    showItemSpawns();
}

void BoomGuideController::placeExplosive() {
    if (!boomPrefab) {
        // Nothing to shoot at: the step cannot be taught, and must not hold the game still.
        engine::Log::error("Tutorial: the explosive step has no explosive template; it is skipped");
        // Goes through the same completion as a real explosion, so the tutorial moves on and the
        // hint disappears.
        onExplode();
        return;
    }
    DragConsoleController* player = engine::Scenes::findObjectOfType<DragConsoleController>();
    engine::Canvas* top = nullptr;
    // The comparison keeps the later canvas on a tie: with sorting orders 0, 5 and 5 the third one
    // is taken.
    for (engine::Canvas* canvas : engine::Scenes::findObjectsOfType<engine::Canvas>())
        if (!top || canvas->sortingOrder >= top->sortingOrder) top = canvas;
    if (!top) {
        engine::Log::error("Tutorial: no canvas to put the explosive on");
        return;
    }
    BoomController* explosive = engine::instantiate(boomPrefab.get(), top->gameObject(), false);
    engine::GameObject* boom = explosive->gameObject();
    boom->transform()->setAsFirstSibling();
    explosive->onExplode.add(this, [this] { onExplode(); });

    StickmanArcherCharacter* fighter = player ? player->archerCharacter.get() : nullptr;
    // Without a fighter the explosive keeps its own x and z, and only its height changes to that
    // of the canvas's top edge.
    const engine::Vec3 at = fighter ? fighter->transform()->position() : boom->transform()->position();
    engine::Vec3 corners[4];
    top->gameObject()->rectTransform()->getWorldCorners(corners);
    boom->transform()->setPosition({at.x, corners[1].y, at.z});
}

void BoomGuideController::onExplode() {
    onGuideCompleted.raise();
    if (boomGuideView) boomGuideView->setActive(false);
}
