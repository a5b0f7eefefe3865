/*
 * Loops for as long as its routine runs: pick a figure, play it, wait the time Play answers. The
 * state is count alone, whose half picks the opening figure and whose parity picks the side.
 */
#include "online/online_button_animation_scene_controller.h"

#include "platform/core/random.h"

void OnlineButtonAnimationSceneController::start() { startRoutine(sequence()); }

OnlineButtonAnimationController* OnlineButtonAnimationSceneController::next() {
    // Halving uses each opening entry twice: with two entries, counts 0 and 1 give entry 0, counts
    // 2 and 3 give entry 1, and from 4 on the random pool is drawn.
    const size_t a = static_cast<size_t>(count / 2);
    if (a < StartAnimation.size()) return StartAnimation[a].get();
    if (RandomAnimation.empty()) return nullptr;
    return RandomAnimation[static_cast<size_t>(engine::Random::range(0, static_cast<int>(RandomAnimation.size())))].get();
}

engine::Routine OnlineButtonAnimationSceneController::sequence() {
    for (;;) {
        OnlineButtonAnimationController* figure = next();
        // A missing figure still takes its turn, so a gap in the authored list cannot spin the loop.
        const float wait = figure ? figure->Play(count % 2 == 0) : 1.0f;
        ++count;
        co_await engine::wait::seconds(wait);
    }
}

void OnlineButtonAnimationSceneController::reflect(engine::TypeBuilder<OnlineButtonAnimationSceneController>& t) {
    t.field("StartAnimation", &OnlineButtonAnimationSceneController::StartAnimation);
    t.field("RandomAnimation", &OnlineButtonAnimationSceneController::RandomAnimation);
    t.field("count", &OnlineButtonAnimationSceneController::count);
}
