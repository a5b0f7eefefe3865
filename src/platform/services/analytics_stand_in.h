#pragma once
// The local analytics stand-in the game uses by default: each event is kept in memory and
// appended as one JSON line to analytics.jsonl in the data directory, e.g.
//   {"event":"earn_virtual_currency","parameter":"value","value":10,"at":1767225600000}
// User id and user properties are written as lines of their own ({"userId": ...},
// {"userProperty": ..., "value": ...}). With collection switched off nothing is kept or written.
// Lines the file does not take (read-only or full disk) are lost: the first loss is logged as an
// error, and how many were lost is logged when the file takes a line again.
// Safe to call from any thread: the analytics SDK's own start-up completes on a worker.
#include "platform/services/analytics_service.h"

#include <filesystem>
#include <mutex>

namespace engine::services {

class AnalyticsStandIn : public AnalyticsService {
public:
    void logEvent(const std::string& name) override;
    void logEvent(const std::string& name, const std::string& parameter, long long value) override;
    void logEvent(const std::string& name, const std::string& parameter, double value) override;
    void logEvent(const std::string& name, const std::string& parameter, const std::string& value) override;
    void setCollectionEnabled(bool enabled) override;
    void setUserProperty(const std::string& name, const std::string& value) override;
    void setUserId(const std::string& id) override;
    const std::vector<AnalyticsEvent>& sentEvents() const override { return events_; }
    void clearSentEvents() override;

    bool collectionEnabled() const;
    std::string userId() const;
    std::string userProperty(const std::string& name) const;
    /// The file the lines go to (in the data directory at the time of the call).
    static std::filesystem::path logFile();

private:
    void record(AnalyticsEvent event);
    void appendLine(const std::string& line);

    mutable std::mutex mutex_;
    std::vector<AnalyticsEvent> events_;
    std::map<std::string, std::string> userProperties_;
    std::string userId_;
    bool collecting_ = true;
    // Lines that did not reach the file since it last took one.
    long long lostLines_ = 0;
};

} // namespace engine::services
