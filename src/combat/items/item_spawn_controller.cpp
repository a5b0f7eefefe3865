/*
 * Drops copies of random templates from the spawner's top edge. Enabling starts a routine that
 * alternates waiting and dropping, and disabling ends it; genNewItem drops through the same code
 * without the routine. Two switches apply: the spawner's own `playing` holds the routine, while
 * the endless game's static flag refuses drops in its scenes.
 */
#include "combat/items/item_spawn_controller.h"

#include "foundation/utilities/scene_names.h"
#include "modes/playing_scene_controller.h"
#include "platform/core/random.h"
#include "platform/physics/rigidbody_2d.h"
#include "shop/video_reward_controller.h"

void ItemSpawnController::reflect(engine::TypeBuilder<ItemSpawnController>& t) {
    t.field("delayFirst", &ItemSpawnController::delayFirst);
    t.field("delayRangeMin", &ItemSpawnController::delayRangeMin);
    t.field("delayRangeMax", &ItemSpawnController::delayRangeMax);
    t.field("items", &ItemSpawnController::items);
    t.field("playing", &ItemSpawnController::playing);
    t.field("videoRewardController", &ItemSpawnController::videoRewardController);
    t.method("genNewItem", &ItemSpawnController::genNewItem);
    t.method("stopAll", &ItemSpawnController::stopAll);
    t.method("enableAll", &ItemSpawnController::enableAll);
}

void ItemSpawnController::onEnable() {
    // Each enabling starts over with the first delay. A delay of 0 is valid and drops without a
    // further wait.
    if (delayFirst >= 0.0f) loop_ = startRoutine(loop(delayFirst));
}

void ItemSpawnController::onDisable() {
    // Routines only end with the object; a disabled spawner must stop dropping too.
    if (loop_) stopRoutine(loop_);
    // Cleared so that a second disabling does not stop an old routine again.
    loop_ = {};
}

engine::Routine ItemSpawnController::loop(float firstWait) {
    float wait = firstWait;
    for (;;) {
        while (!playing) co_await engine::wait::nextFrame();
        // A pause does not stop this wait. If it runs out during one, the check after it holds the
        // drop until play resumes.
        co_await engine::wait::seconds(wait);
        while (!playing) co_await engine::wait::nextFrame();
        // A refused drop keeps the rhythm.
        genNewitem(randomItem());
        wait = getDelay();
    }
}

float ItemSpawnController::getDelay() { return engine::Random::range(delayRangeMin, delayRangeMax); }

engine::Transform* ItemSpawnController::randomItem() {
    if (items.empty()) {
        engine::Log::warning("ItemSpawnController \"" + gameObject()->name() + "\" has no item templates to drop");
        return nullptr;
    }
    // Relies on the integer range leaving out its upper bound: three templates give indexes 0 to
    // 2.
    return items[static_cast<size_t>(engine::Random::range(0, static_cast<int>(items.size())))].get();
}

// Ignores the spawner's own `playing`, so a requested drop also works after stopAll.
void ItemSpawnController::genNewItem() {
    if (!gameObject()->activeInHierarchy()) return;
    genNewitem(randomItem());
}

engine::Transform* ItemSpawnController::genNewitem(engine::Transform* item) {
    // The static flag counts only in scenes of the endless game; elsewhere it may be false without
    // blocking drops.
    if (engine::Scenes::activeName().find(SceneName::kPlaying) != std::string::npos && !PlayingSceneController::playing)
        return nullptr;
    if (!item) return nullptr;
    engine::RectTransform* area = gameObject()->rectTransform();
    auto* shape = dynamic_cast<engine::RectTransform*>(item);
    if (!area || !shape) {
        engine::Log::error("ItemSpawnController \"" + gameObject()->name() +
                           "\": the spawner and its items must be interface rectangles");
        return nullptr;
    }
    // Corner 0 serves as the lower left and corner 2 as the upper right, which assumes a spawner
    // that is not rotated.
    engine::Vec3 corners[4];
    area->getWorldCorners(corners);
    engine::Vec3 sMin = corners[0], sMax = corners[2];
    engine::Rect r = shape->rect();
    // The template's edges and pivot are taken in world space, so its scale is included. Only
    // their differences matter below, not where the template stands.
    engine::Vec3 iMin = shape->transformPoint({r.x, r.y, 0.0f});
    engine::Vec3 iMax = shape->transformPoint({r.xMax(), r.yMax(), 0.0f});
    engine::Vec3 pivot = shape->transformPoint({0.0f, 0.0f, 0.0f});
    // The item lies wholly within the spawner's width, its bottom edge on the spawner's top edge.
    float x = engine::Random::range(pivot.x - iMin.x + sMin.x, pivot.x - iMax.x + sMax.x);
    // With the pivot 20 above the item's bottom edge and the spawner's top at 300, y is 320.
    // Likewise, an item reaching 20 to each side of its pivot in a spawner from -200 to 200 gets x
    // between -180 and 180.
    float y = pivot.y - iMin.y + sMax.y;
    engine::GameObject* clone = engine::instantiate(item->gameObject(), gameObject(), false);
    if (!clone) return nullptr;
    clone->transform()->setPosition({x, y, 0.0f});
    clone->transform()->setRotation(engine::Quat(1, 0, 0, 0));
    return clone->transform();
}

void ItemSpawnController::stopAll() {
    playing = false;
    // The search includes the spawner's own object, so its body is left out. Bodies that are no
    // longer simulated keep their place until enableAll.
    for (engine::Rigidbody2D* body : getComponentsInChildren<engine::Rigidbody2D>(false))
        if (body->gameObject() != gameObject()) body->setSimulated(false);
}

void ItemSpawnController::enableAll() {
    for (engine::Rigidbody2D* body : getComponentsInChildren<engine::Rigidbody2D>(false))
        if (body->gameObject() != gameObject()) body->setSimulated(true);
    // The routine was waiting, not ended, so setting the flag is enough to resume it.
    playing = true;
}
