/*
 * Takes the place of the engine's log sink and keeps each line with its level, so a test can ask
 * afterwards what was logged. The queries scan the stored lines in the order they came.
 */
#include "tests/support/LogCapture.h"

#include <cstdio>

namespace testing_support {

LogCapture::LogCapture() {
    // The sink holds `this`, so the object must stay where it was made until the destructor swaps
    // the sink back.
    _previous = engine::Log::SetSink([this](engine::LogLevel level, const std::string& text) {
        _lines.push_back({level, text});
        if (echo) std::fprintf(stderr, "%s%s\n", engine::Log::LevelName(level), text.c_str());
    });
}

// Nested captures must end in reverse order, or the inner one would put back a sink whose object
// is gone.
LogCapture::~LogCapture() { engine::Log::SetSink(std::move(_previous)); }

std::vector<std::string> LogCapture::Texts() const {
    std::vector<std::string> out;
    for (auto& l : _lines) out.push_back(l.text);
    return out;
}

std::vector<std::string> LogCapture::Texts(engine::LogLevel level) const {
    std::vector<std::string> out;
    for (auto& l : _lines)
        if (l.level == level) out.push_back(l.text);
    return out;
}

bool LogCapture::Contains(const std::string& fragment) const {
    for (auto& l : _lines)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(engine::LogLevel level, const std::string& fragment) const {
    for (auto& l : _lines)
        if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(engine::LogLevel level) const {
    int n = 0;
    for (auto& l : _lines) n += l.level == level;
    return n;
}

}  // namespace testing_support
