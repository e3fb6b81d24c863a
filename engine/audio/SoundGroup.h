#pragma once
#include <string>
#include <vector>

namespace engine {

// A mixing bus: groups on it share its volume and pitch.
struct SoundBus {
    std::string name;
    float volume = 1.0f;
    float pitch = 1.0f;
};

// A named set of clips the game plays by name. Each play picks one clip at
// random and varies pitch and volume by up to the random amounts.
struct SoundGroup {
    std::string name;
    std::vector<std::string> clips;  // paths under content/
    float volume = 1.0f;             // designer volume
    float pitch = 1.0f;
    float randomPitch = 0.0f;        // +- this much pitch per play
    float randomVolume = 0.0f;       // up to this much quieter per play
    int voiceLimit = 4;              // voices at once; a new play takes the oldest one's place
    std::string bus;                 // empty: no bus

    // Run time: the volume fades move (starts at 1, never reset by a play).
    float fadeVolume = 1.0f;
};

// Music clips played one after another, looping back to the first.
struct Playlist {
    std::string name;
    std::vector<std::string> clips;
    float volume = 1.0f;
};

}  // namespace engine
