// The executable given bad input and stop signals, as a player's machine would.
#include "engine/save/SaveStore.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <regex>
#include <sstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using testing_support::ReadBytes;
using testing_support::TempFolder;

// Starts the game with `args`, its stderr going to `log`.
pid_t Start(const std::vector<std::string>& args, const std::filesystem::path& log) {
    std::vector<char*> argv{const_cast<char*>(CARGOSHOP_EXE)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    int rc = posix_spawn(&pid, CARGOSHOP_EXE, &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    return rc == 0 ? pid : -1;
}

int Wait(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

bool WaitForText(const std::filesystem::path& log, const std::string& text, std::chrono::seconds limit) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (ReadBytes(log).find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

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
    pid_t pid = Start({"--headless", "--save-dir", folder.path().string()}, folder / "stderr.txt");
    ASSERT_GT(pid, 0);
    // Once the shop has read the money, frames are going by: the signal
    // arrives mid-loop.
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

// Every scene of the catalogue opens and runs on its own: a name listed there
// without its file would stop the game the moment a level or a shop asks for it.
TEST(AppCatalogue, EverySceneRunsThirtyFramesHeadless) {
    const char* content = std::getenv("CARGOSHOP_CONTENT");
    ASSERT_NE(content, nullptr);
    std::ifstream file(std::filesystem::path(content) / "project.json");
    std::stringstream text;
    text << file.rdbuf();
    std::smatch list;
    std::string project = text.str();
    ASSERT_TRUE(std::regex_search(project, list, std::regex(R"re("scenes"\s*:\s*\[([^\]]*)\])re")));
    std::vector<std::string> scenes;
    std::string names = list[1].str();
    const std::regex quoted(R"re("([^"]+)")re");
    for (std::sregex_iterator it(names.begin(), names.end(), quoted), end; it != end; ++it)
        scenes.push_back((*it)[1].str());
    ASSERT_GE(scenes.size(), 2u);
    for (const std::string& scene : scenes) {
        TempFolder folder;
        pid_t pid = Start({"--headless", "--frames", "30", "--content", content, "--save-dir", folder.path().string(),
                           "--scene", scene},
                          folder / "stderr.txt");
        ASSERT_GT(pid, 0);
        int status = Wait(pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << scene << ": " << ReadBytes(folder / "stderr.txt");
    }
}

}  // namespace
