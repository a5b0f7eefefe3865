// The online game service's entries: the status gate and connection through the platform's
// service, and the top-players cache the board is answered with.
#include "online/f_on_top_player.h"
#include "online/global_online_function.h"
#include "support/game_setup.h"

#include "app/register_types.h"
#include "platform/core/application.h"
#include "platform/core/core.h"
#include "platform/core/log.h"
#include "platform/core/project_settings.h"
#include "platform/services/services.h"
#include "platform/store/preference_store.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using engine::LogCapture;
using engine::LogLevel;
using engine::PreferenceStore;
using engine::World;
using nlohmann::json;

namespace {

class OnlineService : public testing::Test {
protected:
    void SetUp() override {
        testsupport::installGameOnce();
        World::get().reset();
        PreferenceStore::close();
        engine::ProjectSettings::loadText("{}");
        // GlobalOnlineFunction keeps the latest callbacks between calls, so it is reset before and
        // after each test; the callbacks below refer to locals that end with the test.
        GlobalOnlineFunction::resetForTests();
    }
    void TearDown() override {
        GlobalOnlineFunction::resetForTests();
        PreferenceStore::close();
        World::get().reset();
    }
};

TEST_F(OnlineService, StatusAndConnectionReachTheLatestCallbacks) {
    auto online = std::make_unique<engine::services::OnlineStandIn>();
    // A status chosen by the test, so the number that arrives can be traced to the service.
    online->setStatus(3);
    engine::services::setOnlineService(std::move(online));
    std::vector<std::string> got;
    GlobalOnlineFunction::requestServerStatus([&](int s) { got.push_back("old:" + std::to_string(s)); });
    // A later request replaces the callback of the earlier one, but both requests are still
    // answered. The newest callback therefore gets the status twice and the old one is never
    // called.
    GlobalOnlineFunction::requestServerStatus([&](int s) { got.push_back("status:" + std::to_string(s)); });
    GlobalOnlineFunction::callIPPort([&] { got.push_back("connected"); });
    EXPECT_TRUE(got.empty()) << "answers come later, on the main thread";
    World::get().stepSeconds(0.5f);
    // The connection was asked for last and is reported last; comparing the full list checks the
    // order as well.
    EXPECT_EQ(got, (std::vector<std::string>{"status:3", "status:3", "connected"}));
}

TEST_F(OnlineService, TheBoardIsAnsweredWithTheCachedList) {
    std::function<void()> release = [] {};
    int updates = 0;
    // With nothing cached there is no immediate answer, but the request still goes to the service
    // and its update is counted below.
    EXPECT_FALSE(FOnTopPlayer::requestTopPlayerInformation(
        nullptr, [&](FOnTopPlayer::PlayerList) { ++updates; }, release));

    // The quotes in the second name check that the stored text is escaped properly and reads back
    // unchanged.
    FOnTopPlayer::PlayerList list{1, {{0, "Ann", 900, "FR"}, {1, "Bo \"the\" best", 500, "JP"}}};
    FOnTopPlayer::setPlayerList(list);
    // Both sides are parsed before comparing, so field names and values must match while spacing
    // and field order may differ.
    EXPECT_EQ(
        json::parse(PreferenceStore::getString("TopPlayer")),
        json::parse(R"({"playerIndex":1,"playersInformation":[{"rank":0,"name":"Ann","coin":900,"countryCode":"FR"},
                              {"rank":1,"name":"Bo \"the\" best","coin":500,"countryCode":"JP"}]})"));
    auto answered = FOnTopPlayer::requestTopPlayerInformation(
        nullptr, [&](FOnTopPlayer::PlayerList) { ++updates; }, release);
    ASSERT_TRUE(answered);
    EXPECT_EQ(answered->playerIndex, 1);
    EXPECT_EQ(answered->playersInformation.at(1).name, "Bo \"the\" best");
    World::get().stepSeconds(1.0f);
    // No time passed between the two requests, so both updates arrive in this one second.
    EXPECT_EQ(updates, 2) << "each request takes one later update from the service";

    FOnTopPlayer::setPlayerList(std::nullopt);
    // The fallback "x" would come back if the key were missing, so clearing the list keeps the key
    // in the store.
    EXPECT_EQ(PreferenceStore::getString("TopPlayer", "x"), "");
    EXPECT_FALSE(FOnTopPlayer::getPlayerList());
    LogCapture log;
    // Broken JSON, a field of the wrong type, and an array instead of an object. Each must read as
    // no list and log one error, without an exception reaching the caller.
    for (const char* bad : {"{", R"({"playersInformation": [{"coin": "lots"}]})", "[1, 2]"}) {
        PreferenceStore::setString("TopPlayer", bad);
        EXPECT_FALSE(FOnTopPlayer::getPlayerList()) << bad;
    }
    EXPECT_EQ(log.count(LogLevel::Error), 3);
}

} // namespace
