/*
 * Keeps a duel supplied with computer archers, one after another. start() schedules
 * spawnStickarcher(), which clones the template, picks a place and a weapon, and subscribes to the
 * clone's death; that death runs oldStickarcherDie(), which raises the events, adds to `score` and
 * schedules the next spawn. `score` is the state that links the rounds, since it selects the
 * weapon. The template stays the source of every clone, so changes made to it, such as
 * superHealth(), show from the next spawn on.
 */
#include "combat/ai/automatic_spawn_controller.h"

#include "combat/ai/automatic_stickman_controller.h"
#include "combat/control/movable_object.h"
#include "combat/spawn/stickman_updater.h"
#include "platform/core/random.h"
#include "platform/tween/tweens.h"
#include "wallet/weapon_pref.h"

#include <algorithm>

void AutomaticSpawnController::reflect(engine::TypeBuilder<AutomaticSpawnController>& t) {
    t.field("automaticStickarcher", &AutomaticSpawnController::automaticStickarcher);
    t.field("dieEvent", &AutomaticSpawnController::dieEvent);
    t.field("onAStickmanDie", &AutomaticSpawnController::onAStickmanDie);
    t.field("moveableStickmanPoint", &AutomaticSpawnController::moveableStickmanPoint);
    t.field("isStickmanMove", &AutomaticSpawnController::isStickmanMove);
    t.field("forGuide", &AutomaticSpawnController::forGuide);
    t.field("score", &AutomaticSpawnController::score);
    t.field("originPosition", &AutomaticSpawnController::originPosition);
    t.field("currentStickman", &AutomaticSpawnController::currentStickman);
    // start() and oldStickarcherDie() schedule this method by the same string, so the names must
    // stay equal.
    t.method("spawnStickarcher", &AutomaticSpawnController::spawnStickarcher);
    t.method("superHealth", &AutomaticSpawnController::superHealth);
    t.method("setOriginPosition", &AutomaticSpawnController::setOriginPosition);
}

// The template is taken by position, so it must stay the first child; clones are added to the same
// parent later.
void AutomaticSpawnController::awake() {
    if (gameObject()->childCount() > 0) automaticStickarcher = gameObject()->child(0)->transform();
    else engine::Log::error("Spawner \"" + gameObject()->name() + "\" has no computer-archer template as child 0");
}

void AutomaticSpawnController::start() {
    if (engine::GameObject* points = gameObject()->findChild("StickmanMovePoint"))
        moveableStickmanPoint = points->transform();
    invoke("spawnStickarcher", 0.0f);
}

// Above 25 deaths each list ends in -1, and the caller indexes it by score modulo its length.
// Score 26 gives position 6 and 27 gives a random weapon; from 51 on each draw is random.
std::vector<int32_t> AutomaticSpawnController::getAutomaticStickmanSpawnID(int32_t score) {
    if (score <= 5) return {0};
    if (score <= 10) return {3};
    if (score <= 15) return {4};
    if (score <= 20) return {2};
    if (score <= 25) return {1};
    if (score <= 30) return {6, -1};
    if (score <= 35) return {8, -1};
    if (score <= 40) return {9, -1};
    if (score <= 45) return {7, -1};
    if (score <= 50) return {5, -1};
    return {-1};
}

// Picks the world point for the centre of the archer's rectangle. The area is shrunk by half the
// archer on each side so the whole figure stays inside: a spawner from 0 to 400 and an archer 100
// wide leave x between 50 and 350.
engine::Vec2 AutomaticSpawnController::getRandomPosition(engine::RectTransform* spawner,
                                                         engine::RectTransform* archer) {
    engine::Rect area = spawner->rect();
    // The archer will be a child of the spawner, so the spawner's transform turns its half size
    // into world units.
    engine::Vec2 h(spawner->transformVector({archer->rect().size() * 0.5f, 0}));
    engine::Vec2 lo = engine::Vec2(spawner->transformPoint({area.min(), 0})) + h;
    engine::Vec2 hi = engine::Vec2(spawner->transformPoint({area.max(), 0})) - h;
    return {engine::Random::range(lo.x, hi.x), engine::Random::range(lo.y, hi.y)};
}

