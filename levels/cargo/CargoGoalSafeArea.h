#pragma once
#include "engine/core/Behaviour.h"
#include "engine/render/Outline.h"
#include "engine/render/Renderer.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/TweenHandle.h"

#include <vector>

// The outlined safe zone of a level: its outline pulses from the start until
// the level ends, then it is gone. It counts nothing.
class CargoGoalSafeArea : public engine::Behaviour {
public:
    float minOutline = 1.0f;
    float outlineFadeDuration = 1.0f;

    static void Describe(engine::TypeInfo<CargoGoalSafeArea>& t);

    void EnableRenderers(bool enabled);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLevelEnded();

    std::vector<engine::Ref<engine::Renderer>> _renderers;
    engine::Ref<engine::Outline> _outline;
    float _originalOutlineWidth = 0.0f;
    engine::TweenHandle _pulse;
};
