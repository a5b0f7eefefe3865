/*
 * Connects 2D physics to the engine: it makes the component types known by name, hooks the shared
 * PhysicsSystem into the frame phases, loads material assets and passes pointer events to objects
 * with colliders. A press chooses a collider and keeps it in PhysicsSystem, where the drag and
 * release calls that follow look it up, so a press has to come first for them to reach anything.
 */
#include "platform/physics/physics_module.h"

#include "platform/assets/resources.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/capsule_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/fixed_joint_2d.h"
#include "platform/physics/hinge_joint_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody_2d.h"

#include <fstream>
#include <sstream>

namespace engine::physics {

void registerTypes(TypeRegistry& registry) {
    registry.add<Rigidbody2D>("Rigidbody2D");
    registry.add<Collider2D>("Collider2D");
    registry.add<BoxCollider2D>("BoxCollider2D");
    registry.add<CircleCollider2D>("CircleCollider2D");
    registry.add<CapsuleCollider2D>("CapsuleCollider2D");
    registry.add<Joint2D>("Joint2D");
    registry.add<HingeJoint2D>("HingeJoint2D");
    registry.add<FixedJoint2D>("FixedJoint2D");
    registry.add<PhysicsMaterial2D>("PhysicsMaterial2D");
}

void install() {
    // The flag lasts for the whole process, so a repeated call can't add the hooks twice and run
    // fixedStep() twice per phase.
    static bool installed = false;
    if (installed) return;
    installed = true;
    World& w = World::get();
    w.addHook(FramePhase::FixedStep, [] { PhysicsSystem::get().fixedStep(); });
    w.addHook(FramePhase::SceneUnloading, [] { PhysicsSystem::get().sceneUnloading(); });
    w.addHook(FramePhase::Reset, [] { PhysicsSystem::get().reset(); });
    Resources::registerLoader<PhysicsMaterial2D>(
        {".physicsMaterial2D.json"}, [](const LoadRequest& r) -> std::unique_ptr<Object> {
            std::ifstream in(r.file, std::ios::binary);
            if (!in) {
                Log::error("Physics material '" + r.name + "' could not be read");
                return nullptr;
            }
            std::stringstream text;
            text << in.rdbuf();
            return PhysicsMaterial2D::fromJson(r.name, text.str());
        });
}

bool dispatchPointer(Vec2 worldPoint, PointerPhase phase) {
    PhysicsSystem& sys = PhysicsSystem::get();
    // Each press overwrites the former target, even one whose Up never arrived.
    if (phase == PointerPhase::Down) sys.pointerTarget = Ref<Collider2D>(Physics2D::overlapPoint(worldPoint));
    Collider2D* target = sys.pointerTarget.get();
    if (!target) return false;
    GameObject* go = target->gameObject();
    // Handlers may add, remove or destroy components, so the loop runs over Refs taken beforehand
    // and tests each one again just before its call.
    std::vector<Ref<Component>> receivers;
    for (int i = 0; i < go->componentCount(); ++i) receivers.emplace_back(go->componentAt(i));
    for (const Ref<Component>& rc : receivers) {
        Component* c = rc.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        switch (phase) {
        case PointerPhase::Down: c->onMouseDown(); break;
        case PointerPhase::Drag: c->onMouseDrag(); break;
        case PointerPhase::Up: c->onMouseUp(); break;
        }
    }
    // Forgotten only after the handlers ran; a later Drag without a new Down then returns false.
    if (phase == PointerPhase::Up) sys.pointerTarget.reset();
    return true;
}

} // namespace engine::physics
