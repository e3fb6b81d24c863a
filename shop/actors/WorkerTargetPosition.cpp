/*
 * Switches off the renderers on a marker and under it, at start or through the registered Hide
 * operation. The objects themselves stay active, so the marker's transform still serves as a
 * target.
 */
#include "shop/actors/WorkerTargetPosition.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

namespace Shop::Actors::Workers::Base {

void WorkerTargetPosition::Describe(engine::TypeInfo<WorkerTargetPosition>& type) {
    type.Base<engine::Behaviour>().Operation("Hide", &WorkerTargetPosition::Hide);
}

void WorkerTargetPosition::Hide() {
    for (engine::Renderer* renderer : GetComponentsInChildren<engine::Renderer>(true)) renderer->SetEnabled(false);
}

}  // namespace Shop::Actors::Workers::Base

ENGINE_COMPONENT(Shop::Actors::Workers::Base::WorkerTargetPosition)
