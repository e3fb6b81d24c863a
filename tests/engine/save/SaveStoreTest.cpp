/*
 * Checks SaveStore in ordinary use: single records, awkward keys, refused text, reopening, the
 * fallback to memory and the choice of folder. Most tests open a store in their own temporary
 * folder, and RawQuery reads the file through a second connection to show what was really written.
 * The last tests use the shared store, whose directory and environment belong to the whole
 * process, so their fixture puts both back afterwards.
 */
#include "engine/save/SaveStore.h"
#include "tests/support/TempFolder.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>

using engine::SaveStore;
using testing_support::TempFolder;
using testing_support::LogCapture;

namespace {

// Gives the first column of the first row as text. A failed statement, no row and an SQL null all
// give an empty string, so callers compare with text that is not empty.
std::string RawQuery(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    std::string out;
    // The order matters: a column can be read only after step has produced a row, and the null
    // check keeps a null pointer out of the string.
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW &&
        sqlite3_column_text(stmt, 0))
        out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    // The text is already copied into out, as SQLite's pointer ends with the statement. Finalizing
    // comes first because sqlite3_close refuses a connection with open statements.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return out;
}

}  // namespace

TEST(SaveStore, SavesLoadsReplacesAndDeletes) {
    TempFolder folder;
    SaveStore store(folder / "save.sqlite3");
    ASSERT_TRUE(store.persistent());

    EXPECT_FALSE(store.Load("Progress").has_value());
    EXPECT_FALSE(store.Exists("Progress"));

    EXPECT_TRUE(store.Save("Progress", R"({"_levelCount":3})"));
    EXPECT_TRUE(store.Exists("Progress"));
    EXPECT_EQ(store.Load("Progress").value(), R"({"_levelCount":3})");

    EXPECT_TRUE(store.Save("Progress", R"({"_levelCount":4})"));
    EXPECT_EQ(store.Load("Progress").value(), R"({"_levelCount":4})");
    // A single key after two saves shows that the second replaced the record and did not add one.
    EXPECT_EQ(store.Keys(), std::vector<std::string>{"Progress"});

    EXPECT_TRUE(store.Delete("Progress"));
    EXPECT_FALSE(store.Exists("Progress"));
    // Deleting reports whether a record was there, so the second call answers false.
    EXPECT_FALSE(store.Delete("Progress"));
}

TEST(SaveStore, KeysAreDataNeverSql) {
    TempFolder folder;
    SaveStore store(folder / "save.sqlite3");
    // Quotes would end an SQL literal if keys were pasted into statements. The last key needs its
    // length of 10 (3 + 1 + 6), or the string would stop at the zero byte.
    const std::vector<std::string> keys = {
        "'); DROP TABLE records; --", "Shop_\"quoted\"", "", "Shop_caf\xc3\xa9", std::string("nul\0inside", 10)};
    // All keys are saved before any is read, so two keys that fell together would show as a wrong
    // value. A bare number is valid JSON.
    for (size_t i = 0; i < keys.size(); ++i) ASSERT_TRUE(store.Save(keys[i], std::to_string(i)));
    for (size_t i = 0; i < keys.size(); ++i) {
        ASSERT_TRUE(store.Exists(keys[i])) << i;
        EXPECT_EQ(store.Load(keys[i]).value(), std::to_string(i));
    }
    EXPECT_EQ(store.Keys().size(), keys.size());
    // This key would exist if the one with the zero byte had been cut short there.
    EXPECT_FALSE(store.Exists("nul"));
}

