/*
 * Drives a fighter's body from aim through launch to death. bowling() poses the draw clips; shot()
 * starts a delayed routine whose launch() clones a projectile for each shown spawn point, hides
 * those points and starts their reload. Each launched clone carries two hit listeners: OnArrowHit
 * relays the hit and has kills counted at the end of the frame, while arrowHit passes the damage
 * on. These steps share arrowPosition, superArrow and inShooting, and rely on start() having
 * prepared the rig, the clips and parentCharacter. die() clears alive, after which poses and shot
 * requests do nothing.
 */
#include "combat/body/stickman_archer_controller.h"

#include "combat/body/stickman_controllable_skill_controller.h"
#include "combat/body/stickman_skill_controller.h"
#include "combat/control/bow_guide_controller.h"
#include "combat/items/shield_controller.h"
#include "combat/rig/stickman_start_generator.h"
#include "combat/root/character_damage_receiver.h"
#include "combat/root/health_controller.h"
#include "combat/root/stickman_archer_character.h"
#include "combat/spawn/stickman_weapon_update_function.h"
#include "combat/spawn/weapon_generator.h"
#include "combat/templates/weapon_identifier.h"
#include "combat/templates/weapon_register.h"
#include "foundation/relays/collider_callback_interface.h"
#include "foundation/relays/trigger_enter_exit_callback_2d.h"
#include "foundation/utilities/scene_names.h"
#include "foundation/utilities/uni_go_func.h"
#include "platform/anim/trail_renderer.h"
#include "platform/assets/layers.h"
#include "platform/assets/resources.h"
#include "platform/core/random.h"
#include "platform/physics/fixed_joint_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/physics_material_2d.h"
#include "platform/ui/canvas.h"
#include "shop/archievement_list.h"

#include <algorithm>
#include <cmath>

namespace {

using engine::Animation;
using engine::AnimationState;

// Stops at the first inactive object on each branch, so an inactive child keeps its layer, and so
// does everything below it.
void setLayerOfActive(engine::GameObject* go, int layer) {
    if (!go->activeInHierarchy()) return;
    go->setLayer(layer);
    for (int i = 0; i < go->childCount(); ++i) setLayerOfActive(go->child(i), layer);
}

/// The nearest ancestor of `t` carrying an interface canvas; null when there is none.
engine::Transform* canvasAbove(engine::Transform* t) {
    // A result equal to `t` itself counts as not found, so callers get null and choose their own
    // fallback.
    engine::Transform* found = UniGOFunc::getParent<engine::Canvas>(t);
    return found == t ? nullptr : found;
}

// Accepts a null state, so a body that lacks a clip skips the pose. Values outside the clip are
// pinned to its ends: 1.3 becomes 1, the last frame.
void setNormalizedTimeClamped(AnimationState* state, float value) {
    if (state) state->setNormalizedTime(std::clamp(value, 0.0f, 1.0f));
}

} // namespace

