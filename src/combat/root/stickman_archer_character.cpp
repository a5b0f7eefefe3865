/*
 * Runs a fighter from setup to death. awake gathers the templates, the health and the body, and
 * sets usable_, without which damage, items and death are ignored. Both beHit overloads note the
 * impact first and lower the health last, because a health that reaches zero calls die() from
 * inside that step, and die() throws the ragdoll with the noted impact. Items struck by the
 * fighter's arrows arrive through the body's trigger event and either go to the item panel or take
 * effect here at once.
 */
#include "combat/root/stickman_archer_character.h"

#include "combat/body/object_breakout.h"
#include "combat/body/stickman_archer_controller.h"
#include "combat/control/movable_object.h"
#include "combat/items/freeze_element.h"
#include "combat/items/health_item_controller.h"
#include "combat/items/item_panel_controller.h"
#include "combat/items/shield_controller.h"
#include "combat/root/blood_controller.h"
#include "combat/root/character_damage_receiver.h"
#include "combat/root/health_controller.h"
#include "foundation/facade/global_function.h"
#include "foundation/utilities/uni_go_func.h"
#include "modes/campaign_scene_controller.h"
#include "modes/playing_scene_controller.h"
#include "platform/anim/animation.h"
#include "platform/assets/resources.h"
#include "platform/core/random.h"
#include "platform/core/text_format.h"
#include "platform/physics/physics_2d.h"
#include "platform/tween/tween_component.h"
#include "platform/tween/tweens.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "shop/video_reward_controller.h"
#include "wallet/coin_take_controller.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>

