#pragma once
// Surface of a collider: friction and bounciness. Loaded by name from
// resources/<name>.physicsMaterial2D.json ({"friction": 0.4, "bounciness": 0}) or made in code.
// Shared: changing a material does not reach colliders already using it until they are given it
// again (Collider2D::setSharedMaterial).
#include "platform/core/object.h"
#include "platform/core/type_registry.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class PhysicsMaterial2D : public Object {
public:
    PhysicsMaterial2D() : Object("PhysicsMaterial2D") {}
    explicit PhysicsMaterial2D(std::string name, float friction = 0.4f, float bounciness = 0.0f)
        : Object(std::move(name)), friction(friction), bounciness(bounciness) {}

    /// Coulomb friction coefficient (0 = ice); mixed between two colliders as sqrt(a·b).
    float friction = 0.4f;
    /// Restitution 0..1; the larger of the two colliders' values applies.
    float bounciness = 0.0f;

    static void reflect(TypeBuilder<PhysicsMaterial2D>& t) {
        t.field("friction", &PhysicsMaterial2D::friction);
        t.field("bounciness", &PhysicsMaterial2D::bounciness);
    }

    /// Reads the JSON text of a material file; bad or missing values are logged and keep defaults.
    static std::unique_ptr<PhysicsMaterial2D> fromJson(std::string name, std::string_view text);
};

} // namespace engine