// Lists the fighters a new clone must not cover. The template is inactive and so is left out;
// children without a StickmanUpdater, such as the path points, are skipped as well.
std::vector<engine::RectTransform*> AutomaticSpawnController::allStickman(engine::Transform*) {
    std::vector<engine::RectTransform*> out;
    for (int i = 0; i < gameObject()->childCount(); ++i) {
        engine::GameObject* c = gameObject()->child(i);
        if (c->activeSelf() && c->getComponent<StickmanUpdater>() && c->rectTransform())
            out.push_back(c->rectTransform());
    }
    return out;
}

bool AutomaticSpawnController::isOverlap(engine::Vec3 position, engine::RectTransform* archer,
                                         const std::vector<engine::RectTransform*>& others) {
    engine::Rect r = archer->rect();
    // The corners are converted as vectors, so the template's own position plays no part and
    // `position` alone decides where the box lies.
    engine::Vec2 a(archer->transformVector({r.min(), 0}));
    engine::Vec2 b(archer->transformVector({r.max(), 0}));
    engine::Vec2 p(position);
    // A mirrored scale can swap the two corners, so minimum and maximum are sorted again.
    engine::Vec2 min = glm::min(p + a, p + b), max = glm::max(p + a, p + b);
    for (engine::RectTransform* other : others) {
        if (!other) continue;
        engine::Vec3 corners[4];
        other->getWorldCorners(corners);
        // The other rectangle is replaced by its upright bounding box, so a rotated fighter takes
        // up somewhat more room here than its outline.
        engine::Vec2 omin(corners[0]), omax(corners[0]);
        for (const engine::Vec3& c : corners) {
            omin = glm::min(omin, engine::Vec2(c));
            omax = glm::max(omax, engine::Vec2(c));
        }
        if (max.x >= omin.x && omax.x >= min.x && max.y >= omin.y && omax.y >= min.y) return true;
    }
    return false;
}

std::vector<engine::RectTransform*> AutomaticSpawnController::getChildrens(engine::Transform* parent) {
    std::vector<engine::RectTransform*> out;
    if (!parent) return out;
    for (int i = 0; i < parent->childCount(); ++i)
        if (engine::RectTransform* rt = parent->gameObject()->child(i)->rectTransform()) out.push_back(rt);
    return out;
}

