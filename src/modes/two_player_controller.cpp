/*
 * Keeps the scores of both sides and turns them into the end panel. The death events come in
 * through addScoreA and addScoreB, which share addScore; it counts until gameOver stores the panel
 * in gameOverMenu, and that reference doubles as the mark that the match is over. The static
 * PlayingSceneController::playing is raised in awake and lowered by gameOver, or by onDestroy for
 * a match left before its end. The two buttons that leave the scene go through SceneManager, after
 * an interstitial ad where one is due.
 */
#include "modes/two_player_controller.h"

#include "combat/root/stickman_archer_character.h"
#include "foundation/ads/remove_ads_pref.h"
#include "foundation/facade/global_function.h"
#include "foundation/facade/global_variable.h"
#include "foundation/language/game_language.h"
#include "foundation/services/rate_me_controller.h"
#include "foundation/sound/background_audio_controller.h"
#include "modes/playing_scene_controller.h"
#include "modes/scene_manager.h"
#include "modes/score_bar_interface.h"
#include "modes/screenshot_share.h"
#include "modes/two_player_automatic_respawn.h"
#include "platform/anim/animator.h"
#include "platform/services/analytics_service.h"
#include "platform/ui/text.h"
#include "shop/archievement_list.h"
#include "wallet/game_pref.h"
#include "wallet/shop_armor_list.h"

#include <algorithm>

void TwoPlayerController::awake() {
    bestscore = GamePref::getScore();
    engine::services::analytics().logEvent("playtwoplayer");
    // The two-player game plays under the one-player game's flag.
    PlayingSceneController::playing = true;
    // Tells onDestroy that this object raised the shared flag, so one destroyed before its awake
    // leaves the flag alone.
    startedPlaying_ = true;
    if (BackgroundAudioController* music = BackgroundAudioController::i()) music->EnableSound(false);
    ShopArmorList::UpdateWeaponTrial();
}

// Finds both score displays by object name. A missing one is logged and stays null, and the match
// is still scored without it.
void TwoPlayerController::start() {
    auto display = [](const char* name) -> ScoreBarInterface* {
        engine::GameObject* go = engine::Scenes::find(name);
        ScoreBarInterface* bar = go ? go->getComponent<ScoreBarInterface>() : nullptr;
        if (!bar) engine::Log::error(std::string("The two-player game has no score display \"") + name + "\"");
        return bar;
    };
    scoreBarA = display("ScoreA");
    scoreBarB = display("ScoreB");
    if (scoreBarA) scoreBarA->initValue(0);
    if (scoreBarB) scoreBarB->initValue(0);
    // The method is named by a string here and again in reflect, so renaming playerMove means
    // changing all three places.
    invoke("playerMove", kWalkSeconds);
}

void TwoPlayerController::onDestroy() {
    // Leaving mid-match (the pause panel's way back to the menu) ends the match's flag too.
    if (startedPlaying_ && !gameOverMenu) PlayingSceneController::playing = false;
}

// Counts one kill for the side whose counters are passed by reference. The headshot mark is read
// from the victim; a null archer scores the plain 1. A body kill followed by a headshot gives
// kills 2 and score 3. Both sides feed the same maxScore, so it holds the higher of the two.
void TwoPlayerController::addScore(StickmanArcherCharacter* archer, int& score, int& kills,
                                   ScoreBarInterface* display) {
    if (gameOverMenu) return;
    kills += 1;
    const int points = archer && archer->lastHitHeadshot ? 2 : 1;
    score += points;
    // The display is given the points of this kill, not the total; it was set to 0 in start and
    // adds up on its own side.
    if (display) display->addScore(points, {0, 0});
    maxScore = std::max(maxScore, score);
}

// Picks the left side's counters. The archer passed is the one who died, so this belongs on the
// right fighter's death event.
void TwoPlayerController::addScoreA(StickmanArcherCharacter* archer) {
    addScore(archer, scoreA, atomScoreA, scoreBarA.get());
}

// The mirror of addScoreA: the left fighter's death counts for the right side.
void TwoPlayerController::addScoreB(StickmanArcherCharacter* archer) {
    addScore(archer, scoreB, atomScoreB, scoreBarB.get());
}

// Can only raise the value: with 5 stored, a 3 leaves 5 and a 7 makes it 7.
void TwoPlayerController::updateMaxScore(int score) { maxScore = std::max(maxScore, score); }

// Runs once, kWalkSeconds after start, and hands the work to the respawn component; a scene
// without one just goes on.
void TwoPlayerController::playerMove() {
    if (auto* respawn = engine::Scenes::findObjectOfType<TwoPlayerAutomaticRespawn>()) respawn->setStickmanMove();
}

void TwoPlayerController::activeBarrier() {
    if (barrierPanel) barrierPanel->gameObject()->setActive(true);
}

// The animator is looked up on the barrier's own object. Nothing in this class sets the bool back,
// so a second call changes nothing.
void TwoPlayerController::rotateBarrier() {
    engine::Animator* animator = barrierPanel ? barrierPanel->gameObject()->getComponent<engine::Animator>() : nullptr;
    if (animator) animator->setBool("Rotate", true);
}

