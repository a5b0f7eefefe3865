#pragma once
// The opponent search of the scene "Loading" and the bet it carries. The object survives scene
// loads: it lives from the start of "Loading" until the pairing (gone at once), a cancel (gone
// 10 s later) or the next search start (gone at once, its search cancelled first).
//
// The bet is cut to the balance and taken once, at the pairing; the settlement pays at most once
// per match (the first of rewardCoin and refundCoin).
#include "online/f_on_find_competitor.h"
#include "platform/core/core.h"
#include "platform/core/static_resets.h"

#include <cstdint>
#include <functional>
#include <optional>

class OnlineLoadingCommunicate : public engine::Component {
public:
    /// 1 countdown, any other value survival.
    static inline std::uint8_t mode = 0;
    static inline std::int64_t betCoin = 0;
    static inline std::optional<FOnFindCompetitor::PairedInformation> pairedInformation;
    static inline float loadSceneDelayStandardTime = 0.2f;
    static inline std::optional<FOnFindCompetitor::FindCompetitorInformation> playerInfo;
    static inline engine::Ref<OnlineLoadingCommunicate> i;
    static inline bool rewarded = false;
    /// A pairing of the current search took the bet: only then is there anything to settle
    /// (a cancelled search took nothing, so it pays nothing back).
    static inline bool betTaken = false;

    static constexpr float kFee = 0.95f;
    static constexpr float kCancelledLifetime = 10.0f;

    /// Stops the search; a second call does nothing.
    void cancelFind();
    /// A search is under way (asked and not yet answered, cancelled or released).
    bool searching() const { return static_cast<bool>(_cancelFind) && !answered_; }

    /// Pays twice the bet less the fee.
    static void rewardCoin();
    /// Pays the bet back less the fee.
    static void refundCoin();
    static std::int64_t taxedCoin(std::int64_t betCoin);
    /// A lost match: nothing is paid, and the match counts as settled, so no later reward or
    /// refund pays for it.
    static void loseCoin();
    /// The request's win rate from the stored statistics, in percent.
    static int requestWinRate();

    static void resetStatics();
    static inline const bool resetsWithWorld_ = engine::StaticResets::add(&resetStatics);

    void start() override;
    static void reflect(engine::TypeBuilder<OnlineLoadingCommunicate>& t);

private:
    void onPaired(FOnFindCompetitor::PairedInformation paired);
    void onNotFound();
    static void settle(std::int64_t coins);

    std::function<void()> _cancelFind = doNothing();
    std::function<void()> release_ = doNothing();
    bool answered_ = false;
    static const std::function<void()>& doNothing();
};
