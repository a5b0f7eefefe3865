#pragma once
// The guard of a match scene: opened without a pairing (not through a search), the scene leaves
// for "Select Play Mode" at once.
#include "platform/core/core.h"

class LoadInitializedValue : public engine::Component {
public:
    void awake() override;
    static void reflect(engine::TypeBuilder<LoadInitializedValue>&) {}
};
