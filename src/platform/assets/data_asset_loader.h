#pragma once
// Reads a data asset, resources/NAME.json whose top-level "type" names a registered class
// derived from Object that is no component and no GameObject; the other keys are its fields.
// A JSON file without "type" (or with "root"/"extends": a template) is no data asset.
#include "platform/assets/resources.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace engine {

class DataAssetLoader {
public:
    static std::unique_ptr<Object> load(const LoadRequest& request);
    /// The asset's registered fields as a data-asset file (with its "type"; non-finite floats as
    /// "NaN", "Infinity", "-Infinity"); null for an unregistered object.
    static nlohmann::json toJson(const Object& asset);
};

} // namespace engine
