#pragma once
// The engine's log: plain messages, warnings and errors as literal text.
// Everything goes to stderr (and a capture, when a test asks for one); nothing here throws.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
};

class Log {
public:
    static void info(std::string_view message);
    static void warning(std::string_view message);
    static void error(std::string_view message);
    static void write(LogLevel level, std::string_view message);

    /// Below this level nothing is printed (captures still see everything). Default: Info.
    static void setPrintLevel(LogLevel level);
    static LogLevel printLevel();
};

/// Collects every log entry written while it lives (nested captures each see all of them).
/// Made for tests: `LogCapture cap; ...; EXPECT_TRUE(cap.contains("Missing text"));`
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& entries() const { return entries_; }
    /// True when some entry's message contains `text` (at `level`, when given).
    bool contains(std::string_view text) const;
    bool contains(LogLevel level, std::string_view text) const;
    int count(LogLevel level) const;
    void clear() { entries_.clear(); }

private:
    friend class Log;
    std::vector<LogEntry> entries_;
};

} // namespace engine
