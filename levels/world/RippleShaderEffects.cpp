/*
 * Drives both amplitude properties of the water material with a single tween that falls from a
 * ripple's strength to zero. SmallRipple and LargeRipple both go through StopRippleShader, which
 * kills the running tween and starts the next, and each tween step writes through
 * SetRippleAmplitude. Start fetches the material and begins with calm water.
 */
#include "levels/world/RippleShaderEffects.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/FieldTraits.h"
#include "engine/tween/TweenEnums.h"
#include "engine/tween/Tweens.h"

namespace Effects {

void RippleShaderEffects::Describe(engine::TypeInfo<RippleShaderEffects>& t) {
    t.Base<engine::Behaviour>()
        .Field("bowlDiameter", &RippleShaderEffects::bowlDiameter)
        .Field("waterMesh", &RippleShaderEffects::waterMesh)
        .Field("rippleAmplitudeSmall", &RippleShaderEffects::rippleAmplitudeSmall)
        .Field("rippleDurationSmall", &RippleShaderEffects::rippleDurationSmall)
        .Field("rippleAmplitudeLarge", &RippleShaderEffects::rippleAmplitudeLarge)
        .Field("rippleDurationLarge", &RippleShaderEffects::rippleDurationLarge)
        .Field("rippleEase", &RippleShaderEffects::rippleEase);
}

void RippleShaderEffects::Start() {
    if (waterMesh) _material = waterMesh->material();
    SetRippleAmplitude(0.0f);
}

void RippleShaderEffects::SetRippleAmplitude(float amplitude) {
    // Stored before the material test, so amplitude() follows the tween even when there is no
    // material.
    _amplitude = amplitude;
    if (!_material) return;
    _material->SetFloat("_Amplitude1", amplitude);
    _material->SetFloat("_Amplitude2", amplitude);
}

void RippleShaderEffects::StopRippleShader(float amplitude, float duration) {
    _tween.Kill();
    // A new ripple replaces the running one and restarts from its own strength.
    engine::Ref<RippleShaderEffects> self(this);
    _tween = engine::Tweens::FromTo<float>(
        [self](float v) {
            if (self) self->SetRippleAmplitude(v);
        },
        amplitude, 0.0f, duration);
    // Unset leaves the tween with whatever ease it was created with.
    if (rippleEase != engine::Ease::Unset) _tween.SetEase(rippleEase);
}

void RippleShaderEffects::SmallRipple(engine::Vector3) {
    if (!_isLargeRipplePlaying) StopRippleShader(rippleAmplitudeSmall, rippleDurationSmall);
}

void RippleShaderEffects::LargeRipple() {
    _isLargeRipplePlaying = true;
    StopRippleShader(rippleAmplitudeLarge, rippleDurationLarge);
    engine::Ref<RippleShaderEffects> self(this);
    // Small ripples are held off for 70 percent of the large one's duration, 0.7 * 7 = 4.9 seconds
    // with the defaults. After that a small ripple may replace the rest of the decay.
    engine::Tweens::DelayedCall(
        0.7f * rippleDurationLarge,
        [self] {
            if (self) self->_isLargeRipplePlaying = false;
        },
        true);
}

}  // namespace Effects

ENGINE_COMPONENT(Effects::RippleShaderEffects)