namespace {

/// Layer of fighter parts that skill rays pass through (dead bodies).
constexpr int kStickmanDeadLayer = 9;
/// Every layer but "Ignore Raycast" (2): what an unfiltered ray sees.
constexpr int kDefaultRaycastLayers = ~(1 << 2);
// Applied before the blood, the lethal test and the health see the damage: a blow of 20 to a
// listed part counts as 60 in all three.
constexpr float kHeadshotFactor = 3.0f;
/// Emission time of a blood burst, seconds: a little longer for the killing hit.
constexpr float kBloodSeconds = 0.12f;
constexpr float kLethalBloodSeconds = 0.13f;
/// Damage at which a burst has its authored rate, times two.
constexpr float kBloodRateDamage = 140.0f;
// Time after which the clone of the healing effect is destroyed.
constexpr float kHealEffectSeconds = 5.0f;
/// World units beside the root rectangle where the headshot tip shows.
constexpr float kHeadshotTipGap = 30.0f;
/// World units above the body where a coin pick-up drops.
constexpr float kCoinDropAbove = 35.0f;
// Written to the pick-up's cost at death; the flag headshot chooses between the two amounts.
constexpr int kHeadshotCoins = 15;
constexpr int kBodyShotCoins = 10;
// Handed to the item panel along with the item it takes over.
constexpr float kItemFlightSeconds = 0.7f;
// The shield time and the health amount for items that take effect on the fighter directly,
// without the panel.
constexpr float kItemShieldSeconds = 5.0f;
constexpr float kItemHealth = 100.0f;

// The search is case-sensitive, so callers pass a name already in lower case and a lower-case
// word.
bool contains(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

// Rotation about z that turns +x onto the direction: (0, 1) gives 90 degrees, (-1, 0) gives 180. A
// zero vector points nowhere and gives no rotation.
engine::Quat turnFromRight(engine::Vec2 direction) {
    if (direction.x == 0.0f && direction.y == 0.0f) return engine::Quat(1, 0, 0, 0);
    return engine::math::rotationZ(std::atan2(direction.y, direction.x) * engine::math::Rad2Deg);
}

} // namespace

void StickmanArcherCharacter::reflect(engine::TypeBuilder<StickmanArcherCharacter>& t) {
    t.field("weaponID", &StickmanArcherCharacter::weaponID);
    t.field("destroyDelay", &StickmanArcherCharacter::destroyDelay);
    t.field("x2DamageName", &StickmanArcherCharacter::x2DamageName);
    t.field("health", &StickmanArcherCharacter::health);
    t.field("healthChanges", &StickmanArcherCharacter::healthChanges);
    t.field("healthUpAnimation", &StickmanArcherCharacter::healthUpAnimation);
    t.field("_rectTransform", &StickmanArcherCharacter::_rectTransform);
    t.field("_archer", &StickmanArcherCharacter::_archer);
    t.field("onDie", &StickmanArcherCharacter::onDie);
    t.field("onFreeze", &StickmanArcherCharacter::onFreeze);
    t.field("onUnfreeze", &StickmanArcherCharacter::onUnfreeze);
    t.field("freezePrefab", &StickmanArcherCharacter::freezePrefab);
    t.field("shieldPrefab", &StickmanArcherCharacter::shieldPrefab);
    t.field("coinTakePrefab", &StickmanArcherCharacter::coinTakePrefab);
    t.field("immortal", &StickmanArcherCharacter::immortal);
    t.field("dieforCoin", &StickmanArcherCharacter::dieforCoin);
    t.field("forceUseItem", &StickmanArcherCharacter::forceUseItem);
    t.field("automaticStickmanStartBowing", &StickmanArcherCharacter::automaticStickmanStartBowing);
    t.field("_freeze", &StickmanArcherCharacter::_freeze);
    t.field("headshot", &StickmanArcherCharacter::headshot);
    t.field("forceUseVideoReward", &StickmanArcherCharacter::forceUseVideoReward);
    t.field("blood", &StickmanArcherCharacter::blood);
    t.field("headShotPrefab", &StickmanArcherCharacter::headShotPrefab);
    t.field("beHitSound", &StickmanArcherCharacter::beHitSound);
    t.field("dieSound", &StickmanArcherCharacter::dieSound);
    t.field("audioSource", &StickmanArcherCharacter::audioSource);
    t.field("lowHealthAlert", &StickmanArcherCharacter::lowHealthAlert);
    t.field("lastHitHeadshot", &StickmanArcherCharacter::lastHitHeadshot);
    // die is overloaded, so the cast picks the version without arguments.
    t.method("die", static_cast<void (StickmanArcherCharacter::*)()>(&StickmanArcherCharacter::die));
    t.method("addHealth", &StickmanArcherCharacter::addHealth);
    t.method("superArrow", &StickmanArcherCharacter::superArrow);
    t.method("freezeEnemy", &StickmanArcherCharacter::freezeEnemy);
    t.method("addFreeze", &StickmanArcherCharacter::addFreeze);
    t.method("headShotTip", &StickmanArcherCharacter::headShotTip);
    t.method("beHitSoundPlay", &StickmanArcherCharacter::beHitSoundPlay);
    t.method("stopMove", &StickmanArcherCharacter::stopMove);
    t.method("setFreeze", &StickmanArcherCharacter::setFreeze);
}

// --- Lookups ----------------------------------------------------------------------------------

engine::RectTransform* StickmanArcherCharacter::rectTransform() {
    if (!_rectTransform) _rectTransform = gameObject()->rectTransform();
    return _rectTransform.get();
}

// Inactive children are searched too. A body that was found and later destroyed is not searched
// for again, so the result can be null even after a good setup and callers test it.
StickmanArcherController* StickmanArcherCharacter::archer() {
    // Cached: the ragdoll leaves the root at death, and must still be found.
    if (!_archer && !_archer.wasSetButDestroyed())
        _archer = gameObject()->getComponentInChildren<StickmanArcherController>(true);
    return _archer.get();
}

// False for a missing body as well as a dead one, so a true result also means that archer() is not
// null.
bool StickmanArcherCharacter::bodyAlive() {
    StickmanArcherController* body = archer();
    return body && body->alive;
}

// The body is mirrored by a negative x scale when it faces left. Without a body the fighter counts
// as facing right.
bool StickmanArcherCharacter::facingLeft() {
    StickmanArcherController* body = archer();
    return body && body->transform()->localScale().x < 0.0f;
}

// A shield already marked for destruction does not count, so one on its way out cannot block its
// successor.
ShieldController* StickmanArcherCharacter::activeShield() const {
    for (ShieldController* s : getComponentsInChildren<ShieldController>(false))
        if (!s->gameObject()->isDestroyPending() && !s->isDestroyPending()) return s;
    return nullptr;
}

bool StickmanArcherCharacter::isOnlineCoundown() { return engine::Scenes::activeName() == "Countdown"; }
bool StickmanArcherCharacter::isOnlineSurvival() { return engine::Scenes::activeName() == "Survival"; }

// --- Lifecycle --------------------------------------------------------------------------------

engine::GameObject* StickmanArcherCharacter::loadTemplate(const char* name, bool required) {
    engine::Ref<engine::GameObject> found = engine::Resources::load<engine::GameObject>(name);
    if (!found) {
        std::string what = "Fighter \"" + gameObject()->name() + "\": resource \"" + name + "\" is missing";
        // The flag only chooses the message; it is awake that marks the fighter as incomplete.
        if (required) engine::Log::error(what + "; the fighter stays inert");
        else engine::Log::error(what + "; its effect is left out");
    }
    return found.get();
}

void StickmanArcherCharacter::awake() {
    auto* source = gameObject()->addComponent<engine::AudioSource>();
    source->setPlayOnAwake(false);
    source->setVolume(1.0f);
    audioSource = source;

    // Failures are collected instead of returning at the first one, so a single run logs
    // everything that is wrong with the fighter.
    bool complete = true;
    // The second argument is a null pointer whose type alone matters: it tells the lambda which
    // component the template must carry.
    auto required = [&](const char* name, auto* typed) {
        using T = std::remove_pointer_t<decltype(typed)>;
        engine::GameObject* go = loadTemplate(name, true);
        T* component = go ? go->getComponent<T>() : nullptr;
        // A template that failed to load was already logged by loadTemplate; this message is for
        // one that loaded without its component.
        if (go && !component)
            engine::Log::error(std::string("Fighter resource \"") + name +
                               "\" lacks its component; the fighter stays inert");
        if (!component) complete = false;
        return component;
    };
    coinTakePrefab = required("CoinTake", static_cast<CoinTakeController*>(nullptr));
    freezePrefab = required("freeze", static_cast<FreezeElement*>(nullptr));
    shieldPrefab = required("shield", static_cast<ShieldController*>(nullptr));

    engine::GameObject* healthObject = gameObject()->findChild("Health");
    health = healthObject ? healthObject->getComponent<HealthController>() : nullptr;
    if (!health) {
        engine::Log::error("Fighter \"" + gameObject()->name() +
                           "\" has no child \"Health\" with a HealthController; the fighter stays inert");
        complete = false;
    }

    // These three may stay null without making the fighter inert. spawnBlood, headShotTip and
    // addHealth each test their own template before cloning it.
    if (engine::GameObject* go = loadTemplate("Blood", false)) blood = go->rectTransform();
    if (engine::GameObject* go = loadTemplate("HeadshotTip", false)) headShotPrefab = go->transform();
    if (engine::GameObject* go = loadTemplate("HealthUpAnimation", false)) healthUpAnimation = go->transform();

    StickmanArcherController* body = archer();
    if (!body) {
        engine::Log::error("Fighter \"" + gameObject()->name() +
                           "\" has no body (StickmanArcherController); the fighter stays inert");
        complete = false;
    }
    // Decided before the listeners are added: an incomplete fighter subscribes to nothing, and
    // health and body can be used without a test below.
    usable_ = complete;
    if (!usable_) return;

    body->onArrowTriggerEnter.add(this, [this](engine::GameObject* projectile, engine::Collider2D* other) {
        OnArrowTriggerEnter(projectile, other);
    });
    // Runs inside HealthController::addHealth, so whatever die() reads must be in place before the
    // health is lowered.
    health->onDie.add(this, [this] { die(); });
    // The receiver sits on the body's object, not on the root, and passes its damage and contact
    // to the collision version of beHit.
    auto* receiver = body->gameObject()->addComponent<CharacterDamageReceiver>();
    receiver->onBeHit.add(this,
                          [this](float damage, const engine::Collision2D* collision) { beHit(damage, collision); });
}

void StickmanArcherCharacter::start() {
    if (!usable_) return;
    // A clip assigned beforehand is kept; the shared one is loaded only into an empty field.
    if (!beHitSound) beHitSound = engine::Resources::load<engine::AudioClip>("behit");
    if (!dieSound) dieSound = engine::Resources::load<engine::AudioClip>("die");
    if (!beHitSound || !dieSound)
        engine::Log::warning("Fighter \"" + gameObject()->name() + "\": hit or death sound is missing");
    // setFreeze enables the animation again before it raises this event, so idle() starts on a
    // running component.
    onUnfreeze.add(this, [this] {
        if (StickmanArcherController* body = archer()) body->idle();
    });
    // A fighter's pictures never catch a touch: drags that start on a fighter aim.
    for (engine::Image* image : getComponentsInChildren<engine::Image>(false)) image->raycastTarget = false;
    // The health reads this on each change to decide whether the heartbeat may sound at all.
    health->lowHealthAlert = lowHealthAlert;
}

// The order matters to listeners: the animation has already been switched when the event is
// raised, while _freeze still holds its former value until they have all returned.
void StickmanArcherCharacter::setFreeze(bool value) {
    if (StickmanArcherController* body = archer())
        if (auto* clips = body->getComponent<engine::Animation>()) clips->setEnabled(!value);
    if (value) onFreeze.raise();
    else onUnfreeze.raise();
    _freeze = value;
}

// --- Damage -----------------------------------------------------------------------------------

void StickmanArcherCharacter::spawnBlood(engine::GameObject* parent, engine::Vec2 point, engine::Vec2 impact,
                                         float damage) {
    // Must be called before the damage is taken off, because the lethal test below works from the
    // health left before the hit.
    if (!blood || !parent) return;
    // Cloned under the struck part, so the burst moves along with it.
    engine::GameObject* burst = engine::instantiate(blood->gameObject(), parent, false);
    if (!burst) return;
    // The contact point is in world space, hence a world position rather than an offset from the
    // part.
    burst->transform()->setPosition({point.x, point.y, 0.0f});
    burst->transform()->setRotation(engine::Quat(1, 0, 0, 0));
    // Blood sprays back towards where the blow came from.
    engine::Vec2 spray = facingLeft() ? impact : -impact;
    // With an impact of (-10, 0), a fighter facing right sprays along (10, 0), which is 0 degrees;
    // one facing left keeps the sign and sprays along (-10, 0), which is 180.
    burst->transform()->setRotation(turnFromRight(spray));
    auto* controller = burst->getComponent<BloodController>();
    if (!controller) {
        engine::Log::error("Blood burst template has no BloodController");
        engine::destroy(burst);
        return;
    }
    // A hit that takes exactly what is left is lethal: 60 health and 60 damage leave 0. The
    // callers use the same comparison to leave out the hit sound.
    bool lethal = !(health->currentHealth - damage > 0.0f);
    controller->duration = lethal ? kLethalBloodSeconds : kBloodSeconds;
    // A damage of 70 gives factor 1, the authored rate; 140 gives 2 and 35 gives 0.5. The burst
    // multiplies its rate by this when it starts, so it has to be set right after cloning.
    controller->rateOverTimeScale = 2.0f * damage / kBloodRateDamage;
    // With the default lifeTime of 5 a lethal burst goes after 5.13 seconds, counted from here.
    engine::destroy(burst, controller->duration + controller->lifeTime);
}

// Damage with a contact, or with null when there is none, as from the relay on the body. Only this
// overload can score a headshot, since it is told which collider was struck.
void StickmanArcherCharacter::beHit(float damage, const engine::Collision2D* collision) {
    if (!usable_) return;
    engine::Collider2D* hit = collision ? collision->collider() : nullptr;
    bool isHead = false;
    if (hit) {
        engine::GameObject* part = hit->gameObject();
        auto listed = [this](const std::string& name) {
            return std::find(x2DamageName.begin(), x2DamageName.end(), name) != x2DamageName.end();
        };
        // The part's own name or that of its direct parent may be on the list, so a collider
        // nested one level below a listed part counts too; deeper ones do not.
        isHead = listed(part->name()) || (part->parent() && listed(part->parent()->name()));
    }
    if (isHead) {
        lastHitHeadshot = true;
        headShotTip();
        headshot = true;
        // Each hit adds one entry, pushed before the health changes, so listeners told of the
        // change already find its kind at the end of the list.
        healthChanges.push_back(HealthChangeType::headshot);
        damage *= kHeadshotFactor;
    } else {
        lastHitHeadshot = false;
        healthChanges.push_back(HealthChangeType::damage);
        // Without a contact the impact of an earlier hit must not stay, or a death by this damage
        // would throw the ragdoll with an old force.
        if (!collision) lastImpactInfo.reset();
    }
    if (collision && hit) {
        engine::Vec2 force = -collision->relativeVelocity();
        // Stored before addHealth below, which may call die() at once and would otherwise find the
        // previous hit or nothing.
        lastImpactInfo = LastImpactInfo{hit->attachedRigidbody(), hit, force};
        // The first contact stands for the whole collision; with no contacts the collider's own
        // position serves as the place of the wound.
        engine::Vec2 point = collision->contactCount() > 0 ? collision->contacts()[0].point
                                                           : engine::Vec2(hit->transform()->position());
        spawnBlood(hit->gameObject(), point, force, damage);
    } else if (collision) {
        // A contact whose collider is already gone: no place for blood, no impact to keep.
        lastImpactInfo.reset();
    }
    // A killing hit stays silent here, because die() plays the death sound instead.
    if (health->currentHealth - damage > 0.0f) beHitSoundPlay(false);
    if (StickmanArcherController* body = archer()) body->beHit();
    // Kept last: the health can run out here, and then the whole death runs before this call
    // returns.
    health->addHealth(-damage);
}

// Damage known only by a point and a direction. A ray from the point looks for the part that was
// struck, and the damage is taken even when it finds none.
void StickmanArcherCharacter::beHit(float damage, engine::Vec2 point, engine::Vec2 direction) {
    if (!usable_) return;
    engine::Collider2D* found = nullptr;
    engine::Vec2 at{0, 0};
    // A zero direction gives no ray to cast, so such a blow draws no blood and leaves no impact.
    if (direction.x != 0.0f || direction.y != 0.0f) {
        for (const engine::RaycastHit2D& h :
             engine::Physics2D::raycastAll(point, direction, engine::Physics2D::kInfinity, kDefaultRaycastLayers)) {
            engine::Collider2D* c = h.collider.get();
            // The ray may cross other fighters and scenery first; only colliders that belong to
            // this fighter count.
            if (!c || c->getComponentInParent<StickmanArcherCharacter>() != this) continue;
            // The part must have a rigid body, which die() later passes to the body along with the
            // force. Triggers and parts on the dead layer are passed over.
            if (!c->attachedRigidbody() || c->isTrigger() || c->gameObject()->layer() == kStickmanDeadLayer) continue;
            found = c;
            at = h.point;
            break;
        }
    }
    if (found) {
        spawnBlood(found->gameObject(), at, direction, damage);
        lastImpactInfo = LastImpactInfo{found->attachedRigidbody(), found, direction};
    } else {
        // With no part found, a death by this hit falls back to the fixed force in die().
        lastImpactInfo.reset();
    }
    // This path has no headshots: the damage counts once, whichever part the ray met.
    lastHitHeadshot = false;
    healthChanges.push_back(HealthChangeType::damage);
    if (health->currentHealth - damage > 0.0f) beHitSoundPlay(false);
    if (StickmanArcherController* body = archer()) body->beHit();
    health->addHealth(-damage);
}

void StickmanArcherCharacter::headShotTip() {
    if (!headShotPrefab) return;
    engine::GameObject* tip = engine::instantiate(headShotPrefab->gameObject(), gameObject(), false);
    if (!tip) return;
    engine::RectTransform* r = rectTransform();
    if (!r) return;
    engine::Rect area = r->rect();
    // Placed on the side the fighter faces. For a rectangle from -50 to 50 the tip goes to x = -80
    // when facing left and to 80 when facing right. The gap is added in the root's local space,
    // before the point is turned into a world position.
    float x = facingLeft() ? area.x - kHeadshotTipGap : area.xMax() + kHeadshotTipGap;
    tip->transform()->setPosition(r->transformPoint({x, area.yMax(), 0.0f}));
}

// Silent once the body is no longer alive, which is why die() plays the death sound before it
// tells the body to die.
void StickmanArcherCharacter::beHitSoundPlay(bool die) {
    if (!bodyAlive() || !audioSource) return;
    engine::Ref<engine::AudioClip> clip = die ? dieSound : beHitSound;
    if (clip && audioSource->isActiveAndEnabled()) audioSource->playOneShot(clip);
}

// Destroys the whole object that carries a matching, enabled component, not just the component.
// The walk begins at the root, so a match there would take the entire fighter.
void StickmanArcherCharacter::destroyComponent(const engine::TypeInfo& type) {
    // Objects are gathered first and destroyed after the walk, so the tree does not change while
    // it is being read.
    std::vector<engine::GameObject*> doomed;
    std::function<void(engine::GameObject*)> walk = [&](engine::GameObject* go) {
        // An inactive object hides its whole branch, so matches below it are left alone.
        if (!go->activeInHierarchy()) return;
        for (int i = 0; i < go->componentCount(); ++i) {
            engine::Component* c = go->componentAt(i);
            if (c->typeInfo() && c->typeInfo()->isA(type) && c->isActiveAndEnabled()) {
                doomed.push_back(go);
                // One match is enough; going on could list the same object twice.
                break;
            }
        }
        for (int i = 0; i < go->childCount(); ++i) walk(go->child(i));
    };
    walk(gameObject());
    for (engine::GameObject* go : doomed) engine::destroy(go);
}

// Stops what moves the root: its mover components, its tween components and the tweens registered
// for the object itself. Those on child objects are not touched.
void StickmanArcherCharacter::stopMove() {
    for (MovableObject* mover : gameObject()->getComponents<MovableObject>()) engine::destroy(mover);
    for (engine::TweenComponent* tween : gameObject()->getComponents<engine::TweenComponent>()) engine::destroy(tween);
    engine::Tweens::kill(gameObject());
}

// --- Items ------------------------------------------------------------------------------------

engine::GameObject* StickmanArcherCharacter::cloneOnCanvas(engine::GameObject* source) {
    if (!source) return nullptr;
    // The clone hangs from the canvas and not from the fighter, so a coin or healing effect stays
    // when the root is destroyed. With no canvas found it gets no parent.
    engine::Transform* holder = UniGOFunc::getParent<engine::Canvas>(transform());
    return engine::instantiate(source, holder ? holder->gameObject() : nullptr, false);
}

// World position above the middle of the body's upper edge. The offset is added after the
// conversion to world space, so the body's scale does not change it; without a body rectangle the
// root's position is used instead.
engine::Vec3 StickmanArcherCharacter::bodyTopCentre(float above) {
    StickmanArcherController* body = archer();
    engine::RectTransform* r = body ? body->gameObject()->rectTransform() : nullptr;
    if (!r) return transform()->position() + engine::Vec3(0, above, 0);
    engine::Rect area = r->rect();
    return r->transformPoint({area.center().x, area.yMax(), 0.0f}) + engine::Vec3(0, above, 0);
}

bool StickmanArcherCharacter::addHealth(float amount) {
    if (!usable_ || !bodyAlive()) return false;
    // A full health refuses the gift, and the caller learns of it by the false result. At 80 of
    // 100 a gift of 100 is accepted and the health controller stops it at 100.
    if (health->maximumHealth <= health->currentHealth) return false;
    healthChanges.push_back(HealthChangeType::buffHealth);
    health->addHealth(amount);
    // The effect is decoration: the healing counts as done even when its template is missing.
    if (healthUpAnimation) {
        if (engine::GameObject* effect = cloneOnCanvas(healthUpAnimation->gameObject())) {
            effect->transform()->setPosition(bodyTopCentre(0.0f));
            engine::destroy(effect, kHealEffectSeconds);
        }
    }
    return true;
}

bool StickmanArcherCharacter::addShield(bool force, bool /*showOnlineItem*/, float duration) {
    if (!usable_ || !bodyAlive()) return false;
    // An active shield stays unless the caller forces a new one.
    if (activeShield() && !force) return false;
    // Has to come before the clone is made, or the new shield would be found and destroyed with
    // the old one.
    destroyComponent<ShieldController>();
    ShieldController* shield = engine::instantiate(shieldPrefab.get(), gameObject(), false);
    if (!shield) return false;
    // Set in world space, so the shield stands upright whatever the fighter's own rotation.
    shield->transform()->setRotation(engine::Quat(1, 0, 0, 0));
    if (engine::RectTransform* r = shield->gameObject()->rectTransform()) r->setAnchoredPosition({0, 0});
    shield->duration = duration;
    return true;
}

bool StickmanArcherCharacter::freezeEnemy(bool force) {
    if (!usable_ || !bodyAlive()) return false;
    bool frozen = false;
    for (StickmanArcherCharacter* other : engine::Scenes::findObjectsOfType<StickmanArcherCharacter>()) {
        // Sides are told apart by the layer of the root object: fighters on the same layer are
        // spared.
        if (other == this || other->gameObject()->layer() == gameObject()->layer()) continue;
        // Each opponent may refuse, for instance when it is dead or already frozen without force;
        // one success is enough for a true result.
        if (other->addFreeze(force)) frozen = true;
    }
    return frozen;
}

void StickmanArcherCharacter::removeActiveFreezes() {
    // The old effect goes without its unfreeze: whatever replaces it freezes anew.
    for (FreezeElement* old : getComponentsInChildren<FreezeElement>(false)) {
        old->destroyed = true;
        old->cancelInvoke();
        engine::destroy(old->gameObject());
    }
}

// Puts the freeze effect on this fighter. It does not set _freeze itself, which changes in
// setFreeze; true means that the effect was cloned.
bool StickmanArcherCharacter::addFreeze(bool force) {
    if (!usable_ || !bodyAlive()) return false;
    if (_freeze && !force) return false;
    // Old effects go first, since the search would otherwise catch the new one as well.
    removeActiveFreezes();
    return engine::instantiate(freezePrefab.get(), gameObject(), false) != nullptr;
}

bool StickmanArcherCharacter::superArrow() {
    if (!usable_ || !bodyAlive()) return false;
    StickmanArcherController* body = archer();
    // One super arrow at a time: a second is refused while the first is unspent. bodyAlive() above
    // has already ruled out a null body.
    if (body->superArrow > 0) return false;
    body->addSuperArrow(1);
    return true;
}

// The event has no use for a result, so this wrapper drops it.
void StickmanArcherCharacter::OnArrowTriggerEnter(engine::GameObject* projectile, engine::Collider2D* other) {
    _OnArrowTriggerEnter(projectile, other);
}

// True when the item was dealt with, false when it was left as it is. The checks run in order: a
// health item component, then a video item by name, then the panel or direct use.
bool StickmanArcherCharacter::_OnArrowTriggerEnter(engine::GameObject* /*projectile*/, engine::Collider2D* other) {
    if (!usable_ || !other) return false;
    engine::GameObject* item = other->gameObject();
    if (auto* healthItem = item->getComponent<HealthItemController>()) {
        healthItem->setOwner(gameObject());
        // A gift as large as the maximum fills any gap: 30 of 100 becomes 130, clamped to 100. The
        // item is handed its new owner and is not destroyed here.
        addHealth(health->maximumHealth);
        return true;
    }
    // Lower case makes the words below match however the item's name is written.
    std::string name = engine::text::toLower(item->name());

    // Tested before the other words, so a name that also contains one of them still counts as a
    // video item.
    if (contains(name, "video")) {
        if (forceUseVideoReward) {
            // 0, 1 and 2 have their own cases; whatever else is drawn gives the super arrow.
            switch (engine::Random::range(0, 4)) {
            case 0: addShield(true, true, kItemShieldSeconds); break;
            case 1: addHealth(kItemHealth); break;
            case 2: freezeEnemy(true); break;
            default: superArrow(); break;
            }
        } else {
            engine::Log::info("potentialVideoReward Load Videodone");
            engine::GameObject* popup = UniGOFunc::InstantiatePopupAdsSize<engine::GameObject>("VideoReward_T");
            engine::Log::info("potentialVideoReward Load OK");
            if (popup) {
                // The popup is made before the video and stays hidden until the callback reports a
                // reward.
                popup->setActive(false);
                // The callback runs later, when the popup may be gone; this reference can be
                // tested for that, a raw pointer could not.
                engine::Ref<engine::GameObject> shown(popup);
                GlobalFunction::itemVideoRewardAds([] {},
                                                   [shown](bool rewarded) {
                                                       if (!rewarded || !shown) return;
                                                       shown->setActive(true);
                                                       if (auto* reward = shown->getComponent<VideoRewardController>())
                                                           reward->UpdateContent();
                                                       else
                                                           engine::Log::error(
                                                               "Popup \"VideoReward_T\" has no VideoRewardController");
                                                   },
                                                   popup);
            }
        }
        // The item goes at once, without waiting for the outcome of the video or asking whether an
        // effect was accepted.
        engine::destroy(item);
        return true;
    }

    // Without forceUseItem the fighter applies nothing itself: the scene's item panel takes the
    // item over.
    if (!forceUseItem) {
        using Take = void (ItemPanelController::*)(engine::Transform*, float);
        // Holds the panel method that fits the item, chosen by the first word that matches, so the
        // panel is looked up and called in one place.
        Take take = nullptr;
        if (contains(name, "shield")) take = &ItemPanelController::takeShieldItem;
        else if (contains(name, "health")) take = &ItemPanelController::takeHealthItem;
        else if (contains(name, "freeze")) take = &ItemPanelController::takeFreezeItem;
        else if (contains(name, "superarrow")) take = &ItemPanelController::takeSuperArrowItem;
        // An unknown item is refused before a panel is looked for, so it causes no warning about a
        // missing one.
        if (!take) return false;
        ItemPanelController* panel = engine::Scenes::findObjectOfType<ItemPanelController>();
        if (!panel) {
            engine::Log::warning("Item \"" + item->name() +
                                 "\" collected without an item panel in the scene; left in place");
            return false;
        }
        (panel->*take)(item->transform(), kItemFlightSeconds);
        return true;
    }

    // Shield and freeze are forced here, replacing those already active, while healing and the
    // super arrow can still be refused.
    if (contains(name, "shield")) addShield(true, true, kItemShieldSeconds);
    else if (contains(name, "health")) addHealth(kItemHealth);
    else if (contains(name, "freeze")) freezeEnemy(true);
    else if (contains(name, "superarrow")) superArrow();
    else return false;
    // Collected items are used up even when their effect was refused.
    engine::destroy(item);
    return true;
}

// --- Death ------------------------------------------------------------------------------------

void StickmanArcherCharacter::die() {
    if (!usable_) return;
    // Shields and freeze effects go in any case, even for an immortal fighter, whose death stops
    // further on.
    destroyComponent<ShieldController>();
    removeActiveFreezes();
    if (!lastImpactInfo) {
        // No part was struck, so the body gets a null part and a fixed push up and to the right.
        die(nullptr, {50.0f, 50.0f});
        return;
    }
    // The lift of 50 is added before the random factor. An impact of (100, 0) becomes (100, 50),
    // which ends up between that and (170, 85).
    engine::Vec2 force = (lastImpactInfo->Force + engine::Vec2(0.0f, 50.0f)) * engine::Random::range(1.0f, 1.7f);
    die(lastImpactInfo->Rigidbody.get(), force);
}

// The death proper, run at most once. It can also be called directly with a part and a force,
// without the health having run out.
void StickmanArcherCharacter::die(engine::Rigidbody2D* part, engine::Vec2 force) {
    if (!usable_ || dieHandled_ || !bodyAlive()) return;
    // Set before anything else runs: emptying the health below can raise its onDie, which leads
    // back through die() to this method and must end at the test above.
    dieHandled_ = true;
    // An immortal fighter only reports the death. Body, health object and root stay, and since the
    // flag is set a second death is not reported.
    if (immortal) {
        onDie.raise();
        return;
    }
    StickmanArcherController* body = archer();
    stopMove();
    // Must come before body->die, because the sound is refused for a body that is not alive.
    beHitSoundPlay(true);
    // Inactive pieces are included, and all of them are enabled before the body dies.
    for (ObjectBreakout* piece : getComponentsInChildren<ObjectBreakout>(true)) piece->setEnabled(true);
    // A launch or reload still pending never completes.
    body->stopAllRoutines();
    body->cancelInvoke();
    body->die(part, force);
    // A death that did not come through the health (an explosion) empties it and tells its
    // listeners; after a death through the health this is ignored.
    health->addHealth(-health->maximumHealth);
    // The ragdoll has left the root, which stays until its own delay: its bar would float in the air.
    health->gameObject()->setActive(false);
    // The campaign's opponents drop coins while a level is under way, as the endless game's do.
    if (dieforCoin && (PlayingSceneController::playing || CampaignSceneController::playing) && coinTakePrefab) {
        engine::GameObject* coin = cloneOnCanvas(coinTakePrefab->gameObject());
        if (coin) {
            // Measured from the body, not from the root, with 35 units added above its upper edge.
            coin->transform()->setPosition(bodyTopCentre(kCoinDropAbove));
            if (auto* take = coin->getComponent<CoinTakeController>())
                take->cost = headshot ? kHeadshotCoins : kBodyShotCoins;
        }
    }
    // A negative delay keeps the root in the scene for good.
    if (destroyDelay >= 0.0f) engine::destroy(gameObject(), destroyDelay);
    // Raised last, when the body has died, the health is empty and a coin, if due, has been
    // dropped.
    onDie.raise();
}
