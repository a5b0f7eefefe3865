// The online mode's local state: the status gate, the statistics and the combined record with
// its panel, the player's country and identifier, and the country table with its flags.
#include "online/country_list.h"
#include "online/f_on_player_record.h"
#include "online/f_on_status.h"
#include "online/f_on_top_player.h"
#include "online/f_on_user_pref.h"
#include "online/f_on_username.h"
#include "online/get_country_id.h"
#include "online/global_online_function.h"
#include "online/online_player_record_controller.h"
#include "support/game_setup.h"

#include "platform/assets/resources.h"
#include "platform/core/core.h"
#include "platform/core/log.h"
#include "platform/core/project_settings.h"
#include "platform/core/random.h"
#include "platform/services/online_stand_in.h"
#include "platform/store/preference_store.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using engine::LogCapture;
using engine::LogLevel;
using engine::PreferenceStore;
using engine::World;

namespace {

// These tests check what the online mode keeps on the device: status, statistics, records, country
// and identifier, along with the fixed tables for countries and lookups. Nearly all of it ends up
// in the preference store under fixed keys, and some classes also hold a copy in memory or a mark
// that they have already run. Tests therefore write and read keys directly to check the stored
// form, and call resetForTests where the copy in memory would hide it. Service answers and the
// panel's refresh need stepped frames, while the other calls answer at once.
class OnlineProfile : public testing::Test {
protected:
    void SetUp() override {
        testsupport::installGameOnce();
        World::get().reset();
        PreferenceStore::close();
        engine::ProjectSettings::loadText("{}");
        engine::services::setOnlineService(nullptr);
    }
    void TearDown() override {
        PreferenceStore::close();
        World::get().reset();
    }
};

TEST_F(OnlineProfile, TheStatusIsOpenUntilTheServiceSaysOtherwiseAndTheSetUpsActOnceARun) {
    // With no service asked yet, the status reads 1, so the online mode is open by default.
    EXPECT_EQ(FOnStatus::GetServerStatus(), 1);
    auto online = std::make_unique<engine::services::OnlineStandIn>();
    online->setStatus(0);
    engine::services::setOnlineService(std::move(online));
    // A cached list is needed here so that the reset has something to empty.
    FOnTopPlayer::setPlayerList(FOnTopPlayer::PlayerList{0, {{0, "Kept", 5, "IT"}}});

    FOnStatus::Init();
    FOnStatus::IPPortInitialize();
    FOnStatus::ResetTopRank();
    EXPECT_FALSE(FOnTopPlayer::getPlayerList()) << "the first start screen of a run empties the cache";
    // The service's answer arrives only while the world steps, so the status is checked after this
    // half second.
    World::get().stepSeconds(0.5f);
    EXPECT_EQ(FOnStatus::GetServerStatus(), 0);
    EXPECT_TRUE(FOnStatus::IPPortConnected);

    // A later start screen in the same run: nothing is asked or emptied again.
    FOnTopPlayer::setPlayerList(FOnTopPlayer::PlayerList{0, {{0, "Kept", 5, "IT"}}});
    FOnStatus::SetServerStatus(1);
    FOnStatus::Init();
    FOnStatus::ResetTopRank();
    World::get().stepSeconds(0.5f);
    EXPECT_EQ(FOnStatus::GetServerStatus(), 1);
    EXPECT_TRUE(FOnTopPlayer::getPlayerList());
    EXPECT_EQ(PreferenceStore::getInt("ServerStatus"), 1) << "stored, so it holds in later runs";
}

TEST_F(OnlineProfile, TheSurvivalBestStreakHasItsOwnKey) {
    FOnUserPref::CountdownScore::setBestMultiWin(4);
    FOnUserPref::SurvivalScore::setBestMultiWin(9);
    EXPECT_EQ(FOnUserPref::CountdownScore::getBestMultiWin(), 4);
    EXPECT_EQ(FOnUserPref::SurvivalScore::getBestMultiWin(), 9);
    // Saved values are found by these exact names, so changing a key would lose the best streak of
    // players who already have one.
    EXPECT_EQ(PreferenceStore::getInt("OCDBMWin"), 4);
    EXPECT_EQ(PreferenceStore::getInt("OSBMWin"), 9);
}

TEST_F(OnlineProfile, TheFreshRecordAddsBothKindsAndTheStoredOneIsJsonByFieldName) {
    using CD = FOnUserPref::CountdownScore;
    using SV = FOnUserPref::SurvivalScore;
    // Wins, draws, losses, kills and headshots are added over both kinds, for example 3 + 2 = 5
    // wins and 1 + 3 = 4 losses. The current streak is a single shared value, and each best figure
    // comes from its own kind.
    CD::setWin(3), CD::setDraw(1), CD::setLose(1), CD::setKills(10), CD::setHeadshots(2), CD::setBestScore(17);
    SV::setWin(2), SV::setDraw(0), SV::setLose(3), SV::setKills(5), SV::setHeadshots(1), SV::setBestTime(75.5f);
    FOnUserPref::setMultiWin(2);

    std::optional<FOnPlayerRecord::Records> fresh;
    // The return value says whether a stored record was found, while the callback delivers the
    // fresh one. Here the callback runs before the call returns, so no frame is stepped.
    EXPECT_FALSE(FOnPlayerRecord::requestPlayerRecord([&](FOnPlayerRecord::Records r) { fresh = r; }))
        << "nothing stored yet";
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->win, 5);
    EXPECT_EQ(fresh->draw, 1);
    EXPECT_EQ(fresh->lose, 4);
    EXPECT_EQ(fresh->kills, 15);
    EXPECT_EQ(fresh->headshot, 3);
    EXPECT_EQ(fresh->mwin, 2);
    EXPECT_EQ(fresh->best_countdown_score, 17);
    EXPECT_FLOAT_EQ(fresh->best_survival_time, 75.5f);

