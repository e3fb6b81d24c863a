#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/Ease.h"
#include "levels/grabber/GravityField.h"

namespace Grabber {

// The older bucket controller: swings the clamps on the presses others
// raise, ignoring a press that repeats its state. Starts closed.
class GrabController : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> leftClamp;
    engine::Ref<engine::GameObject> rightClamp;
    engine::Vector3 openRotation{0.0f, 0.0f, 35.0f};
    engine::Vector3 closeRotation{0.0f};
    float openDuration = 0.8f, openDelay = 0.0f;
    engine::Ease openEase = engine::Ease::Linear;
    float closeDuration = 0.8f, closeDelay = 0.0f;
    engine::Ease closeEase = engine::Ease::Linear;

    static void Describe(engine::TypeInfo<GrabController>& t);

    void OpenClamp(bool open);
    bool IsEmpty() const { return !_gravityField || _gravityField->ObjectList().empty(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _isOpen = false;
    engine::Ref<GravityField> _gravityField;
};

}  // namespace Grabber
