#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Log, Warning, Error };

[[nodiscard]] std::string_view LogLevelName(LogLevel level);

// The engine's log. Lines are passed to every sink exactly as the caller wrote them.
// Thread-safe: backends may write from their own threads; sinks are called under a lock,
// so a sink must not write to the log itself.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;
    using SinkId = int;

    // A new log writes to stderr until that default sink is removed.
    Log();

    void Info(std::string_view line) { Write(LogLevel::Log, line); }
    void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    void Error(std::string_view line) { Write(LogLevel::Error, line); }
    void Write(LogLevel level, std::string_view line);

    SinkId AddSink(Sink sink);
    void RemoveSink(SinkId id);
    // Stops writing to stderr (tests and the console keep their own record).
    void SetEchoToStderr(bool echo);

private:
    std::mutex mutex;
    std::vector<std::pair<SinkId, Sink>> sinks;
    SinkId nextId = 1;
    bool echoToStderr = true;
};

// Records every line written while it lives; used by tests and the automation console.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    explicit LogCapture(Log& log);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] std::vector<Line> Lines() const;
    [[nodiscard]] bool Contains(std::string_view text) const;
    [[nodiscard]] bool Contains(LogLevel level, std::string_view text) const;
    [[nodiscard]] int Count(std::string_view text) const;
    void Clear();

private:
    Log& log;
    Log::SinkId id;
    mutable std::mutex mutex;
    std::vector<Line> lines;
};

}  // namespace Engine
