/*
 * Connects an object to its controller's state machine. Enabling registers it with the
 * AnimationSystem, whose per-frame Advance updates the machine, writes the sampled pose to the
 * bound transforms and then sends the events. The parameter calls and Play go through Ready first,
 * which makes sure that the machine belongs to the current controller. Restart is the one place
 * that rebuilds the machine, and it sets `_running` along with it.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

namespace {
const std::string kNone;
}

void Animator::OnEnable() {
    World::Current().GetSystem<AnimationSystem>().Add(this);
    // A sibling that enabled first may already have set a trigger on the
    // fresh machine: starting over again would lose it.
    if (_restartedForActivation != Time::frameCount()) Restart();
    // The mark serves one activation only. Left in place, it would make a second enable within the
    // same frame skip its restart.
    _restartedForActivation = -1;
}

void Animator::OnDisable() {
    _restartedForActivation = -1;
    // Disabling can happen with no current world or without the system, so both are checked
    // instead of assumed as in OnEnable.
    if (World::HasCurrent())
        if (auto* system = World::Current().FindSystem<AnimationSystem>()) system->Remove(this);
}

void Animator::Restart() {
    // Paths found for the previous controller are forgotten, so they are looked up afresh in the
    // hierarchy.
    _bindings.clear();
    if (controller && controller->controller) {
        _machine = AnimatorStateMachine(controller->controller);
        _running = controller->controller.get();
    } else {
        _machine = AnimatorStateMachine();
        _running = nullptr;
    }
}

void Animator::SetController(Ref<AnimatorControllerAsset> asset) {
    controller = asset;
    Restart();
}

// Tells whether the machine can take a call, starting it first when needed. During an activation
// the first call restarts and stamps the frame; later calls in that frame find `_running` matching
// and leave the machine alone. It is const so that the getters can use it too, hence the casts.
bool Animator::Ready(const char* op) const {
    if (Activating() && _restartedForActivation != Time::frameCount() && controller && controller->controller) {
        // The first write of this activation, before our own enable: start
        // over now, so that the enable finds the write on a fresh machine.
        auto* self = const_cast<Animator*>(this);
        self->Restart();
        self->_restartedForActivation = Time::frameCount();
        return true;
    }
    // The designer may have swapped the asset in data since the last enable.
    if (_running && controller && controller->controller.get() == _running) return true;
    if (controller && controller->controller) {
        const_cast<Animator*>(this)->Restart();
        return true;
    }
    // Warned once per animator, since callers may well ask every frame.
    if (!_warnedNoController)
        Log::Warning("Animator on '" + gameObject().name + "': " + op + " with no controller");
    _warnedNoController = true;
    return false;
}

void Animator::SetTrigger(int id) {
    if (Ready("SetTrigger")) _machine.SetTrigger(id);
}
void Animator::ResetTrigger(int id) {
    if (Ready("ResetTrigger")) _machine.ResetTrigger(id);
}
void Animator::SetBool(int id, bool value) {
    if (Ready("SetBool")) _machine.SetBool(id, value);
}
void Animator::SetInteger(int id, int value) {
    if (Ready("SetInteger")) _machine.SetInteger(id, value);
}
void Animator::SetFloat(int id, float value) {
    if (Ready("SetFloat")) _machine.SetFloat(id, value);
}
// Without a controller the getters answer false or zero instead of touching an empty machine.
bool Animator::GetBool(int id) const { return Ready("GetBool") && _machine.GetBool(id); }
int Animator::GetInteger(int id) const { return Ready("GetInteger") ? _machine.GetInteger(id) : 0; }
float Animator::GetFloat(int id) const { return Ready("GetFloat") ? _machine.GetFloat(id) : 0.0f; }

std::vector<AnimatorControllerParameter> Animator::parameters() const {
    std::vector<AnimatorControllerParameter> out;
    if (!controller || !controller->controller) return out;
    for (const AnimatorParameter& p : controller->controller->parameters) out.push_back({p.name, p.nameHash, p.type});
    return out;
}

int Animator::parameterCount() const {
    return controller && controller->controller ? static_cast<int>(controller->controller->parameters.size()) : 0;
}

void Animator::Play(const std::string& stateName) {
    if (Ready("Play")) _machine.Play(stateName);
}

const std::string& Animator::currentStateName() const { return _machine.valid() ? _machine.currentStateName() : kNone; }

Transform* Animator::Bound(const std::string& path) {
    if (path.empty()) return &transform();
    auto it = _bindings.find(path);
    // A cached child may have been destroyed since; its reference is then null and the path is
    // searched again.
    if (it != _bindings.end() && it->second) return it->second.get();
    Transform* found = transform().Find(path);
    if (!found) {
        // insert reports whether the key is new, which limits the warning to one per path. The
        // prefixes keep paths and event names apart in the shared set.
        if (_warned.insert("path:" + path).second)
            Log::Warning("Animator on '" + gameObject().name + "': no child object at '" + path + "'");
        return nullptr;
    }
    _bindings[path] = Ref<Transform>(found);
    return found;
}

void Animator::Advance(float dt) {
    // Catches a controller swapped or removed through the public field; after a removal the new
    // machine is not valid and the next line stops.
    if (_running != (controller ? controller->controller.get() : nullptr)) Restart();
    if (!_machine.valid()) return;
    _events.clear();
    // Events are collected here but sent only after the pose is written, so handlers see the
    // children where this frame puts them.
    _machine.Update(dt * speed, &_events);

    _samples.clear();
    _machine.Sample(_samples);
    for (const ClipSample& s : _samples) {
        Transform* t = Bound(*s.path);
        if (!t) continue;
        switch (s.property) {
            case ClipProperty::LocalPosition: t->SetLocalPosition(s.value); break;
            case ClipProperty::LocalRotation: t->SetLocalRotation(s.rotation); break;
            case ClipProperty::LocalScale: t->SetLocalScale(s.value); break;
        }
    }

    if (_events.empty()) return;
    // Handlers may change this animator or its controller: deliver names.
    std::vector<std::string> names;
    names.reserve(_events.size());
    for (const ClipEvent* e : _events) names.push_back(e->function);
    // A handler may destroy this object. The reference is checked before each name, and the names
    // are local copies, so the loop can stop without reading members.
    Ref<GameObject> self(&gameObject());
    for (const std::string& name : names) {
        if (!self) return;
        if (!self->SendMessage(name) && _warned.insert("event:" + name).second)
            Log::Warning("Animator on '" + self->name + "': no behaviour takes the animation event '" + name + "'");
    }
}

}  // namespace engine

ENGINE_COMPONENT(engine::Animator)
