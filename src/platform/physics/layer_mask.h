#pragma once
// Layer masks by name, from the 32 layer names of assets/settings.json ("layers").
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class LayerMask {
public:
    /// -1 for an unknown or empty name.
    static int nameToLayer(std::string_view name);
    static std::string layerToName(int layer);
    /// The bits of every named layer; unknown names add nothing (logged).
    static int getMask(const std::vector<std::string>& names);
    template <class... Names>
    static int getMask(const Names&... names) {
        return getMask(std::vector<std::string>{std::string(names)...});
    }
    static constexpr int everything = -1;
};

} // namespace engine
