// Every static callback list of a class is an engine::Channel, which each new
// world empties; a static engine::Event would carry one game's listeners into
// the next.
#include "tests/architecture/IncludeCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Searches the headers under each module folder line by line and returns hits as "path:line", with
// the path relative to `root` and forward slashes. Both orders, inline static and static inline,
// match with or without engine::, while a plain member `engine::Event<> x;` does not.
std::vector<std::string> StaticEvents(const fs::path& root, const std::vector<architecture::Module>& modules) {
    const std::regex staticEvent(R"re(\b(inline\s+static|static\s+inline)\s+(engine::)?Event\s*<)re");
    std::vector<std::string> found;
    for (const auto& m : modules) {
        // The recursive iterator throws on a folder that does not exist, so a missing module
        // folder is passed over here; CheckIncludes is what reports it.
        if (!fs::is_directory(root / m.dir)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / m.dir)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".h") continue;
            std::ifstream in(entry.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number)
                if (std::regex_search(line, staticEvent))
                    found.push_back(fs::relative(entry.path(), root).generic_string() + ":" + std::to_string(number));
        }
    }
    return found;
}

TEST(ChannelCheck, EveryStaticCallbackListIsAChannel) {
    std::ifstream in(CARGO_MODULES_FILE);
    std::stringstream text;
    text << in.rdbuf();
    std::string joined;
    for (const std::string& place : StaticEvents(CARGO_SOURCE_ROOT, architecture::ParseModules(text.str())))
        joined += place + "\n";
    // Comparing the joined text rather than a count makes a failure print each place to change.
    EXPECT_EQ(joined, "") << "declare these as engine::Channel<...>";
}

TEST(ChannelCheck, FindsAStaticEvent) {
    fs::path root = fs::temp_directory_path() / ("cargoshop-channelcheck-" + std::to_string(::getpid()));
    fs::create_directories(root / "game");
    std::ofstream(root / "game" / "Events.h") << "struct E {\n"
                                                 "    inline static engine::Channel<int> OnKept;\n"
                                                 "    inline static engine::Event<int> OnLeaked;\n"
                                                 "    engine::Event<> memberIsFine;\n"
                                                 "};\n";
    auto found = StaticEvents(root, {{"game", "game", {}}});
    // Removed before the check, so a failing comparison leaves no folder behind.
    fs::remove_all(root);
    EXPECT_EQ(found, std::vector<std::string>{"game/Events.h:3"});
}

}  // namespace
