/*
 * Offers scene data two ways to destroy objects and registers them beside the life-stage events.
 */
#include "foundation/scene/blank_behaviour.h"

void BlankBehaviour::Destroy(engine::Object* object) {
    if (object) engine::destroy(object);
}

void BlankBehaviour::DestroySelf() { engine::destroy(gameObject()); }

void BlankBehaviour::reflect(engine::TypeBuilder<BlankBehaviour>& t) {
    // The quoted names are the keys of the authored data; they differ from the member names and
    // have to stay as they are for bindings to be found.
    t.field("onAwake", &BlankBehaviour::onAwakeEvent);
    t.field("onStart", &BlankBehaviour::onStartEvent);
    t.field("onEnable", &BlankBehaviour::onEnableEvent);
    t.field("onDisable", &BlankBehaviour::onDisableEvent);
    t.field("onDestroy", &BlankBehaviour::onDestroyEvent);
    t.method("Destroy", &BlankBehaviour::Destroy);
    t.method("DestroySelf", &BlankBehaviour::DestroySelf);
}
