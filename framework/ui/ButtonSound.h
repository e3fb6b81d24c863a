#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/TypeRegistry.h"

#include <string>

namespace engine {
class Button;
}

// Gives the button on its object a click sound (a sound-group name).
class ButtonSound : public engine::Behaviour {
public:
    std::string sound = "ButtonClick";

    static void Describe(engine::TypeInfo<ButtonSound>& type);

    void PlayOnClick();

protected:
    void Awake() override;

private:
    engine::Ref<engine::Button> _button;
};
