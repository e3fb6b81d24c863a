// The game killed at random moments while the shop earns, then started again
// over the same save folder, as a phone that runs out of battery would: it
// always starts, and the money, the machines and the level progression it
// loads are exactly what the last completed save wrote before the kill.
#include "engine/save/SaveStore.h"
#include "framework/data/DataKey.h"
#include "framework/data/DataUtility.h"
#include "framework/data/SavedRecords.h"
#include "tests/app/AppProcess.h"
#include "tests/support/TempFolder.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <map>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace {

using app_test::Start;
using app_test::Wait;
using app_test::WaitForText;
using Brackwell::Manager::Data::DataKey;
using Brackwell::Utilities::Data::DataUtility;
using namespace Brackwell::Manager::Data::Types;
using testing_support::ReadBytes;
using testing_support::TempFolder;

// The onboarding shop's two machines, with the stock a returning player
// left in them.
const std::vector<std::string> kMachines{"Shop_Gravel", "Shop_Planks"};
constexpr int kStartingMoney = 40;
constexpr int kStartingStock = 600;

// The game saves into the test's own folder while this lives.
struct SaveInto {
    explicit SaveInto(const std::filesystem::path& folder) { engine::SaveStore::SetSaveDirectory(folder); }
    ~SaveInto() { engine::SaveStore::SetSaveDirectory({}); }
};

// A returning player, written through the game's own save path: the tutorial
// won (the progression names the onboarding shop), the intro card done, the
// gravel and planks machines bought and stocked, a little money.
void PrepareReturningPlayer(const std::filesystem::path& folder) {
    SaveInto into(folder);
    ASSERT_TRUE(DataUtility::Save(DataKey::PROGRESS, ProgressionData(2, 0, 1, 0)));
    ASSERT_TRUE(DataUtility::Save(DataKey::SHOP_ONBOARDING_INTRO, true));
    ASSERT_TRUE(DataUtility::Save(DataKey::MONEY, MoneyData(kStartingMoney, 0)));
    ASSERT_TRUE(DataUtility::Save(kMachines[0], ShopMachineData(3, 0, kStartingStock)));
    ASSERT_TRUE(DataUtility::Save(kMachines[1], ShopMachineData(2, 0, kStartingStock)));
}

// What is durably stored: every record of the file, read by the engine's save
// store on its own, as the text it holds.
std::map<std::string, std::string> Records(const std::filesystem::path& file, std::string& problem) {
    std::map<std::string, std::string> records;
    engine::SaveStore store(file);
    if (!store.movedAsideTo().empty()) problem = "the save file was moved aside to " + store.movedAsideTo().string();
    for (const std::string& key : store.Keys()) records[key] = store.Load(key).value_or("<gone>");
    return records;
}

int Field(const std::map<std::string, std::string>& records, const std::string& key, const char* field) {
    auto it = records.find(key);
    if (it == records.end()) return -1;
    nlohmann::json value = nlohmann::json::parse(it->second, nullptr, false);
    return value.is_object() && value.contains(field) && value[field].is_number_integer() ? value[field].get<int>() : -1;
}

