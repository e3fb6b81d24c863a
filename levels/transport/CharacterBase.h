/*
 * Declares the walking and mood interface that passengers share. The virtual calls can be replaced
 * by a subclass, and SetEmoji reaches Sad and Happy through them.
 */
#pragma once
#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/scene/FieldTraits.h"
#include "engine/tween/Ease.h"
#include "levels/transport/EmojiType.h"

#include <functional>

namespace Emojis {
class EmojiHandler;
}

namespace Characters::Base {

// A level character that walks where it is sent and shows its mood.
class CharacterBase : public engine::Behaviour {
public:
    // A speed, not a duration, since Move makes its tween speed-based; a positive override
    // replaces it for one walk.
    float movementSpeed = 10.0f;
    engine::Ease movementEase = engine::Ease::OutQuad;

    static void Describe(engine::TypeInfo<CharacterBase>& t);

    virtual void Idle();
    virtual void Walk();
    virtual void Sad();
    virtual void Happy();
    virtual void Move(engine::Vector3 position, std::function<void()> onComplete, float movementSpeedOverride,
                      float delay);
    void SetEmoji(Emojis::EmojiType type);

    // A subclass that overrides this must call it, or the animator and bubble references stay
    // empty.
    void Awake() override;

protected:
    CharacterBase() = default;

private:
    // The hashes are computed once for all characters; each string must match a trigger in the
    // animator.
    inline static const int _idle = engine::Animator::StringToHash("Idle");
    inline static const int _walking = engine::Animator::StringToHash("Walking");
    inline static const int _sad = engine::Animator::StringToHash("Sad");
    inline static const int _happy = engine::Animator::StringToHash("Happy");

    engine::Ref<engine::Animator> _animator;
    engine::Ref<Emojis::EmojiHandler> _emojiHandler;
};

}  // namespace Characters::Base

namespace Characters {

// A traveller waiting in the queue for its car.
class CharacterPassenger : public Base::CharacterBase {
public:
    static void Describe(engine::TypeInfo<CharacterPassenger>& t);
};

}  // namespace Characters
