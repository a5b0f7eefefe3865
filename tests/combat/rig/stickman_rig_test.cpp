// The authored stickman rig: it loads in strict mode, has its 14 bones at their paths with
// bodies, hinges and limb images, is prepared by its rig component, stands frozen while alive,
// falls as a ragdoll on the ground when released, and looks like a white stick figure.
#include "rig_fixture.h"
#include "support/stickman_bones.h"

#include "platform/render/camera.h"
#include "platform/render/render_module.h"

#include <array>
#include <filesystem>
#include <unistd.h>

using namespace engine;
using rigtest::RigTest;

namespace {

// The order of the paths matters here: the tests take index 0 for the pelvis and index 4 for the
// head.
const auto& kBonePaths = testsupport::kStickmanBonePaths;

// The midpoint of two opposite corners is the centre at any rotation. The transform's own position
// would not do, because a limb is drawn from a pivot at its end.
Vec2 worldCentre(GameObject* go) {
    Vec3 c[4];
    go->rectTransform()->getWorldCorners(c);
    Vec3 m = (c[0] + c[2]) * 0.5f;
    return {m.x, m.y};
}

// Each test builds its own figure with spawn(), which also sets `rig`. A test that needs something
// to fall on calls ground() as well.
class StickmanRig : public RigTest {
protected:
    /// The rig below the canvas with its feet at `feet`, prepared as the fighter body does.
    GameObject* spawn(Vec2 feet) {
        Ref<GameObject> tmpl = Resources::load<GameObject>("Stickman/StickmanRig");
        EXPECT_TRUE(tmpl) << "the rig template did not load";
        // gtest's ASSERT macros return without a value and cannot be used in a function that
        // returns one. So the failure is recorded here and the null result makes the calling test
        // stop at its own ASSERT.
        if (!tmpl) return nullptr;
        GameObject* go = instantiate(tmpl.get(), canvas, false);
        go->transform()->setPosition({feet.x, feet.y, 0});
        rig = go->findChild("Stickman")->getComponent<StickmanStartGenerator>();
        EXPECT_NE(rig, nullptr);
        rig->enableJoints(false);
        rig->beStatic(true);
        return go;
    }
    GameObject* ground(float top) {
        GameObject* g = rectObject("Ground", canvas, {0, 0}, {1200, 40});
        // The position is the centre of a box 40 high, so 20 below `top` puts its upper face
        // exactly at `top`: ground(200) has its centre at 180.
        g->transform()->setPosition({640, top - 20, 0});
        g->addComponent<BoxCollider2D>()->setSize({1200, 40});
        return g;
    }
    // Not owned: it belongs to the spawned figure and is valid only as long as that figure lives.
    StickmanStartGenerator* rig = nullptr;
};

} // namespace

