#pragma once
// Shared fixture of the service tests: a fresh world with the services area installed, a
// temporary data directory, built-in settings and an in-memory preference store.
#include "platform/core/core.h"
#include "platform/services/services.h"
#include "platform/store/preference_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace testsupport {

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::get().reset();
        engine::services::install();
        dir = std::filesystem::temp_directory_path() / ("services_test_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Application::setDataDirectory(dir);
        engine::ProjectSettings::loadText("{}");
        engine::PreferenceStore::close();
    }
    void TearDown() override {
        engine::World::get().reset();
        engine::ProjectSettings::loadText("{}");
        engine::PreferenceStore::close();
        std::filesystem::remove_all(dir);
    }
    void writeFile(const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary | std::ios::trunc) << text;
    }
    static void stepSeconds(double realSeconds) {
        int frames = static_cast<int>(realSeconds * 60.0 + 0.5);
        engine::World::get().stepFrames(frames, 1.0f / 60.0f);
    }
    std::filesystem::path dir;
};

} // namespace testsupport
