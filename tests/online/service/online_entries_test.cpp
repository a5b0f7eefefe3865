// The game's online entries over the platform's online service: the search, the chat and the
// board set their by-reference actions to the service's, the answers reach the game's records.
#include "online/f_on_chat.h"
#include "online/f_on_find_competitor.h"
#include "online/f_on_login.h"
#include "online/f_on_top_player.h"
#include "support/game_setup.h"

#include "app/register_types.h"
#include "platform/core/application.h"
#include "platform/core/core.h"
#include "platform/core/log.h"
#include "platform/core/project_settings.h"
#include "platform/core/random.h"
#include "platform/services/services.h"
#include "platform/store/preference_store.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::PreferenceStore;
using engine::World;
using nlohmann::json;

namespace {

class OnlineEntries : public testing::Test {
protected:
    void SetUp() override {
        testsupport::installGameOnce();
        World::get().reset();
        PreferenceStore::close();
        // Pairing takes 1 s and a chat reply 0.5 s; the steps of 1.1 s and 0.6 s below are chosen
        // to end just after them.
        engine::ProjectSettings::loadText(
            R"({"services": {"online": {"pairingSeconds": 1, "chatReplySeconds": 0.5}}})");
    }
    void TearDown() override {
        PreferenceStore::close();
        engine::ProjectSettings::loadText("{}");
        World::get().reset();
    }
    // Rounds to whole frames of 1/60 s, so 1.1 s is 66 frames.
    static void stepSeconds(double s) { World::get().stepFrames(static_cast<int>(s * 60 + 0.5), 1 / 60.f); }
    // Preset the way the callers do: shared do-nothing actions, the journal shows which ran.
    std::vector<std::string> journal;
    // An entry that failed to replace a preset would leave its name in the journal when the test
    // runs the action, so an empty journal proves the replacement.
    std::function<void()> presetCancel = [this] { journal.push_back("preset cancel"); };
    std::function<void()> presetRelease = [this] { journal.push_back("preset release"); };
};

// Runs two searches for each kind of answer. The first is cancelled and released before the
// service answers and must stay silent; the second is left alone and must give exactly one answer.
TEST_F(OnlineEntries, TheSearchReleasesBeforeEitherAnswerAndHandsOutTheServiceActions) {
    struct Case {
        bool fails;
        const char* answer;
    };
    for (const Case& c : {Case{false, "paired"}, Case{true, "not found"}}) {
        SCOPED_TRACE(c.answer);
        journal.clear();
        engine::services::setOnlineService(nullptr);
        auto* online = dynamic_cast<engine::services::OnlineStandIn*>(&engine::services::onlineService());
        ASSERT_NE(online, nullptr);
        online->setPairingFails(c.fails);

        // Copies, because the call overwrites whatever it is given and the presets are needed
        // again for the second search.
        std::function<void()> cancel = presetCancel, release = presetRelease;
        FOnFindCompetitor::PairedInformation got;
        // The caller's handlers run the release action as it stands after the call, first.
        FOnFindCompetitor::findCompetitor(
            FOnFindCompetitor::FindCompetitorInformation{1, 500, 67, 2, 3, 4},
            [&](FOnFindCompetitor::PairedInformation p) {
                release();
                journal.push_back("paired");
                got = std::move(p);
            },
            [&] {
                release();
                journal.push_back("not found");
            },
            cancel, release);
        cancel(); // the service's actions replaced the presets: running them shows nothing here...
        release();
        EXPECT_TRUE(journal.empty());
        // Twice the pairing time, so an answer that was merely late would be seen.
        stepSeconds(2.0);
        EXPECT_TRUE(journal.empty()) << "...and the released search never answers";

        // The second search starts from the presets again, as a caller would, and not from the
        // actions of the released one.
        cancel = presetCancel;
        release = presetRelease;
        FOnFindCompetitor::findCompetitor(
            {},
            [&](FOnFindCompetitor::PairedInformation p) {
                journal.push_back("paired");
                got = std::move(p);
            },
            [&] { journal.push_back("not found"); }, cancel, release);
        stepSeconds(1.1);
        // Comparing the whole journal also rules out a second answer, or both kinds of answer to
        // one search.
        EXPECT_EQ(journal, (std::vector<std::string>{c.answer}));
        if (!c.fails) {
            EXPECT_FALSE(got.name.empty());
            EXPECT_EQ(got.countryCode.size(), 2u);
            EXPECT_GE(got.hatID, 0);
            EXPECT_LT(got.hatID, 11);
        }
        cancel(); // after the answer: harmless
    }
}

TEST_F(OnlineEntries, TheSameSeedPairsWithTheSameOpponent) {
    auto search = [&] {
        // Seeding inside the helper puts both searches at the same point of the random sequence.
        // Seeding once outside would let the second search draw different values.
        engine::Random::seed(42);
        std::function<void()> cancel = [] {}, release = [] {};
        FOnFindCompetitor::PairedInformation got;
        FOnFindCompetitor::findCompetitor(
            {}, [&](FOnFindCompetitor::PairedInformation p) { got = std::move(p); }, [] {}, cancel, release);
        // The handler writes into a local by reference, so the answer has to arrive before this
        // function returns; 1.2 s covers the 1 s pairing.
        stepSeconds(1.2);
        return got;
    };
    auto a = search(), b = search();
    // Without this check two searches that were never answered would compare equal, both holding
    // empty records.
    EXPECT_FALSE(a.name.empty());
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.countryCode, b.countryCode);
    EXPECT_EQ(a.hatID, b.hatID);
    EXPECT_EQ(a.weaponID, b.weaponID);
}

