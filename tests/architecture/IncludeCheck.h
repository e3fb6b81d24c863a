#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace architecture {

// A module of the build: its name, its folder (relative to the source root)
// and the modules it declares in DEPS.
struct Module {
    std::string name;
    std::string dir;
    std::vector<std::string> deps;
};

// One line a module, "name dir dep dep...", as cargo_write_module_list writes it.
std::vector<Module> ParseModules(const std::string& text);

// Every finding reads "file:line: what" or "module: what".
struct IncludeReport {
    std::vector<std::string> problems;
    int filesRead = 0;
    bool ok() const { return problems.empty(); }
};

// Holds the module graph to the include graph: a file may include another
// module only when its module names that module in DEPS (an include upward or
// sideways is a finding); a module may name only modules it includes; the
// graph has no cycle.
IncludeReport CheckIncludes(const std::filesystem::path& sourceRoot, const std::vector<Module>& modules);

}  // namespace architecture
