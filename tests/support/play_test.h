#pragma once
// The fixture of the end-to-end games: the program's own headless start-up on a data directory of
// the test process. Every run-wide game static is cleared by the World resets before and after
// (each registers its reset with the World), so one played game never leaks into the next.
#include "app/startup.h"
#include "modes/guide_pref.h"
#include "platform/assets/resources.h"
#include "platform/core/core.h"
#include "platform/store/preference_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace testsupport {

class PlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               ("vc_play_" + std::string(info ? info->test_suite_name() : "game") + "_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        engine::World::get().reset();
        setUpEngine(true, {}, dir_);
    }
    void TearDown() override {
        engine::World::get().reset();
        engine::Resources::setStrict(false);
        engine::Resources::clearCache();
        engine::PreferenceStore::close();
        std::filesystem::remove_all(dir_);
    }

    std::filesystem::path dir_;

    /// Marks the first-run tutorial's three game steps done, for games that test something else.
    static void skipTutorial() {
        GuidePref::isAimingGuided.setValue(true);
        GuidePref::isBoomGuided.setValue(true);
        GuidePref::isItemGuided.setValue(true);
    }
    /// Takes the seven-day reward's run as over, so the start screen opens no reward popup over
    /// the menu, for games that test something else.
    static void skipDailyReward() { engine::PreferenceStore::setInt("todayRewardDayID", 7); }
};

} // namespace testsupport
