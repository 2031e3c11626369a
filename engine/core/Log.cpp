/*
 * Sends log lines to a replaceable sink or, when none is set, to stderr. The sink, name, minimum
 * level and lock are function-local statics, built on first use, so logging works even during
 * static initialisation. LogCapture installs itself as the sink and puts the previous one back
 * when it ends.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace engine {
namespace {

Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

std::string& Name() {
    static std::string name = "engine";
    return name;
}

LogLevel& MinimumLevel() {
    static LogLevel level = LogLevel::Info;
    return level;
}

// Lines may come from a worker thread too (the game's art cache); one at a time, whole. Recursive,
// so a sink may log.
std::recursive_mutex& Lock() {
    static std::recursive_mutex lock;
    return lock;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "I";
        case LogLevel::Warning:
            return "W";
        case LogLevel::Error:
            return "E";
    }
    return "?";
}

}  // namespace

void Log::Write(LogLevel level, const std::string& line) {
    std::lock_guard<std::recursive_mutex> lock(Lock());
    // Relies on the enum running from least to most severe: a minimum of Warning drops Info. A
    // LogCapture therefore misses dropped lines too.
    if (level < MinimumLevel()) return;
    if (auto& sink = CurrentSink()) {
        sink(level, line);
        return;
    }
    std::fprintf(stderr, "[%s %s] %s\n", Name().c_str(), Prefix(level), line.c_str());
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard<std::recursive_mutex> lock(Lock());
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

void Log::SetName(std::string name) {
    Name() = std::move(name);
}

void Log::SetMinimumLevel(LogLevel level) {
    std::lock_guard<std::recursive_mutex> lock(Lock());
    MinimumLevel() = level;
}

// The sink points at this object, so nested captures must end in reverse order of their creation.
LogCapture::LogCapture() {
    previous_ = Log::SetSink([this](LogLevel level, const std::string& text) {
        lines_.push_back({level, text});
    });
}

LogCapture::~LogCapture() {
    Log::SetSink(std::move(previous_));
}

bool LogCapture::Contains(std::string_view fragment) const {
    return Count(fragment) > 0;
}

// Counts lines, not occurrences: a line holding the fragment twice adds one, and an empty fragment
// matches every line.
int LogCapture::Count(std::string_view fragment) const {
    int n = 0;
    for (const auto& line : lines_) {
        if (line.text.find(fragment) != std::string::npos) ++n;
    }
    return n;
}

}  // namespace engine
