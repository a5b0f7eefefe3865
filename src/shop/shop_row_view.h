#pragma once
// What the weapon and character rows of the shop share: centring a row in its scroll view, and
// the small look-ups of their children.
#include "platform/core/core.h"
#include "platform/ui/text.h"

#include <string_view>

namespace ShopRowView {

/// After one frame, moves the content of the nearest scroll view around `row` along x so the
/// row's centre meets the view's centre, without pulling an edge of the content inside the view.
engine::Routine centre(engine::Ref<engine::RectTransform> row);

/// The x shift of that move: `d` is the view's centre minus the row's centre; the content may
/// move right by at most `vMin - kMin` and left by at most `kMax - vMax`.
float shift(float d, float vMin, float vMax, float kMin, float kMax);

/// The first text at or below `path` under `from` (inactive ones included); null (logged) when
/// there is none.
engine::Text* textAt(engine::GameObject* from, std::string_view path, std::string_view row);

/// Shows or hides the object at `path` under `from` when it exists.
void show(engine::GameObject* from, std::string_view path, bool on);

} // namespace ShopRowView
