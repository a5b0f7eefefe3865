// Run-wide statics registered with StaticResets are cleared by every World reset, after the
// scene's objects are gone (a component that writes a static while it is destroyed must not
// leave it behind).
#include "platform/core/core.h"
#include "platform/core/static_resets.h"

#include <gtest/gtest.h>

namespace {

int gWrittenByDestroy = 0;
int gResets = 0;

[[maybe_unused]] const bool resetsWithWorld = engine::StaticResets::add([] {
    gWrittenByDestroy = 0;
    ++gResets;
});

class WritesOnDestroy : public engine::Component {
public:
    void onDestroy() override { gWrittenByDestroy = 7; }
};

TEST(StaticResetsTest, EveryWorldResetRunsTheResetsAfterTheSceneIsTornDown) {
    engine::World::get().reset();
    const int before = gResets;
    engine::GameObject::create("Writer")->addComponent<WritesOnDestroy>();
    engine::World::get().stepFrames(1);
    engine::World::get().reset();
    EXPECT_EQ(gResets, before + 1);
    EXPECT_EQ(gWrittenByDestroy, 0) << "the reset ran before the scene's objects were destroyed";
    engine::World::get().reset();
    EXPECT_EQ(gResets, before + 2);
}

} // namespace