// The strings are the keys that scene data and clip events use, so renaming one breaks existing
// bindings even if the member keeps its name. The cast on "bowling" picks the overload without
// arguments, which replays the stored aim.
void StickmanArcherController::reflect(engine::TypeBuilder<StickmanArcherController>& t) {
    t.field("arrowLoadingTime", &StickmanArcherController::arrowLoadingTime);
    t.field("SkillLoadingTime", &StickmanArcherController::SkillLoadingTime);
    t.field("SkillApplyTime", &StickmanArcherController::SkillApplyTime);
    t.field("startGenerator", &StickmanArcherController::startGenerator);
    t.field("_anim", &StickmanArcherController::_anim);
    t.field("onArrowTriggerEnter", &StickmanArcherController::onArrowTriggerEnter);
    t.field("onBowPulling", &StickmanArcherController::onBowPulling);
    t.field("onArrowHit", &StickmanArcherController::onArrowHit);
    t.field("OnArrowShoot", &StickmanArcherController::OnArrowShoot);
    t.field("destroyDelay", &StickmanArcherController::destroyDelay);
    t.field("idleState", &StickmanArcherController::idleState);
    t.field("bowingState", &StickmanArcherController::bowingState);
    t.field("pullingState", &StickmanArcherController::pullingState);
    t.field("shotState", &StickmanArcherController::shotState);
    t.field("beHitState", &StickmanArcherController::beHitState);
    t.field("walkToWardState", &StickmanArcherController::walkToWardState);
    t.field("walkBackWardState", &StickmanArcherController::walkBackWardState);
    t.field("walkStopState", &StickmanArcherController::walkStopState);
    t.field("skillState", &StickmanArcherController::skillState);
    t.field("ignoreList", &StickmanArcherController::ignoreList);
    t.field("rectTransform", &StickmanArcherController::rectTransform);
    t.field("parentCharacter", &StickmanArcherController::parentCharacter);
    t.field("alive", &StickmanArcherController::alive);
    t.field("SpecialWeapon", &StickmanArcherController::SpecialWeapon);
    t.field("SpecialControllableSkill", &StickmanArcherController::SpecialControllableSkill);
    t.field("superArrow", &StickmanArcherController::superArrow);
    t.field("controlArrowLayer", &StickmanArcherController::controlArrowLayer);
    t.field("delayShot", &StickmanArcherController::delayShot);
    t.field("_guide", &StickmanArcherController::_guide);
    t.field("SkillController", &StickmanArcherController::SkillController);
    t.field("StickmanPrefab", &StickmanArcherController::StickmanPrefab);
    t.field("SkillStickmanPrefab", &StickmanArcherController::SkillStickmanPrefab);
    t.field("StickmanControllableSkillController", &StickmanArcherController::StickmanControllableSkillController);
    t.field("rival", &StickmanArcherController::rival);
    t.field("UsingSkill", &StickmanArcherController::UsingSkill);
    t.field("OnUseSkill", &StickmanArcherController::OnUseSkill);
    t.field("OnApplySkill", &StickmanArcherController::OnApplySkill);
    t.field("CurrentSpecialControllableSkill", &StickmanArcherController::CurrentSpecialControllableSkill);
    t.field("arrowPosition", &StickmanArcherController::arrowPosition);
    t.field("normalizedArrowForce", &StickmanArcherController::normalizedArrowForce);
    t.field("normalizedAngle", &StickmanArcherController::normalizedAngle);
    t.field("inShooting", &StickmanArcherController::inShooting);

    // Called by name from clip events and authored bindings.
    t.method("bowling", static_cast<void (StickmanArcherController::*)()>(&StickmanArcherController::bowling));
    t.method("idle", &StickmanArcherController::idle);
    t.method("shotAnim", &StickmanArcherController::shotAnim);
    t.method("beHit", &StickmanArcherController::beHit);
    t.method("walkToWard", &StickmanArcherController::walkToWard);
    t.method("walkBackWard", &StickmanArcherController::walkBackWard);
    t.method("walkStop", &StickmanArcherController::walkStop);
    t.method("hideGuide", &StickmanArcherController::hideGuide);
    t.method("addSuperArrow", &StickmanArcherController::addSuperArrow);
    t.method("UpdateWeapon", &StickmanArcherController::UpdateWeapon);
    t.method("setWeapon", &StickmanArcherController::setWeapon);
    t.method("SetRegisterWeapon", &StickmanArcherController::SetRegisterWeapon);
    t.method("setSpecialWeapon", &StickmanArcherController::setSpecialWeapon);
    t.method("ApplySkill", &StickmanArcherController::ApplySkill);
}

// --- Lookups ------------------------------------------------------------------------------------

engine::Animation* StickmanArcherController::anim() {
    // The lookup is repeated on each call while the reference is empty, so a clip player added
    // later is still found.
    if (!_anim) _anim = getComponent<engine::Animation>();
    return _anim.get();
}

