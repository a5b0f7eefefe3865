#pragma once
// The two fighter slots of "TwoPlayer". Its children at start are the slot templates, one per
// player: a player template with a spawn point, a drag control on its own half of the screen, a
// rectangle "GenerateArea" where its fighters appear and a path "StickmanMovePoint". Each slot's
// fighter carries the next weapon of a rotation of the owned weapons (starting with the active
// one); a killed fighter comes back 2 s later with a short shield, however often its death is
// reported.
//
// Times are seconds of game time.
#include "platform/core/core.h"

#include <string>
#include <vector>

class StickmanUpdater;

class TwoPlayerAutomaticRespawn : public engine::Component {
public:
    /// The slot templates, taken when the component starts.
    std::vector<engine::Ref<engine::Transform>> childs;
    /// Shield time of a respawned fighter.
    float respawnShieldTime = 3.0f;
    /// The weapon rotation: fighter template names of the owned weapons, in rotation order.
    std::vector<std::string> stickmanResourcesName;
    /// Per slot, the rotation position of its next fighter.
    std::vector<int> stickmanTypes;

    /// The weapon rows in rotation order (each taken only when owned).
    static constexpr int kRotationOrder[] = {0, 4, 2, 1, 5, 3, 6, 7, 8, 9};
    /// Seconds from a death to the next fighter of that slot, and to the old slot's removal.
    static constexpr float kRespawnSeconds = 2.0f;
    static constexpr float kRemoveSeconds = 3.0f;
    /// The layer every object of a fresh slot sits on for its first half second.
    static constexpr int kFreshLayer = 13;
    static constexpr float kFreshSeconds = 0.5f;

    void respawn(int childID, float delay, bool addShield);
    engine::Routine respawnDelay(int childID, float delay, bool addShield);
    engine::Routine setLayer(engine::Ref<engine::GameObject> object, int layer, float time);
    /// Every spawn point below (inactive ones too) without a mover whose fighter is missing or
    /// alive starts to walk.
    void setStickmanMove();
    void stickmanMove(StickmanUpdater* player);
    engine::Vec2 getRandomPosition(engine::RectTransform* rectTransform, engine::RectTransform* archerRectTransform);
    /// The fighter template of rotation position `position` (taken modulo the rotation's length).
    std::string fighterAt(int position) const;

    void start() override;

    static void reflect(engine::TypeBuilder<TwoPlayerAutomaticRespawn>& t);
};
