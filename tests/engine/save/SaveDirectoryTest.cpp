#include "engine/save/SaveStore.h"

#include <gtest/gtest.h>

#include <cstdlib>

// The test runs ask for a store in memory through the environment, so no
// test writes into the player's own save folder.
TEST(SaveDirectory, TheEnvironmentCanKeepTheSharedStoreInMemory) {
    const char* before = std::getenv("CARGOSHOP_SAVE_DIR");
    std::string saved = before ? before : "";
    setenv("CARGOSHOP_SAVE_DIR", engine::SaveStore::kInMemory, 1);
    engine::SaveStore::SetSaveDirectory({});
    engine::SaveStore& store = engine::SaveStore::Get();
    EXPECT_FALSE(store.persistent());
    EXPECT_TRUE(store.Save("Progress", R"({"_levelCount": 2})"));
    EXPECT_TRUE(store.Exists("Progress"));
    engine::SaveStore::CloseShared();
    if (before) setenv("CARGOSHOP_SAVE_DIR", saved.c_str(), 1);
    else unsetenv("CARGOSHOP_SAVE_DIR");
}
