/*
 * Turns layer names into numbers and bit masks, with the name table kept in Layers.
 */
#include "platform/physics/layer_mask.h"

#include "platform/assets/layers.h"
#include "platform/core/log.h"

namespace engine {

int LayerMask::nameToLayer(std::string_view name) { return Layers::nameToLayer(name); }

std::string LayerMask::layerToName(int layer) { return Layers::layerToName(layer); }

// Repeated names set the same bit; an empty list gives 0, and layers 0 and 3 give 9.
int LayerMask::getMask(const std::vector<std::string>& names) {
    unsigned int mask = 0;
    for (const std::string& n : names) {
        int layer = Layers::nameToLayer(n);
        if (layer < 0) Log::warning("LayerMask::getMask: unknown layer \"" + n + "\"");
        else mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

} // namespace engine
