#pragma once
#include <array>
#include <string>

namespace Utilities {

// Short money text: at most one decimal and a unit suffix (1.2K, 2.1B).
// Each step up divides by a thousand and cuts (never rounds) to one decimal,
// so an amount from 900 to 999 of a unit already reads as 0.9 of the next
// one. Worked in single precision, as the amounts shown everywhere else are.
class BigNumberSuffix {
public:
    BigNumberSuffix() = delete;

    static constexpr int kSuffixCount = 57;
    // "", K, M, B, T, then aa..az and ba..bz.
    static const std::array<std::string, kSuffixCount>& Suffixes();

    // Negative amounts are never shortened. The decimal mark is always '.',
    // whatever the device's locale, so every player sees the same text.
    static std::string Convert(int score);
};

}  // namespace Utilities
