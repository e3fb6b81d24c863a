#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/TypeRegistry.h"
#include "levels/grabber/Stopper.h"

class GrabberMachineMover;

// A trigger volume at an edge of the play area: while a grabber collider is
// inside, the mover may not move towards this side.
class MovementLimiter : public engine::Behaviour {
public:
    Stopper stopper = Stopper::Left;

    static void Describe(engine::TypeInfo<MovementLimiter>& t);

protected:
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void Report(engine::Collider& other, int value);
    engine::Ref<GrabberMachineMover> _mover;
};
