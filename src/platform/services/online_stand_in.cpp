#include "platform/services/online_stand_in.h"

#include "platform/core/log.h"
#include "platform/core/project_settings.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/services/service_scheduler.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace engine::services {
namespace {

struct Someone {
    const char* name;
    const char* countryCode;
};
constexpr std::array<Someone, 12> kPeople{{{"Sofia", "ES"},
                                           {"Jonas", "DE"},
                                           {"Amara", "NG"},
                                           {"Liam", "IE"},
                                           {"Priya", "IN"},
                                           {"Mateo", "AR"},
                                           {"Yuki", "JP"},
                                           {"Noah", "US"},
                                           {"Elif", "TR"},
                                           {"Lars", "SE"},
                                           {"Chloe", "FR"},
                                           {"Minh", "VN"}}};
constexpr int kTopPlayers = 10;

// Reads a duration setting. Zero is accepted; NaN needs the isfinite test because v < 0 is false
// for it.
double seconds(const char* key, double fallback) {
    double v = ProjectSettings::getNumber(key, fallback);
    if (!std::isfinite(v) || v < 0) {
        Log::warning(std::string("Setting ") + key + " is not a duration; using " + std::to_string(fallback));
        return fallback;
    }
    return v;
}

// Reads a count setting and drops any fraction, so 2.9 gives 2. The lower limit of 1 keeps
// Random::range(0, count) from being an empty range in drawOpponent().
int count(const char* key, int fallback) {
    double v = ProjectSettings::getNumber(key, fallback);
    if (!std::isfinite(v) || v < 1 || v > 1000) {
        Log::warning(std::string("Setting ") + key + " is not a count from 1 to 1000; using " +
                     std::to_string(fallback));
        return fallback;
    }
    return static_cast<int>(v);
}

// A request's liveness, shared by its scheduled answer and its cancel handle.
OnlineCancel cancelOf(const std::shared_ptr<bool>& live) {
    return [live] { *live = false; };
}

} // namespace

class OnlineStandIn::ChatRoom : public OnlineChatRoom {
public:
    ChatRoom(const void* owner, std::shared_ptr<bool> serviceAlive, double replySeconds,
             std::function<void(std::string)> onReceive)
        : owner_(owner), serviceAlive_(std::move(serviceAlive)), replySeconds_(replySeconds),
          state_(std::make_shared<State>()) {
        state_->onReceive = std::move(onReceive);
    }
    ~ChatRoom() override { release(); }

    void push(const std::string& text) override {
        if (state_->released || !*serviceAlive_) return;
        // The scheduled reply holds the state, not the room: a room dropped by the game still
        // reads as released when its reply comes due.
        ServiceScheduler::after(owner_, replySeconds_, [state = state_, alive = serviceAlive_, text] {
            if (state->released || !*alive || !state->onReceive) return;
            auto receive = state->onReceive; // the handler may release the room while it runs
            receive(text);
        });
    }
    // Clearing the handler also frees whatever it captured, even while replies are still queued.
    // The destructor calls this too, so it must stand being run twice.
    void release() override {
        state_->released = true;
        state_->onReceive = nullptr;
    }

private:
    struct State {
        bool released = false;
        std::function<void(std::string)> onReceive;
    };
    const void* owner_;
    std::shared_ptr<bool> serviceAlive_;
    double replySeconds_;
    std::shared_ptr<State> state_;
};

OnlineStandIn::OnlineStandIn() {
    status_ = static_cast<int>(ProjectSettings::getNumber("services.online.status", 1));
    latencySeconds_ = seconds("services.online.latencySeconds", 0.2);
    pairingSeconds_ = seconds("services.online.pairingSeconds", 3.0);
    pairingFails_ = ProjectSettings::getBool("services.online.pairingFails", false);
    chatReplySeconds_ = seconds("services.online.chatReplySeconds", 1.0);
    matchSeconds_ = seconds("services.online.matchSeconds", 12.0);
    matchOutcome_ = ProjectSettings::getString("services.online.matchOutcome", "random");
    if (matchOutcome_ != "random" && matchOutcome_ != "win" && matchOutcome_ != "lose" && matchOutcome_ != "draw") {
        Log::warning("Setting services.online.matchOutcome is not random, win, lose or draw; using random");
        matchOutcome_ = "random";
    }
    weaponCount_ = count("services.online.weaponCount", 10);
    characterCount_ = count("services.online.characterCount", 11);
}

OnlineStandIn::~OnlineStandIn() {
    *alive_ = false;
    // Queued closures, including the chat replies, are registered under this address, and several
    // capture this. They must be gone before the members are destroyed.
    ServiceScheduler::cancel(this);
}

void OnlineStandIn::requestServerStatus(std::function<void(int)> onStatus) {
    ServiceScheduler::after(this, latencySeconds_, [this, onStatus = std::move(onStatus)] {
        if (onStatus) onStatus(status_);
    });
}

