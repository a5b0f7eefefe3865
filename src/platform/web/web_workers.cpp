/*
 * Runs HTTP transfers on up to four threads and brings their replies back to the main thread. A
 * transfer moves from queued_ to running_ to finished_ under the mutex, while the network work
 * itself runs unlocked. Cancelling just sets a flag on the transfer, which the worker checks
 * before starting, in the libcurl callbacks and before handing over. deliverFinished() is the one
 * place where a worker's reply becomes the visible one, so routines never read a reply that is
 * still being written.
 */
#include "platform/web/web_workers.h"

#include "platform/core/log.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace engine::web {
namespace {

// Lives on the stack of perform() for one transfer. tooLarge records why onBody stopped, since
// libcurl reports just a write error.
struct Progress {
    detail::Transfer* transfer;
    bool tooLarge = false;
};

// libcurl calls this for each piece of the body; returning any count other than the one received
// aborts the transfer.
size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* progress = static_cast<Progress*>(user);
    detail::Transfer& t = *progress->transfer;
    size_t n = size * count;
    if (t.cancelled) return 0;
    // With a limit of 10 and 8 bytes held, 2 more are accepted, but 3 more would make 11 and are
    // refused whole.
    if (t.workerReply.text.size() + n > t.maxBytes) {
        progress->tooLarge = true;
        return 0; // makes libcurl stop with a write error
    }
    t.workerReply.text.append(data, n);
    return n;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Progress*>(user)->transfer->cancelled ? 1 : 0;
}

// Loopback never goes through a proxy, whatever the environment says about others.
std::string noProxyList() {
    std::string list = "localhost,127.0.0.1,::1";
    // The first of the two variables with a value is appended, and the other is then ignored.
    for (const char* name : {"no_proxy", "NO_PROXY"}) {
        if (const char* v = std::getenv(name); v && *v) {
            list += ",";
            list += v;
            break;
        }
    }
    return list;
}

std::string sizeRefusal(size_t maxBytes) { return "Response larger than " + std::to_string(maxBytes) + " bytes"; }

} // namespace

WebWorkers& WebWorkers::get() {
    static WebWorkers workers;
    return workers;
}

// Global setup must precede the first easy handle; it does, because threads start only in
// enqueue(), on the constructed object.
WebWorkers::WebWorkers() { curl_global_init(CURL_GLOBAL_DEFAULT); }

WebWorkers::~WebWorkers() {
    {
        // The lock is released before the joins, since workers need the mutex to finish their
        // loop.
        std::lock_guard lock(mutex_);
        stopping_ = true;
        for (auto& t : queued_) t->cancelled = true;
        for (auto& t : running_) t->cancelled = true;
    }
    wake_.notify_all();
    for (auto& th : threads_) th.join();
    curl_global_cleanup();
}

void WebWorkers::enqueue(std::shared_ptr<detail::Transfer> transfer) {
    {
        std::lock_guard lock(mutex_);
        queued_.push_back(std::move(transfer));
        ++active_;
        // A thread is added only when there are more transfers than threads. Two overlapping
        // requests start two threads; a third one made after both have finished reuses them. With
        // four threads busy, a fifth transfer waits in the queue.
        if (threads_.size() < kThreads && threads_.size() < queued_.size() + running_.size())
            threads_.emplace_back([this] { run(); });
    }
    wake_.notify_one();
}

void WebWorkers::run() {
    for (;;) {
        std::shared_ptr<detail::Transfer> t;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
            // While stopping, remaining queue entries are still taken out one by one; they are
            // flagged as cancelled, so they skip perform() and active_ falls to zero.
            if (queued_.empty()) return; // stopping
            t = std::move(queued_.front());
            queued_.pop_front();
            running_.push_back(t);
        }
        if (!t->cancelled) perform(*t);
        {
            std::lock_guard lock(mutex_);
            std::erase(running_, t);
            // Checked under the lock, so a cancelled transfer's reply is dropped here and its
            // request stays undelivered.
            if (!t->cancelled && !stopping_) finished_.push_back(t);
            --active_;
        }
    }
}

void WebWorkers::perform(detail::Transfer& t) {
    WebReply& r = t.workerReply;
    CURL* curl = curl_easy_init();
    if (!curl) {
        r.error = "Could not start a web transfer";
        return;
    }
    Progress progress{&t};
    char errorText[CURL_ERROR_SIZE] = {0};
    // At least 1 ms, because libcurl reads 0 as no time limit: 0.0001 seconds would round to 0.
    const long timeoutMs = std::max(1L, static_cast<long>(std::lround(t.timeoutSeconds * 1000.0)));
    const std::string noProxy = noProxyList();
    curl_easy_setopt(curl, CURLOPT_URL, t.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L); // several threads: no alarm signals
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_NOPROXY, noProxy.c_str());
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "VolleyClash/1.0");
    // Refuses early when the server announces a larger body; onBody catches bodies whose size was
    // not known beforehand.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.maxBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &progress);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &progress);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);

    CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);

    r.status = static_cast<int>(status);
    // Tested first, since a stop by onBody would otherwise read as a general transfer failure.
    if (progress.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        r.error = sizeRefusal(t.maxBytes);
    } else if (code == CURLE_ABORTED_BY_CALLBACK) {
        r.error = "Cancelled";
    } else if (code != CURLE_OK) {
        // The buffer holds the more detailed message, but libcurl may leave it empty.
        std::string detail = errorText[0] ? errorText : curl_easy_strerror(code);
        r.error = (code == CURLE_OPERATION_TIMEDOUT ? "Timed out: " : "Web transfer failed: ") + detail;
    } else if (status >= 400) {
        r.error = "HTTP " + std::to_string(status);
    }
    // A body that came with "HTTP 404" is complete and stays readable; after a timeout or abort
    // the part received so far is discarded.
    if (!r.error.empty() && r.error.rfind("HTTP ", 0) != 0) r.text.clear(); // no partial bodies
    r.ok = r.error.empty();
    r.bytes.assign(r.text.begin(), r.text.end());
}

void WebWorkers::deliverFinished() {
    std::vector<std::shared_ptr<detail::Transfer>> done;
    {
        std::lock_guard lock(mutex_);
        // Swapping keeps the lock short; the workers can go on adding while these replies are
        // handed over.
        done.swap(finished_);
    }
    for (auto& t : done) {
        // The handle may have been dropped after the worker finished.
        if (t->cancelled) continue;
        t->reply = std::move(t->workerReply);
        t->delivered = true;
        if (!t->reply.ok) Log::warning("Web request to " + t->url + " failed: " + t->reply.error);
    }
}

void WebWorkers::cancelAll() {
    // The lock leaves no gap: a transfer is either still in running_ and gets flagged, or already
    // in finished_ and is cleared below.
    std::lock_guard lock(mutex_);
    for (auto& t : queued_) t->cancelled = true;
    for (auto& t : running_) t->cancelled = true;
    finished_.clear();
}

} // namespace engine::web
