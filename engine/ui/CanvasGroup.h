#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

// Fades, locks or lets input through a whole part of a canvas. Nested groups
// multiply their alpha and combine their flags (all must allow), up to a group
// that ignores its parents.
class CanvasGroup : public Behaviour {
public:
    static void Describe(TypeInfo<CanvasGroup>& t);

    float alpha() const { return _alpha; }
    void SetAlpha(float a);   // clamped to 0..1
    bool interactable = true;     // controls below react to input
    bool blocksRaycasts = true;   // elements below can be hit at all
    bool ignoreParentGroups = false;

    // What a group chain says for an element on `object` (groups that are
    // disabled or on inactive objects count as absent).
    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect For(const GameObject& object);

private:
    float _alpha = 1.0f;
};

}  // namespace engine
