#pragma once
// The fixture of the end-to-end games: the program's own headless start-up on a data directory of
// the test process, with every run-wide game static cleared before and after, so one played game
// never leaks into the next.
#include "app/startup.h"
#include "combat/automatic_stickman_controller.h"
#include "foundation/background_audio_controller.h"
#include "foundation/game_language.h"
#include "foundation/global_function.h"
#include "foundation/sound_controller.h"
#include "modes/escape_detector.h"
#include "modes/game_play_guide_controller.h"
#include "modes/guide_pref.h"
#include "modes/playing_scene_controller.h"
#include "modes/start_scene_controller.h"
#include "platform/assets/resources.h"
#include "platform/core/core.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"
#include "platform/store/preference_store.h"
#include "shop/spin_reward_pref.h"
#include "wallet/shop_armor_list.h"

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
        clearStatics();
    }
    void TearDown() override {
        engine::World::get().reset();
        clearStatics();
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

private:
    static void clearStatics() {
        PlayingSceneController::resetStatics();
        AutomaticStickmanController::resetStatics();
        EscapeDetector::resetStatics();
        StartSceneController::resetStatics();
        GamePlayGuideController::resetStatics();
        SpinRewardPref::resetStatics();
        SoundController::resetStatics();
        BackgroundAudioController::resetStatics();
        GlobalFunction::resetForTests();
        GameLanguage::resetForTests();
        ShopArmorList::resetForTests();
        engine::InputScript::clear();
        engine::Input::clear();
    }
};

} // namespace testsupport
