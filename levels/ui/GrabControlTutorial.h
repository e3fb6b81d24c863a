#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/TypeRegistry.h"

namespace Managers::Tutorial {

// Puts the grabber at a fixed start position in the tutorial level, so the
// first steer always starts from the same place; elsewhere it does nothing.
class GrabControlTutorial : public engine::Behaviour {
public:
    engine::Vector3 grabberPosition{0.0f};  // world

    static void Describe(engine::TypeInfo<GrabControlTutorial>& t);

protected:
    void Start() override;
};

}  // namespace Managers::Tutorial
