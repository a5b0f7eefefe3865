#pragma once
// The local remote-configuration stand-in: it serves the defaults the game gives, plus the
// values of an optional JSON object file named by "services.remoteConfig.file" in settings.json
// (looked up in the data directory first, then in assets/). The file is read when a fetch
// starts; the fetch then completes on a worker thread after "services.remoteConfig.fetchSeconds"
// (default 0). Without a file the fetch fails as it would offline, and the defaults stay.
// Tests may script the fetched values or a failure instead of a file.
#include "platform/services/remote_config_service.h"

#include <mutex>
#include <optional>
#include <thread>

namespace engine::services {

class RemoteConfigStandIn : public RemoteConfigService {
public:
    ~RemoteConfigStandIn() override;

    void setDefaults(const std::map<std::string, Value>& defaults) override;
    void fetch(double cacheExpirationSeconds, std::function<void(FetchOutcome)> onComplete) override;
    bool activateFetched() override;
    std::vector<std::string> keys() const override;
    std::string getString(const std::string& key) const override;
    long long getLong(const std::string& key) const override;
    double getDouble(const std::string& key) const override;
    bool getBool(const std::string& key) const override;
    FetchInfo lastFetchInfo() const override;
    void checkDependencies(std::function<void(DependencyStatus)> onDone) override;

    /// The next fetches bring these values (nullopt: fail) instead of reading the file.
    void scriptFetch(std::optional<std::map<std::string, Value>> values);
    /// Blocks until running worker completions have returned (tests, shutdown).
    void waitForWorkers();

private:
    std::optional<Value> find(const std::string& key) const;
    std::optional<std::map<std::string, Value>> readSource() const;
    void startWorker(std::function<void()> work);

    mutable std::mutex mutex_;
    std::map<std::string, Value> defaults_;
    std::map<std::string, Value> active_;
    std::optional<std::map<std::string, Value>> fetched_;
    bool hasScript_ = false;
    std::optional<std::map<std::string, Value>> script_;
    FetchInfo info_;
    double lastSuccessRealtime_ = -1;
    std::vector<std::thread> workers_;
    std::mutex workersMutex_;
};

} // namespace engine::services
