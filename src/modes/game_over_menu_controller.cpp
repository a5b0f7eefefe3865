/*
 * Settles the end of a game on one panel: it pays the daily bonus if that is still due, fills in
 * the texts, picks the sound and celebrates a beaten best. setValue drives all of this and leaves
 * `rewardedCoin` and `FirstPlayCoin` behind for the double-coins button. That button pays out in a
 * callback after the video, and a `rewardedCoin` of 0 then marks the offer as used up. The
 * closed-up layout is applied by one method, both when there was nothing to double and after the
 * doubling.
 */
#include "modes/game_over_menu_controller.h"

#include "foundation/facade/global_function.h"
#include "foundation/services/google_play_service_manager.h"
#include "foundation/services/rate_me_controller.h"
#include "modes/first_play_button_controller.h"
#include "modes/first_play_pref.h"
#include "platform/assets/resources.h"
#include "platform/services/analytics_service.h"
#include "platform/ui/text.h"
#include "shop/sale_popup_show_delay.h"
#include "wallet/coin_controller.h"
#include "wallet/game_pref.h"

#include <algorithm>
#include <cmath>

using engine::Log;

namespace {
constexpr const char* kScorePath = "Param/Score/Value";
constexpr const char* kBestPath = "Param/Best/Value";
constexpr const char* kCoinPath = "Param/Coin";
constexpr const char* kFireworkPath = "Firework";
constexpr const char* kLeaderboardSetting = "services.gameServices.leaderboardId";

/// A sale popup may follow a game over: its delayed trigger, at once.
void askForSalePopup(engine::GameObject* panel) {
    if (auto* trigger = panel->addComponent<SalePopupShowDelay>()) trigger->delay = 0.0f;
}
} // namespace

void GameOverMenuController::awake() {
    engine::AudioSource* source = gameObject()->addComponent<engine::AudioSource>();
    source->setVolume(1.0f);
    audioSource = source;
    win = engine::Resources::load<engine::AudioClip>("win");
    lose = engine::Resources::load<engine::AudioClip>("thua");
}

void GameOverMenuController::start() {
    askForSalePopup(gameObject());
    RateMeController::showRateMe();
}

// With `inside` the text may sit on an object below the path, otherwise it must be on the very
// object found there. A missing text is logged and gives null, so each caller has to test the
// result, and the rest of the panel is still filled.
engine::Text* GameOverMenuController::label(const char* path, bool inside) const {
    engine::GameObject* go = gameObject()->findChild(path);
    engine::Text* text = go ? (inside ? go->getComponentInChildren<engine::Text>(true)
                                      : go->getComponent<engine::Text>())
                            : nullptr;
    if (!text)
        Log::error("GameOverMenuController: no text at \"" + std::string(path) + "\" below \"" + gameObject()->name() +
                   "\"");
    return text;
}

void GameOverMenuController::showCoins(long long coins) {
    if (engine::Text* t = label(kCoinPath, true)) t->setText(std::to_string(coins));
}

