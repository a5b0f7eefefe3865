#pragma once
// The quest window, on the root of the popup template "Achievement": one row per quest table
// row, built from the window's row template when the window is made; of the rows of one quest
// type only the first not claimed today shows. Each opening redraws it and, once the list
// "Content" has grown to its full width (x scale 1), scrolls smoothly to the first claimable row.
// The close button calls `hide`; the closing animation ends in `deactive`.
#include "platform/anim/animation_curve.h"
#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/core/type_registry.h"

#include <vector>

namespace engine {
class Animator;
class ScrollRect;
} // namespace engine
class AchievementItemController;

class ArchievementController : public engine::Component {
public:
    static constexpr const char* kTemplate = "Achievement";
    static constexpr const char* kContent = "Content";
    /// Seconds of real time the scroll takes; its largest step per frame.
    static constexpr float kScrollSeconds = 1.0f;
    static constexpr float kScrollMaxStep = 0.03f;

    /// One per quest table row, index = table row; filled when the rows are built.
    std::vector<engine::Ref<AchievementItemController>> achievements;
    /// The list's scroll view.
    engine::Ref<engine::ScrollRect> ScrollRect;
    /// Easing of the scroll, over 0..1.
    engine::AnimationCurve ScrollCurve = engine::AnimationCurve::easeInOut(0, 0, 1, 1);

    /// The window's animator, found on first use.
    engine::Animator* anim();

    /// The scene's quest window (the first in the canvases, inactive ones included), else a new
    /// one from the template under the top canvas; moved in front of its siblings and shown.
    /// Null (logged) without a template or canvas.
    static ArchievementController* showAchievementPopup();
    static ArchievementController* getAvailableAchievementPopup();

    void show();
    void hide();
    void deactive();
    /// Shows, of each quest type's rows, the first not claimed today.
    void UpdateView();

    void awake() override;
    void onEnable() override;
    void onDisable() override;

    static void reflect(engine::TypeBuilder<ArchievementController>& t);

private:
    void buildRows();
    engine::Routine scrollToClaimable();
    bool contentOpen() const;
    void applyScroll(engine::GameObject* content);

    engine::Ref<engine::Animator> _anim;
    /// The list that grows open, found by each opening's scroll routine.
    engine::Ref<engine::GameObject> content_;
};
