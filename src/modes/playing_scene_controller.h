#pragma once
// The endless one-player game of "PlayingScene" and its mirrored twin "PlayingSceneRight":
// computer archers from the spawners come one after another against the player's fighter; each
// kill scores (2 for a headshot) and, at fixed kill counts, makes the game harder; the player's
// first two deaths open the revive offers and the third ends the game on the end panel.
//
// Times are seconds of game time.
#include "platform/core/core.h"
#include "platform/core/static_resets.h"

#include <functional>
#include <optional>
#include <vector>

class StickmanArcherCharacter;
class StickmanUpdater;
class AutomaticSpawnController;
class ItemSpawnController;
class ScoreBarController;
class SaveMeMenuController;
class SaveMeMenuController2;
class GameOverMenuController;

class PlayingSceneController : public engine::Component {
public:
    // Authored fields, in the order the scene data knows them.
    /// 1 a kill, 2 a kill by headshot.
    int score = 0;
    /// Opponents killed in this game.
    int atomscore = 0;
    /// The stored best read when the scene was created.
    int bestscore = 0;
    engine::Ref<ScoreBarController> scoreBar;
    /// Shown from the 7th kill; its animator has the bool "Rotate".
    engine::Ref<engine::Transform> barrierPanel;
    /// The player template in the scene: its children hold a StickmanUpdater and a
    /// DragConsoleController.
    engine::Ref<engine::Transform> playerPrefab;
    engine::Ref<SaveMeMenuController> saveMeMenu;
    engine::Ref<SaveMeMenuController2> saveMeMenu2;
    engine::Ref<StickmanArcherCharacter> player;
    int SaveMeCount = 0;
    /// Coins picked up during this game.
    int collectedCoin = 0;
    engine::Ref<engine::Transform> playingStickman;
    engine::Ref<ItemSpawnController> videoRewardSpawner;
    bool firstPlayer = true;
    bool playerAlive = false;
    bool startSaveMeMenu = false;
    engine::Ref<GameOverMenuController> gameOverMenu;
    bool usedTwoStickman = false;

    // Run-time state.
    /// The kill counts that drop a reward item, drawn at random on first use.
    std::optional<std::vector<int>> _rewardScorePoints;

    /// A one-player game is under way: computer archers shoot, items drop and deaths drop coins.
    static inline bool playing = false;
    /// The controller of the current scene.
    static inline engine::Ref<PlayingSceneController> instance;

    /// Clears the statics (tests call it in SetUp).
    static void resetStatics() {
        playing = false;
        instance = nullptr;
    }
    static inline const bool resetsWithWorld_ = engine::StaticResets::add(&resetStatics);

    static void reflect(engine::TypeBuilder<PlayingSceneController>& t);

    void generatePlayer();
    /// The kill handler bound to every spawner's death event.
    void addScore(StickmanArcherCharacter* archer);
    void onPlayerDie();
    engine::Routine showSaveMeMenu(float time);
    engine::Routine showSaveMeMenu2(float time);
    void gameOver(float delay);
    void showGameOverMenu();
    engine::Routine showGameOverMenu(float delay);
    engine::Routine delayCoroutine(std::function<void()> action, float delay);
    void rotateBarrier();
    void unRotateBarrier();
    void toStartMenu();
    void resetGame();
    void shareButton();
    int getCurrentPlayingScore() const { return score; }
    /// The first object at `name` below any interface canvas of the scene.
    engine::GameObject* find(const std::string& name) const;

    // Kill steps.
    const std::vector<int>& rewardScorePoints();
    bool hasReward(int score);
    static void moveStickarcher(StickmanUpdater* player);
    void stickmanSuperHealth() { giveSuperHealth(); }
    /// The next computer archer of the first spawner that takes it comes with extra health.
    static void giveSuperHealth();
    void twoStickman();
    /// The second opponent: the scene's spawner is split into the two places of
    /// "TwoAutomaticStickman" (the trial shares it).
    static void splitSpawner();
    static AutomaticSpawnController* cloneSpawner(AutomaticSpawnController* spawner);
    static void updateSameSize(engine::Transform* source, engine::Transform* newTransform);

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    void fighterReady(StickmanUpdater* updater);
    void setBarrierRotation(bool rotate);
    /// Opens one of the two revive offers after `time` and wires its two outcomes.
    template <class Offer>
    engine::Routine openOffer(engine::Ref<Offer> offer, float time);
};
