#pragma once
// Drops field items at random times on the top edge of its interface rectangle: first after
// `delayFirst` seconds, then every getDelay() seconds, while `playing`. Dropped items are its
// children. A `delayFirst` below 0 drops only when asked (genNewItem).
#include "platform/core/core.h"

#include <vector>

class VideoRewardController;

class ItemSpawnController : public engine::Component {
public:
    /// Seconds before the first drop; below 0 the spawner drops nothing on its own.
    float delayFirst = 0.0f;
    /// Bounds of the random wait between two drops, seconds.
    float delayRangeMin = 0.0f;
    float delayRangeMax = 0.0f;
    /// Item templates, each an interface rectangle whose object name tells its kind.
    std::vector<engine::Ref<engine::RectTransform>> items;
    /// The spawner's own pause switch.
    bool playing = true;
    /// Not used.
    engine::Ref<VideoRewardController> videoRewardController;

    static void reflect(engine::TypeBuilder<ItemSpawnController>& t);

    /// Drops one random item now, when the spawner is active in the scene.
    void genNewItem();
    /// Drops `item`; the new item, or null when the drop is refused.
    engine::Transform* genNewitem(engine::Transform* item);
    /// Seconds between delayRangeMin and delayRangeMax.
    float getDelay();
    /// Pauses the spawner and freezes its dropped items in the air.
    void stopAll();
    void enableAll();

    void onEnable() override;
    void onDisable() override;

private:
    engine::Routine loop(float firstWait);
    engine::Transform* randomItem();
    engine::RoutineHandle loop_;
};