BowGuideController* StickmanArcherController::guide() {
    if (!_guide) _guide = getComponentInChildren<BowGuideController>(true);
    return _guide.get();
}

float StickmanArcherController::shotLength() {
    Animation* a = anim();
    AnimationState* s = a ? a->state(shotState) : nullptr;
    return s ? s->length() : 0.0f;
}

// --- Lifecycle ----------------------------------------------------------------------------------

void StickmanArcherController::awake() { rectTransform = gameObject()->rectTransform(); }

// Order matters here: joints go off before the clips are configured, the skill component is chosen
// from the fields and clips, and UpdateWeapon comes last so that parentCharacter and the skill
// component are already set when it runs.
void StickmanArcherController::start() {
    startGenerator = getComponent<StickmanStartGenerator>();
    rectTransform = gameObject()->rectTransform();
    if (StickmanStartGenerator* rig = startGenerator.get()) rig->enableJoints(false);
    else engine::Log::error("Fighter body \"" + gameObject()->name() + "\" has no StickmanStartGenerator rig");

    Animation* a = anim();
    if (!a) engine::Log::error("Fighter body \"" + gameObject()->name() + "\" has no clip player");
    // The three flags say which values are written; a 0 passed next to a false flag is only a
    // placeholder. Clips the body lacks are skipped.
    auto configure = [a](const std::string& name, int layer, float weight, float speed, bool setLayer, bool setWeight,
                         bool setSpeed) {
        AnimationState* s = a ? a->state(name) : nullptr;
        if (!s) return;
        if (setLayer) s->layer = layer;
        if (setWeight) s->weight = weight;
        if (setSpeed) s->speed = speed;
    };
    // Speed 0 keeps the two draw clips from advancing by themselves; only setBow moves them, by
    // setting their normalized time. Separate layers let both play together, one for the angle and
    // one for the force.
    configure(bowingState, 2, 0, 0, true, false, true);
    configure(pullingState, 1, 0, 0, true, false, true);
    configure(beHitState, 3, 0, 0, true, false, false);
    configure(idleState, 0, 0.1f, 0, false, true, false);
    for (const std::string* walk : {&walkToWardState, &walkBackWardState, &walkStopState})
        configure(*walk, 4, 0.2f, 0, true, true, false);

    // At most one skill component is added. A skill template name takes precedence, so a body that
    // also has a skill clip gets no StickmanSkillController and its clip is left unconfigured.
    if (!SkillStickmanPrefab.empty()) {
        auto* skill = gameObject()->addComponent<::StickmanControllableSkillController>();
        skill->Archer = this;
        StickmanControllableSkillController = skill;
    } else if (a && a->state(skillState)) {
        auto* skill = gameObject()->addComponent<StickmanSkillController>();
        skill->Archer = this;
        SkillController = skill;
        configure(skillState, 0, 1, 1, true, true, true);
    }

    // Holds the rig static while clips drive the bones; die() reverses this together with the
    // joints.
    if (StickmanStartGenerator* rig = startGenerator.get()) rig->beStatic(true);
    engine::Transform* root = UniGOFunc::getParent<StickmanArcherCharacter>(transform());
    parentCharacter = root->getComponent<StickmanArcherCharacter>();
    UpdateWeapon();
}

// --- Poses --------------------------------------------------------------------------------------

void StickmanArcherController::bowling(float normalizedForce, float normalizedAngleValue) {
    // The event is raised before the new aim is stored, so a listener that reads
    // normalizedArrowForce or normalizedAngle still sees the previous one. The values are stored
    // unclamped; only the pose is limited to 0..1.
    if (!alive) return;
    onBowPulling.raise();
    setBow(normalizedAngleValue, normalizedForce);
    normalizedArrowForce = normalizedForce;
    normalizedAngle = normalizedAngleValue;
}

void StickmanArcherController::bowling() { bowling(normalizedArrowForce, normalizedAngle); }

