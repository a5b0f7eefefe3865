/*
 * Serves configuration from three maps: defaults, fetched values waiting for activation, and
 * active values. A fetch picks its source on the calling thread, then a worker records the outcome
 * and calls the completion. activateFetched moves the waiting values into the active map, and
 * reads look there before the defaults. One mutex guards the maps, the script and the fetch info,
 * a second guards the worker list, and a worker runs its completion holding neither.
 */
#include "platform/services/remote_config_stand_in.h"

#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/project_settings.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <set>

namespace engine::services {
namespace {

double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Accepts text only when the number runs to its end: "12" parses, while "12px" leaves `end` at 'p'
// and fails.
template <class T>
bool parseWhole(const std::string& text, T& out) {
    // With empty text `end` would already sit on the terminator and look like a success.
    if (text.empty()) return false;
    char* end = nullptr;
    if constexpr (std::is_same_v<T, long long>) out = std::strtoll(text.c_str(), &end, 10);
    else out = std::strtod(text.c_str(), &end);
    return end && *end == '\0';
}

} // namespace

// A fetch worker writes members through `this`, so it has to be done with them before they are
// destroyed.
RemoteConfigStandIn::~RemoteConfigStandIn() { waitForWorkers(); }

// Replaces the whole set: a key missing from the new map loses its earlier default.
void RemoteConfigStandIn::setDefaults(const std::map<std::string, Value>& defaults) {
    std::lock_guard lock(mutex_);
    defaults_ = defaults;
}

void RemoteConfigStandIn::scriptFetch(std::optional<std::map<std::string, Value>> values) {
    std::lock_guard lock(mutex_);
    // A separate flag is needed because an empty `script_` is itself an answer: the fetch fails.
    hasScript_ = true;
    script_ = std::move(values);
}

// An empty result makes the fetch fail, whereas a JSON object without entries is a success with an
// empty map.
std::optional<std::map<std::string, RemoteConfigStandIn::Value>> RemoteConfigStandIn::readSource() const {
    {
        // The lock ends with this block, so readers on other threads do not wait for the disk work
        // below.
        std::lock_guard lock(mutex_);
        if (hasScript_) return script_;
    }
    const std::string name = ProjectSettings::getString("services.remoteConfig.file", "");
    if (name.empty()) return std::nullopt;
    std::filesystem::path file = Application::dataDirectory() / name;
    if (!std::filesystem::is_regular_file(file)) file = Application::assetsDirectory() / name;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::warning("Remote configuration file not found: " + name);
        return std::nullopt;
    }
    // With exceptions off, malformed JSON gives a discarded value, which is no object and takes
    // the same path as a wrong top-level type.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_object()) {
        Log::error("Remote configuration file " + file.string() + " does not hold a JSON object; keeping the defaults");
        return std::nullopt;
    }
    std::map<std::string, Value> values;
    for (auto& [key, v] : doc.items()) {
        if (v.is_string()) values[key] = v.get<std::string>();
        else if (v.is_boolean()) values[key] = v.get<bool>();
        else if (v.is_number_integer()) values[key] = v.get<long long>();
        else if (v.is_number()) values[key] = v.get<double>();
        else Log::warning("Remote configuration value \"" + key + "\" is not a string, number or bool; skipped");
    }
    return values;
}

void RemoteConfigStandIn::fetch(double cacheExpirationSeconds, std::function<void(FetchOutcome)> onComplete) {
    const double now = steadySeconds();
    bool cached = false;
    {
        std::lock_guard lock(mutex_);
        // With an expiration of 60, a success 20 seconds ago is served again. Zero or less forces
        // a fetch, and a negative last success means there has been none.
        cached = cacheExpirationSeconds > 0 && lastSuccessRealtime_ >= 0 &&
                 now - lastSuccessRealtime_ < cacheExpirationSeconds;
        // Reads as Pending until the worker reports; a cached fetch keeps the earlier info
        // meanwhile.
        if (!cached) info_ = FetchInfo{};
    }
    std::optional<std::map<std::string, Value>> source;
    // Called without the lock because readSource takes the same non-recursive mutex.
    if (!cached) source = readSource();
    const double delay = std::max(0.0, ProjectSettings::getNumber("services.remoteConfig.fetchSeconds", 0.0));

    startWorker([this, cached, source = std::move(source), delay, onComplete = std::move(onComplete)] {
        if (delay > 0) std::this_thread::sleep_for(std::chrono::duration<double>(delay));
        FetchOutcome outcome = FetchOutcome::Completed;
        {
            std::lock_guard lock(mutex_);
            // A cached fetch leaves `fetched_` alone, so values already activated are not offered
            // a second time.
            if (cached) {
                info_.status = LastFetchStatus::Success;
            } else if (source) {
                fetched_ = *source;
                info_ = {LastFetchStatus::Success, FailureReason::None, 0};
                lastSuccessRealtime_ = steadySeconds();
            } else {
                // Values from an earlier success that still wait for activation survive this
                // failure, as does the cache time.
                info_ = {LastFetchStatus::Failure, FailureReason::Error, 0};
                outcome = FetchOutcome::Faulted;
            }
        }
        // Runs after the lock is released, so the completion may call activateFetched or the
        // getters, which lock it again.
        if (onComplete) onComplete(outcome);
    });
}

