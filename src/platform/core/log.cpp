/*
 * Prints levelled messages to stderr and copies them into every registered LogCapture. Captures
 * register on construction and leave on destruction, and one mutex guards both the capture list
 * and the print level. These shared objects are function-local statics, built on first use, so
 * logging also works during static initialisation elsewhere.
 */
#include "platform/core/log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {
std::mutex& logMutex() {
    static std::mutex m;
    return m;
}
std::vector<LogCapture*>& captures() {
    static std::vector<LogCapture*> list;
    return list;
}
LogLevel& printLevelRef() {
    static LogLevel level = LogLevel::Info;
    return level;
}
const char* prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
    }
    return "";
}
} // namespace

void Log::write(LogLevel level, std::string_view message) {
    std::lock_guard lock(logMutex());
    // Captures receive the message whatever the print level; the level filters only stderr.
    for (LogCapture* c : captures()) c->entries_.push_back({level, std::string(message)});
    // Reads the level directly because printLevel() would lock the same non-recursive mutex again.
    if (static_cast<int>(level) >= static_cast<int>(printLevelRef())) {
        // A string_view need not end in a null character, so the length is passed explicitly.
        std::fprintf(stderr, "%s%.*s\n", prefix(level), static_cast<int>(message.size()), message.data());
    }
}

void Log::info(std::string_view message) { write(LogLevel::Info, message); }
void Log::warning(std::string_view message) { write(LogLevel::Warning, message); }
void Log::error(std::string_view message) { write(LogLevel::Error, message); }
void Log::setPrintLevel(LogLevel level) {
    std::lock_guard lock(logMutex());
    printLevelRef() = level;
}
LogLevel Log::printLevel() {
    std::lock_guard lock(logMutex());
    return printLevelRef();
}

LogCapture::LogCapture() {
    std::lock_guard lock(logMutex());
    // The list keeps the raw address, so a capture has to stay in place until its destructor
    // removes it.
    captures().push_back(this);
}
LogCapture::~LogCapture() {
    std::lock_guard lock(logMutex());
    auto& list = captures();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}
bool LogCapture::contains(std::string_view text) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const LogEntry& e) { return e.message.find(text) != std::string::npos; });
}
bool LogCapture::contains(LogLevel level, std::string_view text) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.level == level && e.message.find(text) != std::string::npos;
    });
}
int LogCapture::count(LogLevel level) const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.level == level; }));
}

} // namespace engine
