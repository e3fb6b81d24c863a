#pragma once
// A measured piece of work beside its yardstick: the two run in turns in the
// same process and the ratio of their best runs is printed. On a machine
// shared with other builds absolute times move by a factor of two or more;
// whatever slows one side down then slows the other as much, so the ratio
// stays meaningful. Figures only: nothing here fails on a slow machine.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

namespace bench {

// Wall seconds of one call of `work`.
template <class F>
double Seconds(F&& work) {
    auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Seconds per call of `work`, from a batch of `calls` long enough to time.
template <class F>
double PerCall(int calls, F&& work) {
    return Seconds([&] {
               for (int i = 0; i < calls; ++i) work();
           }) /
           calls;
}

struct Comparison {
    double subject = 1e30;    // best seconds of one run of the measured work
    double yardstick = 1e30;  // best seconds of one run of its yardstick
    double ratio() const { return subject / yardstick; }
};

// Each side returns the seconds of one measured run (its set-up left out).
// They run `rounds` times each, in turns, and the best of each side counts.
template <class Subject, class Yardstick>
Comparison InTurns(int rounds, Subject&& subject, Yardstick&& yardstick) {
    Comparison c;
    for (int i = 0; i < rounds; ++i) {
        c.subject = std::min(c.subject, static_cast<double>(subject()));
        c.yardstick = std::min(c.yardstick, static_cast<double>(yardstick()));
    }
    return c;
}

// Seconds as text in a unit that suits them: "850 ns", "42.2 us", "9.63 ms".
inline std::string Duration(double seconds) {
    const char* unit = "s";
    double v = seconds;
    if (seconds < 1e-6) v = seconds * 1e9, unit = "ns";
    else if (seconds < 1e-3) v = seconds * 1e6, unit = "us";
    else if (seconds < 1.0) v = seconds * 1e3, unit = "ms";
    char text[32];
    std::snprintf(text, sizeof text, v < 10 ? "%.2f %s" : v < 100 ? "%.1f %s" : "%.0f %s", v, unit);
    return text;
}

// One line, its last word the ratio: "<what>: <subject> 1.20 ms, <yardstick>
// 600 us, ratio 2.00".
inline void PrintRatio(const std::string& what, const std::string& subjectName, const std::string& yardstickName,
                       const Comparison& c) {
    std::printf("%s: %s %s, %s %s, ratio %.2f\n", what.c_str(), subjectName.c_str(), Duration(c.subject).c_str(),
                yardstickName.c_str(), Duration(c.yardstick).c_str(), c.ratio());
    std::fflush(stdout);
}

}  // namespace bench
