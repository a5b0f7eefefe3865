#pragma once
// Shared by the world's source files: a component callback run so that an exception out of it
// is logged with the component's name and the frame goes on.
#include "platform/core/component.h"
#include "platform/core/log.h"

#include <exception>
#include <string>

namespace engine::detail {

/// An exception out of one component's callback is logged and does not stop the frame.
template <class F>
void guarded(const Component* c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::error(std::string("Exception in ") + hook + " of " + (c ? c->name() : std::string("?")) + ": " + e.what());
    } catch (...) {
        Log::error(std::string("Exception in ") + hook + " of " + (c ? c->name() : std::string("?")));
    }
}

} // namespace engine::detail
