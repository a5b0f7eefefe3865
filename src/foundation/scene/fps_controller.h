#pragma once
// A frame-rate label for development screens: "FPS:" and the whole frames per second of the last
// real frame step; once a second (real time) it moves its object on top of its siblings.
#include "platform/core/core.h"
#include "platform/ui/text.h"

class FPSController : public engine::Component {
public:
    /// Kept for the authored data; nothing reads it.
    static inline int i = 0;
    engine::Ref<engine::Text> text;

    void awake() override;
    void update() override;

    static void reflect(engine::TypeBuilder<FPSController>& t);

private:
    engine::Routine keepOnTop();
};
