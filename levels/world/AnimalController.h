#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/TweenPathComponent.h"

namespace Animals {

class AnimalAnimationHandler;

// Walks the animal along its drawn path once, when the level's first cargo
// is delivered.
class AnimalController : public engine::Behaviour {
public:
    float speed = 12.0f;

    static void Describe(engine::TypeInfo<AnimalController>& t);

    bool hasMoved() const { return _moveOnce; }
    void StartMovement(int ignored);
    void StartMovementDebug() { StartMovement(0); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    engine::Ref<engine::TweenPathComponent> _path;
    engine::Ref<AnimalAnimationHandler> _animController;
    bool _moveOnce = false;
};

}  // namespace Animals
