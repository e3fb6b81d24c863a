/*
 * Shortens a score to a number with at most one decimal and a suffix for its power of a thousand.
 */
#include "framework/ui/BigNumberSuffix.h"

#include <fmt/format.h>

#include <cmath>

namespace Utilities {

const std::array<std::string, BigNumberSuffix::kSuffixCount>& BigNumberSuffix::Suffixes() {
    static const std::array<std::string, kSuffixCount> table = [] {
        std::array<std::string, kSuffixCount> t;
        t[0] = "";
        t[1] = "K";
        t[2] = "M";
        t[3] = "B";
        t[4] = "T";
        int i = 5;
        // Fills "aa" to "az" and then "ba" to "bz", entries 5 to 56.
        for (char first : {'a', 'b'})
            for (char second = 'a'; second <= 'z'; ++second) t[i++] = std::string{first, second};
        return t;
    }();
    return table;
}

std::string BigNumberSuffix::Convert(int score) {
    float v = static_cast<float>(score);
    int i = 0;
    // Switching at 900 keeps the number short: 899 stays "899", 900 becomes "0.9K", and 950000
    // passes through 950 to "0.9M". Negative scores skip this and print in full.
    if (score >= 900) {
        // Divide by a thousand keeping one decimal, cut down: floor(v / 100) / 10.
        do {
            ++i;
            v = std::floor(v / 100.0f) / 10.0f;
        } while (i < kSuffixCount - 1 && v >= 900.0f);
    }
    const std::string number = v != std::floor(v) ? fmt::format("{:.1f}", v) : fmt::format("{:.0f}", v);
    return number + Suffixes()[static_cast<size_t>(i)];
}

}  // namespace Utilities
