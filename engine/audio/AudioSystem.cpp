/*
 * Passes the unscaled frame time to the audio manager, doing nothing when none is running.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/Time.h"

namespace engine {

void AudioSystem::OnUpdate() {
    if (AudioManager* audio = AudioManager::Find()) audio->Update(Time::unscaledDeltaTime());
}

}  // namespace engine
