/*
 * Writes a good save file, harms it in a chosen way and checks what SaveStore does when it opens
 * the result. Harm to the whole file must send it aside byte for byte and leave an empty, working
 * store at the old path, while one bad record must move to the unreadable table and leave the
 * rest. The harm is done from outside the store, by rewriting bytes or by RawExec. Each store is
 * closed before the next opens the same file, and clearing the log in between shows that the
 * second opening is silent.
 */
#include "engine/save/SaveStore.h"
#include "tests/support/TempFolder.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

using engine::SaveStore;
using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::WriteBytes;
using testing_support::LogCapture;
namespace fs = std::filesystem;

namespace {

// Opens its own connection, so a test can put the file in a state that SaveStore would not write.
// It returns void because ASSERT_EQ needs that, and a failed assertion leaves only this helper.
// One string may hold several statements.
void RawExec(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A store of several pages, so that damage in the middle hits real data.
void WriteGoodStore(const fs::path& file) {
    // Closed when the function returns, so callers change a finished file that no connection
    // holds.
    SaveStore store(file);
    // 100 records of over 300 bytes each give more than 30,000 bytes of data.
    std::string payload(300, 'x');
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(store.Save("Shop_" + std::to_string(i), "{\"_productCount\":" + std::to_string(i) + ",\"pad\":\"" +
                                                                 payload + "\"}"));
}

// One way to harm a file in place. The name becomes the end of the test's name, so it must be
// unique and hold only letters, digits or underscores.
struct Damage {
    const char* name;
    std::function<void(const fs::path&)> apply;
};

// GoogleTest finds this by argument type and prints the case name in failures instead of the
// struct's raw bytes.
void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

class DamagedSaveFile : public ::testing::TestWithParam<Damage> {};

}  // namespace

TEST_P(DamagedSaveFile, IsMovedAsideAndTheGameStartsFromDefaults) {
    TempFolder folder;
    fs::path file = folder / "save.sqlite3";
    WriteGoodStore(file);
    GetParam().apply(file);
    // Read before the store opens the file, since afterwards a new database stands at this path.
    std::string damagedBytes = ReadBytes(file);

    LogCapture log;
    {
        SaveStore store(file);
        EXPECT_TRUE(store.persistent());
        ASSERT_FALSE(store.movedAsideTo().empty());
        EXPECT_EQ(store.movedAsideTo().parent_path(), folder.path());
        EXPECT_EQ(ReadBytes(store.movedAsideTo()), damagedBytes) << "the damaged file is kept as it was";
        EXPECT_TRUE(store.Keys().empty());

        // Exactly one warning, which names both the old path and the new one, so the player can
        // find the file again.
        ASSERT_EQ(log.Count(engine::LogLevel::Warning), 1);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, file.string()));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, store.movedAsideTo().string()));

        // The replacement must take new records at once, and the reopening below proves they
        // reached the disk.
        EXPECT_TRUE(store.Save("Progress", R"({"_levelCount":1})"));
    }
    log.Clear();
    SaveStore reopened(file);
    EXPECT_TRUE(reopened.movedAsideTo().empty());
    EXPECT_EQ(reopened.Load("Progress").value(), R"({"_levelCount":1})");
    EXPECT_TRUE(log.lines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedSaveFile,
    ::testing::Values(
        Damage{"TruncatedToHalf", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2); }},
        Damage{"TruncatedInsideTheHeader", [](const fs::path& f) { fs::resize_file(f, 50); }},
        Damage{"OverwrittenHeader",
               [](const fs::path& f) {
                   std::string bytes = ReadBytes(f);
                   // SQLite's header is the first 100 bytes. The pattern starts 0xA5, 0xA4, 0xA7
                   // and replaces all of it, while the file keeps its length and later content.
                   for (size_t i = 0; i < 100; ++i) bytes[i] = static_cast<char>(0xA5 ^ i);
                   WriteBytes(f, bytes);
               }},
        Damage{"OverwrittenPagesInTheMiddle",
               [](const fs::path& f) {
                   std::string bytes = ReadBytes(f);
                   // Only the middle third changes, so the header still looks like a database and
                   // the harm lies in the pages behind it. The pattern repeats every 256 bytes, as
                   // the cast keeps the low byte.
                   for (size_t i = bytes.size() / 3; i < bytes.size() * 2 / 3; ++i) bytes[i] = static_cast<char>(i * 7);
                   WriteBytes(f, bytes);
               }},
        Damage{"NotADatabase", [](const fs::path& f) { WriteBytes(f, "This is my shopping list: milk, eggs.\n"); }},
        Damage{"SomeOtherDatabase",
               [](const fs::path& f) {
                   // Without the removal the new table would join the good store, and records
                   // would still be there.
                   fs::remove(f);
                   RawExec(f, "CREATE TABLE photos (id INTEGER PRIMARY KEY, name TEXT); INSERT INTO photos VALUES (1, 'a');");
               }},
        Damage{"TableWithoutOurColumns",
               [](const fs::path& f) {
                   // The table name is right but the columns are not, so finding a table called
                   // records is not enough to accept the file.
                   RawExec(f, "DROP TABLE records; CREATE TABLE records (id INTEGER);");
               }}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

