#pragma once
// The animated body of a fighter: the object below the fighter root that carries the clip
// player, the bones and the weapon. It turns an aim (normalised draw force and angle) into a bow
// pose, a shot request into the shot pose followed by the launch of one projectile from every
// shown spawn point, hides the spawn points while the weapon reloads, counts super arrows,
// relays the hits of its own projectiles, and at death turns into a ragdoll.
//
// Times are seconds of game time; angles degrees counter-clockwise from +x.
#include "combat/projectile/arrow_controller.h"
#include "platform/anim/animation.h"
#include "platform/core/core.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/rigidbody_2d.h"

#include <string>
#include <vector>

class StickmanStartGenerator;
class StickmanArcherCharacter;
class StickmanSkillController;
class StickmanControllableSkillController;
class BowGuideController;
class WeaponGenerator;

class StickmanArcherController : public engine::Component {
public:
    /// (the flying projectile's object, the trigger it touched).
    using TriggerEvent2D = engine::Event<engine::GameObject*, engine::Collider2D*>;

    // Authored fields.
    /// Seconds from a launch until the spawn points show again.
    float arrowLoadingTime = 0.0f;
    float SkillLoadingTime = 0.0f;
    /// Seconds from the skill's start to its effect.
    float SkillApplyTime = 0.0f;
    engine::Ref<StickmanStartGenerator> startGenerator;
    engine::Ref<engine::Animation> _anim;
    TriggerEvent2D onArrowTriggerEnter;
    engine::Event<> onBowPulling;
    ArrowController::ArrowEvent onArrowHit;
    engine::Event<> OnArrowShoot;
    /// Seconds after the ragdoll death until the body is destroyed; negative keeps it.
    float destroyDelay = 0.0f;
    std::string idleState = "Idle";
    std::string bowingState = "Bowing";
    std::string pullingState = "Pulling";
    std::string shotState = "Shot";
    std::string beHitState = "beHit";
    std::string walkToWardState = "WalkToWard";
    std::string walkBackWardState = "WalkBackWard";
    std::string walkStopState = "WalkStop";
    std::string skillState = "Skill";
    /// Colliders this body's projectiles never collide with.
    std::vector<engine::Ref<engine::Collider2D>> ignoreList;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<StickmanArcherCharacter> parentCharacter;
    bool SpecialWeapon = false;
    bool SpecialControllableSkill = false;
    int superArrow = 0;
    bool controlArrowLayer = true;
    /// Launch delay as a multiple of the "Shot" clip's length.
    float delayShot = 1.0f;
    engine::Ref<BowGuideController> _guide;
    engine::Ref<StickmanSkillController> SkillController;
    /// Resource name of the fighter's own template (set by the spawn point).
    std::string StickmanPrefab;
    /// Resource name of the skill weapon's fighter template, empty when there is none.
    std::string SkillStickmanPrefab;
    engine::Ref<::StickmanControllableSkillController> StickmanControllableSkillController;
    engine::Event<> OnUseSkill;
    engine::Event<> OnApplySkill;

    // Run-time state (reflected too, so clones and field copies carry it).
    bool alive = true;
    /// The opponent the skill is used against.
    engine::Ref<StickmanArcherCharacter> rival;
    bool UsingSkill = false;
    bool CurrentSpecialControllableSkill = false;
    /// The spawn points of the weapon look that is shown.
    std::vector<engine::Ref<WeaponGenerator>> arrowPosition;
    /// The last aim, as normalised draw force and angle.
    float normalizedArrowForce = 0.0f;
    float normalizedAngle = 0.0f;
    /// A launch is pending.
    bool inShooting = false;

    static void reflect(engine::TypeBuilder<StickmanArcherController>& t);

    // Cached lookups.
    engine::Animation* anim();
    /// The trajectory preview below the body (inactive included), or null.
    BowGuideController* guide();

    // Aim and shots.
    /// Shot request: `force` is the launch speed, `angle` degrees, `destination` the aim point
    /// (NaN coordinates: launch at `force`).
    void shot(float force, float angle, engine::Vec3 destination);
    void bowling(float normalizedForce, float normalizedAngle);
    /// Repeats the stored pose.
    void bowling();
    /// A negative value leaves that clip's time unchanged.
    void setBow(float bowing, float pulling);
    void idle();
    void shotAnim();
    void beHit();
    void walkToWard();
    void walkBackWard();
    void walkStop();
    bool isShootable();
    void addSuperArrow(int change);
    void showGuide(engine::Vec2 velocity, engine::Vec2 acceleration, engine::Color color);
    void hideGuide();
    static int randomSign();

    /// Clones a projectile template below `parent` at the spawn point's rectangle, turned to
    /// `angle` and mirrored for a left-facing body; wires the body's hit and trigger listeners.
    ArrowController* genNewArrow(engine::RectTransform* arrowPrefab, engine::Transform* parent,
                                 engine::RectTransform* spawnPoint, float angle);

    // Hit relays put on this body's projectiles.
    void OnArrowTriggerEnter(engine::GameObject* projectile, engine::Collider2D* other);
    void OnArrowHit(float damage, ArrowController* projectile, const engine::Collision2D& collision);
    void arrowHit(float damage, ArrowController* projectile, const engine::Collision2D& collision);

    // Weapon looks.
    void UpdateWeapon();
    void setWeapon(int id);
    void SetRegisterWeapon(int identity);
    void SetSpecialControllableSkill(bool wanted);
    void setSpecialWeapon(bool special);
    bool UseSkill();
    void ApplySkill();
    void updateRival(bool force);
    bool IsAbleUseSkill();

    // Ragdoll death: `part` (may be null) receives `force` as an impulse.
    void die(engine::Rigidbody2D* part, engine::Vec2 force);

    // Waiting routines.
    engine::Routine _shot(float speed, float angle, engine::Vec3 destination, float delay);
    engine::Routine reloadArrow(float seconds);
    engine::Routine minusSuperArrow(float seconds);
    engine::Routine healthEnd(engine::Ref<StickmanArcherCharacter> victim, engine::Ref<class HealthController> health);
    engine::Routine stopAnimation(bool stop, float seconds);

    void awake() override;
    void start() override;

private:
    /// One launch step: a projectile from every shown spawn point of `arrowPosition`.
    void launch(float speed, float angle, engine::Vec3 destination);
    /// Spends the super arrow a launch carried; the look shown next waits for the reload too.
    void spendLaunchedSuperArrow();
    /// Every spawn point of the look shown now (its parent active), shown or hidden, not Destroyed.
    std::vector<engine::Ref<WeaponGenerator>> currentLookSpawnPoints();
    /// Seconds of the "Shot" clip (0 without it).
    float shotLength();
    /// Exchanges the whole weapon for that of the fighter template `templateName`; false (logged)
    /// when there is no such template, and the body keeps its weapon.
    bool swapWeaponTemplate(const std::string& templateName);
};
