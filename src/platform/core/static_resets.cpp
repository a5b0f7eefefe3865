#include "platform/core/static_resets.h"

#include <utility>
#include <vector>

namespace engine {
namespace {
// Built on first use: registrations run during static initialisation, in any order.
std::vector<std::function<void()>>& registered() {
    static std::vector<std::function<void()>> list;
    return list;
}
} // namespace

bool StaticResets::add(std::function<void()> reset) {
    if (reset) registered().push_back(std::move(reset));
    return true;
}

void StaticResets::runAll() {
    for (auto& reset : registered()) reset();
}

} // namespace engine
