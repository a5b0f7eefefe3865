#pragma once
// Spins the prize wheel and pays what it lands on. The segment is drawn by weight before the
// wheel moves and paid once the turn's length of real time has passed; a prize decided but not
// yet paid when the wheel goes (the player left the wheel scene mid-turn) is paid then, so a
// spin the player paid for never comes to nothing.
#include "platform/core/core.h"
#include "shop/spin_engine.h"

#include <array>

class SpinController : public engine::Component {
public:
    /// One segment's prize: play-item stocks and coins.
    struct Reward {
        int health = 0;
        int superDamage = 0;
        int shield = 0;
        int freeze = 0;
        int coins = 0;
    };
    static constexpr int kSegments = 10;
    static constexpr std::array<Reward, kSegments> kRewards{{
        {0, 0, 0, 0, 250},
        {1, 0, 0, 0, 0},
        {0, 0, 0, 0, 450},
        {0, 5, 0, 0, 0},
        {0, 0, 0, 0, 750},
        {0, 0, 0, 6, 0},
        {0, 0, 0, 0, 1200},
        {0, 0, 9, 0, 0},
        {0, 0, 0, 0, 2100},
        {2, 2, 2, 2, 0},
    }};
    /// Seconds of real time between a payment and the counters counting to it.
    static constexpr float kShowDelaySeconds = 0.5f;

    /// The wheel, on the same object; found when created.
    engine::Ref<SpinEngine> engine;

    /// Draws a segment and turns the wheel to it; the turn's length in seconds, or 0 (and
    /// nothing happens) while a turn runs.
    float spin();
    /// Grants segment `index`'s prize; an index outside the wheel grants nothing.
    static void applyReward(int index);

    void awake() override;
    void onDestroy() override;

    static void reflect(engine::TypeBuilder<SpinController>& t);

private:
    /// Pays the decided prize (once) and lets the labels show it a little later.
    void payPending();
    /// Counters count to the new balance and the stock labels redraw.
    static void showRewards();

    /// The segment decided and not paid yet; -1 when none.
    int pendingIndex_ = -1;
};
