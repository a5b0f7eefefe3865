// The project settings file: hostile files are refused with a logged error and leave the
// defaults (an empty settings object) in place; nothing hangs or crashes.
#include "platform/core/log.h"
#include "platform/core/project_settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::ProjectSettings;

namespace {

// Gives each test a scratch folder named after the process id, so test processes running at once
// do not share files. The settings sit in static state, so TearDown loads an empty object to keep
// one test's values out of the next.
class ProjectSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("vc-settings-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        ProjectSettings::loadText("{}");
        fs::remove_all(dir);
    }
    // The temporary stream is destroyed at the end of its statement, so the bytes are flushed and
    // the file closed before the path is returned. Binary mode keeps the bytes as given.
    fs::path write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return dir / name;
    }
    fs::path dir;
};

TEST_F(ProjectSettingsTest, HostileFilesAreRefusedAndTheDefaultsHold) {
    ASSERT_EQ(mkfifo((dir / "pipe.json").c_str(), 0600), 0);
    struct Case {
        const char* label;
        fs::path file;
        const char* logged;
    };
    // write() runs while the array is being built, so the files exist before the loop starts. The
    // huge one is well-formed JSON with 20 << 20 = 20,971,520 filler bytes, so only its size can
    // get it refused.
    const Case cases[] = {
        {"missing", dir / "missing.json", "not found"},
        {"a folder", dir, "not a regular file"},
        {"a pipe that never ends", dir / "pipe.json", "not a regular file"},
        {"an endless device", "/dev/zero", "not a regular file"},
        {"not JSON", write("text.json", "physics = 100"), "not a JSON object"},
        {"a list, not an object", write("list.json", "[1, 2]"), "not a JSON object"},
        {"cut short", write("short.json", R"({"physics": {"unitsPerMeter": 1)"), "not a JSON object"},
        {"nested 100,000 deep", write("deep.json", std::string(100000, '[') + std::string(100000, ']')),
         "not a JSON object"},
        {"larger than any settings file", write("huge.json", "{\"pad\": \"" + std::string(20 << 20, 'x') + "\"}"),
         "too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Starts each case from 50, which differs from the fallback of 100 asked for below: a
        // refused load that kept the old settings would return 50 and fail.
        ASSERT_TRUE(ProjectSettings::loadText(R"({"physics": {"unitsPerMeter": 50}})"));
        LogCapture log;
        EXPECT_FALSE(ProjectSettings::load(c.file));
        EXPECT_TRUE(log.contains(LogLevel::Error, c.logged));
        EXPECT_TRUE(ProjectSettings::root().is_object());
        EXPECT_EQ(ProjectSettings::getNumber("physics.unitsPerMeter", 100.0), 100.0)
            << "the defaults, not the old file";
    }
}

} // namespace
