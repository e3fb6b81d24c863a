#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/TypeRegistry.h"

#include <string>

namespace Brackwell::Utilities::Tween {
class TweenGroup;
}

namespace UI::Shop {

// One star of a machine's upgrade bubble. Group B of the tween group on its
// object brings it in; once earned a star stays.
class MachineUpgradeStar : public engine::Behaviour {
public:
    std::string showSound = "RewardA";  // designer-set: a sound group

    void Show(bool playSound);
    bool IsShown() const { return _isShown; }

    static void Describe(engine::TypeInfo<MachineUpgradeStar>& type);

protected:
    void Awake() override;

private:
    engine::Ref<Brackwell::Utilities::Tween::TweenGroup> _tween;
    bool _isShown = false;
};

}  // namespace UI::Shop
