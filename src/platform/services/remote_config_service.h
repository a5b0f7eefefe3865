#pragma once
// Remote configuration as the game reaches it: built-in defaults, a fetch that completes on a
// worker thread (as the real SDK does: the completion runs there, and whoever writes game state
// from it hands the work to the main thread itself), activation of fetched values, and reads.
// Also the SDK's dependency check, which completes on a worker thread as well.
// All operations are safe from any thread.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine::services {

class RemoteConfigService {
public:
    using Value = std::variant<std::string, long long, double, bool>;
    /// How the fetch task ended.
    enum class FetchOutcome { Completed, Faulted, Cancelled };
    enum class LastFetchStatus { Success, Failure, Pending };
    enum class FailureReason { None, Error, Throttled };
    struct FetchInfo {
        LastFetchStatus status = LastFetchStatus::Pending;
        FailureReason reason = FailureReason::None;
        long long throttledEndTimeMs = 0; // wall clock, when throttled
    };
    enum class DependencyStatus { Available, UnavailableOther };

    virtual ~RemoteConfigService() = default;

    virtual void setDefaults(const std::map<std::string, Value>& defaults) = 0;
    /// Fetches; values fetched less than `cacheExpirationSeconds` ago are served again.
    /// `onComplete` runs on a worker thread.
    virtual void fetch(double cacheExpirationSeconds, std::function<void(FetchOutcome)> onComplete) = 0;
    /// Makes the last fetched values the current ones; false when nothing new was fetched.
    virtual bool activateFetched() = 0;
    /// Every key with a value: defaults and activated ones, sorted.
    virtual std::vector<std::string> keys() const = 0;
    /// Reads convert like the SDK's: numbers to their text, numeric text to numbers; anything
    /// else (or a missing key) gives "", 0 or false.
    virtual std::string getString(const std::string& key) const = 0;
    virtual long long getLong(const std::string& key) const = 0;
    virtual double getDouble(const std::string& key) const = 0;
    virtual bool getBool(const std::string& key) const = 0;
    virtual FetchInfo lastFetchInfo() const = 0;
    /// `onDone` runs on a worker thread.
    virtual void checkDependencies(std::function<void(DependencyStatus)> onDone) = 0;
};

RemoteConfigService& remoteConfig();
void setRemoteConfig(std::unique_ptr<RemoteConfigService> service);

} // namespace engine::services
