// A settings asset by content path, as a reference field loads it.
#include "engine/core/World.h"
#include "engine/scene/Resources.h"
#include "fuzz/FuzzContent.h"
#include "fuzz/FuzzTarget.h"

FUZZ_TARGET(settings_asset) {
    const fuzz::FuzzContent& content = fuzz::Content();
    content.Write("Settings/Fuzz.json", fuzz::Text(data, size));
    engine::Resources::SetContentRoot(content.root().string());
    engine::World world;
    engine::Resources::LoadAsset("Settings/Fuzz", true);
    return 0;
}
