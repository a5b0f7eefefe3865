/*
 * Pays a coin pick-up and plays its short life, all set up in start. The wallet and the game's
 * tally are credited first; the pop, the flight and the counter's refresh are only display, timed
 * by delays, so the payment does not wait for them.
 */
#include "wallet/coin_take_controller.h"

#include "foundation/utilities/scene_names.h"
#include "modes/campaign_scene_controller.h"
#include "modes/playing_scene_controller.h"
#include "platform/core/log.h"
#include "platform/tween/tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "wallet/coin_controller.h"
#include "wallet/game_pref.h"

#include <string>

void CoinTakeController::start() {
    engine::GameObject* number = gameObject()->findChild("number");
    engine::Text* label = number ? number->getComponent<engine::Text>() : nullptr;
    if (label) label->setText(std::to_string(cost));
    else
        engine::Log::warning("CoinTakeController on '" + gameObject()->name() +
                             "' has no child \"number\" with a text");

    // Must come before the counter's updateUI below, which reads the balance when called, not when
    // its delay ends.
    GamePref::addCoin(cost);
    addToCollectedCoins();

    engine::Transform* t = transform();
    t->setLocalScale({0.0f, 0.0f, 0.0f});
    engine::Tweens::scale(t, {1.0f, 1.0f, 1.0f}, kPopSeconds).ease(engine::Ease::Linear);

    // The target position is read once, here. The flight waits 0.7 s and lasts 0.7 s, arriving at
    // 1.4 s, just as the count starts; the count ends at 2.0 s.
    if (CoinController* counter = engine::Scenes::findObjectOfType<CoinController>()) {
        engine::Image* icon = counter->getComponentInChildren<engine::Image>();
        if (icon)
            engine::Tweens::move(t, icon->transform()->position(), kFlightSeconds)
                .ease(engine::Ease::Linear)
                .delay(kFlightDelaySeconds);
        else
            engine::Log::warning("The coin counter '" + counter->gameObject()->name() +
                                 "' has no image for coins to fly to");
        counter->updateUI(kLifeSeconds, kCountSeconds);
    } else {
        engine::Log::warning("A coin pick-up in scene '" + engine::Scenes::activeName() +
                             "' finds no coin counter to fly to");
    }

    engine::destroy(gameObject(), kLifeSeconds);
}

void CoinTakeController::addToCollectedCoins() {
    const std::string& scene = engine::Scenes::activeName();
    // Matches part of the scene name, with the playing name tested first. In other scenes only the
    // wallet is credited.
    if (scene.find(SceneName::kPlaying) != std::string::npos) {
        if (auto* game = engine::Scenes::findObjectOfType<PlayingSceneController>()) game->collectedCoin += cost;
    } else if (scene.find(SceneName::kCampaign) != std::string::npos) {
        if (auto* game = engine::Scenes::findObjectOfType<CampaignSceneController>()) game->collectedCoin += cost;
    }
}

void CoinTakeController::reflect(engine::TypeBuilder<CoinTakeController>& t) {
    t.field("cost", &CoinTakeController::cost);
}
