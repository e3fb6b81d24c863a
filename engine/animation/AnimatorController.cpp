/*
 * Reads a controller from JSON and resolves its names to indices, so that states refer to clips,
 * and transitions to states and parameters, by position. Parse drives a Reader through parameters,
 * clips, the states' own fields and finally the transitions, because each step looks up what
 * earlier ones stored. Damaged details are reported and skipped or given a fallback, while bad
 * JSON, a top level that is not an object or a missing state list ends in a null result. Messages
 * go to the log and, if the caller passed one, to the warnings vector.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/JsonText.h"

namespace engine {

using Json = nlohmann::json;

// This is 32-bit FNV-1a: each byte is mixed in before the multiplication, which relies on unsigned
// wrap-around. Reading bytes as unsigned char keeps values above 127 from being sign-extended, so
// the ids agree across platforms. The result may be negative as an int.
int AnimatorStringToHash(const std::string& name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

const char* AnimatorParameterTypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float: return "float";
        case AnimatorParameterType::Int: return "int";
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Trigger: return "trigger";
    }
    return "?";
}

// Returns a position in the list, or -1. Conditions store that position, so the parameters must
// not be reordered once transitions have been read.
int AnimatorController::FindParameter(int nameHash) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].nameHash == nameHash) return static_cast<int>(i);
    return -1;
}

// The first match wins, so when two states share a name, transitions and the default state lead to
// the earlier one.
int AnimatorController::FindState(const std::string& stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

namespace {

// Fills one controller while it is being parsed. It keeps references to the controller and the
// source name and a plain pointer to the warnings, so it must not outlive the Parse call that made
// it.
class Reader {
public:
    Reader(AnimatorController& c, const std::string& source, std::vector<std::string>* warnings)
        : _c(c), _source(source), _warnings(warnings) {}

    void Warn(const std::string& where, const std::string& what) {
        std::string line = "Animator controller '" + _source + "' at " + where + ": " + what;
        Log::Warning(line);
        if (_warnings) _warnings->push_back(line);
    }

    // On failure `out` is not touched, so a caller that passes a field keeps that field's default.
    // A state with the speed "fast" gets a warning and runs at its default speed.
    bool Number(const Json& j, const std::string& where, float& out) {
        if (auto f = JsonFloat(j)) {
            out = *f;
            return true;
        }
        Warn(where, j.is_number() ? "a number outside float range" : "expected a number");
        return false;
    }

    bool Vec3(const Json& j, const std::string& where, Vector3& out) {
        // All three numbers are checked before anything is written, so a bad triple cannot leave a
        // half-filled vector.
        if (j.is_array() && j.size() == 3 && JsonFloat(j[0]) && JsonFloat(j[1]) && JsonFloat(j[2])) {
            out = Vector3(*JsonFloat(j[0]), *JsonFloat(j[1]), *JsonFloat(j[2]));
            return true;
        }
        Warn(where, "expected [x, y, z]");
        return false;
    }

    // A missing key gives an empty string without a warning, a value of the wrong type gives one
    // with a warning. Callers decide whether empty is acceptable: it is for a curve's path, but
    // not for a parameter's name.
    std::string Str(const Json& obj, const char* key, const std::string& where) {
        auto it = obj.find(key);
        if (it == obj.end()) return {};
        if (!it->is_string()) {
            Warn(where + "." + key, "expected text");
            return {};
        }
        return it->get<std::string>();
    }

    void Parameters(const Json& list) {
        if (!list.is_array()) return Warn("parameters", "expected a list");
        for (size_t i = 0; i < list.size(); ++i) {
            std::string where = "parameters[" + std::to_string(i) + "]";
            const Json& p = list[i];
            if (!p.is_object()) {
                Warn(where, "expected an object");
                continue;
            }
            AnimatorParameter param;
            param.name = Str(p, "name", where);
            if (param.name.empty()) {
                Warn(where, "a parameter needs a name");
                continue;
            }
            param.nameHash = AnimatorStringToHash(param.name);
            // Compared by hash, as parameters are looked up by hash later. Two different names
            // with the same hash would be indistinguishable there, so the second is refused as
            // well.
            if (_c.FindParameter(param.nameHash) >= 0) {
                Warn(where, "parameter '" + param.name + "' is declared twice");
                continue;
            }
            std::string type = Str(p, "type", where);
            if (type == "trigger") param.type = AnimatorParameterType::Trigger;
            else if (type == "bool") param.type = AnimatorParameterType::Bool;
            else if (type == "int") param.type = AnimatorParameterType::Int;
            else if (type == "float") param.type = AnimatorParameterType::Float;
            else {
                Warn(where + ".type", "unknown parameter type '" + type + "' (trigger, bool, int or float)");
                continue;
            }
            // A default that does not fit costs only the default; the parameter itself is still
            // added. For example, 1 for a bool parameter matches none of the branches and is
            // reported. A trigger has no branch at all, so any default given for one is reported.
            if (auto d = p.find("default"); d != p.end()) {
                if (param.type == AnimatorParameterType::Bool && d->is_boolean()) param.defaultBool = d->get<bool>();
                else if (auto i = JsonInteger<int>(*d); i && param.type == AnimatorParameterType::Int)
                    param.defaultInt = *i;
                else if (auto f = JsonFloat(*d); f && param.type == AnimatorParameterType::Float)
                    param.defaultFloat = *f;
                else Warn(where + ".default", "does not fit a " + type + " parameter");
            }
            _c.parameters.push_back(param);
        }
    }

    void Clips(const Json& list) {
        if (!list.is_array()) return Warn("clips", "expected a list");
        for (size_t i = 0; i < list.size(); ++i) {
            std::string where = "clips[" + std::to_string(i) + "]";
            const Json& j = list[i];
            if (!j.is_object()) {
                Warn(where, "expected an object");
                continue;
            }
            AnimationClip clip;
            clip.name = Str(j, "name", where);
            if (auto it = j.find("length"); it != j.end()) Number(*it, where + ".length", clip.length);
            // LocalTime and CollectEvents divide by the length of a looping clip, so zero and
            // negative lengths are replaced here. A length that is not a number has already left
            // the default of 1 in place.
            if (clip.length <= 0.0f) {
                Warn(where + ".length", "must be above zero; using 1");
                clip.length = 1.0f;
            }
            if (auto it = j.find("loop"); it != j.end()) {
                if (it->is_boolean()) clip.loop = it->get<bool>();
                else Warn(where + ".loop", "expected true or false");
            }
            if (auto it = j.find("curves"); it != j.end() && it->is_array()) {
                for (size_t k = 0; k < it->size(); ++k) Curve((*it)[k], where + ".curves[" + std::to_string(k) + "]", clip);
            }
            if (auto it = j.find("events"); it != j.end() && it->is_array()) {
                for (size_t k = 0; k < it->size(); ++k) {
                    std::string ew = where + ".events[" + std::to_string(k) + "]";
                    const Json& e = (*it)[k];
                    ClipEvent event;
                    if (!e.is_object() || !e.contains("time") || !Number(e["time"], ew + ".time", event.time)) continue;
                    event.function = Str(e, "function", ew);
                    if (event.function.empty()) {
                        Warn(ew, "an event needs a function name");
                        continue;
                    }
                    clip.events.push_back(event);
                }
                // CollectEvents reports events in list order, so they must be sorted by time. The
                // stable sort keeps events with equal times in the order of the file.
                std::stable_sort(clip.events.begin(), clip.events.end(),
                                 [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
            }
            _c.clips.push_back(std::move(clip));
        }
    }

    // Reads one curve and adds it to the clip only if at least one key is usable. An unknown
    // property or a missing key list drops the whole curve, a broken key only itself.
    void Curve(const Json& j, const std::string& where, AnimationClip& clip) {
        if (!j.is_object()) return Warn(where, "expected an object");
        ClipCurve curve;
        curve.path = Str(j, "path", where);
        std::string property = Str(j, "property", where);
        if (property == "localPosition") curve.property = ClipProperty::LocalPosition;
        else if (property == "localRotation" || property == "localEulerAngles") curve.property = ClipProperty::LocalRotation;
        else if (property == "localScale") curve.property = ClipProperty::LocalScale;
        else return Warn(where + ".property", "unknown property '" + property + "' (localPosition, localRotation or localScale)");
        auto keys = j.find("keys");
        if (keys == j.end() || !keys->is_array() || keys->empty()) return Warn(where + ".keys", "expected a list of keys");
        for (size_t k = 0; k < keys->size(); ++k) {
            std::string kw = where + ".keys[" + std::to_string(k) + "]";
            const Json& key = (*keys)[k];
            ClipKey out;
            if (!key.is_object() || !key.contains("time") || !key.contains("value")) {
                Warn(kw, "a key needs a time and a value");
                continue;
            }
            if (!Number(key["time"], kw + ".time", out.time) || !Vec3(key["value"], kw + ".value", out.value)) continue;
            // Computed for every key whatever the property, as Evaluate interpolates value and
            // rotation together; the animator then uses the one that suits the property.
            out.rotation = QuaternionFromEuler(out.value);
            curve.keys.push_back(out);
        }
        // Evaluate searches the keys by time and needs them in order. Keys with equal times keep
        // the order of the file and form a jump: with two inner keys at 1.0, the pose runs towards
        // the first until just before 1.0 and continues from the second at 1.0.
        std::stable_sort(curve.keys.begin(), curve.keys.end(), [](const ClipKey& a, const ClipKey& b) { return a.time < b.time; });
        // Neighbouring rotations along the shortest arc.
        for (size_t k = 1; k < curve.keys.size(); ++k)
            if (glm::dot(curve.keys[k - 1].rotation, curve.keys[k].rotation) < 0.0f)
                curve.keys[k].rotation = -curve.keys[k].rotation;
        // An empty curve can remain here when every key was refused; it carries no pose, so it is
        // not stored.
        if (!curve.keys.empty()) clip.curves.push_back(std::move(curve));
    }

    // Adds one state for every entry, even a broken or duplicate one, because Parse later pairs
    // entry i with states[i]. If the second of three entries is not an object, it becomes "State1"
    // and the third keeps index 2. Transitions are left for later, since they may name states
    // further down the list.
    void StateHeads(const Json& list) {
        for (size_t i = 0; i < list.size(); ++i) {
            std::string where = "states[" + std::to_string(i) + "]";
            const Json& j = list[i];
            AnimatorState state;
            if (j.is_object()) state.name = Str(j, "name", where);
            if (state.name.empty()) {
                Warn(where, "a state needs a name");
                state.name = "State" + std::to_string(i);
            } else if (_c.FindState(state.name) >= 0) {
                Warn(where, "state '" + state.name + "' is declared twice");
            }
            state.nameHash = AnimatorStringToHash(state.name);
            if (j.is_object()) {
                std::string clip = Str(j, "clip", where);
                if (!clip.empty()) {
                    // The search does not stop at a match, so among clips with the same name the
                    // last one is taken. With no match the index stays negative, and the state is
                    // kept without a clip.
                    for (size_t c = 0; c < _c.clips.size(); ++c)
                        if (_c.clips[c].name == clip) state.clip = static_cast<int>(c);
                    if (state.clip < 0) Warn(where + ".clip", "no clip named '" + clip + "'");
                }
                if (auto it = j.find("speed"); it != j.end()) Number(*it, where + ".speed", state.speed);
            }
            _c.states.push_back(state);
        }
    }

    // Serves both a state's own list and the list for any state; `any` tells them apart. A
    // transition is appended only after its destination and all of its conditions have been
    // resolved, so those stored hold valid indices.
    void Transitions(const Json& list, const std::string& where, std::vector<AnimatorTransition>& out, bool any) {
        if (!list.is_array()) return Warn(where, "expected a list");
        for (size_t i = 0; i < list.size(); ++i) {
            std::string tw = where + "[" + std::to_string(i) + "]";
            const Json& j = list[i];
            if (!j.is_object()) {
                Warn(tw, "expected an object");
                continue;
            }
            AnimatorTransition t;
            std::string to = Str(j, "to", tw);
            // All states are already known at this point, so a transition may lead to one declared
            // later in the file.
            t.destination = _c.FindState(to);
            if (t.destination < 0) {
                Warn(tw + ".to", "no state named '" + to + "'");
                continue;
            }
            if (auto it = j.find("hasExitTime"); it != j.end() && it->is_boolean()) t.hasExitTime = it->get<bool>();
            if (auto it = j.find("exitTime"); it != j.end()) Number(*it, tw + ".exitTime", t.exitTime);
            // Read only for transitions from any state; in a state's own list the key is ignored.
            if (auto it = j.find("canTransitionToSelf"); any && it != j.end() && it->is_boolean())
                t.canTransitionToSelf = it->get<bool>();
            bool ok = true;
            if (auto conds = j.find("conditions"); conds != j.end()) {
                if (!conds->is_array()) {
                    Warn(tw + ".conditions", "expected a list");
                    ok = false;
                } else {
                    // Stops at the first broken condition, so one faulty transition gives one
                    // message about its conditions and not a series.
                    for (size_t k = 0; k < conds->size() && ok; ++k)
                        ok = Condition((*conds)[k], tw + ".conditions[" + std::to_string(k) + "]", t);
                }
            }
            if (!ok) continue;  // a transition with a broken condition would fire when it should not
            // With neither, nothing would say when to leave the state. An empty condition list is
            // therefore accepted only together with hasExitTime.
            if (t.conditions.empty() && !t.hasExitTime) {
                Warn(tw, "a transition needs a condition or an exit time");
                continue;
            }
            out.push_back(std::move(t));
        }
    }

    // Resolves the parameter, then the mode, then checks that the two go together. The condition
    // is added to the transition only at the end, and false tells the caller to drop the whole
    // transition.
    bool Condition(const Json& j, const std::string& where, AnimatorTransition& t) {
        if (!j.is_object()) {
            Warn(where, "expected an object");
            return false;
        }
        std::string name = Str(j, "parameter", where);
        AnimatorCondition c;
        c.parameter = _c.FindParameter(AnimatorStringToHash(name));
        if (c.parameter < 0) {
            Warn(where + ".parameter", "no parameter named '" + name + "'");
            return false;
        }
        AnimatorParameterType type = _c.parameters[static_cast<size_t>(c.parameter)].type;
        std::string mode = Str(j, "mode", where);
        // Leaving out the mode suits flags: a bare parameter name means that it must be set. For a
        // number parameter this default fails the check below, so a mode has to be written there.
        if (mode.empty()) mode = "if";
        if (mode == "if") c.mode = ConditionMode::If;
        else if (mode == "ifNot") c.mode = ConditionMode::IfNot;
        else if (mode == "greater") c.mode = ConditionMode::Greater;
        else if (mode == "less") c.mode = ConditionMode::Less;
        else if (mode == "equals") c.mode = ConditionMode::Equals;
        else if (mode == "notEqual") c.mode = ConditionMode::NotEqual;
        else {
            Warn(where + ".mode", "unknown mode '" + mode + "'");
            return false;
        }
        const bool flag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
        // Triggers accept only "if"; bools also accept "ifNot". Ints take the four comparisons,
        // floats only "greater" and "less", as exact equality is unreliable for computed
        // fractions. So "equals" passes for an int and is refused for a float.
        const bool fits = flag ? (c.mode == ConditionMode::If || (c.mode == ConditionMode::IfNot && type == AnimatorParameterType::Bool))
                               : (c.mode != ConditionMode::If && c.mode != ConditionMode::IfNot &&
                                  !(type == AnimatorParameterType::Float &&
                                    (c.mode == ConditionMode::Equals || c.mode == ConditionMode::NotEqual)));
        if (!fits) {
            Warn(where + ".mode", "'" + mode + "' does not apply to the " +
                                      AnimatorParameterTypeName(type) + " parameter '" + name + "'");
            return false;
        }
        // Unlike a wrong mode, a bad threshold does not reject the condition: it is reported and
        // the default threshold stays.
        if (auto it = j.find("threshold"); it != j.end()) Number(*it, where + ".threshold", c.threshold);
        t.conditions.push_back(c);
        return true;
    }

private:
    AnimatorController& _c;
    const std::string& _source;
    std::vector<std::string>* _warnings;
};

}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::Parse(const std::string& text, const std::string& source,
                                                              std::vector<std::string>* warnings) {
    std::string error;
    // A failed parse is turned into the library's discarded marker, so that a single check below
    // covers it and the error text is still at hand.
    Json root = ParseJson(text, error).value_or(Json(Json::value_t::discarded));
    // For errors that leave no usable controller: logged as an error, added to the caller's list
    // and answered with null. Everything reported through Warn lets parsing go on.
    auto fail = [&](const std::string& what) -> std::shared_ptr<AnimatorController> {
        std::string line = "Animator controller '" + source + "': " + what;
        Log::Error(line);
        if (warnings) warnings->push_back(line);
        return nullptr;
    };
    if (root.is_discarded()) return fail("not valid JSON: " + error);
    if (!root.is_object()) return fail("expected an object at the top");
    auto controller = std::make_shared<AnimatorController>();
    controller->name = source;
    Reader r(*controller, source, warnings);
    if (root.contains("parameters")) r.Parameters(root["parameters"]);
    if (root.contains("clips")) r.Clips(root["clips"]);
    auto states = root.find("states");
    // At least one state is required, since the fallback for the default state is index 0.
    if (states == root.end() || !states->is_array() || states->empty()) return fail("no states");
    r.StateHeads(*states);
    // The index is valid for both lists because StateHeads added exactly one state per entry. The
    // state list no longer grows here, so the reference to a state's transitions stays valid while
    // it is filled.
    for (size_t i = 0; i < states->size(); ++i) {
        const Json& s = (*states)[i];
        if (s.is_object() && s.contains("transitions"))
            r.Transitions(s["transitions"], "states[" + std::to_string(i) + "].transitions",
                          controller->states[i].transitions, false);
    }
    if (root.contains("anyState")) r.Transitions(root["anyState"], "anyState", controller->anyState, true);

    // A value that is not text is treated like a missing one. Either way the name is empty, which
    // no state can have, so the lookup gives -1 and the first state is used.
    std::string def = root.contains("defaultState") && root["defaultState"].is_string()
                          ? root["defaultState"].get<std::string>()
                          : std::string();
    controller->defaultState = controller->FindState(def);
    if (controller->defaultState < 0) {
        r.Warn("defaultState", def.empty() ? "missing; using the first state"
                                           : "no state named '" + def + "'; using the first state");
        controller->defaultState = 0;
    }
    return controller;
}

}  // namespace engine
