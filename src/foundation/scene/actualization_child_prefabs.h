#pragma once
// A scene-editing aid on a parent of template placeholders: while a scene is edited it shows the
// templates' clones inside the placeholders (`isActualizable`) or clears them. In the running
// game it does nothing by itself; genPrefab and clearChild remain callable.
#include "platform/core/core.h"

class ActualizationChildPrefabs : public engine::Component {
public:
    bool isActualizable = false;

    /// Seconds of game time before clearChild removes each child.
    static constexpr float kClearDelay = 0.2f;

    /// Clones `source` into the placeholder `parent`, placed and named like a preview of it.
    void genPrefab(engine::Transform* parent, engine::Transform* source);
    /// Removes every child of `trans`, each 0.2 s of game time later.
    void clearChild(engine::Transform* trans);

    static void reflect(engine::TypeBuilder<ActualizationChildPrefabs>& t);

private:
    engine::Routine destroyLater(engine::Ref<engine::GameObject> child);
};
