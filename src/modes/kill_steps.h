#pragma once
// The steps by which a one-player game gets harder as the player kills: at fixed kill counts the
// computer archers aim better and shoot sooner, start to walk, a barrier rises, the player's own
// spawn point walks, a second opponent joins and the opponents get extra health. One table for
// the endless game and the trial; each game says how its own scene carries out a step.
#include <functional>
#include <span>

class KillSteps {
public:
    KillSteps() = delete;

    enum class Action {
        /// The computer archers' perfect shots come every `aimMin`..`aimMax` shots.
        Aim,
        /// The computer archers wait `shootDelay` seconds between shots.
        ShootDelay,
        /// The computer archers' spawn points start to walk.
        OpponentsWalk,
        /// The barrier panel rises between the fighters.
        RaiseBarrier,
        /// The player's spawn point walks.
        PlayerWalks,
        /// A second computer archer joins.
        SecondOpponent,
        /// The next computer archer comes with extra health.
        SuperHealth,
    };

    struct Step {
        /// Kills in this game when the step is taken.
        int kills = 0;
        Action action = Action::Aim;
        int aimMin = 0;
        int aimMax = 0;
        /// Seconds of game time.
        float shootDelay = 0.0f;
    };

    /// How a game carries out the steps that act on its scene; an empty one does nothing.
    struct SceneActions {
        std::function<void()> opponentsWalk;
        std::function<void()> raiseBarrier;
        std::function<void()> playerWalks;
        std::function<void()> secondOpponent;
        std::function<void()> superHealth;
    };

    /// Every step, by kill count; steps of one count in the order they are taken.
    static std::span<const Step> table();
    /// Takes the steps of `kills`: the computer archers' aim and shot delay directly, the rest
    /// through `scene`.
    static void reach(int kills, const SceneActions& scene);
};
