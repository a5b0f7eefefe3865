#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 and an ephemeral port for the tests that go through the
// web layer. Each connection is answered on its own thread by path. Built without a table it
// knows these paths:
//   /hello    200 "hello world"
//   /missing  404 "not here"
//   /stall    reads the request and answers nothing until the server stops
//   /big      200 with a Content-Length of 2 MiB
//   /stream   200 without a length, 2 MiB streamed then closed
// Built with a table it answers the table's paths with their status and body, and any other
// path with 404 "Page not found".
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testsupport {

class LocalHttpServer {
public:
    struct Answer {
        int status = 200;
        std::string body;
    };
    using Routes = std::map<std::string, Answer>;

    LocalHttpServer() { listen(); }
    explicit LocalHttpServer(Routes routes) : routes_(std::move(routes)), useRoutes_(true) { listen(); }
    ~LocalHttpServer() {
        stop_ = true;
        acceptor_.join();
        std::lock_guard lock(mutex_);
        for (auto& t : handlers_) t.join();
        ::close(listener_);
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    /// Requests read so far, answered or not.
    int requestsSeen() const { return requests_.load(); }
    /// Requests for `path` read so far (counted before the answer goes out).
    int hits(const std::string& path) const {
        std::lock_guard lock(hitsMutex_);
        auto it = hits_.find(path);
        return it == hits_.end() ? 0 : it->second;
    }

private:
    void listen() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listener_, 16);
        socklen_t len = sizeof addr;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        acceptor_ = std::thread([this] { acceptLoop(); });
    }
    bool waitReadable(int fd, int ms) {
        pollfd p{fd, POLLIN, 0};
        return ::poll(&p, 1, ms) > 0;
    }
    void acceptLoop() {
        while (!stop_) {
            if (!waitReadable(listener_, 20)) continue;
            int fd = ::accept(listener_, nullptr, nullptr);
            if (fd < 0) continue;
            std::lock_guard lock(mutex_);
            handlers_.emplace_back([this, fd] { serve(fd); });
        }
    }
    void sendAll(int fd, const std::string& data) {
        size_t sent = 0;
        while (sent < data.size() && !stop_) {
            ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += static_cast<size_t>(n);
        }
    }
    void serve(int fd) {
        std::string request;
        char buf[2048];
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (request.find("\r\n\r\n") == std::string::npos && !stop_ && std::chrono::steady_clock::now() < deadline) {
            if (!waitReadable(fd, 20)) continue;
            ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) break;
            request.append(buf, static_cast<size_t>(n));
        }
        ++requests_;
        std::string path;
        if (auto sp = request.find(' '); sp != std::string::npos)
            path = request.substr(sp + 1, request.find(' ', sp + 1) - sp - 1);
        {
            std::lock_guard lock(hitsMutex_);
            ++hits_[path];
        }
        if (useRoutes_) serveRoute(fd, path);
        else serveFixedPath(fd, path);
        ::close(fd);
    }
    void serveRoute(int fd, const std::string& path) {
        Answer answer{404, "Page not found"};
        if (auto it = routes_.find(path); it != routes_.end()) answer = it->second;
        sendAll(fd, "HTTP/1.1 " + std::to_string(answer.status) + (answer.status == 200 ? " OK" : " Status") +
                        "\r\nContent-Length: " + std::to_string(answer.body.size()) + "\r\nConnection: close\r\n\r\n" +
                        answer.body);
    }
    void serveFixedPath(int fd, const std::string& path) {
        const std::string big(2u << 20, 'x');
        if (path == "/hello") {
            sendAll(fd, "HTTP/1.1 200 OK\r\nContent-Length: 11\r\nConnection: close\r\n\r\nhello world");
        } else if (path == "/missing") {
            sendAll(fd, "HTTP/1.1 404 Not Found\r\nContent-Length: 8\r\nConnection: close\r\n\r\nnot here");
        } else if (path == "/stall") {
            while (!stop_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        } else if (path == "/big") {
            sendAll(fd, "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(big.size()) +
                            "\r\nConnection: close\r\n\r\n" + big);
        } else if (path == "/stream") {
            sendAll(fd, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + big);
        } else {
            sendAll(fd, "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        }
    }

    // Read-only once the server runs, so the handler threads share them without a lock.
    const Routes routes_;
    const bool useRoutes_ = false;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::thread acceptor_;
    std::mutex mutex_;
    std::vector<std::thread> handlers_;
    mutable std::mutex hitsMutex_;
    std::map<std::string, int> hits_;
};

} // namespace testsupport
