/*
 * Fills the campaign's end panel and offers to double the coins picked up. setValue writes the
 * figures, picks the sound, title and buttons by the outcome and remembers the coins in
 * rewardedCoin. That field then governs the offer: DuplicateCoin pays it out after a rewarded
 * video and sets it to zero, and UpdateDuplicateCoinUI folds the offer away once nothing is left
 * to double.
 */
#include "modes/campain_over_controller.h"

#include "foundation/facade/global_function.h"
#include "foundation/services/rate_me_controller.h"
#include "modes/game_over_menu_controller.h"
#include "platform/assets/resources.h"
#include "wallet/coin_controller.h"
#include "wallet/game_pref.h"

#include <cmath>

using engine::Log;

namespace {
constexpr const char* kScorePath = "Param/Score/Value";
constexpr const char* kBestPath = "Param/Best/Value";
// Unlike the two paths above, this one names a block whose text sits somewhere below it, so
// showCoins asks label to search the children.
constexpr const char* kCoinPath = "Param/Coin";

/// The sale popup that may follow a game over belongs to the shop's sale offers; until they
/// exist this asks for nothing.
void askForSalePopup(engine::GameObject*) {}
} // namespace

void CampainOverController::awake() {
    engine::AudioSource* source = gameObject()->addComponent<engine::AudioSource>();
    source->setVolume(1.0f);
    audioSource = source;
    win = engine::Resources::load<engine::AudioClip>("win");
    lose = engine::Resources::load<engine::AudioClip>("thua");
}

void CampainOverController::start() {
    askForSalePopup(gameObject());
    RateMeController::showRateMe();
}

// With `inside` the text may be on the object or below it, inactive ones included; without it, the
// text must be on the named object itself. A missing object and a missing text are logged alike
// and give null, which callers test.
engine::Text* CampainOverController::label(const char* path, bool inside) const {
    engine::GameObject* go = gameObject()->findChild(path);
    engine::Text* text = go ? (inside ? go->getComponentInChildren<engine::Text>(true)
                                      : go->getComponent<engine::Text>())
                            : nullptr;
    if (!text)
        Log::error("CampainOverController: no text at \"" + std::string(path) + "\" below \"" + gameObject()->name() +
                   "\"");
    return text;
}

void CampainOverController::showCoins(long long coins) {
    if (engine::Text* t = label(kCoinPath, true)) t->setText(std::to_string(coins));
}

void CampainOverController::showButton(const char* name, bool show) {
    engine::GameObject* go = ButtonsTransform ? ButtonsTransform->gameObject()->findChild(name) : nullptr;
    if (go) go->setActive(show);
    else Log::error(std::string("CampainOverController: no \"") + name + "\" in the block of buttons");
}

void CampainOverController::setValue(int kills, int headshots, int coin, bool isVictory) {
    // Stored before UpdateDuplicateCoinUI runs at the end, since that call decides from it whether
    // the offer stays.
    rewardedCoin = coin;
    // Activating the panel first gives awake the chance to create audioSource, which the sound
    // further down needs.
    gameObject()->setActive(true);
    if (engine::Text* t = label(kScorePath)) t->setText(std::to_string(kills));
    if (engine::Text* t = label(kBestPath)) t->setText(std::to_string(headshots));
    // FirstPlayCoin is rounded to a whole number and added for display only: with 100 and 25
    // picked up, the panel shows 125.
    showCoins(std::llround(FirstPlayCoin) + coin);
    if (audioSource) {
        audioSource->setClip(isVictory ? win : lose);
        audioSource->play();
    }
    engine::Text* title = TitleTransform ? TitleTransform->gameObject()->getComponentInChildren<engine::Text>(true)
                                         : nullptr;
    if (title) title->setText(isVictory ? "Victory" : "Lose");
    else Log::error("CampainOverController: the title block has no text");
    // The two buttons exclude each other: a won level can be continued, a lost one only replayed.
    showButton("ContinueButton", isVictory);
    showButton("ReplayButton", !isVictory);
    UpdateDuplicateCoinUI();
}

void CampainOverController::UpdateDuplicateCoinUI() {
    // With coins left to double the layout stays as authored. Otherwise the offer is hidden and
    // the remaining blocks move to the closed-up positions shared with GameOverMenuController.
    if (rewardedCoin > 0) return;
    if (X2Tranform) X2Tranform->gameObject()->setActive(false);
    if (TitleTransform) TitleTransform->setAnchoredPosition(GameOverMenuController::kTitleClosedUp);
    if (ParamTranform) ParamTranform->setAnchoredPosition(GameOverMenuController::kParamClosedUp);
    if (ButtonsTransform) ButtonsTransform->setAnchoredPosition(GameOverMenuController::kButtonsClosedUp);
}

void CampainOverController::DuplicateCoin() {
    // The video's result arrives later, when the panel may already be gone, so the callback holds
    // a reference it can test instead of relying on `this`.
    engine::Ref<CampainOverController> self(this);
    GlobalFunction::itemVideoRewardAds([] {},
                                       [self](bool success) {
                                           // A video that did not succeed changes nothing, so the
                                           // offer stays open for another try.
                                           if (!success || !self) return;
                                           if (self->rewardedCoin > 0) {
                                               // The picked-up coins are in the wallet already: adding them again doubles them.
                                               GamePref::addCoin(self->rewardedCoin);
                                               CoinController::UpdateUIAll(0.0f, 0.6f);
                                               // Shown before rewardedCoin is cleared, because the
                                               // sum needs it: 100 + 2 * 25 gives 150. The LL
                                               // factor makes the doubling 64-bit, so a large int
                                               // cannot overflow.
                                               self->showCoins(std::llround(self->FirstPlayCoin) +
                                                               2LL * self->rewardedCoin);
                                               // Zero marks the coins as paid, so a second result
                                               // cannot add them again, and it makes the call below
                                               // hide the offer.
                                               self->rewardedCoin = 0;
                                           }
                                           self->UpdateDuplicateCoinUI();
                                       },
                                       this);
}

void CampainOverController::reflect(engine::TypeBuilder<CampainOverController>& t) {
    t.field("audioSource", &CampainOverController::audioSource);
    t.field("win", &CampainOverController::win);
    t.field("lose", &CampainOverController::lose);
    t.field("TitleTransform", &CampainOverController::TitleTransform);
    t.field("ParamTranform", &CampainOverController::ParamTranform);
    t.field("X2Tranform", &CampainOverController::X2Tranform);
    t.field("ButtonsTransform", &CampainOverController::ButtonsTransform);
    t.field("rewardedCoin", &CampainOverController::rewardedCoin);
    t.field("FirstPlayCoin", &CampainOverController::FirstPlayCoin);
    t.method("DuplicateCoin", &CampainOverController::DuplicateCoin);
    t.method("UpdateDuplicateCoinUI", &CampainOverController::UpdateDuplicateCoinUI);
}
