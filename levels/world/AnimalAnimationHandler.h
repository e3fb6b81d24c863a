/*
 * Gives an animal's other components, such as its walking and eating, one place to switch
 * animations without handling parameter names.
 */
#pragma once
#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/scene/TypeRegistry.h"

namespace Animals {

// Drives an animal's animator: an idle now and then, running, eating.
class AnimalAnimationHandler : public engine::Behaviour {
public:
    // These strings must match the parameter names in the animator's controller.
    const int Idle = engine::Animator::StringToHash("Idle");
    const int Run = engine::Animator::StringToHash("Run");
    const int Eat = engine::Animator::StringToHash("Eat");

    static void Describe(engine::TypeInfo<AnimalAnimationHandler>& t);

    // Null before Awake has run, and afterwards if no child carries an Animator.
    engine::Animator* animator() const { return _anim.get(); }

    void IdleAnim();
    void RunAnim(bool enable);
    void EatAnim(bool enable);

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Ref<engine::Animator> _anim;
};

}  // namespace Animals