// A service that answers with what the test gives it, to reach the records' parsing.
class ScriptedOnline : public engine::services::OnlineStandIn {
public:
    // The answers to give. They are read when the scheduled call fires, so a test can swap them
    // between searches.
    json opponent, topList;
    // Answers with no delay but still through the scheduler, so the handler runs in the next world
    // step and not inside the call. The not-found callback is ignored: when it runs in the test,
    // the game's entry has called it.
    engine::services::OnlineCancel findOpponent(const json& request, std::function<void(json)> onPaired,
                                                std::function<void()>) override {
        lastRequest = request;
        engine::services::ServiceScheduler::after(this, 0, [this, onPaired] { onPaired(opponent); });
        return [] {};
    }
    // Works like the search: the list set by the test arrives with the next step.
    engine::services::OnlineCancel requestTopPlayers(std::function<void(json)> onList) override {
        engine::services::ServiceScheduler::after(this, 0, [this, onList] { onList(topList); });
        return [] {};
    }
    // Scheduled answers point back to this object and must go with it.
    ~ScriptedOnline() override { engine::services::ServiceScheduler::cancel(this); }
    json lastRequest;
};

// Follows records both ways through the entries, first with a good opponent, then with answers
// that do not fit. A bad opponent counts as not found; a bad board list gives no update. Both are
// logged as errors.
TEST_F(OnlineEntries, RecordsTravelByFieldNameAndBadAnswersAreLoggedNotPlayed) {
    auto owned = std::make_unique<ScriptedOnline>();
    ScriptedOnline* online = owned.get();
    engine::services::setOnlineService(std::move(owned));
    online->opponent = json::parse(R"({"countryCode":"KE","name":"Wanjiru","weaponID":4,"hatID":7,"winRate":55,
                                      "winStreak":3,"pairedRealTime":12.5,"lagTime":0.04})");
    std::function<void()> cancel = [] {}, release = [] {};
    std::vector<FOnFindCompetitor::PairedInformation> paired;
    int notFound = 0;
    // One search from request to answer. A single step is enough because the scripted service has
    // no delay.
    auto find = [&] {
        FOnFindCompetitor::findCompetitor(
            FOnFindCompetitor::FindCompetitorInformation{1, 1000, 50, 2, 6, 9},
            [&](FOnFindCompetitor::PairedInformation p) { paired.push_back(p); }, [&] { ++notFound; }, cancel, release);
        World::get().step(1 / 60.f);
    };
    find();
    // The whole object is compared, so a renamed or extra field fails. The spelling matters: the
    // request uses weaponid and hatid, while the answer uses weaponID and hatID.
    EXPECT_EQ(online->lastRequest,
              json::parse(R"({"matchType":1,"coins":1000,"winrate":50,"winstreak":2,"weaponid":6,"hatid":9})"));
    ASSERT_EQ(paired.size(), 1u);
    EXPECT_EQ(paired[0].name, "Wanjiru");
    EXPECT_EQ(paired[0].countryCode, "KE");
    EXPECT_EQ(paired[0].hatID, 7);
    EXPECT_EQ(paired[0].weaponID, 4);
    EXPECT_EQ(paired[0].winStreak, 3);
    EXPECT_FLOAT_EQ(paired[0].pairedRealTime, 12.5f);
    // lagTime has to stay a double on the way: 0.04 passed through a float would be too far off
    // for this comparison.
    EXPECT_DOUBLE_EQ(paired[0].lagTime, 0.04);

    // An opponent that cannot be read ends the search rather than leaving the player waiting.
    LogCapture log;
    // Two ways to be unreadable: a field of the wrong type, and an answer that is not an object at
    // all.
    for (json bad : {json::parse(R"({"name": 5})"), json::array()}) {
        online->opponent = bad;
        find();
    }
    // The one pairing is still the good one. Each bad answer ended in one not-found call and one
    // logged error.
    EXPECT_EQ(paired.size(), 1u);
    EXPECT_EQ(notFound, 2);
    EXPECT_EQ(log.count(LogLevel::Error), 2);

    // A malformed list is logged and no update comes.
    online->topList = json::parse(R"({"playersInformation": [{"coin": "lots"}]})");
    int updates = 0;
    // No component is passed as owner here, so the missing update is due to the list and not to a
    // destroyed owner.
    FOnTopPlayer::requestTopPlayerInformation(
        nullptr, [&](FOnTopPlayer::PlayerList) { ++updates; }, release);
    World::get().step(1 / 60.f);
    EXPECT_EQ(updates, 0);
    EXPECT_TRUE(log.contains(LogLevel::Error, "top-players answer"));
}

