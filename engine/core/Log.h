#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The engine's log. Text is kept verbatim (colour tags included) so that log
// lines can be compared exactly in tests. Only the default sink, which prints
// to stderr, changes what it shows: <color=#RRGGBB>...</color> becomes
// terminal colour on a terminal and is dropped elsewhere, and control
// characters from outside data are shown as '?' so they cannot drive the
// terminal.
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

    // Text from outside the game (a name on the command line, a key in a file)
    // for a log line: in single quotes, control characters escaped, cut after
    // `limit` characters with the full length said.
    static std::string Quote(std::string_view text, size_t limit = 64);
    // A log line as the default sink shows it: colour markup turned into
    // terminal colours (`terminal`) or dropped, control characters as '?'.
    static std::string ForDisplay(std::string_view message, bool terminal);
};

}  // namespace engine
