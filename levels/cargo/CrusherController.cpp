/*
 * Registers the marker type with the engine, which is all it needs.
 */
#include "levels/cargo/CrusherController.h"

#include "engine/scene/TypeRegistry.h"

ENGINE_COMPONENT(CrusherController)
