#include "levels/grabber/ClampAnimation.h"

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace Grabber {

namespace {
void Swing(engine::GameObject* clamp, const engine::Vector3& euler, const ClampSwing& swing) {
    if (!clamp) return;
    engine::Tweens::Kill(clamp->transform());
    engine::TransformTweens::LocalRotate(clamp->transform(), euler, swing.duration, engine::RotateMode::Shortest)
        .SetDelay(swing.delay)
        .SetEase(swing.ease);
}
}  // namespace

void SwingClamps(engine::GameObject* left, engine::GameObject* right, const engine::Vector3& leftEuler,
                 const ClampSwing& swing) {
    Swing(left, leftEuler, swing);
    Swing(right, -leftEuler, swing);
}

}  // namespace Grabber
