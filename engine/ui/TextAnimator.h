#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/TextEffectPose.h"

namespace engine {

class Text;

// Animates the parts of the label on its object that are wrapped in effect
// tags (<wave>, <shake>, <rainb>, ...). Runs in game time; `speed` scales it.
class TextAnimator : public Behaviour {
public:
    static void Describe(TypeInfo<TextAnimator>& t);

    float speed = 1.0f;
    bool useUnscaledTime = false;

    float time() const { return _time; }
    void SetTime(float seconds) { _time = seconds; }
    // The pose of one element of the label's parsed text (untouched when no
    // effect covers it).
    void PoseFor(int element, TextEffectPose& pose);

protected:
    void Update() override;

private:
    float _time = 0.0f;
};

}  // namespace engine