// The order matters: place and weapon are settled while the clone is still inactive, then it is
// activated, moved and wired. Every early return leaves the spawner without a new clone and
// schedules no further attempt.
void AutomaticSpawnController::spawnStickarcher() {
    engine::Transform* templ = automaticStickarcher.get();
    engine::RectTransform* area = gameObject()->rectTransform();
    engine::RectTransform* templRect = templ ? templ->gameObject()->rectTransform() : nullptr;
    if (!templRect || !area) {
        engine::Log::error("Spawner \"" + gameObject()->name() +
                           "\" needs a rectangle and a template rectangle; no clone");
        return;
    }

    engine::Vec2 p = getRandomPosition(area, templRect);
    // Collected before cloning, so the new archer is not tested against itself.
    std::vector<engine::RectTransform*> others = allStickman(transform());
    // At most 11 places are tried in all. When the last one still overlaps it is used anyway, so a
    // crowded area cannot hang the spawner.
    for (int draw = 0; draw < kExtraPlaceDraws && isOverlap({p, 0}, templRect, others); ++draw)
        p = getRandomPosition(area, templRect);

    engine::GameObject* clone = engine::instantiate(templ->gameObject(), gameObject(), false);
    // The clone is still inactive here, so the search has to include inactive objects.
    StickmanUpdater* spawnPoint = clone->getComponentInChildren<StickmanUpdater>(true);
    if (!spawnPoint) {
        engine::Log::error("Spawner \"" + gameObject()->name() + "\": the template has no StickmanUpdater; no clone");
        engine::destroy(clone);
        return;
    }

    std::vector<int32_t> ids = getAutomaticStickmanSpawnID(score);
    // A negative score is treated as 0 to keep the index valid.
    int32_t e = ids[static_cast<size_t>(std::max(score, 0)) % ids.size()];
    const auto& weapons = WeaponPref::weapons();
    // An empty weapon table or a position past its end leaves the template's stickmanName in place
    // and logs an error; the clone still appears.
    if (e < 0) e = engine::Random::range(0, static_cast<int>(weapons.size()));
    if (e >= 0 && e < static_cast<int>(weapons.size()))
        spawnPoint->stickmanName = weapons[static_cast<size_t>(e)].resourceName;
    else engine::Log::error("Spawner \"" + gameObject()->name() + "\": no weapon at position " + std::to_string(e));

    // Activated only now, so whatever runs on activation already sees the weapon name.
    clone->setActive(true);
    // Recorded before the move below, so this is the place inherited from the template, and
    // setOriginPosition() returns the clone there.
    originPosition = clone->transform()->position();

    if (forGuide) {
        if (auto* ai = clone->getComponentInChildren<AutomaticStickmanController>(true)) engine::destroy(ai);
    } else {
        // `p` is meant for the centre of the rectangle but setPosition() moves the pivot, so the
        // offset between them is taken off. With the centre 50 above the pivot, p = (200, 300)
        // puts the pivot at (200, 250). The depth z is kept.
        engine::Vec2 centre(transform()->transformVector({templRect->rect().center(), 0}));
        engine::Vec2 place = p - centre;
        clone->transform()->setPosition({place.x, place.y, clone->transform()->position().z});
    }

    // The callback runs much later, when either object may be gone; references can be tested then,
    // raw pointers could not.
    engine::Ref<StickmanUpdater> watched = spawnPoint;
    engine::Ref<engine::Transform> cloneRef = clone->transform();
    spawnPoint->onDie.add(this, [this, watched, cloneRef] {
        // Listeners of both death events run before `score` grows, so they still read the number
        // of earlier deaths.
        dieEvent.raise(watched ? watched->stickman.get() : nullptr);
        oldStickarcherDie(cloneRef.get());
    });

    if (isStickmanMove) {
        if (!moveableStickmanPoint || moveableStickmanPoint->childCount() == 0) {
            engine::Log::error("Spawner \"" + gameObject()->name() +
                               "\": moving clones need \"StickmanMovePoint\" with points");
        } else {
            auto* mover = spawnPoint->gameObject()->addComponent<MovableObject>();
            mover->speed = kMoveSpeed;
            mover->loopType = engine::LoopType::Yoyo;
            // The path is shifted sideways to the clone's x, and its points move along as
            // children. Its height stays, so the clone walks in its own column wherever it was
            // placed.
            engine::Vec3 at = moveableStickmanPoint->position();
            at.x = spawnPoint->transform()->position().x;
            moveableStickmanPoint->setPosition(at);
            mover->points = moveableStickmanPoint;
        }
    }
    currentStickman = clone->transform();
}

// Cleans up a walking clone, then counts the death and schedules the successor. A null archer
// skips only the clean-up.
void AutomaticSpawnController::oldStickarcherDie(engine::Transform* archer) {
    if (archer) {
        if (MovableObject* mover = archer->getComponentInChildren<MovableObject>(true)) {
            // The running tween is stopped before its component goes, otherwise it could keep
            // moving the fallen body.
            engine::Tweens::kill(mover->gameObject());
            engine::destroy(mover);
        }
    }
    onAStickmanDie.raise();
    ++score;
    invoke("spawnStickarcher", kRespawnDelay);
}

// Works on the template, so the living clone keeps its health and the next ones get 1.5. A second
// call finds 1.5 instead of 1 and changes nothing.
bool AutomaticSpawnController::superHealth() {
    StickmanUpdater* spawnPoint = automaticStickarcher
                                      ? automaticStickarcher->getComponentInChildren<StickmanUpdater>(true)
                                      : nullptr;
    if (!spawnPoint || spawnPoint->healthScale != 1.0f) return false;
    spawnPoint->healthScale = 1.5f;
    return true;
}

void AutomaticSpawnController::setOriginPosition() {
    if (currentStickman) currentStickman->setPosition(originPosition);
}
