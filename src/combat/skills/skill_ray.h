#pragma once
// What the ray skills (gun shot, web, beam) share: the owner and rival geometry, the hit a skill
// deals, and the walk along the ray from the owner towards the rival's centre. The walk skips
// dead bodies (layer "StickmanDead") and the owner's own parts, sets off explosives, collects
// field items for the owner and stops at the first other fighter or at anything else (a wall).
//
// Positions are world units of the duel canvas. The shot, silk and beam of a use are cloned
// below that canvas, so that they are drawn where the fighters are.
#include "platform/core/core.h"
#include "platform/physics/collider_2d.h"

#include <functional>

class StickmanArcherCharacter;

class SkillRay {
public:
    enum class End {
        Character, // stopped at a fighter (the target)
        Block,     // stopped at something that is neither a fighter, an explosive nor an item
        Open,      // nothing stopped it: the rival is the target, at its centre
    };

    struct Result {
        End end = End::Open;
        engine::Ref<StickmanArcherCharacter> character;
        /// The collider the walk stopped at (empty for Open).
        engine::Ref<engine::Collider2D> collider;
        /// The impact point (the rival's centre for Open).
        engine::Vec2 point{0, 0};
    };

    /// What a skill does with a fighter met on the ray: true stops the walk there, false goes on
    /// to the next hit.
    using CharacterStop = std::function<bool(StickmanArcherCharacter*)>;

    /// The fighter that owns the effect component `effect`: the nearest on its object or above
    /// it, found once and kept in `cache`.
    static StickmanArcherCharacter* owner(engine::Component& effect, engine::Ref<StickmanArcherCharacter>& cache);
    /// Adds `apply` as a listener of the owner body's OnApplySkill, tied to `effect`; false
    /// (logged) when the effect has no owner body.
    static bool listen(engine::Component& effect, StickmanArcherCharacter* owner, std::function<void()> apply);
    /// The effect component's object's world position, where its rays start.
    static engine::Vec3 position(engine::Component& effect) { return effect.transform()->position(); }

    /// The centre of the fighter's rectangle in world space.
    static engine::Vec3 centre(StickmanArcherCharacter* character);
    /// The body's rival when it has one whose body is alive; null otherwise.
    static StickmanArcherCharacter* livingRival(StickmanArcherCharacter* owner);
    /// (centre of `character` − `from`) normalised (z included), times `force`, as x and y.
    static engine::Vec2 blowVector(engine::Vec3 from, StickmanArcherCharacter* character, float force);

    /// Walks the ray from `from` towards the rival's centre. Without `stop` the first fighter met
    /// ends the walk.
    static Result walk(StickmanArcherCharacter* owner, engine::Vec3 from, StickmanArcherCharacter* rival,
                       const CharacterStop& stop = {});
};
