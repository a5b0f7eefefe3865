// The authored fighters become ragdolls where they stand: in the frame of death no bone of a
// weapon's fighter (or of a character) jumps, whichever way it faces and whether it stood idle
// or aimed, and the fallen body then drops under gravity.
#include "templates_fixture.h"

#include "combat/body/stickman_archer_controller.h"
#include "combat/root/health_controller.h"
#include "combat/root/stickman_archer_character.h"
#include "support/stickman_bones.h"

#include <map>

using namespace engine;
using namespace templatetest;

namespace {

class RagdollStart : public TemplateTest {
protected:
    /// World place of every bone's limb picture (its child "TTTTTTTT"), by bone path.
    static std::map<std::string, Vec3> limbPlaces(GameObject* root) {
        std::map<std::string, Vec3> out;
        for (const char* path : testsupport::kStickmanBonePaths) {
            GameObject* limb = root->findChild(std::string(path) + "/TTTTTTTT");
            EXPECT_NE(limb, nullptr) << path;
            if (!limb) continue;
            RectTransform* r = limb->rectTransform();
            out[path] = r->transformPoint({r->rect().center(), 0});
        }
        return out;
    }
};

} // namespace

TEST_F(RagdollStart, NoBoneOfAnAuthoredFighterJumpsInTheFrameOfDeath) {
    // The bow, a short and a long thrown weapon, the player's form and the giant character.
    const char* fighters[] = {"StickmanArcher", "StickmanAxe", "StickmanSpear", "StickmanArcher_M", "Stickman_hulk"};
    for (const char* name : fighters)
        for (float facing : {1.0f, -1.0f})
            for (bool aiming : {false, true}) {
                SCOPED_TRACE(::testing::Message() << name << " facing " << facing << (aiming ? " aiming" : " idle"));
                World::get().reset();
                canvas = testsupport::makeReferenceCanvas();
                GameObject* root = spawn(name, {640, 140});
                ASSERT_NE(root, nullptr);
                root->transform()->setLocalScale({facing, 1, 1});
                auto* fighter = root->getComponent<StickmanArcherCharacter>();
                GameObject* bodyObject = root->findChild("Stickman");
                ASSERT_TRUE(fighter && bodyObject);
                auto* body = bodyObject->getComponent<StickmanArcherController>();
                frames(40); // well into Idle's breathing
                if (aiming) {
                    pose(bodyObject->getComponent<Animation>(), 0.8f, 0.9f);
                    frames(1);
                }
                const std::map<std::string, Vec3> before = limbPlaces(root);

                fighter->health->addHealth(-fighter->health->maximumHealth);
                ASSERT_FALSE(body->alive);
                frames(1);
                for (const auto& [path, at] : before) {
                    // The ragdoll left its root for the canvas; find the bone below the body.
                    std::string below = std::string(path).substr(std::string("Stickman/").size()) + "/TTTTTTTT";
                    GameObject* limb = bodyObject->findChild(below);
                    ASSERT_NE(limb, nullptr) << path;
                    RectTransform* r = limb->rectTransform();
                    Vec3 now = r->transformPoint({r->rect().center(), 0});
                    EXPECT_LT(glm::length(Vec2(now - at)), 3.0f) << path << " jumped";
                }
                // Then physics alone moves it: the body falls.
                const float pelvisY = bodyObject->findChild("Pelvis_BBB")->transform()->position().y;
                frames(20);
                EXPECT_LT(bodyObject->findChild("Pelvis_BBB")->transform()->position().y, pelvisY - 1.0f)
                    << "the ragdoll does not fall";
            }
}
