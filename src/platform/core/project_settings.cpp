/*
 * Keeps one JSON tree for the whole program and answers lookups by dotted path. Loading from a
 * file checks it, reads it whole and hands the text to the text loader, which replaces the tree. A
 * failed load of either kind leaves an empty object, so every lookup then falls back to the
 * default its caller passed.
 */
#include "platform/core/project_settings.h"

#include "platform/core/log.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace {
nlohmann::json& settingsRoot() {
    // Built on first use, so code that runs during static initialization still finds a constructed
    // object.
    static nlohmann::json root = nlohmann::json::object();
    return root;
}
} // namespace

bool ProjectSettings::load(const std::filesystem::path& file) {
    // Settings are a few kilobytes; a pipe, a device or a runaway file must not hang the start.
    constexpr std::uintmax_t kMaxBytes = 16u << 20;
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    std::string refusal;
    // The checks run from cheapest to most specific and the file is opened only if none refuses,
    // since opening a pipe could block.
    if (!std::filesystem::exists(status)) refusal = "Project settings not found: " + file.string();
    else if (!std::filesystem::is_regular_file(status))
        refusal = "Project settings " + file.string() + " are not a regular file";
    else if (std::filesystem::file_size(file, ec) > kMaxBytes)
        refusal = "Project settings " + file.string() + " are too large (over 16 MB)";
    std::ifstream in;
    if (refusal.empty()) {
        in.open(file, std::ios::binary);
        if (!in) refusal = "Project settings cannot be read: " + file.string();
    }
    if (!refusal.empty()) {
        Log::error(refusal + "; using defaults");
        // Settings from an earlier successful load are dropped too, not kept.
        settingsRoot() = nlohmann::json::object();
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return loadText(text.str());
}

bool ProjectSettings::loadText(std::string_view jsonText) {
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // test catches together with valid JSON that is no object.
    auto parsed = nlohmann::json::parse(jsonText, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Log::error("Project settings are not a JSON object; using defaults");
        settingsRoot() = nlohmann::json::object();
        return false;
    }
    settingsRoot() = std::move(parsed);
    return true;
}

const nlohmann::json& ProjectSettings::root() { return settingsRoot(); }

// Walks one object level per dot: "physics.unitsPerMeter" looks up "physics", then continues at
// index 8 with "unitsPerMeter". Arrays are not entered. The pointer refers into the shared tree,
// so it must not be kept across another load.
const nlohmann::json* ProjectSettings::find(std::string_view path) {
    const nlohmann::json* node = &settingsRoot();
    size_t start = 0;
    while (start <= path.size()) {
        size_t dot = path.find('.', start);
        std::string part(path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (!node->is_object()) return nullptr;
        auto it = node->find(part);
        if (it == node->end()) return nullptr;
        node = &*it;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return node;
}

std::string ProjectSettings::getString(std::string_view path, std::string_view defaultValue) {
    const nlohmann::json* v = find(path);
    return v && v->is_string() ? v->get<std::string>() : std::string(defaultValue);
}

double ProjectSettings::getNumber(std::string_view path, double defaultValue) {
    const nlohmann::json* v = find(path);
    // Integers and floating-point values both count as numbers; a number written as a string gives
    // the default.
    return v && v->is_number() ? v->get<double>() : defaultValue;
}

bool ProjectSettings::getBool(std::string_view path, bool defaultValue) {
    const nlohmann::json* v = find(path);
    return v && v->is_boolean() ? v->get<bool>() : defaultValue;
}

} // namespace engine
