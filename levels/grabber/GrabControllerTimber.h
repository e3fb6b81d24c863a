#pragma once
#include "levels/grabber/ClampController.h"

namespace Grabber {

// The older timber claw controller: like the timber head without the sounds,
// the automatic open or the gravity field radius. It closes tighter the more
// log it holds.
class GrabControllerTimber : public ClampController {
public:
    engine::Ref<engine::Transform> grabberTransform;
    engine::Vector3 center{0.0f, -5.41f, 0.0f};
    float maxRadius = 10.0f;
    engine::LayerMask cargoLayer;
    float closeAngleMin = 50.0f;
    float closeAngleMax = 78.0f;
    float openAngle = 65.0f;

    static void Describe(engine::TypeInfo<GrabControllerTimber>& t);

    engine::Transform* GrabberTransform() const { return grabberTransform.get(); }

protected:
    engine::Vector3 ClampRotation(bool open) override;

private:
    float LoadFactor();

    float _totalGrabRadius = 0.0f;
};

}  // namespace Grabber