void StickmanArcherController::setBow(float bowing, float pulling) {
    if (!alive) return;
    Animation* a = anim();
    if (!a) return;
    // The clips are started only when the draw begins. Later aim updates find the pulling clip
    // playing and merely move the times, so repeated calls do not restart anything.
    if (!a->isPlaying(pullingState)) {
        a->play(pullingState);
        a->play(bowingState);
        a->stop(idleState);
    }
    // The angle scrubs the bowing clip and the force the pulling clip. With bowing 0.5 and pulling
    // 0.4, the first stands at half its length and the second at 40 percent.
    if (bowing >= 0) setNormalizedTimeClamped(a->state(bowingState), bowing);
    if (pulling >= 0) setNormalizedTimeClamped(a->state(pullingState), pulling);
    // Writes the pose to the bones now; otherwise they would show the old aim until the clip
    // player's next update.
    a->sample();
}

void StickmanArcherController::idle() {
    if (!alive) return;
    Animation* a = anim();
    if (!a) return;
    a->stop(bowingState);
    a->stop(pullingState);
    // Rewinds first, so idle begins at its first frame even when it was already playing.
    if (AnimationState* s = a->state(idleState)) s->time = 0.0f;
    a->play(idleState);
    a->sample();
}

void StickmanArcherController::shotAnim() {
    if (!alive) return;
    Animation* a = anim();
    if (!a) return;
    a->stop(bowingState);
    a->stop(pullingState);
    a->play(shotState);
    // Queued rather than played, so that idle follows the end of the shot clip instead of cutting
    // it off.
    a->playQueued(idleState);
}

void StickmanArcherController::beHit() {
    if (alive && anim()) anim()->play(beHitState);
}

void StickmanArcherController::walkToWard() {
    if (alive && anim()) anim()->play(walkToWardState);
}

void StickmanArcherController::walkBackWard() {
    if (alive && anim()) anim()->play(walkBackWardState);
}

void StickmanArcherController::walkStop() {
    if (alive && anim()) anim()->play(walkStopState);
}

// --- Shots --------------------------------------------------------------------------------------

bool StickmanArcherController::isShootable() {
    // A shot needs at least one spawn point that is itself active. Points switched off by a launch
    // make this false until reloadArrow shows them again, which is what enforces the reload time.
    if (UsingSkill) return false;
    for (const auto& point : arrowPosition)
        if (point && point->gameObject()->activeSelf()) return true;
    return false;
}

void StickmanArcherController::shot(float force, float angle, engine::Vec3 destination) {
    if (!alive) return;
    // Written as a negated comparison so that NaN is refused along with negative speeds. A speed
    // of 0 is accepted.
    if (!(force >= 0) || !isShootable()) {
        idle();
        return;
    }
    // The super arrow is spent by the launch that carries it (see spendLaunchedSuperArrow), so a
    // request that launches nothing costs none and a late launch cannot leave without it.
    startRoutine(_shot(force, angle, destination, shotLength() * delayShot));
    shotAnim();
}

// `delay` is the clip length times delayShot: a 0.8 second clip with delayShot 0.5 launches after
// 0.4 seconds. inShooting is set before the wait, so a second request made during it ends here
// instead of launching twice; launch() clears the flag.
engine::Routine StickmanArcherController::_shot(float speed, float angle, engine::Vec3 destination, float delay) {
    if (inShooting) co_return;
    inShooting = true;
    co_await engine::wait::seconds(delay);
    launch(speed, angle, destination);
}

