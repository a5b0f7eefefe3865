#pragma once
// The player's shot as a person makes it on the endless game's drag control: a drag from the
// control's centre whose pull, solved as the projectile solves its launch, sends the arrow at 45
// degrees through a part of the current computer opponent; then the release.
#include "support/play_screen.h"

#include "combat/ai/automatic_spawn_controller.h"
#include "combat/body/stickman_archer_controller.h"
#include "combat/control/drag_console_controller.h"
#include "combat/projectile/arrow_controller.h"
#include "combat/root/stickman_archer_character.h"
#include "combat/spawn/stickman_updater.h"
#include "combat/spawn/weapon_generator.h"
#include "modes/playing_scene_controller.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_2d.h"

#include <cmath>
#include <string>

namespace testsupport {

inline const std::string kHeadPart =
    "Stickman/Pelvis_BBB/TTTTTTTT/BackBone_BBB/TTTTTTTT/Shoulder_BBB/TTTTTTTT/Neck_HHH/TTTTTTTT/Head_HHH/TTTTTTTT";
inline const std::string kHipsPart = "Stickman/Pelvis_BBB/TTTTTTTT/L_Femoral_LLL/TTTTTTTT";

/// The live opponent of the first spawner.
inline StickmanArcherCharacter* currentOpponent() {
    auto* spawner = engine::Scenes::findObjectOfType<AutomaticSpawnController>();
    if (!spawner || !spawner->currentStickman) return nullptr;
    auto* updater = spawner->currentStickman->getComponent<StickmanUpdater>();
    return updater ? updater->stickman.get() : nullptr;
}

/// The finger's pull that shoots the player's arrow at 45 degrees through `part` of `target`.
inline engine::Vec2 pullFor(PlayingSceneController* game, DragConsoleController* drag, StickmanArcherCharacter* target,
                            const std::string& part) {
    using engine::Vec2;
    StickmanArcherController* body = game->player->archer();
    WeaponGenerator* point = body->arrowPosition.empty() ? nullptr : body->arrowPosition.front().get();
    if (!point) return {0, 0};
    engine::RectTransform* spot = point->rectTransform();
    Vec2 from(spot->transformPoint({spot->rect().center(), 0}));
    engine::GameObject* partObject = target->gameObject()->findChild(part);
    auto* collider = partObject ? partObject->getComponent<engine::Collider2D>() : nullptr;
    if (!collider) return {0, 0};
    engine::Rect b = collider->bounds();
    // The solver aims the projectile's middle; its tip is half a length ahead.
    Vec2 to = Vec2{b.x + b.width / 2, b.y + b.height / 2} + Vec2{-23.0f, 19.0f};
    ArrowController* arrow = point->arrowPrefab->gameObject()->getComponent<ArrowController>();
    Vec2 gravity = engine::Physics2D::gravity() * arrow->realGravityScale();
    Vec2 dir{std::cos(glm::radians(45.0f)), std::sin(glm::radians(45.0f))};
    float speed = glm::length(ArrowController::getForceByVector(dir, to - from, gravity));
    float power = (speed - drag->minForce) / drag->maxForce;
    float length = drag->minimumDragDistance + power * (drag->maximumDragDistance - drag->minimumDragDistance);
    return -dir * length;
}

/// One aimed drag on the control and its release; false when there was nothing to aim at.
inline bool dragShot(PlayingSceneController* game, const std::string& part) {
    if (!game->playingStickman) return false;
    auto* drag = game->playingStickman->gameObject()->getComponentInChildren<DragConsoleController>();
    if (!drag) return false;
    stepUntil([&] { return game->player && game->player->archer() && game->player->archer()->isShootable(); }, 3);
    StickmanArcherCharacter* target = currentOpponent();
    if (!target || !game->player) return false;
    const engine::Vec2 start(drag->rectTransform->transformPoint({drag->rectTransform->rect().center(), 0}));
    engine::Input::simulateTouchDown(0, start);
    step(2);
    // The bow turns with the pull, and its arrow with it: aim again from where it now lies.
    for (int pass = 0; pass < 3 && game->player && game->player->archer(); ++pass) {
        engine::Input::simulateTouchMove(0, start + pullFor(game, drag, target, part));
        step(3);
    }
    engine::Input::simulateTouchUp(0);
    step(2);
    return true;
}

/// Shoots at the current opponent until it falls; false when it survives `tries` arrows.
inline bool shootDown(PlayingSceneController* game, const std::string& part, int tries = 3) {
    engine::Ref<StickmanArcherCharacter> target = currentOpponent();
    if (!target) return false;
    engine::Ref<StickmanArcherController> body = target->archer();
    for (int i = 0; i < tries && body && body->alive; ++i) {
        if (!dragShot(game, part)) return false;
        stepUntil([&] { return !(body && body->alive); }, 3);
    }
    return !(body && body->alive);
}

} // namespace testsupport
