// The authored fighter "StickmanArcher" (and its player form): the rig's 14 bones below the
// body, the body's clips, the health bar, the two bow looks with their spawn points, and the
// bow pose: at every aim the spawn point points where the shot will go, and the draw hand
// holds the string.
#include "support/stickman_bones.h"
#include "templates_fixture.h"

#include "combat/body/stickman_archer_controller.h"
#include "combat/rig/stickman_start_generator.h"
#include "combat/root/health_controller.h"
#include "combat/root/stickman_archer_character.h"
#include "combat/spawn/weapon_generator.h"
#include "combat/templates/weapon_identifier.h"
#include "combat/templates/weapon_register.h"
#include "platform/anim/animation.h"
#include "platform/physics/hinge_joint_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/camera.h"
#include "platform/render/render_module.h"
#include "platform/ui/image.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>

using namespace engine;
using namespace templatetest;

namespace {

// These tests check the archer in three ways: the spawned tree against the expected structure, the
// bow pose numerically over a range of aims, and the drawn picture by sampling pixels. Most of
// them find bones through the shared path table, so its order matters: entry 2 serves as the
// shoulder, 4 as the head, 7 as the draw hand and 9 as the bow hand. The pose tests set the bowing
// and pulling amounts through the fixture, then read world angles and rectangle corners straight
// away without running a frame in between.
const auto& kBonePaths = testsupport::kStickmanBonePaths;
const char* const kBowHand = kBonePaths[9];
const char* const kDrawHand = kBonePaths[7];

Vec2 toVec2(Vec3 v) { return {v.x, v.y}; }

// Visits the parent before its children and does not look at the active state, so hidden branches
// such as the super bow are covered too.
void forEachObject(GameObject* go, const std::function<void(GameObject*)>& fn) {
    fn(go);
    for (int i = 0; i < go->childCount(); ++i) forEachObject(go->child(i), fn);
}

class FighterTemplate : public TemplateTest {};

} // namespace

