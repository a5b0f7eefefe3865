/*
 * Shows the campaign's progress by asking CampaignSceneController::instance at each update,
 * without keeping its own copy of level or kills. The kill bar is moved by a routine that walks
 * towards fillTarget. OnBossStartAppear swaps the bar's frame for the boss banner, and
 * PressedContinueWinGame swaps them back.
 */
#include "modes/ui_manager.h"

#include "modes/campaign_scene_controller.h"

#include <algorithm>

void UIManager::awake() {
    // The first display to awake keeps the slot; a second one does not replace it.
    if (!instance) instance = this;
}

void UIManager::start() {
    SetLevelInGame();
    // The campaign reads its level in its own start, which may come after this one.
    startRoutine([](engine::Ref<UIManager> self) -> engine::Routine {
        // The component may be destroyed before the frame ends, hence the check after the wait. It
        // comes in as a parameter because the routine keeps its parameters, while captures would
        // go with the temporary lambda.
        co_await engine::wait::endOfFrame();
        if (self) self->SetLevelInGame();
    }(this));
}

void UIManager::onDestroy() {
    // Only the holder clears the slot, so destroying a duplicate leaves the live display
    // registered.
    if (instance.get() == this) instance = nullptr;
}

void UIManager::SetLevelInGame() {
    CampaignSceneController* campaign = CampaignSceneController::instance.get();
    // A level below 1 is one the campaign has not read yet; the label then keeps its text.
    if (!campaign || campaign->level < 1 || !levelInGame) return;
    levelInGame->setText("Level " + std::to_string(campaign->level));
}

float UIManager::fillTarget() {
    CampaignSceneController* campaign = CampaignSceneController::instance.get();
    if (!campaign) return 0.0f;
    // No kills needed (a scene without its value) counts as a full bar, not a division by zero.
    if (campaign->expEnough <= 0.0f) return 1.0f;
    // 3 kills of 12 give 0.25; 15 of 12 are held at 1.
    return std::clamp(campaign->exp / campaign->expEnough, 0.0f, 1.0f);
}

// The argument is ignored: kills and the needed number both come from the campaign. Apart from the
// reset to 0, the bar only grows.
void UIManager::SetProgressBarLevel(float) {
    CampaignSceneController* campaign = CampaignSceneController::instance.get();
    if (!progressBarIngame) return;
    if (!campaign || campaign->exp <= 0.0f) {
        progressBarIngame->fillAmount = 0.0f;
        return;
    }
    startRoutine(fillBar());
}

engine::Routine UIManager::fillBar() {
    // The target is worked out again at every step, so kills made meanwhile extend the same run.
    // The min keeps the last step from overshooting: towards 0.25 the bar goes 0.1, 0.2, 0.25.
    while (progressBarIngame && progressBarIngame->fillAmount < fillTarget()) {
        progressBarIngame->fillAmount = std::min(progressBarIngame->fillAmount + kFillStep, fillTarget());
        co_await engine::wait::seconds(kFillStepSeconds);
    }
}

void UIManager::showFrame(bool show) {
    if (!progressBarIngame) return;
    if (engine::GameObject* frame = progressBarIngame->gameObject()->parent()) frame->setActive(show);
}

void UIManager::OnBossStartAppear() {
    showFrame(false);
    if (animBoss) animBoss->setActive(true);
    if (nameBoss) nameBoss->setText("Santa");
    if (bossHealthBar) bossHealthBar->fillAmount = 1.0f;
}

void UIManager::SetBossHealthBar(float value) {
    if (bossHealthBar) bossHealthBar->fillAmount = std::clamp(value, 0.0f, 1.0f);
}

void UIManager::PressedContinueWinGame() {
    if (animBoss) animBoss->setActive(false);
    if (endWinPanel) endWinPanel->setActive(false);
    // The campaign goes on first, so the label below is written from the level it holds
    // afterwards.
    if (CampaignSceneController* campaign = CampaignSceneController::instance.get()) campaign->OnContinueGame();
    SetLevelInGame();
    showFrame(true);
}

void UIManager::reflect(engine::TypeBuilder<UIManager>& t) {
    t.field("progressBarIngame", &UIManager::progressBarIngame);
    t.field("animBoss", &UIManager::animBoss);
    t.field("endWinPanel", &UIManager::endWinPanel);
    t.field("nameBoss", &UIManager::nameBoss);
    t.field("levelInGame", &UIManager::levelInGame);
    t.field("bossHealthBar", &UIManager::bossHealthBar);
    t.method("SetLevelInGame", &UIManager::SetLevelInGame);
    t.method("PressedContinueWinGame", &UIManager::PressedContinueWinGame);
}
