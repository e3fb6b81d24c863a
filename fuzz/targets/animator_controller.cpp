// An animator controller file: parameters, clips, states and transitions.
#include "engine/animation/AnimatorController.h"
#include "fuzz/FuzzTarget.h"

FUZZ_TARGET(animator_controller) {
    engine::AnimatorController::Parse(std::string(fuzz::Text(data, size)), "fuzz.json");
    return 0;
}
