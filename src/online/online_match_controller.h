#pragma once
// The service side of a match scene: once the intro signals the start, it asks the online
// service to play the match of the last pairing and shows its course on the score display
// (scores, health, item effects). At the end it settles the bet (a win pays twice the bet less
// the fee, a draw the bet less the fee, a loss nothing), updates the online statistics of the
// match kind and shows the result with a way back to the play-mode choice.
//
// Answers are checked: scores must be whole numbers from 0, health is clamped to 0..1, an
// unknown effect or side is ignored, and an end without a readable result counts as a draw, so
// a bad answer never costs the player the bet.
#include "online/online_match_information.h"
#include "platform/core/core.h"
#include "platform/ui/text.h"

#include <functional>
#include <nlohmann/json_fwd.hpp>

class CountdownScoreViewController;

class OnlineMatchController : public engine::Component {
public:
    engine::Ref<CountdownScoreViewController> display;
    /// Shown at the end; off until then.
    engine::Ref<engine::GameObject> resultPanel;
    engine::Ref<engine::Text> resultText;

    /// Starts the match (bound to the intro's start); a second call does nothing.
    void startMatch();
    /// Back to the play-mode choice.
    void leaveMatch();
    /// One event of the match's course, as the service sends it.
    void onMatchEvent(const nlohmann::json& event);
    bool ended() const { return ended_; }

    void onDestroy() override;
    static void reflect(engine::TypeBuilder<OnlineMatchController>& t);

private:
    void endMatch(const nlohmann::json& event);
    static void updateStatistics(bool countdown, const std::string& result, const OnlineMatchCounts& counts,
                                 float seconds);

    bool started_ = false;
    bool ended_ = false;
    std::function<void()> cancel_;
};
