/*
 * Turns a URL into a shared transfer, checks it on the calling thread and passes it to the
 * workers. The Request handle, the waiting routine and the worker queue share ownership of that
 * transfer, so it outlives whichever lets go first. A refused URL takes the same path back to the
 * caller, as a reply that is already delivered.
 */
#include "platform/web/request.h"

#include "platform/core/log.h"
#include "platform/web/web_module.h"
#include "platform/web/web_workers.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace engine::web {
namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

} // namespace

engine::detail::WaitAwaiter Request::wait() const {
    // The wait holds the shared transfer, not this handle, so the routine's own frame decides
    // when the request is dropped (and cancelled).
    return wait::until([t = transfer_] { return t->delivered; });
}

std::shared_ptr<Request> get(std::string url, double timeoutSeconds, size_t maxBytes) {
    install();
    auto transfer = std::make_shared<detail::Transfer>();
    transfer->url = std::move(url);
    // NaN, infinity, 0 and -5 all become 30 seconds; 2.5 stays 2.5.
    transfer->timeoutSeconds = std::isfinite(timeoutSeconds) && timeoutSeconds > 0 ? timeoutSeconds : 30.0;
    transfer->maxBytes = maxBytes;
    auto request = std::make_shared<Request>(transfer);

    const std::string& u = transfer->url;
    bool webScheme = startsWithNoCase(u, "http://") || startsWithNoCase(u, "https://");
    // The unsigned cast keeps UTF-8 bytes from 0x80 up from counting as negative and so as control
    // characters.
    bool clean = std::none_of(u.begin(), u.end(),
                              [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
    if (!webScheme || !clean) {
        transfer->reply.error = webScheme ? "URL holds control characters" : "Only http and https URLs can be fetched";
        // Set here because no worker will do it; a later wait() then ends without a transfer.
        transfer->delivered = true;
        Log::warning("Web request to " + u + " refused: " + transfer->reply.error);
        return request;
    }
    WebWorkers::get().enqueue(transfer);
    return request;
}

int activeTransfers() { return WebWorkers::get().active(); }

} // namespace engine::web
