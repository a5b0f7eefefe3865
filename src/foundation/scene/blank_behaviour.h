#pragma once
// Relays an object's life stages to authored events, so scene data can react to them without code.
#include "platform/core/core.h"

class BlankBehaviour : public engine::Component {
public:
    // Authored as "onAwake", "onStart", "onEnable", "onDisable" and "onDestroy"; the members carry
    // a suffix because the life-stage hooks already take those names.
    engine::Event<> onAwakeEvent;
    engine::Event<> onStartEvent;
    engine::Event<> onEnableEvent;
    engine::Event<> onDisableEvent;
    engine::Event<> onDestroyEvent;

    /// Destroys the given object (bound in scene data).
    void Destroy(engine::Object* object);
    /// Destroys this component's own object.
    void DestroySelf();

    void awake() override { onAwakeEvent.raise(); }
    void start() override { onStartEvent.raise(); }
    void onEnable() override { onEnableEvent.raise(); }
    void onDisable() override { onDisableEvent.raise(); }
    void onDestroy() override { onDestroyEvent.raise(); }

    static void reflect(engine::TypeBuilder<BlankBehaviour>& t);
};
