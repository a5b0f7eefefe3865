// The online stand-in: pairing after its delay with a seeded opponent, cancelling, the
// not-found path, the echoing chat and the top-players list, all answered on the main thread.
#include "services_test_support.h"

#include "platform/core/random.h"

#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace engine;
using namespace engine::services;
using nlohmann::json;

namespace {

class OnlineStandInTest : public testsupport::ServicesTest {
protected:
    OnlineStandIn& standIn() {
        auto owned = std::make_unique<OnlineStandIn>();
        OnlineStandIn* raw = owned.get();
        setOnlineService(std::move(owned));
        return *raw;
    }
    // Searches once with `seed` and steps until answered; the opponent or null.
    json pairedWithSeed(std::uint32_t seed) {
        // Seeding has to come right before the search, so that the opponent is drawn from the same
        // point of the random sequence each time.
        Random::seed(seed);
        json got;
        onlineService().findOpponent(
            json{{"coins", 100}}, [&](json o) { got = std::move(o); }, [] {});
        // 3.5 seconds are 210 frames. They must outlast the pairing delay, because the callback
        // writes to a local variable of this function.
        stepSeconds(3.5);
        return got;
    }
};

TEST_F(OnlineStandInTest, PairsAfterTheDelayWithTheSameOpponentForTheSameSeed) {
    ProjectSettings::loadText(R"({"services": {"online": {"pairingSeconds": 2}}})");
    std::vector<json> paired;
    int notFound = 0;
    onlineService().findOpponent(
        json::object(), [&](json o) { paired.push_back(std::move(o)); }, [&] { ++notFound; });
    // 1.9 seconds are 114 frames of 1/60 s, six short of the two-second delay.
    stepSeconds(1.9);
    EXPECT_TRUE(paired.empty()) << "not before the pairing delay";
    const auto mainThread = std::this_thread::get_id();
    std::thread::id answeredOn;
    onlineService().findOpponent(
        json::object(), [&](json) { answeredOn = std::this_thread::get_id(); }, [] {});
    // Twelve more frames bring the first search to 2.1 seconds and its answer. The second search
    // began at 1.9 seconds and is still pending here.
    stepSeconds(0.2);
    ASSERT_EQ(paired.size(), 1u);
    EXPECT_EQ(notFound, 0);
    const json& o = paired[0];
    for (const char* key :
         {"countryCode", "name", "weaponID", "hatID", "winRate", "winStreak", "pairedRealTime", "lagTime"})
        EXPECT_TRUE(o.contains(key)) << key;
    EXPECT_EQ(o["countryCode"].get<std::string>().size(), 2u);
    EXPECT_FALSE(o["name"].get<std::string>().empty());
    EXPECT_GE(o["hatID"].get<int>(), 0);
    EXPECT_LT(o["hatID"].get<int>(), 11);
    EXPECT_GE(o["weaponID"].get<int>(), 0);
    EXPECT_LT(o["weaponID"].get<int>(), 10);
    EXPECT_GE(o["pairedRealTime"].get<double>(), 1.9);
    // The second search is now 2.2 seconds old, past its own delay, so the thread it answered on
    // is known.
    stepSeconds(2.0);
    EXPECT_EQ(answeredOn, mainThread);

    // The same seed meets the same opponent; across seeds not always the same one.
    setOnlineService(nullptr);
    json a = pairedWithSeed(7), b = pairedWithSeed(7);
    ASSERT_TRUE(a.is_object());
    // This field tells when the pairing happened, not whom the seed chose, and the second search
    // runs later than the first. It is taken out before the two are compared.
    a.erase("pairedRealTime");
    b.erase("pairedRealTime");
    EXPECT_EQ(a, b);
    std::set<std::string> names;
    for (std::uint32_t seed = 1; seed <= 8; ++seed) names.insert(pairedWithSeed(seed)["name"].get<std::string>());
    // Two different names among eight seeds are enough; seeds may well share an opponent.
    EXPECT_GT(names.size(), 1u);
}

TEST_F(OnlineStandInTest, CancelledOrFailingSearchesAndAResetAnswerAsTheyShould) {
    OnlineStandIn& online = standIn();
    online.setPairingSeconds(0.5);
    int paired = 0, notFound = 0;
    OnlineCancel cancel = online.findOpponent(
        json::object(), [&](json) { ++paired; }, [&] { ++notFound; });
    stepSeconds(0.2);
    // Cancelled at 0.2 of 0.5 seconds. The following second of steps carries the clock well past
    // the moment the answer was due.
    cancel();
    cancel(); // twice is harmless
    stepSeconds(1.0);
    EXPECT_EQ(paired + notFound, 0) << "a cancelled search answers nothing";

    online.setPairingFails(true);
    OnlineCancel late = online.findOpponent(
        json::object(), [&](json) { ++paired; }, [&] { ++notFound; });
    stepSeconds(0.4);
    // A failing search takes the same delay as a successful one: nothing after 0.4 seconds, the
    // not-found answer by 0.6.
    EXPECT_EQ(notFound, 0);
    stepSeconds(0.2);
    EXPECT_EQ(notFound, 1);
    EXPECT_EQ(paired, 0);
    late(); // after the answer: nothing happens

    // A search pending across World::reset is dropped with its stand-in; its handle stays safe.
    OnlineCancel orphan = onlineService().findOpponent(
        json::object(), [&](json) { ++paired; }, [&] { ++notFound; });
    World::get().reset();
    services::install();
    orphan();
    stepSeconds(4.0);
    EXPECT_EQ(paired, 0);
    // Still the 1 from the failing search above, so the dropped search answered through neither
    // callback.
    EXPECT_EQ(notFound, 1);

    // The failing setting is read from the settings file too.
    ProjectSettings::loadText(R"({"services": {"online": {"pairingFails": true, "pairingSeconds": 0}}})");
    setOnlineService(nullptr);
    onlineService().findOpponent(
        json::object(), [&](json) { ++paired; }, [&] { ++notFound; });
    // The count is unchanged from before. Even with a delay of 0 the answer waits for the next
    // world step, so a caller can finish its own setup first.
    EXPECT_EQ(notFound, 1) << "never inside the call";
    World::get().step(1 / 60.f);
    EXPECT_EQ(notFound, 2);
}

TEST_F(OnlineStandInTest, ChatRepliesOnTheMainThreadUntilReleased) {
    OnlineStandIn& online = standIn();
    online.setChatReplySeconds(0.5);
    std::vector<std::string> received;
    std::vector<std::thread::id> threads;
    auto room = online.startChat([&](std::string text) {
        received.push_back(std::move(text));
        threads.push_back(std::this_thread::get_id());
    });
    ASSERT_TRUE(room);
    room->push("Good game");
    room->push("emo_3");
    stepSeconds(0.3);
    // 0.3 seconds have passed of a 0.5 second reply delay; the next 0.3 bring both echoes, in the
    // order they were pushed.
    EXPECT_TRUE(received.empty());
    stepSeconds(0.3);
    EXPECT_EQ(received, (std::vector<std::string>{"Good game", "emo_3"}));
    for (auto id : threads) EXPECT_EQ(id, std::this_thread::get_id());

    room->push("pending when released");
    room->release();
    room->push("after release");
    stepSeconds(1.0);
    // Release drops the reply that was already on its way as well as the later push, so the count
    // stays at the two echoes from before.
    EXPECT_EQ(received.size(), 2u);

    // A room that outlives its stand-in takes pushes quietly and delivers nothing.
    auto orphan = onlineService().startChat([&](std::string text) { received.push_back(text); });
    orphan->push("before reset");
    World::get().reset();
    services::install();
    orphan->push("after reset");
    stepSeconds(2.0);
    EXPECT_EQ(received.size(), 2u);

    // A handler that releases its own room while receiving.
    std::shared_ptr<OnlineChatRoom> self;
    int calls = 0;
    self = onlineService().startChat([&](std::string) {
        ++calls;
        self->release();
    });
    self->push("a");
    self->push("b");
    stepSeconds(1.5);
    // Both messages were pending when the first reply released the room, so "b" is never
    // delivered.
    EXPECT_EQ(calls, 1);
}

TEST_F(OnlineStandInTest, TopPlayersAreTenRowsInCoinOrderWithTheLocalPlayer) {
    OnlineStandIn& online = standIn();
    bool signedIn = false;
    online.login(json{{"name", "Robin"}, {"countryCode", "NZ"}}, [&] { signedIn = true; });
    stepSeconds(0.3);
    ASSERT_TRUE(signedIn);

    std::vector<json> lists;
    online.requestTopPlayers([&](json list) { lists.push_back(std::move(list)); });
    OnlineCancel released = online.requestTopPlayers([&](json list) { lists.push_back(std::move(list)); });
    // Released before any step has run, so of the two requests only the first adds a list.
    released();
    EXPECT_TRUE(lists.empty());
    stepSeconds(0.3);
    ASSERT_EQ(lists.size(), 1u);
    const json& list = lists[0];
    const json& rows = list.at("playersInformation");
    ASSERT_EQ(rows.size(), 10u);
    std::set<std::string> names;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        // Ranks count from 0, and the coins fall strictly from row to row, so no two rows tie.
        EXPECT_EQ(rows[k].at("rank").get<int>(), static_cast<int>(k));
        if (k > 0) {
            EXPECT_LT(rows[k].at("coin").get<long long>(), rows[k - 1].at("coin").get<long long>());
        }
        names.insert(rows[k].at("name").get<std::string>());
    }
    EXPECT_EQ(names.size(), 10u);
    // An index into the rows, also counted from 0. The range is asserted before it is used as a
    // subscript below.
    const int me = list.at("playerIndex").get<int>();
    ASSERT_GE(me, 0);
    ASSERT_LT(me, 10);
    EXPECT_EQ(rows[static_cast<std::size_t>(me)].at("name"), "Robin");
    EXPECT_EQ(rows[static_cast<std::size_t>(me)].at("countryCode"), "NZ");

    // A login record that is no object signs nobody in, with a clear message.
    LogCapture log;
    bool again = false;
    // An array is valid JSON but not an object: the call logs an error and its callback stays
    // silent, even after half a second.
    online.login(json::array(), [&] { again = true; });
    stepSeconds(0.5);
    EXPECT_FALSE(again);
    EXPECT_TRUE(log.contains(LogLevel::Error, "login record"));
}

} // namespace
