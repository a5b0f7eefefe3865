/*
 * Runs a single trial game from scene start to end panel. start() sets up the score display and
 * barrier timers and puts off spawning to the end of the frame; once the fighter exists,
 * fighterReady() dresses it in the tried character's look. Each kill goes through addScore(),
 * which also feeds the kill steps that make the game harder. The player's death leads through
 * gameOver() to a delayed showGameOverMenu(), which picks the panel from weaponID. The static flag
 * playing gates kills and deaths, so that neither counts once the game has ended.
 */
#include "modes/trial_scene_controller.h"
#include "modes/player_spawn.h"

#include "combat/ai/automatic_spawn_controller.h"
#include "combat/ai/automatic_stickman_controller.h"
#include "combat/body/stickman_archer_controller.h"
#include "combat/control/drag_console_controller.h"
#include "combat/root/stickman_archer_character.h"
#include "combat/spawn/stickman_armor_update.h"
#include "combat/spawn/stickman_updater.h"
#include "foundation/ads/remove_ads_pref.h"
#include "foundation/facade/global_function.h"
#include "foundation/facade/global_variable.h"
#include "foundation/utilities/uni_go_func.h"
#include "modes/kill_steps.h"
#include "modes/playing_scene_controller.h"
#include "modes/scene_manager.h"
#include "modes/score_bar_controller.h"
#include "modes/start_scene_controller.h"
#include "modes/trial_character_game_complete_controller.h"
#include "modes/trial_game_complete_controller.h"
#include "platform/anim/animator.h"
#include "platform/core/random.h"
#include "platform/ui/canvas.h"
#include "wallet/game_pref.h"
#include "wallet/shop_armor_list.h"
#include "wallet/weapon_pref.h"

#include <algorithm>

// Index 0 is a valid row here, although it does not count as a weapon trial elsewhere. The
// fallback takes the first row, so the table must not be empty.
std::string TrialSceneController::fighterName() {
    const auto& table = WeaponPref::weapons();
    if (weaponID < 0 || weaponID >= static_cast<int>(table.size())) {
        engine::Log::error("The trial's weapon " + std::to_string(weaponID) + " names no weapon; the bow is tried");
        return table.front().resourceName;
    }
    return table[static_cast<size_t>(weaponID)].resourceName;
}

// --- Set-up and start ---------------------------------------------------------------------------

void TrialSceneController::awake() {
    // The music keeps playing and a pending one-game character of the shop is left alone.
    instance = this;
    // Read before this game can store a score, so it stays the earlier best while playing.
    bestscore = GamePref::getScore();
    // These are statics of the opponents' class: they hold for every automatic stickman and stay
    // set until other code changes them.
    AutomaticStickmanController::perfectShotCountMin = 3;
    AutomaticStickmanController::perfectShotCountMax = 6;
    AutomaticStickmanController::shootDelay = 4.5f;
}

void TrialSceneController::start() {
    scoreBar = engine::Scenes::findObjectOfType<ScoreBarController>();
    // A missing score display is logged but does not stop the game; addScore() tests for it again.
    if (scoreBar) scoreBar->initValue(score);
    else engine::Log::error("The trial has no score display");
    playing = true;
    // The two timers are offset by 60 s with the same 120 s period, so they alternate: rotate at
    // 60, 180 and 300, back at 120, 240 and 360. The strings must match the names registered in
    // reflect().
    invokeRepeating("rotateBarrier", 60.0f, 120.0f);
    invokeRepeating("unRotateBarrier", 120.0f, 120.0f);
    // The routine holds a Ref rather than a bare pointer, because the controller may be destroyed
    // before the frame ends.
    startRoutine(UniGOFunc::endFrameCoroutine([self = engine::Ref<TrialSceneController>(this)] {
        if (self) self->generatePlayer();
    }));
}

void TrialSceneController::onDestroy() {
    // A newer scene's controller may already have put itself in instance; without this test the
    // old one would wipe it and end the new game.
    if (instance.get() == this) {
        playing = false;
        instance = nullptr;
    }
}

// --- The player ---------------------------------------------------------------------------------

void TrialSceneController::generatePlayer() {
    // The flags are set before the check for a living archer, so calling this during play
    // refreshes them without adding a second fighter.
    playerAlive = true;
    playing = true;
    if (player && player->archer() && player->archer()->alive) return;
    // The name is handed over as a function, so weaponID is read when the spawner asks for it. A
    // failed clone leaves playingStickman as it was.
    if (engine::Transform* clone = player_spawn::clonePlayer(
            this, playerPrefab, [] { return fighterName(); }, [this] { onPlayerDie(); },
            [this](StickmanUpdater* u) { fighterReady(u); }, "The trial",
            "The trial's player template lacks its spawn point or its drag control"))
        playingStickman = clone;
}

