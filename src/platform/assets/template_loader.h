#pragma once
// Reads a template file, resources/NAME.json, into an inert tree owned by the Resources cache:
//   {"root": <object>}
//   {"extends": "OtherTemplate", "name": .., "overrides": {..}, "add": {..}, ...}
// The extending form is the base template's tree with the same keys an instance takes (see
// json_tree_loader.h). The root is named after the file unless "name" says otherwise. Chains of
// "extends" are allowed; one that leads back to itself fails to load. A JSON file that has
// neither key is no template (another loader may take it).
#include "platform/assets/resources.h"

#include <memory>

namespace engine {

class TemplateLoader {
public:
    static std::unique_ptr<Object> load(const LoadRequest& request);
};

} // namespace engine