void GameOverMenuController::setValue(int score, int best, int coin) {
    // Cleared first, so a panel filled a second time on the same day does not show the earlier
    // bonus again.
    FirstPlayCoin = 0.0f;
    // The day is tested before the payment because Reward marks today as paid. `FirstPlayCoin` is
    // also set before the panel is shown: the bonus label on the panel reads it in its own start
    // to tell this payment from an earlier one.
    if (!FirstPlayPref::isTodayRewarded()) {
        FirstPlayCoin = static_cast<float>(FirstPlayButtonController::rewardCoin);
        FirstPlayButtonController::Reward();
    }
    rewardedCoin = coin;
    gameObject()->setActive(true);

    if (engine::Text* t = label(kScorePath)) t->setText(std::to_string(score));
    // `best` dates from before this game, so a beaten best has to be replaced by the score here:
    // 70 against 50 shows 70.
    if (engine::Text* t = label(kBestPath)) t->setText(std::to_string(std::max(score, best)));
    // With 35 coins picked up, the first game of the day shows 200 + 35 = 235 and later ones show
    // 35.
    showCoins(std::llround(FirstPlayCoin) + coin);

    // An equal score is no new best: 50 against 50 plays the lose sound and skips the celebration.
    const bool newBest = score > best;
    if (audioSource) {
        audioSource->setClip(newBest ? win : lose);
        audioSource->play();
    }

    if (newBest) {
        if (engine::GameObject* firework = gameObject()->findChild(kFireworkPath)) firework->setActive(true);
        else Log::error("GameOverMenuController: no \"Firework\" below \"" + gameObject()->name() + "\"");
        if (GooglePlayServiceManager* games = GooglePlayServiceManager::Instance()) {
            const std::string board = engine::ProjectSettings::getString(kLeaderboardSetting);
            if (board.empty())
                Log::error(std::string("Setting ") + kLeaderboardSetting + " is missing; the best is not reported");
            else games->ReportScore(board, score);
        }
        // Logged for each new best, whether or not a leaderboard manager or a leaderboard setting
        // was found.
        engine::services::analytics().logEvent(engine::services::AnalyticsService::EventPostScore, "High_score",
                                               static_cast<long long>(score));
    }
    UpdateDuplicateCoinUI();
}

void GameOverMenuController::UpdateDuplicateCoinUI() {
    // Works in one direction: it can close the layout but does not bring the button or the open
    // positions back. A game without coins closes it as soon as the panel is filled.
    if (rewardedCoin > 0) return;
    if (X2Tranform) X2Tranform->gameObject()->setActive(false);
    if (TitleTransform) TitleTransform->setAnchoredPosition(kTitleClosedUp);
    if (ParamTranform) ParamTranform->setAnchoredPosition(kParamClosedUp);
    if (ButtonsTransform) ButtonsTransform->setAnchoredPosition(kButtonsClosedUp);
}

void GameOverMenuController::DuplicateCoin() {
    // The video may end after the panel is gone. The callback therefore holds a reference that it
    // can test, instead of relying on `this`.
    engine::Ref<GameOverMenuController> self(this);
    GlobalFunction::itemVideoRewardAds([] {},
                                       [self](bool success) {
                                           // A video without a reward changes nothing, so
                                           // `rewardedCoin` stays and the offer can be taken
                                           // again.
                                           if (!success || !self) return;
                                           // Lets the coins be paid once, even if two requests
                                           // both end with a reward: the first sets the amount to
                                           // 0 below.
                                           if (self->rewardedCoin > 0) {
                                               // The picked-up coins are in the wallet already: adding them again doubles them.
                                               GamePref::addCoin(self->rewardedCoin);
                                               CoinController::UpdateUIAll(0.0f, 0.6f);
                                               // The daily bonus is not doubled: 35 coins and a
                                               // bonus of 200 now show 200 + 70 = 270. This has to
                                               // come before `rewardedCoin` is cleared, and the 2LL
                                               // keeps the product from overflowing an int.
                                               self->showCoins(std::llround(self->FirstPlayCoin) +
                                                               2LL * self->rewardedCoin);
                                               self->rewardedCoin = 0;
                                           }
                                           self->UpdateDuplicateCoinUI();
                                       },
                                       this);
}

void GameOverMenuController::reflect(engine::TypeBuilder<GameOverMenuController>& t) {
    t.field("audioSource", &GameOverMenuController::audioSource);
    t.field("win", &GameOverMenuController::win);
    t.field("lose", &GameOverMenuController::lose);
    t.field("TitleTransform", &GameOverMenuController::TitleTransform);
    t.field("ParamTranform", &GameOverMenuController::ParamTranform);
    t.field("X2Tranform", &GameOverMenuController::X2Tranform);
    t.field("ButtonsTransform", &GameOverMenuController::ButtonsTransform);
    t.field("rewardedCoin", &GameOverMenuController::rewardedCoin);
    t.field("FirstPlayCoin", &GameOverMenuController::FirstPlayCoin);
    t.method("DuplicateCoin", &GameOverMenuController::DuplicateCoin);
    t.method("UpdateDuplicateCoinUI", &GameOverMenuController::UpdateDuplicateCoinUI);
}
