#pragma once
// One HTTP GET in flight, as a routine waits for it:
//
//   engine::Routine MoreGamesTile::download(std::string url) {
//       auto request = engine::web::get(url, 10.0);
//       co_await request->wait();
//       if (request->reply().ok) parse(request->reply().text);
//   }
//
// The transfer runs on a worker thread; its reply is handed over at the start of a frame (input
// phase), so the waiting routine sees it in that frame's routine phase. Only http and https URLs
// are fetched; anything else fails at once with an error text and never reaches the network.
//
// Dropping the last handle cancels the transfer: a routine that ends with its object takes its
// request along, the worker aborts at its next progress check and the reply is thrown away.
#include "platform/core/routine.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::web {

/// What a GET brought back. `ok` only for a complete body with a status below 400.
struct WebReply {
    bool ok = false;
    int status = 0;             // HTTP status; 0 when no answer came
    std::string text;           // the body as text (also kept for error statuses)
    std::vector<uint8_t> bytes; // the same body as bytes
    std::string error;          // empty when ok: "HTTP 404", a transport failure, a size refusal
};

namespace detail {
/// Shared between the handle, the worker and the hand-over queue. The worker writes only
/// `workerReply` and `cancelled`; the main thread moves it into `reply` when it is handed over.
struct Transfer {
    std::string url;
    double timeoutSeconds = 30.0;
    size_t maxBytes = 1u << 20;
    std::atomic<bool> cancelled{false};
    WebReply workerReply;
    // main thread only
    WebReply reply;
    bool delivered = false;
};
} // namespace detail

class Request {
public:
    explicit Request(std::shared_ptr<detail::Transfer> transfer) : transfer_(std::move(transfer)) {}
    ~Request() { cancel(); }
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;

    /// True once the reply has been handed to the main thread (or the URL was refused).
    bool done() const { return transfer_->delivered; }
    /// The reply; empty until done().
    const WebReply& reply() const { return transfer_->reply; }
    const std::string& url() const { return transfer_->url; }
    /// `co_await request->wait();` resumes the routine in the frame the reply arrives.
    engine::detail::WaitAwaiter wait() const;
    /// Stops the transfer; a reply that arrives later is dropped and done() stays as it was.
    void cancel() { transfer_->cancelled = true; }

private:
    std::shared_ptr<detail::Transfer> transfer_;
};

inline constexpr size_t kDefaultMaxBytes = 1u << 20;

/// Starts a GET. `timeoutSeconds` bounds the whole transfer (0, less or not a number: 30 s);
/// a body past `maxBytes` is refused with an error.
std::shared_ptr<Request> get(std::string url, double timeoutSeconds, size_t maxBytes = kDefaultMaxBytes);

/// Transfers queued or running on the workers right now (tests watch cancellations end).
int activeTransfers();

} // namespace engine::web
