#pragma once
// The weapon and character trial of "WeaponTrial": one game of the endless one-player game with
// the tried weapon and character, the same kill steps (without reward items), no revives, no
// quests, no music change and no analytics event. The first death ends it, and 1.5 s later the
// end panel of the tried kind offers the item.
//
// The scene switcher hands over the indices before the scene loads; they stay until the next
// trial is asked for, so a replay tries the same item again. Times are seconds of game time.
#include "platform/core/core.h"
#include "platform/core/static_resets.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class StickmanArcherCharacter;
class StickmanUpdater;
class ScoreBarController;
class TrialGameCompleteController;
class TrialCharacterGameCompleteController;

class TrialSceneController : public engine::Component {
public:
    // Authored fields, in the order the scene data knows them.
    int score = 0;
    int atomscore = 0;
    /// The stored best read when the scene was created.
    int bestscore = 0;
    engine::Ref<ScoreBarController> scoreBar;
    engine::Ref<engine::Transform> barrierPanel;
    /// The player template in the scene: its children hold a StickmanUpdater and a
    /// DragConsoleController.
    engine::Ref<engine::Transform> playerPrefab;
    engine::Ref<StickmanArcherCharacter> player;
    /// Not added to in this scene.
    int collectedCoin = 0;
    engine::Ref<engine::Transform> playingStickman;
    bool firstPlayer = true;
    /// The kill counts that would drop a reward item (the trial drops none).
    std::optional<std::vector<int>> _rewardScorePoints;
    bool playerAlive = false;
    engine::Ref<TrialGameCompleteController> gameOverMenu;
    engine::Ref<TrialCharacterGameCompleteController> characterGameOverMenu;
    bool usedTwoStickman = false;

    /// The trial game is under way.
    static inline bool playing = false;
    /// The controller of the current trial scene.
    static inline engine::Ref<TrialSceneController> instance;
    /// The weapon to try (above 0 means a weapon trial).
    static inline int weaponID = 0;
    /// The character worn (the character trial passes it with weaponID 0).
    static inline int armorID = 0;

    /// Clears the statics (tests call it in SetUp).
    static void resetStatics() {
        playing = false;
        instance = nullptr;
        weaponID = 0;
        armorID = 0;
    }
    static inline const bool resetsWithWorld_ = engine::StaticResets::add(&resetStatics);

    /// The fighter template of the tried weapon (the bare name, not the endless game's "_M");
    /// a weaponID that names no weapon gives the bow (logged).
    static std::string fighterName();

    void generatePlayer();
    /// The kill handler bound to the spawner's death event.
    void addScore(StickmanArcherCharacter* archer);
    void onPlayerDie();
    void gameOver(float delay);
    /// The weapon panel after a weapon trial, else the character panel.
    void showGameOverMenu();
    engine::Routine showGameOverMenu(float delay);
    engine::Routine delayCoroutine(std::function<void()> action, float delay);
    void rotateBarrier();
    void unRotateBarrier();
    void toStartMenu();
    /// The same trial again (an interstitial every time when ads are on).
    void resetGame();
    /// Back to the start screen, which reopens the shop on the tried item's tab.
    void backButton();
    void shareButton();
    int getCurrentPlayingScore() const { return score; }
    /// The first object at `name` below any interface canvas of the scene.
    engine::GameObject* find(const std::string& name) const;
    const std::vector<int>& rewardScorePoints();
    bool hasReward(int kills);

    void awake() override;
    void start() override;
    void onDestroy() override;

    static void reflect(engine::TypeBuilder<TrialSceneController>& t);

private:
    void fighterReady(StickmanUpdater* updater);
    void setBarrierRotation(bool rotate);
};
