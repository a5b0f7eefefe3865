#pragma once
// A placeholder that puts a clone of a template in its place when it is created, so one template
// serves several screens. As a child (`UpdateAsChild`) the clone goes under the placeholder at
// its origin and only this component goes; otherwise the clone goes under the placeholder's
// parent, takes its local position (and local scale with `UpdateScale`), its name and its place
// among the siblings, and the placeholder object is destroyed.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"

class TransformUpdater : public engine::Component {
public:
    bool UpdateAsChild = false;
    /// Only when not as a child.
    bool UpdateScale = false;
    /// The template to clone: a loaded template or an object of the scene.
    engine::Ref<engine::Transform> Template;

    static void reflect(engine::TypeBuilder<TransformUpdater>& t);

    void awake() override;
};
