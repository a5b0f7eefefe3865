#pragma once
// A marker the scene data places on objects; it has no behaviour.
#include "platform/core/component.h"
#include "platform/core/type_registry.h"

class ChangeExclude : public engine::Component {
public:
    static void reflect(engine::TypeBuilder<ChangeExclude>&) {}
};