TEST_F(FighterTemplate, TreeHoldsTheRigTheBodyTheHealthBarAndTheBowLooks) {
    GameObject* root = spawn("StickmanArcher");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "StickmanArcher(Clone)");
    auto* character = root->getComponent<StickmanArcherCharacter>();
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(field(character, "x2DamageName"), nlohmann::json::array({"Head_HHH"}));
    EXPECT_NEAR(field(character, "destroyDelay").get<float>(), 3.0f, 1.0f);

    // Every bone at its path, with its limb image, a body, and a hinge on all but the pelvis.
    for (const char* path : kBonePaths) {
        SCOPED_TRACE(path);
        GameObject* bone = root->findChild(path);
        ASSERT_NE(bone, nullptr);
        EXPECT_NE(bone->findChild("TTTTTTTT"), nullptr);
        EXPECT_NE(bone->getComponent<Rigidbody2D>(), nullptr);
        // An equality and not two separate checks: the pelvis must have no hinge, and every other
        // bone must have one.
        EXPECT_EQ(bone->getComponent<HingeJoint2D>() == nullptr, bone->name() == "Pelvis_BBB");
    }
    // The headshot rule names the head bone: the head's collider sits on its limb child.
    GameObject* headLimb = root->findChild(std::string(kBonePaths[4]) + "/TTTTTTTT");
    ASSERT_NE(headLimb, nullptr);
    EXPECT_NE(headLimb->getComponent<Collider2D>(), nullptr);
    EXPECT_EQ(headLimb->parent()->name(), "Head_HHH");

    // The body: rig, controller and the eight clips under their state names.
    GameObject* body = root->findChild("Stickman");
    ASSERT_NE(body, nullptr);
    EXPECT_NE(body->getComponent<StickmanStartGenerator>(), nullptr);
    auto* archer = body->getComponent<StickmanArcherController>();
    ASSERT_NE(archer, nullptr);
    EXPECT_NEAR(field(archer, "arrowLoadingTime").get<float>(), 0.3f, 0.15f);
    EXPECT_FLOAT_EQ(field(archer, "delayShot").get<float>(), 1.0f);
    EXPECT_NEAR(field(archer, "destroyDelay").get<float>(), 3.0f, 1.0f);
    auto* anim = body->getComponent<Animation>();
    ASSERT_NE(anim, nullptr);
    for (const char* clip : kClips) {
        SCOPED_TRACE(clip);
        AnimationState* s = anim->state(clip);
        ASSERT_NE(s, nullptr);
        EXPECT_GT(s->length(), 0.0f);
    }
    // The loop above proves that the expected clips exist; this count catches an extra one.
    EXPECT_EQ(anim->clipCount(), 8);
    ASSERT_TRUE(anim->clip);
    EXPECT_EQ(anim->clip->name(), "Idle");
    EXPECT_NEAR(anim->state("Shot")->length(), 0.3f, 0.1f);
    EXPECT_NEAR(anim->state("beHit")->length(), 0.3f, 0.1f);

    // The health bar above the head; its fill "Top" is pinned on its left edge.
    GameObject* health = root->findChild("Health");
    ASSERT_NE(health, nullptr);
    EXPECT_GT(health->siblingIndex(), root->findChild("Stickman")->siblingIndex())
        << "the bar is drawn under the body (a raised bow or the head hides it)";
    auto* hc = health->getComponent<HealthController>();
    ASSERT_NE(hc, nullptr);
    EXPECT_FLOAT_EQ(field(hc, "maximumHealth").get<float>(), 100.0f);
    GameObject* top = health->findChild("Top");
    ASSERT_NE(top, nullptr);
    EXPECT_FLOAT_EQ(top->rectTransform()->pivot().x, 0.0f);
    ASSERT_NE(top->getComponent<Image>(), nullptr);
    Color fill = top->getComponent<Image>()->color;
    EXPECT_GT(fill.r, 0.8f);
    EXPECT_LT(fill.g, 0.4f);
    Vec3 bar[4], head[4];
    health->rectTransform()->getWorldCorners(bar);
    headLimb->rectTransform()->getWorldCorners(head);
    // The head can be tilted, so no single corner is sure to be its highest; the bar's lower edge
    // has to clear all four.
    EXPECT_GT(bar[0].y, std::max({head[0].y, head[1].y, head[2].y, head[3].y}));

    // Two looks in the bow hand, one weapon part holding them; normal shown, super hidden.
    GameObject* hand = root->findChild(kBowHand);
    // The super look is inactive, so the search must include inactive children or it would find
    // one look instead of two.
    auto looks = body->getComponentsInChildren<WeaponIdentifier>(true);
    ASSERT_EQ(looks.size(), 2u);
    auto registers = body->getComponentsInChildren<WeaponRegister>(true);
    ASSERT_EQ(registers.size(), 1u);
    EXPECT_EQ(field(registers[0], "Identity"), 0);
    EXPECT_EQ(registers[0]->gameObject()->parent(), hand);
    // The order counts here: looks and spawn points are matched by index, normal look first and
    // offsets from -6 to 6. Together they make the four spawn points that the bowing test expects.
    struct Look {
        int identifier;
        std::vector<float> offsets;
    } want[] = {{0, {0}}, {1, {-6, 0, 6}}};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        WeaponIdentifier* look = looks[i];
        EXPECT_EQ(field(look, "identifier"), want[i].identifier);
        EXPECT_EQ(look->gameObject()->activeSelf(), want[i].identifier == 0);
        EXPECT_TRUE(look->gameObject()->isChildOf(hand));
        auto points = look->gameObject()->getComponentsInChildren<WeaponGenerator>(true);
        ASSERT_EQ(points.size(), want[i].offsets.size());
        for (size_t k = 0; k < points.size(); ++k) {
            EXPECT_FLOAT_EQ(points[k]->angleOffset, want[i].offsets[k]);
            ASSERT_TRUE(points[k]->arrowPrefab);
            EXPECT_EQ(points[k]->arrowPrefab->gameObject()->name(), "Arrow");
        }
    }

    // On the fighter's layer throughout, and no image catches a touch.
    int images = 0;
    forEachObject(root, [&](GameObject* go) {
        EXPECT_EQ(go->layer(), 5) << go->name();
        for (Image* img : go->getComponents<Image>()) {
            ++images;
            EXPECT_FALSE(img->raycastTarget) << go->name();
        }
    });
    // Keeps the raycast check from passing merely because few or no images were found.
    EXPECT_GT(images, 30);
}

TEST_F(FighterTemplate, PlayerFormIsTheSameFighterUnderItsOwnName) {
    GameObject* bare = spawn("StickmanArcher");
    GameObject* player = spawn("StickmanArcher_M");
    ASSERT_TRUE(bare && player);
    EXPECT_EQ(player->name(), "StickmanArcher_M(Clone)");
    for (const char* path : kBonePaths) EXPECT_NE(player->findChild(path), nullptr) << path;
    EXPECT_EQ(player->getComponentsInChildren<WeaponGenerator>(true).size(),
              bare->getComponentsInChildren<WeaponGenerator>(true).size());
    EXPECT_NE(player->getComponent<StickmanArcherCharacter>(), nullptr);
}