TEST_F(OnlineEntries, TheChatSetsPushAndReleaseAndStopsWithItsController) {
    GameObject* go = GameObject::create("Chat");
    // Any component can be the controller; the transform is at hand and lives exactly as long as
    // its object.
    engine::Component* controller = go->transform();
    std::vector<std::string> received;
    std::function<void(FOnChat::ChatMessage)> push = [&](FOnChat::ChatMessage) { journal.push_back("preset push"); };
    std::function<void()> release = presetRelease;
    FOnChat::StartRoom(
        controller, {}, [&](FOnChat::ChatMessage m) { received.push_back(m.message); }, push, release);
    push({"Nice shot!"});
    EXPECT_TRUE(received.empty()) << "the reply comes later";
    stepSeconds(0.6);
    EXPECT_EQ(received, (std::vector<std::string>{"Nice shot!"}));
    release();
    // The released room's push can still be called, but it brings no reply.
    push({"after release"});
    stepSeconds(1.0);
    EXPECT_EQ(received.size(), 1u);
    EXPECT_TRUE(journal.empty()) << "the presets were replaced";

    // A second room: its controller is destroyed before the reply comes.
    push = nullptr;
    release = nullptr;
    FOnChat::StartRoom(
        controller, {}, [&](FOnChat::ChatMessage m) { received.push_back(m.message); }, push, release);
    ASSERT_TRUE(push);
    ASSERT_TRUE(release);
    push({"emo_1"});
    // The message is already sent and its reply pending, so the reply has to be dropped because
    // the controller is gone, not because of a release.
    engine::destroy(go);
    stepSeconds(1.0);
    EXPECT_EQ(received.size(), 1u);
    // A caller may still hold the release action after its controller has been destroyed, so
    // running it then must not fail.
    release();
}

