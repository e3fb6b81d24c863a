/*
 * Runs one animator over a shared, read-only controller. The setters store values in _values,
 * which runs parallel to the controller's parameters, so one index serves both. Update tests the
 * any-state transitions, then the current state's own, takes the first that passes, and only then
 * moves _time on; Sample reads the clip at that time and changes nothing here. Reset, Play and
 * Take change state through Enter, which restarts the clock. Condition and destination indexes are
 * used as they are, so the controller must hold valid ones.
 */
#include "engine/animation/AnimatorStateMachine.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Gives currentStateName something lasting to return a reference to when there is no state.
const std::string kNoState;
}

AnimatorStateMachine::AnimatorStateMachine(std::shared_ptr<const AnimatorController> controller)
    : _controller(std::move(controller)) {
    Reset();
}

void AnimatorStateMachine::Reset() {
    if (!_controller) return;
    _values.assign(_controller->parameters.size(), Value{});
    for (size_t i = 0; i < _values.size(); ++i) {
        const AnimatorParameter& p = _controller->parameters[i];
        _values[i].f = p.defaultFloat;
        _values[i].i = p.defaultInt;
        // Only a Bool takes its default here, so a trigger starts unset even if defaultBool is
        // true.
        _values[i].b = p.type == AnimatorParameterType::Bool && p.defaultBool;
    }
    // With no states there is nothing to enter, and _state becomes -1, which the other methods
    // read as no state.
    Enter(valid() ? _controller->defaultState : -1);
}

bool AnimatorStateMachine::Play(const std::string& stateName) {
    if (!_controller) return false;
    int s = _controller->FindState(stateName);
    if (s < 0) {
        Log::Warning("Animator '" + _controller->name + "': no state named '" + stateName + "'");
        return false;
    }
    // Parameters and pending triggers stay as they are, so the next Update may leave this state
    // again at once.
    Enter(s);
    return true;
}

void AnimatorStateMachine::Enter(int state) {
    _state = state;
    _time = 0.0f;
    _fresh = true;
}

const std::string& AnimatorStateMachine::currentStateName() const {
    return _state >= 0 ? _controller->states[static_cast<size_t>(_state)].name : kNoState;
}

const AnimationClip* AnimatorStateMachine::Clip() const {
    if (_state < 0) return nullptr;
    int clip = _controller->states[static_cast<size_t>(_state)].clip;
    return clip >= 0 ? &_controller->clips[static_cast<size_t>(clip)] : nullptr;
}

// Not wrapped at 1: 5 seconds into a 2-second clip gives 2.5. A state without a clip counts as one
// second long. A clip of length 0 stays at 0, so an exit time above 0 is never reached there.
float AnimatorStateMachine::normalizedTime() const {
    const AnimationClip* clip = Clip();
    float length = clip ? clip->length : 1.0f;
    return length > 0.0f ? _time / length : 0.0f;
}

// Finds the index for id and checks its type; -1, after a warning that names op, tells the caller
// to do nothing or return its zero value. With no controller it gives -1 silently.
int AnimatorStateMachine::Parameter(int id, AnimatorParameterType wanted, const char* op) const {
    if (!_controller) return -1;
    int index = _controller->FindParameter(id);
    if (index < 0) {
        Log::Warning("Animator '" + _controller->name + "': " + op + ": no parameter with id " + std::to_string(id));
        return -1;
    }
    AnimatorParameterType type = _controller->parameters[static_cast<size_t>(index)].type;
    if (type != wanted) {
        Log::Warning("Animator '" + _controller->name + "': " + op + ": parameter '" +
                     _controller->parameters[static_cast<size_t>(index)].name + "' is a " +
                     AnimatorParameterTypeName(type) + ", not a " + AnimatorParameterTypeName(wanted));
        return -1;
    }
    return index;
}

void AnimatorStateMachine::SetTrigger(int id) {
    int i = Parameter(id, AnimatorParameterType::Trigger, "SetTrigger");
    if (i >= 0) _values[static_cast<size_t>(i)].b = true;
}

void AnimatorStateMachine::ResetTrigger(int id) {
    int i = Parameter(id, AnimatorParameterType::Trigger, "ResetTrigger");
    if (i >= 0) _values[static_cast<size_t>(i)].b = false;
}

void AnimatorStateMachine::ResetAllTriggers() {
    if (!_controller) return;
    for (size_t i = 0; i < _values.size(); ++i)
        if (_controller->parameters[i].type == AnimatorParameterType::Trigger) _values[i].b = false;
}

void AnimatorStateMachine::SetBool(int id, bool value) {
    int i = Parameter(id, AnimatorParameterType::Bool, "SetBool");
    if (i >= 0) _values[static_cast<size_t>(i)].b = value;
}

