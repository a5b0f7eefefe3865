/*
 * Looks up the difficulty steps of a kill count in one fixed table and carries them out. Aim and
 * shot delay go straight into static values of AutomaticStickmanController, which outlast a game,
 * so a new game has to set its own starting values; the other steps run through the callbacks in
 * SceneActions.
 */
#include "modes/kill_steps.h"

#include "combat/ai/automatic_stickman_controller.h"

namespace {

using Action = KillSteps::Action;

constexpr KillSteps::Step kSteps[] = {
    {.kills = 4, .action = Action::OpponentsWalk},
    {.kills = 4, .action = Action::Aim, .aimMin = 2, .aimMax = 4},
    {.kills = 7, .action = Action::RaiseBarrier},
    {.kills = 10, .action = Action::Aim, .aimMin = 1, .aimMax = 3},
    {.kills = 10, .action = Action::ShootDelay, .shootDelay = 3.5f},
    {.kills = 12, .action = Action::PlayerWalks},
    {.kills = 15, .action = Action::Aim, .aimMin = 1, .aimMax = 2},
    {.kills = 20, .action = Action::Aim, .aimMin = 1, .aimMax = 1},
    {.kills = 20, .action = Action::SecondOpponent},
    {.kills = 30, .action = Action::ShootDelay, .shootDelay = 3.0f},
    {.kills = 50, .action = Action::SuperHealth},
    {.kills = 60, .action = Action::SuperHealth},
};

void call(const std::function<void()>& action) {
    if (action) action();
}

} // namespace

std::span<const KillSteps::Step> KillSteps::table() { return kSteps; }

// Matches the exact count, so the caller must report every count in turn: going from 9 to 11 would
// skip both steps of 10.
void KillSteps::reach(int kills, const SceneActions& scene) {
    // The scan goes on after a match, because a count can have two rows: 20 first sets the aim
    // range to 1..1, then calls secondOpponent.
    for (const Step& step : kSteps) {
        if (step.kills != kills) continue;
        switch (step.action) {
        case Action::Aim:
            AutomaticStickmanController::perfectShotCountMin = step.aimMin;
            AutomaticStickmanController::perfectShotCountMax = step.aimMax;
            break;
        case Action::ShootDelay: AutomaticStickmanController::shootDelay = step.shootDelay; break;
        case Action::OpponentsWalk: call(scene.opponentsWalk); break;
        case Action::RaiseBarrier: call(scene.raiseBarrier); break;
        case Action::PlayerWalks: call(scene.playerWalks); break;
        case Action::SecondOpponent: call(scene.secondOpponent); break;
        case Action::SuperHealth: call(scene.superHealth); break;
        }
    }
}
