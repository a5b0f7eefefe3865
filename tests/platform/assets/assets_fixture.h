/*
 * Sets up and tears down the engine state around an asset test. SetUp() empties the world and the
 * journal, registers the test types, makes a private folder, points the application at it and then
 * installs the assets area with strict loading on. Tests put files there with write() or
 * writeBytes() and load them by name. The world, cache, settings and strict flag outlive a test,
 * so TearDown() resets them.
 */
#pragma once
// A fresh assets folder per test, the assets area installed, strict loading on.
#include "asset_test_types.h"
#include "support/recorder.h"

#include "platform/assets/assets_module.h"
#include "platform/assets/layers.h"
#include "platform/core/core.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace assettest {

class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::get().reset();
        testsupport::journal().clear();
        auto& reg = engine::TypeRegistry::instance();
        reg.add<testsupport::Recorder>("Recorder");
        reg.add<Launcher>("Launcher");
        reg.add<AbstractPart>("AbstractPart");
        reg.add<WeaponTable>("WeaponTable");
        // Process id plus test name keeps test programs that run side by side out of each other's
        // folders.
        dir_ = std::filesystem::temp_directory_path() /
               ("vc_assets_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an aborted run with the same process id may have left behind.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "resources");
        std::filesystem::create_directories(dir_ / "scenes");
        previousAssets_ = engine::Application::assetsDirectory();
        engine::Application::setAssetsDirectory(dir_);
        // A layer's number is its place in the list, so "UI" is 5 and "Fighter" is 8; scenes count
        // the same way, "Menu" 0 and "Arena" 1.
        engine::ProjectSettings::loadText(R"({"layers": ["Default", "", "", "", "", "UI", "", "", "Fighter"],
                                              "scenes": ["Menu", "Arena"]})");
        engine::assets::install();
        engine::Resources::clearCache();
        engine::Resources::setStrict(true);
    }
    void TearDown() override {
        engine::World::get().reset();
        engine::Resources::clearCache();
        engine::Resources::setStrict(false);
        engine::Application::setAssetsDirectory(previousAssets_);
        engine::ProjectSettings::loadText("{}");
        std::filesystem::remove_all(dir_);
    }
    /// Writes a file under resources/ (or anywhere under the assets folder with `underAssets`).
    void write(const std::string& relative, const std::string& text, bool underAssets = false) {
        auto path = (underAssets ? dir_ : dir_ / "resources") / relative;
        std::filesystem::create_directories(path.parent_path());
        // The unnamed stream closes at the end of the statement, so the file is complete before
        // the test loads it.
        std::ofstream(path, std::ios::binary) << text;
    }
    void writeBytes(const std::string& relative, const std::vector<uint8_t>& bytes) {
        auto path = dir_ / "resources" / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::filesystem::path dir_;
    std::filesystem::path previousAssets_;
};

} // namespace assettest
