#pragma once
// The campaign's level display: "Level N", a bar that fills with the level's kills, the boss's
// banner with its name and health bar once the boss comes, and the continue button of a won
// level. The label is written only once the campaign has read its level, so it never shows a
// level that is not one.
#include "platform/core/core.h"
#include "platform/core/static_resets.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class UIManager : public engine::Component {
public:
    // Authored fields, in the order the scene data knows them.
    /// The level's kill bar; its parent is the bar's frame.
    engine::Ref<engine::Image> progressBarIngame;
    /// The boss banner with its health bar.
    engine::Ref<engine::GameObject> animBoss;
    /// The won-level panel, hidden by the continue button.
    engine::Ref<engine::GameObject> endWinPanel;
    engine::Ref<engine::Text> nameBoss;
    engine::Ref<engine::Text> levelInGame;
    engine::Ref<engine::Image> bossHealthBar;

    /// The display of the current scene.
    static inline engine::Ref<UIManager> instance;
    static void resetStatics() { instance = nullptr; }
    static inline const bool resetsWithWorld_ = engine::StaticResets::add(&resetStatics);

    /// The bar's fill step and the game time between two steps.
    static constexpr float kFillStep = 0.1f;
    static constexpr float kFillStepSeconds = 0.02f;

    /// "Level " and the campaign's level.
    void SetLevelInGame();
    /// Empties the bar when the campaign's kills of the level are none, else fills it towards
    /// kills / `expEnough` step by step.
    void SetProgressBarLevel(float expEnough);
    /// The bar's frame hides and the boss banner shows.
    void OnBossStartAppear();
    /// The boss's health over its maximum.
    void SetBossHealthBar(float value);
    /// The continue button of a won level.
    void PressedContinueWinGame();

    void awake() override;
    void start() override;
    void onDestroy() override;

    static void reflect(engine::TypeBuilder<UIManager>& t);

private:
    engine::Routine fillBar();
    /// The campaign's kills over the kills it needs, within 0 and 1.
    static float fillTarget();
    void showFrame(bool show);
};
