/*
 * Fires an authored event once, on waking, unless the stored preference is left-handed, and then
 * drops the component.
 */
#include "foundation/relays/right_hand_detect_callback.h"

#include "platform/core/game_object.h"
#include "wallet/game_pref.h"

void RightHandDetectCallback::awake() {
    // A listener of the event may destroy this component; the Ref then reads empty and the second
    // destroy is skipped.
    engine::Ref<RightHandDetectCallback> self(this);
    if (!GamePref::isLeftHand()) onRightHand.raise();
    if (self) engine::destroy(this);
}

void RightHandDetectCallback::Destroy(engine::GameObject* target) {
    if (target) engine::destroy(target);
}

void RightHandDetectCallback::reflect(engine::TypeBuilder<RightHandDetectCallback>& t) {
    t.field("onRightHand", &RightHandDetectCallback::onRightHand);
    t.method("Destroy", &RightHandDetectCallback::Destroy);
}