TEST_F(OnlineEntries, TheBoardGetsTheCacheAtOnceThenOneUpdateUnlessReleased) {
    // A single cached row with a name of its own, so the cache and the service's list of ten
    // cannot be confused.
    FOnTopPlayer::setPlayerList(FOnTopPlayer::PlayerList{0, {{0, "Cached", 10, "IT"}}});
    GameObject* go = GameObject::create("Board");
    std::function<void()> release = presetRelease;
    std::vector<FOnTopPlayer::PlayerList> updates;
    // The cache comes back as the return value and the fresh list through the callback, so the
    // board has something to show while it waits.
    auto now = FOnTopPlayer::requestTopPlayerInformation(
        go->transform(), [&](FOnTopPlayer::PlayerList l) { updates.push_back(l); }, release);
    ASSERT_TRUE(now);
    EXPECT_EQ(now->playersInformation.at(0).name, "Cached");
    // The callback must not be run with the cached list as well.
    EXPECT_TRUE(updates.empty());
    stepSeconds(0.3);
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].playersInformation.size(), 10u);
    EXPECT_GE(updates[0].playerIndex, 0);
    stepSeconds(1.0);
    EXPECT_EQ(updates.size(), 1u) << "one update per opening";

    // Released (the board closed) or destroyed before the answer: no update.
    FOnTopPlayer::requestTopPlayerInformation(
        go->transform(), [&](FOnTopPlayer::PlayerList l) { updates.push_back(l); }, release);
    // This action belongs to the request just made, since the call replaced the preset. The next
    // request replaces it again and is ended by destroying its owner instead.
    release();
    FOnTopPlayer::requestTopPlayerInformation(
        go->transform(), [&](FOnTopPlayer::PlayerList l) { updates.push_back(l); }, release);
    engine::destroy(go);
    stepSeconds(0.5);
    // Still the one update from the first opening: neither the released nor the orphaned request
    // delivered.
    EXPECT_EQ(updates.size(), 1u);
    EXPECT_TRUE(journal.empty());
}

TEST_F(OnlineEntries, LoginSignsInAndNamesTheLocalPlayerOnTheBoard) {
    std::function<void()> release = presetRelease;
    int successes = 0;
    // The name and country given here are what the service later shows in the local player's row,
    // so the login has to be answered before the board is asked.
    FOnLogin::Login(
        nullptr, FOnLogin::PlayerInformation{"PT", "Inês", 1, 2, 50, 0}, [&](FOnLogin::LoginSuccess) { ++successes; },
        release);
    stepSeconds(0.3);
    EXPECT_EQ(successes, 1);
    std::vector<FOnTopPlayer::PlayerList> updates;
    FOnTopPlayer::requestTopPlayerInformation(
        nullptr, [&](FOnTopPlayer::PlayerList l) { updates.push_back(l); }, release);
    stepSeconds(0.3);
    ASSERT_EQ(updates.size(), 1u);
    // playerIndex is a position in the list. A value of -1 would become a huge index in the cast,
    // and at() would throw instead of reading a wrong row.
    const auto& me = updates[0].playersInformation.at(static_cast<std::size_t>(updates[0].playerIndex));
    EXPECT_EQ(me.name, "Inês");
    EXPECT_EQ(me.countryCode, "PT");

    // Released before any time passes, so the success callback must stay silent and the count
    // remains 1.
    FOnLogin::Login(
        nullptr, {}, [&](FOnLogin::LoginSuccess) { ++successes; }, release);
    release();
    stepSeconds(0.5);
    EXPECT_EQ(successes, 1);
    EXPECT_TRUE(journal.empty());
}

} // namespace
