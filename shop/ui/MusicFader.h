#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/TypeRegistry.h"

// Fades the music playlist's master volume in when enabled and after every
// load or unload over the shop, and out on the level-end screen's choice.
// It must stay outside the continuity units: it hears the choice while the
// level runs.
class MusicFader : public engine::Behaviour {
public:
    float fadeInTime = 1.0f;
    float fadeOutTime = 0.4f;

    void FadeIn();
    void FadeOut();
    // From silence up to `target`, or from the original volume down to 0.
    void Fade(float target, float time);

    float originalMasterVolume() const { return _originalMasterVolume; }

    static void Describe(engine::TypeInfo<MusicFader>& type);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float _originalMasterVolume = 0.0f;
};
