#pragma once
// Run-wide state that lives outside the World (a game's singletons, flags, callbacks and tables
// built once per run) and must not outlive a World reset, so one test never leaks into the next.
// Each such static registers its reset next to its definition, at start-up. A class's statics
// do it in the class, so every program that can touch them registers the reset:
//   static inline const bool resetsWithWorld_ = engine::StaticResets::add(&resetStatics);
// statics private to one source file with a constant at namespace scope there.
// World::reset runs them after the engine areas' own reset hooks, once every scene is torn down.
#include <functional>

namespace engine {

class StaticResets {
public:
    /// Registers `reset`; true, so that it can initialise a namespace-scope constant.
    static bool add(std::function<void()> reset);
    /// Runs every registered reset in the order they were registered.
    static void runAll();
};

} // namespace engine
