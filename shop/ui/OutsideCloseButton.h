#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class Button;
}

namespace UI::Shop {

// The button that covers the screen behind open panels: a tap on it tells
// the open bubbles and screens that the player tapped outside them.
class OutsideCloseButton : public engine::Behaviour {
public:
    void OutsideCloseButtonClick();

    static void Describe(engine::TypeInfo<OutsideCloseButton>& type);

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Ref<engine::Button> _outsideCloseButton;
};

}  // namespace UI::Shop
