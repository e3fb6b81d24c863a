// Cost of one durable save: each is its own transaction, synced to disk before
// it returns, so this is mostly the disk's flush time. Run it where the game's
// data folder lives (the working folder by default, or CARGOSHOP_BENCH_DIR).
#include "engine/core/Log.h"
#include "engine/save/SaveStore.h"
#include "framework/data/DataUtility.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::filesystem::path MakeFolder() {
    const char* base = std::getenv("CARGOSHOP_BENCH_DIR");
    std::string pattern = (std::filesystem::path(base ? base : ".") / "save-bench-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    return std::filesystem::absolute(mkdtemp(buffer.data()));
}

void BM_SaveStoreSaveMachineRecord(benchmark::State& state) {
    auto folder = MakeFolder();
    {
        engine::SaveStore store(folder / "save.sqlite3");
        int stock = 0;
        for (auto _ : state) {
            std::string record = "{\"_machineLevel\":2,\"_levelIndex\":5,\"_productCount\":" + std::to_string(stock++ % 600) + "}";
            benchmark::DoNotOptimize(store.Save("Shop_machine_a", record));
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveStoreSaveMachineRecord)->Unit(benchmark::kMicrosecond);

// What the game pays: one DataUtility save of a machine record, log line
// included (sent nowhere, so the terminal is not what is measured).
void BM_DataUtilitySaveMachineRecord(benchmark::State& state) {
    auto folder = MakeFolder();
    engine::SaveStore::SetSaveDirectory(folder);
    auto previous = engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
    int stock = 0;
    for (auto _ : state) {
        Brackwell::Manager::Data::Types::ShopMachineData record(2, 5, stock++ % 600);
        benchmark::DoNotOptimize(Brackwell::Utilities::Data::DataUtility::Save("Shop_machine_a", record));
    }
    engine::Log::SetSink(std::move(previous));
    engine::SaveStore::SetSaveDirectory({});
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_DataUtilitySaveMachineRecord)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
