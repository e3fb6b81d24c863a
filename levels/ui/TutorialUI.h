#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "framework/tween/TweenGroup.h"
#include "levels/ui/GameplayControlUI.h"

namespace UI {

// The tutorial's hints: the hand and press hint on the grab button, the
// four-direction hint for the joystick, and the funnel outline on and off.
// Like GameplayControlTutorial it counts the player's presses only, and
// switches itself off outside the tutorial level.
class TutorialUI : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> handButton;
    engine::Ref<engine::GameObject> fourDirection;
    engine::Ref<engine::GameObject> pressButton;
    engine::Ref<Brackwell::Utilities::Tween::TweenGroup> handButtonTween;  // A shows the press hint, B hides it

    static void Describe(engine::TypeInfo<TutorialUI>& t);

    void ShowHandButton();
    void ShowJoystick();
    void ButtonPress(bool isOpen);
    void FunnelAreaHit();
    void HideJoysticks(engine::Vector3 direction);

    int buttonPressCount() const { return _buttonPressCount; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<GameplayControlUI> _controlUI;  // whose presses are the player's
    bool _isJoystickHidden = false;
    int _buttonPressCount = 0;
    bool _isReady = false;
    bool _funnelReachedEarly = false;  // as in GameplayControlTutorial
};

}  // namespace UI
