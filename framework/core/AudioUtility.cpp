#include "framework/core/AudioUtility.h"

// The audio manager is its own module; a build without it is a silent game.
#if __has_include("engine/audio/AudioManager.h")
#include "engine/audio/AudioManager.h"
#define CARGOSHOP_HAS_AUDIO 1
#else
#define CARGOSHOP_HAS_AUDIO 0
#endif

namespace Utilities {

#if CARGOSHOP_HAS_AUDIO

namespace {
engine::AudioManager* ManagerFor(const std::string& soundName) {
    return soundName.empty() ? nullptr : engine::AudioManager::Instance();
}
}  // namespace

void AudioUtility::PlaySound(const std::string& soundName, bool fadeToVolume, float toVolume, float fadeTime,
                             std::function<void()> onFadeComplete) {
    engine::AudioManager* audio = ManagerFor(soundName);
    if (!audio) return;
    audio->Play(soundName);
    if (fadeToVolume) audio->FadeGroup(soundName, toVolume, fadeTime, std::move(onFadeComplete));
}

void AudioUtility::StopSound(const std::string& soundName) {
    if (engine::AudioManager* audio = ManagerFor(soundName)) audio->Stop(soundName);
}

void AudioUtility::ChangePitch(const std::string& soundName, float pitch) {
    engine::SoundGroup* group = GetGroupInfo(soundName);
    if (!group || group->bus.empty()) return;
    engine::AudioManager::Instance()->SetBusPitch(group->bus, pitch);
}

engine::SoundGroup* AudioUtility::GetGroupInfo(const std::string& soundName) {
    engine::AudioManager* audio = ManagerFor(soundName);
    return audio ? audio->GetGroup(soundName) : nullptr;
}

#else

void AudioUtility::PlaySound(const std::string&, bool, float, float, std::function<void()>) {}
void AudioUtility::StopSound(const std::string&) {}
void AudioUtility::ChangePitch(const std::string&, float) {}
engine::SoundGroup* AudioUtility::GetGroupInfo(const std::string&) { return nullptr; }

#endif

}  // namespace Utilities