    FOnPlayerRecord::saveRecord(fresh);
    // Both sides are parsed before comparing, so the order of fields and the spacing do not
    // matter, but the field names and values do.
    EXPECT_EQ(nlohmann::json::parse(PreferenceStore::getString("PlayerRecords")),
              nlohmann::json::parse(R"({"win":5,"draw":1,"lose":4,"mwin":2,"kills":15,"headshot":3,
                                        "best_countdown_score":17,"best_survival_time":75.5})"));
    ASSERT_TRUE(FOnPlayerRecord::getPlayerRecord());
    EXPECT_EQ(FOnPlayerRecord::getPlayerRecord()->lose, 4);
    FOnPlayerRecord::saveRecord(std::nullopt);
    // The default "x" tells an empty entry from a missing one: saving no record leaves the key in
    // place with empty text.
    EXPECT_EQ(PreferenceStore::getString("PlayerRecords", "x"), "");

    LogCapture log;
    // Broken JSON, a field of the wrong type, an array and a bare null each read as no record and
    // log one error, so a damaged entry cannot throw into the caller.
    for (const char* bad : {"{", R"({"win": "many"})", "[1]", "null"}) {
        PreferenceStore::setString("PlayerRecords", bad);
        EXPECT_FALSE(FOnPlayerRecord::getPlayerRecord()) << bad;
    }
    EXPECT_EQ(log.count(LogLevel::Error), 4);
}

