/*
 * Gives workers the two places they need at the computer: the designer-set entry point and the
 * marker found among its children in Awake.
 */
#include "shop/actors/ShopComputer.h"

#include "engine/core/GameObject.h"
#include "engine/scene/FieldTraits.h"
#include "framework/core/CustomLogger.h"
#include "shop/actors/WorkerTargetPosition.h"

namespace Shop::Machines {

using Brackwell::Utilities::Debuggers::CustomLogger;

void ShopComputer::Describe(engine::TypeInfo<ShopComputer>& type) {
    type.Base<engine::Behaviour>().Field("entryPoint", &ShopComputer::entryPoint);
}

void ShopComputer::Awake() {
    _workerPosition = GetComponentInChildren<Actors::Workers::Base::WorkerTargetPosition>(true);
    if (!_workerPosition) CustomLogger::LogWarning(this, "No WorkerTargetPosition among the children");
}

engine::Transform* ShopComputer::WorkerPosition() const {
    // Null when Awake found no marker, so callers must check; Worker::MoveToComputer then takes
    // the entry point's rotation.
    return _workerPosition ? &_workerPosition->transform() : nullptr;
}

}  // namespace Shop::Machines

ENGINE_COMPONENT(Shop::Machines::ShopComputer)
