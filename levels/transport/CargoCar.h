#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/FieldTraits.h"
#include "engine/tween/Ease.h"

#include <string>
#include <vector>

namespace Characters {
class CharacterPassenger;
}

// A door of a car, swung open for its passenger.
struct CarDoor {
    engine::Ref<engine::Transform> door;
    float openDuration = 1.0f;
    engine::Vector3 openRotation{0.0f, 60.0f, 0.0f};

    static void Describe(engine::TypeInfo<CarDoor>& t);

    void Init();
    void Open();
    void Close();

private:
    engine::Vector3 _closeRotation{0.0f};
};

// A car to be set down on the platform: released where no ground lies under
// it, it breaks at its next impact and the level is lost; delivered, its
// passenger boards and it drives off.
class CargoCar : public engine::Behaviour {
public:
    bool disableOnStop = true;
    float speed = 30.0f;
    bool useTarget = false;
    engine::Ref<engine::Transform> moveTarget;
    float moveDistance = 30.0f;
    float moveDelay = 0.0f;
    engine::Ease ease = engine::Ease::InSine;
    float wheelSpeedMultiplier = 10.0f;
    std::vector<engine::Ref<engine::Transform>> wheels;
    std::vector<CarDoor> doors;
    engine::Ref<engine::GameObject> broken;
    float passengerMoveDelay = 1.0f;
    engine::Ref<engine::Transform> passengerTarget;
    engine::Ref<Characters::CharacterPassenger> passenger;
    engine::LayerMask groundLayer;
    float range = 5.0f;
    std::string moveSound;
    std::string breakSound;

    static void Describe(engine::TypeInfo<CargoCar>& t);

    bool WillBreak() const { return _willBreak; }
    bool isBroken() const { return _isBroken; }
    bool isDriving() const { return _isDriving; }

    void SetPassenger(Characters::CharacterPassenger* p);
    void Break();
    void Go();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void OnPassengerArrived();
    engine::Routine Board();
    void DriveOff();
    void Stop();

    engine::Ref<engine::Rigidbody> _rigidbody;
    bool _willBreak = false;
    bool _isBroken = false;
    bool _isDriving = false;
};
