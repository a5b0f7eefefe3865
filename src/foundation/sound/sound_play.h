#pragma once
// Plays a sound by resource name on the shared one-shot source (bound to events in the scene data).
#include "platform/core/component.h"
#include "platform/core/type_registry.h"

#include <string>

class SoundPlay : public engine::Component {
public:
    /// Plays the clip `name` once; an unknown name is logged and plays nothing.
    void PlaySound(std::string name);

    static void reflect(engine::TypeBuilder<SoundPlay>& t);
};
