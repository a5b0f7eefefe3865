#pragma once
// What every mode with one dragged player does alike: clone the scene's player template beside
// it, clear away the last clone with its side's dead bodies once the new fighter stands, and
// shield a returning fighter for its first seconds; and split the computer archers' spawner in
// two when a mode sends two opponents at once.
#include "platform/core/core.h"

#include <functional>
#include <string>

class AutomaticSpawnController;
class StickmanArcherCharacter;
class StickmanUpdater;

namespace player_spawn {

/// A clone of `playerPrefab` (kept inactive in the scene) at its place, its fighter named by
/// `fighterName`, its death and readiness told to `owner`'s handlers; null when the template is
/// missing or lacks its spawn point or drag control (logged as "<mode> has no player template"
/// and `lacksParts`).
engine::Transform* clonePlayer(const engine::Component* owner, const engine::Ref<engine::Transform>& playerPrefab,
                               const std::function<std::string()>& fighterName, std::function<void()> onDie,
                               std::function<void(StickmanUpdater*)> onReady, const std::string& mode,
                               const std::string& lacksParts);

/// The previous clone of the player template (unless the new fighter stands in it) and the dead
/// bodies of the player's side go. The clone is held directly: the dead fighter's root may
/// already be gone by the time a revive is paid.
void clearPreviousPlayer(const engine::Ref<engine::Transform>& previous, const StickmanUpdater& updater);

/// Four 5 s shields 0.1 s apart (`showOnlineItem` as the archer's own call takes it).
engine::Routine shieldBurst(engine::Ref<StickmanArcherCharacter> archer, bool showOnlineItem);

/// The scene's spawner cloned into the two placeholders of "TwoAutomaticStickman" (each clone
/// with its own template and path), the old one and the placeholders gone.
void splitSpawner();
/// A copy of the spawner that clones from its own copy of the template and walks its own path.
AutomaticSpawnController* cloneSpawner(AutomaticSpawnController* spawner);
/// `newTransform` sized like `source` and put at its place in the world.
void updateSameSize(engine::Transform* source, engine::Transform* newTransform);

} // namespace player_spawn
