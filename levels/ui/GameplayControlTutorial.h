#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "levels/ui/GameplayControlUI.h"

namespace Managers::Tutorial {

// Walks a first player through one grab by locking the control that is not
// wanted yet: the joystick until the first press, the grab button while
// steering to the funnel, the joystick again at the funnel until the second
// press; then free play. Outside the tutorial level it switches itself off.
//
// Only the player's presses count (those the level's GameplayControlUI on
// this object announces, and the horizontal button): the heads open
// themselves a moment into the level, one press per head, and none of those
// may move the tutorial on.
class GameplayControlTutorial : public engine::Behaviour {
public:
    engine::Ref<engine::Button> grabButton;

    static void Describe(engine::TypeInfo<GameplayControlTutorial>& t);

    void OnButtonPress(bool isOpen);
    void HorizontalButtonPress();
    void FunnelAreaHit();
    void EnableJoystick(bool enable);
    void EnableButton(bool enable);

    int buttonPressCount() const { return _buttonPressCount; }
    bool isReady() const { return _isReady; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void PlayerPress();
    void StopAtFunnel();

    engine::Ref<UI::GameplayControlUI> _controlUI;
    int _buttonPressCount = 0;
    bool _isReady = false;  // the level's first (automatic) press has been heard
    // The grabber was in the funnel area before the first press (it may
    // start there): the funnel step then follows the first press at once,
    // as the area announces itself only once.
    bool _funnelReachedEarly = false;
};

}  // namespace Managers::Tutorial
