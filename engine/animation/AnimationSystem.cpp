/*
 * Keeps the list of registered animators free of duplicates and advances them once per update with
 * the frame's delta time. References that have become null are dropped before the walk.
 */
#include "engine/animation/AnimationSystem.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"

namespace engine {

void AnimationSystem::Add(Animator* animator) {
    Ref<Animator> ref(animator);
    if (std::find(_animators.begin(), _animators.end(), ref) == _animators.end()) _animators.push_back(ref);
}

void AnimationSystem::Remove(Animator* animator) {
    _animators.erase(std::remove(_animators.begin(), _animators.end(), Ref<Animator>(animator)), _animators.end());
}

void AnimationSystem::OnUpdate() {
    _animators.erase(std::remove_if(_animators.begin(), _animators.end(), [](const Ref<Animator>& a) { return !a; }),
                     _animators.end());
    const float dt = Time::deltaTime();
    // Event handlers may enable or disable animators: walk a copy.
    std::vector<Ref<Animator>> list = _animators;
    // Tested again at each step, because an event handler earlier in this walk may have disabled
    // or destroyed a later animator.
    for (auto& a : list)
        if (a && a->isActiveAndEnabled()) a->Advance(dt);
}

}  // namespace engine
