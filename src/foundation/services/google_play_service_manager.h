#pragma once
// The persistent game-services component: signs the player in before the first frame once the
// first-run tutorial is done ("firstTimePlay" above 0), reports scores and achievements, and opens
// the platform's leaderboard and achievement screens, signing in first when needed. A later copy
// takes over the instance; the earlier object stays alive.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"

#include <functional>
#include <string>

class GooglePlayServiceManager : public engine::Component {
public:
    /// The latest created manager; null when it is gone.
    static GooglePlayServiceManager* Instance() { return instance_.get(); }

    /// Sign in before the first frame (once the tutorial is done).
    bool _authOnStart = true;
    /// The last sign-in answer of this manager.
    bool isAuth = false;

    static void reflect(engine::TypeBuilder<GooglePlayServiceManager>& t);

    /// Sends `score` to the leaderboard `id`; `callback` runs on success only.
    void ReportScore(const std::string& id, long long score, std::function<void()> callback = {});
    /// Reports full progress for the achievement `id`; `callback` runs on success only.
    void UnlockAchievement(const std::string& id, std::function<void()> callback = {});
    void ShowLeaderBoard();
    void ShowAchievement();

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    static inline engine::Ref<GooglePlayServiceManager> instance_;
};
