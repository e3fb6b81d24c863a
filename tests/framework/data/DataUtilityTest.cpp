/*
 * Checks that records survive a trip to the save file and back, and that damaged, foreign or
 * unsuitable data costs as little as possible. The tests work at three levels: through DataUtility
 * as the game does, through SaveStore to plant raw text under a key, and through SQLite directly
 * to see what is in the file or to hold its lock. Restart() reopens the store between writing and
 * reading, so that a value has to come from disk. The damage tests differ in what is lost: one
 * field, one record or the whole file.
 */
#include "framework/data/DataKey.h"
#include "framework/data/DataUtility.h"
#include "tests/framework/data/SaveFolderFixture.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>

using namespace Brackwell::Manager::Data;
using namespace Brackwell::Manager::Data::Types;
using Brackwell::Utilities::Data::DataUtility;
using engine::LogLevel;

namespace {

// Reads a record's text through a separate read-only connection, so the result is what the file
// holds and does not depend on the code under test. A key without a row gives an empty string.
std::string StoredText(const std::filesystem::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM records WHERE key = ?1", -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    // The text pointer belongs to the statement and becomes invalid when that is finalized, so it
    // is copied into a string first.
    std::string out = sqlite3_step(stmt) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)) : "";
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return out;
}

class DataUtilityTest : public data_tests::SaveFolderTest {
protected:
    // Needs a default that differs from the value. If the two were equal, a load that failed and
    // fell back to the default would look like a successful round trip.
    template <class T>
    void ExpectRoundTrip(const char* key, const T& value, const T& otherDefault) {
        SCOPED_TRACE(key);
        EXPECT_EQ(DataUtility::Load(key, otherDefault), otherDefault) << "absent key gives the default";
        ASSERT_TRUE(DataUtility::Save(key, value));
        // Reopening the store makes the next load read what was written to disk.
        Restart();
        EXPECT_EQ(DataUtility::Load(key, otherDefault), value);
    }
};

}  // namespace

TEST_F(DataUtilityTest, EveryRecordRoundTripsAndAbsentKeysGiveTheDefault) {
    ExpectRoundTrip(DataKey::PROGRESS, ProgressionData(7, 3, 2, 0), ProgressionData(1, 0, 0, 0));
    ExpectRoundTrip(DataKey::MONEY, MoneyData(123456, 0), MoneyData(7, 0));
    ExpectRoundTrip("Shop_ice", ShopMachineData(2, 5, 37), ShopMachineData(0, 0, 100));
    ExpectRoundTrip(DataKey::SHOP_VIP, ShopCustomerVIPData(4), ShopCustomerVIPData(0));
    ExpectRoundTrip(DataKey::UPGRADES, ShopUpgradesData(2, 1, 0.1f, 37.5f, {0, 3}),
                    ShopUpgradesData(0, 0, 0.0f, 0.0f, {0, 1, 2, 3}));
    // The floats lie near the ends of the range, 3.4e38 being just below the largest float of
    // about 3.4028e38. The empty list checks that a list with no items is stored and read as such.
    ExpectRoundTrip("Upgrades_extremes", ShopUpgradesData(0, 0, 1e-7f, 3.4e38f, {}), ShopUpgradesData());
    // The two flags use opposite values and defaults, so neither a stored true nor a stored false
    // can be confused with a fallback.
    ExpectRoundTrip(DataKey::SHOP_ONBOARDING_INTRO, true, false);
    ExpectRoundTrip(DataKey::SHOP_ONBOARDING_REFILL, false, true);
}

TEST_F(DataUtilityTest, LogsEverySaveLoadAndDelete) {
    // Nothing is stored yet, but loading the default still writes the Loaded line. Of the three
    // deletes that follow, only the first finds a record; the other two give the two warnings.
    DataUtility::Load(DataKey::PROGRESS, ProgressionData(1, 0, 0, 0));
    DataUtility::Save(DataKey::PROGRESS, ProgressionData(2, 1, 1, 0));
    DataUtility::Delete(DataKey::PROGRESS);
    DataUtility::Delete(DataKey::PROGRESS);
    DataUtility::Delete("NeverSaved");
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                               "Loaded file with key 'Progress'",
                               "Saved file with key 'Progress'",
                               "Deleted file with key 'Progress'",
                               "Data with key 'Progress' does not exists.",
                               "Data with key 'NeverSaved' does not exists.",
                           }));
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_FALSE(DataUtility::Exists(DataKey::PROGRESS));
}

