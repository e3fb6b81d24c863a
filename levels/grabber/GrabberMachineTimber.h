#pragma once
#include "engine/scene/FieldTraits.h"
#include "engine/tween/Ease.h"
#include "levels/grabber/GrabberMachine.h"
#include "levels/grabber/GravityField.h"

#include <vector>

namespace Grabber::Derived {

// A claw for timber: the more load lies under it, the less its clamps close,
// and the wider its gravity field reaches.
class GrabberMachineTimber : public GrabberMachine {
public:
    engine::Ref<engine::Transform> grabberTransform;
    engine::Vector3 center{0.0f, -5.41f, 0.0f};
    float maxRadius = 10.0f;
    engine::LayerMask cargoLayer;
    engine::Ref<engine::GameObject> leftClamp;
    engine::Ref<engine::GameObject> rightClamp;
    float minCloseAngle = -50.0f;
    float maxCloseAngle = 70.0f;
    float openAngle = 65.0f;
    bool overrideGravityFieldRadius = true;
    engine::Ref<GravityField> gravityField;
    float minGravityFieldRadius = 2.0f;
    float maxGravityFieldRadius = 4.0f;
    float duration = 0.8f;
    float delay = 0.0f;
    engine::Ease ease = engine::Ease::Linear;

    static void Describe(engine::TypeInfo<GrabberMachineTimber>& t);

    void Open() override;
    void Close() override;
    void AnimateClamps(float angle);
    // The load under the claw: half the height of every cargo collider in reach.
    float GetRadius();
    // The load over `maxRadius`, 0..1.
    float GetMultiplier();

private:
    float _totalGrabRadius = 0.0f;
    std::vector<engine::Ref<engine::Collider>> _colliders;
};

}  // namespace Grabber::Derived
