#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/TypeRegistry.h"

namespace Shop::Actors::Workers::Base {

// A worker's standing point (at a machine, at the computer): its position is
// where the worker walks to and its rotation where the worker turns. Any
// marker model under it is for laying out the scene and hides in play.
class WorkerTargetPosition : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<WorkerTargetPosition>& type);

    // Switches off every renderer on the marker and under it.
    void Hide();

protected:
    void Start() override { Hide(); }
};

}  // namespace Shop::Actors::Workers::Base
