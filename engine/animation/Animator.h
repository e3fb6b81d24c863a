#pragma once
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/animation/AnimatorControllerAsset.h"
#include "engine/animation/AnimatorStateMachine.h"
#include "engine/core/Behaviour.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

struct AnimatorControllerParameter {
    std::string name;
    int nameHash = 0;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
};

// Runs a controller's state machine on its object: the current state's clip
// moves the child objects it names, and the clip's events are sent by name to
// the object's behaviours. Enabling it plays the default state from the start
// with the parameters at their defaults; what a sibling sets while the object
// is being activated (in its own enable, before or after this one's) counts
// as set after that start.
class Animator : public Behaviour {
public:
    Ref<AnimatorControllerAsset> controller;
    float speed = 1.0f;

    static void Describe(TypeInfo<Animator>& t) {
        t.Base<Behaviour>().Field("controller", &Animator::controller).Field("speed", &Animator::speed);
    }

    // The id of a parameter or state name.
    static int StringToHash(const std::string& name) { return AnimatorStringToHash(name); }

    void SetTrigger(int id);
    void SetTrigger(const std::string& name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);
    void ResetTrigger(const std::string& name) { ResetTrigger(StringToHash(name)); }
    void SetBool(int id, bool value);
    void SetBool(const std::string& name, bool value) { SetBool(StringToHash(name), value); }
    void SetInteger(int id, int value);
    void SetInteger(const std::string& name, int value) { SetInteger(StringToHash(name), value); }
    void SetFloat(int id, float value);
    void SetFloat(const std::string& name, float value) { SetFloat(StringToHash(name), value); }
    bool GetBool(int id) const;
    int GetInteger(int id) const;
    float GetFloat(int id) const;

    std::vector<AnimatorControllerParameter> parameters() const;
    int parameterCount() const;

    // Jumps to a state by name, from its start.
    void Play(const std::string& stateName);
    // "" when there is no controller.
    const std::string& currentStateName() const;
    bool IsInState(const std::string& stateName) const { return currentStateName() == stateName; }
    float normalizedTime() const { return _machine.normalizedTime(); }

    // Replaces the controller at run time; the machine starts over.
    void SetController(Ref<AnimatorControllerAsset> asset);

    // Used by the animation system each frame.
    void Advance(float dt);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool Ready(const char* op) const;
    void Restart();
    bool Activating() const { return isActiveAndEnabled() && !isEnabledState(); }
    Transform* Bound(const std::string& path);

    AnimatorStateMachine _machine;
    const AnimatorController* _running = nullptr;
    std::unordered_map<std::string, Ref<Transform>> _bindings;
    std::unordered_set<std::string> _warned;
    std::vector<ClipSample> _samples;
    std::vector<const ClipEvent*> _events;
    mutable bool _warnedNoController = false;
    // The frame of an activation in which the machine was already started
    // afresh for a write that came before this animator's own enable.
    int _restartedForActivation = -1;
};

}  // namespace engine