TEST_F(DataUtilityTest, DeleteOfAMissingKeyChangesNothing) {
    DataUtility::Save(DataKey::MONEY, MoneyData(5, 0));
    DataUtility::Delete("Shop_missing");
    EXPECT_EQ(DataUtility::Load(DataKey::MONEY, MoneyData()), MoneyData(5, 0));
}

// Compares the exact text, so a renamed field, a changed field order or another number format
// fails here even if loading still works. A whole float keeps its decimal part, 25.0, and 0.1f is
// written in its short form and not with the extra digits of its binary value.
TEST_F(DataUtilityTest, RecordsAreStoredAsReadableJsonUnderTheirFieldNames) {
    DataUtility::Save(DataKey::PROGRESS, ProgressionData(3, 1, 2, 0));
    DataUtility::Save(DataKey::SHOP_VIP, ShopCustomerVIPData(1));
    DataUtility::Save(DataKey::UPGRADES, ShopUpgradesData(1, 0, 25.0f, 0.1f, {1, 2}));
    DataUtility::Save(DataKey::SHOP_ONBOARDING_UPGRADE, true);
    EXPECT_EQ(StoredText(SaveFile(), "Progress"),
              R"({"_levelCount":3,"_levelSceneIndex":1,"_winStreak":2,"_failStreak":0})");
    EXPECT_EQ(StoredText(SaveFile(), "Shop_VIP"), R"({"jobIndex":1})");
    EXPECT_EQ(StoredText(SaveFile(), "Upgrades"),
              R"({"_additionalCustomer":1,"_additionalWorker":0,"_machineUpgrade":25.0,"_workerSpeedUpgrade":0.1,)"
              R"("_activeUpgradesIndexes":[1,2]})");
    EXPECT_EQ(StoredText(SaveFile(), "Shop_Onboarding_Upgrade"), "true");
}

// Records as earlier versions of the game stored them, byte for byte: they
// still load, and saving the loaded record writes the same text again.
TEST_F(DataUtilityTest, RecordsStoredByEarlierVersionsStillLoad) {
    struct Stored {
        const char* key;
        const char* text;
    };
    const Stored stored[] = {
        {"Progress", R"({"_levelCount":12,"_levelSceneIndex":4,"_winStreak":0,"_failStreak":3})"},
        {"Money", R"({"_moneyCount":2147483647,"_diamondCount":0})"},
        {"Shop_Gravel", R"({"_machineLevel":3,"_levelIndex":7,"_productCount":0})"},
        {"Shop_VIP", R"({"jobIndex":2})"},
        {"Upgrades", R"({"_additionalCustomer":2,"_additionalWorker":1,"_machineUpgrade":0.15,)"
                     R"("_workerSpeedUpgrade":12.5,"_activeUpgradesIndexes":[0,4,5]})"},
    };
    // The text goes in through the store and not through DataUtility, which would write its own
    // form of the record.
    for (const Stored& s : stored) ASSERT_TRUE(engine::SaveStore::Get().Save(s.key, s.text));
    Restart();
    EXPECT_EQ(DataUtility::Load("Progress", ProgressionData()), ProgressionData(12, 4, 0, 3));
    EXPECT_EQ(DataUtility::Load("Money", MoneyData()), MoneyData(2147483647, 0));
    EXPECT_EQ(DataUtility::Load("Shop_Gravel", ShopMachineData()), ShopMachineData(3, 7, 0));
    EXPECT_EQ(DataUtility::Load("Shop_VIP", ShopCustomerVIPData()), ShopCustomerVIPData(2));
    EXPECT_EQ(DataUtility::Load("Upgrades", ShopUpgradesData()), ShopUpgradesData(2, 1, 0.15f, 12.5f, {0, 4, 5}));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);

    // Loading and saving again must not change a single character. For example, 0.15 has to come
    // back as 0.15, although a float can only hold a value close to it.
    DataUtility::Save("Progress", DataUtility::Load("Progress", ProgressionData()));
    DataUtility::Save("Money", DataUtility::Load("Money", MoneyData()));
    DataUtility::Save("Shop_Gravel", DataUtility::Load("Shop_Gravel", ShopMachineData()));
    DataUtility::Save("Shop_VIP", DataUtility::Load("Shop_VIP", ShopCustomerVIPData()));
    DataUtility::Save("Upgrades", DataUtility::Load("Upgrades", ShopUpgradesData()));
    for (const Stored& s : stored) EXPECT_EQ(StoredText(SaveFile(), s.key), s.text) << s.key;
}

