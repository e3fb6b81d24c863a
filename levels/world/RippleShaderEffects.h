#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class MeshRenderer;
}

namespace Effects {

// The water shader's ripple: two amplitudes that start at a ripple's
// strength and decay to calm; a large ripple holds small ones off for a while.
class RippleShaderEffects : public engine::Behaviour {
public:
    float bowlDiameter = 20.0f;
    engine::Ref<engine::MeshRenderer> waterMesh;
    float rippleAmplitudeSmall = 0.02f;
    float rippleDurationSmall = 4.0f;
    float rippleAmplitudeLarge = 0.03f;
    float rippleDurationLarge = 7.0f;
    engine::Ease rippleEase = engine::Ease::Unset;

    static void Describe(engine::TypeInfo<RippleShaderEffects>& t);

    bool isLargeRipplePlaying() const { return _isLargeRipplePlaying; }
    float amplitude() const { return _amplitude; }

    void SmallRipple(engine::Vector3 position);
    void LargeRipple();
    void StopRippleShader(float amplitude, float duration);
    void SetRippleAmplitude(float amplitude);

protected:
    void Start() override;

private:
    engine::Ref<engine::Material> _material;
    engine::TweenHandle _tween;
    bool _isLargeRipplePlaying = false;
    float _amplitude = 0.0f;
};

}  // namespace Effects
