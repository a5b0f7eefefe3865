// The one table of the run: every engine area and game subsystem registers its types here, in
// this order, and every engine area installs its frame hooks.
#include "app/register_types.h"

#if __has_include("platform/assets/assets_module.h")
#include "platform/assets/assets_module.h"
#define VC_HAVE_ASSETS 1
#endif
#include "platform/core/core.h"

void registerAllTypes(engine::TypeRegistry& registry) {
    registry.add<engine::Transform>("Transform");
    registry.add<engine::RectTransform>("RectTransform");
#ifdef VC_HAVE_ASSETS
    engine::assets::registerTypes(registry);
#endif
}

void installEngineAreas(bool headless) {
    (void)headless;
#ifdef VC_HAVE_ASSETS
    engine::assets::install();
#endif
}

bool loadInputScript(const std::string& file) {
    engine::Log::error("Scripted input is not available in this build: " + file);
    return false;
}

bool saveScreenshot(const std::string& file) {
    engine::Log::error("Screenshots are not available in this build: " + file);
    return false;
}