TEST_F(OnlineProfile, TheRecordPanelShowsTheFreshRecordWithTheRatioRoundedHalfToEven) {
    struct Case {
        int win, draw, lose;
        const char* ratio;
    };
    // Draws are left out of the ratio: 5 wins and 4 losses give 5/9, or 56%, whatever the draws.
    // Exact halves go to the even number, so 1/8 = 12.5% shows 12% and 3/8 = 37.5% shows 38%. With
    // no win or loss the ratio is 0%, which avoids dividing by zero.
    for (const Case& c : {Case{0, 0, 0, "0%"}, Case{0, 3, 0, "0%"}, Case{5, 1, 4, "56%"}, Case{1, 0, 7, "12%"},
                          Case{1, 0, 1, "50%"}, Case{3, 0, 5, "38%"}, Case{7, 0, 0, "100%"}}) {
        SCOPED_TRACE(c.ratio);
        FOnPlayerRecord::Records r;
        r.win = c.win, r.draw = c.draw, r.lose = c.lose;
        EXPECT_EQ(OnlinePlayerRecordController::winRatioText(r), c.ratio);
    }

    // On the panel: first the stored record, then at the end of the frame the fresh one.
    FOnPlayerRecord::Records stored;
    // The stored record has 9 wins while the statistics have none, so the win label tells which of
    // the two records is on show.
    stored.win = 9;
    FOnPlayerRecord::saveRecord(stored);
    // 3725 s is 1 hour, 2 minutes and 5 seconds, which reaches all three parts of the time text.
    FOnUserPref::SurvivalScore::setBestTime(3725.0f);
    FOnUserPref::CountdownScore::setLose(2);
    engine::GameObject* panel = testsupport::makeReferenceCanvas();
    const char* fields[] = {"win",   "draw",     "lose",           "mwin",           "win_ratio",
                            "kills", "headshot", "survival_score", "countdown_score"};
    auto* controller = panel->addComponent<OnlinePlayerRecordController>();
    engine::Ref<engine::Text>* refs[] = {
        &controller->win,      &controller->draw,           &controller->lose,
        &controller->mwin,     &controller->win_ratio,      &controller->kills,
        &controller->headshot, &controller->survival_score, &controller->countdown_score};
    // All nine labels are wired before the first frame, since the panel writes to them in it. The
    // two arrays run in the same order, so each label carries the name of its field.
    for (size_t k = 0; k < std::size(fields); ++k) {
        engine::GameObject* label = engine::GameObject::create(fields[k]);
        label->setParent(panel, false);
        *refs[k] = label->addComponent<engine::Text>();
    }
    World::get().stepFrames(1);
    EXPECT_EQ(controller->win->text, "0") << "the fresh record replaced the stored one in the same frame";
    EXPECT_EQ(controller->lose->text, "2");
    EXPECT_EQ(controller->win_ratio->text, "0%");
    EXPECT_EQ(controller->survival_score->text, "01:02:05");
    EXPECT_EQ(FOnPlayerRecord::getPlayerRecord()->win, 0) << "and was stored";
}

TEST_F(OnlineProfile, ACountryAnswerIsKeptTrimmedInCapitalsAndOthersAreIgnored) {
    struct Case {
        const char* stored;
        const char* shown;
    };
    // What an earlier version stored, or a lookup answered, and what the player's code reads as.
    for (const Case& c : {Case{" us ", "US"}, Case{"de", "DE"}, Case{"USA", ""}, Case{"   ", ""}, Case{"", ""}}) {
        SCOPED_TRACE(c.stored);
        // The code is kept in memory after the first read, so without this the later cases would
        // see the first one's answer.
        FOnUsername::resetForTests();
        PreferenceStore::setString("CountryID", c.stored);
        EXPECT_EQ(FOnUsername::countryID(), c.shown);
        if (*c.shown) {
            EXPECT_NE(CountryList::getCountryByCode(FOnUsername::countryID()), nullptr);
        }
    }
}

