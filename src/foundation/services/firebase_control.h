#pragma once
// The persistent start-up of analytics and remote configuration: once before its first frame it
// fetches the remote ad settings ("interadmob", "rewardedvideo", "timeshowads" and the two
// "_ios" unit ids) and sets the analytics identity. A copy in a later scene removes itself.
//
// Both completions arrive on worker threads. They read the service they were started on (which
// outlives its workers) and hand every write of game state - GlobalVariable and the analytics
// identity - to the main thread through GlobalFunction::ExecuteOnMainThread, so nothing of the
// game is touched from the worker. The copies therefore land once the dispatcher runs.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/static_resets.h"
#include "platform/core/type_registry.h"
#include "platform/services/remote_config_service.h"

#include <optional>
#include <string>

class FirebaseControl : public engine::Component {
public:
    using DependencyStatus = engine::services::RemoteConfigService::DependencyStatus;

    /// The one live instance; empty when none.
    static inline engine::Ref<FirebaseControl> mInstance;
    static inline const bool resetsWithWorld_ = engine::StaticResets::add([] { mInstance = nullptr; });
    /// The platform's dependency status as first set; the check's answer is not kept here.
    DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;

    /// The remote values as read on the worker, each one present only when the service listed
    /// its key; applied whole on the main thread.
    struct RemoteAdSettings {
        std::optional<std::string> interadmob;
        std::optional<std::string> rewardedvideo;
        std::optional<long long> timeshowads;
        std::optional<std::string> interadmob_ios;
        std::optional<std::string> rewardedvideo_ios;
    };

    static void reflect(engine::TypeBuilder<FirebaseControl>& t);

    /// Gives the service the current ad settings as defaults and fetches (no cache).
    void FetchDataAsync();
    /// Copies fetched values into GlobalVariable (main thread). A "timeshowads" outside the
    /// 32-bit range is refused with a logged error and the frequency stays.
    static void applyRemoteAdSettings(const RemoteAdSettings& values);

    void start() override;
    void onDestroy() override;

private:
    static void fetchComplete(engine::services::RemoteConfigService& config,
                              engine::services::RemoteConfigService::FetchOutcome outcome);
    static void dependenciesChecked(DependencyStatus status);
};
