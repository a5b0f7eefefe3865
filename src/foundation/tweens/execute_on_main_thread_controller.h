#pragma once
// The persistent dispatcher that empties the main-thread queue (GlobalFunction::ExecuteOnMainThread)
// once per frame. Work queued from other threads waits until the start screen has created it.
// Each action is taken out under the queue's lock and run without it; actions queued while the
// loop runs are run in the same frame; an action that throws is logged and dropped, and the loop
// goes on with the next.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/static_resets.h"
#include "platform/core/type_registry.h"

class ExecuteOnMainThreadController : public engine::Component {
public:
    /// The one live dispatcher; empty before Init and after it is gone.
    static inline engine::Ref<ExecuteOnMainThreadController> i;
    static inline const bool resetsWithWorld_ = engine::StaticResets::add([] { i = nullptr; });

    static void reflect(engine::TypeBuilder<ExecuteOnMainThreadController>& t);

    /// Creates the dispatcher on an object "ExecuteOnMainThread" kept across scene loads, unless
    /// one is alive already.
    static void Init();

    void update() override;
};