TEST_F(OnlineProfile, TheRandomIdentifierIsMadeOnceAndStored) {
    engine::Random::seed(5);
    const std::string id = FOnUsername::randomUserID();
    ASSERT_EQ(id.size(), 12u);
    for (char ch : id) EXPECT_TRUE((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9')) << id;
    EXPECT_EQ(FOnUsername::randomUserID(), id);
    // Dropping the copy in memory forces the next call to go to the store; a newly drawn
    // identifier would differ from the first.
    FOnUsername::resetForTests();
    EXPECT_EQ(FOnUsername::randomUserID(), id) << "read back from storage";
    EXPECT_EQ(PreferenceStore::getString("OnlineUsernameID"), id);
}

TEST_F(OnlineProfile, TheCountryTableHasEveryCodeOnceAndEachHasItsOwnFlag) {
    const auto& rows = CountryList::countries();
    ASSERT_EQ(rows.size(), 249u);
    std::set<std::string> codes;
    for (const auto& row : rows) {
        EXPECT_EQ(row.ID.size(), 2u) << row.name;
        codes.insert(row.ID);
        engine::Ref<engine::Sprite> flag = row.getFlag();
        ASSERT_TRUE(flag) << row.ID;
        EXPECT_EQ(flag->name(), row.ID);
    }
    // A set keeps equal codes once, so 249 entries from 249 rows means that no code repeats.
    EXPECT_EQ(codes.size(), 249u);

    // The lookup ignores case, but the row it returns carries the code in capitals.
    ASSERT_NE(CountryList::getCountryByCode("vn"), nullptr);
    EXPECT_EQ(CountryList::getCountryByCode("vn")->name, "Vietnam");
    EXPECT_EQ(CountryList::getCountryByCode("us")->ID, "US");
    // A code that is not in the table, or not two letters long, gives a null pointer, which
    // callers have to check before they read a name or flag.
    for (const char* none : {"XK", "", "U", "USA"}) EXPECT_EQ(CountryList::getCountryByCode(none), nullptr) << none;

    // The US flag: a blue canton at the top left, red and white stripes beside it.
    engine::Ref<engine::Sprite> us = CountryList::getCountryByCode("US")->getFlag();
    ASSERT_TRUE(us);
    // A pixel outside the image reads as -1. The red check above 150 therefore fails on a missing
    // pixel, where the check below 60 alone would pass.
    auto channel = [&](int x, int y, int c) {
        const uint8_t* p = us->pixelAt(x, y);
        return p ? int(p[c]) : -1;
    };
    EXPECT_LT(channel(0, 0, 0), channel(0, 0, 2)) << "canton";
    EXPECT_GT(channel(40, 0, 0), 150);
    EXPECT_LT(channel(40, 0, 1), 60) << "the top stripe is red";
    EXPECT_GT(channel(40, 3, 1), 200) << "the second is white";
}

TEST_F(OnlineProfile, TheLookupExtractorsFindTheCodeOrNothing) {
    // The cases below pick an extractor by its position, so reordering this table means changing
    // their numbers as well.
    const auto& tracers = GetCountryID::tracers();
    ASSERT_EQ(tracers.size(), 4u);
    struct Case {
        int tracer;
        const char* reply;
        const char* code;
    };
    // Extractor 2 finds the code even in JSON broken by a trailing comma, and extractor 3 reads it
    // out of page markup. Extractor 0 wants the "country" field, so a reply with only
    // "countryCode" gives an empty text, as does an empty reply.
    for (const Case& c :
         {Case{1, R"({"ip":"1.2.3.4","countryCode":"DE","x":1})", "DE"}, Case{2, R"({"countryCode":"DE",})", "DE"},
          Case{0, R"({"country": "FR", "city": "Lyon"})", "FR"}, Case{3, "<p>Your Country Code: <b>JP</b></p>", "JP"},
          Case{0, R"({"countryCode":"DE"})", ""}, Case{3, "", ""}}) {
        SCOPED_TRACE(c.reply);
        // The extractors are called on fixed replies, so this test sends no request.
        EXPECT_EQ(tracers[static_cast<size_t>(c.tracer)].condition(c.reply), c.code);
    }
    for (const auto& t : tracers) EXPECT_EQ(t.url, "") << "no lookup host is set";
}

} // namespace