// The stock every bought machine announces as it starts, in the order found.
std::vector<int> InitializedStock(const std::string& log) {
    std::vector<int> stock;
    const std::regex line(R"(Initialized\. Product Count = (-?\d+))");
    for (std::sregex_iterator it(log.begin(), log.end(), line), end; it != end; ++it)
        stock.push_back(std::stoi((*it)[1].str()));
    std::sort(stock.begin(), stock.end());
    return stock;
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
    // Even rounds: a moment after the start (loading, the shop opening, its
    // first customers). Odd rounds: just after one of the run's first saves
    // of the shop at work (each crate filled and each one paid is saved), so
    // kills land on and between saves; counting saves rather than time keeps
    // the stock from running out on a fast machine.
    std::uniform_int_distribution<int> fromStart(150, 2000);
    std::uniform_int_distribution<int> saves(1, 6);
    std::uniform_int_distribution<int> afterSave(0, 15);

    TempFolder folder;
    const std::filesystem::path saveDir = folder / "save";
    const std::filesystem::path file = saveDir / engine::SaveStore::kFileName;
    PrepareReturningPlayer(saveDir);
    if (HasFatalFailure()) return;

    std::string problem;
    auto previous = Records(file, problem);
    ASSERT_TRUE(problem.empty()) << problem;
    int changedRounds = 0;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round) + ", seed " + std::to_string(seed));
        // Counted frames run as fast as the machine allows: a minute of the
        // shop passes in a few seconds.
        pid_t pid = Start({"--headless", "--frames", "100000000", "--save-dir", saveDir.string(), "--seed",
                           std::to_string(round)},
                          folder / "play.txt");
        ASSERT_GT(pid, 0);
        int wait = 0;
        int savesSeen = 0;
        if (round % 2 == 0) {
            wait = fromStart(random);
        } else {
            savesSeen = saves(random);
            wait = afterSave(random);
            bool saved = WaitForText(folder / "play.txt", "Saved file with key", std::chrono::seconds(60), savesSeen);
            if (!saved) kill(pid, SIGKILL), Wait(pid);
            ASSERT_TRUE(saved) << "the shop saved fewer than " << savesSeen << " times in a minute:\n"
                               << ReadBytes(folder / "play.txt");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(wait));
        kill(pid, SIGKILL);
        int status = Wait(pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "killed after " << wait << " ms: " << ReadBytes(folder / "play.txt");

        auto left = Records(file, problem);
        ASSERT_TRUE(problem.empty()) << problem;
        // Nothing the game saved goes back: no purchase or refill happens
        // without a player, so money only rises and stock only falls.
        for (const auto& [key, value] : previous) ASSERT_TRUE(left.count(key)) << "'" << key << "' disappeared";
        EXPECT_GE(Field(left, DataKey::MONEY, "_moneyCount"), Field(previous, DataKey::MONEY, "_moneyCount"));
        for (const std::string& machine : kMachines) {
            EXPECT_LE(Field(left, machine, "_productCount"), Field(previous, machine, "_productCount")) << machine;
            EXPECT_EQ(Field(left, machine, "_machineLevel"), Field(previous, machine, "_machineLevel")) << machine;
        }
        changedRounds += left != previous;

        // Started again for a short run (the loading delay, then two seconds
        // of the shop, well before its first crate): it starts cleanly, loads
        // what the kill left and writes exactly that back on the way out.
        pid = Start({"--headless", "--frames", "240", "--save-dir", saveDir.string(), "--seed",
                     std::to_string(100 + round)},
                    folder / "restart.txt");
        ASSERT_GT(pid, 0);
        status = Wait(pid);
        std::string log = ReadBytes(folder / "restart.txt");
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n" << log;
        EXPECT_EQ(log.find("error: "), std::string::npos) << log;
        EXPECT_EQ(log.find("set aside"), std::string::npos) << log;

        const std::string progress = fmt::format(
            "Progression Data Loaded! Level: {}, Scene: {}, Win: {}, Fail: {}",
            Field(left, DataKey::PROGRESS, "_levelCount"), Field(left, DataKey::PROGRESS, "_levelSceneIndex"),
            Field(left, DataKey::PROGRESS, "_winStreak"), Field(left, DataKey::PROGRESS, "_failStreak"));
        EXPECT_NE(log.find(progress), std::string::npos) << progress << "\n" << log;
        EXPECT_NE(log.find("Scene:Shop_01"), std::string::npos) << log;
        std::vector<int> stored;
        for (const std::string& machine : kMachines) stored.push_back(Field(left, machine, "_productCount"));
        std::sort(stored.begin(), stored.end());
        EXPECT_EQ(InitializedStock(log), stored) << log;
        for (const std::string& key : std::vector<std::string>{DataKey::MONEY, kMachines[0], kMachines[1]})
            EXPECT_NE(log.find("Saved file with key '" + key + "'"), std::string::npos) << key << " written back\n" << log;

        auto after = Records(file, problem);
        ASSERT_TRUE(problem.empty()) << problem;
        for (const auto& [key, value] : left) {
            auto it = after.find(key);
            ASSERT_NE(it, after.end()) << "'" << key << "' was lost by the restart";
            EXPECT_EQ(it->second, value) << "'" << key << "' read back differently after a kill at " << wait << " ms";
        }
        std::cout << fmt::format("round {}: killed {} ms after {}: money {}, gravel {}, planks {}\n", round, wait,
                                 savesSeen == 0 ? std::string("the start") : fmt::format("save {}", savesSeen),
                                 Field(left, DataKey::MONEY, "_moneyCount"), Field(left, kMachines[0], "_productCount"),
                                 Field(left, kMachines[1], "_productCount"));
        previous = std::move(after);
    }

    // The shop saved as it earned: the kills did not all land before
    // anything was kept.
    std::cout << changedRounds << " of 20 killed runs left something saved\n";
    EXPECT_GT(Field(previous, DataKey::MONEY, "_moneyCount"), kStartingMoney);
    EXPECT_LT(Field(previous, kMachines[0], "_productCount") + Field(previous, kMachines[1], "_productCount"),
              2 * kStartingStock);
}

}  // namespace
