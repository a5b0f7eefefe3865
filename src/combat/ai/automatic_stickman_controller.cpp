/*
 * Plays one computer archer: a repeating timer calls orderShot(), which picks a rival, an angle
 * and whether to hit, then starts a routine that raises the bow, draws it and releases. Hits are
 * aimed inside the rival's rectangle and misses above or below it, and reachableHitHeight() moves
 * a hit to a height the projectile can reach. Freezing stops timer and routines, unfreezing starts
 * them afresh, and the fighter's death removes the component. The statics for shot counts and
 * shootDelay are shared by all computer archers.
 */
#include "combat/ai/automatic_stickman_controller.h"

#include "combat/body/stickman_archer_controller.h"
#include "combat/control/movable_object.h"
#include "combat/projectile/arrow_controller.h"
#include "combat/rig/stickman_start_generator.h"
#include "combat/root/health_controller.h"
#include "combat/root/stickman_archer_character.h"
#include "combat/spawn/stickman_updater.h"
#include "combat/spawn/weapon_generator.h"
#include "foundation/utilities/scene_names.h"
#include "modes/playing_scene_controller.h"
#include "online/online_loading_scene_controller.h"
#include "platform/core/random.h"
#include "platform/core/text_format.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/capsule_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/tween/tweens.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

namespace {

// A fighter about to be destroyed counts as dead although its pointer is still valid. One without
// a body is judged by its health alone.
bool fighterAlive(StickmanArcherCharacter* fighter) {
    if (!fighter || fighter->isDestroyPending() || fighter->gameObject()->isDestroyPending()) return false;
    if (fighter->health && fighter->health->haveDied) return false;
    StickmanArcherController* body = fighter->archer();
    return !body || body->alive;
}

// Turns counterclockwise: (1, 0) by 90 degrees becomes (0, 1).
engine::Vec2 turned(engine::Vec2 v, float degrees) {
    const float c = std::cos(degrees * engine::math::Deg2Rad), s = std::sin(degrees * engine::math::Deg2Rad);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

/// How far below the centre of its rectangle the shapes of `projectile` reach while it flies
/// along `degrees`. Its +x points along the flight; a projectile thrown by a fighter facing left
/// is mirrored, which turns its shapes upside down about the flight line.
float reachBelow(engine::GameObject* projectile, float degrees, bool mirrored) {
    engine::RectTransform* rt = projectile->rectTransform();
    const engine::Vec2 centre = rt ? rt->rect().center() : engine::Vec2(0, 0);
    const engine::Vec3 scale = projectile->transform()->lossyScale();
    // Absolute scale, because the mirroring is applied once, through the flag.
    const engine::Vec2 k(std::abs(scale.x), std::abs(scale.y));
    // Starts at 0, so shapes lying wholly above the centre give 0 and not a negative reach.
    float below = 0.0f;
    auto point = [&](engine::Vec2 local, float radius) {
        // For a point at (10, -4) from the centre, at scale 1 and heading 0, the reach is 4.
        // Mirrored, the point lies at +4 and adds nothing.
        engine::Vec2 q = (local - centre) * k;
        if (mirrored) q.y = -q.y;
        below = std::max(below, radius - turned(q, degrees).y);
    };
    // The lowest point of a turned box is one of its corners, so testing the four is enough.
    auto box = [&](engine::Vec2 offset, engine::Vec2 size) {
        for (float sx : {-0.5f, 0.5f})
            for (float sy : {-0.5f, 0.5f}) point(offset + engine::Vec2(sx * size.x, sy * size.y), 0.0f);
    };
    for (auto* c : projectile->getComponents<engine::BoxCollider2D>()) box(c->offset(), c->size());
    // A capsule is measured by its enclosing box, which can only overstate the reach.
    for (auto* c : projectile->getComponents<engine::CapsuleCollider2D>()) box(c->offset(), c->size());
    // A circle has no direction, so the larger of the two scales is applied to its radius.
    for (auto* c : projectile->getComponents<engine::CircleCollider2D>())
        point(c->offset(), c->radius() * std::max(k.x, k.y));
    return below;
}

} // namespace

// Restores the shared values, which would otherwise carry over from one match to the next.
// tickPeriod() reads shootDelay when the timer starts, so a running timer keeps its old period.
void AutomaticStickmanController::resetStatics() {
    perfectShotCountMin = 3;
    perfectShotCountMax = 6;
    shootDelay = 4.5f;
}

void AutomaticStickmanController::reflect(engine::TypeBuilder<AutomaticStickmanController>& t) {
    t.field("minForce", &AutomaticStickmanController::minForce);
    t.field("maxForce", &AutomaticStickmanController::maxForce);
    t.field("minNAngle", &AutomaticStickmanController::minNAngle);
    t.field("maxNAngle", &AutomaticStickmanController::maxNAngle);
    t.field("minimumAngle", &AutomaticStickmanController::minimumAngle);
    t.field("maximumAngle", &AutomaticStickmanController::maximumAngle);
    t.field("rivalPerfectShotCount", &AutomaticStickmanController::rivalPerfectShotCount);
    t.field("currentRivalPerfaceShotCount", &AutomaticStickmanController::currentRivalPerfaceShotCount);
    t.field("stickmanUpdater", &AutomaticStickmanController::stickmanUpdater);
    t.field("archer", &AutomaticStickmanController::archer);
    t.field("rivalsTag", &AutomaticStickmanController::rivalsTag);
    t.field("rival", &AutomaticStickmanController::rival);
    t.field("onDie", &AutomaticStickmanController::onDie);
    t.field("bowAxis", &AutomaticStickmanController::bowAxis);
    t.field("shotCount", &AutomaticStickmanController::shotCount);
    t.method("orderShootable", &AutomaticStickmanController::orderShootable);
    t.method("orderFreeze", &AutomaticStickmanController::orderFreeze);
    // The cast picks the overload without arguments, the one the timer calls by name; the other
    // overload is the routine.
    t.method("orderShot",
             static_cast<void (AutomaticStickmanController::*)()>(&AutomaticStickmanController::orderShot));
    t.method("bowingUpdate", &AutomaticStickmanController::bowingUpdate);
    t.method("pullingUpdate", &AutomaticStickmanController::pullingUpdate);
    t.method("updateRival", &AutomaticStickmanController::updateRival);
    t.method("onStickmanArcherDie", &AutomaticStickmanController::onStickmanArcherDie);
}

// Needs the fighter to exist already, since it is read from the StickmanUpdater once. Without a
// fighter nothing is subscribed and no timer starts.
void AutomaticStickmanController::start() {
    if (!stickmanUpdater) stickmanUpdater = getComponent<StickmanUpdater>();
    if (stickmanUpdater) archer = stickmanUpdater->stickman;
    if (!archer) {
        engine::Log::error("Computer archer \"" + gameObject()->name() + "\" has no fighter; it stays idle");
        return;
    }
    StickmanArcherCharacter* fighter = archer.get();
    if (StickmanArcherController* body = fighter->archer()) {
        StickmanStartGenerator* rig = body->getComponent<StickmanStartGenerator>();
        if (rig) {
            // The bone gives reachableHitHeight() its launch point. Without it only a warning is
            // logged and that method falls back to the weapon's position.
            for (const auto& go : rig->childs)
                if (go && go->name() == "Hand_HHHAND") {
                    bowAxis = go->transform();
                    break;
                }
        }
        if (!bowAxis) engine::Log::warning("Computer archer \"" + gameObject()->name() + "\": no bone \"Hand_HHHAND\"");
    }
    fighter->onDie.add(this, [this] { onStickmanArcherDie(); });
    updateRival();
    rivalPerfectShotCount = engine::Random::range(3, 6);
    // The first timer starts here; the two subscriptions below stop and restart it.
    orderShootable();
    fighter->onFreeze.add(this, [this] { orderFreeze(); });
    fighter->onUnfreeze.add(this, [this] { orderShootable(); });
}

// The pause grows with the weapon's loading time, with 0.2 s as the unit: a shootDelay of 4.5 and
// a loading time of 0.4 give 4.5 * 2 = 9 s.
float AutomaticStickmanController::tickPeriod() {
    StickmanArcherController* body = archer ? archer->archer() : nullptr;
    float loading = body ? body->arrowLoadingTime : 0.2f;
    float period = shootDelay * (loading / 0.2f);
    // Written as a negated comparison so that NaN, which fails every comparison, ends up at the
    // minimum as well.
    if (!(period >= kMinimumTickSeconds)) {
        engine::Log::warning("Computer archer \"" + gameObject()->name() + "\": a tick period of " +
                             std::to_string(period) + " s is too short; it shoots once a frame at most");
        period = kMinimumTickSeconds;
    }
    return period;
}

// Clears the old timer first, so repeated calls do not stack timers. A shot still being prepared
// is dropped, and the next one is ordered after 0.5 s.
void AutomaticStickmanController::orderShootable() {
    stopAllRoutines();
    cancelInvoke();
    invokeRepeating("orderShot", 0.5f, tickPeriod());
}

// Stops the routines as well as the timer, so a shot waiting for its release does not leave a
// frozen fighter.
void AutomaticStickmanController::orderFreeze() {
    stopAllRoutines();
    cancelInvoke();
}

bool AutomaticStickmanController::ridesMover(const engine::Transform* t) {
    return t && t->getComponentInParent<MovableObject>() != nullptr;
}

// Returns 1 for a hit and -1 for a miss, the signs getRandomPosition() tells apart. `k` is drawn
// anew for each shot.
float AutomaticStickmanController::decideHit() {
    int k = perfectShotCountMax > perfectShotCountMin ? engine::Random::range(perfectShotCountMin, perfectShotCountMax)
                                                      : perfectShotCountMin;
    float randomHit = -1.0f;
    if (currentRivalPerfaceShotCount >= k) {
        randomHit = 1.0f;
        // The increment below makes this 1 after a hit. With limits 3 and 6, k is 3, 4 or 5, so
        // the next hit falls on the third, fourth or fifth shot after this one.
        currentRivalPerfaceShotCount = 0;
        rivalPerfectShotCount = engine::Random::range(3, 6);
    }
    ++currentRivalPerfaceShotCount;
    return randomHit;
}

// Called by the timer. A tick that returns early costs only that shot, because the timer keeps
// running.
void AutomaticStickmanController::orderShot() {
    const std::string& scene = engine::Scenes::activeName();
    // Nobody shoots in a playing scene before the match runs or after it stops.
    if (scene.find(SceneName::kPlaying) != std::string::npos && !PlayingSceneController::playing) return;
    // The online flag counts only while its controller exists; without one the scene does not hold
    // the archer back.
    if (scene.find(SceneName::kLoadingPart) != std::string::npos && OnlineLoadingSceneController::instance &&
        !OnlineLoadingSceneController::playing)
        return;
    if (!archer) return;
    // Chosen again for each shot, so a rival that has died or been replaced is not aimed at from
    // memory.
    updateRival();
    if (!rival) return;
    StickmanArcherController* ownBody = archer->archer();
    StickmanArcherController* rivalBody = rival->archer();
    if (!ownBody || !rivalBody) return;

    // maxForce is the width added on top of minForce: values of 10 and 50 give a force between 10
    // and 60.
    float force = minForce + engine::Random::value() * maxForce;
    float n = engine::Random::range(minNAngle, maxNAngle);
    // A rival level with the archer, higher, or up to 100 units lower gets the middle of the angle
    // range, as does a moving one. With the archer at 300, a rival at 220 gives 0.5 and one at 150
    // keeps the random angle.
    if (rivalBody->transform()->position().y >= ownBody->transform()->position().y - 100.0f ||
        ridesMover(rival->transform()))
        n = 0.5f;
    // Comes last and overrides the middle angle: an archer standing high, and not on a mover, goes
    // back to a random one.
    if (!ridesMover(archer->transform()) && transform()->localPosition().y > 100.0f)
        n = engine::Random::range(minNAngle, maxNAngle);
    ++shotCount;
    float randomHit = decideHit();
    startRoutine(orderShot(n, force, 1.0f, 1.0f, engine::Ref<engine::Transform>(rivalBody->transform()), randomHit));
}

// The phases follow each other by their delays. For a normalizedAngle of 0.5 the bow rises for
// 0.25 s, the string is drawn for 0.3 s and the release follows 1 s later, 1.55 s after the first
// wait or 2.55 s after the order. A higher angle takes longer to raise.
engine::Routine AutomaticStickmanController::orderShot(float normalizedAngle, float force, float shotDelay, float delay,
                                                       engine::Ref<engine::Transform> destination, float randomHit) {
    if (delay > 0) co_await engine::wait::seconds(delay);
    float bowTime = normalizedAngle * 0.5f;
    // Both are started without waiting, so all three parts count their delays from the same
    // moment.
    startRoutine(bow(normalizedAngle, bowTime, 0.0f));
    startRoutine(pull(1.0f, 0.3f, bowTime));
    co_await shot(force, normalizedAngle, destination, randomHit, bowTime + 0.3f + shotDelay);
}

// Raises the bow from the fighter's starting value to the wanted fraction at even speed.
engine::Routine AutomaticStickmanController::bow(float normalizedAngle, float duration, float delay) {
    if (delay > 0) co_await engine::wait::seconds(delay);
    float from = archer ? archer->automaticStickmanStartBowing : 0.0f;
    // A tween left from an earlier shot would write to the same bow and fight the new one.
    bowTween_.kill();
    bowTween_ = engine::Tweens::value(this, from, normalizedAngle, duration, [this](float v) {
                    bowingUpdate(v);
                }).ease(engine::Ease::Linear);
}

engine::Routine AutomaticStickmanController::pull(float normalizedForce, float duration, float delay) {
    if (delay > 0) co_await engine::wait::seconds(delay);
    pullTween_.kill();
    pullTween_ = engine::Tweens::value(this, 0.0f, normalizedForce, duration, [this](float v) {
                     pullingUpdate(v);
                 }).ease(engine::Ease::Linear);
}

// The aim point is chosen at release and not at the order, so a rival that moved in the meantime
// is aimed at where it is now.
engine::Routine AutomaticStickmanController::shot(float force, float angle, engine::Ref<engine::Transform> destination,
                                                  float randomHit, float delay) {
    if (delay > 0) co_await engine::wait::seconds(delay);
    // NaN marks a missing target, since every real number could be a valid coordinate.
    float nan = std::numeric_limits<float>::quiet_NaN();
    engine::Vec2 p{nan, nan};
    if (destination) {
        if (engine::RectTransform* rt = destination->gameObject()->rectTransform())
            p = getRandomPosition(rt, randomHit);
        else p = engine::Vec2(destination->position());
    }
    StickmanArcherController* body = archer ? archer->archer() : nullptr;
    // Only hits are corrected; a miss keeps its height outside the target.
    if (body && randomHit >= 0 && destination && !std::isnan(p.y)) {
        if (engine::RectTransform* rt = destination->gameObject()->rectTransform())
            p.y = reachableHitHeight(body, bowAxis.get(), normalizedToAngle(angle), rt, p);
    }
    if (body) body->shot(force, normalizedToAngle(angle), {p.x, p.y, 0});
}

// Works out the band of heights that a shot at this angle can hit, then returns the drawn height
// if it lies inside or a new one from the band. When projectile, angle or reach leave no basis for
// a band, the drawn height comes back unchanged.
float AutomaticStickmanController::reachableHitHeight(StickmanArcherController* body, engine::Transform* axis,
                                                      float angle, engine::RectTransform* target, engine::Vec2 aim) {
    // The shot leaves along `angle` at no more than its projectile's solver cap, so at the
    // target's distance it reaches no higher than the flight at that cap: a hit drawn above
    // that line (the head of a rival level with a flat shot) is drawn again below it. Below,
    // a big projectile aimed at the feet meets the ground first: its shapes, turned as they
    // fly, must clear the bottom of the target where it arrives.
    // A point still reloading launches from the same place once it is back.
    WeaponGenerator* point = nullptr;
    // Takes the first active launch point, or the first one present when all are inactive.
    for (const auto& ref : body->arrowPosition)
        if (ref && (!point || ref->gameObject()->activeSelf())) {
            point = ref.get();
            if (ref->gameObject()->activeSelf()) break;
        }
    engine::RectTransform* spot = point ? point->rectTransform() : nullptr;
    ArrowController* projectile = point && point->arrowPrefab
                                      ? point->arrowPrefab->gameObject()->getComponent<ArrowController>()
                                      : nullptr;
    if (!spot || !projectile) return aim.y;
    // The weapon leaves while the arm points along the aim, ahead of the arm's root and about
    // level with the aim line through it; the hand of a thrower is still wound back now.
    engine::Vec2 from;
    if (axis) {
        from = engine::Vec2(axis->position());
    } else {
        from = engine::Vec2(spot->transformPoint({spot->rect().center(), 0}));
        // A wound-back hand may be far above the body, so the launch height is held to the body's
        // centre at most.
        if (engine::RectTransform* own = body->gameObject()->rectTransform())
            from.y = std::min(from.y, own->transformPoint({own->rect().center(), 0}).y);
    }
    const engine::Vec2 u(std::cos(angle * engine::math::Deg2Rad), std::sin(angle * engine::math::Deg2Rad));
    // A nearly vertical shot covers no sideways distance, and the flight time below divides by
    // this value.
    if (std::abs(u.x) < 1e-3f) return aim.y;
    auto* rb = projectile->gameObject()->getComponent<engine::Rigidbody2D>();
    const engine::Vec2 gravity(0.0f, engine::Physics2D::gravity().y * (rb ? rb->gravityScale() : 1.0f));
    const float g = -gravity.y;
    // Flight time to the target's column at top speed: 500 units at a maxForce of 1000 and angle 0
    // take 0.5 s.
    const float t = std::abs(aim.x - from.x) / (projectile->maxForce * std::abs(u.x));
    engine::Vec3 corners[4];
    target->getWorldCorners(corners);
    const float bottom = std::min({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
    const float top = std::max({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
    // Height of the fastest flight at that time, less a margin and capped at the target's top.
    // With gravity 800 and the flat 0.5 s shot above, the drop is 0.5 * 800 * 0.25 = 100 units.
    const float highest = std::min(top, from.y + projectile->maxForce * u.y * t - 0.5f * g * t * t - kHitHeightMargin);
    // Even the fastest shot arrives under the target, so no height in it could be reached.
    if (highest <= bottom) return aim.y;

    // How far the projectile reaches below its centre on arrival at height y: it turns from
    // the launch angle towards its flight line, so every heading in between is looked at.
    const bool mirrored = body->transform()->lossyScale().x < 0;
    auto below = [&](float y) {
        // The solver gives the launch velocity along `u` whose path passes through height y.
        // Adding gravity times the flight time gives the velocity on arrival, and from it the
        // heading.
        engine::Vec2 w = ArrowController::getForceByVector(u, engine::Vec2(aim.x, y) - from, gravity);
        float arrival = angle;
        // Without a finite solution the arrival keeps the launch angle, so the sweep below stays
        // at one heading.
        if (std::isfinite(w.x) && std::isfinite(w.y) && std::abs(w.x) > 1e-3f) {
            const engine::Vec2 v = w + gravity * ((aim.x - from.x) / w.x);
            arrival = std::atan2(v.y, v.x) * engine::math::Rad2Deg;
        }
        // Headings as turns of the flight line: a fighter facing left shoots towards 180.
        auto line = [](float d) { return std::remainder(d, 360.0f); };
        // The difference is wrapped as well, so the sweep takes the short way round: from 170 to
        // -170 degrees it runs through 20 degrees up to 190, not back through 340.
        const float a = line(angle), b = a + line(line(arrival) - a);
        float most = 0.0f;
        // Eight steps test nine headings, both ends included.
        constexpr int kSteps = 8;
        for (int i = 0; i <= kSteps; ++i)
            most = std::max(most, reachBelow(projectile->gameObject(), a + (b - a) * i / kSteps, mirrored));
        return most;
    };
    // The lowest clean height: the lower the aim, the steeper the arrival and the deeper the
    // projectile reaches, so the heights that clear the ground lie above one boundary.
    auto clears = [&](float y) { return y - below(y) >= bottom + kGroundClearance; };
    // If even the highest reachable point fails to clear the ground, the band shrinks to that
    // single height.
    float lowest = highest;
    if (clears(highest)) {
        float lo = bottom, hi = highest;
        // Halves the gap between `lo` and `hi` 24 times, to about a sixteen-millionth of its
        // start. `hi` holds a height that clears throughout, which is why it is the one taken.
        for (int i = 0; i < 24; ++i) {
            const float mid = 0.5f * (lo + hi);
            (clears(mid) ? hi : lo) = mid;
        }
        lowest = hi;
    }
    // A draw that can already be reached is kept, so the spread of hits changes only where it
    // must.
    if (aim.y >= lowest && aim.y <= highest) return aim.y;
    if (lowest >= highest) return highest;
    return engine::Random::range(lowest, highest);
}

// The -1 fills the argument that pullingUpdate() supplies, so the two tweens drive separate inputs
// of bowling().
void AutomaticStickmanController::bowingUpdate(float value) {
    if (StickmanArcherController* body = archer ? archer->archer() : nullptr) body->bowling(-1.0f, value);
}

void AutomaticStickmanController::pullingUpdate(float value) {
    if (StickmanArcherController* body = archer ? archer->archer() : nullptr) body->bowling(value, -1.0f);
}

// Fighters on another layer are rivals. The first living one found wins, and with no candidate at
// all `rival` stays empty and orderShot() gives up.
void AutomaticStickmanController::updateRival() {
    rival.reset();
    if (!archer) return;
    int ownLayer = archer->gameObject()->layer();
    StickmanArcherCharacter* firstDead = nullptr;
    for (StickmanArcherCharacter* c : engine::Scenes::findObjectsOfType<StickmanArcherCharacter>()) {
        if (c == archer.get() || c->gameObject()->layer() == ownLayer) continue;
        // A fallen rival whose body still lies in the scene is a target only when nobody else is.
        if (fighterAlive(c)) {
            rival = c;
            return;
        }
        if (!firstDead) firstDead = c;
    }
    rival = firstDead;
}

// Turns a fraction into degrees, clamped to 0..1. A body with negative x scale faces left, so its
// angle is mirrored: limits of 0 and 60 give 30 for a fraction of 0.5, or 150 facing left.
float AutomaticStickmanController::normalizedToAngle(float fraction) {
    fraction = engine::math::clamp01(fraction);
    StickmanArcherController* body = archer ? archer->archer() : nullptr;
    if (body && body->transform()->lossyScale().x < 0)
        return engine::math::lerp(180.0f - minimumAngle, 180.0f - maximumAngle, fraction);
    return engine::math::lerp(minimumAngle, maximumAngle, fraction);
}

// Returns a world point to aim at, or NaN without a target. Its x is the target's own position;
// the hit or miss is decided by the height alone.
engine::Vec2 AutomaticStickmanController::getRandomPosition(engine::RectTransform* target, float randomHit) {
    if (!target) {
        float nan = std::numeric_limits<float>::quiet_NaN();
        return {nan, nan};
    }
    engine::Rect r = target->rect();
    // A walking target is aimed at along its path, because it will have moved on by the time the
    // projectile arrives. `randomHit` has no part in this branch.
    if (MovableObject* mover = target->getComponentInParent<MovableObject>()) {
        engine::GameObject* holder = mover->gameObject()->parent();
        engine::GameObject* points = holder ? holder->findChild("StickmanMovePoint") : nullptr;
        if (points && points->childCount() >= 2) {
            // Half the target's height is added to both ends, so the aim line lies that far above
            // the line through the path points.
            float h = target->transformVector({r.size() * 0.5f, 0}).y;
            engine::Vec3 p0 = points->child(0)->transform()->position();
            engine::Vec3 p1 = points->child(1)->transform()->position();
            engine::Vec3 lowPoint = p1.y < p0.y ? p1 : p0;
            engine::Vec3 highPoint = p1.y < p0.y ? p0 : p1;
            engine::Vec2 a = engine::Vec2(lowPoint) + engine::Vec2(0, h);
            engine::Vec2 b = engine::Vec2(highPoint) + engine::Vec2(0, h);
            return a + (b - a) * engine::Random::value();
        }
        engine::Log::warning("Computer archer: the moving target's \"StickmanMovePoint\" needs two points; aiming at "
                             "its body instead");
    }
    float t;
    if (randomHit >= 0) {
        // A hit of 1 spreads over the whole height, t from 0 to 1; a value of 0.5 would keep to
        // the middle half, 0.25 to 0.75.
        t = engine::Random::range(0.5f - randomHit / 2.0f, 0.5f + randomHit / 2.0f);
    } else {
        // A miss of -1 draws s between -1 and 1 and leaves out the body: s = 0.3 becomes t = 1.3,
        // above the top, while s = -0.3 stays below the bottom.
        float s = engine::Random::range(randomHit, -randomHit);
        t = s >= 0 ? s + 1.0f : s;
    }
    // One t runs along the rectangle's diagonal; only the world height of that point is used.
    engine::Vec2 local = r.min() + (r.max() - r.min()) * t;
    engine::Vec3 world = target->transformPoint({local, 0});
    return {target->position().x, world.y};
}

// The event is raised while this component still exists; listeners should not keep it, as it is
// destroyed straight after.
void AutomaticStickmanController::onStickmanArcherDie() {
    onDie.raise();
    engine::destroy(this);
}

std::vector<engine::GameObject*>
AutomaticStickmanController::getAllChildByName(const std::vector<engine::GameObject*>& objects, const std::string& name,
                                               bool allCorrect) {
    return StickmanStartGenerator::getAllChildByName(objects, name, allCorrect);
}

// Forwards to the same solver that reachableHitHeight() calls directly, so both give equal results
// for equal input.
engine::Vec2 AutomaticStickmanController::getForceByVector(engine::Vec2 forceVector, engine::Vec2 dest,
                                                           engine::Vec2 accleration) {
    return ArrowController::getForceByVector(forceVector, dest, accleration);
}
