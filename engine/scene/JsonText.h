#pragma once
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Reading JSON that comes from outside the program (designer files, saved
// records, remote values). Nothing here throws: a file that does not parse, a
// number that overflows a double, a value that does not fit the type asked
// for all come back as "no value" so the caller can say where and go on.

// Parses `text`. On failure returns nothing and sets `error` to the place and
// the reason, "line 3, column 14: number overflow parsing '1e999'".
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string& error);
std::optional<nlohmann::ordered_json> ParseOrderedJson(std::string_view text, std::string& error);

// `d` as a float when it rounds to a finite one. The shortest text of the
// largest float ("3.4028235e+38") reads as a double a little past it, and
// still means it.
inline std::optional<float> DoubleToFloat(double d) {
    constexpr double kMax = static_cast<double>(std::numeric_limits<float>::max());
    constexpr double kRoundsToMax = kMax + kMax / 33554432.0;  // half a unit in the last place, 2^-25
    if (!std::isfinite(d) || std::fabs(d) >= kRoundsToMax) return std::nullopt;
    if (std::fabs(d) > kMax) return static_cast<float>(std::copysign(kMax, d));
    return static_cast<float>(d);
}

// The number as a float when it is one and is finite within float range.
template <class Json>
std::optional<float> JsonFloat(const Json& value) {
    if (!value.is_number()) return std::nullopt;
    return DoubleToFloat(value.template get<double>());
}

// The number as a whole number of type Int when it is integral (written
// "12" or "12.0") and fits. Fractions, overflow and wrong types give nothing.
template <class Int, class Json>
std::optional<Int> JsonInteger(const Json& value) {
    static_assert(std::is_integral_v<Int> && sizeof(Int) <= sizeof(long long));
    using Limits = std::numeric_limits<Int>;
    if (value.is_number_unsigned()) {
        auto u = value.template get<unsigned long long>();
        if (u > static_cast<unsigned long long>(Limits::max())) return std::nullopt;
        return static_cast<Int>(u);
    }
    if (value.is_number_integer()) {
        auto i = value.template get<long long>();
        if constexpr (std::is_unsigned_v<Int>) {
            if (i < 0 || static_cast<unsigned long long>(i) > static_cast<unsigned long long>(Limits::max()))
                return std::nullopt;
        } else {
            if (i < static_cast<long long>(Limits::min()) || i > static_cast<long long>(Limits::max()))
                return std::nullopt;
        }
        return static_cast<Int>(i);
    }
    if (value.is_number_float()) {
        double d = value.template get<double>();
        // Compared as doubles so that no out-of-range conversion ever runs.
        if (!std::isfinite(d) || d != std::trunc(d)) return std::nullopt;
        // max() + 1 is a power of two, exact as a double.
        if (d < static_cast<double>(Limits::min()) || d >= static_cast<double>(Limits::max()) + 1.0)
            return std::nullopt;
        return static_cast<Int>(d);
    }
    return std::nullopt;
}

// Compact text of a value for messages, cut at `limit` characters. Never
// recurses deeper than the text it can show, so a value nested thousands deep
// is safe to mention.
std::string JsonPreview(const nlohmann::json& value, size_t limit = 80);

}  // namespace engine
