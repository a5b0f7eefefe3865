#pragma once
// A placeholder for an object template: once before its first frame it puts a clone of the
// template in its own place (world position and rotation, local scale, sibling place; for an
// interface element also its anchors, with the clone's own size and pivot kept) and goes. The
// clone is named "[U] <template>_[<placeholder>]". One template thus serves many screens.
// Sizing the placeholder after its template (`resizeByPrefab`) is a scene-editing aid only.
#include "platform/core/core.h"

#include <string>

class UpdatePrefab : public engine::Component {
public:
    bool resizeByPrefab = true;
    /// Resource name of the template; when empty or not loading, `prefab` is used.
    std::string prefabName;
    engine::Ref<engine::Transform> prefab;

    /// The template loaded by `prefabName` when it loads, else `prefab` (may be empty).
    engine::Transform* getPrefab() const;

    /// Gives `clone` the interface placement of `placeholder`: its anchors, the clone's own width
    /// and height kept, the placeholder's world position and local rotation, then the shift that
    /// keeps the clone's pivot where the placeholder's would be (local z 0).
    static void fitInterface(engine::RectTransform* clone, const engine::RectTransform* placeholder);

    void start() override;

    static void reflect(engine::TypeBuilder<UpdatePrefab>& t);
};
