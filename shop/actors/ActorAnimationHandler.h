#pragma once
#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/scene/TypeRegistry.h"

// Sets the characters' shared triggers on the first animator of its object
// or its children. Workers and the VIP animate through it.
class ActorAnimationHandler : public engine::Behaviour {
public:
    static void Describe(engine::TypeInfo<ActorAnimationHandler>& type);

    void IdleAnim();
    void IdleCarryAnim();
    void IdleWaitingAnim();
    void WalkingAnim();
    void WalkingCarryAnim();
    void TypingAnim();
    void WaveAnim();

    engine::Animator* Anim() const { return _anim.get(); }

protected:
    void Awake() override;

private:
    void Trigger(int id);

    engine::Ref<engine::Animator> _anim;
};
