#pragma once
#include "engine/core/Math.h"
#include "engine/ui/RichText.h"

namespace engine {

// How an animated character is displaced from where the layout put it.
struct TextEffectPose {
    enum class Pivot { Center, Top, Bottom };
    Vector2 offset{0.0f, 0.0f};  // in the label's units
    float rotation = 0.0f;       // degrees, counter-clockwise, about `pivot`
    float scale = 1.0f;          // about `pivot`
    Pivot pivot = Pivot::Center;
    float alpha = 1.0f;          // multiplies the character's alpha
    bool hasColor = false;       // replaces the character's colour (alpha kept)
    Color color;
};

// The pose of character `index` (counted from the start of its span) after
// `seconds` of animation for a label of `fontSize`. Amplitude and frequency
// can be scaled in the tag with a=<factor> and f=<factor>; an unreadable
// factor counts as 1. Effects on the same character add up in tag order.
void ApplyTextEffect(const TextEffectSpan& span, int index, float seconds, float fontSize, TextEffectPose& pose);

// Corner `corner` (0 bottom-left, 1 bottom-right, 2 top-right, 3 top-left) of
// the quad [min, max] moved by the pose.
Vector2 PoseCorner(const TextEffectPose& pose, Vector2 min, Vector2 max, int corner);

}  // namespace engine
