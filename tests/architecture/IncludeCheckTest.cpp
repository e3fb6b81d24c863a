/*
 * Runs the include check on the real source tree and on a small fixture tree that holds a
 * deliberate upward include. The real tree must give no findings, and a few layering rules are
 * tested directly on the declared dependencies. The fixture files stay the same while each case
 * passes another module list, so the declarations decide what is found. The list parser has a test
 * of its own on literal text.
 */
#include "tests/architecture/IncludeCheck.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using architecture::CheckIncludes;
using architecture::Module;
using architecture::ParseModules;

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

TEST(IncludeCheck, TheGameIncludesOnlyWhatItsModulesName) {
    std::ifstream in(CARGO_MODULES_FILE);
    ASSERT_TRUE(in) << CARGO_MODULES_FILE << " is written when the build is configured";
    std::stringstream text;
    text << in.rdbuf();
    std::vector<Module> modules = ParseModules(text.str());
    std::vector<std::string> names;
    for (const Module& m : modules) names.push_back(m.name);
    // A few known names show that the list was really parsed; with an empty list CheckIncludes
    // would have nothing to object to.
    for (const char* expected : {"engine_core", "engine_scene", "framework", "levels", "shop"})
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;

    auto report = CheckIncludes(CARGO_SOURCE_ROOT, modules);
    EXPECT_GT(report.filesRead, 300);  // it read the sources, not an empty folder
    EXPECT_TRUE(report.ok()) << Joined(report.problems);
}

// CheckIncludes would accept a new dependency once it is declared and used, so these layering
// rules are fixed here separately. The loop tests a module only if it is listed; the test above
// requires all four names used here to be present.
TEST(IncludeCheck, TheCoreStandsOnNothingAndTheScenesOnlyOnTheCore) {
    std::ifstream in(CARGO_MODULES_FILE);
    std::stringstream text;
    text << in.rdbuf();
    for (const Module& m : ParseModules(text.str())) {
        if (m.name == "engine_core") EXPECT_TRUE(m.deps.empty());
        if (m.name == "engine_scene") EXPECT_EQ(m.deps, std::vector<std::string>{"engine_core"});
        if (m.name == "levels") EXPECT_EQ(std::count(m.deps.begin(), m.deps.end(), "shop"), 0);
        if (m.name == "shop") EXPECT_EQ(std::count(m.deps.begin(), m.deps.end(), "levels"), 0);
    }
}

// The fixture tree: engine/scene/Loader.h includes the core, and
// engine/core/Upward.h includes the scene layer on purpose.
TEST(IncludeCheck, FindsWhatBreaksTheGraph) {
    struct Case {
        const char* what;
        std::vector<Module> modules;
        // The count must match exactly and the order is that of CheckIncludes: folder and include
        // findings, then unused dependencies, then cycles.
        std::vector<std::string> findings;  // each one problem contains one of these, in order
    };
    const std::vector<Case> cases = {
        {"an include upward",
         {{"core", "engine/core", {}}, {"scene", "engine/scene", {"core"}}, {"extra", "engine/extra", {}}},
         {"engine/core/Upward.h:3: includes engine/scene/Loader.h of scene, which core does not name"}},
        {"an include the module does not declare",
         {{"core", "engine/core", {"scene"}}, {"scene", "engine/scene", {}}, {"extra", "engine/extra", {}}},
         {"engine/scene/Loader.h:2: includes engine/core/Base.h of core, which scene does not name"}},
        {"a dependency no file needs",
         {{"core", "engine/core", {"scene"}}, {"scene", "engine/scene", {}}, {"extra", "engine/extra", {"core"}}},
         {"engine/scene/Loader.h:2", "extra: DEPS names core, but no file of engine/extra includes it"}},
        {"modules that depend on each other",
         {{"core", "engine/core", {"scene"}}, {"scene", "engine/scene", {"core"}}, {"extra", "engine/extra", {}}},
         {"the modules depend on each other: core -> scene -> core"}},
        {"a module without its folder",
         {{"core", "engine/core", {"scene"}}, {"scene", "engine/scene", {"core"}}, {"gone", "engine/gone", {}}},
         {"gone: its folder engine/gone is missing", "core -> scene -> core"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto report = CheckIncludes(CARGO_INCLUDE_FIXTURES, c.modules);
        // Stops the case on a wrong count, because the loop below indexes `problems` by the
        // position in `findings`.
        ASSERT_EQ(report.problems.size(), c.findings.size()) << Joined(report.problems);
        for (size_t i = 0; i < c.findings.size(); ++i)
            EXPECT_NE(report.problems[i].find(c.findings[i]), std::string::npos) << report.problems[i];
    }
}

// The input has a space at the end of the first line and an empty last line; neither may yield an
// empty dependency or a third module.
TEST(IncludeCheck, ReadsTheModuleListAsCMakeWritesIt) {
    auto modules = ParseModules("engine_core engine/core \nlevels levels framework engine_core\n\n");
    ASSERT_EQ(modules.size(), 2u);
    EXPECT_EQ(modules[0].name, "engine_core");
    EXPECT_TRUE(modules[0].deps.empty());
    EXPECT_EQ(modules[1].dir, "levels");
    EXPECT_EQ(modules[1].deps, (std::vector<std::string>{"framework", "engine_core"}));
}

}  // namespace
