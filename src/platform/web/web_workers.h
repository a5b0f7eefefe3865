#pragma once
// The worker threads behind web::get: a few threads that run libcurl transfers one at a time
// each, and the queue through which finished transfers come back to the main thread.
// Started on first use; at program exit every transfer is cancelled and the threads are joined.
#include "platform/web/request.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine::web {

class WebWorkers {
public:
    static WebWorkers& get();
    ~WebWorkers();

    void enqueue(std::shared_ptr<detail::Transfer> transfer);
    /// Main thread, once a frame: hands finished transfers to their requests.
    void deliverFinished();
    /// Cancels everything queued or running and forgets finished replies (World::reset).
    void cancelAll();
    int active() const { return active_.load(); }

private:
    WebWorkers();
    void run();
    void perform(detail::Transfer& transfer);

    static constexpr size_t kThreads = 4;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<detail::Transfer>> queued_;
    std::vector<std::shared_ptr<detail::Transfer>> running_;
    std::vector<std::shared_ptr<detail::Transfer>> finished_;
    std::vector<std::thread> threads_;
    std::atomic<int> active_{0};
    bool stopping_ = false;
};

} // namespace engine::web
