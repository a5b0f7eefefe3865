/*
 * Records analytics calls in memory and as JSON lines in a local file. The logEvent overloads wrap
 * their value in one event type and hand it to a common routine, which builds the line, keeps the
 * event and appends the text. User id and properties take a shorter path straight to the file. One
 * mutex guards the event list, the user data, the collection switch and the count of lost lines,
 * and it stays held during the write, so lines from different threads do not mix.
 */
#include "platform/services/analytics_stand_in.h"

#include "platform/core/application.h"
#include "platform/core/log.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>

namespace engine::services {
namespace {

long long nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Events come from many places; a malformed name would otherwise poison the JSON line.
std::string safe(const std::string& text) {
    // The replace handler puts U+FFFD in place of invalid UTF-8, where dump would otherwise throw.
    // The result carries its own quotes, so callers add none.
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace

std::filesystem::path AnalyticsStandIn::logFile() { return Application::dataDirectory() / "analytics.jsonl"; }

void AnalyticsStandIn::logEvent(const std::string& name) { record({name, "", std::monostate{}}); }
void AnalyticsStandIn::logEvent(const std::string& name, const std::string& parameter, long long value) {
    record({name, parameter, value});
}
void AnalyticsStandIn::logEvent(const std::string& name, const std::string& parameter, double value) {
    record({name, parameter, value});
}
void AnalyticsStandIn::logEvent(const std::string& name, const std::string& parameter, const std::string& value) {
    record({name, parameter, value});
}

// Builds the line by hand in a fixed key order: "level_up" with "level" 3 gives
// {"event":"level_up","parameter":"level","value":3,"at":...}. An event logged by name alone
// leaves out both parameter and value.
void AnalyticsStandIn::record(AnalyticsEvent event) {
    std::lock_guard lock(mutex_);
    if (!collecting_) return;
    std::string line = "{\"event\":" + safe(event.name);
    if (!event.parameterName.empty() || !std::holds_alternative<std::monostate>(event.value)) {
        line += ",\"parameter\":" + safe(event.parameterName) + ",\"value\":";
        if (auto* i = std::get_if<long long>(&event.value)) line += std::to_string(*i);
        else if (auto* d = std::get_if<double>(&event.value)) line += nlohmann::json(*d).dump(); // NaN -> null
        else if (auto* s = std::get_if<std::string>(&event.value)) line += safe(*s);
        else line += "null";
    }
    line += ",\"at\":" + std::to_string(nowMs()) + "}";
    // The move must follow the building of the line, which reads the event. The event stays in
    // memory even if the file then refuses the line.
    events_.push_back(std::move(event));
    appendLine(line);
}

void AnalyticsStandIn::setCollectionEnabled(bool enabled) {
    std::lock_guard lock(mutex_);
    collecting_ = enabled;
}

void AnalyticsStandIn::setUserProperty(const std::string& name, const std::string& value) {
    std::lock_guard lock(mutex_);
    // Remembered even with collection off; only the line is skipped, and switching collection on
    // later does not write it.
    userProperties_[name] = value;
    if (collecting_) appendLine("{\"userProperty\":" + safe(name) + ",\"value\":" + safe(value) + "}");
}

void AnalyticsStandIn::setUserId(const std::string& id) {
    std::lock_guard lock(mutex_);
    userId_ = id;
    if (collecting_) appendLine("{\"userId\":" + safe(id) + "}");
}

void AnalyticsStandIn::clearSentEvents() {
    std::lock_guard lock(mutex_);
    events_.clear();
}

bool AnalyticsStandIn::collectionEnabled() const {
    std::lock_guard lock(mutex_);
    return collecting_;
}
std::string AnalyticsStandIn::userId() const {
    std::lock_guard lock(mutex_);
    return userId_;
}
std::string AnalyticsStandIn::userProperty(const std::string& name) const {
    std::lock_guard lock(mutex_);
    auto it = userProperties_.find(name);
    return it == userProperties_.end() ? std::string() : it->second;
}

// Callers hold mutex_, which guards lostLines_ too; locking it again here would deadlock. The path
// is worked out on each call, so a changed data directory takes effect with the next line.
void AnalyticsStandIn::appendLine(const std::string& line) {
    const auto file = logFile();
    std::error_code ec;
    // The error code is only there to stop an exception; a directory that could not be made shows
    // up as a failed stream below.
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::app | std::ios::binary);
    out << line << '\n';
    out.flush(); // a full disk shows only when the line leaves the buffer
    if (!out) {
        // Reported once, then counted: a read-only or full disk must not flood the log.
        if (lostLines_++ == 0)
            Log::error("Could not write analytics events to " + file.string() +
                       "; they are lost (counted until the file takes lines again)");
        return;
    }
    // After three failed lines and one that succeeds, the warning says 3 and the count restarts,
    // so a later failure is logged as an error again.
    if (lostLines_ > 0) {
        Log::warning(std::to_string(lostLines_) + " analytics lines could not be written to " + file.string() +
                     " and are lost");
        lostLines_ = 0;
    }
}

} // namespace engine::services
