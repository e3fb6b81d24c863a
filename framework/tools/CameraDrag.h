#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/TypeRegistry.h"

// A place-holder for dragging the camera about; scenes that bind MoveOnDrag
// keep working, and it moves nothing.
class CameraDrag : public engine::Behaviour {
public:
    void MoveOnDrag() {}

    static void Describe(engine::TypeInfo<CameraDrag>& type);
};
