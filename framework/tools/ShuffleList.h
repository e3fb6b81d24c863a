#pragma once
#include "engine/core/Random.h"

#include <utility>
#include <vector>

namespace Brackwell::Utilities::Helpers {

class ShuffleList {
public:
    ShuffleList() = delete;

    // Shuffles in place with the game's random numbers (a forward
    // Fisher-Yates pass), so a seeded game shuffles the same way every run.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        const int n = static_cast<int>(list.size());
        for (int i = 0; i < n; ++i) {
            int j = engine::Random::Range(i, n);  // i to n - 1
            std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
        }
    }
};

}  // namespace Brackwell::Utilities::Helpers
