/*
 * Turns a character's moods and walks into animator triggers, and moves it with a tween. Move
 * triggers Walk from the tween's start and Idle from its end, while SetEmoji shows a bubble and
 * picks the matching trigger. Both use the references Awake collects: without an animator the
 * triggers do nothing, and without a bubble SetEmoji returns at once.
 */
#include "levels/transport/CharacterBase.h"

#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenEnums.h"
#include "levels/transport/EmojiHandler.h"

namespace Characters::Base {

void CharacterBase::Describe(engine::TypeInfo<CharacterBase>& t) {
    t.Base<engine::Behaviour>()
        .Field("movementSpeed", &CharacterBase::movementSpeed)
        .Field("movementEase", &CharacterBase::movementEase);
}

void CharacterBase::Awake() {
    _animator = GetComponent<engine::Animator>();
    if (!_animator) _animator = GetComponentInChildren<engine::Animator>(true);
    _emojiHandler = GetComponentInChildren<Emojis::EmojiHandler>(true);
}

void CharacterBase::Idle() {
    if (_animator) _animator->SetTrigger(_idle);
}
void CharacterBase::Walk() {
    if (_animator) _animator->SetTrigger(_walking);
}
void CharacterBase::Sad() {
    if (_animator) _animator->SetTrigger(_sad);
}
void CharacterBase::Happy() {
    if (_animator) _animator->SetTrigger(_happy);
}

void CharacterBase::Move(engine::Vector3 position, std::function<void()> onComplete, float movementSpeedOverride,
                         float delay) {
    // Zero or a negative override falls back to movementSpeed: an override of 2 gives 2, one of 0
    // gives the default 10.
    float speed = movementSpeedOverride > 0.0f ? movementSpeedOverride : movementSpeed;
    engine::Ref<CharacterBase> self(this);
    engine::TransformTweens::Move(transform(), position, speed)
        .SetSpeedBased(true)
        .SetDelay(delay)
        .SetEase(movementEase)
        .OnStart([self] {
            if (self) self->Walk();
        })
        .OnComplete([self, onComplete] {
            if (!self) return;
            // Idle goes first, so a mood or a new walk begun by the callback is not followed by a
            // late Idle trigger.
            self->Idle();
            if (onComplete) onComplete();
        });
}

void CharacterBase::SetEmoji(Emojis::EmojiType type) {
    if (!_emojiHandler) return;
    _emojiHandler->ShowEmoji(type);
    // Neutral has no trigger of its own and leaves the animation as it was.
    if (type == Emojis::EmojiType::Bad) Sad();
    else if (type == Emojis::EmojiType::Good) Happy();
}

}  // namespace Characters::Base

namespace Characters {

void CharacterPassenger::Describe(engine::TypeInfo<CharacterPassenger>& t) { t.Base<Base::CharacterBase>(); }

}  // namespace Characters

ENGINE_COMPONENT(Characters::Base::CharacterBase)
ENGINE_COMPONENT(Characters::CharacterPassenger)
