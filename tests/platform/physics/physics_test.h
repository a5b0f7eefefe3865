/*
 * Gives the physics tests a common fixture and a component that records callbacks. The fixture
 * loads the settings and empties the world, its builders make objects with colliders and bodies,
 * and steps advances the simulation, during which the counters fill. Tests then read the counts,
 * or use the two hooks to act during delivery. Tests that reset the world midway have to build
 * their objects again.
 */
#pragma once
// Shared set-up of the physics tests: the area installed, settings with named layers, a clean
// world before and after each test, and small builders for bodies and colliders.
#include "platform/core/core.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/capsule_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/collision_2d.h"
#include "platform/physics/fixed_joint_2d.h"
#include "platform/physics/hinge_joint_2d.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/physics_module.h"
#include "platform/physics/rigidbody_2d.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace physicstest {

// The position in both arrays is the layer number: Players is 8, Walls 9, Ghosts 10. Tests use
// these numbers as literals, so moving a name breaks them.
inline const char* kSettings = R"({
  "layers": ["Default", "", "", "", "", "", "", "", "Players", "Walls", "Ghosts", "", "", "", "", "",
             "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""],
  "collisionMatrix": [-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -257, -1, -1, -1, -1, -1,
                      -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1],
  "physics": {"unitsPerMeter": 100, "gravity": [0, -981], "queriesHitTriggers": true}
})";

/// Counts every physics callback it gets and keeps the last collision record.
class ContactCounter : public engine::Component {
public:
    int enters = 0, stays = 0, exits = 0, triggerEnters = 0, triggerStays = 0, triggerExits = 0, breaks = 0;
    // Set by the first enter and left alone by later ones, so it still describes the landing after
    // further steps.
    engine::Collision2D firstEnter;
    // Stays empty when the counter's own object has no Rigidbody2D, as on the bare ground, so
    // front() is not valid there.
    std::vector<engine::Vec2> enterVelocities; // own body velocity when the enter arrived
    std::function<void(ContactCounter&, const engine::Collision2D&)> onEnter;
    std::function<void(ContactCounter&, engine::Collider2D&)> onTrigger;

    void onCollisionEnter2D(const engine::Collision2D& c) override {
        if (enters++ == 0) firstEnter = c;
        if (auto* rb = getComponent<engine::Rigidbody2D>()) enterVelocities.push_back(rb->velocity());
        // The hook comes last because it may destroy this object or stop its body; the count,
        // record and velocity are stored by then.
        if (onEnter) onEnter(*this, c);
    }
    void onCollisionStay2D(const engine::Collision2D&) override { ++stays; }
    void onCollisionExit2D(const engine::Collision2D&) override { ++exits; }
    void onTriggerEnter2D(engine::Collider2D& o) override {
        ++triggerEnters;
        if (onTrigger) onTrigger(*this, o);
    }
    void onTriggerStay2D(engine::Collider2D&) override { ++triggerStays; }
    void onTriggerExit2D(engine::Collider2D&) override { ++triggerExits; }
    void onJointBreak2D(engine::Joint2D&) override { ++breaks; }
};

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::physics::registerTypes(engine::TypeRegistry::instance());
        engine::physics::install();
        // Loaded for each test because some change gravity, the layer matrix or the trigger
        // setting while they run.
        engine::ProjectSettings::loadText(kSettings);
        engine::World::get().reset();
    }
    void TearDown() override { engine::World::get().reset(); }

    /// One fixed step per frame.
    static void steps(int n) {
        // Passing exactly one fixed delta makes n a count of physics steps.
        for (int i = 0; i < n; ++i) engine::World::get().step(engine::Time::fixedDeltaTime());
    }

    // pos is local to the parent: Part at {0, 0} under Ball at {0, 60} starts at y = 60.
    static engine::GameObject* object(const std::string& name, engine::Vec2 pos, engine::GameObject* parent = nullptr) {
        engine::GameObject* go = parent ? engine::GameObject::create(name, parent) : engine::GameObject::create(name);
        go->transform()->setLocalPosition({pos.x, pos.y, 0});
        return go;
    }
    // size is the full extent, centred on the object: {400, 20} at y = -10 has its top at 0.
    static engine::BoxCollider2D* box(engine::GameObject* go, engine::Vec2 size) {
        auto* b = go->addComponent<engine::BoxCollider2D>();
        b->setSize(size);
        return b;
    }
    // Adds a new component at each call, so call it once per object and use getComponent
    // afterwards.
    static engine::Rigidbody2D* body(engine::GameObject* go,
                                     engine::RigidbodyType2D type = engine::RigidbodyType2D::Dynamic) {
        auto* rb = go->addComponent<engine::Rigidbody2D>();
        rb->setBodyType(type);
        return rb;
    }
};

} // namespace physicstest
