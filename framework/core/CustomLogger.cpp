/*
 * Formats component messages into one line shape and writes them to the engine log. The three
 * levelled methods test canLog before they build any text, so a muted line costs no formatting
 * here; LogColored has no such switch and writes at info level.
 */
#include "framework/core/CustomLogger.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace Brackwell::Utilities::Debuggers {

std::string CustomLogger::TextFormat(const engine::Object* mono, std::string_view message) {
    // A logger called without its component still writes the line.
    std::string className = mono ? mono->TypeName() : std::string("null");
    // The message goes in as an argument, not as the format string, so braces inside it are
    // printed as they are.
    return fmt::format("[{}][{}] {}", engine::Application::productName(), className, message);
}

void CustomLogger::Log(const engine::Object* mono, std::string_view message, bool canLog) {
    if (canLog) engine::Log::Info(TextFormat(mono, message));
}

void CustomLogger::LogWarning(const engine::Object* mono, std::string_view message, bool canLog) {
    if (canLog) engine::Log::Warning(TextFormat(mono, message));
}

void CustomLogger::LogError(const engine::Object* mono, std::string_view message, bool canLog) {
    if (canLog) engine::Log::Error(TextFormat(mono, message));
}

void CustomLogger::LogColored(const engine::Object* mono, std::string_view message, LogColor color) {
    // Only the message sits inside the colour tag; the product and class prefix stays outside it.
    engine::Log::Info(TextFormat(mono, fmt::format("<color={}>{}</color>", Hex(color), message)));
}

const char* CustomLogger::Hex(LogColor color) {
    switch (color) {
        case LogColor::Green: return "#00FF00";
        case LogColor::Red: return "#FF0000";
        case LogColor::Blue: return "#0000FF";
        case LogColor::Yellow: return "#FFFF00";
        case LogColor::Cyan: return "#00FFFF";
        case LogColor::Orange: return "#FFA500";
        case LogColor::Magenta: return "#FF00FF";
        // White has no case of its own and ends here, as would a new colour added without one.
        default: return "#FFFFFF";
    }
}

}  // namespace Brackwell::Utilities::Debuggers