void OnlineStandIn::connect(std::function<void()> onConnected) {
    ServiceScheduler::after(this, latencySeconds_, [onConnected = std::move(onConnected)] {
        if (onConnected) onConnected();
    });
}

OnlineCancel OnlineStandIn::login(const nlohmann::json& player, std::function<void()> onSuccess) {
    auto live = std::make_shared<bool>(true);
    if (!player.is_object()) {
        Log::error("Online stand-in: the login record is not a JSON object; not signed in");
        // onSuccess never runs on this path; the handle is returned only so that the caller can
        // treat it like any other.
        return cancelOf(live);
    }
    auto name = player.find("name");
    auto country = player.find("countryCode");
    // The fields are copied out of the record now, because player is a reference that need not
    // last until the answer. A missing or non-string field becomes an empty string.
    ServiceScheduler::after(
        this, latencySeconds_,
        [this, live, onSuccess = std::move(onSuccess),
         name = name != player.end() && name->is_string() ? name->get<std::string>() : std::string(),
         country = country != player.end() && country->is_string() ? country->get<std::string>() : std::string()] {
            if (!*live) return;
            *live = false;
            // An empty name keeps the earlier one, at first "You", whereas the country is replaced
            // even by an empty string.
            if (!name.empty()) playerName_ = name;
            playerCountry_ = country;
            if (onSuccess) onSuccess();
        });
    return cancelOf(live);
}

// The upper bounds of the integer ranges are exclusive, so weaponIndex runs from 0 to weaponCount_
// - 1 and winRate from 35 to 75. pairedRealSeconds stays 0 here; findOpponent() fills it in when
// the pairing is delivered.
OnlineOpponent OnlineStandIn::drawOpponent() const {
    const Someone& who = kPeople[static_cast<std::size_t>(Random::range(0, static_cast<int>(kPeople.size())))];
    OnlineOpponent o;
    o.name = who.name;
    o.countryCode = who.countryCode;
    o.weaponIndex = Random::range(0, weaponCount_);
    o.characterIndex = Random::range(0, characterCount_);
    o.winRate = Random::range(35, 76);
    o.winStreak = Random::range(0, 6);
    o.lagSeconds = Random::range(0.02f, 0.15f);
    return o;
}

OnlineCancel OnlineStandIn::findOpponent(const nlohmann::json& request, std::function<void(nlohmann::json)> onPaired,
                                         std::function<void()> onNotFound) {
    if (!request.is_object())
        Log::warning("Online stand-in: the search request is not a JSON object; searching anyway");
    auto live = std::make_shared<bool>(true);
    // Drawn now rather than when the pairing comes due, so the opponent does not depend on how
    // many frames the search took.
    OnlineOpponent opponent = drawOpponent();
    ServiceScheduler::after(this, pairingSeconds_,
                            [this, live, opponent = std::move(opponent), onPaired = std::move(onPaired),
                             onNotFound = std::move(onNotFound)]() mutable {
                                // The flag is cleared before either callback runs, so a search
                                // answers once and a cancel from inside the callback changes
                                // nothing. pairingFails_ is read here, at the end of the wait, not
                                // when the search began.
                                if (!*live) return;
                                *live = false;
                                if (pairingFails_) {
                                    if (onNotFound) onNotFound();
                                    return;
                                }
                                opponent.pairedRealSeconds = static_cast<float>(Time::realtimeSinceStartup());
                                if (onPaired) onPaired(toJson(opponent));
                            });
    return cancelOf(live);
}

std::shared_ptr<OnlineChatRoom> OnlineStandIn::startChat(std::function<void(std::string)> onReceive) {
    return std::make_shared<ChatRoom>(this, alive_, chatReplySeconds_, std::move(onReceive));
}

OnlineCancel OnlineStandIn::requestTopPlayers(std::function<void(nlohmann::json)> onList) {
    auto live = std::make_shared<bool>(true);
    // Ten distinct people in falling coin order, the local player somewhere among them.
    std::vector<OnlineRankedPlayer> rows;
    // Ten consecutive places in a list of twelve, wrapping at the end, cannot repeat a person.
    // With first = 9, rows 0 to 2 take entries 9, 10 and 11 and row 3 takes entry 0, unless row 3
    // is the local player's, in which case entry 0 is left out.
    const int first = Random::range(0, static_cast<int>(kPeople.size()));
    // Rows 3 to 9, so the local player is never among the first three.
    const int localRow = Random::range(3, kTopPlayers);
    long long coins = Random::range(20000, 30001);
    for (int k = 0; k < kTopPlayers; ++k) {
        OnlineRankedPlayer row;
        row.rank = k;
        row.coins = coins;
        if (k == localRow) {
            row.name = playerName_;
            row.countryCode = playerCountry_;
        } else {
            const Someone& who = kPeople[static_cast<std::size_t>((first + k) % static_cast<int>(kPeople.size()))];
            row.name = who.name;
            row.countryCode = who.countryCode;
        }
        rows.push_back(std::move(row));
        // Each step takes off at least 500, which keeps the coins strictly falling and in
        // agreement with rank.
        coins -= Random::range(500, 2501);
    }
    ServiceScheduler::after(this, latencySeconds_, [live, list = toJson(rows, localRow), onList = std::move(onList)] {
        if (!*live) return;
        *live = false;
        if (onList) onList(list);
    });
    return cancelOf(live);
}