// Called back by the spawn code once the updater has made its stickman. player must be stored
// first, since the armor below is applied to it.
void TrialSceneController::fighterReady(StickmanUpdater* updater) {
    player = updater->stickman;
    firstPlayer = false;
    auto& rows = ShopArmorList::armors();
    if (!player || armorID < 0 || armorID >= static_cast<int>(rows.size())) {
        if (player) engine::Log::error("The trial's character " + std::to_string(armorID) + " names no character");
        return;
    }
    // Index 0 is applied like any other row. A row without a prefab, or a prefab without the
    // character component, leaves the fighter in its own look.
    engine::Ref<engine::GameObject> look = rows[static_cast<size_t>(armorID)].prefab();
    StickmanArcherCharacter* character = look ? look->getComponent<StickmanArcherCharacter>() : nullptr;
    if (character) StickmanArmorUpdate::UpdateStickmanArmor(character, player.get(), 1.0f);
}

// playerAlive is cleared for any death, but only the first one while playing ends the game, so the
// score is stored and the panel shown once.
void TrialSceneController::onPlayerDie() {
    playerAlive = false;
    if (!playing) return;
    gameOver(1.5f);
    playing = false;
}

// --- Kills --------------------------------------------------------------------------------------

const std::vector<int>& TrialSceneController::rewardScorePoints() {
    // The points are rolled at the first request and kept, so later calls on this controller see
    // the same numbers.
    if (!_rewardScorePoints) {
        std::vector<int> points(51);
        // A kill count is never negative, so this entry keeps index 0 filled without matching.
        points[0] = -1;
        points[1] = engine::Random::range(11, 30);
        // Entry k is drawn from the band between 30 * (k - 1) and 30 * k. Only entry 2 can have
        // its lower bound raised: if entry 1 is 20, entry 2 starts at 35 instead of 30. From entry
        // 3 on the band starts at 60 or more, above the at most 45 that entry 1 plus 15 can give.
        for (int k = 2; k <= 50; ++k)
            points[static_cast<size_t>(k)] = engine::Random::range(std::max(points[1] + 15, 30 * (k - 1)), 30 * k);
        _rewardScorePoints = std::move(points);
    }
    return *_rewardScorePoints;
}

bool TrialSceneController::hasReward(int kills) {
    const std::vector<int>& points = rewardScorePoints();
    return std::find(points.begin(), points.end(), kills) != points.end();
}

void TrialSceneController::addScore(StickmanArcherCharacter* archer) {
    // Kills that land after the player's death, while the end panel is still waited for, change
    // nothing.
    if (!playing) return;
    // Two counters run side by side: three kills with one headshot make atomscore 3 and score 4.
    // The steps below follow kills, so headshots do not bring them sooner.
    atomscore += 1;
    const int points = archer && archer->lastHitHeadshot ? 2 : 1;
    score += points;
    if (scoreBar) scoreBar->addScore(points, {0, 0});
    // KillSteps decides which of these actions a kill count triggers; the trial supplies only what
    // each one does. Designated initializers must keep the order in which the struct declares its
    // members.
    KillSteps::reach(atomscore,
                     {.opponentsWalk =
                          [] {
                              for (AutomaticSpawnController* spawner :
                                   engine::Scenes::findObjectsOfType<AutomaticSpawnController>())
                                  spawner->isStickmanMove = true;
                          },
                      .raiseBarrier =
                          [this] {
                              if (barrierPanel) barrierPanel->gameObject()->setActive(true);
                          },
                      .playerWalks =
                          [this] {
                              // The living fighter's updater sits on its parent, so the walk is
                              // started there.
                              if (player && player->gameObject()->parent())
                                  PlayingSceneController::moveStickarcher(
                                      player->gameObject()->parent()->getComponent<StickmanUpdater>());
                              // The template gets the same treatment, so a fighter cloned from it
                              // later walks too.
                              if (playerPrefab)
                                  PlayingSceneController::moveStickarcher(
                                      playerPrefab->gameObject()->getComponentInChildren<StickmanUpdater>(true));
                          },
                      .secondOpponent =
                          [this] {
                              // The spawner may be split only once per game, however often this
                              // step is reached.
                              if (usedTwoStickman) return;
                              usedTwoStickman = true;
                              PlayingSceneController::splitSpawner();
                          },
                      .superHealth = [] { PlayingSceneController::giveSuperHealth(); }});
}

// --- End ----------------------------------------------------------------------------------------

void TrialSceneController::gameOver(float delay) {
    // Cleared before anything else, so that the score stored on the next line is final.
    playing = false;
    GamePref::updateScore(score);
    // A death passes 1.5 and waits; a delay of exactly 0 opens the panel within this call.
    if (delay != 0.0f) startRoutine(showGameOverMenu(delay));
    else showGameOverMenu();
}

