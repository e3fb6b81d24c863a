#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

// Clips everything below it to its rect, for drawing and for the pointer
// (the viewport of a scroll view).
class RectMask2D : public Behaviour {
public:
    static void Describe(TypeInfo<RectMask2D>& t);
};

}  // namespace engine
