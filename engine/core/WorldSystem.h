#pragma once

namespace engine {

// An engine subsystem plugged into the frame (DESIGN.md section 3). Systems
// are created by World::GetSystem<T>() and owned by the world; within a
// stage they run by priority, lower first.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual int priority() const { return 0; }

    virtual void OnFrameStart() {}          // 1: input sampling
    virtual void OnSceneOperations() {}     // 2: pending scene loads and unloads
    virtual void OnFixedStep(float) {}      // 4: after behaviours' per-step callbacks, once per fixed step
    virtual void OnUpdate() {}              // 5: after behaviours' every-frame callbacks
    virtual void OnTweens() {}              // 6: before delayed calls and routines
    virtual void OnLateUpdate() {}          // 7: after behaviours' late callbacks
    virtual void OnRender() {}              // 8: before end-of-frame routines
    virtual void OnFrameEnd() {}            // 9: after deferred destruction
};

}  // namespace engine
