/*
 * Plays one online match from the service's JSON events and settles it once. startMatch gives the
 * service a callback into onMatchEvent, which passes scores, health and effects to the display
 * until an "end" event leads to endMatch. There the counts are stored, the bet is settled, the
 * statistics are updated and the result is shown, in that order. The pairing and the mode are read
 * from OnlineLoadingCommunicate, so both must be set before the start. started_ and ended_ are
 * never cleared here, so one component serves one match.
 */
#include "online/online_match_controller.h"

#include "online/countdown_score_view_controller.h"
#include "online/f_on_user_pref.h"
#include "online/online_loading_communicate.h"
#include "online/online_scene_manager.h"
#include "online/score_view_effect_controller.h"
#include "online/score_view_health_controller.h"
#include "platform/services/online_service.h"
#include "wallet/game_pref.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

using nlohmann::json;

namespace {

/// A whole number from 0 at `key`; none for anything else.
std::optional<int> count(const json& event, const char* key) {
    auto it = event.find(key);
    // A number written with a fraction, such as 3.0, is not an integer to the JSON library and
    // gives none.
    if (it == event.end() || !it->is_number_integer()) return std::nullopt;
    // Read in a wider type first, so that 3000000000 is refused by the range check instead of
    // wrapping into a wrong int.
    const auto v = it->get<long long>();
    if (v < 0 || v > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(v);
}

// Takes whole numbers too, so 1 reads as 1.0. The range is not checked here.
std::optional<float> fraction(const json& event, const char* key) {
    auto it = event.find(key);
    if (it == event.end() || !it->is_number()) return std::nullopt;
    return it->get<float>();
}

// Gives an empty string for a missing or non-text value, which matches none of the names the
// callers compare with.
std::string textAt(const json& event, const char* key) {
    auto it = event.find(key);
    return it != event.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace

void OnlineMatchController::startMatch() {
    // started_ is set only after the pairing check, so a call that comes before there is a pairing
    // does not use up the one start.
    if (started_ || !OnlineLoadingCommunicate::pairedInformation) return;
    started_ = true;
    // The callback can outlive this component, so it holds a Ref and tests it before each event.
    engine::Ref<OnlineMatchController> self(this);
    cancel_ = engine::services::onlineService().playMatch(json{{"matchType", OnlineLoadingCommunicate::mode}},
                                                          [self](json event) {
                                                              if (self) self->onMatchEvent(event);
                                                          });
}

void OnlineMatchController::onMatchEvent(const json& event) {
    // Anything after the end is dropped, so a repeated "end" cannot settle the bet or count the
    // match twice.
    if (ended_) return;
    if (!event.is_object()) {
        engine::Log::warning("A match event that is not an object was ignored");
        return;
    }
    const std::string type = textAt(event, "type");
    if (type == "score") {
        auto player = count(event, "player"), competitor = count(event, "competitor");
        // Both counts must be readable before either is shown; otherwise the display would pair a
        // new score with an old one.
        if (!player || !competitor) {
            engine::Log::warning("A match score that is not two counts was ignored");
            return;
        }
        if (display) {
            display->setPlayerScore(*player);
            display->setCompetitorScore(*competitor);
        }
    } else if (type == "health") {
        if (!display) return;
        // Each side is handled on its own: an event may carry just one value, and the other bar
        // keeps what it showed.
        if (auto v = fraction(event, "player"); v && display->playerHealth) display->playerHealth->setHealth(*v);
        if (auto v = fraction(event, "competitor"); v && display->competitorHealth)
            display->competitorHealth->setHealth(*v);
    } else if (type == "effect") {
        if (!display) return;
        const std::string side = textAt(event, "side");
        ScoreViewEffectController* effects = side == "player"       ? display->playerEffects.get()
                                             : side == "competitor" ? display->competitorEffects.get()
                                                                    : nullptr;
        // A side without an effect controller ends in the same warning as an unknown name.
        if (!effects || !effects->triggerByName(textAt(event, "effect")))
            engine::Log::warning("A match effect with an unknown side or effect was ignored");
    } else if (type == "end") {
        endMatch(event);
    } else {
        engine::Log::warning("A match event of unknown type \"" + type + "\" was ignored");
    }
}

void OnlineMatchController::endMatch(const json& event) {
    // Set before the settlement, so an event that arrives while the steps below run is already
    // ignored.
    ended_ = true;
    std::string result = textAt(event, "result");
    if (result != "win" && result != "lose" && result != "draw") {
        engine::Log::warning("The match ended without a readable result; counted as a draw");
        result = "draw";
    }
    OnlineMatchCounts counts;
    // An unreadable count becomes 0 and does not stop the settlement.
    counts.playerScore = count(event, "playerScore").value_or(0);
    counts.playerKill = count(event, "playerKill").value_or(0);
    counts.playerHeadshot = count(event, "playerHeadshot").value_or(0);
    counts.competitorScore = count(event, "competitorScore").value_or(0);
    counts.competitorHeadshot = count(event, "competitorHeadshot").value_or(0);
    // Mode 1 is the countdown match; every other value is treated as survival, for the record and
    // the statistics alike.
    const bool countdown = OnlineLoadingCommunicate::mode == 1;
    if (countdown) OnlineCountdownInformation::build(counts);
    else OnlineSurvivalInfomation::build(counts);
    float seconds = fraction(event, "seconds").value_or(0.0f);
    // A negative or infinite time becomes 0, which cannot raise the best survival time.
    if (!std::isfinite(seconds) || seconds < 0.0f) seconds = 0.0f;

    // The balance must be read before the bet is settled: the amount shown is the difference, so
    // going from 500 to 680 gives "Coins +180".
    const std::int64_t before = GamePref::getCoin();
    if (result == "win") OnlineLoadingCommunicate::rewardCoin();
    else if (result == "draw") OnlineLoadingCommunicate::refundCoin();
    else OnlineLoadingCommunicate::loseCoin();
    const std::int64_t paid = GamePref::getCoin() - before;
    updateStatistics(countdown, result, counts, seconds);

    if (resultText) {
        const std::string title = result == "win" ? "You win!" : result == "lose" ? "You lose" : "Draw";
        resultText->setText(title + "\n" + std::to_string(counts.playerScore) + " : " +
                            std::to_string(counts.competitorScore) + "\nCoins +" + std::to_string(paid));
    }
    if (resultPanel) resultPanel->setActive(true);
}

// Adds one finished match to the totals of its kind and to the win streaks. Kills, headshots and
// best values count whatever the result was.
void OnlineMatchController::updateStatistics(bool countdown, const std::string& result, const OnlineMatchCounts& counts,
                                             float seconds) {
    using CD = FOnUserPref::CountdownScore;
    using SV = FOnUserPref::SurvivalScore;
    const bool won = result == "win";
    if (countdown) {
        if (won) CD::setWin(CD::getWin() + 1);
        else if (result == "lose") CD::setLose(CD::getLose() + 1);
        else CD::setDraw(CD::getDraw() + 1);
        CD::setKills(CD::getKills() + counts.playerKill);
        CD::setHeadshots(CD::getHeadshots() + counts.playerHeadshot);
        CD::setBestScore(std::max(CD::getBestScore(), counts.playerScore));
        // A draw breaks the streak just as a loss does. The streak is stored before the best is
        // compared with it: with streak and best both at 3, a win makes both 4, and a following
        // draw gives 0 with the best still 4.
        CD::setMultiWin(won ? CD::getMultiWin() + 1 : 0);
        CD::setBestMultiWin(std::max(CD::getBestMultiWin(), CD::getMultiWin()));
    } else {
        if (won) SV::setWin(SV::getWin() + 1);
        else if (result == "lose") SV::setLose(SV::getLose() + 1);
        else SV::setDraw(SV::getDraw() + 1);
        SV::setKills(SV::getKills() + counts.playerKill);
        SV::setHeadshots(SV::getHeadshots() + counts.playerHeadshot);
        SV::setBestTime(std::max(SV::getBestTime(), seconds));
        SV::setMultiWin(won ? SV::getMultiWin() + 1 : 0);
        SV::setBestMultiWin(std::max(SV::getBestMultiWin(), SV::getMultiWin()));
    }
    // This streak runs across both kinds: from zero, two countdown wins and then a survival win
    // make it 3, while the streaks of the kinds stand at 2 and 1.
    FOnUserPref::setMultiWin(won ? FOnUserPref::getMultiWin() + 1 : 0);
    FOnUserPref::setBestMultiWin(std::max(FOnUserPref::getBestMultiWin(), FOnUserPref::getMultiWin()));
}

void OnlineMatchController::leaveMatch() { OnlineSceneManager::loadSelectMode(); }

void OnlineMatchController::onDestroy() {
    // cancel_ is empty if the match never started, and calling an empty std::function throws.
    if (cancel_) cancel_();
}

void OnlineMatchController::reflect(engine::TypeBuilder<OnlineMatchController>& t) {
    t.field("display", &OnlineMatchController::display);
    t.field("resultPanel", &OnlineMatchController::resultPanel);
    t.field("resultText", &OnlineMatchController::resultText);
    // Both methods are registered by name so that they can be bound from outside the code;
    // onMatchEvent is reached through the service callback instead.
    t.method("startMatch", &OnlineMatchController::startMatch);
    t.method("leaveMatch", &OnlineMatchController::leaveMatch);
}
