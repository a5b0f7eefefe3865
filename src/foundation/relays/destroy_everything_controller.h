#pragma once
// A sink at the edge of the field: destroys the object of every collider that enters its
// trigger and every body that runs into it.
#include "platform/core/component.h"
#include "platform/core/type_registry.h"

class DestroyEverythingController : public engine::Component {
public:
    static void reflect(engine::TypeBuilder<DestroyEverythingController>&) {}

    void onTriggerEnter2D(engine::Collider2D& other) override;
    void onCollisionEnter2D(const engine::Collision2D& collision) override;
};
