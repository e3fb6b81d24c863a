#pragma once
#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"

namespace Grabber {

// Swings a pair of clamps to mirrored angles about z: the left clamp to
// +angle, the right to -angle. A missing clamp is skipped; a clamp's running
// swing is killed first.
struct ClampSwing {
    float duration = 0.8f;
    float delay = 0.0f;
    engine::Ease ease = engine::Ease::Linear;
};
void SwingClamps(engine::GameObject* left, engine::GameObject* right, const engine::Vector3& leftEuler,
                 const ClampSwing& swing);

}  // namespace Grabber
