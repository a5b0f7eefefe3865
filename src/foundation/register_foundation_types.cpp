#include "foundation/register_foundation_types.h"

#include "foundation/clear_player_pref.h"
#include "platform/core/type_registry.h"

void registerFoundationTypes(engine::TypeRegistry& registry) {
    registry.add<ClearPlayerPref>("ClearPlayerPref");
}