void AnimatorStateMachine::SetInteger(int id, int value) {
    int i = Parameter(id, AnimatorParameterType::Int, "SetInteger");
    if (i >= 0) _values[static_cast<size_t>(i)].i = value;
}

void AnimatorStateMachine::SetFloat(int id, float value) {
    int i = Parameter(id, AnimatorParameterType::Float, "SetFloat");
    if (i >= 0) _values[static_cast<size_t>(i)].f = value;
}

bool AnimatorStateMachine::GetBool(int id) const {
    int i = Parameter(id, AnimatorParameterType::Bool, "GetBool");
    return i >= 0 && _values[static_cast<size_t>(i)].b;
}

int AnimatorStateMachine::GetInteger(int id) const {
    int i = Parameter(id, AnimatorParameterType::Int, "GetInteger");
    return i >= 0 ? _values[static_cast<size_t>(i)].i : 0;
}

float AnimatorStateMachine::GetFloat(int id) const {
    int i = Parameter(id, AnimatorParameterType::Float, "GetFloat");
    return i >= 0 ? _values[static_cast<size_t>(i)].f : 0.0f;
}

// Looks the id up itself rather than through Parameter, so an unknown id or another type gives
// false without a warning.
bool AnimatorStateMachine::IsTriggerSet(int id) const {
    if (!_controller) return false;
    int i = _controller->FindParameter(id);
    return i >= 0 && _controller->parameters[static_cast<size_t>(i)].type == AnimatorParameterType::Trigger &&
           _values[static_cast<size_t>(i)].b;
}

bool AnimatorStateMachine::Passes(const AnimatorTransition& t) const {
    // Exit time 0.75 on a 2-second clip holds the transition back until _time reaches 1.5. With no
    // exit time and no conditions it passes at once.
    if (t.hasExitTime && normalizedTime() < t.exitTime) return false;
    for (const AnimatorCondition& c : t.conditions) {
        const Value& v = _values[static_cast<size_t>(c.parameter)];
        const AnimatorParameterType type = _controller->parameters[static_cast<size_t>(c.parameter)].type;
        const float number = type == AnimatorParameterType::Int ? static_cast<float>(v.i) : v.f;
        bool ok = false;
        // Equals and NotEqual drop the threshold's fraction, so 2.7 matches the int 2.
        switch (c.mode) {
            case ConditionMode::If: ok = v.b; break;
            case ConditionMode::IfNot: ok = !v.b; break;
            case ConditionMode::Greater: ok = number > c.threshold; break;
            case ConditionMode::Less: ok = number < c.threshold; break;
            // As doubles: a threshold past the int range matches no int
            // (converting it to int would be undefined).
            case ConditionMode::Equals: ok = static_cast<double>(v.i) == std::trunc(double{c.threshold}); break;
            case ConditionMode::NotEqual: ok = static_cast<double>(v.i) != std::trunc(double{c.threshold}); break;
        }
        if (!ok) return false;
    }
    return true;
}

void AnimatorStateMachine::Take(const AnimatorTransition& t) {
    // The transition uses up the triggers it tested.
    for (const AnimatorCondition& c : t.conditions)
        if (_controller->parameters[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
            _values[static_cast<size_t>(c.parameter)].b = false;
    Enter(t.destination);
}

void AnimatorStateMachine::Update(float dt, std::vector<const ClipEvent*>* events) {
    if (!valid() || _state < 0) return;
    const AnimatorTransition* taken = nullptr;
    for (const AnimatorTransition& t : _controller->anyState) {
        // Without this skip, a bool that stays true could restart the state on every update.
        if (t.destination == _state && !t.canTransitionToSelf) continue;
        if (Passes(t)) {
            taken = &t;
            break;
        }
    }
    if (!taken)
        for (const AnimatorTransition& t : _controller->states[static_cast<size_t>(_state)].transitions)
            if (Passes(t)) {
                taken = &t;
                break;
            }
    if (taken) Take(*taken);

    // Read after Take, so a new state gets the whole dt at its own speed: 0.1 at speed 2 puts it
    // at 0.2.
    const float speed = _controller->states[static_cast<size_t>(_state)].speed;
    const float before = _time;
    _time += dt * speed;
    if (events)
        if (const AnimationClip* clip = Clip()) clip->CollectEvents(before, _time, _fresh, *events);
    // A zero step leaves the state fresh, so the next real step still tells CollectEvents that it
    // starts from the entry.
    if (dt > 0.0f) _fresh = false;
}

void AnimatorStateMachine::Sample(std::vector<ClipSample>& out) const {
    if (const AnimationClip* clip = Clip()) clip->Sample(_time, out);
}

}  // namespace engine
