/*
 * Runs the tutorial as one routine of up to three steps: aim, explosive and super damage, each
 * skipped once its preference says it was taught. A step is shown alone among its siblings, and
 * its completion event stores the preference and sets a slot of `stopAim` that the routine polls.
 * The aim step needs weapon 0 and the left-hand scene, so the player's own choice is saved,
 * replaced, carried through a scene reload and given back at the end of the pass or on leaving.
 */
#include "modes/game_play_guide_controller.h"

#include "foundation/utilities/scene_names.h"
#include "modes/guide_pref.h"
#include "modes/playing_scene_controller.h"
#include "modes/scene_manager.h"
#include "platform/core/text_format.h"
#include "platform/services/analytics_service.h"
#include "platform/store/preference_store.h"
#include "wallet/game_pref.h"
#include "wallet/weapon_pref.h"

using engine::services::AnalyticsService;

void GamePlayGuideController::reflect(engine::TypeBuilder<GamePlayGuideController>& t) {
    t.field("aimGuide", &GamePlayGuideController::aimGuide);
    t.field("boomGuide", &GamePlayGuideController::boomGuide);
    t.field("superDamageGuide", &GamePlayGuideController::superDamageGuide);
    t.field("itemPanelButton", &GamePlayGuideController::itemPanelButton);
    t.field("congratulationView", &GamePlayGuideController::congratulationView);
}

void GamePlayGuideController::resetStatics() {
    inGuide = false;
    savedChoice_.reset();
    reloadingForGuide_ = false;
}

void GamePlayGuideController::onEnable() { inGuide = true; }

void GamePlayGuideController::onDisable() { inGuide = false; }

void GamePlayGuideController::onDestroy() {
    // Leaving the game in the middle of a step gives the player their own settings back; the
    // tutorial's own reload for the aim step does not.
    if (!reloadingForGuide_) restorePlayerChoice();
}

void GamePlayGuideController::start() {
    // The reload is over once this scene starts. From here on, leaving the scene must give the
    // player's choice back again.
    reloadingForGuide_ = false;
    startRoutine(guide());
}

engine::Routine GamePlayGuideController::guide() {
    engine::services::analytics().logEvent(AnalyticsService::EventTutorialBegin);
    // onEnable has already set this. It is taken back for the short waits below and set again when
    // the steps are about to begin.
    inGuide = false;
    co_await engine::wait::seconds(0.01);
    co_await engine::wait::endOfFrame();
    co_await engine::wait::seconds(0.01);
    co_await engine::wait::endOfFrame();
    hasGuided = false;
    inGuide = true;

    if (!GuidePref::isAimingGuided.getValue()) {
        // Both conditions must hold to teach aiming in place. The scene names are compared without
        // regard to case.
        const bool bow = WeaponPref::GetNextUseWeapon() == 0;
        const engine::Scene* scene = gameObject()->scene();
        const bool leftScene = scene &&
                               engine::text::toLower(scene->name()) == engine::text::toLower(SceneName::kPlaying);
        if (!bow || !leftScene) {
            switchToGuideChoice();
            // Set before the scene is changed, because onDestroy of this object reads it to decide
            // whether the saved choice survives.
            reloadingForGuide_ = true;
            SceneManager::playingScene();
            co_await engine::wait::endOfFrame();
            co_await engine::wait::nextFrame();
        }
        hasGuided = true;
        startAimingGuide([this] { stopAim[0] = true; });
        co_await waitFor(0);
        co_await engine::wait::seconds(0.5);
    }
    if (!GuidePref::isBoomGuided.getValue()) {
        hasGuided = true;
        startBoomGuide([this] { stopAim[1] = true; });
        co_await waitFor(1);
        const PlayingSceneController* game = PlayingSceneController::instance.get();
        // The pause is 1 second while the player lives and 3 seconds when they died or no game is
        // found.
        co_await engine::wait::seconds(game && game->playerAlive ? 1.0 : 3.0);
    }
    if (!GuidePref::isItemGuided.getValue()) {
        hasGuided = true;
        if (itemPanelButton) itemPanelButton->showPanel();
        startSuperDamageGuide([this] { stopAim[2] = true; });
        co_await waitFor(2);
        co_await engine::wait::seconds(0.0);
    }
    // A pass that found all three steps already taught ends without congratulations, without the
    // completion event and without storing the first-play key.
    if (hasGuided) {
        co_await engine::wait::seconds(0.8);
        if (congratulationView) congratulationView->setActive(true);
        engine::Log::info("Done guide");
        engine::services::analytics().logEvent(AnalyticsService::EventTutorialComplete);
        engine::PreferenceStore::setInt(kFirstTimePlayKey, 1);
    }
    finishPass();
}

