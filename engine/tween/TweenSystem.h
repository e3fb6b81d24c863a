#pragma once
#include "engine/core/WorldSystem.h"
#include "engine/tween/TweenManager.h"

namespace engine {

// The world's tween manager, advanced in step 6 of the frame (after the
// every-frame callbacks, before delayed calls and routines), in creation
// order, by Time::deltaTime() or, for tweens that ignore the time scale,
// Time::unscaledDeltaTime(). Tweens made through Tweens:: join the current
// world's system, which is created on first use.
class TweenSystem : public WorldSystem {
public:
    TweenSystem();
    ~TweenSystem() override;

    TweenManager& manager() { return _manager; }
    void OnTweens() override;

private:
    TweenManager _manager;
};

}  // namespace engine
