/*
 * Sends each message to one replaceable sink and formats text for display. Info, Warning and Error
 * go through Write, which passes the text on unchanged; the default sink runs it through
 * ForDisplay before printing. The sink is shared and has no lock, so it must not be replaced while
 * another thread logs.
 */
#include "engine/core/Log.h"

#include <fmt/format.h>

#include <cctype>
#include <cstdio>
#include <vector>

#include <unistd.h>

namespace engine {
namespace {

constexpr std::string_view kColorOpen = "<color=#";
constexpr std::string_view kColorClose = "</color>";
constexpr const char* kReset = "\x1b[0m";

bool HexDigits(std::string_view s) {
    for (char c : s)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// "<color=#RRGGBB>" or "<color=#RRGGBBAA>" at the start of `s`: its length
// and the colour as a 24-bit terminal sequence.
size_t MatchColorTag(std::string_view s, std::string& sequence) {
    if (s.substr(0, kColorOpen.size()) != kColorOpen) return 0;
    // Six digits put the closing bracket at index 8 + 6 = 14, giving a tag length of 15. FF8000
    // becomes 255;128;0. An alpha pair must be valid hex but does not affect the colour.
    for (size_t digits : {6u, 8u}) {
        size_t end = kColorOpen.size() + digits;
        if (s.size() > end && s[end] == '>' && HexDigits(s.substr(kColorOpen.size(), digits))) {
            auto channel = [&](size_t i) {
                return std::stoi(std::string(s.substr(kColorOpen.size() + i, 2)), nullptr, 16);
            };
            sequence = fmt::format("\x1b[38;2;{};{};{}m", channel(0), channel(2), channel(4));
            return end + 1;
        }
    }
    return 0;
}

void DefaultSink(LogLevel level, const std::string& message) {
    // Asked once and kept, so redirecting stderr later does not change the choice.
    static const bool terminal = isatty(fileno(stderr)) != 0;
    std::string shown = Log::ForDisplay(message, terminal);
    std::fprintf(stderr, "%s%s\n", level == LogLevel::Info ? "" : Log::LevelName(level), shown.c_str());
}

Log::Sink& CurrentSink() {
    // Created on first use, so logging from another static initializer already finds a sink.
    static Log::Sink sink = DefaultSink;
    return sink;
}

}  // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
    auto& sink = CurrentSink();
    if (sink) sink(level, std::string(message));
}

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    // A moved-from function has no specified content, so it is overwritten at once. An empty
    // argument brings back the default sink.
    CurrentSink() = sink ? std::move(sink) : Sink(DefaultSink);
    return previous;
}

std::string Log::ForDisplay(std::string_view message, bool terminal) {
    std::string out;
    out.reserve(message.size());
    std::vector<std::string> open;  // colours in force, innermost last
    size_t i = 0;
    while (i < message.size()) {
        std::string sequence;
        if (size_t n = MatchColorTag(message.substr(i), sequence)) {
            if (terminal) out += sequence;
            open.push_back(std::move(sequence));
            i += n;
        } else if (!open.empty() && message.substr(i, kColorClose.size()) == kColorClose) {
            open.pop_back();
            // Terminals do not nest colours, so the outer one is sent again: after green inside
            // red closes, red is repeated, and the last close resets. A close with nothing open is
            // printed as text.
            if (terminal) out += open.empty() ? kReset : open.back();
            i += kColorClose.size();
        } else {
            unsigned char c = static_cast<unsigned char>(message[i]);
            // Bytes from 0x80 up pass unchanged, which keeps UTF-8 text readable.
            out += (c < 0x20 && c != '\n' && c != '\t') || c == 0x7F ? '?' : static_cast<char>(c);
            ++i;
        }
    }
    // An unclosed colour would otherwise run on into later output.
    if (terminal && !open.empty()) out += kReset;
    return out;
}

std::string Log::Quote(std::string_view text, size_t limit) {
    std::string out = "'";
    size_t shown = 0;
    for (char ch : text) {
        // The limit counts input bytes, not what they expand to: an escaped control byte prints
        // four characters but counts as one.
        if (shown == limit) break;
        unsigned char c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F) out += fmt::format("\\x{:02x}", c);
        else if (c == '\'' || c == '\\') (out += '\\') += ch;
        else out += ch;
        ++shown;
    }
    out += '\'';
    if (text.size() > limit) out += fmt::format("... ({} characters)", text.size());
    return out;
}

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info: ";
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
    }
    return "";
}

}  // namespace engine
