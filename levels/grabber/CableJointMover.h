#pragma once
#include "engine/core/Behaviour.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SpringJoint.h"
#include "engine/scene/TypeRegistry.h"
#include "framework/core/DeveloperSettings.h"
#include "levels/grabber/Stopper.h"

namespace Grabber {

// The older mover: placed on the anchor itself, with absolute limits.
class CableJointMover : public engine::Behaviour {
public:
    engine::Ref<Brackwell::Settings::DeveloperSettings> developerSettings;
    engine::Vector2 positionLimitX{0.0f};  // min, max world x
    engine::Vector2 positionLimitY{0.0f};  // min, max world y
    float colliderSizeOnOpen = 0.0f;

    static void Describe(engine::TypeInfo<CableJointMover>& t);

    engine::Vector2 PositionLimitX() const { return positionLimitX; }
    void SetPositionLimitX(engine::Vector2 v) { positionLimitX = v; }
    engine::Vector2 PositionLimitY() const { return positionLimitY; }
    void SetPositionLimitY(engine::Vector2 v) { positionLimitY = v; }

    void MoveJoint(engine::Vector3 amount);
    void OnButtonPress(bool isOpen);
    void UpdateStoppers(Stopper stopper, int value);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float _grabberSpeed = 0.0f;
    int _stopLeft = 0, _stopRight = 0, _stopBottom = 0;
    engine::Vector3 _position{0.0f};
    engine::Ref<engine::SpringJoint> _springJoint;
    engine::Ref<engine::CapsuleCollider> _capsuleCollider;
    float _colliderSizeOnClose = 0.0f;
};

}  // namespace Grabber