// Walks the bones one by one for body, image, collider and hinge, then checks what the component
// gathered over the whole figure: aspects, children, ignored pairs and overall size.
TEST_F(StickmanRig, TemplateHoldsTheFourteenBonesReadyForTheGame) {
    GameObject* root = spawn({640, 200});
    ASSERT_NE(root, nullptr);
    int hinges = 0;
    for (const char* path : kBonePaths) {
        SCOPED_TRACE(path);
        GameObject* bone = root->findChild(path);
        ASSERT_NE(bone, nullptr);
        EXPECT_NE(bone->getComponent<Rigidbody2D>(), nullptr);
        GameObject* limb = bone->findChild("TTTTTTTT");
        ASSERT_NE(limb, nullptr);
        auto* image = limb->getComponent<Image>();
        ASSERT_NE(image, nullptr);
        ASSERT_TRUE(image->sprite);
        bool head = bone->name() == "Head_HHH";
        EXPECT_EQ(image->sprite->name(), head ? "stickround" : "stick");
        EXPECT_EQ(image->color, Color::white());
        // Exactly one collider on each limb: the head keeps its authored circle, and the others
        // have the capsule that was fitted to them.
        EXPECT_EQ(limb->getComponents<Collider2D>().size(), 1u);
        if (head) {
            EXPECT_NE(limb->getComponent<CircleCollider2D>(), nullptr);
        } else {
            auto* capsule = limb->getComponent<CapsuleCollider2D>();
            ASSERT_NE(capsule, nullptr);
            Vec2 size = limb->rectTransform()->rect().size();
            // The round ends take half the thickness each, so adding one thickness leaves a
            // straight part as long as the limb. A limb of 40 by 10 would get a capsule of 50 by
            // 10.
            EXPECT_NEAR(capsule->size().x, size.x + size.y, 1e-3f);
            EXPECT_NEAR(capsule->size().y, size.y, 1e-3f);
        }
        auto* hinge = bone->getComponent<HingeJoint2D>();
        if (bone->name() == "Pelvis_BBB") {
            // The pelvis is the root of the joint tree and has nothing to hang from, which leaves
            // 13 hinges for 14 bones.
            EXPECT_EQ(hinge, nullptr);
            continue;
        }
        ASSERT_NE(hinge, nullptr);
        ++hinges;
        EXPECT_TRUE(hinge->useLimits());
        EXPECT_LT(hinge->limits().min, hinge->limits().max);
        // The bounds also catch a limb angle that was not brought into the signed range before the
        // shift: a stored 340 added to a limit of 40 would give 380.
        EXPECT_GE(hinge->limits().min, -150.0f);
        EXPECT_LE(hinge->limits().max, 150.0f);
        // Hinged to the parent bone: the body on the nearest bone above the limb it hangs from.
        ASSERT_NE(hinge->connectedBody(), nullptr);
        EXPECT_EQ(hinge->connectedBody()->gameObject(), bone->parent()->parent());
    }
    EXPECT_EQ(hinges, 13);
    EXPECT_EQ(rig->aspects.at("normal").size(), 13u);
    EXPECT_EQ(StickmanStartGenerator::getAllChildByName(
                  [&] {
                      // childs holds Refs while the search takes plain pointers, so they are
                      // unpacked into a temporary list first.
                      std::vector<GameObject*> v;
                      for (auto& c : rig->childs) v.push_back(c.get());
                      return v;
                  }(),
                  "Hand_HHHAND", true)
                  .size(),
              1u);

    // Every limb ignores every other limb of the fighter.
    ASSERT_EQ(rig->colliders.size(), 14u);
    // Starting j after i visits each pair once and never a collider with itself: 14 * 13 / 2 = 91
    // pairs.
    for (size_t i = 0; i < rig->colliders.size(); ++i)
        for (size_t j = i + 1; j < rig->colliders.size(); ++j)
            EXPECT_TRUE(Physics2D::getIgnoreCollision(*rig->colliders[i], *rig->colliders[j])) << i << "," << j;

    // About 180 units tall from the feet, head on top, standing on the root's origin.
    float top = -1e9f, bottom = 1e9f;
    for (auto& c : rig->colliders) {
        Vec3 corners[4];
        // Limbs are turned, so any of the four corners can be the highest or the lowest one.
        c->gameObject()->rectTransform()->getWorldCorners(corners);
        for (Vec3& p : corners) {
            top = std::max(top, p.y);
            bottom = std::min(bottom, p.y);
        }
    }
    EXPECT_NEAR(top - bottom, 180.0f, 8.0f);
    EXPECT_NEAR(bottom, 200.0f, 3.0f);
    // With the feet at 200 and about 180 units of height, a head centre above 350 lies in the top
    // sixth of the figure.
    Vec2 head = worldCentre(root->findChild(kBonePaths[4])->findChild("TTTTTTTT"));
    EXPECT_NEAR(head.x, 640.0f, 1.0f);
    EXPECT_GT(head.y, 200.0f + 150.0f);
}

