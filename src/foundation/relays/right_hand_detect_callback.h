#pragma once
// A one-time hook for right-handed play: when its object is created and the stored control hand
// is the right one, `onRightHand` runs (scenes bind it to mirror their layout). Either way the
// component then removes itself; the object stays.
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/type_registry.h"

class RightHandDetectCallback : public engine::Component {
public:
    engine::Event<> onRightHand;

    /// Destroys `gameObject` (bound to onRightHand in the scene data to drop left-hand parts).
    void Destroy(engine::GameObject* gameObject);

    static void reflect(engine::TypeBuilder<RightHandDetectCallback>& t);

    void awake() override;
};
