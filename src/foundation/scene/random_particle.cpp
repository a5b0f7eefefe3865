/*
 * Spawns clones of the particle systems below it at random intervals. start collects the templates
 * and the sound and then launches emit, an endless routine that calls spawn between random waits.
 * A spawn that finds nothing to clone just returns, and the routine carries on with the next wait.
 */
#include "foundation/scene/random_particle.h"

#include "platform/assets/resources.h"
#include "platform/core/random.h"

void RandomParticle::start() {
    // This and the next assignments replace whatever the scene data put into the sound, source,
    // rectangle and template fields.
    fireSound = engine::Resources::load<engine::AudioClip>("FireWork");
    audioSource = engine::Ref<engine::AudioSource>(gameObject()->addComponent<engine::AudioSource>());
    audioSource->setVolume(1.0f);
    rectTransform = engine::Ref<engine::RectTransform>(gameObject()->rectTransform());
    particles.clear();
    // A particle system on the emitter's own object is no template: its clone would carry another
    // emitter, and the emitters would multiply.
    for (engine::ParticleSystem* ps : getComponentsInChildren<engine::ParticleSystem>(true))
        if (ps->gameObject() != gameObject()) particles.emplace_back(ps);
    // Launched once the list is filled. The list is not gathered again, so the clones spawned
    // below this object do not become templates themselves.
    startRoutine(emit());
}

engine::Routine RandomParticle::emit() {
    // The first wait starts from 0 instead of periodMin, which spreads out emitters that start
    // together.
    co_await engine::wait::seconds(engine::Random::range(0.0f, periodMax));
    for (;;) {
        spawn();
        co_await engine::wait::seconds(engine::Random::range(periodMin, periodMax));
    }
}

void RandomParticle::spawn() {
    if (particles.empty()) return;
    // The index relies on the integer range leaving out its upper bound: with 3 templates, pick
    // has to be 0, 1 or 2.
    const int pick = engine::Random::range(0, static_cast<int>(particles.size()));
    engine::ParticleSystem* source = particles[static_cast<size_t>(pick)].get();
    if (!source) return;
    // The clone's waking code may destroy this emitter, and members are read below, so both
    // objects are checked afterwards.
    engine::Ref<engine::GameObject> self(gameObject());
    engine::Ref<engine::GameObject> clone(engine::instantiate(source->gameObject(), gameObject(), false));
    if (!clone || !self) return;
    if (rectTransform) {
        engine::Vec3 corners[4];
        rectTransform->getWorldCorners(corners);
        const float t = engine::Random::value();
        // Corners 0 and 2 lie opposite each other. From (0, 0) to (4, 2), a t of 0.5 gives (2, 1).
        clone->transform()->setPosition(corners[0] + (corners[2] - corners[0]) * t);
    }
    // Inactive templates are allowed, and a clone of one would stay hidden without this.
    clone->setActive(true);
    if (audioSource && fireSound) audioSource->playOneShot(fireSound);
    if (engine::ParticleSystem* ps = clone->getComponent<engine::ParticleSystem>()) engine::destroy(ps, kFireworkSeconds);
}

void RandomParticle::reflect(engine::TypeBuilder<RandomParticle>& t) {
    t.field("rectTransform", &RandomParticle::rectTransform);
    t.field("particles", &RandomParticle::particles);
    t.field("periodMin", &RandomParticle::periodMin);
    t.field("periodMax", &RandomParticle::periodMax);
    t.field("fireSound", &RandomParticle::fireSound);
    t.field("audioSource", &RandomParticle::audioSource);
}
