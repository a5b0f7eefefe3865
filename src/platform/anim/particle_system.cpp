/*
 * Steps particles through game time and tops them up while the system plays. play and stop flip a
 * flag and reset the cycle clock; simulate then does the work, moving and expiring the living
 * particles before it asks emit for new ones. The particle list, the cycle clock and the
 * fractional emission carry are the state these calls share. A stopped system still needs
 * simulate, because its remaining particles move on until their lifetimes run out.
 */
#include "platform/anim/particle_system.h"

#include "platform/anim/active_set.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ParticleSystem::MainModule::reflect(TypeBuilder<MainModule>& t) {
    t.field("duration", &MainModule::duration);
    t.field("loop", &MainModule::loop);
    t.field("startLifetime", &MainModule::startLifetime);
    t.field("startSpeed", &MainModule::startSpeed);
    t.field("startSize", &MainModule::startSize);
    t.field("startColor", &MainModule::startColor);
    t.field("playOnAwake", &MainModule::playOnAwake);
    t.field("maxParticles", &MainModule::maxParticles);
    t.field("gravityModifier", &MainModule::gravityModifier);
    t.field("coneAngle", &MainModule::coneAngle);
}

void ParticleSystem::EmissionModule::reflect(TypeBuilder<EmissionModule>& t) {
    t.field("enabled", &EmissionModule::enabled);
    t.field("rateOverTime", &EmissionModule::rateOverTime);
}

void ParticleSystem::reflect(TypeBuilder<ParticleSystem>& t) {
    t.field("main", &ParticleSystem::main);
    t.field("emission", &ParticleSystem::emission);
}

void ParticleSystem::awake() {
    if (main.playOnAwake) {
        playing_ = true;
        time_ = 0.0f;
    }
}

void ParticleSystem::onEnable() { ActiveSet<ParticleSystem>::add(this); }
void ParticleSystem::onDisable() { ActiveSet<ParticleSystem>::remove(this); }

std::vector<ParticleSystem*> ParticleSystem::withChildren(bool children) const {
    if (!children || !gameObject()) return {const_cast<ParticleSystem*>(this)};
    return gameObject()->getComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::play(bool children) {
    for (ParticleSystem* p : withChildren(children)) {
        // Only a stopped system has its clock and carry reset, so calling play on a running one
        // does not restart its cycle.
        if (!p->playing_) {
            p->time_ = 0.0f;
            p->emitCarry_ = 0.0f;
        }
        p->playing_ = true;
    }
}

void ParticleSystem::stop(bool children, bool clearParticles) {
    for (ParticleSystem* p : withChildren(children)) {
        p->playing_ = false;
        p->time_ = 0.0f;
        if (clearParticles) p->particles_.clear();
    }
}

void ParticleSystem::clear(bool children) {
    for (ParticleSystem* p : withChildren(children)) p->particles_.clear();
}

bool ParticleSystem::isAlive(bool children) const {
    for (ParticleSystem* p : withChildren(children))
        if (p->playing_ || !p->particles_.empty()) return true;
    return false;
}

void ParticleSystem::emit(int count) {
    Transform* t = transform();
    Vec3 origin = t ? t->position() : Vec3(0);
    Vec3 up = t ? t->up() : Vec3(0, 1, 0);
    // With maxParticles 1000 and 995 alive, a request for 20 yields 5. A zero or negative count
    // makes the loop below do nothing.
    int room = std::max(0, main.maxParticles - particleCount());
    count = std::min(count, room);
    for (int i = 0; i < count; ++i) {
        float turn = Random::range(-main.coneAngle, main.coneAngle) * math::Deg2Rad;
        // Rotates the up direction by the random turn in the XY plane. Up (0, 1) turned by 25
        // degrees gives about (-0.42, 0.91).
        Vec3 dir(up.x * std::cos(turn) - up.y * std::sin(turn), up.x * std::sin(turn) + up.y * std::cos(turn), 0);
        Particle p;
        p.position = origin;
        p.velocity = dir * main.startSpeed;
        p.startLifetime = p.remainingLifetime = std::max(0.0f, main.startLifetime);
        p.size = main.startSize;
        p.color = main.startColor;
        particles_.push_back(p);
    }
}

void ParticleSystem::simulate(float dt) {
    if (dt <= 0.0f) return;
    for (Particle& p : particles_) {
        p.remainingLifetime -= dt;
        p.velocity.y -= 9.81f * main.gravityModifier * dt;
        p.position += p.velocity * dt;
    }
    // Expiry comes before emission, so dead particles free their room under maxParticles and
    // newborn ones are not aged in the step that creates them.
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });
    if (!playing_) return;
    float step = dt;
    while (step > 0.0f && playing_) {
        float left = main.duration - time_;
        float used = std::min(step, std::max(left, 0.0f));
        if (emission.enabled && emission.rateOverTime > 0.0f) {
            // The carry keeps fractions between steps: at 10 per second and steps of 0.016 s it
            // grows by 0.16, and the seventh step reaches 1.12, emits one and keeps 0.12.
            emitCarry_ += used * emission.rateOverTime;
            int n = static_cast<int>(emitCarry_);
            emitCarry_ -= static_cast<float>(n);
            emit(n);
        }
        time_ += used;
        step -= used;
        if (time_ >= main.duration) {
            // Time left over in the step runs on into the next cycle. A duration of zero must stop
            // instead, as it would use up no time and the loop would not end.
            if (main.loop && main.duration > 0.0f) time_ = 0.0f;
            else {
                playing_ = false;
                time_ = 0.0f;
            }
        }
    }
}

} // namespace engine
