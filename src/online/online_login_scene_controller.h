#pragma once
// The online login scene's controller. Signing in is the online service's side, so its set-up
// and its per-frame step do nothing.
#include "platform/core/core.h"

class OnlineLoginSceneController : public engine::Component {
public:
    static void reflect(engine::TypeBuilder<OnlineLoginSceneController>&) {}
};
