#pragma once
#include "engine/core/Behaviour.h"
#include "engine/physics/Collider.h"
#include "engine/scene/TypeRegistry.h"

class Cargo;

// A floor or out-of-bounds volume. Cargo reaching it during the grace time
// after the level starts counts as delivered; after that it is wasted.
class CargoWasteCollider : public engine::Behaviour {
public:
    float _delay = 5.0f;  // designer-set grace time, seconds

    static void Describe(engine::TypeInfo<CargoWasteCollider>& t);

    void DelayedReady() { _isReady = true; }
    void OnHit(Cargo* cargo);
    bool isReady() const { return _isReady; }

protected:
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    bool _isTrigger = false;
    bool _isReady = false;
    engine::Ref<engine::Collider> _collider;
};
