#include "wallet/balance_counter.h"

#include "foundation/tweens/tween_action.h"
#include "platform/core/log.h"
#include "platform/core/random.h"

#include <algorithm>
#include <string>
#include <utility>

engine::Text* BalanceCounter::findLabel(engine::Component& counter, engine::Ref<engine::Text>& label,
                                        const char* className, const char* what) {
    if (!label) {
        label = engine::Ref<engine::Text>(counter.getComponentInChildren<engine::Text>());
        if (!label) {
            engine::Log::warning(std::string(className) + " on '" + counter.gameObject()->name() +
                                 "' has no text to show the " + what + " in");
        } else if (!label->resizeTextForBestFit) {
            // A balance can run to 19 digits: the number shrinks to fit the label, as authored
            // at most, rather than draw past the counter.
            label->resizeTextForBestFit = true;
            label->resizeTextMaxSize = label->fontSize;
            label->resizeTextMinSize = std::min(label->fontSize, kSmallestDigits);
        }
    }
    return label.get();
}

engine::Ref<TextValueCountTo> BalanceCounter::addCountTo(engine::Text& label) {
    auto* count = label.gameObject()->addComponent<TextValueCountTo>();
    count->text = engine::Ref<engine::Text>(&label);
    return engine::Ref<TextValueCountTo>(count);
}

void BalanceCounter::restartShake(engine::Component& counter) {
    // A running shake puts the counter back at rest now and moves it no more, so the next shake
    // starts from the rest position whenever in the frame this refusal comes.
    for (TweenAction* tween : counter.getComponents<TweenAction>()) {
        tween->action = nullptr;
        if (auto restore = std::exchange(tween->onDestroyCallback, nullptr)) restore();
        engine::destroy(tween);
    }
    counter.stopAllRoutines();
    counter.startRoutine(shake(counter));
}

engine::Routine BalanceCounter::shake(engine::Component& counter) {
    // The routine runs on `counter` and ends with it, so the reference holds while it runs.
    co_await engine::wait::nextFrame();
    engine::Ref<engine::Transform> moved(counter.transform());
    engine::Vec3 rest = counter.transform()->localPosition();
    TweenAction* tween = TweenAction::addTweenAction(
        counter.gameObject(),
        [moved, rest](float) {
            if (moved)
                moved->setLocalPosition(rest + engine::Vec3(engine::Random::range(-kShakeReach, kShakeReach),
                                                            engine::Random::range(-kShakeReach, kShakeReach), 0.0f));
        },
        {0.0f, 1.0f}, kShakeSeconds);
    tween->ignoreTimeScale(true);
    tween->onDestroyCallback = [moved, rest] {
        if (moved) moved->setLocalPosition(rest);
    };
}
