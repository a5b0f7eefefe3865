#pragma once
// A first-in first-out queue of actions that any thread may add to and only the main thread's
// dispatcher takes from. Adding takes the lock; the dispatcher takes the lock only to take out one
// action, never while an action runs.
#include <deque>
#include <functional>
#include <mutex>

class MainThreadQueue {
public:
    void Enqueue(std::function<void()> action) {
        std::lock_guard lock(mutex_);
        actions_.push_back(std::move(action));
    }
    /// Takes out the oldest action; false when the queue is empty.
    bool TryDequeue(std::function<void()>& out) {
        std::lock_guard lock(mutex_);
        if (actions_.empty()) return false;
        out = std::move(actions_.front());
        actions_.pop_front();
        return true;
    }
    int Count() const {
        std::lock_guard lock(mutex_);
        return static_cast<int>(actions_.size());
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        actions_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> actions_;
};
