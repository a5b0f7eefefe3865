#pragma once
// A spawner of computer archers: a rectangle whose first child is the (inactive) template of one
// computer archer, a spawn point with its AutomaticStickmanController. It clones the template at
// a random free place inside its rectangle, gives the clone a weapon chosen by how many of its
// archers have died, makes it walk back and forth when asked, and 2 s after the clone's death
// raises its death events' successor: the next clone.
//
// Positions are world units of the duel canvas; times seconds of game time.
#include "combat/root/stickman_archer_character.h"
#include "platform/core/core.h"

#include <vector>

class AutomaticSpawnController : public engine::Component {
public:
    using StickmanDieEvent = engine::Event<StickmanArcherCharacter*>;

    /// Walking speed of moving clones, world units per second.
    static constexpr float kMoveSpeed = 120.0f;
    /// Seconds from a death to the next clone.
    static constexpr float kRespawnDelay = 2.0f;
    /// Draws of a place after the first one while it overlaps another fighter.
    static constexpr int kExtraPlaceDraws = 10;

    // Fields, in the order the scene data knows them.
    /// Child 0, taken when the spawner is created.
    engine::Ref<engine::Transform> automaticStickarcher;
    StickmanDieEvent dieEvent;
    engine::Event<> onAStickmanDie;
    /// The child "StickmanMovePoint"; its children are the path of moving clones.
    engine::Ref<engine::Transform> moveableStickmanPoint;
    bool isStickmanMove = false;
    /// Clones keep the template's place and lose their AutomaticStickmanController.
    bool forGuide = false;
    /// Deaths of this spawner's archers; selects the weapon.
    int32_t score = 0;
    engine::Vec3 originPosition{0, 0, 0};
    engine::Ref<engine::Transform> currentStickman;

    static void reflect(engine::TypeBuilder<AutomaticSpawnController>& t);

    void spawnStickarcher();
    void oldStickarcherDie(engine::Transform* archer);
    /// Raises the template's health scale from 1 to 1.5 once; false when it was not 1.
    bool superHealth();
    void setOriginPosition();
    /// Weapon positions by deaths so far; -1 means a random weapon.
    static std::vector<int32_t> getAutomaticStickmanSpawnID(int32_t score);
    engine::Vec2 getRandomPosition(engine::RectTransform* spawner, engine::RectTransform* archer);
    std::vector<engine::RectTransform*> allStickman(engine::Transform* unused);
    /// The template placed at `position` overlaps one of `others` (touching counts).
    bool isOverlap(engine::Vec3 position, engine::RectTransform* archer,
                   const std::vector<engine::RectTransform*>& others);
    std::vector<engine::RectTransform*> getChildrens(engine::Transform* parent);

    void awake() override;
    void start() override;
};
