#pragma once
// Base of the game's authored data assets (tables of weapons, levels, prices...). A data asset
// is a resources/NAME.json file whose top-level "type" names a registered class; the other
// keys are that class's registered fields:
//   {"type": "WeaponTable", "damage": [10, 20], "icon": {"asset": "Icons/Bow"}}
// Load it with Resources::load<WeaponTable>("Data/Weapons"); it is shared for the run.
#include "platform/core/object.h"

namespace engine {

class DataAsset : public Object {
public:
    DataAsset() = default;
};

} // namespace engine
