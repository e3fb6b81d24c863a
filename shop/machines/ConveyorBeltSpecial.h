#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/scene/TypeRegistry.h"

namespace Shop::Machines {

// Scenery: a package carried to a point along a belt. Nothing in the game
// calls its move; a scene may bind it.
class ConveyorBeltSpecial : public engine::Behaviour {
public:
    // Designer-set.
    float duration = 3.0f;
    engine::Ref<engine::Transform> package;
    engine::Ref<engine::Transform> targetPos;

    static void Describe(engine::TypeInfo<ConveyorBeltSpecial>& type);

private:
    void MovePackage();
};

}  // namespace Shop::Machines
