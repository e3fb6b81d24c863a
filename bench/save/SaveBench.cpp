// Cost of one durable save: each is its own transaction, synced to disk before
// it returns, so this is mostly the disk's flush time. Beside it, SQLite
// itself doing the same upsert in one transaction with the store's journal
// (WAL) and synchronous setting (FULL), in a file in the same folder. Run it
// where the game's data folder lives (the working folder by default, or
// CARGOSHOP_BENCH_DIR).
#include "bench/support/InTurns.h"
#include "engine/core/Log.h"
#include "engine/save/SaveStore.h"
#include "framework/data/DataUtility.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kSavesPerRun = 20;

std::filesystem::path MakeFolder() {
    const char* base = std::getenv("CARGOSHOP_BENCH_DIR");
    std::string pattern = (std::filesystem::path(base ? base : ".") / "save-bench-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    return std::filesystem::absolute(mkdtemp(buffer.data()));
}

std::string MachineRecord(int stock) {
    return "{\"_machineLevel\":2,\"_levelIndex\":5,\"_productCount\":" + std::to_string(stock % 600) + "}";
}

// The yardstick: the store's table and upsert, straight on SQLite.
class PlainSqlite {
public:
    explicit PlainSqlite(const std::filesystem::path& file) {
        sqlite3_open(file.c_str(), &_db);
        sqlite3_exec(_db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        sqlite3_exec(_db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        sqlite3_exec(_db, "CREATE TABLE IF NOT EXISTS records (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)",
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v3(_db,
                           "INSERT INTO records (key, value) VALUES (?1, ?2) "
                           "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                           -1, SQLITE_PREPARE_PERSISTENT, &_upsert, nullptr);
    }
    ~PlainSqlite() {
        sqlite3_finalize(_upsert);
        sqlite3_close_v2(_db);
    }
    // One statement outside BEGIN is one transaction, committed and synced.
    bool Save(const std::string& key, const std::string& value) {
        sqlite3_bind_text(_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(_upsert, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        bool ok = sqlite3_step(_upsert) == SQLITE_DONE;
        sqlite3_reset(_upsert);
        return ok;
    }

private:
    sqlite3* _db = nullptr;
    sqlite3_stmt* _upsert = nullptr;
};

// The three ways to save, each in its own file of one folder.
struct Savers {
    std::filesystem::path folder = MakeFolder();
    std::unique_ptr<engine::SaveStore> store = std::make_unique<engine::SaveStore>(folder / "store.sqlite3");
    std::unique_ptr<PlainSqlite> plain = std::make_unique<PlainSqlite>(folder / "plain.sqlite3");
    engine::Log::Sink previousSink;
    int stock = 0;

    Savers() {
        // The game's own path keeps its file in the save folder, as in play;
        // its log line goes nowhere, so the terminal is not what is measured.
        std::filesystem::create_directories(folder / "game");
        engine::SaveStore::SetSaveDirectory(folder / "game");
        previousSink = engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
    }
    ~Savers() {
        engine::Log::SetSink(std::move(previousSink));
        engine::SaveStore::CloseShared();
        engine::SaveStore::SetSaveDirectory({});
        store.reset();
        plain.reset();
        std::filesystem::remove_all(folder);
    }

    bool StoreSave() { return store->Save("Shop_machine_a", MachineRecord(stock++)); }
    bool PlainSave() { return plain->Save("Shop_machine_a", MachineRecord(stock++)); }
    bool GameSave() {
        Brackwell::Manager::Data::Types::ShopMachineData record(2, 5, stock++ % 600);
        return Brackwell::Utilities::Data::DataUtility::Save("Shop_machine_a", record);
    }
};

void BM_SaveStoreSaveMachineRecord(benchmark::State& state) {
    Savers s;
    for (auto _ : state) benchmark::DoNotOptimize(s.StoreSave());
}
BENCHMARK(BM_SaveStoreSaveMachineRecord)->Unit(benchmark::kMicrosecond);

// What the game pays: one DataUtility save of a machine record, log line included.
void BM_DataUtilitySaveMachineRecord(benchmark::State& state) {
    Savers s;
    for (auto _ : state) benchmark::DoNotOptimize(s.GameSave());
}
BENCHMARK(BM_DataUtilitySaveMachineRecord)->Unit(benchmark::kMicrosecond);

void BM_PlainSqliteUpsert(benchmark::State& state) {
    Savers s;
    for (auto _ : state) benchmark::DoNotOptimize(s.PlainSave());
}
BENCHMARK(BM_PlainSqliteUpsert)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Savers s;
    auto perSave = [](auto save) {
        return bench::PerCall(kSavesPerRun, [&] { benchmark::DoNotOptimize(save()); });
    };
    auto plain = [&] { return perSave([&] { return s.PlainSave(); }); };
    // The flush time of a shared disk wanders: many short runs, in turns.
    auto store = bench::InTurns(15, [&] { return perSave([&] { return s.StoreSave(); }); }, plain);
    bench::PrintRatio("one durable save (best of 15 runs of 20, in turns)", "save store", "plain SQLite", store);
    auto game = bench::InTurns(15, [&] { return perSave([&] { return s.GameSave(); }); }, plain);
    bench::PrintRatio("one durable record save through DataUtility (best of 15 runs of 20, in turns)", "DataUtility",
                      "plain SQLite", game);
    return 0;
}
