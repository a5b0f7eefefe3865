/*
 * Awake publishes the object as the shared instance, start initialises the platform and may sign
 * in, and the answer arrives later in isAuth, which the two screen methods read to choose between
 * opening at once and signing in first. The callbacks handed to the platform hold a Ref to the
 * manager and test it before touching the object, since an answer may come after it is destroyed.
 */
#include "foundation/services/google_play_service_manager.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/services/game_services.h"
#include "platform/store/preference_store.h"

using engine::Log;
namespace services = engine::services;

namespace {
/// Written by the first-run tutorial once it is done.
constexpr const char* kFirstTimePlayKey = "firstTimePlay";

/// The callback runs on success only, and only while its manager lives.
std::function<void(bool)> onSuccess(engine::Ref<GooglePlayServiceManager> self, std::function<void()> callback) {
    // An empty callback is legal, being the default argument of ReportScore and UnlockAchievement,
    // and calling an empty std::function would throw.
    return [self, callback = std::move(callback)](bool success) {
        if (success && callback && self) callback();
    };
}
} // namespace

void GooglePlayServiceManager::reflect(engine::TypeBuilder<GooglePlayServiceManager>& t) {
    t.field("_authOnStart", &GooglePlayServiceManager::_authOnStart);
    t.method("ShowLeaderBoard", &GooglePlayServiceManager::ShowLeaderBoard);
    t.method("ShowAchievement", &GooglePlayServiceManager::ShowAchievement);
}

void GooglePlayServiceManager::awake() {
    instance_ = this;
    engine::keepAcrossScenes(gameObject());
}

void GooglePlayServiceManager::onDestroy() {
    // A later copy may already have taken the instance, so destroying the older object must not
    // clear the newer one's entry.
    if (instance_.get() == this) instance_.reset();
}

void GooglePlayServiceManager::start() {
    Log::info("GooglePlayServiceManager start");
    services::gameServices().initialize();
    // A missing key reads as 0, so a player still before the end of the tutorial is not asked to
    // sign in here and isAuth stays false.
    if (engine::PreferenceStore::getInt(kFirstTimePlayKey, 0) > 0 && _authOnStart) {
        engine::Ref<GooglePlayServiceManager> self(this);
        services::gameServices().authenticate([self](bool success) {
            Log::info(std::string("GooglePlayServiceManager authen success:") + (success ? "True" : "False"));
            if (self) self->isAuth = success;
        });
    }
}

void GooglePlayServiceManager::ReportScore(const std::string& id, long long score, std::function<void()> callback) {
    // The platform call takes the score before the id, the reverse of this method's parameters.
    services::gameServices().reportScore(score, id,
                                         onSuccess(engine::Ref<GooglePlayServiceManager>(this), std::move(callback)));
}

void GooglePlayServiceManager::UnlockAchievement(const std::string& id, std::function<void()> callback) {
    services::gameServices().reportProgress(
        id, 100.0, onSuccess(engine::Ref<GooglePlayServiceManager>(this), std::move(callback)));
}

void GooglePlayServiceManager::ShowLeaderBoard() {
    Log::info("GooglePlayServiceManager ShowLeaderBoard");
    if (isAuth) {
        Log::info("GooglePlayServiceManager ShowLeaderBoard UI");
        services::gameServices().showLeaderboardUI();
        return;
    }
    Log::info("GooglePlayServiceManager ShowLeaderBoard Authen Fail");
    // The sign-in asked for here opens the screen but leaves isAuth as it was.
    services::gameServices().authenticate(
        onSuccess(engine::Ref<GooglePlayServiceManager>(this), [] { services::gameServices().showLeaderboardUI(); }));
}

void GooglePlayServiceManager::ShowAchievement() {
    if (isAuth) {
        services::gameServices().showAchievementsUI();
        return;
    }
    engine::Ref<GooglePlayServiceManager> self(this);
    // A refused sign-in is logged here, whereas onSuccess would drop it silently. The answer is
    // not written to isAuth, so the next call asks again.
    services::gameServices().authenticate([self](bool success) {
        if (!self) return;
        if (success) services::gameServices().showAchievementsUI();
        else Log::error("Sign in fail");
    });
}
