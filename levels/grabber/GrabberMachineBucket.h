/*
 * Declares a grab head that adds two clamp references, two angles and the swing timing to the base
 * machine, and overrides its Open and Close.
 */
#pragma once
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/Ease.h"
#include "levels/grabber/GrabberMachine.h"

namespace Grabber::Derived {

// A bucket whose two clamps swing open and shut.
class GrabberMachineBucket : public GrabberMachine {
public:
    engine::Ref<engine::GameObject> leftClamp;
    engine::Ref<engine::GameObject> rightClamp;
    float closeAngle = 0.0f;
    float openAngle = 35.0f;
    float duration = 0.8f;
    // Passed to SwingClamps with the duration; it does not hold back the sound, which Open and
    // Close play first.
    float delay = 0.0f;
    engine::Ease ease = engine::Ease::Linear;

    static void Describe(engine::TypeInfo<GrabberMachineBucket>& t);

    void Open() override;
    void Close() override;
    void AnimateClamps(float angle);
};

}  // namespace Grabber::Derived
