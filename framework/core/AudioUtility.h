#pragma once
#include <functional>
#include <string>

namespace engine {
struct SoundGroup;
}

namespace Utilities {

// The one way the game plays, fades and stops sounds. Sounds are addressed by
// the name of a sound group of the audio manager (designer data carried in
// string fields). Every operation does nothing when there is no audio manager
// or the name is empty.
class AudioUtility {
public:
    AudioUtility() = delete;

    // Plays the group once at full volume. With `fadeToVolume` it then fades
    // the group's volume to `toVolume` over `fadeTime` seconds, leaving it
    // there, and calls `onFadeComplete` when the fade is done.
    static void PlaySound(const std::string& soundName, bool fadeToVolume = false, float toVolume = 1.0f,
                          float fadeTime = 0.3f, std::function<void()> onFadeComplete = {});
    // Stops every playing sound of the group.
    static void StopSound(const std::string& soundName);
    // Sets the pitch of the bus the group belongs to.
    static void ChangePitch(const std::string& soundName, float pitch);
    // The audio manager's group of that name, or null.
    static engine::SoundGroup* GetGroupInfo(const std::string& soundName);
};

}  // namespace Utilities
