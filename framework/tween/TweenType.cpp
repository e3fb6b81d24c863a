/*
 * Sorts tween types by the kind of object they animate and picks out the scale types. The setup
 * code uses the kind to decide which reference must be present before it builds a tween.
 */
#include "framework/tween/TweenType.h"

namespace Brackwell::Utilities::Tween {

TweenTargetKind TargetKindOf(TweenType type) {
    switch (type) {
        case TweenType::Move:
        case TweenType::LocalMove:
        case TweenType::Rotate:
        case TweenType::LocalRotate:
        case TweenType::Scale:
        case TweenType::PunchScale:
        case TweenType::ShakePosition:
        case TweenType::ShakeRotation:
        case TweenType::ShakeScale:
        case TweenType::Path: return TweenTargetKind::Transform;
        case TweenType::FadeRenderer:
        case TweenType::ColorRenderer: return TweenTargetKind::Renderer;
        case TweenType::FadeCanvasGroup: return TweenTargetKind::CanvasGroup;
        case TweenType::FadeImage:
        case TweenType::ColorImage: return TweenTargetKind::Image;
    }
    // Reached only by a number outside the enum, such as one cast from bad data. A new type
    // without a case above would also land here and be refused as unknown.
    return TweenTargetKind::None;
}

bool IsScaleType(TweenType type) {
    return type == TweenType::Scale || type == TweenType::PunchScale || type == TweenType::ShakeScale;
}

}  // namespace Brackwell::Utilities::Tween
