#pragma once
#include "engine/save/SaveStore.h"
#include "tests/support/TempFolder.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace data_tests {

// Points the game's save store at a fresh folder for the length of a test.
class SaveFolderTest : public ::testing::Test {
protected:
    SaveFolderTest() { engine::SaveStore::SetSaveDirectory(folder.path()); }
    ~SaveFolderTest() override { engine::SaveStore::SetSaveDirectory({}); }

    // A new run of the game: the store is closed and opened again on next use.
    void Restart() { engine::SaveStore::CloseShared(); }
    std::filesystem::path SaveFile() const { return folder / engine::SaveStore::kFileName; }

    testing_support::TempFolder folder;
    testing_support::LogCapture log;
};

}  // namespace data_tests
