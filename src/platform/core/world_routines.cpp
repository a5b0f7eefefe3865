// The world's timed work: routines (coroutines owned by a component, resumed by what they wait
// for) and invocations (a method called by name after a delay, once or repeating).
#include "platform/core/world.h"

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/guarded_call.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"

#include <algorithm>

namespace engine {

using detail::guarded;

// Runs the body at once, up to its first suspension, before the handle is returned. An invalid
// routine is refused silently, an inactive, template or destroyed owner with a log line; both give
// an empty handle.
RoutineHandle World::startRoutine(Component* owner, Routine routine) {
    if (!routine.valid()) return {};
    GameObject* go = owner->gameObject();
    if (go->isTemplate() || !go->activeInHierarchy() || owner->destroyed_) {
        Log::error("Routine couldn't be started because the object '" + go->name() + "' is inactive");
        return {};
    }
    auto task = std::make_unique<detail::RoutineTask>();
    task->id = nextTaskId_++;
    task->owner = Ref<Component>(owner);
    task->ownerRaw = owner;
    task->root = std::move(routine);
    // The promise points back at its task, whose address stays put when tasks_ grows because the
    // vector holds unique_ptrs. The leaf, the handle that gets resumed, starts out as the root.
    task->root.handle_.promise().task = task.get();
    task->leaf = task->root.handle_;
    detail::RoutineTask* raw = task.get();
    tasks_.push_back(std::move(task));
    RoutineHandle handle(raw->id);
    resumeTask(raw);
    return handle;
}

// Runs one stretch of a routine. currentTask_ is saved and restored because a routine may start
// another, which comes through here nested; while it is set, the stop functions mark tasks without
// freeing them.
void World::resumeTask(detail::RoutineTask* task) {
    if (task->finished || task->stopRequested) return;
    detail::RoutineTask* saved = currentTask_;
    currentTask_ = task;
    task->running = true;
    std::coroutine_handle<> leaf = task->leaf;
    leaf.resume();
    task->running = false;
    currentTask_ = saved;
    if (task->root.done()) task->finished = true;
}

void World::resumeWaiting(detail::RoutineTask* task) { resumeTask(task); }

void World::resumeRoutines(WaitKind kind) {
    if (tasks_.empty()) return;
    // Tasks are chosen first and resumed afterwards: a resumed routine may start others, and
    // growing tasks_ would invalidate the iterators of the loop below.
    std::vector<detail::RoutineTask*> ready;
    long long frame = Time::frameCount_;
    for (auto& t : tasks_) {
        detail::RoutineTask* task = t.get();
        if (task->finished || task->stopRequested || task->running) continue;
        if (!task->owner) {
            task->stopRequested = true;
            continue;
        }
        bool go = false;
        switch (kind) {
        case WaitKind::FixedUpdate: go = task->wait == WaitKind::FixedUpdate; break;
        case WaitKind::EndOfFrame:
            // A wait begun earlier in frame 10 ends at frame 10's end; one registered during that
            // end-of-frame phase waits for frame 11.
            go = task->wait == WaitKind::EndOfFrame && (task->registeredFrame < frame || !task->registeredInEndOfFrame);
            break;
        default:
            // These waits cannot end in the frame that began them: even zero seconds asked for in
            // frame 10 is first tested in frame 11.
            if (task->registeredFrame >= frame) break;
            switch (task->wait) {
            case WaitKind::NextFrame: go = true; break;
            case WaitKind::Seconds: go = Time::reached(Time::time_, task->since, task->until); break;
            case WaitKind::Realtime: go = Time::reached(Time::realtime_, task->since, task->until); break;
            case WaitKind::Until: {
                bool ok = false;
                try {
                    // An empty predicate keeps the routine waiting; one that throws counts as true
                    // and lets it go on.
                    ok = task->predicate && task->predicate();
                } catch (...) {
                    ok = true;
                }
                go = ok;
                break;
            }
            default: break;
            }
        }
        if (go) ready.push_back(task);
    }
    for (detail::RoutineTask* task : ready) {
        // Earlier resumes may have stopped this one.
        if (task->finished || task->stopRequested || !task->owner) continue;
        if (kind == WaitKind::FixedUpdate && task->wait != WaitKind::FixedUpdate) continue;
        if (kind == WaitKind::EndOfFrame && task->wait != WaitKind::EndOfFrame) continue;
        resumeTask(task);
    }
    sweepTasks();
}

void World::sweepTasks() {
    // Destroying a coroutine frame runs its locals' destructors, which may start or stop
    // routines: take finished tasks out first, then free them.
    std::vector<std::unique_ptr<detail::RoutineTask>> dead;
    // A stopped task that is still running has to stay, since its frame is in use. With A live, B
    // finished, C stopped but running and D stopped, A and C remain in order while B and D are
    // freed.
    auto it = std::stable_partition(tasks_.begin(), tasks_.end(),
                                    [](const auto& t) { return !(t->finished || (t->stopRequested && !t->running)); });
    for (auto d = it; d != tasks_.end(); ++d) dead.push_back(std::move(*d));
    tasks_.erase(it, tasks_.end());
    dead.clear();
}

void World::stopRoutine(Component* owner, RoutineHandle handle) {
    for (auto& t : tasks_)
        if (t->id == handle.id() && t->ownerRaw == owner) t->stopRequested = true;
    // Inside a routine nothing is freed here: a routine that stops itself runs on to its next
    // suspension and is freed by a later sweep.
    if (!currentTask_) sweepTasks();
}

void World::stopAllRoutines(Component* owner) {
    for (auto& t : tasks_)
        if (t->ownerRaw == owner) t->stopRequested = true;
    if (!currentTask_) sweepTasks();
}

void World::stopRoutinesOfObject(GameObject* object) {
    bool any = false;
    for (auto& t : tasks_) {
        // The live reference is tested before ownerRaw is followed, because the raw pointer can
        // outlast the component.
        if (t->ownerRaw && t->owner && t->ownerRaw->gameObject() == object) {
            t->stopRequested = true;
            any = true;
        }
    }
    if (any && !currentTask_) sweepTasks();
}

// ---------------------------------------------------------------------------------------------
// Invocations

void World::addInvoke(Component* owner, std::string method, float delay, float period, bool repeating) {
    // Values go in by position, so they must match the field order of InvokeEntry. A negative
    // delay counts as 0. In frame 10 a delay of 0 gives a minimum frame of 11; a delay of 0.5
    // gives 10 and leaves the rest to the clock.
    InvokeEntry e{Ref<Component>(owner),
                  owner,
                  std::move(method),
                  Time::time_,
                  Time::time_ + std::max(0.0, double(delay)),
                  period,
                  repeating,
                  Time::frameCount_ + (delay > 0 ? 0 : 1),
                  false,
                  nextInvokeOrder_++};
    invokes_.push_back(std::move(e));
}

void World::cancelInvoke(const Component* owner, std::string_view method, bool allMethods) {
    // Only marks the entries; fireInvokes erases them at its end, so they stay listed while time
    // is paused.
    for (auto& e : invokes_)
        if (e.targetRaw == owner && (allMethods || e.method == method)) e.cancelled = true;
}

bool World::isInvoking(const Component* owner, std::string_view method, bool anyMethod) const {
    for (const auto& e : invokes_)
        if (!e.cancelled && e.target && e.targetRaw == owner && (anyMethod || e.method == method)) return true;
    return false;
}

void World::fireInvokes() {
    // Invocations run on game time: all of them wait while the game is paused.
    if (invokes_.empty() || Time::timeScale_ == 0.0f) return;
    long long frame = Time::frameCount_;
    std::vector<unsigned long long> due;
    std::vector<std::pair<double, unsigned long long>> order;
    for (auto& e : invokes_)
        if (!e.cancelled && e.target && Time::reached(Time::time_, e.since, e.time) && e.minFrame <= frame)
            order.emplace_back(e.time, e.order);
    std::sort(order.begin(), order.end());
    // Entries are looked up again by id because each call may add invocations and move the
    // vector's contents. Those added now are not in this list and wait for a later pass.
    for (auto& [time, id] : order) {
        auto it = std::find_if(invokes_.begin(), invokes_.end(),
                               [id = id](const InvokeEntry& e) { return e.order == id; });
        if (it == invokes_.end() || it->cancelled || !it->target) continue;
        Component* target = it->target.get();
        std::string method = it->method;
        // The entry is settled before the call, so the method can cancel or reschedule itself. Due
        // at 1.0 with period 0.5 and fired at 1.2, it is next due at 1.5, not 1.7; a late one
        // catches up by one call per frame.
        if (it->repeating) {
            float period = it->period;
            if (period > 0) it->time += period;
            else it->time = Time::time_;
            it->minFrame = frame + 1;
        } else {
            it->cancelled = true;
        }
        const TypeInfo* type = target->typeInfo();
        if (!type || !type->findMethod(method)) {
            Log::error("Trying to Invoke method: " + (type ? type->name() : std::string("?")) + "." + method +
                       " couldn't be called.");
            continue;
        }
        guarded(target, "invoke", [&] { type->invoke(target, method); });
    }
    invokes_.erase(
        std::remove_if(invokes_.begin(), invokes_.end(), [](const InvokeEntry& e) { return e.cancelled || !e.target; }),
        invokes_.end());
}

} // namespace engine
