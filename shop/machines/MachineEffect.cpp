/*
 * Registers the effect base, which adds no fields of its own.
 */
#include "shop/machines/MachineEffect.h"

#include "engine/scene/FieldTraits.h"

void MachineEffect::Describe(engine::TypeInfo<MachineEffect>& type) { type.Base<engine::Behaviour>(); }

ENGINE_COMPONENT(MachineEffect)
