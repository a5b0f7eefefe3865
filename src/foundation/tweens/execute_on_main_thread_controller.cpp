/*
 * Drains the shared action queue from the frame update of one component, which Init creates.
 */
#include "foundation/tweens/execute_on_main_thread_controller.h"

#include "foundation/facade/global_function.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

#include <exception>
#include <functional>
#include <string>

void ExecuteOnMainThreadController::reflect(engine::TypeBuilder<ExecuteOnMainThreadController>&) {}

void ExecuteOnMainThreadController::Init() {
    if (i) return;
    engine::GameObject* go = engine::GameObject::create("ExecuteOnMainThread");
    i = go->addComponent<ExecuteOnMainThreadController>();
    engine::keepAcrossScenes(go);
}

void ExecuteOnMainThreadController::update() {
    std::function<void()> action;
    // The loop ends only on an empty queue, so an action must not queue itself again
    // unconditionally.
    while (GlobalFunction::ExecuteOnMainThread.TryDequeue(action)) {
        // Calling an empty function would throw and be logged as a failed action.
        if (!action) continue;
        try {
            action();
        } catch (const std::exception& e) {
            engine::Log::error(std::string("A main-thread action failed: ") + e.what());
        } catch (...) {
            // Catches thrown values that do not derive from std::exception, which would otherwise
            // end the loop.
            engine::Log::error("A main-thread action failed");
        }
        action = nullptr; // its captures go now, not when the next one is taken out
    }
}
