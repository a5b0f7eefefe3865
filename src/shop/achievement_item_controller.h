#pragma once
// One row of the quest window, showing quest table row `achievementID`: its text, its coins, its
// progress bar and count, its order, its chest and either the claim button ("Claim") or the
// not-yet mark ("Nonclaim"). A once-a-day quest claimed today hides its row. Redrawn each time
// the row is enabled.
#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace engine {
class Image;
class RectTransform;
class Transform;
} // namespace engine

class AchievementItemController : public engine::Component {
public:
    /// The quest table row shown.
    int achievementID = 0;
    /// The chest reward marker, shown for quests that pay a chest.
    engine::Ref<engine::Transform> ChestTranform;
    /// The chest picture.
    engine::Ref<engine::Image> ChestImage;
    /// Set by each redraw: the quest reached its target and may be claimed.
    bool IsClaimable = false;

    engine::RectTransform* RectTransform();

    /// The claim button: pays the quest, redraws the row and its window, refreshes the
    /// achievement buttons and sends the unlock event.
    void claim();
    void UpdateView();

    void onEnable() override { UpdateView(); }

    static void reflect(engine::TypeBuilder<AchievementItemController>& t);
};
