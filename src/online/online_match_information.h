#pragma once
// Plain records of a match's counts, filled by the service side; each class keeps the latest
// record of its kind built.
#include "platform/core/static_resets.h"

#include <cstdint>
#include <optional>

struct OnlineMatchCounts {
    std::int32_t playerScore = 0;
    std::int32_t playerKill = 0;
    std::int32_t playerHeadshot = 0;
    std::int32_t competitorScore = 0;
    std::int32_t competitorHeadshot = 0;
};

class OnlineCountdownInformation : public OnlineMatchCounts {
public:
    static std::optional<OnlineCountdownInformation> i;
    /// Builds a record and keeps it as the latest.
    static const OnlineCountdownInformation& build(const OnlineMatchCounts& counts);
};

class OnlineSurvivalInfomation : public OnlineMatchCounts {
public:
    static std::optional<OnlineSurvivalInfomation> i;
    static const OnlineSurvivalInfomation& build(const OnlineMatchCounts& counts);
};

inline std::optional<OnlineCountdownInformation> OnlineCountdownInformation::i;
inline std::optional<OnlineSurvivalInfomation> OnlineSurvivalInfomation::i;

inline const OnlineCountdownInformation& OnlineCountdownInformation::build(const OnlineMatchCounts& counts) {
    i = OnlineCountdownInformation{counts};
    return *i;
}
inline const OnlineSurvivalInfomation& OnlineSurvivalInfomation::build(const OnlineMatchCounts& counts) {
    i = OnlineSurvivalInfomation{counts};
    return *i;
}

namespace online::detail {
inline const bool matchInformationResets = engine::StaticResets::add([] {
    OnlineCountdownInformation::i.reset();
    OnlineSurvivalInfomation::i.reset();
});
} // namespace online::detail
