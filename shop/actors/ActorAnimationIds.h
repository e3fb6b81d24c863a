#pragma once
#include "engine/animation/Animator.h"

// The animator trigger ids the shop's characters share, hashed once from the
// trigger names. Every character controller declares all seven triggers.
struct ActorAnimationCommon {
    inline static const int Idle = engine::Animator::StringToHash("Idle");
    inline static const int IdleCarry = engine::Animator::StringToHash("IdleCarry");
    inline static const int IdleWaiting = engine::Animator::StringToHash("IdleWaiting");
    inline static const int Walking = engine::Animator::StringToHash("Walking");
    inline static const int WalkingCarry = engine::Animator::StringToHash("WalkingCarry");
};

struct ActorAnimationWorkerOnly {
    inline static const int Typing = engine::Animator::StringToHash("Typing");
};

struct ActorAnimationCustomerOnly {
    inline static const int Wave = engine::Animator::StringToHash("Wave");
};
