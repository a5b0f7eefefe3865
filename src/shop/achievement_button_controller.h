#pragma once
// The menu button that opens the quest window. Its child "HighLight" shows while some quest can
// be claimed; the highlight is set each time the button is enabled and after every claim or
// coin-pack grant (UpdateButton).
#include "platform/core/component.h"
#include "platform/core/type_registry.h"

class AchievementButtonController : public engine::Component {
public:
    static constexpr const char* kHighLight = "HighLight";

    /// Button handler: an interstitial first when ads are on and "timeshowads" is above 0, then
    /// the quest window.
    void showAchievement();
    /// "HighLight" active exactly when a quest can be claimed.
    void UpdateContent();
    /// UpdateContent on every active achievement button of the scene.
    static void UpdateButton();

    void onEnable() override { UpdateContent(); }

    static void reflect(engine::TypeBuilder<AchievementButtonController>& t);
};