TEST(SaveStore, RefusesTextThatIsNotJson) {
    TempFolder folder;
    SaveStore store(folder / "save.sqlite3");
    LogCapture log;
    // A refused save returns false, leaves no record and logs an error that names the key.
    EXPECT_FALSE(store.Save("Money", "{not json"));
    EXPECT_FALSE(store.Exists("Money"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'Money'"));
}

TEST(SaveStore, RecordsOutliveTheStoreAndAreReadableJsonInAWalFile) {
    TempFolder folder;
    auto file = folder / "save.sqlite3";
    {
        SaveStore store(file);
        // Each save waits for the disk: the WAL journal with a full sync (2).
        EXPECT_EQ(store.Durability(), "wal 2");
        ASSERT_TRUE(store.Save("Money", R"({"_moneyCount":120,"_diamondCount":0})"));
        // Readable by anyone with the sqlite3 shell while the game runs.
        EXPECT_EQ(RawQuery(file, "SELECT value FROM records WHERE key = 'Money'"),
                  R"({"_moneyCount":120,"_diamondCount":0})");
    }
    // WAL mode is stored in the database file, so a new connection still sees it after the store
    // has closed.
    EXPECT_EQ(RawQuery(file, "PRAGMA journal_mode"), "wal");
    LogCapture log;
    SaveStore again(file);
    EXPECT_EQ(again.Load("Money").value(), R"({"_moneyCount":120,"_diamondCount":0})");
    EXPECT_TRUE(log.lines().empty());
}

TEST(SaveStore, ZeroByteFileIsAnEmptyStore) {
    TempFolder folder;
    auto file = folder / "save.sqlite3";
    // SQLite takes an empty file as an empty database, so this is a fresh start and not damage:
    // nothing is moved or logged.
    testing_support::WriteBytes(file, "");
    LogCapture log;
    SaveStore store(file);
    EXPECT_TRUE(store.persistent());
    EXPECT_TRUE(store.movedAsideTo().empty());
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(store.Save("k", "1"));
}

TEST(SaveStore, SetAsideKeepsTheRecordOutOfTheWay) {
    TempFolder folder;
    auto file = folder / "save.sqlite3";
    SaveStore store(file);
    // Valid JSON, so Save takes it. That the value has the wrong type is the caller's finding,
    // passed on as the reason.
    store.Save("Upgrades", R"({"_additionalCustomer":"two"})");
    EXPECT_TRUE(store.SetAside("Upgrades", "wrong type"));
    EXPECT_FALSE(store.Exists("Upgrades"));
    // Joining the columns checks both at once: if either were null, the whole result would be null
    // and RawQuery would return an empty string.
    EXPECT_EQ(RawQuery(file, "SELECT value || '|' || reason FROM unreadable WHERE key = 'Upgrades'"),
              R"({"_additionalCustomer":"two"}|wrong type)");
}

TEST(SaveStore, UnwritableFolderKeepsRecordsInMemory) {
    TempFolder folder;
    // A plain file stands where the folder should be, so the path cannot be created whatever
    // rights the test runs with.
    testing_support::WriteBytes(folder / "plain-file", "x");
    LogCapture log;
    SaveStore store(folder / "plain-file" / "save.sqlite3");
    EXPECT_FALSE(store.persistent());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "plain-file"));
    EXPECT_TRUE(store.Save("Money", "1"));
    EXPECT_EQ(store.Load("Money").value(), "1");
}

// Remembers XDG_DATA_HOME before the test body runs and restores it in TearDown, which also runs
// after a failed assertion. A variable that was unset is unset again, not left empty.
class SaveDirectoryTest : public ::testing::Test {
protected:
    void TearDown() override {
        SaveStore::SetSaveDirectory({});
        if (_hadXdg) setenv("XDG_DATA_HOME", _xdg.c_str(), 1);
        else unsetenv("XDG_DATA_HOME");
    }
    bool _hadXdg = std::getenv("XDG_DATA_HOME") != nullptr;
    // Copied into a string because a later setenv may invalidate the pointer from getenv. It reads
    // _hadXdg, so it must be declared after it.
    std::string _xdg = _hadXdg ? std::getenv("XDG_DATA_HOME") : "";
};

TEST_F(SaveDirectoryTest, DefaultIsTheUsersDataFolder) {
    setenv("XDG_DATA_HOME", "/data/home", 1);
    EXPECT_EQ(SaveStore::DefaultDirectory(), std::filesystem::path("/data/home/CargoShop"));
    // A relative value is not a valid XDG folder and is ignored.
    setenv("XDG_DATA_HOME", "relative/dir", 1);
    // The next line builds a path from HOME, which must not be null.
    ASSERT_NE(std::getenv("HOME"), nullptr);
    EXPECT_EQ(SaveStore::DefaultDirectory(), std::filesystem::path(std::getenv("HOME")) / ".local/share/CargoShop");
}

TEST_F(SaveDirectoryTest, SetSaveDirectoryMovesTheSharedStore) {
    TempFolder first, second;
    SaveStore::SetSaveDirectory(first.path());
    EXPECT_EQ(SaveStore::Get().file(), first.path() / "save.sqlite3");
    SaveStore::Get().Save("Money", "5");
    SaveStore::SetSaveDirectory(second.path());
    // Get is called afresh after each change of directory, as a reference held from before could
    // name the earlier store.
    EXPECT_EQ(SaveStore::Get().file(), second.path() / "save.sqlite3");
    EXPECT_FALSE(SaveStore::Get().Exists("Money"));
    SaveStore::SetSaveDirectory(first.path());
    // The record comes back from the first folder's file, so switching away neither lost it nor
    // carried it along.
    EXPECT_EQ(SaveStore::Get().Load("Money").value(), "5");
}
