#pragma once
#include "engine/core/Object.h"

#include <fmt/format.h>

#include <concepts>
#include <string>
#include <string_view>

namespace Brackwell::Utilities::Debuggers {

// Writes component log lines in one shape, "[product][Class] message": the
// product name as the application reports it, the most derived class name of
// the component that logs (without namespace), then the message.
class CustomLogger {
public:
    enum class LogColor { White = 0, Green = 1, Red = 2, Blue = 3, Yellow = 4, Cyan = 5, Orange = 6, Magenta = 7 };

    CustomLogger() = delete;

    static std::string TextFormat(const engine::Object* mono, std::string_view message);

    static void Log(const engine::Object* mono, std::string_view message, bool canLog = true);
    static void LogWarning(const engine::Object* mono, std::string_view message, bool canLog = true);
    static void LogError(const engine::Object* mono, std::string_view message, bool canLog = true);
    // The line with the message in the colour's tag.
    static void LogColored(const engine::Object* mono, std::string_view message, LogColor color);

    // The colour's code; a value outside the enumeration gives white.
    static const char* Hex(LogColor color);

    // Any other message is logged by its text form.
    template <class M>
        requires(!std::convertible_to<const M&, std::string_view>)
    static std::string TextFormat(const engine::Object* mono, const M& message) {
        return TextFormat(mono, std::string_view(fmt::format("{}", message)));
    }
    template <class M>
        requires(!std::convertible_to<const M&, std::string_view>)
    static void Log(const engine::Object* mono, const M& message, bool canLog = true) {
        if (canLog) Log(mono, std::string_view(fmt::format("{}", message)));
    }
    template <class M>
        requires(!std::convertible_to<const M&, std::string_view>)
    static void LogWarning(const engine::Object* mono, const M& message, bool canLog = true) {
        if (canLog) LogWarning(mono, std::string_view(fmt::format("{}", message)));
    }
    template <class M>
        requires(!std::convertible_to<const M&, std::string_view>)
    static void LogError(const engine::Object* mono, const M& message, bool canLog = true) {
        if (canLog) LogError(mono, std::string_view(fmt::format("{}", message)));
    }
};

}  // namespace Brackwell::Utilities::Debuggers
