/*
 * Holds the target table in a function-local static, so registrations during static initialisation
 * find it already built.
 */
#include "fuzz/FuzzTarget.h"

namespace fuzz {

std::vector<Entry>& Targets() {
    static std::vector<Entry> targets;
    return targets;
}

bool Register(const char* name, Target run) {
    Targets().push_back({name, run});
    return true;
}

}  // namespace fuzz
