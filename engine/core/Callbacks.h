#pragma once
#include "engine/core/RunningOwner.h"

#include <exception>

namespace engine {

class Behaviour;
class Component;
class Collider;
struct Collision;

// Delivers engine callbacks to behaviours. Each dispatcher skips behaviours
// that are disabled, inactive or being destroyed, runs the callback with the
// behaviour's scene as the running scene, and logs (never propagates) an
// exception thrown by game code.
class Callbacks {
public:
    static void TriggerEnter(Behaviour& b, Collider& other);
    static void TriggerStay(Behaviour& b, Collider& other);
    static void TriggerExit(Behaviour& b, Collider& other);
    static void CollisionEnter(Behaviour& b, const Collision& c);
    static void CollisionStay(Behaviour& b, const Collision& c);
    static void CollisionExit(Behaviour& b, const Collision& c);
    static void ParticleSystemStopped(Behaviour& b);
    static void RectTransformDimensionsChange(Behaviour& b);
    static void ApplicationPause(Behaviour& b, bool paused);
    static void ApplicationQuit(Behaviour& b);

    // Runs `fn` as game code of `owner`: with its scene as the running scene,
    // exceptions logged. Engine systems use it for callbacks of their own.
    template <class F>
    static void Run(const Component* owner, F&& fn);

private:
    static void Report(const Component* owner, const char* what);
};

template <class F>
void Callbacks::Run(const Component* owner, F&& fn) {
    RunningOwnerScope as(owner);
    try {
        fn();
    } catch (const std::exception& e) {
        Report(owner, e.what());
    } catch (...) {
        Report(owner, "unknown exception");
    }
}

}  // namespace engine