void StickmanArcherController::launch(float speed, float angle, engine::Vec3 destination) {
    // Read before the loop, so the launch is charged according to the count it started with, even
    // if something changes superArrow meanwhile.
    const bool carriesSuperArrow = superArrow > 0;
    int launched = 0;
    const int layerA = engine::Layers::nameToLayer("StickmanA");
    // Any body that is not on the "StickmanA" layer fires on "ArrowB". A negative index means the
    // layer is unknown, and the projectile then keeps its template's layers.
    const int arrowLayer = engine::Layers::nameToLayer(gameObject()->layer() == layerA ? "ArrowA" : "ArrowB");

    // The loop walks a copy, because a reload or a weapon change replaces arrowPosition and would
    // invalidate the iteration.
    std::vector<engine::Ref<WeaponGenerator>> points = arrowPosition;
    for (const auto& ref : points) {
        WeaponGenerator* point = ref.get();
        if (!point || !point->gameObject()->activeSelf()) continue;
        // Hiding and reloading come before the template checks, so a point that fails to produce a
        // projectile still goes through a normal reload instead of being retried at once.
        point->gameObject()->setActive(false);
        startRoutine(reloadArrow(arrowLoadingTime));

        engine::RectTransform* prefab = point->arrowPrefab.get();
        if (!prefab) {
            engine::Log::error("Spawn point \"" + point->gameObject()->name() + "\" has no projectile template");
            continue;
        }
        engine::Transform* parent = canvasAbove(transform());
        if (!parent) {
            engine::Log::warning("Fighter body \"" + gameObject()->name() +
                                 "\" is not below an interface canvas; its projectile is made below the body");
            parent = transform();
        }
        // The point's offset turns only this projectile, while the speed below is solved for the
        // plain aim angle. At an aim of 30 degrees, a point with offset 10 fires at 40 degrees
        // with the speed computed for 30.
        ArrowController* arrow = genNewArrow(prefab, parent, point->rectTransform(), angle + point->angleOffset);
        if (!arrow) continue;
        ++launched;
        if (controlArrowLayer && arrowLayer >= 0) setLayerOfActive(arrow->gameObject(), arrowLayer);
        float launchSpeed = arrow->angleToSpeedToDestination(angle, destination);
        // NaN means that no speed could be worked out for the destination, so the requested speed
        // is used instead.
        if (std::isnan(launchSpeed)) launchSpeed = speed;
        arrow->shot(launchSpeed);
        // This listener deals the damage and is added only here; genNewArrow has already added the
        // one that relays the hit. A projectile obtained from genNewArrow directly therefore
        // reports its hits but hurts nobody through this body.
        arrow->onHit.add(this, [this](float damage, ArrowController* projectile, const engine::Collision2D& c) {
            arrowHit(damage, projectile, c);
        });
    }
    if (carriesSuperArrow && launched > 0) spendLaunchedSuperArrow();
    // Cleared before the event is raised, so listeners of OnArrowShoot already see the launch as
    // finished.
    inShooting = false;
    OnArrowShoot.raise();
}

// The count must drop first: addSuperArrow refreshes the weapon, and the loop has to hide the
// points that arrowPosition holds after that refresh.
void StickmanArcherController::spendLaunchedSuperArrow() {
    addSuperArrow(-1);
    // A look change shows the other look's spawn points loaded; they wait for the reload that the
    // launch started, like the points that just fired.
    for (const auto& point : arrowPosition)
        if (point) point->gameObject()->setActive(false);
}

