/*
 * Gives drawable elements their shared colour, canvas lookup and local-to-world conversion, which
 * derived classes use when they build vertices.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/FieldTraits.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Describe(TypeInfo<Graphic>& t) {
    t.Property<Color>("color", &Graphic::color, &Graphic::SetColor).Field("raycastTarget", &Graphic::raycastTarget);
}

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(&transform()); }

// A disabled canvas is passed over and the walk goes on to its ancestors.
Canvas* Graphic::canvas() const {
    for (Transform* t = &transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>(); c && c->enabled()) return c;
    return nullptr;
}

// Factors multiply, so colour, tint and group alphas of 0.5 each give 0.125.
Color Graphic::VertexColor(float alpha) const {
    return {_color.r * _tint.r, _color.g * _tint.g, _color.b * _tint.b, _color.a * _tint.a * alpha};
}

Vector3 Graphic::World(Vector2 local) const { return transform().TransformPoint({local.x, local.y, 0.0f}); }

}  // namespace engine

ENGINE_COMPONENT(engine::Graphic)
