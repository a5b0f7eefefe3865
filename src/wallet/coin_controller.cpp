#include "wallet/coin_controller.h"

#include "foundation/tween_action.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "wallet/game_pref.h"

#include <string>
#include <utility>

engine::Text* CoinController::textNumber() {
    if (!_textNumber) {
        _textNumber = engine::Ref<engine::Text>(getComponentInChildren<engine::Text>());
        if (!_textNumber) engine::Log::warning("CoinController on '" + gameObject()->name() + "' has no text to show the coins in");
    }
    return _textNumber.get();
}

void CoinController::UpdateUIAll(float delay, float duration) {
    for (CoinController* c : engine::Scenes::findObjectsOfType<CoinController>()) c->updateUI(delay, duration);
}

void CoinController::NotEnoughCoinAll() {
    for (CoinController* c : engine::Scenes::findObjectsOfType<CoinController>()) c->NotEnoughCoin();
}

void CoinController::updateUI(float delay, float duration) {
    if (!valueCount) return;
    valueCount->newValueTo(GamePref::getCoin(), duration, delay);
}

void CoinController::showBalance() {
    currentCoin = GamePref::getCoin();
    if (engine::Text* t = textNumber()) t->setText(std::to_string(currentCoin));
}

void CoinController::onEnable() { showBalance(); }

void CoinController::start() {
    showBalance();
    if (engine::Text* t = textNumber()) {
        auto* count = t->gameObject()->addComponent<TextValueCountTo>();
        count->text = engine::Ref<engine::Text>(t);
        valueCount = engine::Ref<TextValueCountTo>(count);
    }
}

void CoinController::NotEnoughCoin() {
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

engine::Routine CoinController::shake() {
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

void CoinController::reflect(engine::TypeBuilder<CoinController>& t) {
    t.field("_textNumber", &CoinController::_textNumber);
    t.field("currentCoin", &CoinController::currentCoin);
    t.field("valueCount", &CoinController::valueCount);
    t.method("NotEnoughCoin", &CoinController::NotEnoughCoin);
}
