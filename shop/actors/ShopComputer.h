#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/scene/TypeRegistry.h"

namespace Shop::Actors::Workers::Base {
class WorkerTargetPosition;
}

namespace Shop::Machines {

// The shop's computer: a worker walks up to its entry point, then stands at
// its worker position (the marker among its children) and types.
class ShopComputer : public engine::Behaviour {
public:
    // Designer-set.
    engine::Ref<engine::Transform> entryPoint;

    static void Describe(engine::TypeInfo<ShopComputer>& type);

    engine::Transform* EntryPoint() const { return entryPoint.get(); }
    // The marker's transform; none without a marker.
    engine::Transform* WorkerPosition() const;

protected:
    void Awake() override;

private:
    engine::Ref<Actors::Workers::Base::WorkerTargetPosition> _workerPosition;
};

}  // namespace Shop::Machines
