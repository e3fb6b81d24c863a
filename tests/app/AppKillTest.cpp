// The game killed at random moments while it plays, then started again over
// the same save folder, as a phone that runs out of battery would: it always
// starts, and what it reads back is exactly what the last completed save
// wrote before the kill.
#include "engine/save/SaveStore.h"
#include "tests/app/AppProcess.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <thread>

namespace {

using app_test::Start;
using app_test::Wait;
using testing_support::ReadBytes;
using testing_support::TempFolder;

std::map<std::string, std::string> Records(const std::filesystem::path& file, std::string& problem) {
    std::map<std::string, std::string> records;
    engine::SaveStore store(file);
    if (!store.movedAsideTo().empty()) problem = "the save file was moved aside to " + store.movedAsideTo().string();
    for (const std::string& key : store.Keys()) records[key] = store.Load(key).value_or("<gone>");
    return records;
}

// The seed of the kill moments: CARGOSHOP_KILL_SEED replays a failed run.
unsigned KillSeed() {
    if (const char* given = std::getenv("CARGOSHOP_KILL_SEED")) return static_cast<unsigned>(std::strtoul(given, nullptr, 10));
    return std::random_device{}();
}

TEST(AppKill, KilledTwentyTimesDuringPlayItRestartsFromTheLastCompletedSave) {
    const unsigned seed = KillSeed();
    std::cout << "kill moments from seed " << seed << " (CARGOSHOP_KILL_SEED=" << seed << " replays them)\n";
    RecordProperty("kill_seed", std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> moment(150, 2500);  // ms after the start: loading, first frames, play

    TempFolder folder;
    const std::string saveDir = (folder / "save").string();
    const std::filesystem::path file = folder.path() / "save" / engine::SaveStore::kFileName;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round) + ", seed " + std::to_string(seed));
        // Half the rounds start as a player does, half straight in the shop.
        std::vector<std::string> args{"--headless", "--save-dir", saveDir, "--seed", std::to_string(round)};
        if (round % 2 == 1) args.insert(args.end(), {"--scene", "Shop_01"});
        pid_t pid = Start(args, folder / "play.txt");
        ASSERT_GT(pid, 0);
        int wait = moment(random);
        std::this_thread::sleep_for(std::chrono::milliseconds(wait));
        kill(pid, SIGKILL);
        int status = Wait(pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "killed after " << wait << " ms: " << ReadBytes(folder / "play.txt");

        std::string problem;
        auto left = Records(file, problem);
        ASSERT_TRUE(problem.empty()) << problem;

        // Started again for a few frames: it starts cleanly and reads back
        // what the kill left; its quit-time saves write the same values.
        pid = Start({"--headless", "--frames", "3", "--save-dir", saveDir}, folder / "restart.txt");
        ASSERT_GT(pid, 0);
        status = Wait(pid);
        std::string log = ReadBytes(folder / "restart.txt");
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n" << log;
        EXPECT_EQ(log.find("error: "), std::string::npos) << log;
        EXPECT_EQ(log.find("set aside"), std::string::npos) << log;
        std::cout << "round " << round << ": killed after " << wait << " ms, " << left.size()
                  << " records read back\n";
        auto after = Records(file, problem);
        ASSERT_TRUE(problem.empty()) << problem;
        for (const auto& [key, value] : left) {
            auto it = after.find(key);
            ASSERT_NE(it, after.end()) << "'" << key << "' was lost by the restart";
            EXPECT_EQ(it->second, value) << "'" << key << "' read back differently after a kill at " << wait << " ms";
        }
    }
}

}  // namespace
