/*
 * Holds delayed actions in one list, each tagged with its owner, and runs the ripe ones whenever
 * runDue is called. An action is ripe once its real time has come and the frame count has moved
 * past the one it was queued in. Owners are compared by address alone.
 */
#include "platform/services/service_scheduler.h"

#include "platform/core/log.h"
#include "platform/core/time.h"

#include <algorithm>
#include <exception>
#include <string>

namespace engine::services {
namespace {

struct Pending {
    const void* owner;
    double due;
    // A zero delay is due at once by time; this is what holds it back to the next frame.
    long long earliestFrame;
    unsigned long long order;
    std::function<void()> action;
};

std::vector<Pending>& pending() {
    static std::vector<Pending> list;
    return list;
}
unsigned long long nextOrder = 1;

} // namespace

void ServiceScheduler::after(const void* owner, double realSeconds, std::function<void()> action) {
    // Negative delays, and NaN too, count as 0.
    double delay = realSeconds > 0 ? realSeconds : 0.0;
    pending().push_back(
        {owner, Time::realtimeSinceStartup() + delay, Time::frameCount() + 1, nextOrder++, std::move(action)});
}

void ServiceScheduler::cancel(const void* owner) {
    std::erase_if(pending(), [owner](const Pending& p) { return p.owner == owner; });
}

bool ServiceScheduler::hasPending(const void* owner) {
    return std::any_of(pending().begin(), pending().end(), [owner](const Pending& p) { return p.owner == owner; });
}

void ServiceScheduler::runDue() {
    const double now = Time::realtimeSinceStartup();
    const long long frame = Time::frameCount();
    // Ripe actions are moved out before any runs, because an action may queue or cancel work and
    // so invalidate iterators into the list.
    std::vector<Pending> due;
    auto& list = pending();
    for (auto it = list.begin(); it != list.end();) {
        if (it->due <= now && it->earliestFrame <= frame) {
            due.push_back(std::move(*it));
            it = list.erase(it);
        } else {
            ++it;
        }
    }
    std::sort(due.begin(), due.end(),
              [](const Pending& a, const Pending& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    for (auto& p : due) {
        // An action may cancel later ones of its owner (an ad replaced mid-video).
        try {
            p.action();
        } catch (const std::exception& e) {
            // Caught per action, so the rest of the batch still runs.
            Log::error(std::string("Exception in a service callback: ") + e.what());
        }
    }
}

void ServiceScheduler::clear() { pending().clear(); }

} // namespace engine::services
