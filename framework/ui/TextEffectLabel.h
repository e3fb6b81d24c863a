#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/TypeRegistry.h"
#include "framework/ui/TextUtility.h"

namespace engine {
class Text;
}

namespace Brackwell::Utilities::UI {

// Wraps its label's text in an effect tag once, at wake-up, so the text
// animator on the same object animates it.
class TextEffectLabel : public engine::Behaviour {
public:
    TextUtility::Effect effect = TextUtility::Effect::None;

    static void Describe(engine::TypeInfo<TextEffectLabel>& type);

protected:
    void Awake() override;

private:
    engine::Ref<engine::Text> _tmp;
};

}  // namespace Brackwell::Utilities::UI
