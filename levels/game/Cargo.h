#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/PersistentEvent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/TypeRegistry.h"

#include <string>

// A movable cargo item. Its first outcome (delivered or wasted) is final and
// is announced on the cargo channel.
class Cargo : public engine::Behaviour {
public:
    std::string cargoID;  // "ID_" and the name of the item's template
    engine::PersistentEvent OnSucceededEvent;
    engine::PersistentEvent OnWastedEvent;

    static void Describe(engine::TypeInfo<Cargo>& t);

    const std::string& CargoID() const { return cargoID; }
    bool HasSucceeded() const { return _hasSucceeded; }
    bool IsWasted() const { return _isWasted; }
    engine::Rigidbody* Rigidbody() const { return _rigidbody.get(); }

    void OnSucceeded(int value);
    void OnWasted(bool scaleDownToDisable);
    // Holds the item still (kinematic, no gravity, no velocity) or releases
    // it, and re-parents it keeping its world pose.
    void SetKinematic(bool isKinematic, engine::Transform* parent);
    // Shrinks the item to nothing, then deactivates it.
    void ScaleDownToDisable();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    bool _hasSucceeded = false;
    bool _isWasted = false;
    engine::Ref<engine::Rigidbody> _rigidbody;
};
