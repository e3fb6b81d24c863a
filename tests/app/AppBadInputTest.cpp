// The executable given bad input and stop signals, as a player's machine would.
#include "engine/save/SaveStore.h"
#include "tests/app/AppProcess.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using app_test::Start;
using app_test::Wait;
using app_test::WaitForText;
using testing_support::ReadBytes;
using testing_support::TempFolder;

TEST(AppBadInput, AHugeSceneNameWithTerminalEscapesIsQuotedAndCutInTheLog) {
    TempFolder folder;
    std::string name = "\x1b]0;owned\x07\x1b[2J" + std::string(100000, 'A');
    pid_t pid = Start({"--headless", "--frames", "5", "--save-dir", folder.path().string(), "--scene", name},
                      folder / "stderr.txt");
    ASSERT_GT(pid, 0);
    int status = Wait(pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    std::string log = ReadBytes(folder / "stderr.txt");
    EXPECT_NE(log.find("couldn't be loaded because it is not in the scene catalogue"), std::string::npos) << log;
    EXPECT_EQ(log.find('\x1b'), std::string::npos) << "no escape reaches the terminal";
    EXPECT_EQ(log.find('\x07'), std::string::npos);
    EXPECT_LT(log.size(), 1000u);
    EXPECT_NE(log.find("(" + std::to_string(name.size()) + " characters)"), std::string::npos) << log;
}

class AppStopSignal : public ::testing::TestWithParam<int> {};

TEST_P(AppStopSignal, RunsTheQuitPathThenEndsByTheSignal) {
    TempFolder folder;
    // Straight into the shop (a new game would open the tutorial first, which
    // keeps no money): once it has read the money, frames are going by and
    // the signal arrives mid-loop.
    pid_t pid = Start({"--headless", "--save-dir", folder.path().string(), "--scene", "Shop_01"},
                      folder / "stderr.txt");
    ASSERT_GT(pid, 0);
    bool started = WaitForText(folder / "stderr.txt", "Loaded file with key 'Money'", std::chrono::seconds(60));
    kill(pid, GetParam());
    int status = Wait(pid);
    ASSERT_TRUE(started) << ReadBytes(folder / "stderr.txt");
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    EXPECT_EQ(WTERMSIG(status), GetParam());
    std::string log = ReadBytes(folder / "stderr.txt");
    size_t stopping = log.find(GetParam() == SIGINT ? "Stopping on SIGINT" : "Stopping on SIGTERM");
    ASSERT_NE(stopping, std::string::npos) << log;
    EXPECT_NE(log.find("Saved file with key 'Money'", stopping), std::string::npos) << "the quit-time save ran\n" << log;
    EXPECT_EQ(log.find("error: "), std::string::npos) << log;
    engine::SaveStore store(folder / engine::SaveStore::kFileName);
    EXPECT_TRUE(store.Exists("Money"));
}

INSTANTIATE_TEST_SUITE_P(Signals, AppStopSignal, ::testing::Values(SIGINT, SIGTERM),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == SIGINT ? "SIGINT" : "SIGTERM");
                         });

// The scenes of the catalogue, in its order.
std::vector<std::string> CatalogueScenes(const std::string& content) {
    std::ifstream file(std::filesystem::path(content) / "project.json");
    std::stringstream text;
    text << file.rdbuf();
    std::smatch list;
    std::string project = text.str();
    std::vector<std::string> scenes;
    if (!std::regex_search(project, list, std::regex(R"re("scenes"\s*:\s*\[([^\]]*)\])re"))) return scenes;
    std::string names = list[1].str();
    const std::regex quoted(R"re("([^"]+)")re");
    for (std::sregex_iterator it(names.begin(), names.end(), quoted), end; it != end; ++it)
        scenes.push_back((*it)[1].str());
    return scenes;
}

// Every scene of the catalogue opens and runs on its own: a name listed there
// without its file would stop the game the moment a level or a shop asks for
// it. Each leaves its picture after two seconds in the gallery folder, where
// a change that breaks how a scene looks is seen.
TEST(AppCatalogue, EverySceneRunsHeadlessAndLeavesItsPictureInTheGallery) {
    const char* content = std::getenv("CARGOSHOP_CONTENT");
    ASSERT_NE(content, nullptr);
    const std::filesystem::path gallery = CARGOSHOP_GALLERY_DIR;
    std::filesystem::create_directories(gallery);
    std::vector<std::string> scenes = CatalogueScenes(content);
    ASSERT_GE(scenes.size(), 2u);
    for (const std::string& scene : scenes) {
        TempFolder folder;
        const std::filesystem::path picture = gallery / ("scene_" + scene + ".png");
        std::filesystem::remove(picture);
        pid_t pid = Start({"--headless", "--frames", "120", "--content", content, "--save-dir", folder.path().string(),
                           "--scene", scene, "--screenshot", picture.string()},
                          folder / "stderr.txt");
        ASSERT_GT(pid, 0);
        int status = Wait(pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << scene << ": " << ReadBytes(folder / "stderr.txt");
        EXPECT_TRUE(std::filesystem::exists(picture)) << scene;
    }
    std::cout << "gallery: " << gallery.string() << "\n";
}

}  // namespace
