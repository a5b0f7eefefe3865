#pragma once
// Layer names, from the "layers" list of assets/settings.json (32 entries, index = layer
// number; an empty entry is an unnamed layer). Read on each call, so tests that load their own
// settings see them at once. Without a list in the settings, layer 0 is "Default".
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Layers {
public:
    static constexpr int kCount = 32;

    /// The layer number of a name; -1 for an unknown or empty name.
    static int nameToLayer(std::string_view name);
    /// The name of layer 0..31; "" for an unnamed or out-of-range layer.
    static std::string layerToName(int layer);
    /// A bit mask with the bit of every named layer set; unknown names add nothing.
    static unsigned int mask(const std::vector<std::string>& names);
};

} // namespace engine
