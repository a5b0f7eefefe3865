/*
 * Starts remote configuration and analytics from a single instance that is kept across scenes.
 * start sets off two independent requests, whose answers may come in either order. The fetch
 * answer goes through fetchComplete, which gathers the values into a RemoteAdSettings, and ends in
 * applyRemoteAdSettings, which writes GlobalVariable. The dependency answer goes through
 * dependenciesChecked and ends in the analytics calls. Both paths cross to the main thread by way
 * of a queued closure.
 */
#include "foundation/services/firebase_control.h"

#include "foundation/facade/global_function.h"
#include "foundation/facade/global_variable.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/services/analytics_service.h"

#include <cstdint>
#include <ctime>
#include <limits>
#include <map>
#include <string>
#include <vector>

using engine::Log;
namespace services = engine::services;
using Config = services::RemoteConfigService;

namespace {

// Drops the milliseconds, so 1500 gives "1970-01-01 00:00:01 UTC". gmtime_r fills the caller's own
// struct instead of a shared static one, which matters because this runs on a worker thread. A
// time it cannot convert is shown as raw milliseconds.
std::string utcText(long long epochMs) {
    const std::time_t seconds = static_cast<std::time_t>(epochMs / 1000);
    std::tm tm{};
    if (!gmtime_r(&seconds, &tm)) return std::to_string(epochMs) + " ms";
    // With a four-digit year the text takes 23 characters and a terminator, 24 of the 32 bytes.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &tm);
    return text;
}

} // namespace

void FirebaseControl::reflect(engine::TypeBuilder<FirebaseControl>&) {}

void FirebaseControl::start() {
    // A later copy leaves before it touches the slot or sends a request. If the earlier instance
    // is gone, the Ref is empty and this one takes over.
    if (FirebaseControl* live = mInstance.get(); live && live != this) {
        engine::destroy(gameObject());
        return;
    }
    mInstance = this;
    engine::keepAcrossScenes(gameObject());
    FetchDataAsync();
    // The platform answers on a worker thread; the identity is set on the main thread.
    services::remoteConfig().checkDependencies([](DependencyStatus status) { dependenciesChecked(status); });
}

void FirebaseControl::onDestroy() {
    // A rejected copy gets here too, and must not clear the slot that belongs to the live
    // instance.
    if (mInstance.get() == this) mInstance.reset();
}

void FirebaseControl::FetchDataAsync() {
    // Has to run before the values are read below, as they are handed to the service as its
    // defaults.
    GlobalVariable::loadDefaults();
    Config& config = services::remoteConfig();
    config.setDefaults({{"interadmob", GlobalVariable::interadmob},
                        {"rewardedvideo", GlobalVariable::rewardedvideo},
                        {"timeshowads", static_cast<long long>(GlobalVariable::timeshowads)}});
    Log::info("Fetching data...");
    // The service object outlives its workers, so the completion may keep it; the game's
    // service slot itself may be swapped on the main thread meanwhile and is not read there.
    config.fetch(0.0, [&config](Config::FetchOutcome outcome) { fetchComplete(config, outcome); });
}

void FirebaseControl::fetchComplete(Config& config, Config::FetchOutcome outcome) {
    // The outcome is only logged. What happens next depends on the status in the service's last
    // fetch info.
    switch (outcome) {
    case Config::FetchOutcome::Cancelled: Log::info("Fetch canceled."); break;
    case Config::FetchOutcome::Faulted: Log::info("Fetch encountered an error."); break;
    case Config::FetchOutcome::Completed: Log::info("Fetch completed successfully!"); break;
    }
    const Config::FetchInfo info = config.lastFetchInfo();
    switch (info.status) {
    case Config::LastFetchStatus::Success: {
        // Fetched values take effect only once activated, so this has to come before the keys and
        // values are read.
        config.activateFetched();
        // Each field starts empty and is filled only if its key is listed; an empty one later
        // leaves its GlobalVariable as it was. Unknown keys are passed over.
        RemoteAdSettings values;
        for (const std::string& key : config.keys()) {
            Log::error("REMOVE_CONFIG text:" + key);
            if (key == "interadmob") {
                values.interadmob = config.getString(key);
                Log::info("REMOVE_CONFIG interadmob:" + *values.interadmob);
            } else if (key == "rewardedvideo") {
                values.rewardedvideo = config.getString(key);
            } else if (key == "timeshowads") {
                values.timeshowads = config.getLong(key);
            } else if (key == "interadmob_ios") {
                values.interadmob_ios = config.getString(key);
            } else if (key == "rewardedvideo_ios") {
                values.rewardedvideo_ios = config.getString(key);
            }
        }
        // The closure owns the moved values, so the main thread reads nothing that the worker
        // still holds.
        GlobalFunction::ExecuteOnMainThread.Enqueue([values = std::move(values)] { applyRemoteAdSettings(values); });
        break;
    }
    case Config::LastFetchStatus::Pending: Log::info("Fetch Default value"); break;
    case Config::LastFetchStatus::Failure:
        // A throttled fetch logs the time at which the limit ends; a reason other than these two
        // is not logged.
        if (info.reason == Config::FailureReason::Throttled)
            Log::info("Fetch throttled until " + utcText(info.throttledEndTimeMs));
        else if (info.reason == Config::FailureReason::Error) Log::info("Fetch failed for unknown reason");
        break;
    }
}

// Each present value overwrites its variable independently, so a refused "timeshowads" does not
// hold back the identifiers.
void FirebaseControl::applyRemoteAdSettings(const RemoteAdSettings& values) {
    // The settings' identifiers go in first, so a later first read cannot put them back.
    GlobalVariable::loadDefaults();
    if (values.interadmob) {
        GlobalVariable::interadmob = *values.interadmob;
        Log::info("REMOVE_CONFIG GlobalVariable.interadmob:" + GlobalVariable::interadmob);
    }
    if (values.rewardedvideo) GlobalVariable::rewardedvideo = *values.rewardedvideo;
    if (values.timeshowads) {
        const long long v = *values.timeshowads;
        // Checked before the narrowing cast: 3000000000 exceeds 2147483647, so it is logged and
        // the old value stays.
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
            Log::error("Remote \"timeshowads\" " + std::to_string(v) +
                       " does not fit an interstitial frequency; keeping " +
                       std::to_string(GlobalVariable::timeshowads));
        else GlobalVariable::timeshowads = static_cast<int>(v);
    }
    if (values.interadmob_ios) GlobalVariable::interadmob_ios = *values.interadmob_ios;
    if (values.rewardedvideo_ios) GlobalVariable::rewardedvideo_ios = *values.rewardedvideo_ios;
}

void FirebaseControl::dependenciesChecked(DependencyStatus status) {
    // With a status other than Available, neither data collection nor the identity is set, and the
    // fetch is not affected.
    if (status != DependencyStatus::Available) {
        Log::error("Could not resolve all analytics dependencies: status UnavailableOther");
        return;
    }
    // The analytics service is looked up inside the closure, so even that access happens on the
    // main thread, when the queue runs.
    GlobalFunction::ExecuteOnMainThread.Enqueue([] {
        services::AnalyticsService& analytics = services::analytics();
        Log::info("Enabling data collection.");
        analytics.setCollectionEnabled(true);
        Log::info("Set user properties.");
        analytics.setUserProperty("runvolleyclashandroid", "Google");
        analytics.setUserId("drumlin_user_android");
    });
}
