/*
 * Plays the part of a game-services platform on the device alone. Signing in sets a flag that
 * score reports, achievement progress and the two screens check first. Scores and progress live in
 * the preference store, one key per leaderboard or achievement, and the leaderboard screen reads
 * them back from there. Results reach the caller through zero-delay scheduler callbacks. Both
 * screens share a single overlay, which closes itself after a set time.
 */
#include "platform/services/game_services_stand_in.h"

#include "platform/core/log.h"
#include "platform/core/project_settings.h"
#include "platform/services/service_overlay.h"
#include "platform/services/service_scheduler.h"
#include "platform/store/preference_store.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace engine::services {
namespace {
constexpr const char* kOverlayOwner = "gameServices";
constexpr size_t kBoardSize = 10;
} // namespace

GameServicesStandIn::GameServicesStandIn() {
    signInSucceeds_ = ProjectSettings::getBool("services.gameServices.signInSucceeds", true);
    double s = ProjectSettings::getNumber("services.gameServices.overlaySeconds", 2.0);
    // Zero is refused here along with negative and non-finite values.
    overlaySeconds_ = std::isfinite(s) && s > 0 ? s : 2.0;
}

GameServicesStandIn::~GameServicesStandIn() {
    // Pending callbacks use this object, so they are cancelled first; callers still waiting for a
    // result get none.
    ServiceScheduler::cancel(this);
    if (screen_ != Screen::None) ServiceOverlay::hide(kOverlayOwner);
}

void GameServicesStandIn::initialize() {
    initialized_ = true;
    Log::info("Game services stand-in initialised");
}

// Hands the result over through the scheduler, so reportScore and reportProgress treat refusals
// and successes alike; an empty callback is allowed.
void GameServicesStandIn::answer(std::function<void(bool)> onDone, bool success) {
    ServiceScheduler::after(this, 0.0, [onDone = std::move(onDone), success] {
        if (onDone) onDone(success);
    });
}

void GameServicesStandIn::authenticate(std::function<void(bool)> onDone) {
    ServiceScheduler::after(this, 0.0, [this, onDone = std::move(onDone)] {
        // Read when the callback runs, so a change to signInSucceeds_ before then still counts. A
        // failed attempt also signs out a player who was signed in.
        authenticated_ = signInSucceeds_;
        Log::info(std::string("Game services stand-in sign-in ") + (authenticated_ ? "succeeded" : "failed"));
        if (onDone) onDone(authenticated_);
    });
}

// Returns the stored scores, highest first, or an empty list when there are none or the text is
// damaged.
std::vector<long long> GameServicesStandIn::localLeaderboard(const std::string& leaderboardId) {
    std::vector<long long> scores;
    const std::string key = kLeaderboardKeyPrefix + leaderboardId;
    const std::string stored = PreferenceStore::getString(key, "");
    if (stored.empty()) return scores;
    // With exceptions switched off, bad text yields a discarded value, which is not an array and
    // so fails the next check. One entry that is not an integer rejects the whole board.
    auto j = nlohmann::json::parse(stored, nullptr, false);
    if (!j.is_array() || !std::all_of(j.begin(), j.end(), [](const auto& v) { return v.is_number_integer(); })) {
        Log::error("Stored leaderboard " + key + " is damaged; starting it afresh");
        return scores;
    }
    for (auto& v : j) scores.push_back(v.get<long long>());
    std::sort(scores.rbegin(), scores.rend());
    return scores;
}

void GameServicesStandIn::reportScore(long long score, const std::string& leaderboardId,
                                      std::function<void(bool)> onDone) {
    if (!authenticated_ || leaderboardId.empty()) {
        // A player who has not signed in yet (the first run) is an ordinary case, not a fault.
        if (authenticated_) Log::warning("Game services stand-in: a score without a leaderboard id was refused");
        else Log::info("Game services stand-in: score not reported, the player is not signed in");
        answer(std::move(onDone), false);
        return;
    }
    auto scores = localLeaderboard(leaderboardId);
    scores.push_back(score);
    std::sort(scores.rbegin(), scores.rend());
    // The sort comes first so that the cut drops the lowest. With ten scores down to 50, a new 40
    // lands eleventh and is dropped, yet the caller is still told true. Equal scores each keep a
    // place.
    if (scores.size() > kBoardSize) scores.resize(kBoardSize);
    PreferenceStore::setString(kLeaderboardKeyPrefix + leaderboardId, nlohmann::json(scores).dump());
    lastBoard_ = leaderboardId;
    answer(std::move(onDone), true);
}

void GameServicesStandIn::reportProgress(const std::string& achievementId, double percent,
                                         std::function<void(bool)> onDone) {
    // NaN has to be caught here, since clamp would let it through.
    if (!authenticated_ || achievementId.empty() || !std::isfinite(percent)) {
        Log::warning("Game services stand-in: achievement progress refused");
        answer(std::move(onDone), false);
        return;
    }
    const std::string key = kAchievementKeyPrefix + achievementId;
    // Progress only goes up: after 60, a report of 40 keeps 60, and 150 counts as 100.
    float best = std::max(PreferenceStore::getFloat(key, 0.0f), static_cast<float>(std::clamp(percent, 0.0, 100.0)));
    PreferenceStore::setFloat(key, best);
    answer(std::move(onDone), true);
}

void GameServicesStandIn::showScreen(Screen screen, std::string title, std::string text) {
    if (!authenticated_) {
        Log::warning("Game services stand-in: " + title + " not shown, the player is not signed in");
        return;
    }
    screen_ = screen;
    // Ties the timer to this showing. With 2 s overlays, a leaderboard opened at 0 s and
    // achievements at 1 s, the timer at 2 s holds an outdated token and does nothing; the one at 3
    // s closes the screen.
    const unsigned token = ++screenToken_;
    ServiceOverlay::show(kOverlayOwner, std::move(title), std::move(text));
    ServiceScheduler::after(this, overlaySeconds_, [this, token] {
        if (token == screenToken_) closeOverlay();
    });
}

void GameServicesStandIn::showLeaderboardUI() {
    std::string board = ProjectSettings::getString("services.gameServices.leaderboardId", "");
    // Without a configured board, the one that last accepted a score is shown.
    if (board.empty()) board = lastBoard_;
    std::string text;
    int rank = 1;
    // Ranks follow the sorted order, so equal scores get different numbers.
    for (long long s : localLeaderboard(board)) text += std::to_string(rank++) + ".  " + std::to_string(s) + "\n";
    showScreen(Screen::Leaderboard, "Leaderboard", text.empty() ? "No scores yet" : text);
}

void GameServicesStandIn::showAchievementsUI() {
    showScreen(Screen::Achievements, "Achievements", "Achievements are kept on this device");
}

void GameServicesStandIn::closeOverlay() {
    // Makes a second close harmless, such as the timer firing after the screen was already closed.
    if (screen_ == Screen::None) return;
    screen_ = Screen::None;
    ServiceOverlay::hide(kOverlayOwner);
}

} // namespace engine::services
