#pragma once
// The game-services platform as the game reaches it: sign-in of the local player, scores to a
// leaderboard, achievement progress, and the platform's leaderboard and achievement screens.
// Callbacks run on the main thread. A local stand-in serves by default.
#include <functional>
#include <memory>
#include <string>

namespace engine::services {

class GameServices {
public:
    virtual ~GameServices() = default;
    /// The platform's default configuration, made the active social platform.
    virtual void initialize() = 0;
    virtual void authenticate(std::function<void(bool success)> onDone) = 0;
    virtual bool isAuthenticated() const = 0;
    virtual void reportScore(long long score, const std::string& leaderboardId,
                             std::function<void(bool success)> onDone) = 0;
    /// `percent` 100 unlocks the achievement.
    virtual void reportProgress(const std::string& achievementId, double percent,
                                std::function<void(bool success)> onDone) = 0;
    virtual void showLeaderboardUI() = 0;
    virtual void showAchievementsUI() = 0;
};

GameServices& gameServices();
void setGameServices(std::unique_ptr<GameServices> service);

} // namespace engine::services
