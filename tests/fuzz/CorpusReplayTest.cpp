/*
 * Runs the fuzz targets over their stored inputs as ordinary tests, and checks that targets and
 * corpus folders match by name in both directions.
 */
#include "fuzz/FuzzTarget.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace {

// The folder comes from a macro that the build must define.
const fs::path kCorpus = CARGOSHOP_FUZZ_CORPUS;

// A crash or a sanitizer report ends the test binary; getting through every
// file of every target is the pass.
TEST(FuzzCorpus, EveryTargetRunsOverEveryFileOfItsCorpus) {
    ASSERT_FALSE(fuzz::Targets().empty());
    for (const fuzz::Entry& target : fuzz::Targets()) {
        fs::path folder = kCorpus / target.name;
        ASSERT_TRUE(fs::is_directory(folder)) << "no corpus for " << target.name;
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file()) files.push_back(entry.path());
        // Directory iteration has no fixed order, so sorting makes runs repeatable.
        std::sort(files.begin(), files.end());
        EXPECT_FALSE(files.empty()) << target.name;
        for (const fs::path& file : files) {
            // Adds the file's path to a failure reported while this input runs.
            SCOPED_TRACE(file.string());
            std::string bytes = testing_support::ReadBytes(file);
            EXPECT_EQ(target.run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
        }
    }
}

// Catches a folder left behind by a renamed or removed target, which the loop over targets would
// never visit.
TEST(FuzzCorpus, EveryCorpusFolderHasItsTarget) {
    std::set<std::string> names;
    for (const fuzz::Entry& target : fuzz::Targets()) names.insert(target.name);
    for (const auto& entry : fs::directory_iterator(kCorpus))
        if (entry.is_directory()) EXPECT_TRUE(names.count(entry.path().filename().string())) << entry.path();
}

}  // namespace
