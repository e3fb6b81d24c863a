#pragma once
#include "engine/core/Behaviour.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/TypeRegistry.h"

namespace Boat {

// Hides the ship's door in the tutorial level, so a first player sees the
// cargo land in the hold; elsewhere the door stays.
class BoatHandler : public engine::Behaviour {
public:
    engine::Ref<engine::MeshRenderer> shipDoor;

    static void Describe(engine::TypeInfo<BoatHandler>& t);

protected:
    void Start() override;
};

}  // namespace Boat
