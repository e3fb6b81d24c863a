#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "framework/tween/TweenGroup.h"

namespace UI {

// The short-lived "$" amount that rises over a delivery or a VIP reward:
// shown with tween group A, hidden with group B after `counterTimer`, and
// gone after `destroyTimer`.
class ScorePopup : public engine::Behaviour {
public:
    // Designer-set, seconds from the show.
    float counterTimer = 1.5f;
    float destroyTimer = 5.0f;

    void Show(int value);

    bool IsShown() const { return _isShown; }

    static void Describe(engine::TypeInfo<ScorePopup>& type);

protected:
    void Awake() override;
    void Update() override;

private:
    void Hide();

    float _timer = 0.0f;
    int _currentValue = 0;
    engine::Ref<Brackwell::Utilities::Tween::TweenGroup> _tweenGroup;
    engine::Ref<engine::Text> _tmp;
    engine::Ref<engine::ParticleSystem> _effects;
    bool _isShown = false;
};

}  // namespace UI
