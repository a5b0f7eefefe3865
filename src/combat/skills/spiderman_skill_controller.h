#pragma once
// A skill effect: a web along the ray from this part to the rival. The silk flies to what the
// ray met; when that is a fighter (or nothing, and then the rival) a web forms on it and holds
// it frozen for 3 s, or until it dies. No damage. A wall takes the silk and no web forms.
#include "platform/audio/audio_clip.h"
#include "platform/core/core.h"

class StickmanArcherCharacter;
class SpiderSilkController;

class SpidermanSkillController : public engine::Component {
public:
    engine::Ref<StickmanArcherCharacter> _Archer;
    engine::Ref<SpiderSilkController> SpiderSilkPrefab;
    /// The web picture, cloned below the target by its own local values.
    engine::Ref<engine::RectTransform> SpiderWebPrefab;
    /// Played once when the web forms.
    engine::Ref<engine::AudioClip> AudioClip;

    /// Seconds the web holds its fighter, and how long the silk stays after its arrival.
    static constexpr float kHoldSeconds = 3.0f;
    static constexpr float kSilkLingerSeconds = 0.5f;

    static void reflect(engine::TypeBuilder<SpidermanSkillController>& t);

    StickmanArcherCharacter* Archer();
    void ApplySkill();

    void start() override;

private:
    void web(engine::Ref<StickmanArcherCharacter> target);
};