// Returns null, with the clone destroyed, when the template has no ArrowController. Scale,
// rotation and position are applied in that order because the position depends on the other two.
ArrowController* StickmanArcherController::genNewArrow(engine::RectTransform* arrowPrefab, engine::Transform* parent,
                                                       engine::RectTransform* spawnPoint, float angle) {
    if (!arrowPrefab || !parent) return nullptr;
    engine::GameObject* clone = engine::instantiate(arrowPrefab->gameObject(), parent->gameObject(), false);
    ArrowController* arrow = clone->getComponent<ArrowController>();
    if (!arrow) {
        engine::Log::error("Projectile template \"" + arrowPrefab->gameObject()->name() + "\" has no ArrowController");
        engine::destroy(clone);
        return nullptr;
    }
    arrow->onHit.add(this, [this](float damage, ArrowController* projectile, const engine::Collision2D& c) {
        OnArrowHit(damage, projectile, c);
    });

    engine::Transform* ct = clone->transform();
    if (transform()->lossyScale().x < 0) {
        // The parent's sign is cancelled out so that the clone ends up mirrored in the world
        // either way. With a local scale of 1, a normal parent gives -1 and a mirrored parent
        // gives 1, which its own negative scale turns into -1.
        float s = parent->lossyScale().x < 0 ? -1.0f : 1.0f;
        engine::Vec3 scale = ct->localScale();
        scale.x = -(scale.x * s);
        ct->setLocalScale(scale);
        // A mirrored projectile points along its local -x, so half a turn is taken off: an aim of
        // 150 degrees becomes a rotation of -30, and the mirrored tip again points to 150.
        angle -= 180.0f;
    }
    ct->setRotation(engine::math::rotationZ(angle));

    if (spawnPoint) {
        // Aligns the centres of the two rectangles, not their pivots. The offset is the world
        // vector from the clone's pivot to its centre: for an unrotated clone whose centre lies 20
        // units right of its pivot, a target at x = 100 puts the pivot at 80.
        engine::Vec3 target = spawnPoint->transformPoint(engine::Vec3(spawnPoint->rect().center(), 0));
        engine::RectTransform* rt = clone->rectTransform();
        engine::Vec3 offset = rt ? rt->transformVector(engine::Vec3(rt->rect().center(), 0)) : engine::Vec3(0);
        ct->setPosition(target - offset);
    }

    auto* relay = clone->addComponent<TriggerEnterExitCallback2D>();
    relay->onTriggerEnter.add(this, [this](engine::GameObject* projectile, engine::Collider2D* other) {
        OnArrowTriggerEnter(projectile, other);
    });

    std::vector<engine::Collider2D*> ignored;
    for (const auto& c : ignoreList)
        if (c) ignored.push_back(c.get());
    // Only a shield that is up lets its own fighter's projectiles through.
    if (StickmanArcherCharacter* root = parentCharacter.get()) {
        if (auto* shield = root->getComponentInChildren<ShieldController>(false)) {
            engine::Collider2D* sc = shield->getComponent<engine::Collider2D>();
            // The shield's own collider is preferred; otherwise the first one below it is taken,
            // inactive objects included.
            if (!sc) sc = shield->getComponentInChildren<engine::Collider2D>(true);
            if (sc) ignored.push_back(sc);
        }
    }
    // Collisions are switched off pair by pair, so two projectile colliders and three ignored ones
    // take six calls. Colliders that join ignoreList later do not affect projectiles already made.
    for (engine::Collider2D* mine : arrow->getColliders())
        for (engine::Collider2D* other : ignored) engine::Physics2D::ignoreCollision(*mine, *other, true);

    // The clone was moved after it was created; without clearing, a trail could streak from its
    // first place to the spawn point.
    for (auto* trail : clone->getComponentsInChildren<engine::TrailRenderer>(true)) trail->clear();
    return arrow;
}

// Decides by the parent's state, not the point's own, because points hide themselves while
// reloading and must still be listed. A point without a parent is always accepted unless it is
// marked Destroyed.
std::vector<engine::Ref<WeaponGenerator>> StickmanArcherController::currentLookSpawnPoints() {
    std::vector<engine::Ref<WeaponGenerator>> out;
    for (WeaponGenerator* point : getComponentsInChildren<WeaponGenerator>(true)) {
        if (point->Destroyed) continue;
        engine::GameObject* holder = point->gameObject()->parent();
        if (holder && !holder->activeInHierarchy()) continue;
        out.emplace_back(point);
    }
    return out;
}