TEST_F(FighterTemplate, BowingPointsTheSpawnPointsAlongTheShotAngle) {
    GameObject* root = spawn("StickmanArcher");
    ASSERT_NE(root, nullptr);
    frames(1);
    GameObject* body = root->findChild("Stickman");
    auto* anim = body->getComponent<Animation>();
    ASSERT_NE(anim, nullptr);
    GameObject* hand = root->findChild(kBowHand);
    // The order is relied on below: the first point belongs to the normal bow and has offset 0, so
    // it stands for the nocked arrow.
    auto points = hand->getComponentsInChildren<WeaponGenerator>(true);
    ASSERT_EQ(points.size(), 4u);

    struct Case {
        float bowing;
        float pulling;
        float facing; // body x scale
    } cases[] = {{0, 0, 1}, {0.5f, 0, 1}, {1, 0, 1}, {0, 1, 1}, {0.5f, 0.5f, 1}, {1, 1, 1}, {0, 0.5f, -1}, {1, 1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "bowing " << c.bowing << " pulling " << c.pulling << " facing " << c.facing);
        // The scale read here may already be negative from the case before. Without the abs, the
        // second left-facing case would compute -1 * -1 = 1 and turn the fighter to the right
        // again.
        Vec3 scale = body->transform()->localScale();
        body->transform()->setLocalScale({c.facing * std::abs(scale.x), scale.y, scale.z});
        pose(anim, c.bowing, c.pulling);
        // Bowing runs linearly from -50.1 to 49.9 degrees, so 0 aims at -50.1, 0.5 at -0.1 and 1
        // at 49.9. Facing left mirrors the angle about the vertical: 49.9 becomes 180 - 49.9 =
        // 130.1.
        float aim = -50.1f + (49.9f - -50.1f) * c.bowing;
        if (c.facing < 0) aim = 180.0f - aim;
        for (WeaponGenerator* p : points) {
            // Mirroring also reverses the spread. An arrow at 49.9 + 6 = 55.9 mirrors to 124.1,
            // which is 130.1 - 6.
            float offset = c.facing < 0 ? -p->angleOffset : p->angleOffset;
            // Expected angles can pass 180, as with bowing 0 facing left, which gives 230.1, so
            // the difference goes through angleDiff instead of a plain subtraction.
            EXPECT_NEAR(angleDiff(worldAngle(p->gameObject()), aim + offset), 0.0f, 2.0f) << p->gameObject()->name();
        }
        // The draw hand holds the string: the nocked arrow's tail (its rectangle's back edge
        // centre) lies at the end of the draw forearm.
        RectTransform* arrow = points[0]->gameObject()->rectTransform();
        Vec3 corners[4];
        arrow->getWorldCorners(corners);
        // Corners 0 and 1 are the ends of the arrow's own left edge, so their midpoint stays at
        // the tail however the arrow is turned or mirrored.
        Vec2 nock = toVec2((corners[0] + corners[1]) * 0.5f);
        GameObject* drawHand = root->findChild(kDrawHand);
        // The point lies 29 units along the forearm's own x axis; transformPoint carries it
        // through the bone's rotation and the body's mirroring.
        Vec2 fingers = toVec2(drawHand->transform()->transformPoint({29, 0, 0}));
        // With no pull the hand need not be on the string, so those cases skip the distance check.
        if (c.pulling > 0) {
            EXPECT_LT(glm::length(fingers - nock), 4.0f) << fingers.x << "," << fingers.y;
        }
        // The arrow leaves in front of the fighter's shoulders, on the side it faces.
        Vec2 shoulder = toVec2(root->findChild(kBonePaths[2])->transform()->position());
        Vec2 centre = toVec2((corners[0] + corners[2]) * 0.5f);
        // Multiplying by the facing makes forwards positive on both sides: 30 units to the left
        // while facing left gives -30 * -1 = 30.
        EXPECT_GT((centre.x - shoulder.x) * c.facing, 5.0f);
    }

    // Drawing moves the nocked arrow back towards the fighter along its aim.
    body->transform()->setLocalScale({1, 1, 1});
    auto centreOf = [&](float pulling) {
        // Bowing 0.5 aims at -0.1 degrees, practically level, so the draw can be measured on x
        // alone.
        pose(anim, 0.5f, pulling);
        Vec3 c[4];
        points[0]->gameObject()->rectTransform()->getWorldCorners(c);
        return toVec2((c[0] + c[2]) * 0.5f);
    };
    Vec2 relaxed = centreOf(0), drawn = centreOf(1);
    EXPECT_GT(relaxed.x - drawn.x, 20.0f);
}