// A field the record does not know (a later version's) is left alone.
TEST_F(DataUtilityTest, AnUnknownStoredFieldIsIgnored) {
    engine::SaveStore::Get().Save("Money", R"({"_moneyCount":40,"_diamondCount":0,"_gemCount":9})");
    EXPECT_EQ(DataUtility::Load("Money", MoneyData()), MoneyData(40, 0));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(DataUtilityTest, AFieldMissingFromTheStoredRecordTakesTheDefault) {
    engine::SaveStore::Get().Save("Shop_ice", R"({"_machineLevel":2,"_productCount":37})");
    // The stored text has no _levelIndex, so the 9 comes from the default passed in, while the
    // stored 2 and 37 replace the default's 0 and 100.
    EXPECT_EQ(DataUtility::Load("Shop_ice", ShopMachineData(0, 9, 100)), ShopMachineData(2, 9, 37));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

// A stored text that cannot be read as its record at all. Unlike a number that is merely out of
// range, it costs the whole record: the load returns the full default and the text is moved away
// from its key.
struct UnreadableRecord {
    const char* name;
    const char* key;
    const char* stored;
};

// GoogleTest finds this function through the parameter's type and prints the case name with a
// failure; without it the struct would be shown as raw bytes.
void PrintTo(const UnreadableRecord& r, std::ostream* os) { *os << r.name; }

class UnreadableRecordTest : public DataUtilityTest, public ::testing::WithParamInterface<UnreadableRecord> {};

TEST_P(UnreadableRecordTest, IsSetAsideWithAWarningAndTheDefaultIsUsed) {
    const UnreadableRecord& c = GetParam();
    ASSERT_TRUE(engine::SaveStore::Get().Save(c.key, c.stored));
    const ProgressionData fallback(1, 0, 0, 0);
    const ShopUpgradesData upgradesFallback(0, 0, 0.0f, 0.0f, {0, 1});
    // The type of the default decides how the stored text is parsed, so each key has to be loaded
    // with its own record type for the case to mean anything.
    if (std::string(c.key) == "Upgrades") EXPECT_EQ(DataUtility::Load(c.key, upgradesFallback), upgradesFallback);
    else if (std::string(c.key) == "Shop_Onboarding_Intro") EXPECT_FALSE(DataUtility::Load(c.key, false));
    else EXPECT_EQ(DataUtility::Load(c.key, fallback), fallback);

    ASSERT_EQ(log.Count(LogLevel::Warning), 1);
    std::string warning = log.Texts(LogLevel::Warning)[0];
    EXPECT_NE(warning.find(std::string("'") + c.key + "'"), std::string::npos) << warning;
    EXPECT_NE(warning.find(SaveFile().string()), std::string::npos) << warning;

    // The record is out of the way, kept, and the next save replaces nothing of it.
    EXPECT_FALSE(DataUtility::Exists(c.key));
    log.Clear();
    Restart();
    // By now the key is absent, so the load gives its default without parsing anything. That is
    // why the Upgrades cases can use the progress record here, and why no second warning appears.
    if (std::string(c.key) == "Shop_Onboarding_Intro") DataUtility::Load(c.key, false);
    else DataUtility::Load(c.key, fallback);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

// The cases cover a wrong type for an integer, a float, a list item and a flag, a fraction where a
// whole number belongs, and an array in place of an object.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableRecordTest,
    ::testing::Values(UnreadableRecord{"FieldOfWrongType", "Progress", R"({"_levelCount":"three"})"},
                      UnreadableRecord{"FractionForAnInteger", "Progress", R"({"_levelCount":2.5})"},
                      UnreadableRecord{"NullForAFloat", "Upgrades", R"({"_machineUpgrade":null})"},
                      UnreadableRecord{"NotAnObject", "Progress", "[1,0,0,0]"},
                      UnreadableRecord{"ListOfText", "Upgrades", R"({"_activeUpgradesIndexes":["a"]})"},
                      UnreadableRecord{"BoolAsNumber", "Shop_Onboarding_Intro", "1"}),
    [](const ::testing::TestParamInfo<UnreadableRecord>& info) { return std::string(info.param.name); });

// A number that does not fit its field costs that field only: the rest of the
// record is read, the field keeps its default, and a warning names the record,
// the file and the field.
struct OutOfRangeField {
    const char* name;
    const char* stored;  // under "Upgrades"
    const char* field;
};

void PrintTo(const OutOfRangeField& c, std::ostream* os) { *os << c.name; }

class OutOfRangeFieldTest : public DataUtilityTest, public ::testing::WithParamInterface<OutOfRangeField> {};

TEST_P(OutOfRangeFieldTest, KeepsTheDefaultOfThatFieldAndReadsTheRest) {
    const OutOfRangeField& c = GetParam();
    ASSERT_TRUE(engine::SaveStore::Get().Save(DataKey::UPGRADES, c.stored));
    // Every field of the default differs from what a bare record might hold by accident, and its
    // worker count of 2 differs from the stored 7. The expected result is therefore this default
    // with just that one number changed.
    const ShopUpgradesData fallback(1, 2, 0.5f, 0.25f, {0, 1});
    ShopUpgradesData loaded = DataUtility::Load(DataKey::UPGRADES, fallback);

    EXPECT_EQ(loaded.AdditionalWorker(), 7) << "the fields that fit are read";
    ShopUpgradesData expected = fallback;
    expected._additionalWorker = 7;
    EXPECT_EQ(loaded, expected);
    ASSERT_EQ(log.Count(LogLevel::Warning), 1);
    std::string warning = log.Texts(LogLevel::Warning)[0];
    EXPECT_NE(warning.find("'Upgrades'"), std::string::npos) << warning;
    EXPECT_NE(warning.find(SaveFile().string()), std::string::npos) << warning;
    EXPECT_NE(warning.find(std::string("at /") + c.field), std::string::npos) << warning;
    EXPECT_NE(warning.find("the default is kept"), std::string::npos) << warning;
    EXPECT_TRUE(DataUtility::Exists(DataKey::UPGRADES)) << "nothing else of the record is lost";
}

// Several values would turn into plausible numbers if they were simply cut to 32 bits:
// 18446744073709551615 would become -1 and 4294967296 would become 0. -2147483649 is one below the
// smallest int, and 1e39 fits a double but not a float. One bad list item rejects the whole list,
// so the valid 1 beside it is dropped too and the default list stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, OutOfRangeFieldTest,
    ::testing::Values(
        OutOfRangeField{"IntPastIntMax", R"({"_additionalCustomer":99999999999,"_additionalWorker":7})",
                        "_additionalCustomer"},
        OutOfRangeField{"IntBelowIntMin", R"({"_additionalCustomer":-2147483649,"_additionalWorker":7})",
                        "_additionalCustomer"},
        OutOfRangeField{"UnsignedSixtyFourBitMax",
                        R"({"_additionalCustomer":18446744073709551615,"_additionalWorker":7})", "_additionalCustomer"},
        OutOfRangeField{"WholeDoublePastIntMax", R"({"_additionalCustomer":1e300,"_additionalWorker":7})",
                        "_additionalCustomer"},
        OutOfRangeField{"FloatPastFloatMax", R"({"_machineUpgrade":1e39,"_additionalWorker":7})", "_machineUpgrade"},
        OutOfRangeField{"FloatBelowMinusFloatMax", R"({"_workerSpeedUpgrade":-1e39,"_additionalWorker":7})",
                        "_workerSpeedUpgrade"},
        OutOfRangeField{"ListItemPastIntMax", R"({"_activeUpgradesIndexes":[1,4294967296],"_additionalWorker":7})",
                        "_activeUpgradesIndexes"}),
    [](const ::testing::TestParamInfo<OutOfRangeField>& info) { return std::string(info.param.name); });

// JSON has no infinity or NaN, and a null in a float field makes the whole record unreadable on
// the next load. Saving therefore replaces them, infinity with the largest float and NaN with 0,
// and warns once for each. The stored text is then ordinary and loads without a warning.
TEST_F(DataUtilityTest, InfiniteAndNaNFloatsAreNeverWrittenAsNull) {
    const float inf = std::numeric_limits<float>::infinity();
    ASSERT_TRUE(DataUtility::Save(DataKey::UPGRADES, ShopUpgradesData(1, 2, inf, std::nanf(""), {3})));
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    std::string stored = StoredText(SaveFile(), "Upgrades");
    EXPECT_EQ(stored.find("null"), std::string::npos) << stored;

    Restart();
    log.Clear();
    ShopUpgradesData loaded = DataUtility::Load(DataKey::UPGRADES, ShopUpgradesData());
    EXPECT_EQ(loaded, ShopUpgradesData(1, 2, std::numeric_limits<float>::max(), 0.0f, {3}))
        << "the record reads back whole, the other fields with it";
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(DataUtilityTest, ADamagedSaveFileIsMovedAsideAndTheGameGoesOnFromDefaults) {
    DataUtility::Save(DataKey::PROGRESS, ProgressionData(9, 2, 0, 1));
    Restart();
    // The file is overwritten after the store was reopened and before anything is read, so the
    // load below is the first to meet the damage.
    testing_support::WriteBytes(SaveFile(), "overwritten by something else entirely");
    log.Clear();

    EXPECT_EQ(DataUtility::Load(DataKey::PROGRESS, ProgressionData(1, 0, 0, 0)), ProgressionData(1, 0, 0, 0));
    ASSERT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, SaveFile().string()));
    // A save right after the failed load must work, which needs a usable file in place of the
    // damaged one. The restart that follows checks that this record really reached it.
    EXPECT_TRUE(DataUtility::Save(DataKey::PROGRESS, ProgressionData(2, 0, 0, 0)));
    Restart();
    EXPECT_EQ(DataUtility::Load(DataKey::PROGRESS, ProgressionData()), ProgressionData(2, 0, 0, 0));

    int asideFiles = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        if (entry.path().filename().string().find(".unreadable-") != std::string::npos) ++asideFiles;
    // Exactly one file was set aside: the damaged one was kept, and the new file was not mistaken
    // for another damaged one after the restart.
    EXPECT_EQ(asideFiles, 1);
}

TEST_F(DataUtilityTest, ASaveThatDoesNotReachTheDiskIsNotReportedAsSaved) {
    // Stores a known amount first, so that the 1 on disk can later be told apart from the 2 whose
    // save fails.
    ASSERT_TRUE(DataUtility::Save(DataKey::MONEY, MoneyData(1, 0)));
    // Another process holds the write lock for longer than the store waits.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(SaveFile().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first write, so the save
    // below is certain to meet it.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    log.Clear();

    EXPECT_FALSE(DataUtility::Save(DataKey::MONEY, MoneyData(2, 0)));
    EXPECT_FALSE(log.Contains("Saved file with key 'Money'"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Money'"));

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The failed save left the old amount in place. With the lock released, the same save
    // succeeds, so the failure did not leave the store unusable.
    EXPECT_EQ(DataUtility::Load(DataKey::MONEY, MoneyData()), MoneyData(1, 0));
    EXPECT_TRUE(DataUtility::Save(DataKey::MONEY, MoneyData(2, 0)));
}