// Runs once for each point that fired, so a launch from three points starts three of these. Each
// one shows the whole current look, not just the point it was started for.
engine::Routine StickmanArcherController::reloadArrow(float seconds) {
    co_await engine::wait::seconds(seconds);
    // Rebuilt from the look shown now: a look change while reloading leaves its points hidden
    // (not in its list), and they would otherwise never come back.
    arrowPosition = currentLookSpawnPoints();
    for (const auto& point : arrowPosition)
        if (point) point->gameObject()->setActive(true);
}

engine::Routine StickmanArcherController::minusSuperArrow(float seconds) {
    co_await engine::wait::seconds(seconds);
    addSuperArrow(-1);
}

// The count never falls below zero, and the weapon is refreshed only on a real change: -1 at a
// count of 0 returns without calling UpdateWeapon.
void StickmanArcherController::addSuperArrow(int change) {
    int next = std::max(superArrow + change, 0);
    if (next == superArrow) return;
    superArrow = next;
    UpdateWeapon();
}

void StickmanArcherController::showGuide(engine::Vec2 velocity, engine::Vec2 acceleration, engine::Color color) {
    if (BowGuideController* g = guide()) g->showGuide(velocity, acceleration, color);
}

void StickmanArcherController::hideGuide() {
    if (BowGuideController* g = guide()) g->hideGuide();
}

int StickmanArcherController::randomSign() { return engine::Random::range(0, 2) == 0 ? 1 : -1; }

// --- Hit relays ---------------------------------------------------------------------------------

void StickmanArcherController::OnArrowTriggerEnter(engine::GameObject* projectile, engine::Collider2D* other) {
    onArrowTriggerEnter.raise(projectile, other);
}

// The victim is looked up from the collider that was struck; hits on scenery find none and are
// only relayed.
void StickmanArcherController::OnArrowHit(float damage, ArrowController* projectile,
                                          const engine::Collision2D& collision) {
    engine::Collider2D* hit = collision.collider();
    StickmanArcherCharacter* victim = hit ? hit->getComponentInParent<StickmanArcherCharacter>() : nullptr;
    // The health check is deferred to the end of the frame, so damage dealt by arrowHit for this
    // same hit can arrive first, whichever listener runs earlier.
    if (victim) startRoutine(healthEnd(victim, victim->health));
    onArrowHit.raise(damage, projectile, collision);
    if (projectile) {
        // A stuck projectile collects no more items.
        for (auto* relay : projectile->getComponentsInChildren<ColliderCallbackInterface>(true)) engine::destroy(relay);
    }
}

void StickmanArcherController::arrowHit(float damage, ArrowController* projectile,
                                        const engine::Collision2D& collision) {
    engine::Collider2D* hit = collision.collider();
    if (!hit) return;
    // The search can end at a transform without a receiver, so the component is checked again.
    // Hits on anything that has no receiver stop here and leave the projectile untouched.
    engine::Transform* holder = UniGOFunc::getParent<CharacterDamageReceiver>(hit->transform());
    auto* receiver = holder ? holder->getComponent<CharacterDamageReceiver>() : nullptr;
    if (!receiver) return;
    if (projectile) projectile->stopDestroy();
    receiver->beHit(damage, &collision);
}

