/*
 * Looks layer names up in the project settings afresh on each call. The name search and the mask
 * are both built on layerToName, so they share its rules for missing lists and unnamed entries.
 */
#include "platform/assets/layers.h"

#include "platform/core/project_settings.h"

namespace engine {

std::string Layers::layerToName(int layer) {
    if (layer < 0 || layer >= kCount) return {};
    const nlohmann::json* list = ProjectSettings::find("layers");
    if (!list || !list->is_array()) return layer == 0 ? "Default" : "";
    if (static_cast<size_t>(layer) >= list->size()) return {};
    const nlohmann::json& entry = (*list)[static_cast<size_t>(layer)];
    return entry.is_string() ? entry.get<std::string>() : std::string();
}

int Layers::nameToLayer(std::string_view name) {
    // Without this, an empty name would match the first unnamed layer.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (layerToName(i) == name) return i;
    return -1;
}

unsigned int Layers::mask(const std::vector<std::string>& names) {
    unsigned int bits = 0;
    for (const std::string& n : names) {
        int layer = nameToLayer(n);
        // The unsigned 1 keeps the shift valid up to layer 31; layers 0 and 3 give 1 | 8 = 9.
        if (layer >= 0) bits |= 1u << layer;
    }
    return bits;
}

} // namespace engine
