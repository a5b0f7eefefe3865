#pragma once
// Keeps its object across scene loads; a copy that comes with a reloaded scene gives way to the
// first one (it destroys its own object when another live view exists).
#include "platform/core/core.h"

class DontDestroyOnLoadView : public engine::Component {
public:
    void awake() override;

    static void reflect(engine::TypeBuilder<DontDestroyOnLoadView>&) {}
};
