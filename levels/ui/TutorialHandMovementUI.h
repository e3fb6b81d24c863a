#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/Ease.h"

namespace UI {

// A hint hand that loops along a smooth path through the children of
// `waypointsParent`, in child order, for as long as it lives.
class TutorialHandMovementUI : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> waypointsParent;
    float duration = 1.0f;
    float delay = 0.0f;
    engine::Ease ease = engine::Ease::Linear;

    static void Describe(engine::TypeInfo<TutorialHandMovementUI>& t);

protected:
    void Start() override;
    void OnDestroy() override;
};

}  // namespace UI
