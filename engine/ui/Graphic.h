#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

class Canvas;
class RectTransform;

// Base of everything a canvas draws: a colour, whether the pointer can hit
// it, and the geometry it adds to the frame's draw list.
class Graphic : public Behaviour {
public:
    static void Describe(TypeInfo<Graphic>& t);

    const Color& color() const { return _color; }
    virtual void SetColor(const Color& c) { _color = c; }
    // Keeps red, green and blue.
    void SetAlpha(float a) { Color c = _color; c.a = a; SetColor(c); }
    bool raycastTarget = true;

    // A multiplier on top of the colour for press feedback, so that a button
    // tint never fights a colour tween.
    const Color& tint() const { return _tint; }
    void SetTint(const Color& c) { _tint = c; }

    RectTransform* rectTransform() const;
    // The nearest enabled canvas above (or on) this object.
    Canvas* canvas() const;

    // Adds this element's geometry, in world space, with `alpha` from the
    // canvas groups above it already worked out.
    virtual void Populate(UIDrawList& list, float alpha) = 0;
    // Whether a point of the rect (local space) counts as a hit; the rect
    // test has passed already.
    virtual bool IsRaycastLocationValid(Vector2 /*local*/) const { return true; }

protected:
    // The colour a vertex gets: colour times tint times alpha.
    Color VertexColor(float alpha) const;
    // Local point to world.
    Vector3 World(Vector2 local) const;

private:
    Color _color = Color::White();
    Color _tint = Color::White();
};

}  // namespace engine
