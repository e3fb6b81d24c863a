#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/TypeRegistry.h"

// The goal counter: marks loose cargo that enters it delivered, counts it,
// and reports the count to the shop two seconds after a won level.
class MoneyProgressCounter : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<MoneyProgressCounter>& t);

    int count() const { return _count; }
    void AddProductCount();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void OnReady();
    void OnCompleted();

    int _pricePerCargo = 0;
    engine::Ref<engine::Transform> _cargoParent;
    int _count = 0;
    bool _readyAdded = false;
};