void RemoteConfigStandIn::checkDependencies(std::function<void(DependencyStatus)> onDone) {
    startWorker([onDone = std::move(onDone)] {
        if (onDone) onDone(DependencyStatus::Available);
    });
}

void RemoteConfigStandIn::startWorker(std::function<void()> work) {
    std::lock_guard lock(workersMutex_);
    workers_.emplace_back([work = std::move(work)] {
        try {
            work();
        } catch (...) {
            // A throwing completion must not end the program from a worker thread.
        }
    });
}

// Loops until the list is empty, because a completion may start another worker while its own
// thread is being joined.
void RemoteConfigStandIn::waitForWorkers() {
    for (;;) {
        std::vector<std::thread> running;
        {
            std::lock_guard lock(workersMutex_);
            // Taking the threads out lets the joins run without the lock, which a completion needs
            // if it starts another worker.
            running.swap(workers_);
        }
        if (running.empty()) return;
        for (auto& t : running) {
            // A thread cannot join itself, so it is let go instead.
            if (t.get_id() == std::this_thread::get_id()) t.detach(); // called from its own completion
            else t.join();
        }
    }
}

bool RemoteConfigStandIn::activateFetched() {
    std::lock_guard lock(mutex_);
    if (!fetched_) return false;
    // The new set replaces the old one entirely; keys it lacks fall back to their defaults.
    active_ = std::move(*fetched_);
    fetched_.reset();
    return true;
}

std::vector<std::string> RemoteConfigStandIn::keys() const {
    std::lock_guard lock(mutex_);
    // The set both sorts the names and merges a key present in both maps.
    std::set<std::string> all;
    for (auto& [k, v] : defaults_) all.insert(k);
    for (auto& [k, v] : active_) all.insert(k);
    return {all.begin(), all.end()};
}

// Returns a copy, so the caller can go on using it after the lock is released.
std::optional<RemoteConfigStandIn::Value> RemoteConfigStandIn::find(const std::string& key) const {
    std::lock_guard lock(mutex_);
    if (auto it = active_.find(key); it != active_.end()) return it->second;
    if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
    return std::nullopt;
}

std::string RemoteConfigStandIn::getString(const std::string& key) const {
    auto v = find(key);
    if (!v) return {};
    if (auto* s = std::get_if<std::string>(&*v)) return *s;
    if (auto* i = std::get_if<long long>(&*v)) return std::to_string(*i);
    // Gives the shortest text that reads back as the same number: 0.5 becomes "0.5", where
    // std::to_string would give "0.500000".
    if (auto* d = std::get_if<double>(&*v)) return nlohmann::json(*d).dump();
    return std::get<bool>(*v) ? "true" : "false";
}

long long RemoteConfigStandIn::getLong(const std::string& key) const {
    auto v = find(key);
    if (!v) return 0;
    if (auto* i = std::get_if<long long>(&*v)) return *i;
    // The cast is undefined outside the range of long long, whose limit is about 9.22e18, so
    // larger values, infinities and NaN give 0. Within range the fraction is cut: 3.9 gives 3.
    if (auto* d = std::get_if<double>(&*v))
        return std::isfinite(*d) && std::fabs(*d) < 9.2e18 ? static_cast<long long>(*d) : 0;
    if (auto* b = std::get_if<bool>(&*v)) return *b ? 1 : 0;
    long long out = 0;
    // Text must be a whole integer here: "12.5" gives 0, though getDouble reads it as 12.5.
    return parseWhole(std::get<std::string>(*v), out) ? out : 0;
}

double RemoteConfigStandIn::getDouble(const std::string& key) const {
    auto v = find(key);
    if (!v) return 0;
    if (auto* d = std::get_if<double>(&*v)) return *d;
    if (auto* i = std::get_if<long long>(&*v)) return static_cast<double>(*i);
    if (auto* b = std::get_if<bool>(&*v)) return *b ? 1 : 0;
    double out = 0;
    return parseWhole(std::get<std::string>(*v), out) ? out : 0;
}

bool RemoteConfigStandIn::getBool(const std::string& key) const {
    auto v = find(key);
    if (!v) return false;
    if (auto* b = std::get_if<bool>(&*v)) return *b;
    if (auto* i = std::get_if<long long>(&*v)) return *i != 0;
    if (auto* d = std::get_if<double>(&*v)) return *d != 0;
    const auto& s = std::get<std::string>(*v);
    // The match is exact: "TRUE" and "2" read as false, although the number 2 reads as true.
    return s == "true" || s == "1";
}

RemoteConfigService::FetchInfo RemoteConfigStandIn::lastFetchInfo() const {
    std::lock_guard lock(mutex_);
    return info_;
}

} // namespace engine::services