// Splits at the first slash: "Canvas2/Content/GameOverMenu" becomes the root "Canvas2" and the
// rest "Content/GameOverMenu" for findChild.
engine::GameObject* TwoPlayerController::findPath(const std::string& path) {
    // The panel waits inactive: find its root, then walk down (inactive children included).
    const size_t slash = path.find('/');
    // Without a slash, substr takes the whole path as the root's name, and the next line returns
    // that root as the result.
    engine::GameObject* root = engine::Scenes::find(path.substr(0, slash));
    if (!root || slash == std::string::npos) return root;
    return root->findChild(path.substr(slash + 1));
}

void TwoPlayerController::gameOver() {
    if (gameOverMenu) return; // one match, one end
    engine::GameObject* panel = findPath(kGameOverMenuPath);
    // Returns before anything has changed: the match stays open, kills go on counting and a later
    // call can try again.
    if (!panel) {
        engine::Log::error(std::string("The two-player game has no end panel \"") + kGameOverMenuPath + "\"");
        return;
    }
    ArchievementList::instance().addPlayTwoPlayerModeArchievement(1);
    PlayingSceneController::playing = false;
    // From here on addScore ignores kills and a further gameOver returns at once, so the numbers
    // written below are final.
    gameOverMenu = panel->transform();
    // Paths are relative to the panel. A missing text is logged and skipped, so the other texts
    // are still filled.
    auto setText = [panel](const char* path, const std::string& value) {
        engine::GameObject* go = panel->findChild(path);
        engine::Text* text = go ? go->getComponent<engine::Text>() : nullptr;
        if (text) text->setText(value);
        else engine::Log::error(std::string("The two-player end panel has no text \"") + path + "\"");
    };
    setText("Param/RightPlayer/value", std::to_string(scoreB));
    setText("Param/LeftPlayer/value", std::to_string(scoreA));
    // On a left win the right player's entry moves to the end of its siblings, behind the left
    // player's. A draw or a right win keeps the authored order.
    if (scoreA > scoreB)
        if (engine::GameObject* right = panel->findChild("Param/RightPlayer")) right->setAsLastSibling();
    // Equality is tested first, so the last title is reached only when scoreB is greater: 3 to 3
    // is a draw, 4 to 3 a left win, 3 to 4 a right win.
    const char* title = scoreA == scoreB  ? "TPGameOverDrawMatchTitle"
                        : scoreA > scoreB ? "TPGameOverLeftWinTitle"
                                          : "TPGameOverRightWinTitle";
    setText("Title", GameLanguage::getText(title));
    // Shown only now, so the panel appears with its scores and title already filled in.
    panel->setActive(true);
    RateMeController::showRateMe();
}

// An ad needs both conditions: ads not removed and timeshowads above 0. The menu is opened either
// way.
void TwoPlayerController::toStartMenu() {
    if (!RemoveAdsPref::IsAdRemoved() && GlobalVariable::timeshowads > 0) GlobalFunction::showInterstitialAds();
    SceneManager::startMenu();
}

// Same ad condition as toStartMenu. No score is cleared here; the replay relies on the two-player
// scene being opened anew.
void TwoPlayerController::resetGame() {
    if (!RemoveAdsPref::IsAdRemoved() && GlobalVariable::timeshowads > 0) GlobalFunction::showInterstitialAds();
    SceneManager::twoPlayer();
}

// The share sheet is optional, while twoPlayerShareScore is called with or without it.
void TwoPlayerController::shareButton() {
    if (auto* sheet = engine::Scenes::findObjectOfType<ScreenshotShare>()) sheet->shareScreenshot(kShareText);
    GlobalFunction::twoPlayerShareScore();
}

// The strings are the names the scene data uses, so changing one cuts the authored value or event
// bound to it.
void TwoPlayerController::reflect(engine::TypeBuilder<TwoPlayerController>& t) {
    t.field("barrierPanel", &TwoPlayerController::barrierPanel);
    t.field("scoreA", &TwoPlayerController::scoreA);
    t.field("atomScoreA", &TwoPlayerController::atomScoreA);
    t.field("scoreB", &TwoPlayerController::scoreB);
    t.field("atomScoreB", &TwoPlayerController::atomScoreB);
    t.field("bestscore", &TwoPlayerController::bestscore);
    t.field("scoreBarA", &TwoPlayerController::scoreBarA);
    t.field("scoreBarB", &TwoPlayerController::scoreBarB);
    t.field("maxScore", &TwoPlayerController::maxScore);
    t.field("gameOverMenu", &TwoPlayerController::gameOverMenu);
    t.method("addScoreA", &TwoPlayerController::addScoreA);
    t.method("addScoreB", &TwoPlayerController::addScoreB);
    t.method("updateMaxScore", &TwoPlayerController::updateMaxScore);
    t.method("playerMove", &TwoPlayerController::playerMove);
    t.method("activeBarrier", &TwoPlayerController::activeBarrier);
    t.method("rotateBarrier", &TwoPlayerController::rotateBarrier);
    t.method("gameOver", &TwoPlayerController::gameOver);
    t.method("toStartMenu", &TwoPlayerController::toStartMenu);
    t.method("resetGame", &TwoPlayerController::resetGame);
    t.method("shareButton", &TwoPlayerController::shareButton);
}
