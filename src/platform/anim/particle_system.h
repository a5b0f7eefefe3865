#pragma once
// A simple particle emitter, simulated on game time in the animation phase while enabled on an
// active object; EffectDrawer draws `particles()`. Particles leave the object's world position in a
// cone around its up direction (`main.coneAngle` degrees either side) at `startSpeed` and live
// `startLifetime` seconds. A playing system emits `emission.rateOverTime` particles per second
// for `main.duration` seconds, then starts over when `main.loop` is set or stops emitting.
// Play and stop reach the child systems too, like a burst made of several emitters.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/type_registry.h"

#include <vector>

namespace engine {

class ParticleSystem : public Component {
public:
    struct MainModule {
        float duration = 5.0f; // seconds of emission per cycle
        bool loop = true;
        float startLifetime = 5.0f; // seconds
        float startSpeed = 5.0f;    // units per second
        float startSize = 1.0f;     // units
        Color startColor = Color::white();
        bool playOnAwake = true;
        int maxParticles = 1000;
        float gravityModifier = 0.0f; // times 9.81 units/s^2 downwards
        float coneAngle = 25.0f;      // degrees
        static void reflect(TypeBuilder<MainModule>& t);
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.0f; // particles per second
        static void reflect(TypeBuilder<EmissionModule>& t);
    };
    struct Particle {
        Vec3 position{0, 0, 0}; // world
        Vec3 velocity{0, 0, 0}; // world units per second
        float remainingLifetime = 0.0f;
        float startLifetime = 0.0f;
        float size = 1.0f;
        Color color;
    };

    MainModule main;
    EmissionModule emission;

    void play(bool withChildren = true);
    /// Stops emitting; with `clear` the living particles go too.
    void stop(bool withChildren = true, bool clear = false);
    void clear(bool withChildren = true);
    /// Emits `count` particles at once.
    void emit(int count);
    bool isPlaying() const { return playing_; }
    /// Playing, or particles still alive (here or in a child system).
    bool isAlive(bool withChildren = true) const;
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    /// Seconds into the current emission cycle.
    float time() const { return time_; }

    void simulate(float deltaSeconds);

    void awake() override;
    void onEnable() override;
    void onDisable() override;

    static void reflect(TypeBuilder<ParticleSystem>& t);

private:
    std::vector<ParticleSystem*> withChildren(bool children) const;
    std::vector<Particle> particles_;
    bool playing_ = false;
    float time_ = 0.0f;
    float emitCarry_ = 0.0f;
};

} // namespace engine
