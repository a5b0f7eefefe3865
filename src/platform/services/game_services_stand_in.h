#pragma once
// The local game-services stand-in. Sign-in answers in the next frame with
// "services.gameServices.signInSucceeds" (default true). Scores and progress need a signed-in
// player and are kept in the PreferenceStore: the ten best scores of a board as a JSON array
// under "gameServices.leaderboard.<id>", the progress of an achievement as a float under
// "gameServices.achievement.<id>". The two screens are overlays (ServiceOverlay) that close
// after "services.gameServices.overlaySeconds" of real time (default 2) or closeOverlay().
#include "platform/services/game_services.h"

#include <vector>

namespace engine::services {

class GameServicesStandIn : public GameServices {
public:
    enum class Screen { None, Leaderboard, Achievements };
    static constexpr const char* kLeaderboardKeyPrefix = "gameServices.leaderboard.";
    static constexpr const char* kAchievementKeyPrefix = "gameServices.achievement.";

    GameServicesStandIn();
    ~GameServicesStandIn() override;

    void initialize() override;
    void authenticate(std::function<void(bool success)> onDone) override;
    bool isAuthenticated() const override { return authenticated_; }
    void reportScore(long long score, const std::string& leaderboardId,
                     std::function<void(bool success)> onDone) override;
    void reportProgress(const std::string& achievementId, double percent,
                        std::function<void(bool success)> onDone) override;
    void showLeaderboardUI() override;
    void showAchievementsUI() override;

    void setSignInSucceeds(bool succeeds) { signInSucceeds_ = succeeds; }
    Screen screen() const { return screen_; }
    void closeOverlay();
    bool initialized() const { return initialized_; }
    /// Best first; empty for an unknown board or a damaged stored value.
    static std::vector<long long> localLeaderboard(const std::string& leaderboardId);

private:
    void answer(std::function<void(bool)> onDone, bool success);
    void showScreen(Screen screen, std::string title, std::string text);

    bool initialized_ = false;
    bool authenticated_ = false;
    bool signInSucceeds_ = true;
    double overlaySeconds_ = 2.0;
    Screen screen_ = Screen::None;
    unsigned screenToken_ = 0;
    std::string lastBoard_;
};

} // namespace engine::services