OnlineCancel OnlineStandIn::playMatch(const nlohmann::json& match, std::function<void(nlohmann::json)> onEvent) {
    auto live = std::make_shared<bool>(true);
    // is_object() comes first because value() throws on other JSON types. The match type does not
    // change the course; it is only passed on in the end event.
    const bool countdown = match.is_object() && match.value("matchType", 0) == 1;
    // The whole course is drawn now, so a seeded run plays the same match however it is framed.
    std::string outcome = matchOutcome_;
    if (outcome == "random") {
        const int draw = Random::range(0, 3);
        outcome = draw == 0 ? "win" : draw == 1 ? "lose" : "draw";
    }
    // The default 12 s gives 8 exchanges, and a duration below 1.5 s still gives one.
    const int exchanges = std::max(1, static_cast<int>(matchSeconds_ / 1.5));
    int player = 0, competitor = 0, playerKill = 0, playerHeadshot = 0, competitorHeadshot = 0;
    float playerHealth = 1.0f, competitorHealth = 1.0f;
    static constexpr const char* kEffects[] = {"health", "superdamage", "shield", "freeze"};
    std::vector<nlohmann::json> course;
    // Plays one hit and appends its events, with the running totals captured by reference. A body
    // hit is worth 1 point and 0.35 health, a headshot 2 points and 0.6. From full health, the
    // third body hit (1, 0.65, 0.3, then below 0) or the second headshot kills.
    auto hit = [&](bool byPlayer, bool headshot) {
        const int points = headshot ? 2 : 1;
        int& score = byPlayer ? player : competitor;
        float& health = byPlayer ? competitorHealth : playerHealth;
        score += points;
        if (headshot) ++(byPlayer ? playerHeadshot : competitorHeadshot);
        health -= headshot ? 0.6f : 0.35f;
        if (health <= 0.0f) {
            // Only the player's kills are tallied, as the end event has no field for the
            // competitor's.
            if (byPlayer) ++playerKill;
            course.push_back({{"type", "effect"}, {"side", byPlayer ? "competitor" : "player"}, {"effect", "die"}});
            // Refilled before the health event is built, so a death is reported by its effect and
            // the health sent is never zero or less.
            health = 1.0f;
        }
        course.push_back({{"type", "score"}, {"player", player}, {"competitor", competitor}});
        course.push_back({{"type", "health"}, {"player", playerHealth}, {"competitor", competitorHealth}});
    };
    for (int k = 0; k < exchanges; ++k) {
        hit(Random::range(0, 2) == 0, Random::range(0, 4) == 0);
        if (Random::range(0, 4) == 0)
            course.push_back({{"type", "effect"},
                              {"side", Random::range(0, 2) == 0 ? "player" : "competitor"},
                              {"effect", kEffects[Random::range(0, 4)]}});
    }
    // Closing hits make the score agree with the outcome asked for.
    if (outcome == "win")
        while (player <= competitor) hit(true, false);
    else if (outcome == "lose")
        while (competitor <= player) hit(false, false);
    else
        while (player != competitor) hit(player < competitor, false);
    // The score decides; the outcome asked for shaped the course, so the two agree.
    const std::string result = player > competitor ? "win" : player < competitor ? "lose" : "draw";
    course.push_back({{"type", "end"},
                      {"result", result},
                      {"playerScore", player},
                      {"playerKill", playerKill},
                      {"playerHeadshot", playerHeadshot},
                      {"competitorScore", competitor},
                      {"competitorHeadshot", competitorHeadshot},
                      {"seconds", exchanges * 1.5},
                      {"countdown", countdown}});
    // Events of one exchange come together; the end comes 1.5 s after the last exchange.
    double at = 0.0;
    for (auto& event : course) {
        // Only score and end events move the clock. The first score is due at 1.5 s, the second at
        // 3 s, and events listed after a score share its time until the next one.
        if (event["type"] == "score" || event["type"] == "end") at += 1.5;
        // Every event is queued at once, each with its own copy of onEvent, but all share one
        // flag, so a cancel midway silences the rest of the match.
        ServiceScheduler::after(this, at, [live, event = std::move(event), onEvent] {
            if (!*live) return;
            if (event["type"] == "end") *live = false;
            if (onEvent) onEvent(event);
        });
    }
    return cancelOf(live);
}

} // namespace engine::services
