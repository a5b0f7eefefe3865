/*
 * Turns the JSON text of a surface material into an object, keeping the defaults of the class
 * wherever the text is unusable, so the caller receives a material whatever the text holds.
 */
#include "platform/physics/physics_material_2d.h"

#include "platform/core/log.h"

#include <nlohmann/json.hpp>

namespace engine {

std::unique_ptr<PhysicsMaterial2D> PhysicsMaterial2D::fromJson(std::string name, std::string_view text) {
    auto material = std::make_unique<PhysicsMaterial2D>(name);
    // With exceptions turned off, malformed text yields a discarded value, which the check below
    // catches.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::error("Physics material '" + name + "' is not a JSON object; using friction 0.4, bounciness 0");
        return material;
    }
    auto readValue = [&](const char* key, float& out, float lo, float hi) {
        auto it = j.find(key);
        if (it == j.end()) return;
        // Out of range means rejected, not clamped: a bounciness of 1.5 leaves the 0 in place,
        // while 1 passes.
        if (!it->is_number() || !(it->get<double>() >= lo && it->get<double>() <= hi)) {
            Log::error("Physics material '" + name + "': \"" + key + "\" must be a number in [" + std::to_string(lo) +
                       ", " + std::to_string(hi) + "]; keeping " + std::to_string(out));
            return;
        }
        out = it->get<float>();
    };
    readValue("friction", material->friction, 0.0f, 1e6f);
    readValue("bounciness", material->bounciness, 0.0f, 1.0f);
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "friction" && it.key() != "bounciness")
            Log::warning("Physics material '" + name + "': unknown key \"" + it.key() + "\"");
    return material;
}

} // namespace engine
