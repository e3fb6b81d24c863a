#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class Image;
}
namespace Brackwell::Utilities::Tween {
class TweenGroup;
}

// An onboarding arrow, shown by group A and hidden by group B of the tween
// group on its object. Showing it announces where it points, so the click
// blocker can leave that spot open.
class HintPointerUI : public engine::Behaviour {
public:
    engine::Ref<engine::Image> arrowImage;  // designer-set
    engine::Vector3 blockerOffset{0.0f, 0.0f, 0.0f};

    void Show();
    void Hide();
    bool IsShown() const { return _isShown; }

    static void Describe(engine::TypeInfo<HintPointerUI>& type);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;

private:
    engine::Ref<Brackwell::Utilities::Tween::TweenGroup> _tween;
    bool _isShown = false;
    engine::Vector3 _origArrowPosition{0.0f, 0.0f, 0.0f};
    // Its owner may show the pointer in the frame it is first activated,
    // before the first frame has taken the arrow's resting place.
    bool _hasOrigArrowPosition = false;
};
