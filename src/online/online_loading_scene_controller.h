#pragma once
// The waiting game of the scene "Loading": the endless archer duel without its stakes, played
// while the opponent search runs. A dead player comes back 2 s later with four 5 s shields, kills
// take the endless game's steps (no barrier, no reward items), and nothing is scored or stored.
// The way back cancels the search; so does leaving for the start menu, and a disconnect, after
// which the scene no longer shows a search that does not run.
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
class ArrowController;

namespace engine {
class Collision2D;
}

class OnlineLoadingSceneController : public engine::Component {
public:
    int score = 0;
    int bestscore = 0;
    /// The player template in the scene: its children hold a StickmanUpdater and a
    /// DragConsoleController.
    engine::Ref<engine::Transform> playerPrefab;
    engine::Ref<StickmanArcherCharacter> player;
    bool saveMeable = true;
    int collectedCoin = 0;
    engine::Ref<engine::Transform> playingStickman;
    bool firstPlayer = true;
    std::optional<std::vector<int>> _rewardScorePoints;
    bool playerAlive = false;
    bool usedTwoStickman = false;
    bool leaved = false;
    /// What shows that the search runs (the bar and its caption); hidden once it stops.
    engine::Ref<engine::GameObject> searchingView;

    /// The waiting game's duel is under way (computer archers shoot only then). Set at set-up
    /// and never cleared.
    static inline bool playing = false;
    /// The controller of the current waiting game.
    static inline engine::Ref<OnlineLoadingSceneController> instance;
    static void resetStatics() {
        playing = false;
        instance = nullptr;
    }
    static inline const bool resetsWithWorld_ = engine::StaticResets::add(&resetStatics);

    static constexpr float kRespawnDelay = 2.0f;

    void generatePlayer();
    /// The kill handler bound to the spawners' death events.
    void addScore(int add);
    void playerArrowHit(float force, ArrowController* arrow, const engine::Collision2D& collision);
    void onPlayerDie();
    engine::Routine delayCoroutine(std::function<void()> action, float delay);

    void moveStickarcher(StickmanUpdater* player);
    void stickmanSuperHealth();
    void twoStickman();
    AutomaticSpawnController* cloneSpawner(AutomaticSpawnController* spawner);
    static void updateSameSize(engine::Transform* source, engine::Transform* newTransform);
    const std::vector<int>& rewardScorePoints();
    bool hasReward(int score);
    int getCurrentPlayingScore() const { return score; }
    engine::GameObject* find(const std::string& name) const;

    void backButton();
    void toStartMenu();
    void resetGame();
    void shareButton();
    void serverDisconnected();

    void awake() override;
    void start() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;
    static void reflect(engine::TypeBuilder<OnlineLoadingSceneController>& t);

private:
    void fighterReady(StickmanUpdater* updater);
    /// Cancels the search of the scene's search object, when there is one.
    static void cancelSearch();
};
