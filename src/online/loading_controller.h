#pragma once
// The waiting game's bar: it fills over 30 s of real time (whatever the time scale) and then
// stays full while the search goes on.
#include "platform/core/core.h"
#include "platform/ui/image.h"

class TweenAction;

class LoadingController : public engine::Component {
public:
    static constexpr float kFillSeconds = 30.0f;

    engine::Ref<engine::Image> Image;
    engine::Ref<TweenAction> tweenAction;

    /// Restarts the bar from empty.
    void ResetCount();
    void SetValue(float normalizedTime);

    void start() override;
    static void reflect(engine::TypeBuilder<LoadingController>& t);
};
