#pragma once
#include "engine/core/WorldSystem.h"

namespace engine {

// Samples Input at the start of every frame (step 1), before anything reads
// it. A world gets it with World::GetSystem<InputSystem>() (the app does).
class InputSystem : public WorldSystem {
public:
    int priority() const override { return 0; }
    void OnFrameStart() override;
};

}  // namespace engine
