#pragma once
// The play area's wall: it keeps its top edge clear of a banner by following the banner area
// (a RectTransformResizeByAds among its ancestors) it sits in. Without such an ancestor it keeps
// its authored layout.
#include "platform/core/core.h"

class GameplayWallController : public engine::Component {
public:
    /// Looked up on first use (see rectTransform()).
    engine::Ref<engine::RectTransform> _rectTransform;

    /// Canvas units the top edge moves while the banner area reports a banner.
    static constexpr float kBannerOffset = 30.0f;

    engine::RectTransform* rectTransform();

    void start() override;

    static void reflect(engine::TypeBuilder<GameplayWallController>& t);

private:
    void follow(bool adsShowing);
};
