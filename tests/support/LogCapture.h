#pragma once
#include "engine/core/Log.h"

#include <string>
#include <vector>

namespace testing_support {

struct LogLine {
    engine::LogLevel level;
    std::string text;
};

// Captures every log line for its lifetime and restores the previous sink.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();

    const std::vector<LogLine>& lines() const { return _lines; }
    // Texts only, in order, optionally of one level.
    std::vector<std::string> Texts() const;
    std::vector<std::string> Texts(engine::LogLevel level) const;
    // True when some line contains `fragment`.
    bool Contains(const std::string& fragment) const;
    bool Contains(engine::LogLevel level, const std::string& fragment) const;
    int Count(engine::LogLevel level) const;
    void Clear() { _lines.clear(); }
    // Also print captured lines to stderr (for debugging a test).
    bool echo = false;

private:
    std::vector<LogLine> _lines;
    engine::Log::Sink _previous;
};

}  // namespace testing_support
