// The save file as found on disk at start: any bytes at all.
#include "engine/save/SaveStore.h"
#include "fuzz/FuzzContent.h"
#include "fuzz/FuzzTarget.h"

#include <filesystem>

FUZZ_TARGET(save_file) {
    const fuzz::FuzzContent& content = fuzz::Content();
    std::filesystem::path folder = content.root() / "save";
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder);
    content.Write("save/save.sqlite3", fuzz::Text(data, size));
    engine::SaveStore store(folder / "save.sqlite3");
    for (const std::string& key : store.Keys()) store.Load(key);
    store.Save("Progress", R"({"_levelCount":2})");
    return 0;
}
