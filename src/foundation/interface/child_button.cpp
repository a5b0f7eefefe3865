/*
 * Finds a named child and takes the Button off it, folding a missing child and a missing Button
 * into one null result; `owner` must not be null.
 */
#include "foundation/interface/child_button.h"

#include "platform/core/log.h"

#include <string>

engine::Button* ChildButton::find(engine::GameObject* owner, const char* child) {
    engine::GameObject* go = owner->findChild(child);
    engine::Button* button = go ? go->getComponent<engine::Button>() : nullptr;
    if (!button)
        engine::Log::warning("'" + owner->name() + "' has no child \"" + std::string(child) + "\" with a Button");
    return button;
}
