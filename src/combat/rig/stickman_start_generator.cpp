/*
 * Prepares a fighter's jointed body once in awake and then offers switches that act on the same
 * bones. Awake lists the objects below the rig, records their joints, fits capsules, turns off
 * collisions between them and shifts the hinge limits, and these steps depend on their order.
 * Later calls mostly work from the stored `childs`, skipping objects that are gone, while beStatic
 * and resetHingeJoint2D search the tree afresh. The flag limitUpdated is shared by
 * updateJointLitmit and flipJointLitmit and keeps limb angles from being added twice.
 */
#include "combat/rig/stickman_start_generator.h"

#include "foundation/utilities/uni_go_func.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/rect_transform.h"
#include "platform/core/text_format.h"
#include "platform/physics/capsule_collider_2d.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/hinge_joint_2d.h"
#include "platform/physics/joint_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/rigidbody_2d.h"

#include <algorithm>
#include <cctype>

using engine::GameObject;
using engine::HingeJoint2D;
using Record = JointUtility::StickmanJoint;

namespace {

GameObject* limbOf(GameObject* bone) {
    for (int i = 0; i < bone->childCount(); ++i)
        if (bone->child(i)->name() == StickmanStartGenerator::colliderName) return bone->child(i);
    return nullptr;
}

bool activeHere(const GameObject* go) { return go && go->activeSelf() && go->activeInHierarchy(); }

} // namespace

// A rig whose limitUpdated is already true when awake runs keeps its hinge limits unshifted,
// because updateJointLitmit then returns at once.
void StickmanStartGenerator::reflect(engine::TypeBuilder<StickmanStartGenerator>& t) {
    t.field("limitUpdated", &StickmanStartGenerator::limitUpdated);
}

// The raw pointers are for immediate use. Keep the Refs in `childs` for anything that must outlast
// the destruction of an object.
std::vector<GameObject*> StickmanStartGenerator::liveChilds() const {
    std::vector<GameObject*> out;
    out.reserve(childs.size());
    for (const auto& go : childs)
        if (go) out.push_back(go.get());
    return out;
}

void StickmanStartGenerator::awake() {
    childs.clear();
    for (GameObject* go : UniGOFunc::getAllChildren(gameObject())) childs.emplace_back(go);
    std::vector<GameObject*> objects = liveChilds();

    // Recorded before the limits below are touched; the records move them themselves.
    addAspect("normal", JointUtility::getAllJoint(objects, colliderName));

    // Must come before the colliders are gathered, or newly added capsules would be missing from
    // `colliders` and from the ignored pairs.
    for (GameObject* limb : getAllChildByName(objects, colliderName, true)) addCapsuleCollider(limb->transform());

    colliders.clear();
    std::vector<engine::Collider2D*> found = UniGOFunc::getAllCollider2D(objects, false);
    for (engine::Collider2D* c : found) colliders.emplace_back(c);
    ignoreAllCollider(found);

    updateJointLitmit();
}

// Reaches only objects in `childs` that carry a body, so a joint on an object without one is left
// as it is.
void StickmanStartGenerator::enableJoints(bool enable) {
    for (GameObject* go : getAllTransformOfComponent<engine::Rigidbody2D>(childs)) {
        go->getComponent<engine::Rigidbody2D>()->setConstraints(enable ? engine::RigidbodyConstraints2D::None
                                                                       : engine::RigidbodyConstraints2D::FreezeAll);
        if (auto* joint = go->getComponent<engine::Joint2D>()) joint->setEnabled(enable);
    }
}

// Searches the tree at the time of the call, so bodies attached since awake are included, unlike
// in enableJoints.
void StickmanStartGenerator::beStatic(bool isStatic) {
    for (auto* body : gameObject()->getComponentsInChildren<engine::Rigidbody2D>(true))
        body->setBodyType(isStatic ? engine::RigidbodyType2D::Static : engine::RigidbodyType2D::Dynamic);
}

void StickmanStartGenerator::resetHingeJoint2D() {
    bool facingLeft = transform()->localScale().x < 0;
    // Collected in full before anything is changed, because the loop below adds and destroys
    // joints of the very type being searched for.
    std::vector<engine::Ref<HingeJoint2D>> old;
    for (HingeJoint2D* j : gameObject()->getComponentsInChildren<HingeJoint2D>(true))
        if (j->isActiveAndEnabled()) old.emplace_back(j);

    for (const auto& ref : old) {
        HingeJoint2D* was = ref.get();
        if (!was) continue;
        // Configured while off, so Box2D makes it once, from the pose of this moment.
        auto* made = was->gameObject()->addComponent<HingeJoint2D>();
        made->setEnabled(false);
        made->setEnableCollision(was->enableCollision());
        made->setConnectedBody(was->connectedBody());
        // Turned off so that the connected anchor copied below is kept instead of being worked out
        // from the pose.
        made->setAutoConfigureConnectedAnchor(false);
        made->setAnchor(was->anchor());
        made->setConnectedAnchor(was->connectedAnchor());
        made->setMotor(was->motor());
        made->setUseMotor(was->useMotor());
        made->setUseLimits(was->useLimits());
        engine::JointAngleLimits2D limits = was->limits();
        if (facingLeft) {
            // Negating swaps the order of the ends, so the old maximum becomes the new minimum:
            // (-10, 60) turns into (-60, 10).
            limits = {-limits.max, -limits.min};
            was->setLimits(limits);
        }
        made->setLimits(limits);
        made->setBreakForce(Record::outInfinity(was->breakForce()));
        made->setBreakTorque(Record::outInfinity(was->breakTorque()));
        made->setEnabled(true);
        // Disabled before it is destroyed, so that two joints do not hold the same bones should
        // the component outlast this call.
        was->setEnabled(false);
        engine::destroy(was);
    }
}