void TrialSceneController::showGameOverMenu() {
    // A weaponID of 3 opens the weapon panel, 0 the character panel. A panel missing from the
    // scene is logged and nothing opens.
    if (weaponID <= 0) {
        if (characterGameOverMenu) characterGameOverMenu->show();
        else engine::Log::error("The trial has no character end panel");
    } else {
        if (gameOverMenu) gameOverMenu->show();
        else engine::Log::error("The trial has no weapon end panel");
    }
}

engine::Routine TrialSceneController::showGameOverMenu(float delay) {
    co_await engine::wait::seconds(delay);
    showGameOverMenu();
}

// The action is taken by value, so the coroutine keeps its own copy alive across the wait. An
// empty function is allowed and skipped.
engine::Routine TrialSceneController::delayCoroutine(std::function<void()> action, float delay) {
    co_await engine::wait::seconds(delay);
    if (action) action();
}

// Does nothing without a barrier or its animator. The timers call this from the start of the game,
// whether or not the barrier has been raised yet.
void TrialSceneController::setBarrierRotation(bool rotate) {
    engine::Animator* animator = barrierPanel ? barrierPanel->gameObject()->getComponent<engine::Animator>() : nullptr;
    if (animator) animator->setBool("Rotate", rotate);
}

void TrialSceneController::rotateBarrier() { setBarrierRotation(true); }
void TrialSceneController::unRotateBarrier() { setBarrierRotation(false); }

void TrialSceneController::toStartMenu() {
    // The ad needs both conditions; the switch to the menu follows either way.
    if (!RemoveAdsPref::IsAdRemoved() && GlobalVariable::timeshowads > 0) GlobalFunction::showInterstitialAds();
    SceneManager::startMenu();
}

void TrialSceneController::resetGame() {
    if (!RemoveAdsPref::IsAdRemoved() && GlobalVariable::timeshowads > 0) GlobalFunction::showInterstitialAds();
    SceneManager::resetCurrentScene();
}

void TrialSceneController::backButton() {
    if (weaponID > 0) StartSceneController::showShopWeapon = true;
    if (armorID > 0) StartSceneController::showShopArmor = true;
    SceneManager::startMenu();
}

void TrialSceneController::shareButton() { GlobalFunction::onePlayerShareScore(); }

// Canvases are searched in the order the scene query returns them, so a name used under several
// gives the first hit. Null when no canvas has it.
engine::GameObject* TrialSceneController::find(const std::string& name) const {
    for (engine::Canvas* canvas : engine::Scenes::findObjectsOfType<engine::Canvas>())
        if (engine::GameObject* go = canvas->gameObject()->findChild(name)) return go;
    return nullptr;
}

void TrialSceneController::reflect(engine::TypeBuilder<TrialSceneController>& t) {
    t.field("score", &TrialSceneController::score);
    t.field("atomscore", &TrialSceneController::atomscore);
    t.field("bestscore", &TrialSceneController::bestscore);
    t.field("scoreBar", &TrialSceneController::scoreBar);
    t.field("barrierPanel", &TrialSceneController::barrierPanel);
    t.field("playerPrefab", &TrialSceneController::playerPrefab);
    t.field("player", &TrialSceneController::player);
    t.field("collectedCoin", &TrialSceneController::collectedCoin);
    t.field("playingStickman", &TrialSceneController::playingStickman);
    t.field("firstPlayer", &TrialSceneController::firstPlayer);
    t.field("playerAlive", &TrialSceneController::playerAlive);
    t.field("gameOverMenu", &TrialSceneController::gameOverMenu);
    t.field("characterGameOverMenu", &TrialSceneController::characterGameOverMenu);
    t.field("usedTwoStickman", &TrialSceneController::usedTwoStickman);
    t.method("generatePlayer", &TrialSceneController::generatePlayer);
    t.method("addScore", &TrialSceneController::addScore);
    t.method("onPlayerDie", &TrialSceneController::onPlayerDie);
    t.method("gameOver", &TrialSceneController::gameOver);
    // The name is overloaded, so the cast is needed to pick the version without a delay.
    t.method("showGameOverMenu",
             static_cast<void (TrialSceneController::*)()>(&TrialSceneController::showGameOverMenu));
    // invokeRepeating in start() uses these two names; rename them in both places.
    t.method("rotateBarrier", &TrialSceneController::rotateBarrier);
    t.method("unRotateBarrier", &TrialSceneController::unRotateBarrier);
    t.method("toStartMenu", &TrialSceneController::toStartMenu);
    t.method("resetGame", &TrialSceneController::resetGame);
    t.method("backButton", &TrialSceneController::backButton);
    t.method("shareButton", &TrialSceneController::shareButton);
}
