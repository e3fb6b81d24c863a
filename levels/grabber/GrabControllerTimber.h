#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/FieldTraits.h"
#include "engine/tween/Ease.h"
#include "levels/grabber/GravityField.h"

namespace Grabber {

// The older timber claw controller: like the timber head without the sounds,
// the automatic open or the gravity field radius.
class GrabControllerTimber : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> grabberTransform;
    engine::Vector3 center{0.0f, -5.41f, 0.0f};
    float maxRadius = 10.0f;
    engine::LayerMask cargoLayer;
    engine::Ref<engine::GameObject> leftClamp;
    engine::Ref<engine::GameObject> rightClamp;
    float closeAngleMin = 50.0f;
    float closeAngleMax = 78.0f;
    float openAngle = 65.0f;
    float openDuration = 0.8f, openDelay = 0.0f;
    engine::Ease openEase = engine::Ease::Linear;
    float closeDuration = 0.8f, closeDelay = 0.0f;
    engine::Ease closeEase = engine::Ease::Linear;

    static void Describe(engine::TypeInfo<GrabControllerTimber>& t);

    void OpenClamp(bool open);
    bool IsEmpty() const { return !_gravityField || _gravityField->ObjectList().empty(); }
    engine::Transform* GrabberTransform() const { return grabberTransform.get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float LoadFactor();

    bool _isOpen = false;
    float _totalGrabRadius = 0.0f;
    engine::Ref<GravityField> _gravityField;
};

}  // namespace Grabber
