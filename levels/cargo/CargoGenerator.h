#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/TypeRegistry.h"

class CargoManager;

// Spawns the level's pile of cargo inside a box when the level is ready.
class CargoGenerator : public engine::Behaviour {
public:
    engine::Vector3 boundScale{1.0f};
    engine::Ref<engine::Transform> boundaries;  // surrounds the box while the pile settles
    engine::Color gizmoColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};

    static void Describe(engine::TypeInfo<CargoGenerator>& t);

    void Generate();
    void DisableBoundaries();
    int itemCount() const { return _itemCount; }

protected:
    void OnEnable() override;

private:
    engine::Ref<engine::GameObject> _currentPrefab;
    int _itemCount = 0;
    engine::Ref<engine::GameObject> _prefab;
    engine::Vector3 _origin{0.0f}, _spawnPoint{0.0f}, _offset{0.0f};
    float _scaleMultiplier = 1.0f;
    engine::Ref<CargoManager> _cargoManager;
    bool _subscribed = false;
};
