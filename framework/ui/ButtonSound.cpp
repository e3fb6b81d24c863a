/*
 * Plays a named sound whenever the button on the same object is clicked. Awake hooks the listener
 * up once, and an object without a button gets none, though PlayOnClick can still be called
 * directly.
 */
#include "framework/ui/ButtonSound.h"

#include "engine/scene/FieldTraits.h"
#include "engine/ui/Button.h"
#include "framework/core/AudioUtility.h"

void ButtonSound::Describe(engine::TypeInfo<ButtonSound>& type) {
    type.Field("sound", &ButtonSound::sound).Operation("PlayOnClick", &ButtonSound::PlayOnClick);
}

void ButtonSound::Awake() {
    _button = GetComponent<engine::Button>();
    if (!_button) return;
    // The button may outlive this component; the handle keeps the click safe.
    engine::Ref<ButtonSound> self(this);
    _button->onClick.AddListener([self] {
        if (self) self->PlayOnClick();
    });
}

void ButtonSound::PlayOnClick() { Utilities::AudioUtility::PlaySound(sound); }

ENGINE_COMPONENT(ButtonSound)
