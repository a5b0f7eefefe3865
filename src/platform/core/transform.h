#pragma once
// Placement of an object: local position, rotation and scale relative to its parent, and the
// world placement they add up to. Scales are signed (a negative x scale mirrors, which is how a
// fighter faces left); a scale of 0 on an axis collapses it without breaking inverse conversions.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/type_registry.h"

#include <cstdint>
#include <string_view>

namespace engine {

class Transform : public Component {
public:
    Transform() = default;

    virtual Vec3 localPosition() const { return localPosition_; }
    virtual void setLocalPosition(const Vec3& p);
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(const Quat& q);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(const Vec3& s);
    /// Euler degrees, each read back in [0, 360).
    Vec3 localEulerAngles() const { return math::eulerAngles(localRotation_); }
    void setLocalEulerAngles(const Vec3& degrees) { setLocalRotation(math::fromEuler(degrees)); }

    Vec3 position() const;
    void setPosition(const Vec3& world);
    Quat rotation() const;
    void setRotation(const Quat& world);
    Vec3 eulerAngles() const { return math::eulerAngles(rotation()); }
    void setEulerAngles(const Vec3& degrees) { setRotation(math::fromEuler(degrees)); }
    /// The world scale as the product of the local scales up the chain (rotations ignored).
    Vec3 lossyScale() const;

    Vec3 transformPoint(const Vec3& local) const;
    Vec3 inverseTransformPoint(const Vec3& world) const;
    /// Rotation and scale, no translation.
    Vec3 transformVector(const Vec3& local) const;
    Vec3 inverseTransformVector(const Vec3& world) const;
    /// Rotation only.
    Vec3 transformDirection(const Vec3& local) const { return rotation() * local; }
    Vec3 inverseTransformDirection(const Vec3& world) const { return glm::inverse(rotation()) * world; }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
    void translate(const Vec3& worldDelta) { setPosition(position() + worldDelta); }
    /// Turns about z by `degrees` in local space.
    void rotateZ(float degrees) { setLocalRotation(localRotation_ * math::rotationZ(degrees)); }
    void setPositionAndRotation(const Vec3& p, const Quat& q) {
        setPosition(p);
        setRotation(q);
    }

    // Hierarchy, as seen from the transform.
    Transform* parent() const;
    void setParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return gameObject()->childCount(); }
    Transform* getChild(int index) const;
    /// A descendant by "A/B" path of child names, inactive ones included; null if none.
    Transform* find(std::string_view path) const;
    Transform* root() const;
    int siblingIndex() const { return gameObject()->siblingIndex(); }
    void setSiblingIndex(int i) { gameObject()->setSiblingIndex(i); }
    void setAsFirstSibling() { gameObject()->setAsFirstSibling(); }
    void setAsLastSibling() { gameObject()->setAsLastSibling(); }
    bool isChildOf(const Transform* other) const { return other && gameObject()->isChildOf(other->gameObject()); }

    /// Set by every change of this transform's local placement; its user clears it.
    bool hasChanged = false;

    /// Every change of any transform's local placement or parent advances one clock; a
    /// transform keeps the reading of its own last change (or of its making), so whether a chain
    /// of transforms moved since some moment is told by comparing numbers, without matrices.
    static std::uint64_t changeClock() { return changeClock_; }
    std::uint64_t changeStamp() const { return changeStamp_; }
    /// An interface element's transform (a RectTransform), told without a cast.
    bool isRect() const { return isRect_; }
    /// What every change of the placement calls (re-parenting too).
    void markChanged() {
        hasChanged = true;
        changeStamp_ = ++changeClock_;
    }

    static void reflect(TypeBuilder<Transform>& t);

protected:
    /// Called after any local change, for subclasses that keep derived state.
    virtual void onLocalChanged() {}
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    bool isRect_ = false;

private:
    inline static std::uint64_t changeClock_ = 0;
    std::uint64_t changeStamp_ = ++changeClock_;
};

inline Transform* Transform::parent() const {
    GameObject* p = gameObject()->parent();
    return p ? p->transform() : nullptr;
}

} // namespace engine
