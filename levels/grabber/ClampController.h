#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/Ease.h"
#include "levels/grabber/ClampAnimation.h"
#include "levels/grabber/GravityField.h"

namespace Grabber {

// What the two older standalone controllers share: a pair of clamps swung on
// the presses others raise (a press that repeats the state is ignored; they
// start closed), the swing timings, and the gravity field among the children
// that holds what the head carries.
class ClampController : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> leftClamp;
    engine::Ref<engine::GameObject> rightClamp;
    float openDuration = 0.8f, openDelay = 0.0f;
    engine::Ease openEase = engine::Ease::Linear;
    float closeDuration = 0.8f, closeDelay = 0.0f;
    engine::Ease closeEase = engine::Ease::Linear;

    static void Describe(engine::TypeInfo<ClampController>& t);

    void OpenClamp(bool open);
    bool IsEmpty() const { return !_gravityField || _gravityField->ObjectList().empty(); }

protected:
    ClampController() = default;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The left clamp's rotation for opening or closing now.
    virtual engine::Vector3 ClampRotation(bool open) = 0;

private:
    bool _isOpen = false;
    engine::Ref<GravityField> _gravityField;
};

}  // namespace Grabber
