#include "engine/save/SaveStore.h"
#include "tests/support/TempFolder.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using engine::SaveStore;
using testing_support::TempFolder;

namespace {

constexpr int kKeys = 5;

std::string KeyFor(uint64_t sequence) { return "Shop_" + std::to_string(sequence % kKeys); }

// The child: saves forever, telling the parent each sequence number once its
// save has returned (that is, once the store says it is durable).
[[noreturn]] void SaveUntilKilled(const std::filesystem::path& file, uint64_t first, int ackFd) {
    SaveStore store(file);
    std::string pad(200, 'p');
    for (uint64_t sequence = first;; ++sequence) {
        nlohmann::json record = {{"seq", sequence}, {"_productCount", sequence % 600}, {"pad", pad}};
        if (!store.Save(KeyFor(sequence), record.dump())) _exit(2);
        if (write(ackFd, &sequence, sizeof sequence) != sizeof sequence) _exit(3);
    }
}

// Never leaves a saving child behind, whichever way a round ends.
struct ChildGuard {
    pid_t pid;
    ~ChildGuard() {
        if (pid <= 0) return;
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
};

}  // namespace

// A saving process killed at random moments never leaves a store that cannot
// be opened, a record that does not parse, or loses an acknowledged save.
TEST(SaveStoreCrash, SurvivesSigkillAtRandomMoments) {
    TempFolder folder;
    const auto file = folder / "save.sqlite3";
    // The kill moments come from this seed; a failing run is replayed with
    // CARGOSHOP_CRASH_SEED set to the seed it printed.
    unsigned seed = std::random_device{}();
    if (const char* fixed = std::getenv("CARGOSHOP_CRASH_SEED")) seed = static_cast<unsigned>(std::strtoul(fixed, nullptr, 10));
    std::printf("kill moments from seed %u (CARGOSHOP_CRASH_SEED replays them)\n", seed);
    SCOPED_TRACE("seed " + std::to_string(seed) + " (set CARGOSHOP_CRASH_SEED to replay)");
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> waitMicros(0, 30'000);

    // What each key held after the last kill: a later kill may only move it on.
    std::map<std::string, uint64_t> held;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const uint64_t first = (round + 1) * 1'000'000ull;
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            SaveUntilKilled(file, first, fds[1]);
        }
        close(fds[1]);
        ChildGuard guard{child};
        // Most rounds kill at a random moment once saving is under way; every
        // fourth kills blindly, possibly while the child is still opening.
        uint64_t lastAck = 0, value = 0;
        const bool blind = round % 4 == 3;
        if (!blind) {
            pollfd ready{fds[0], POLLIN, 0};
            ASSERT_EQ(poll(&ready, 1, 10'000), 1) << "the child never saved";
            ASSERT_EQ(read(fds[0], &lastAck, sizeof lastAck), static_cast<ssize_t>(sizeof lastAck));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(blind ? waitMicros(random) / 8 : waitMicros(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        guard.pid = 0;
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself, status " << status;

        while (read(fds[0], &value, sizeof value) == sizeof value) lastAck = value;
        close(fds[0]);

        testing_support::LogCapture log;
        SaveStore store(file);
        ASSERT_TRUE(store.persistent());
        ASSERT_TRUE(store.movedAsideTo().empty()) << "the store was found unreadable after a kill";
        ASSERT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0);
        std::map<std::string, uint64_t> now;
        for (const std::string& key : store.Keys()) {
            auto text = store.Load(key);
            ASSERT_TRUE(text && nlohmann::json::accept(*text)) << key;
            uint64_t seq = nlohmann::json::parse(*text)["seq"];
            EXPECT_EQ(KeyFor(seq), key);
            now[key] = seq;
        }
        for (const auto& [key, seq] : held) {
            ASSERT_TRUE(now.count(key)) << key << " held " << seq << " and is gone";
            EXPECT_GE(now[key], seq) << key << " went back";
        }
        held = now;
        if (lastAck == 0) continue;  // killed before its first save returned
        auto last = store.Load(KeyFor(lastAck));
        ASSERT_TRUE(last.has_value()) << "acknowledged save " << lastAck << " is missing";
        uint64_t seq = nlohmann::json::parse(*last)["seq"];
        // A later save of the same key may have landed after the last ack.
        EXPECT_GE(seq, lastAck);
        EXPECT_LT(seq, first + 1'000'000ull);
    }
}
