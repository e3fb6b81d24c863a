// remote_config.json in the save folder, as the publisher stand-in reads it.
#include "engine/core/World.h"
#include "engine/save/SaveStore.h"
#include "engine/services/LocalPublisherSdk.h"
#include "fuzz/FuzzContent.h"
#include "fuzz/FuzzTarget.h"

#include <filesystem>

// Stores the input as the remote config file, then asks for one integer with 0 as the fallback.
FUZZ_TARGET(remote_values) {
    const fuzz::FuzzContent& content = fuzz::Content();
    std::filesystem::create_directories(content.root() / "remote");
    content.Write(std::string("remote/") + engine::LocalPublisherSdk::kRemoteConfigFile, fuzz::Text(data, size));
    // Must name the folder just written to, and be set before the lookup, or the input would not
    // be read.
    engine::SaveStore::SetSaveDirectory(content.root() / "remote");
    engine::World world;
    engine::LocalPublisherSdk sdk;
    sdk.GetRemoteConfigInt("ControlsGrabber", 0);
    return 0;
}