// The first set under a name wins, so "normal" cannot be replaced by adding it again.
void StickmanStartGenerator::addAspect(const std::string& name, std::vector<Record> joints) {
    if (aspects.count(name)) {
        engine::Log::error("StickmanStartGenerator.addAspect: aspect \"" + name + "\" already exists, kept as it was");
        return;
    }
    aspects.emplace(name, std::move(joints));
}

// Limits are shifted by the limb angles found in `object`, not by those of this rig.
void StickmanStartGenerator::addAspect(const std::string& name, GameObject* object) {
    addAspect(name, JointUtility::getAllJoint(UniGOFunc::getAllChildren(object), colliderName));
}

bool StickmanStartGenerator::applyAspect(const std::string& name) {
    auto it = aspects.find(name);
    if (it == aspects.end()) {
        engine::Log::error("Wrong Aspect \"" + name + "\" at applyAspect");
        return false;
    }
    // Recorded limits already include the limb angle, so no call to updateJointLitmit is needed
    // afterwards. Joints without a record in the aspect stay unchanged.
    JointUtility::applyJoints(gameObject(), it->second);
    return true;
}

std::vector<GameObject*> StickmanStartGenerator::getAllChildByName(const std::vector<GameObject*>& objects,
                                                                   const std::string& name, bool exact) {
    std::vector<GameObject*> out;
    std::string want = engine::text::toLower(name);
    for (GameObject* go : objects) {
        if (!go) continue;
        // Only the partial search ignores case. An exact search for "arm" does not find "Arm",
        // while a partial one also finds "Forearm".
        if (exact ? go->name() == name : engine::text::toLower(go->name()).find(want) != std::string::npos)
            out.push_back(go);
    }
    return out;
}

void StickmanStartGenerator::addCapsuleCollider(engine::Transform* transform) {
    if (!transform) return;
    GameObject* go = transform->gameObject();
    engine::RectTransform* rect = go->rectTransform();
    if (!rect) {
        engine::Log::error("StickmanStartGenerator: limb \"" + go->name() + "\" has no rectangle, no collider fitted");
        return;
    }
    // An existing capsule is refitted to the rectangle. The test for other colliders comes second
    // because a capsule is itself a Collider2D.
    auto* capsule = go->getComponent<engine::CapsuleCollider2D>();
    if (!capsule) {
        if (go->getComponent<engine::Collider2D>()) return;
        capsule = go->addComponent<engine::CapsuleCollider2D>();
    }
    engine::Rect r = rect->rect();
    capsule->setOffset(r.center());
    capsule->setDirection(engine::CapsuleDirection2D::Horizontal);
    // The height is added because the round ends take up half of it on each side. A 40 by 10
    // rectangle gives a 50 by 10 capsule, with a straight part of 40 and ends of radius 5.
    capsule->setSize({r.width + r.height, r.height});
}

void StickmanStartGenerator::ignoreAllCollider(const std::vector<engine::Collider2D*>& list) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i] || !activeHere(list[i]->gameObject())) continue;
        // Starting at i + 1 visits each pair once and never pairs a collider with itself: four
        // active colliders give six pairs. Objects inactive at this moment are left out and are
        // not revisited when they become active.
        for (size_t j = i + 1; j < list.size(); ++j)
            if (list[j] && activeHere(list[j]->gameObject())) engine::Physics2D::ignoreCollision(*list[i], *list[j]);
    }
}

void StickmanStartGenerator::updateJointLitmit() {
    if (limitUpdated) return;
    for (GameObject* go : getAllTransformOfComponent<HingeJoint2D>(childs)) {
        GameObject* limb = limbOf(go);
        if (!limb) {
            engine::Log::error("StickmanStartGenerator: bone \"" + go->name() + "\" has no limb child \"" +
                               colliderName + "\", its limits are kept");
            continue;
        }
        // With z = -20, limits of (-30, 45) become (-50, 25). A second pass would give (-70, 5),
        // which the flag prevents.
        float z = Record::signedZAngle(*limb->transform());
        auto* hinge = go->getComponent<HingeJoint2D>();
        engine::JointAngleLimits2D l = hinge->limits();
        hinge->setLimits({l.min + z, l.max + z});
    }
    // Set even when some bones were skipped for lack of a limb, so those are not tried again.
    limitUpdated = true;
}

// The previous limits are overwritten and not saved here. Applying the "normal" aspect brings back
// the recorded ones.
void StickmanStartGenerator::freeze() {
    for (GameObject* go : getAllTransformOfComponent<HingeJoint2D>(childs))
        go->getComponent<HingeJoint2D>()->setLimits({0, 0});
}

// Flipping twice restores the start: (-50, 25) becomes (-25, 50) and then (-50, 25) again.
void StickmanStartGenerator::flipJointLitmit() {
    for (GameObject* go : getAllTransformOfComponent<HingeJoint2D>(childs)) {
        auto* hinge = go->getComponent<HingeJoint2D>();
        engine::JointAngleLimits2D l = hinge->limits();
        hinge->setLimits({-l.max, -l.min});
    }
    // Stops a later updateJointLitmit from adding limb angles to limits that are already mirrored.
    limitUpdated = true;
}

engine::Quat StickmanStartGenerator::inverse(const engine::Quat& rotation, const engine::Quat& rootRotation) {
    // Reflects the rotation about the root's. For plain z turns this is twice the root minus the
    // rotation, so root 10 and rotation 30 give -10. With an identity root it is the ordinary
    // inverse.
    return glm::inverse(rotation * glm::inverse(rootRotation)) * rootRotation;
}
