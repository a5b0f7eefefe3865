#pragma once
// The project's own settings file, assets/settings.json: layers, collision matrix, tags, build
// scenes, physics scale, and the values the implementer supplies (identifiers, hosts, the
// balance cipher's key bytes). Read once at start-up; tests may load their own text.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class ProjectSettings {
public:
    /// Loads the file; a missing or malformed file logs an error and leaves the built-in defaults.
    static bool load(const std::filesystem::path& file);
    /// Replaces the settings with parsed JSON text (tests). Malformed text logs and keeps defaults.
    static bool loadText(std::string_view jsonText);
    static const nlohmann::json& root();

    /// Values by dotted path ("physics.unitsPerMeter"); a missing or mistyped value gives the default.
    static std::string getString(std::string_view path, std::string_view defaultValue = "");
    static double getNumber(std::string_view path, double defaultValue = 0.0);
    static bool getBool(std::string_view path, bool defaultValue = false);
    static const nlohmann::json* find(std::string_view path);
};

} // namespace engine
