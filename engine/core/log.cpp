/*
 * Passes each line, under one mutex, first to stderr while echoing is on and then to the sinks in
 * the order they were added. A capture is itself such a sink: it registers in its constructor,
 * copies lines into its own list under a second mutex, and unregisters in its destructor, so the
 * log must outlive it. During a write the log's mutex is taken before the capture's.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>

namespace Engine {

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Log:
            return "log";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "log";
}

Log::Log() = default;

void Log::Write(LogLevel level, std::string_view line) {
    std::lock_guard lock(mutex);
    if (echoToStderr) {
        // The precision bounds the read, because a string_view need not end in a null byte.
        std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(LogLevelName(level).size()),
                     LogLevelName(level).data(), static_cast<int>(line.size()), line.data());
    }
    for (auto& [id, sink] : sinks) {
        sink(level, line);
    }
}

Log::SinkId Log::AddSink(Sink sink) {
    std::lock_guard lock(mutex);
    const SinkId id = nextId++;
    sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(SinkId id) {
    std::lock_guard lock(mutex);
    std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetEchoToStderr(bool echo) {
    std::lock_guard lock(mutex);
    echoToStderr = echo;
}

LogCapture::LogCapture(Log& logToCapture) : log(logToCapture) {
    id = log.AddSink([this](LogLevel level, std::string_view text) {
        std::lock_guard lock(mutex);
        lines.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    // This waits for the log's mutex, so a write in progress finishes with the sink before the
    // members it uses are destroyed.
    log.RemoveSink(id);
}

std::vector<LogCapture::Line> LogCapture::Lines() const {
    std::lock_guard lock(mutex);
    return lines;
}

// Takes no lock here: Count locks the same non-recursive mutex.
bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    std::lock_guard lock(mutex);
    return std::any_of(lines.begin(), lines.end(), [&](const Line& line) {
        return line.level == level && line.text.find(text) != std::string::npos;
    });
}

int LogCapture::Count(std::string_view text) const {
    std::lock_guard lock(mutex);
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const Line& line) {
        return line.text.find(text) != std::string::npos;
    }));
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex);
    lines.clear();
}

}  // namespace Engine
