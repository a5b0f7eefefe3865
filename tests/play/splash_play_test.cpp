// The game as a player first sees it: the start-up path of volleyclash, headless, and what the
// first screen shows.
#include "app/startup.h"
#include "platform/core/core.h"
#include "platform/input/input.h"
#include "platform/render/render_module.h"
#include "platform/store/preference_store.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class SplashPlay : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("vc_play_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        engine::World::get().reset();
        setUpEngine(true, {}, dir_);
    }
    void TearDown() override {
        engine::World::get().reset();
        engine::PreferenceStore::close();
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
};

TEST_F(SplashPlay, FirstBuildSceneShowsTheTitleOverTheField) {
    ASSERT_FALSE(engine::Scenes::buildList().empty());
    ASSERT_TRUE(engine::Scenes::loadNow(engine::Scenes::buildList().front()));
    EXPECT_EQ(engine::Scenes::activeName(), "Splash");
    engine::World::get().stepFrames(5);
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(engine::render::readPixels(rgba, w, h));
    ASSERT_EQ(w, 1280);
    ASSERT_EQ(h, 720);
    auto pixel = [&](int x, int y) { return &rgba[(static_cast<size_t>(y) * w + x) * 4]; };
    // Sky above, ground below.
    const uint8_t* sky = pixel(40, 40);
    const uint8_t* ground = pixel(40, 700);
    EXPECT_GT(sky[2], sky[1]);       // blue-ish
    EXPECT_GT(ground[1], ground[0]); // green-ish
    // The title's light letters fill part of the band across the middle.
    int light = 0;
    for (int x = 200; x < 1080; ++x)
        for (int y = 260; y < 340; ++y)
            if (pixel(x, y)[0] > 200 && pixel(x, y)[1] > 200) ++light;
    EXPECT_GT(light, 2000);
}

TEST_F(SplashPlay, SplashOpensTheStartScreenAfterTwoSecondsOnce) {
    int loads = 0;
    int hook = engine::World::get().addHook(engine::FramePhase::SceneLoaded, [&loads] { ++loads; });
    ASSERT_TRUE(engine::Scenes::loadNow("Splash"));
    loads = 0;
    // Just short of 2 s of game time the splash is still up, whatever the player does.
    engine::Input::simulateKeyPress(engine::KeyCode::Escape);
    engine::Input::simulateTouchDown(0, {640, 360});
    engine::World::get().stepFrames(110);
    engine::Input::simulateTouchUp(0);
    engine::World::get().stepFrames(8);
    EXPECT_LT(engine::Time::time(), 2.0);
    EXPECT_EQ(engine::Scenes::activeName(), "Splash");
    EXPECT_EQ(loads, 0);
    engine::World::get().stepFrames(3);
    EXPECT_EQ(engine::Scenes::activeName(), "StartScene");
    EXPECT_EQ(loads, 1);
    engine::World::get().stepSeconds(3.0f);
    EXPECT_EQ(engine::Scenes::activeName(), "StartScene");
    EXPECT_EQ(loads, 1);
    engine::World::get().removeHook(hook);
}

} // namespace
