#include "app/register_types.h"

void registerAllTypes(engine::TypeRegistry&) {}
