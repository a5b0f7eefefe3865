/*
 * Moves particle systems out of this hierarchy and destroys them at once or after a delay.
 */
#include "foundation/scene/particles_to_worldspace.h"

#include "platform/anim/particle_system.h"

#include <vector>

void ParticlesToWorldspace::ReleaseParticles() {
    // Gathered before anything is detached, because reparenting changes the hierarchy being
    // searched. A system nested below another is in the list too and becomes a root of its own.
    std::vector<engine::Ref<engine::GameObject>> released;
    for (engine::ParticleSystem* ps : getComponentsInChildren<engine::ParticleSystem>(false))
        released.emplace_back(ps->gameObject());
    for (const auto& go : released) {
        if (!go) continue;
        go->setParent(nullptr, true);
        if (LifeTime > 0.0f) engine::destroy(go.get(), LifeTime);
        else engine::destroy(go.get());
    }
}

void ParticlesToWorldspace::reflect(engine::TypeBuilder<ParticlesToWorldspace>& t) {
    t.field("LifeTime", &ParticlesToWorldspace::LifeTime);
    t.method("ReleaseParticles", &ParticlesToWorldspace::ReleaseParticles);
}
