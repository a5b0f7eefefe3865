// Field objects: the teleport set and its container's glide and jump, the joints a container lets
// go of, the banner-following wall, the overlap probe and the stop-time register.
#include "combat/field/distance_test.h"
#include "combat/field/gameplay_wall_controller.h"
#include "combat/field/stop_time_register.h"
#include "combat/field/tele_station.h"
#include "combat/field/teleport_container.h"
#include "combat/field/teleport_controller.h"
#include "foundation/layout/rect_transform_resize_by_ads.h"
#include "support/game_setup.h"

#include "platform/core/core.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/hinge_joint_2d.h"
#include "platform/physics/rigidbody_2d.h"

#include <gtest/gtest.h>

using engine::GameObject;
using engine::Vec3;
using engine::World;

namespace {

class FieldObjects : public testing::Test {
protected:
    void SetUp() override {
        testsupport::installGameOnce();
        World::get().reset();
        engine::Time::setTimeScale(1.0f);
    }
    // The register's list and the time scale are static and outlive the world. The last test
    // leaves an entry in the list and time at 0, so without this a following test would start with
    // time stopped.
    void TearDown() override {
        StopTimeRegister::instances.clear();
        engine::Time::setTimeScale(1.0f);
        World::get().reset();
    }
    static void frames(int n) { World::get().stepFrames(n, 1 / 60.f); }
    static GameObject* at(const char* name, Vec3 p, GameObject* parent = nullptr) {
        GameObject* go = parent ? GameObject::create(name, parent) : GameObject::create(name);
        // Set after parenting and in world units, so p means the same place whether or not a
        // parent is given.
        go->transform()->setPosition(p);
        return go;
    }
};

TEST_F(FieldObjects, ATeleportSetMakesOneStationPerChildPointingBack) {
    GameObject* set = GameObject::create("Teleport");
    // The children exist before the controller is added, since the stations are made from them.
    for (const char* n : {"A", "B", "C"}) GameObject::create(n, set);
    auto* teleport = set->addComponent<TeleportController>();
    frames(1);
    // An assertion rather than an expectation, because the loop below indexes the list.
    ASSERT_EQ(teleport->stations.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        TeleStation* s = teleport->stations[static_cast<size_t>(i)].get();
        ASSERT_NE(s, nullptr);
        // Station i sits on child i, so the order of the children fixes the order of the stations.
        // The container test relies on this when it takes station 0 as the start.
        EXPECT_EQ(s->gameObject(), set->child(i));
        EXPECT_EQ(s->teleport.get(), teleport);
    }
}

TEST_F(FieldObjects, AContainerGlidesToItsStationAtItsSpeedAndThenJumpsToTheOther) {
    GameObject* set = GameObject::create("Teleport");
    at("From", {100, 0, 0}, set);
    at("To", {-300, 50, 0}, set);
    auto* teleport = set->addComponent<TeleportController>();
    frames(1);

    struct Case {
        float startX;
        int framesToArrive; // frames until the container stands at `to`
    };
    // 60 units a second at 60 frames a second: one unit per frame; 0.005 away arrives at once.
    for (const Case& c : {Case{100.005f, 1}, Case{103.0f, 4}}) {
        SCOPED_TRACE(c.startX);
        GameObject* box = at("Box", {c.startX, 0, 0});
        auto* container = box->addComponent<TeleportContainer>();
        // The fields are filled in before the next frame runs, so the container's first update
        // already sees both stations and the speed.
        container->from = teleport->stations[0];
        container->to = teleport->stations[1];
        container->fromSpeed = 60.0f;
        // From 103 the box stands at 102, 101 and 100 after three frames and is still gliding; the
        // fourth frame finds it at the station and makes the jump. From 100.005 the loop body does
        // not run, and the very first frame jumps.
        for (int f = 1; f < c.framesToArrive; ++f) {
            frames(1);
            EXPECT_TRUE(container->moveFrom);
            EXPECT_NEAR(box->transform()->position().x, c.startX - f, 1e-3f) << "frame " << f;
        }
        frames(1);
        EXPECT_FALSE(container->moveFrom);
        EXPECT_EQ(box->transform()->position(), Vec3(-300, 50, 0));
        frames(3);
        EXPECT_EQ(box->transform()->position(), Vec3(-300, 50, 0)) << "it stays at the second station";
        // The extra frame lets the removal finish before the next case makes its own box.
        engine::destroy(box);
        frames(1);
    }
}

TEST_F(FieldObjects, AContainerKeepsOneContainerAndOnlyTheJointsInsideItsHierarchy) {
    GameObject* anchor = at("Anchor", {0, 0, 0});
    anchor->addComponent<engine::Rigidbody2D>()->setBodyType(engine::RigidbodyType2D::Static);
    GameObject* box = at("Box", {0, 0, 0});
    box->addComponent<engine::Rigidbody2D>();
    GameObject* part = at("Part", {10, 0, 0}, box);
    part->addComponent<engine::Rigidbody2D>();
    // Three joints cover the three cases: this one links two bodies inside the box's hierarchy,
    // the next ties the box to the anchor outside it, and the last has no connected body. Only the
    // tie to the anchor has to go.
    auto* inner = part->addComponent<engine::HingeJoint2D>();
    inner->setConnectedBody(box->getComponent<engine::Rigidbody2D>());
    auto* outer = box->addComponent<engine::HingeJoint2D>();
    outer->setConnectedBody(anchor->getComponent<engine::Rigidbody2D>());
    auto* toWorld = box->addComponent<engine::HingeJoint2D>(); // no connected body

    box->addComponent<TeleportContainer>();
    auto* kept = box->addComponent<TeleportContainer>();
    // Gives the removal of the replaced container and of the dropped joint a frame to complete.
    frames(1);
    EXPECT_EQ(box->getComponents<TeleportContainer>(), std::vector<TeleportContainer*>{kept})
        << "a new container replaces the one before";
    auto joints = box->getComponentsInChildren<engine::Joint2D>(true);
    // The box's own joint is listed before that of its child, so the expected order is toWorld,
    // then inner.
    EXPECT_EQ(joints, (std::vector<engine::Joint2D*>{toWorld, inner}));
    (void)outer;
}

TEST_F(FieldObjects, TheWallFollowsTheBannerAreaItSitsIn) {
    GameObject* area = GameObject::create("Area", true);
    auto* banner = area->addComponent<RectTransformResizeByAds>();
    GameObject* wall = GameObject::create("Wall", area, true);
    engine::RectTransform* rt = wall->rectTransform();
    rt->setAnchorMin({0, 0});
    rt->setAnchorMax({1, 1});
    // The two authored offsets differ in fate: the -12 must survive every change, while the -7 is
    // replaced by 0 or by the banner offset.
    rt->setOffsetMax({-12, -7});
    wall->addComponent<GameplayWallController>();
    GameObject* loose = GameObject::create("LooseWall", true);
    // This wall has no banner area above it, and its odd offsets would reveal any write.
    loose->rectTransform()->setOffsetMax({5, 9});
    loose->addComponent<GameplayWallController>();
    frames(1);
    EXPECT_EQ(rt->offsetMax(), engine::Vec2(-12, 0));
    // No frame passes between the call and the check, so the wall has to be told at once rather
    // than notice the change in an update.
    banner->ShowAds();
    EXPECT_EQ(rt->offsetMax(), engine::Vec2(-12, GameplayWallController::kBannerOffset));
    banner->NonAds();
    EXPECT_EQ(rt->offsetMax(), engine::Vec2(-12, 0));
    EXPECT_EQ(loose->rectTransform()->offsetMax(), engine::Vec2(5, 9)) << "no banner area: authored layout";
}

TEST_F(FieldObjects, TheProbeLogsWhatItPenetratesAndMovesOut) {
    GameObject* probe = at("Probe", {0, 0, 0});
    // Boxes 20 wide at 0 and 15 span -10 to 10 and 5 to 25. They overlap by 5, so the probe has to
    // move to x = -5.
    probe->addComponent<engine::BoxCollider2D>()->setSize({20, 20});
    GameObject* wall = at("Wall", {15, 0, 0});
    wall->addComponent<engine::BoxCollider2D>()->setSize({20, 20});
    GameObject* far = at("Far", {300, 0, 0});
    far->addComponent<engine::BoxCollider2D>()->setSize({20, 20});
    probe->addComponent<DistanceTest>();
    {
        // The inner scope ends this capture before the next one starts, so the two logs do not
        // mix.
        engine::LogCapture log;
        frames(1);
        EXPECT_TRUE(log.contains(engine::LogLevel::Info, "_Wall"));
        EXPECT_FALSE(log.contains("_Far"));
    }
    EXPECT_NEAR(probe->transform()->position().x, -5, 1e-3f);
    frames(2);
    EXPECT_NEAR(probe->transform()->position().x, -5, 1e-2f) << "out of the wall it stays";

    engine::destroy(wall);
    // Completes the wall's removal before the capture below begins, so the frame logged there has
    // no contact in it.
    frames(1);
    engine::LogCapture log;
    frames(1);
    // Stops the test on an empty log, as calling back() on an empty list is undefined.
    ASSERT_FALSE(log.entries().empty());
    EXPECT_EQ(log.entries().back().message, "") << "touching nothing logs an empty text";
}

TEST_F(FieldObjects, TheStopTimeRegisterStopsTimeWhileItHoldsAnEntry) {
    GameObject* go = GameObject::create("Stop");
    // Having the component on an object is not enough to stop time, which the first check shows.
    // What counts is an entry in the static list, added by hand below.
    auto* reg = go->addComponent<StopTimeRegister>();
    StopTimeRegister::UpdateTimeScale();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    StopTimeRegister::instances.emplace_back(reg);
    StopTimeRegister::UpdateTimeScale();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

} // namespace
