#include "wallet/diamond_controller.h"

#include "foundation/tween_action.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "wallet/game_pref.h"

#include <string>
#include <utility>

engine::Text* DiamondController::textNumber() {
    if (!_textNumber) {
        _textNumber = engine::Ref<engine::Text>(getComponentInChildren<engine::Text>());
        if (!_textNumber) engine::Log::warning("DiamondController on '" + gameObject()->name() + "' has no text to show the diamonds in");
    }
    return _textNumber.get();
}

void DiamondController::UpdateUIAll(float delay, float duration) {
    for (DiamondController* c : engine::Scenes::findObjectsOfType<DiamondController>()) c->updateUI(delay, duration);
}

void DiamondController::NotEnoughDiamondAll() {
    for (DiamondController* c : engine::Scenes::findObjectsOfType<DiamondController>()) c->NotEnoughDiamond();
}

void DiamondController::updateUI(float delay, float duration) {
    if (!valueCount) return;
    valueCount->newValueTo(GamePref::getDiamond(), duration, delay);
}

void DiamondController::showBalance() {
    if (engine::Text* t = textNumber()) t->setText(std::to_string(GamePref::getDiamond()));
}

void DiamondController::onEnable() { showBalance(); }

void DiamondController::start() {
    showBalance();
    if (engine::Text* t = textNumber()) {
        auto* count = t->gameObject()->addComponent<TextValueCountTo>();
        count->text = engine::Ref<engine::Text>(t);
        valueCount = engine::Ref<TextValueCountTo>(count);
    }
}

void DiamondController::NotEnoughDiamond() {
    // A running shake puts the counter back at rest now and moves it no more, so the next shake
    // starts from the rest position whenever in the frame this refusal comes.
    for (TweenAction* tween : getComponents<TweenAction>()) {
        tween->action = nullptr;
        if (auto restore = std::exchange(tween->onDestroyCallback, nullptr)) restore();
        engine::destroy(tween);
    }
    stopAllRoutines();
    startRoutine(shake());
}

engine::Routine DiamondController::shake() {
    co_await engine::wait::nextFrame();
    engine::Ref<engine::Transform> moved(transform());
    engine::Vec3 rest = transform()->localPosition();
    TweenAction* tween = TweenAction::addTweenAction(
        gameObject(),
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

void DiamondController::reflect(engine::TypeBuilder<DiamondController>& t) {
    t.field("_textNumber", &DiamondController::_textNumber);
    t.field("valueCount", &DiamondController::valueCount);
    t.method("NotEnoughDiamond", &DiamondController::NotEnoughDiamond);
}
