// The online button's decorations: the order and sides of the running figures, and the camera
// that covering panels switch off while any of them is open.
#include "support/game_setup.h"

#include "online/online_button_animation_scene_controller.h"
#include "online/online_button_camera_controller.h"
#include "online/show_hide_online_button_camera.h"
#include "platform/core/core.h"
#include "platform/core/random.h"
#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::GameObject;
using engine::World;

namespace {

// The tests run the decorations on bare scene objects in steps of 1/60 s, so the length of a
// figure decides at what moment the next one appears. The sequencer copies inactive template
// figures under the button, and the first test reads order and side from the children that come
// after the templates. The second opens and closes covers, which share one static count with the
// camera's controller; the camera object is active while that count is zero.
class OnlineButton : public testing::Test {
protected:
    void SetUp() override {
        testsupport::installGameOnce();
        World::get().reset();
    }
    void TearDown() override { World::get().reset(); }
    static void frames(int n) { World::get().stepFrames(n, 1 / 60.f); }
};

TEST_F(OnlineButton, OpeningFiguresRunTwiceEachThenRandomOnesAlternateSides) {
    // A fixed seed keeps the run repeatable; with a single random figure the pick is the same in
    // any case.
    engine::Random::seed(3);
    GameObject* button = GameObject::create("OnlineButton");
    auto figure = [&](const char* name, float duration, float scaleX) {
        GameObject* go = GameObject::create(name, button);
        go->transform()->setLocalPosition({10, 5, 0});
        go->transform()->setLocalScale({scaleX, 2, 1});
        auto* f = go->addComponent<OnlineButtonAnimationController>();
        f->duration = duration;
        // Templates stay inactive, so a copy has to be switched on by the sequencer, as the end of
        // the test checks.
        go->setActive(false);
        return engine::Ref<OnlineButtonAnimationController>(f);
    };
    auto* sequencer = button->addComponent<OnlineButtonAnimationSceneController>();
    sequencer->StartAnimation = {figure("A", 0.5f, 1), figure("B", 0.5f, -1)};
    sequencer->RandomAnimation = {figure("R", 0.25f, 1)};
    // The three templates come first among the children, so copies start at index 3.
    const int templates = button->childCount();

    // The clones, in the order they came, as "name side".
    auto runs = [&] {
        std::vector<std::string> out;
        for (int i = templates; i < button->childCount(); ++i) {
            GameObject* c = button->child(i);
            out.push_back(c->name().substr(0, 1) + (c->transform()->localScale().x > 0 ? " left" : " right"));
        }
        return out;
    };
    frames(2);
    EXPECT_EQ(runs(), (std::vector<std::string>{"A left"}));
    World::get().stepSeconds(0.5f, 1 / 60.f);
    EXPECT_EQ(runs(), (std::vector<std::string>{"A left", "A right"}));
    // Half-second figures start at 0, 0.5, 1 and 1.5 s, and the random one at 2 s, which these 1.5
    // s just reach. B begins on the left although its template is mirrored, so the side comes from
    // the turn and not from the template.
    World::get().stepSeconds(1.5f, 1 / 60.f);
    EXPECT_EQ(runs(), (std::vector<std::string>{"A left", "A right", "B left", "B right", "R left"}));
    World::get().stepSeconds(0.25f, 1 / 60.f);
    EXPECT_EQ(runs().back(), "R right");
    GameObject* clone = button->child(templates);
    EXPECT_TRUE(clone->activeSelf());
    EXPECT_EQ(clone->transform()->localPosition(), engine::Vec3(10, 5, 0));
    EXPECT_EQ(clone->transform()->localScale().y, 2.0f);
}

TEST_F(OnlineButton, TheButtonCameraShowsOnlyWhileNoCoverIsOpen) {
    GameObject* rig = GameObject::create("ButtonCamera");
    GameObject* cam = GameObject::create("Camera", rig);
    cam->addComponent<engine::Camera>();
    rig->addComponent<OnlineButtonCameraController>();
    GameObject* shop = GameObject::create("Shop");
    shop->addComponent<ShowHideOnlineButtonCamera>();
    EXPECT_FALSE(cam->activeSelf()) << "an open cover";
    GameObject* wheel = GameObject::create("Wheel");
    wheel->addComponent<ShowHideOnlineButtonCamera>();
    shop->setActive(false);
    EXPECT_FALSE(cam->activeSelf()) << "one cover is still open";
    // A cover destroyed while open has to leave the count as a closed one does, or the camera
    // would stay off. The destruction needs a frame to take effect.
    engine::destroy(wheel);
    frames(1);
    EXPECT_TRUE(cam->activeSelf());
    EXPECT_EQ(OnlineButtonCameraController::count, 0);
    shop->setActive(true);
    EXPECT_FALSE(cam->activeSelf());
}

} // namespace
