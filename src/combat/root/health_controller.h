#pragma once
// A fighter's health, on the fighter root's child "Health", which also holds the bar: the child
// "Top" is the bar's fill, scaled along x by current / maximum. onDie fires exactly once; with
// lowHealthAlert set a heartbeat loops while the health is low.
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/core.h"

class HealthController : public engine::Component {
public:
    /// (current, maximum).
    using HealthChange = engine::Event<float, float>;

    // Fields, in the order the templates know them.
    float maximumHealth = 100.0f;
    HealthChange onHealthChange;
    engine::Event<> onDie;
    float currentHealth = 0.0f;
    engine::Ref<engine::RectTransform> healthTop;
    /// Looping heartbeat player, added when the health is created.
    engine::Ref<engine::AudioSource> audioSource;
    bool lowHealthAlert = false;
    /// Heartbeats "tim dap 50" (below 55 %) and "tim dap 25" (below 25 %).
    engine::Ref<engine::AudioClip> lowHealth50;
    engine::Ref<engine::AudioClip> lowHealth25;
    bool haveDied = false;

    static void reflect(engine::TypeBuilder<HealthController>& t);

    /// Negative removes; ignored once the fighter has died.
    void addHealth(float value);
    /// Maximum and current both become `value`; no event, and a death is not undone.
    void setMaximumHealth(float value);
    void updateUI();
    void UpdateHealthSound();
    /// current / maximum, 0 when the maximum is 0 or less (an authored 0 must not spread NaN).
    float ratio() const;

    void awake() override;
};
