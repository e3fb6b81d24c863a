/*
 * Compares what the modules declare with what their sources really include. ParseModules turns the
 * list text into modules; CheckIncludes then walks each module's folder, uses Owner to assign both
 * the including file and the included path to a module, and records the pairs it sees. Undeclared
 * includes are reported during that walk, declared but unused dependencies after it, and cycles
 * last by CheckCycles. Owner returns pointers into the caller's module vector, and the code
 * compares those pointers for identity.
 */
#include "tests/architecture/IncludeCheck.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace architecture {
namespace fs = std::filesystem;

std::vector<Module> ParseModules(const std::string& text) {
    std::vector<Module> out;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        Module m;
        // A line with fewer than two words, such as a blank one, gives no module.
        if (!(words >> m.name >> m.dir)) continue;
        for (std::string dep; words >> dep;) m.deps.push_back(dep);
        out.push_back(std::move(m));
    }
    return out;
}

namespace {

// The slash test keeps engine/core2/X.h out of engine/core, and the size test comes first so that
// the index is in range. `dir` must have no trailing slash.
bool Within(const std::string& path, const std::string& dir) {
    return path.size() > dir.size() && path.compare(0, dir.size(), dir) == 0 && path[dir.size()] == '/';
}

// The module whose folder holds `path`; the deepest folder wins (tests/support
// inside tests/).
const Module* Owner(const std::string& path, const std::vector<Module>& modules) {
    // For tests/support/LogCapture.h both tests (5 characters) and tests/support (13) match, and
    // the longer one is kept. Null means the path is in no module.
    const Module* best = nullptr;
    for (const Module& m : modules)
        if (Within(path, m.dir) && (!best || m.dir.size() > best->dir.size())) best = &m;
    return best;
}

bool Names(const Module& m, const std::string& dep) {
    return std::find(m.deps.begin(), m.deps.end(), dep) != m.deps.end();
}

// Walks the declared dependencies depth first. Meeting a module that is still on the current path
// closes a cycle; meeting a finished one needs no second visit.
void CheckCycles(const std::vector<Module>& modules, IncludeReport& report) {
    std::map<std::string, const Module*> byName;
    for (const Module& m : modules) byName[m.name] = &m;
    std::map<std::string, int> state;  // 1 on the path, 2 done
    std::vector<std::string> path;
    std::function<void(const Module&)> visit = [&](const Module& m) {
        state[m.name] = 1;
        path.push_back(m.name);
        for (const std::string& d : m.deps) {
            auto it = byName.find(d);
            if (it == byName.end()) {
                report.problems.push_back(m.name + ": DEPS names " + d + ", which is no module");
                continue;
            }
            if (state[d] == 1) {
                std::string cycle;
                // Starts at the repeated module, so those that merely lead to the cycle are left
                // out: with the path a, core, scene and scene naming core, the text is "core ->
                // scene -> core".
                for (auto p = std::find(path.begin(), path.end(), d); p != path.end(); ++p) cycle += *p + " -> ";
                report.problems.push_back(m.name + ": the modules depend on each other: " + cycle + d);
            } else if (state[d] == 0) {
                visit(*it->second);
            }
        }
        path.pop_back();
        state[m.name] = 2;
    };
    for (const Module& m : modules)
        if (state[m.name] == 0) visit(m);
}

}  // namespace

IncludeReport CheckIncludes(const fs::path& sourceRoot, const std::vector<Module>& modules) {
    IncludeReport report;
    // Matches quoted includes only; the captured path is taken as relative to the source root.
    const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::map<std::string, std::set<std::string>> used;  // module -> modules it includes
    for (const Module& m : modules) {
        fs::path dir = sourceRoot / m.dir;
        if (!fs::is_directory(dir)) {
            report.problems.push_back(m.name + ": its folder " + m.dir + " is missing");
            continue;
        }
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            const fs::path& file = entry.path();
            if (!entry.is_regular_file() || (file.extension() != ".h" && file.extension() != ".cpp")) continue;
            std::string rel = fs::relative(file, sourceRoot).generic_string();
            // A file in a nested module's folder answers to that module.
            if (Owner(rel, modules) != &m) continue;
            ++report.filesRead;
            std::ifstream in(file);
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                std::smatch match;
                if (!std::regex_search(line, match, include)) continue;
                std::string target = match[1].str();
                const Module* to = Owner(target, modules);
                // Passes over targets outside the modules, targets of the module itself and paths
                // with no file under the source root.
                if (!to || to == &m || !fs::exists(sourceRoot / target)) continue;
                used[m.name].insert(to->name);
                if (!Names(m, to->name))
                    report.problems.push_back(rel + ":" + std::to_string(number) + ": includes " + target + " of " +
                                              to->name + ", which " + m.name + " does not name in DEPS");
            }
        }
    }
    // Runs after the whole walk, when `used` is complete. A module without its folder has nothing
    // in `used`, so each dependency it declares is reported here too.
    for (const Module& m : modules)
        for (const std::string& d : m.deps)
            if (!used[m.name].count(d))
                report.problems.push_back(m.name + ": DEPS names " + d + ", but no file of " + m.dir +
                                          " includes it");
    CheckCycles(modules, report);
    return report;
}

}  // namespace architecture
