#pragma once
// An explosive object on the field. The first solid collider (of a tag not in `ignoreTags`) that
// enters its trigger, or a skill ray, sets it off, once: every fighter with a collider inside the
// circle of `affectArea` dies (a fighter behind an active shield is left alone), the projectile
// that set it off goes in the blast, the blast picture ("Exploder", 0.2 s) and the after-picture
// ("Image") show, and the object goes 1 s later.
//
// `affectArea` gives only the area's geometry; author it disabled (or on a child without a body)
// so that entering the area does not set the explosive off.
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/core.h"
#include "platform/physics/circle_collider_2d.h"

#include <string>
#include <vector>

class BoomController : public engine::Component {
public:
    /// Set once, by the first explosion.
    bool exploded = false;
    /// Colliders with these tags never set the explosive off.
    std::vector<std::string> ignoreTags;
    /// Played when nobody was caught, and when somebody was.
    engine::Ref<engine::AudioClip> freeExplode;
    engine::Ref<engine::AudioClip> damageExplode;
    /// Added when the explosive is created, volume 0.6.
    engine::Ref<engine::AudioSource> audioSource;
    engine::Event<> onExplode;
    /// The killing area: its offset (in its transform's frame) and its radius times that
    /// transform's world x scale.
    engine::Ref<engine::CircleCollider2D> affectArea;

    static constexpr float kVolume = 0.6f;
    static constexpr float kBlastPictureSeconds = 0.2f;
    static constexpr float kRemoveSeconds = 1.0f;

    static void reflect(engine::TypeBuilder<BoomController>& t);

    /// Sets the explosive off; `obj` and `coll` may be empty (a skill ray). A trigger collider,
    /// or a second call, does nothing.
    void OnBoomCollision(engine::GameObject* obj, engine::Collider2D* coll);
    /// The killing step; true when it caught at least one unshielded fighter's collider.
    bool calculateExplosion(engine::Collider2D* collider);

    void awake() override;
};
