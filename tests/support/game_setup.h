#pragma once
// Every engine area and game type, registered and installed once per test program (headless:
// software drawing, null audio). Tests still reset the World themselves.
#include "app/register_types.h"
#include "platform/core/type_registry.h"

namespace testsupport {

inline void installGameOnce() {
    static bool installed = false;
    if (installed) return;
    registerAllTypes(engine::TypeRegistry::instance());
    installEngineAreas(true);
    installed = true;
}

} // namespace testsupport
