#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/WorldSystem.h"

namespace engine {

class Animator;

// Advances every enabled animator once a frame, after navigation has moved
// the characters, so a pose always belongs to the frame's own position.
class AnimationSystem : public WorldSystem {
public:
    int priority() const override { return 10; }
    void OnUpdate() override;

    void Add(Animator* animator);
    void Remove(Animator* animator);

private:
    std::vector<Ref<Animator>> _animators;
};

}  // namespace engine
