#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/FieldTraits.h"
#include "engine/tween/Ease.h"

namespace engine {
class BoxCollider;
}

// A gate over a container's mouth: counts what falls in and, past its
// capacity, shuts its lid and calls for the next container.
class CargoGoalBlocker : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> containerParent;
    engine::Ref<engine::Transform> model;
    float duration = 0.5f;
    float delay = 0.0f;
    engine::Ease ease = engine::Ease::OutQuad;

    static void Describe(engine::TypeInfo<CargoGoalBlocker>& t);

    int containerCapacity() const { return _containerCapacity; }
    int counter() const { return _counter; }
    bool isOpen() const;

    void Open();
    void Close();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void ScaleModel(engine::Vector3 scale);

    int _containerCapacity = 0;
    int _counter = 0;
    bool _hasCapacity = false;
    engine::Vector3 _modelOrigScale{1.0f};
    engine::Ref<engine::BoxCollider> _boxCollider;
};
