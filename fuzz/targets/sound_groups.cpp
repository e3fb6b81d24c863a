// The sound groups, buses and playlists, with no sound device.
#include "engine/audio/AudioManager.h"
#include "fuzz/FuzzTarget.h"

FUZZ_TARGET(sound_groups) {
    engine::AudioOptions options;
    options.useDevice = false;
    engine::AudioManager& audio = engine::AudioManager::Start(options);
    audio.LoadGroups(std::string(fuzz::Text(data, size)), "fuzz.json");
    engine::AudioManager::Shutdown();
    return 0;
}
