#pragma once
// The scores and the end of "TwoPlayer", two people on one device: the left and the right
// fighter shoot at each other; a kill scores 1 for the killer's side, 2 by headshot. The scene's
// match end calls gameOver, which shows both scores and the winner; deaths after it still bring
// the fighters back (TwoPlayerAutomaticRespawn) but no longer count.
#include "platform/core/core.h"

class ScoreBarInterface;
class StickmanArcherCharacter;

class TwoPlayerController : public engine::Component {
public:
    // Authored fields, in the order the scene data knows them.
    /// The barrier, with a state animator (bool "Rotate").
    engine::Ref<engine::Transform> barrierPanel;
    /// The left player's points and kills.
    int scoreA = 0;
    int atomScoreA = 0;
    /// The right player's points and kills.
    int scoreB = 0;
    int atomScoreB = 0;
    /// The stored best, read when the scene is created.
    int bestscore = 0;
    engine::Ref<ScoreBarInterface> scoreBarA;
    engine::Ref<ScoreBarInterface> scoreBarB;
    int maxScore = 0;
    /// Set once the match has ended: the end panel.
    engine::Ref<engine::Transform> gameOverMenu;

    /// The end panel, and its parts below it.
    static constexpr const char* kGameOverMenuPath = "Canvas2/Content/GameOverMenu";
    static constexpr const char* kShareText = "Stickman Volley Clash ! Good game for you...";
    /// Seconds of game time after the start when both living fighters start to walk.
    static constexpr float kWalkSeconds = 90.0f;

    /// Bound to the fighters' death events: the victim `archer` scores for the other side.
    void addScoreA(StickmanArcherCharacter* archer);
    void addScoreB(StickmanArcherCharacter* archer);
    void updateMaxScore(int score);
    void playerMove();
    void activeBarrier();
    void rotateBarrier();
    /// The match end: both scores and the winner on the end panel. Once.
    void gameOver();
    void toStartMenu();
    void resetGame();
    void shareButton();

    void awake() override;
    void start() override;
    void onDestroy() override;

    static void reflect(engine::TypeBuilder<TwoPlayerController>& t);

private:
    void addScore(StickmanArcherCharacter* archer, int& score, int& kills, ScoreBarInterface* display);
    static engine::GameObject* findPath(const std::string& path);
    bool startedPlaying_ = false;
};