// A record the file holds but nobody can parse is not damage to the file: it
// alone is set aside, with its bytes, and every other record stays.
struct BadRecord {
    const char* name;
    const char* value;  // SQL for the new value of Shop_7
};

void PrintTo(const BadRecord& r, std::ostream* os) { *os << r.name; }

class UnparsableRecordAtOpen : public ::testing::TestWithParam<BadRecord> {};

TEST_P(UnparsableRecordAtOpen, IsSetAsideAloneAndEveryOtherRecordStays) {
    TempFolder folder;
    fs::path file = folder / "save.sqlite3";
    WriteGoodStore(file);
    // The value is pasted in as an SQL literal rather than bound, so a case can choose text or a
    // blob. CutShort gives SET value = '{"_productCount": 3', which has no closing brace.
    RawExec(file, (std::string("UPDATE records SET value = ") + GetParam().value + " WHERE key = 'Shop_7';").c_str());

    LogCapture log;
    {
        SaveStore store(file);
        EXPECT_TRUE(store.persistent());
        EXPECT_TRUE(store.movedAsideTo().empty());
        // 100 records were written and only Shop_7 was spoiled.
        EXPECT_EQ(store.Keys().size(), 99u);
        EXPECT_FALSE(store.Load("Shop_7"));
        // The comma ends the number, so 8 matches but 80 would not.
        EXPECT_NE(store.Load("Shop_8").value().find("\"_productCount\":8,"), std::string::npos);
        ASSERT_EQ(log.Count(engine::LogLevel::Warning), 1);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "'Shop_7'"));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, file.string()));
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    // count(*) yields a row even when nothing matches, so a lost record shows as 0 below, while a
    // missing table already fails here.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM unreadable WHERE key = 'Shop_7'", -1, &stmt, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 1) << "the record is kept for a person to look at";
    sqlite3_finalize(stmt);
    sqlite3_close(db);

    // The record left the records table at the first opening, so the second has nothing to report.
    log.Clear();
    SaveStore reopened(file);
    EXPECT_EQ(reopened.Keys().size(), 99u);
    EXPECT_TRUE(log.lines().empty());
}

// The last two cases are well-formed JSON, but their numbers lie beyond the largest double, about
// 1.8e308.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnparsableRecordAtOpen,
    ::testing::Values(BadRecord{"CutShort", "'{\"_productCount\": 3'"}, BadRecord{"NotText", "x'00ff'"},
                      BadRecord{"NumberPastDoubleRange", "'{\"_productCount\": 1e999}'"},
                      BadRecord{"NegativeNumberPastDoubleRange", "'{\"_machineUpgrade\": -6e600}'"}),
    [](const ::testing::TestParamInfo<BadRecord>& info) { return std::string(info.param.name); });

TEST(DamagedSaveFileAside, JournalTravelsWithTheFileAndNamesNeverCollide) {
    TempFolder folder;
    fs::path file = folder / "save.sqlite3";
    LogCapture log;
    std::vector<fs::path> aside;
    for (int round = 0; round < 2; ++round) {
        WriteBytes(file, "garbage " + std::to_string(round));
        // SQLite looks for a journal under the database's name plus "-wal". Left behind, it would
        // sit beside the new database created at the same path.
        WriteBytes(fs::path(file.string() + "-wal"), "wal bytes " + std::to_string(round));
        // Closed at the end of each round, so round 1 overwrites the fresh database that round 0
        // left at the same path.
        SaveStore store(file);
        ASSERT_FALSE(store.movedAsideTo().empty());
        aside.push_back(store.movedAsideTo());
    }
    // Equal names would mean that the second round had replaced the first round's file.
    ASSERT_NE(aside[0], aside[1]);
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(ReadBytes(aside[round]), "garbage " + std::to_string(round));
        EXPECT_EQ(ReadBytes(aside[round].string() + "-wal"), "wal bytes " + std::to_string(round));
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
}
