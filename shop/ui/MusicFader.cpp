/*
 * Fades the playlist's master volume in when enabled or when a load completes, and out when the
 * level-end main button is clicked. All fades aim at silence or at the volume noted in Awake.
 */
#include "shop/ui/MusicFader.h"

#include "engine/audio/AudioManager.h"
#include "engine/scene/FieldTraits.h"
#include "engine/tween/Tweens.h"
#include "framework/events/UIEvents.h"
#include "shop/managers/ShopContinuityManager.h"

using Brackwell::Events::UIEvents;
using Shop::Managers::ShopContinuityManager;

void MusicFader::Describe(engine::TypeInfo<MusicFader>& t) {
    t.Field("fadeInTime", &MusicFader::fadeInTime)
        .Field("fadeOutTime", &MusicFader::fadeOutTime)
        .Operation("FadeIn", &MusicFader::FadeIn)
        .Operation("FadeOut", &MusicFader::FadeOut);
}

// The volume is noted before OnEnable starts the first fade, which sets it to 0; read after that,
// the level to return to would be lost.
void MusicFader::Awake() {
    if (engine::AudioManager* audio = engine::AudioManager::Find())
        _originalMasterVolume = audio->playlistMasterVolume();
}

void MusicFader::OnEnable() {
    FadeIn();
    UIEvents::OnLevelEndMainButtonClicked.Add(this, &MusicFader::FadeOut);
    ShopContinuityManager::OnLoadCompleted.Add(this, &MusicFader::FadeIn);
}

void MusicFader::OnDisable() {
    UIEvents::OnLevelEndMainButtonClicked.Remove(this, &MusicFader::FadeOut);
    ShopContinuityManager::OnLoadCompleted.Remove(this, &MusicFader::FadeIn);
}

void MusicFader::FadeIn() { Fade(_originalMasterVolume, fadeInTime); }

void MusicFader::FadeOut() { Fade(0.0f, fadeOutTime); }

void MusicFader::Fade(float target, float time) {
    // No audio (a headless run without a sound manager): nothing to fade.
    if (!engine::AudioManager::Find()) return;
    // Each fade starts from the opposite end, wherever the volume stood. With an original volume
    // of 0.8, a fade in jumps to 0 and climbs to 0.8.
    engine::AudioManager::Find()->SetPlaylistMasterVolume(target == 0.0f ? _originalMasterVolume : 0.0f);
    // The manager is looked up on every step: it may be shut down mid-fade.
    engine::Tweens::To<float>(
        [] {
            engine::AudioManager* audio = engine::AudioManager::Find();
            return audio ? audio->playlistMasterVolume() : 0.0f;
        },
        [](const float& v) {
            if (engine::AudioManager* audio = engine::AudioManager::Find()) audio->SetPlaylistMasterVolume(v);
        },
        target, time)
        .SetOwner(*this);
}

ENGINE_COMPONENT(MusicFader)
