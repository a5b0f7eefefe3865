#pragma once
// A computer-controlled fighter, next to its spawn point. On a repeating timer it picks its
// rival, draws a force and a bow angle, decides from a shot counter whether this shot is meant to
// hit (aiming inside the rival's body rectangle) or to miss (up to one body height above or
// below it), raises and draws the bow with two value tweens and, a second after the draw, has
// the body shoot at the aim point. Three statics set the difficulty for every computer archer;
// the game modes write them.
//
// Times are seconds of game time; angles degrees; positions world units of the duel canvas.
#include "platform/core/core.h"
#include "platform/core/static_resets.h"
#include "platform/tween/tween.h"

#include <string>
#include <vector>

class StickmanUpdater;
class StickmanArcherCharacter;
class StickmanArcherController;

class AutomaticStickmanController : public engine::Component {
public:
    // Fields, in the order the templates know them.
    float minForce = 200.0f;
    /// Random part of the force: force = minForce + r * maxForce, r in [0, 1].
    float maxForce = 400.0f;
    float minNAngle = 0.3f;
    float maxNAngle = 1.0f;
    float minimumAngle = -50.1f;
    float maximumAngle = 49.9f;
    int32_t rivalPerfectShotCount = 3;
    /// Shot counter of the hit rule; starts at 1 for every computer archer.
    int32_t currentRivalPerfaceShotCount = 1;
    /// Hit threshold range [min, max), read at every tick.
    static inline int32_t perfectShotCountMin = 3;
    static inline int32_t perfectShotCountMax = 6;
    engine::Ref<StickmanUpdater> stickmanUpdater;
    engine::Ref<StickmanArcherCharacter> archer;
    std::vector<std::string> rivalsTag;
    engine::Ref<StickmanArcherCharacter> rival;
    engine::Event<> onDie;
    engine::Ref<engine::Transform> bowAxis;
    /// Timer scale: ticks come every shootDelay * (arrowLoadingTime / 0.2) seconds.
    static inline float shootDelay = 4.5f;
    int32_t shotCount = 0;

    /// The shortest tick period, one frame at the game's 60 frames per second: a fighter that
    /// reloads in no time must not shoot every frame.
    static constexpr float kMinimumTickSeconds = 1.0f / 60.0f;

    /// Puts the difficulty statics back to 3, 6 and 4.5 (tests call it in SetUp).
    static void resetStatics();
    static inline const bool resetsWithWorld_ = engine::StaticResets::add(&resetStatics);

    static void reflect(engine::TypeBuilder<AutomaticStickmanController>& t);

    /// (Re)starts the timer: first tick after 0.5 s, then every tickPeriod().
    void orderShootable();
    /// Stops the timer and any shot in preparation.
    void orderFreeze();
    /// One tick.
    void orderShot();
    /// The bow, pull and shot sequence of one tick.
    engine::Routine orderShot(float normalizedAngle, float force, float shotDelay, float delay,
                              engine::Ref<engine::Transform> destination, float randomHit);
    engine::Routine bow(float normalizedAngle, float duration, float delay);
    engine::Routine pull(float normalizedForce, float duration, float delay);
    /// World units a hit's aim keeps below the highest point its shot can reach.
    static constexpr float kHitHeightMargin = 10.0f;
    /// World units the projectile's shapes keep above the bottom of the target (the ground its
    /// feet stand on) when it arrives.
    static constexpr float kGroundClearance = 4.0f;
    /// The aim height of a hit at `aim`, drawn again inside the part of `target` that a shot
    /// along `angle` (degrees) reaches at no more than its projectile's solver cap, with the
    /// projectile still clear of the ground under the target; unchanged when it already is, or
    /// when no height of the target can be reached at all. When some can, but none cleanly, the
    /// highest reachable one is taken. `axis` is the arm's root the aim turns about (the release
    /// leaves along the aim from there); without it the launch is taken from the body's middle.
    static float reachableHitHeight(StickmanArcherController* body, engine::Transform* axis, float angle,
                                    engine::RectTransform* target, engine::Vec2 aim);
    engine::Routine shot(float force, float angle, engine::Ref<engine::Transform> destination, float randomHit,
                         float delay);
    void bowingUpdate(float value);
    void pullingUpdate(float value);
    /// The first live fighter on another layer; a dead one only when no live one is left.
    void updateRival();
    float normalizedToAngle(float fraction);
    /// The aim point inside (hit) or beside (miss) the target's rectangle.
    engine::Vec2 getRandomPosition(engine::RectTransform* target, float randomHit);
    void onStickmanArcherDie();
    static std::vector<engine::GameObject*> getAllChildByName(const std::vector<engine::GameObject*>& objects,
                                                              const std::string& name, bool allCorrect);
    static engine::Vec2 getForceByVector(engine::Vec2 forceVector, engine::Vec2 dest, engine::Vec2 accleration);
    /// Seconds between ticks for the fighter's reload time, never below kMinimumTickSeconds.
    float tickPeriod();

    void start() override;

private:
    /// The hit rule of one tick: 1 for a hit, -1 for a miss.
    float decideHit();
    static bool ridesMover(const engine::Transform* t);
    engine::Tween bowTween_;
    engine::Tween pullTween_;
};
