/*
 * Loops a hand along a path of marker points while its screen is shown, and hides both at a touch.
 * OnEnable subscribes, shows the screen and starts the loop; a press or a tap event then leads to
 * FadeOut. _isActive tells whether a touch still counts, and OnDisable undoes the subscriptions
 * and the loop.
 */
#include "framework/ui/HandGestureUI.h"

#include "engine/input/Input.h"
#include "engine/scene/FieldTraits.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenEnums.h"
#include "engine/tween/Tweens.h"
#include "framework/events/InputEvents.h"
#include "framework/events/LevelEvents.h"

#include <vector>

using Brackwell::Events::InputEvents;
using Brackwell::Events::LevelEvents;

namespace Brackwell::UI {

void HandGestureUI::Describe(engine::TypeInfo<HandGestureUI>& t) {
    t.Base<Screens::ScreenUI>()
        .Field("handTip", &HandGestureUI::handTip)
        .Field("pathParent", &HandGestureUI::pathParent)
        .Field("duration", &HandGestureUI::duration)
        .Field("delay", &HandGestureUI::delay)
        .Field("ease", &HandGestureUI::ease)
        .Operation("ResetLevel", &HandGestureUI::ResetLevel);
}

void HandGestureUI::OnEnable() {
    InputEvents::OnTap.Add(this, &HandGestureUI::OnTap);
    LevelEvents::OnLoaded.Add(this, &HandGestureUI::ResetLevel);
    ShowScreen();

    std::vector<engine::Vector3> points;
    // The markers are read in pathParent's space but followed in the space of handTip's parent, so
    // those two spaces must line up for the hand to pass over them.
    if (pathParent)
        for (engine::Transform* child : pathParent->children()) points.push_back(child->localPosition());
    if (handTip) {
        engine::PathOptions options;
        options.type = engine::PathType::CatmullRom;
        options.mode = engine::PathMode::SideScroller2D;
        options.resolution = 10;
        engine::TransformTweens::LocalPath(*handTip, std::move(points), duration, options)
            .SetDelay(delay)
            .SetEase(ease)
            .SetLoops(-1, engine::LoopType::Restart);
    }
    _isActive = true;
}

void HandGestureUI::Update() {
    if (_isActive && engine::Input::GetMouseButtonDown(0)) {
        FadeOut();
        _isActive = false;
    }
}

void HandGestureUI::OnTap(engine::Vector3) {
    if (_isActive) FadeOut();
}

// This rearms the touch check and nothing else: neither the fade nor the path is restarted.
void HandGestureUI::ResetLevel() { _isActive = true; }

// The hand keeps moving while the screen fades, and its endless tween is killed at the end of the
// fade. The captured handle skips the kill if the hand is gone by then.
void HandGestureUI::FadeOut() {
    engine::Ref<engine::Transform> tip = handTip;
    HideScreen(nullptr, [tip] {
        if (tip) engine::Tweens::Kill(*tip);
    });
}

void HandGestureUI::OnDisable() {
    if (handTip) engine::Tweens::Kill(*handTip);
    InputEvents::OnTap.Remove(this, &HandGestureUI::OnTap);
    LevelEvents::OnLoaded.Remove(this, &HandGestureUI::ResetLevel);
}

}  // namespace Brackwell::UI

ENGINE_COMPONENT(Brackwell::UI::HandGestureUI)
