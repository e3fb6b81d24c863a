/*
 * Carries a package to a target point at constant speed, through an operation registered by name.
 */
#include "shop/machines/ConveyorBeltSpecial.h"

#include "engine/scene/FieldTraits.h"
#include "engine/tween/TransformTweens.h"

namespace Shop::Machines {

void ConveyorBeltSpecial::Describe(engine::TypeInfo<ConveyorBeltSpecial>& type) {
    type.Base<engine::Behaviour>()
        .Field("duration", &ConveyorBeltSpecial::duration)
        .Field("package", &ConveyorBeltSpecial::package)
        .Field("targetPos", &ConveyorBeltSpecial::targetPos)
        .Operation("MovePackage", &ConveyorBeltSpecial::MovePackage);
}

void ConveyorBeltSpecial::MovePackage() {
    // Both references are dereferenced below, so with either one unset the call does nothing.
    if (!package || !targetPos) return;
    // The target's position is read once, when the move starts.
    engine::TransformTweens::Move(*package, targetPos->position(), duration).SetEase(engine::Ease::Linear);
}

}  // namespace Shop::Machines

ENGINE_COMPONENT(Shop::Machines::ConveyorBeltSpecial)