TEST_F(FighterTemplate, IdleAfterAPoseBringsTheArmsBackToRest) {
    GameObject* root = spawn("StickmanArcher");
    ASSERT_NE(root, nullptr);
    GameObject* body = root->findChild("Stickman");
    auto* anim = body->getComponent<Animation>();
    GameObject* wrist = root->findChild(kBowHand);
    GameObject* point = wrist->getComponentsInChildren<WeaponGenerator>(true)[0]->gameObject();
    // The rest values are taken before any frame or pose has moved the arms.
    float restWrist = worldAngle(wrist);
    Vec3 restPoint = point->transform()->localPosition();
    frames(1);

    pose(anim, 1, 1);
    // Makes sure the pose really moved the wrist; otherwise the return to rest below would prove
    // nothing.
    EXPECT_GT(std::abs(angleDiff(worldAngle(wrist), restWrist)), 30.0f);
    // What the body does on idle(): the pose clips stop, Idle plays from 0 at its weight.
    anim->stop("Bowing");
    anim->stop("Pulling");
    // Even at a weight of 0.1 Idle has to bring the wrist back within a degree, so nothing of the
    // stopped pose may remain in the result.
    anim->state("Idle")->weight = 0.1f;
    anim->rewind("Idle");
    anim->play("Idle");
    // Applies Idle at its start without running a frame, so the checks do not see later motion of
    // the clip.
    anim->sample();
    EXPECT_NEAR(angleDiff(worldAngle(wrist), restWrist), 0.0f, 1.0f);
    // The spawn point is checked as well as the wrist, because drawing shifts it along the aim.
    EXPECT_NEAR(glm::length(point->transform()->localPosition() - restPoint), 0.0f, 0.5f);
}

TEST_F(FighterTemplate, ScreenshotShowsTheArcherTheTintedBowAndTheRedBar) {
    GameObject* cam = GameObject::create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform()->setPosition({0, 0, -10});
    cam->addComponent<Camera>()->backgroundColor = Color::black();
    GameObject* root = spawn("StickmanArcher", {640, 250});
    ASSERT_NE(root, nullptr);
    GameObject* body = root->findChild("Stickman");
    frames(1);
    pose(body->getComponent<Animation>(), 0.6f, 1.0f);
    // Drawn directly after posing, with no frame in between that could let the animation move the
    // arms away from the pose.
    render::drawNow();
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(render::readPixels(px, w, h));
    // Saving the picture is optional and happens only when the variable is set; the checks below
    // use the pixels already in memory.
    if (const char* keep = std::getenv("VC_SCREENSHOT_DIR"))
        render::saveScreenshot(std::filesystem::path(keep) / "archer.png");
    auto at = [&](Vec2 p) {
        // Rows are stored from the top while world y grows upwards, so y is flipped: at a height
        // of 720, y 250 reads row 469. Each pixel takes four bytes and one world unit counts as
        // one pixel. There is no range check, so the point must lie inside the picture.
        const uint8_t* c = &px[(static_cast<size_t>(h - 1 - int(p.y)) * w + int(p.x)) * 4];
        return Color{c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, 1};
    };
    auto centre = [&](const char* path) {
        GameObject* go = root->findChild(path);
        EXPECT_NE(go, nullptr) << path;
        Vec3 c[4];
        go->rectTransform()->getWorldCorners(c);
        return toVec2((c[0] + c[2]) * 0.5f);
    };
    Color fill = at(centre("Health/Top"));
    EXPECT_GT(fill.r, 0.8f);
    EXPECT_LT(fill.g, 0.35f);
    std::string bow = std::string(kBowHand) + "/Weapon/BowNormal/";
    Color stave = at(centre((bow + "Stave1").c_str()));
    // The expected stave colour is 176, 116 and 64 out of 255, about 0.69, 0.45 and 0.25; the
    // tolerance of 0.1 allows some 25 steps per channel.
    EXPECT_NEAR(stave.r, 0xB0 / 255.0f, 0.1f);
    EXPECT_NEAR(stave.g, 0x74 / 255.0f, 0.1f);
    EXPECT_NEAR(stave.b, 0x40 / 255.0f, 0.1f);
    // The joined path is a temporary string, which lives until the end of this statement and so
    // outlasts the lookup that uses its characters.
    Color head = at(centre((std::string(kBonePaths[4]) + "/TTTTTTTT").c_str()));
    // Pure white sums to 3, so this allows the three channels together to fall short by less than
    // 0.2.
    EXPECT_GT(head.r + head.g + head.b, 2.8f) << "a white head";
}