// Counts a kill for the achievements if the health is empty once the frame has ended. The
// parameters are references that can become empty, so a victim destroyed during the wait is
// detected; without its health component nothing is counted.
engine::Routine StickmanArcherController::healthEnd(engine::Ref<StickmanArcherCharacter> victim,
                                                    engine::Ref<HealthController> health) {
    co_await engine::wait::endOfFrame();
    if (!health || health->currentHealth > 0) co_return;
    StickmanArcherCharacter* shooter = parentCharacter.get();
    if (shooter && shooter->dieforCoin) co_return;
    // Two projectiles that strike in the same frame start two routines; the first sets
    // killReported and the second leaves. Immortal victims skip the flag, so each hit that leaves
    // them without health counts.
    if (StickmanArcherCharacter* v = victim.get(); v && !v->immortal) {
        // Several hits can empty the health in one frame; the death is one kill.
        if (v->killReported) co_return;
        v->killReported = true;
    }
    const std::string& scene = engine::Scenes::activeName();
    const bool endless = scene == SceneName::kPlaying || scene == SceneName::kPlayingRight;
    // Weapon and headshot kills count in the endless scenes and in two-player, the plain kill
    // count only in the endless ones.
    if (endless || scene == SceneName::kTwoPlayer) {
        int32_t questWeapon = ArchievementList::AchievementWeaponKillEnemy();
        int32_t weapon = shooter ? shooter->weaponID : -1;
        // The lower bound matters because a missing shooter yields weapon -1, which would
        // otherwise match a negative quest weapon.
        if (questWeapon >= 0 && questWeapon == weapon) ArchievementList::instance().addWeaponKillEnemyAchievement(1);
        if (victim && victim->headshot) ArchievementList::instance().addHeadshotArchievement(1);
    }
    if (endless) ArchievementList::instance().addKillEnemyArchievement(1);
}

// --- Ragdoll death ------------------------------------------------------------------------------

void StickmanArcherController::die(engine::Rigidbody2D* part, engine::Vec2 force) {
    if (!alive) return;
    engine::Ref<engine::PhysicsMaterial2D> material = engine::Resources::load<engine::PhysicsMaterial2D>("Stickman");
    if (material)
        for (engine::Collider2D* c : getComponentsInChildren<engine::Collider2D>(true))
            c->setSharedMaterial(material.get());

    // Freeze the layout: every part keeps its world place and size whatever its parent does.
    for (engine::RectTransform* rt : getComponentsInChildren<engine::RectTransform>(true)) {
        if (rt->gameObject() == gameObject()) continue;
        // Place and size must be read before the anchors change, since moving the anchors alters
        // both. The size is restored next and the position last.
        engine::Vec3 world = rt->position();
        engine::Vec2 size = rt->rect().size();
        rt->setAnchorMin({0.5f, 0.5f});
        rt->setAnchorMax({0.5f, 0.5f});
        rt->setSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, size.x);
        rt->setSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, size.y);
        rt->setPosition(world);
    }

    if (StickmanStartGenerator* rig = startGenerator.get()) {
        // Undoes what start() set up: the parts may move again and the joints hold them together.
        // The anchors of fixed joints stay as they are instead of being recomputed from the new
        // poses.
        rig->beStatic(false);
        rig->enableJoints(true);
        rig->resetHingeJoint2D();
        for (auto* joint : rig->getComponentsInChildren<engine::FixedJoint2D>(true))
            joint->setAutoConfigureConnectedAnchor(false);
    }

    // From here on idle(), setBow() and the other poses return early, which is why the idle clip
    // is handled directly below.
    alive = false;
    if (Animation* a = anim()) {
        a->play(idleState);
        if (AnimationState* s = a->state(idleState)) {
            s->speed = 0.0f;
            s->setNormalizedTime(0.0f);
        }
        // The bones were re-anchored above, so any pose the clip player writes now (Idle's first
        // frame included) would be read against the new anchors and throw the body about. It
        // stops at once: the ragdoll starts from the pose of the moment of death.
        a->setEnabled(false);
    }
    // Applied after the rig has stopped being static, because a static body does not react to
    // forces.
    if (part) part->addForce(force, engine::ForceMode2D::Impulse);

    // Reparented to the canvas with its world placement kept, so the ragdoll no longer follows the
    // fighter root.
    if (engine::Transform* canvas = canvasAbove(transform())) gameObject()->setParent(canvas->gameObject(), true);
    if (destroyDelay >= 0) engine::destroy(gameObject(), destroyDelay);
}

engine::Routine StickmanArcherController::stopAnimation(bool stop, float seconds) {
    co_await engine::wait::seconds(seconds);
    // `stop` is the opposite of the enabled state: true freezes the clip player after the wait,
    // false lets it run again.
    if (Animation* a = anim()) a->setEnabled(!stop);
}