// Two seconds frozen, then two seconds released. The ground's top and the feet share the height
// 200, so the fall comes from the body folding, not from a drop.
TEST_F(StickmanRig, StandsFrozenWhileAliveAndFallsAsARagdollWhenReleased) {
    ground(200);
    GameObject* root = spawn({640, 200});
    ASSERT_NE(root, nullptr);
    GameObject* pelvis = root->findChild(kBonePaths[0]);
    for (const char* path : kBonePaths) {
        auto* body = root->findChild(path)->getComponent<Rigidbody2D>();
        EXPECT_EQ(body->bodyType(), RigidbodyType2D::Static);
        EXPECT_EQ(body->constraints(), RigidbodyConstraints2D::FreezeAll);
        // Looked up by the base type, so a joint of any kind would have to be off. The pelvis has
        // none and is passed over.
        if (auto* j = root->findChild(path)->getComponent<Joint2D>()) {
            EXPECT_FALSE(j->enabled());
        }
    }
    Vec3 standing = pelvis->transform()->position();
    frames(120);
    EXPECT_NEAR(glm::length(pelvis->transform()->position() - standing), 0.0f, 1e-3f);

    // The ragdoll death's switches, in its order.
    rig->beStatic(false);
    rig->enableJoints(true);
    // Runs last, on bodies that are already dynamic and joints that are already on. It replaces
    // every hinge, so the checks below fetch the hinges anew after the frames.
    rig->resetHingeJoint2D();
    frames(120); // 2 s
    float pelvisY = pelvis->transform()->position().y;
    EXPECT_LT(pelvisY, standing.y - 20.0f) << "the body folded down";
    EXPECT_GT(pelvisY, 200.0f) << "and lies on the ground, not through it";

    // Joints hold: every bone still sits where its parent's limb ends, within a few units.
    for (const char* path : kBonePaths) {
        SCOPED_TRACE(path);
        GameObject* bone = root->findChild(path);
        // Looser than the pelvis check: a bone's origin may sit up to 10 units below the ground's
        // top.
        EXPECT_GT(bone->transform()->position().y, 190.0f);
        auto* hinge = bone->getComponent<HingeJoint2D>();
        if (!hinge) continue;
        EXPECT_TRUE(hinge->inWorld());
        Rigidbody2D* parent = hinge->connectedBody();
        // Each anchor is local to its own body, so both are taken to world space before they are
        // compared. A perfectly held joint gives a distance of 0.
        Vec3 o = bone->transform()->transformPoint({hinge->anchor().x, hinge->anchor().y, 0});
        Vec2 own(o.x, o.y);
        Vec3 p = parent->transform()->transformPoint({hinge->connectedAnchor().x, hinge->connectedAnchor().y, 0});
        EXPECT_LT(glm::length(own - Vec2(p.x, p.y)), 3.0f);
    }
}

TEST_F(StickmanRig, ScreenshotShowsAWhiteStickFigure) {
    GameObject* cam = GameObject::create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform()->setPosition({0, 0, -10});
    // A black background leaves the figure as the only source of bright pixels, which the two
    // colour checks below depend on.
    cam->addComponent<Camera>()->backgroundColor = Color::black();
    // The process id keeps test processes that run at the same time out of each other's directory.
    auto dir = std::filesystem::temp_directory_path() / ("vc-rig-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);

    GameObject* root = spawn({640, 250});
    ASSERT_NE(root, nullptr);
    frames(1);
    auto file = dir / "stickman.png";
    ASSERT_TRUE(render::saveScreenshot(file));
    EXPECT_GT(std::filesystem::file_size(file), 100u);
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(render::readPixels(px, w, h));
    ASSERT_EQ(w, 1280);
    ASSERT_EQ(h, 720);
    auto at = [&](Vec2 p) {
        // World y grows upwards while the rows start at the top, so y = 262 is row 720 - 1 - 262 =
        // 457. Each pixel takes four bytes, of which the fourth is ignored. The point must lie
        // inside the image, since nothing checks it.
        const uint8_t* c = &px[(static_cast<size_t>(h - 1 - int(p.y)) * w + int(p.x)) * 4];
        return std::array<int, 3>{c[0], c[1], c[2]};
    };
    auto white = [&](Vec2 p) {
        auto c = at(p);
        // The gap between 240 and 10 leaves blended edge pixels counting as neither white nor
        // black.
        return c[0] > 240 && c[1] > 240 && c[2] > 240;
    };
    auto black = [&](Vec2 p) {
        auto c = at(p);
        return c[0] < 10 && c[1] < 10 && c[2] < 10;
    };
    // The middle of every limb and of the head is white.
    for (const char* path : kBonePaths) {
        SCOPED_TRACE(path);
        Vec2 centre = worldCentre(root->findChild(path)->findChild("TTTTTTTT"));
        EXPECT_TRUE(white(centre)) << centre.x << "," << centre.y;
    }
    // Between the legs, beside the body and above the head it is dark.
    EXPECT_TRUE(black({640, 262}));
    EXPECT_TRUE(black({600, 380}));
    EXPECT_TRUE(black({690, 380}));
    // The feet are at 250 and the figure is about 180 tall, so it ends near 430, and this point
    // lies some 10 units above the head.
    EXPECT_TRUE(black({640, 440}));
    std::filesystem::remove_all(dir);
}
