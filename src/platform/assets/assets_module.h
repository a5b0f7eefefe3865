#pragma once
// The assets area: Resources loaders for templates, data assets, sprites and text files, and
// the JSON scene builder.
#include "platform/core/type_registry.h"

namespace engine::assets {

/// Registers Sprite, TextAsset and DataAsset.
void registerTypes(TypeRegistry& registry);
/// Adds the loaders (once) and installs the scene builder; reads the build list from the
/// settings' "scenes" each call, so load the settings first.
void install();

} // namespace engine::assets
