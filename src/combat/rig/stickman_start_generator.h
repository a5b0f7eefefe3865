#pragma once
// The rig of a fighter's body, on the body object. When the fighter is created it fits a capsule
// collider to every limb image (the bones' children named `colliderName`), stops the limbs of
// this fighter from colliding with each other, turns hinge limits authored against the limb
// images into limits against the bones, and records every joint's settings as the aspect
// "normal". While the fighter lives its body holds the bones still (enableJoints(false),
// beStatic(true)) so that clips alone move them; the ragdoll death releases them.
#include "combat/rig/joint_utility.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"

#include <map>
#include <string>
#include <vector>

namespace engine {
class Collider2D;
}

class StickmanStartGenerator : public engine::Component {
public:
    /// Name of the limb child of every bone.
    static inline const std::string colliderName = "TTTTTTTT";

    /// Everything below the rig, breadth first, taken at creation.
    std::vector<engine::Ref<engine::GameObject>> childs;
    /// Every 2D collider on `childs`, taken at creation (after the capsules were fitted).
    std::vector<engine::Ref<engine::Collider2D>> colliders;
    /// The hinge limits have been made bone-relative (or mirrored).
    bool limitUpdated = false;
    /// Named sets of joint settings; "normal" holds the joints as created.
    std::map<std::string, std::vector<JointUtility::StickmanJoint>> aspects;

    static void reflect(engine::TypeBuilder<StickmanStartGenerator>& t);

    /// Bodies unconstrained and joints on (true), or bodies frozen and joints off (false).
    void enableJoints(bool enable);
    /// Every body in the rig's tree, inactive ones included, static (true) or dynamic (false).
    void beStatic(bool isStatic);
    /// Replaces every active hinge joint by a fresh copy made from the current pose, with
    /// mirrored limits when the rig faces left (negative local x scale).
    void resetHingeJoint2D();

    void addAspect(const std::string& name, std::vector<JointUtility::StickmanJoint> joints);
    /// The records of the joints in `object`'s tree.
    void addAspect(const std::string& name, engine::GameObject* object);
    /// Applies a recorded aspect to the rig; false (logged) when there is none of that name.
    bool applyAspect(const std::string& name);

    /// Objects whose name equals `name` (exact), or whose lower-case name contains it in lower
    /// case (not exact).
    static std::vector<engine::GameObject*> getAllChildByName(const std::vector<engine::GameObject*>& objects,
                                                              const std::string& name, bool exact);
    /// The objects that still exist and carry a `T`.
    template <class T>
    static std::vector<engine::GameObject*>
    getAllTransformOfComponent(const std::vector<engine::Ref<engine::GameObject>>& objects) {
        std::vector<engine::GameObject*> out;
        for (const auto& go : objects)
            if (go && go->template getComponent<T>()) out.push_back(go.get());
        return out;
    }
    /// Fits a horizontal capsule around the limb image's rectangle, reaching half its thickness
    /// past each end; a limb with a collider of another shape is left alone.
    static void addCapsuleCollider(engine::Transform* transform);
    /// Every pair of colliders whose objects are both active ignores each other.
    static void ignoreAllCollider(const std::vector<engine::Collider2D*>& list);
    /// Moves every hinge joint's limits by the signed z angle of its limb image (once).
    void updateJointLitmit();
    static float getZAngle(float qz, float ez) { return JointUtility::StickmanJoint::getZAngle(qz, ez); }

    /// Every hinge joint locked at (0, 0).
    void freeze();
    /// Every hinge joint's limits mirrored.
    void flipJointLitmit();
    static engine::Quat inverse(const engine::Quat& rotation, const engine::Quat& rootRotation);

    void awake() override;
    void start() override {}

private:
    std::vector<engine::GameObject*> liveChilds() const;
};
