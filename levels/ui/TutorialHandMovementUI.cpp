/*
 * Moves the hand along a smooth path through the children of waypointsParent, over and over. Start
 * reads their world positions once, in child order, so the order sets the route and moving a
 * waypoint later has no effect.
 */
#include "levels/ui/TutorialHandMovementUI.h"

#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenEnums.h"
#include "engine/tween/Tweens.h"
#include "framework/core/CustomLogger.h"

#include <vector>

namespace UI {

void TutorialHandMovementUI::Describe(engine::TypeInfo<TutorialHandMovementUI>& t) {
    t.Base<engine::Behaviour>()
        .Field("waypointsParent", &TutorialHandMovementUI::waypointsParent)
        .Field("duration", &TutorialHandMovementUI::duration)
        .Field("delay", &TutorialHandMovementUI::delay)
        .Field("ease", &TutorialHandMovementUI::ease);
}

void TutorialHandMovementUI::Start() {
    std::vector<engine::Vector3> points;
    if (waypointsParent)
        for (int i = 0; i < waypointsParent->childCount(); ++i) points.push_back(waypointsParent->GetChild(i)->position());
    if (points.empty()) {
        Brackwell::Utilities::Debuggers::CustomLogger::LogWarning(this, "No waypoints under waypointsParent: the hand stays put");
        return;
    }
    engine::PathOptions options;
    // A Catmull-Rom curve passes through its points, so the hand visits the waypoints instead of
    // cutting the corners between them.
    options.type = engine::PathType::CatmullRom;
    options.resolution = 10;
    engine::TransformTweens::Path(transform(), std::move(points), duration, options)
        .SetDelay(delay)
        .SetEase(ease)
        .SetLoops(-1, engine::LoopType::Restart);
}

// The path loops without end, so nothing but this kill stops it from driving the transform.
void TutorialHandMovementUI::OnDestroy() { engine::Tweens::Kill(transform()); }

}  // namespace UI

ENGINE_COMPONENT(UI::TutorialHandMovementUI)
