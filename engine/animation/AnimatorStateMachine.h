#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimatorController.h"

namespace engine {

// One running copy of a controller: parameter values, the current state and
// its time. At most one transition is taken an update; a trigger stays set
// until a transition that tests it is taken (or it is reset), so setting it
// twice before an update still moves the machine once.
class AnimatorStateMachine {
public:
    AnimatorStateMachine() = default;
    explicit AnimatorStateMachine(std::shared_ptr<const AnimatorController> controller);

    // Parameters back to their defaults, the default state from its start.
    void Reset();
    // Enters a state by name from its start; false (nothing changes) when unknown.
    bool Play(const std::string& stateName);

    // Setters and getters by hashed name. A name the controller lacks, or of
    // another type, is reported and changes nothing.
    void SetTrigger(int id);
    void ResetTrigger(int id);
    void ResetAllTriggers();
    void SetBool(int id, bool value);
    void SetInteger(int id, int value);
    void SetFloat(int id, float value);
    bool GetBool(int id) const;
    int GetInteger(int id) const;
    float GetFloat(int id) const;
    bool IsTriggerSet(int id) const;

    // Takes a transition if one is due, then advances the state's time.
    // Events the clip passes are appended to `events` in order.
    void Update(float dt, std::vector<const ClipEvent*>* events = nullptr);
    // The pose of the current state's clip at its current time.
    void Sample(std::vector<ClipSample>& out) const;

    bool valid() const { return _controller && !_controller->states.empty(); }
    const AnimatorController* controller() const { return _controller.get(); }
    int currentState() const { return _state; }
    const std::string& currentStateName() const;
    bool IsInState(const std::string& name) const { return currentStateName() == name; }
    float stateTime() const { return _time; }
    float normalizedTime() const;

private:
    struct Value {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };

    int Parameter(int id, AnimatorParameterType wanted, const char* op) const;
    bool Passes(const AnimatorTransition& t) const;
    void Take(const AnimatorTransition& t);
    void Enter(int state);
    const AnimationClip* Clip() const;

    std::shared_ptr<const AnimatorController> _controller;
    std::vector<Value> _values;
    int _state = -1;
    float _time = 0.0f;
    bool _fresh = true;  // no time has passed in this state yet
};

}  // namespace engine
