#pragma once
// The run's one music player, cloned from the "Background Music" template on first use and kept
// across scene loads. The music never stops: switching it off or ducking it only fades its
// volume (0.3 s of real time, so fades also run while the game is paused) to 0 when off, 0.3
// when ducked, else 1. A new fade replaces the running one and starts from the volume reached.
#include "foundation/tweens/tween_action.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/static_resets.h"
#include "platform/core/type_registry.h"

class BackgroundAudioController : public engine::Component {
public:
    /// The music source, set in the template with its clip and looping.
    engine::Ref<engine::AudioSource> AudioSource;
    bool Enable = true;
    bool isVolumeDown = false;
    /// The running fade, if any.
    engine::Ref<::TweenAction> TweenAction;

    static constexpr const char* templateName = "Background Music";
    /// Seconds of real time.
    static constexpr float fadeSeconds = 0.3f;
    static constexpr float duckedVolume = 0.3f;

    /// The live instance, made by Init when there is none.
    static BackgroundAudioController* i();
    /// Clones the template when no live instance is stored. A missing template (or one without
    /// this component) is logged and replaced by a silent player, so callers always get one.
    static void Init();
    /// Forgets the stored instance (tests call it in SetUp).
    static void resetStatics() { _i.reset(); }
    static inline const bool resetsWithWorld_ = engine::StaticResets::add(&resetStatics);

    void EnableSound(bool Enable);
    void VolumeDown(bool VolumeDown);
    /// Fades towards the volume the two switches ask for.
    void UpdateSound();

    static void reflect(engine::TypeBuilder<BackgroundAudioController>& t);

private:
    static inline engine::Ref<BackgroundAudioController> _i;
};
