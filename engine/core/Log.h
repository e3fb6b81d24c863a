#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The engine's log. Text is kept verbatim (colour tags included) so that log
// lines can be compared exactly in tests.
class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Replaces the sink; returns the previous one so a scope can restore it.
    // The default sink prints to stderr.
    static Sink SetSink(Sink sink);
    static const char* LevelName(LogLevel level);
};

}  // namespace engine
