#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    int nameHash = 0;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    int parameter = -1;  // index into the controller's parameters
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.0f;
};

struct AnimatorTransition {
    int destination = -1;  // state index
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;               // normalised state time
    bool canTransitionToSelf = false;    // any-state transitions only
};

struct AnimatorState {
    std::string name;
    int nameHash = 0;
    int clip = -1;  // index into the controller's clips, -1 for none
    float speed = 1.0f;
    std::vector<AnimatorTransition> transitions;
};

// A state machine's data: parameters, states (one the default), transitions
// with conditions, transitions from any state, and the clips the states play.
// Read from JSON; shared by every animator that uses it.
class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    int defaultState = -1;
    std::vector<AnimatorTransition> anyState;
    std::vector<AnimationClip> clips;

    int FindParameter(int nameHash) const;
    int FindState(const std::string& name) const;

    // Reads a controller from JSON text. Broken parts (an unknown state or
    // parameter, a wrong type) are reported as warnings naming `source` and the
    // place in the file, and left out; only text that is not JSON at all, or
    // has no states, gives null.
    static std::shared_ptr<AnimatorController> Parse(const std::string& text, const std::string& source,
                                                      std::vector<std::string>* warnings = nullptr);
};

// The id used for a parameter or state name (a 32-bit FNV-1a hash).
int AnimatorStringToHash(const std::string& name);

const char* AnimatorParameterTypeName(AnimatorParameterType type);

}  // namespace engine
