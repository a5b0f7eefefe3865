#pragma once
// The analytics and remote-configuration platform, as the game reaches it. A local stand-in
// serves by default: events go to JSON lines in the data directory and stay in memory for tests.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine::services {

/// One named event with at most one parameter.
struct AnalyticsEvent {
    std::string name;
    std::string parameterName; // empty: no parameter
    std::variant<std::monostate, long long, double, std::string> value;
};

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    /// The standard event names the game sends (earn and spend of virtual currency, ...).
    static constexpr const char* EventEarnVirtualCurrency = "earn_virtual_currency";
    static constexpr const char* EventSpendVirtualCurrency = "spend_virtual_currency";
    static constexpr const char* EventLevelUp = "level_up";
    static constexpr const char* EventPostScore = "post_score";
    static constexpr const char* EventTutorialBegin = "tutorial_begin";
    static constexpr const char* EventTutorialComplete = "tutorial_complete";
    static constexpr const char* EventUnlockAchievement = "unlock_achievement";
    static constexpr const char* ParameterVirtualCurrencyName = "virtual_currency_name";
    static constexpr const char* ParameterValue = "value";
    static constexpr const char* ParameterLevel = "level";
    static constexpr const char* ParameterScore = "score";
    static constexpr const char* ParameterAchievementId = "achievement_id";

    virtual void logEvent(const std::string& name) = 0;
    virtual void logEvent(const std::string& name, const std::string& parameter, long long value) = 0;
    virtual void logEvent(const std::string& name, const std::string& parameter, double value) = 0;
    virtual void logEvent(const std::string& name, const std::string& parameter, const std::string& value) = 0;
    virtual void setCollectionEnabled(bool enabled) = 0;
    virtual void setUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void setUserId(const std::string& id) = 0;
    /// What was sent so far in this run (tests read it).
    virtual const std::vector<AnalyticsEvent>& sentEvents() const = 0;
    virtual void clearSentEvents() = 0;
};

/// The service in use (the local stand-in unless a test or the app installs another).
AnalyticsService& analytics();
void setAnalytics(std::unique_ptr<AnalyticsService> service);

} // namespace engine::services
