#pragma once
// A clean game for one test of the game's own components: every type installed, an empty World,
// an in-memory preference store (empty), the test's project settings, the game's callback
// statics cleared and a data directory of the test program's own. end() leaves an empty World,
// no settings and no directory behind.
#include "support/game_setup.h"

#include "foundation/ads/remove_ads_pref.h"
#include "foundation/facade/global_function.h"
#include "foundation/facade/global_variable.h"
#include "platform/core/application.h"
#include "platform/core/core.h"
#include "platform/core/project_settings.h"
#include "platform/services/ads_stand_in.h"
#include "platform/services/services.h"
#include "platform/store/preference_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace testsupport {

class GameState {
public:
    /// `name` names the data directory (made per process); `settings` is the project settings
    /// text (a fatal failure when it does not load).
    void begin(const std::string& name, const char* settings) {
        installGameOnce();
        engine::World::get().reset();
        dir = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        engine::Application::setDataDirectory(dir);
        engine::PreferenceStore::close(); // in memory, empty
        ASSERT_TRUE(engine::ProjectSettings::loadText(settings));
    }
    /// A new ads stand-in in place of the platform's (which every World reset puts back).
    static engine::services::AdsStandIn* useAdsStandIn() {
        auto ads = std::make_unique<engine::services::AdsStandIn>();
        engine::services::AdsStandIn* stand = ads.get();
        engine::services::setAds(std::move(ads));
        return stand;
    }
    void end() {
        engine::World::get().reset();
        engine::PreferenceStore::close();
        engine::ProjectSettings::loadText("{}");
        std::filesystem::remove_all(dir);
    }

    std::filesystem::path dir;
};

} // namespace testsupport
