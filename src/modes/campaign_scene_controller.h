#pragma once
// The campaign of "CampainScene": a ladder of numbered levels kept in the stored "Level". In a
// level computer archers come one at a time at random places of the spawn area, each with a
// random weapon and more health the higher the level; each kill fills the level's bar, and once
// it is full the boss comes. The boss's death wins the level ("Level" rises by one and the end
// panel offers to continue in the same scene); the player's first two deaths open the revive
// offers and the third loses the level.
//
// A level ends exactly once: a boss killed after the level was lost (an arrow still in flight
// after the player's last death) changes nothing, and neither a second boss death nor a late end
// can raise the level twice or show the other panel over the first.
//
// Times are seconds of game time.
#include "platform/core/core.h"
#include "platform/core/static_resets.h"

class StickmanArcherCharacter;
class StickmanUpdater;
class SaveMeMenuController;
class SaveMeMenuController2;
class CampainOverController;

class CampaignSceneController : public engine::Component {
public:
    // Authored fields, in the order the scene data knows them.
    /// The player template: its children hold a StickmanUpdater and a DragConsoleController.
    engine::Ref<engine::Transform> playerPrefab;
    bool playerAlive = false;
    engine::Ref<StickmanArcherCharacter> player;
    engine::Ref<engine::Transform> playingStickman;
    /// The opponent template: a StickmanUpdater in its children, a rectangle.
    engine::Ref<engine::Transform> automaticStickarcher;
    /// The spawn area; opponents are cloned below it.
    engine::Ref<engine::Transform> enemyTransParent;
    engine::Ref<SaveMeMenuController> saveMeMenu;
    engine::Ref<SaveMeMenuController2> saveMeMenu2;
    engine::Ref<CampainOverController> gameOverMenu;
    /// Coins picked up in this scene (the coin pick-ups add to it).
    int collectedCoin = 0;
    /// The level played.
    int level = 0;
    bool firstPlayer = true;
    int SaveMeCount = 0;
    /// A revive offer is open and unpaid.
    bool startSaveMeMenu = false;
    /// The last fighter to die was the boss.
    bool isWin = false;
    bool isBossAppear = false;
    /// Opponents killed in this scene, bosses not counted.
    int kills = 0;
    /// Kills towards the current level's boss.
    float exp = 0.0f;
    /// Kills needed before the boss; the scene's value serves the first level played in it.
    float expEnough = 0.0f;

    /// The controller of the current scene.
    static inline engine::Ref<CampaignSceneController> instance;
    /// A level is under way.
    static inline bool playing = false;
    static void resetStatics() {
        instance = nullptr;
        playing = false;
    }
    static inline const bool resetsWithWorld_ = engine::StaticResets::add(&resetStatics);

    /// Stored settings: the next level to play, and every opponent kill ever.
    static constexpr const char* kLevelKey = "Level";
    static constexpr const char* kKillEnemyKey = "KillEnemy";
    /// The stored level, 1 when missing or not a level.
    static int storedLevel();
    /// An opponent's maximum health at `level`.
    static int opponentHealth(int level);
    /// Kills before the boss at `level` (for every level after the scene's first).
    static int killsBeforeBoss(int level);

    void generatePlayer();
    void onPlayerDie();
    engine::Routine showSaveMeMenu(float time);
    engine::Routine showSaveMeMenu2(float time);
    void SpawnStickManEnemy();
    void SpawnStickManBoss();
    engine::Vec2 getRandomPosition(engine::RectTransform* rectTransform, engine::RectTransform* archerRectTransform);
    void oldStickarcherDie(engine::Transform* archer);
    void onBossHit(float currentHealth, float maximumHealth);
    void gameOver(float delay);
    void showGameOverMenu();
    engine::Routine showGameOverMenu(float delay);
    void OnContinueGame();
    void toStartMenu();
    void resetGame();

    /// The current level has been won or lost (its end panel shows or is about to).
    bool levelEnded() const { return levelEnded_; }

    void awake() override;
    void start() override;
    void onDestroy() override;

    static void reflect(engine::TypeBuilder<CampaignSceneController>& t);

private:
    /// Clones the opponent template at a random place with a random weapon and activates it;
    /// the clone (its spawn point is in its children), or null.
    engine::GameObject* spawnOpponent();
    void fighterReady(StickmanUpdater* updater);
    void bossDied();
    template <class Offer>
    engine::Routine openOffer(engine::Ref<Offer> offer, float time);
    /// Closes an open revive offer without its unpaid end (the level was won meanwhile).
    void dropOpenOffers();

    bool levelEnded_ = false;
    bool panelShown_ = false;
};
