#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/scene/FieldTraits.h"

#include <vector>

class CargoCar;

namespace Characters {

class CharacterPassenger;

// The queue of passengers, one per car: each delivery sends the front one to
// its car and moves the rest up a place.
class CharacterPassengerHandler : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> passengerParent;
    engine::Ref<engine::Transform> carParent;
    float moveForwardDelay = 1.0f;
    float moveForwardInterval = 0.5f;
    float moveForwardSpeed = 2.0f;

    static void Describe(engine::TypeInfo<CharacterPassengerHandler>& t);

    std::vector<CharacterPassenger*> Passengers() const;
    float spacing() const { return _spacing; }
    void Move();

protected:
    void Start() override;

private:
    engine::Routine MoveQueue();

    std::vector<engine::Ref<CharacterPassenger>> _passengers;
    std::vector<engine::Ref<CargoCar>> _cars;
    float _spacing = 0.0f;
};

}  // namespace Characters
