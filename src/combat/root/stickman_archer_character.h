#pragma once
// The root of every fighter template. It owns the fighter's health (the HealthController of its
// child "Health"), takes damage from projectiles, explosions and skills, decides headshots
// (three times the damage), shows blood, the headshot tip and the heal effect, plays the hit and
// death sounds, applies items (health, shield, freeze, super arrow, the random "video" item),
// freezes enemies and carries out the death: effects cleared, parts broken off, the body turned
// into a ragdoll, a coin pick-up dropped in the one-player game, the root destroyed after a delay
// and onDie raised for the spawn point.
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/core.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/collision_2d.h"
#include "platform/physics/rigidbody_2d.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class StickmanArcherController;
class HealthController;
class FreezeElement;
class ShieldController;
class CoinTakeController;
namespace engine {
class TypeInfo;
}

class StickmanArcherCharacter : public engine::Component {
public:
    enum class HealthChangeType : int32_t { damage = 0, headshot = 1, boom = 2, buffHealth = 3 };

    struct LastImpactInfo {
        engine::Ref<engine::Rigidbody2D> Rigidbody;
        engine::Ref<engine::Collider2D> Collider;
        /// Impact direction and size, used for the death impulse.
        engine::Vec2 Force{0, 0};
    };

    // Fields, in the order the templates know them.
    /// Position of the fighter's weapon in the weapon table; -1 when no row matches.
    int32_t weaponID = 0;
    /// Seconds after death until the root is destroyed; negative keeps it.
    float destroyDelay = 0.0f;
    /// Names of the body parts that count as the head.
    std::vector<std::string> x2DamageName;
    engine::Ref<HealthController> health;
    /// One entry per health change, oldest first.
    std::vector<HealthChangeType> healthChanges;
    engine::Ref<engine::Transform> healthUpAnimation;
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<StickmanArcherController> _archer;
    engine::Event<> onDie;
    engine::Event<> onFreeze;
    engine::Event<> onUnfreeze;
    engine::Ref<FreezeElement> freezePrefab;
    engine::Ref<ShieldController> shieldPrefab;
    engine::Ref<CoinTakeController> coinTakePrefab;
    /// The fighter does not die; a death only raises onDie.
    bool immortal = false;
    /// The death drops coins; such a fighter's kills are not reported to quests.
    bool dieforCoin = false;
    /// Items collected by this fighter's projectiles take effect at once (else the item panel).
    bool forceUseItem = true;
    /// Read by the computer archer.
    float automaticStickmanStartBowing = 0.0f;
    bool _freeze = false;
    /// Set by the first headshot on this fighter and never cleared.
    bool headshot = false;
    /// A collected "video" item gives a random effect at once (else a rewarded video is offered).
    bool forceUseVideoReward = true;
    engine::Ref<engine::RectTransform> blood;
    engine::Ref<engine::Transform> headShotPrefab;
    engine::Ref<engine::AudioClip> beHitSound;
    engine::Ref<engine::AudioClip> dieSound;
    engine::Ref<engine::AudioSource> audioSource;
    bool lowHealthAlert = false;
    std::optional<LastImpactInfo> lastImpactInfo;
    /// Whether the last damaging hit through beHit was a headshot (read by the games' scoring).
    bool lastHitHeadshot = false;
    /// A projectile's kill report has claimed this (mortal) fighter: later hits report no kill.
    bool killReported = false;
    /// Webs holding this fighter now (run-time only). A freeze effect that ends while a web
    /// still holds the fighter leaves it frozen, and the reverse (see FreezeElement).
    int webHolds = 0;

    static void reflect(engine::TypeBuilder<StickmanArcherCharacter>& t);

    // Cached lookups.
    engine::RectTransform* rectTransform();
    /// The first body below the root, inactive included.
    StickmanArcherController* archer();
    bool freeze() const { return _freeze; }
    void setFreeze(bool value);

    // Damage.
    /// By a projectile or an explosion through the receiver, with the headshot rule.
    void beHit(float damage, const engine::Collision2D* collision);
    /// By a skill effect at `point` along `direction`; never a headshot.
    void beHit(float damage, engine::Vec2 point, engine::Vec2 direction);

    // Items.
    bool addHealth(float amount);
    bool addShield(bool force, bool showOnlineItem, float duration);
    bool freezeEnemy(bool force);
    bool addFreeze(bool force);
    bool superArrow();
    bool _OnArrowTriggerEnter(engine::GameObject* projectile, engine::Collider2D* other);
    void OnArrowTriggerEnter(engine::GameObject* projectile, engine::Collider2D* other);

    // Death.
    void die();
    void die(engine::Rigidbody2D* part, engine::Vec2 force);

    // Steps of the above.
    void headShotTip();
    void beHitSoundPlay(bool die);
    /// Destroys the objects of every active component of `type` (or a type derived from it) in
    /// the root's tree.
    void destroyComponent(const engine::TypeInfo& type);
    template <class T>
    void destroyComponent() {
        for (T* c : getComponentsInChildren<T>(false)) engine::destroy(c->gameObject());
    }
    void stopMove();
    static bool isOnlineCoundown();
    static bool isOnlineSurvival();

    /// The shield that protects this fighter now: active in the root's tree and not being torn
    /// down; null when there is none. Only such a shield makes the fighter unhittable.
    ShieldController* activeShield() const;
    /// The body's local x scale is below 0.
    bool facingLeft();
    /// The resources and the child "Health" that the fighter needs were found at creation;
    /// without them every operation is refused.
    bool usable() const { return usable_; }

    void awake() override;
    void start() override;

private:
    /// A blood burst below `parent` at `point`, sprayed against `impact` (mirrored for a
    /// left-facing body), sized for a hit of `damage`.
    void spawnBlood(engine::GameObject* parent, engine::Vec2 point, engine::Vec2 impact, float damage);
    /// The body exists and is alive.
    bool bodyAlive();
    /// A clone of `source` below the nearest ancestor of the root that carries a canvas.
    engine::GameObject* cloneOnCanvas(engine::GameObject* source);
    /// The world point of the body rectangle's (horizontal centre, top + `above`).
    engine::Vec3 bodyTopCentre(float above);
    engine::GameObject* loadTemplate(const char* name, bool required);
    void removeActiveFreezes();

    bool usable_ = false;
    /// Set by the first death; a fighter dies (and raises onDie) once.
    bool dieHandled_ = false;
};
