#pragma once
// The one sound source that every short effect of the game shares (button clicks, shop sounds).
// It lives on a kept-alive object named "Sound Controller", made on first use.
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/static_resets.h"
#include "platform/core/type_registry.h"

class SoundController : public engine::Component {
public:
    /// The shared one-shot source on this object (its play-on-creation is off).
    engine::Ref<engine::AudioSource> AudioSource;

    /// The live instance, made by InitSound when there is none (also after the old object was
    /// destroyed: the stored handle then reads as empty).
    static SoundController* i();
    /// Makes the "Sound Controller" object when no live instance is stored.
    static void InitSound();
    /// Forgets the stored instance (tests call it in SetUp).
    static void resetStatics() { _i.reset(); }
    static inline const bool resetsWithWorld_ = engine::StaticResets::add(&resetStatics);

    static void reflect(engine::TypeBuilder<SoundController>& t);

private:
    static inline engine::Ref<SoundController> _i;
};
