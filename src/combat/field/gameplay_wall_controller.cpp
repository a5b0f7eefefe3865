/*
 * Sets the wall's top offset once in start() and again on each dimension change of the banner
 * area, reading the banner state afresh both times.
 */
#include "combat/field/gameplay_wall_controller.h"

#include "foundation/layout/rect_transform_resize_by_ads.h"

engine::RectTransform* GameplayWallController::rectTransform() {
    if (!_rectTransform) _rectTransform = engine::Ref<engine::RectTransform>(gameObject()->rectTransform());
    return _rectTransform.get();
}

void GameplayWallController::follow(bool adsShowing) {
    engine::RectTransform* rt = rectTransform();
    if (!rt) return;
    // The x offset is passed back unchanged, so only the top edge moves: to 30 with a banner, back
    // to 0 without.
    rt->setOffsetMax({rt->offsetMax().x, adsShowing ? kBannerOffset : 0.0f});
}

void GameplayWallController::start() {
    engine::GameObject* parent = gameObject()->parent();
    RectTransformResizeByAds* area = parent ? parent->getComponentInParent<RectTransformResizeByAds>() : nullptr;
    if (!area) return;
    follow(area->isAdsShowing);
    engine::Ref<RectTransformResizeByAds> areaRef(area);
    // The area is captured as a Ref and tested on each call, so a notification after it has gone
    // changes nothing.
    area->OnDimensionChange.add(this, [this, areaRef] {
        if (areaRef) follow(areaRef->isAdsShowing);
    });
}

void GameplayWallController::reflect(engine::TypeBuilder<GameplayWallController>& t) {
    t.field("_rectTransform", &GameplayWallController::_rectTransform);
}
