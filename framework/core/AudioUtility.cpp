/*
 * Passes sound requests to the engine's audio manager, which is looked up again on each call and
 * not kept. ManagerFor gives null for an empty name or a missing manager, and every operation
 * takes that as its cue to do nothing.
 */
#include "framework/core/AudioUtility.h"

#include "engine/audio/AudioManager.h"

namespace Utilities {

namespace {
engine::AudioManager* ManagerFor(const std::string& soundName) {
    return soundName.empty() ? nullptr : engine::AudioManager::Find();
}
}  // namespace

void AudioUtility::PlaySound(const std::string& soundName, bool fadeToVolume, float toVolume, float fadeTime,
                             std::function<void()> onFadeComplete) {
    engine::AudioManager* audio = ManagerFor(soundName);
    if (!audio) return;
    audio->Play(soundName);
    // The callback travels with the fade only: without fadeToVolume, or without a manager, it is
    // not called.
    if (fadeToVolume) audio->FadeGroup(soundName, toVolume, fadeTime, std::move(onFadeComplete));
}

void AudioUtility::StopSound(const std::string& soundName) {
    if (engine::AudioManager* audio = ManagerFor(soundName)) audio->Stop(soundName);
}

void AudioUtility::ChangePitch(const std::string& soundName, float pitch) {
    engine::SoundGroup* group = GetGroupInfo(soundName);
    if (!group || group->bus.empty()) return;
    // Pitch belongs to the bus, so other groups on the same bus change too. A group was found, so
    // Find has just returned a manager.
    engine::AudioManager::Find()->SetBusPitch(group->bus, pitch);
}

engine::SoundGroup* AudioUtility::GetGroupInfo(const std::string& soundName) {
    engine::AudioManager* audio = ManagerFor(soundName);
    return audio ? audio->GetGroup(soundName) : nullptr;
}

}  // namespace Utilities