// Polls ten times per game second. A slot that is already set, as after a skipped step, returns
// without waiting.
engine::Routine GamePlayGuideController::waitFor(int step) {
    while (!stopAim[step]) co_await engine::wait::seconds(0.1);
}

void GamePlayGuideController::finishPass() {
    // Clears the saved choice too, so the later onDestroy finds nothing to restore.
    restorePlayerChoice();
    gameObject()->setActive(false);
}

void GamePlayGuideController::startStep(GuideStepController* step, const GameBooleanPreference& flag,
                                        std::function<void()> onComplete, const char* what) {
    if (!step) {
        // A scene without the step cannot teach it; the pass goes on without storing it.
        engine::Log::error(std::string("Tutorial: the scene has no ") + what + " step; it is skipped");
        onComplete();
        return;
    }
    // Drops listeners from an earlier start of this step, which would otherwise run again on
    // completion.
    step->onGuideCompleted.clear();
    // The callback runs long after this call, so it keeps the address of the preference. `flag`
    // must therefore outlive the step, as the members of GuidePref passed by the three callers do.
    const GameBooleanPreference* stored = &flag;
    step->onGuideCompleted.add(this, [stored, onComplete] {
        // Each step is stored as it completes, so a player who leaves after aiming begins with the
        // explosive step next time.
        stored->setValue(true);
        onComplete();
    });
    // Activated after the listener is in place, so a step that completes at once is not missed.
    SingleActive(step->transform());
}

void GamePlayGuideController::startAimingGuide(std::function<void()> onComplete) {
    startStep(aimGuide.get(), GuidePref::isAimingGuided, std::move(onComplete), "aim");
}

void GamePlayGuideController::startBoomGuide(std::function<void()> onComplete) {
    startStep(boomGuide.get(), GuidePref::isBoomGuided, std::move(onComplete), "explosive");
}

void GamePlayGuideController::startSuperDamageGuide(std::function<void()> onComplete) {
    startStep(superDamageGuide.get(), GuidePref::isItemGuided, std::move(onComplete), "super damage");
}

// Switches off the siblings before the chosen object goes on, so two steps do not show together.
// An object without a parent is just switched on.
void GamePlayGuideController::SingleActive(engine::Transform* transform) {
    if (!transform) return;
    if (engine::Transform* parent = transform->parent()) {
        for (int i = 0; i < parent->childCount(); ++i) {
            engine::GameObject* sibling = parent->gameObject()->child(i);
            if (sibling != transform->gameObject()) sibling->setActive(false);
        }
    }
    transform->gameObject()->setActive(true);
}

void GamePlayGuideController::switchToGuideChoice() {
    // Saved just once: on a second switch the current settings are already the tutorial's, and
    // saving them would lose the player's. A right-handed player with weapon 3 is kept as {false,
    // 3} while the game runs with weapon 0 and the left hand.
    if (!savedChoice_) savedChoice_ = PlayerChoice{GamePref::isLeftHand(), WeaponPref::GetNextUseWeapon()};
    WeaponPref::weapons()[0].setActive();
    GamePref::setLeftHand(true);
}

void GamePlayGuideController::restorePlayerChoice() {
    if (!savedChoice_) return;
    const PlayerChoice choice = *savedChoice_;
    // Emptied before the settings are written, which makes a repeated call do nothing.
    savedChoice_.reset();
    GamePref::setLeftHand(choice.leftHand);
    // A stored index outside the weapon list is ignored and weapon 0 stays active, while the hand
    // is restored in either case.
    if (choice.weapon >= 0 && choice.weapon < static_cast<int>(WeaponPref::weapons().size()))
        WeaponPref::weapons()[static_cast<size_t>(choice.weapon)].setActive();
}
