#pragma once
// The stored sound switch and its sprite toggle button. The switch sets the application's master
// volume (1 on, 0 off); reading it applies it too, which is how the start screen puts the stored
// switch into effect at each start.
#include "platform/assets/sprite.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/ui/image.h"

#include <string_view>

class SoundButtonController : public engine::Component {
public:
    engine::Ref<engine::Sprite> soundOn;
    engine::Ref<engine::Sprite> soundOff;
    /// The object's image, taken when the component is created.
    engine::Ref<engine::Image> buttonImage;

    /// Integer, 1 (the default) = on; any other value is off.
    static constexpr std::string_view soundKey = "sound";

    /// True when the stored switch is on; sets the master volume to match.
    static bool isSoundEnable();
    /// Stores the switch, saves, and sets the master volume.
    static void enableSound(bool enable);
    /// Sets the master volume only.
    static void _enableAudio(bool enable);

    /// Shows the sprite of the stored switch.
    void updateUI();
    /// Flips the switch and shows it.
    void clicked();

    static void reflect(engine::TypeBuilder<SoundButtonController>& t);

    void awake() override;
};
