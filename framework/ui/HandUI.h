#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/scene/TypeRegistry.h"

namespace Brackwell::Utilities::Tween {
class TweenGroup;
}

namespace Brackwell::UI {

// A pointer that follows the finger while it touches the screen: group A of
// the object's TweenGroup shows it, group B hides it.
class HandUI : public engine::Behaviour {
public:
    bool disableOnBuild = false;  // only ever shown inside the editor
    engine::Ref<engine::Transform> pointer;
    engine::Vector3 offset{0.0f, 10.0f, 0.0f};

    static void Describe(engine::TypeInfo<HandUI>& type);

    void Show(engine::Vector3 inputPos);
    void SetPosition(engine::Vector3 inputPos);
    void Hide();
    bool isEnabled() const { return _enabled; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool _enabled = true;
    engine::Ref<Utilities::Tween::TweenGroup> _tweenGroup;
};

}  // namespace Brackwell::UI
