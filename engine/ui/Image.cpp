#include "engine/ui/Image.h"

#include "engine/scene/FieldTraits.h"
#include "engine/ui/RectTransform.h"

namespace engine {

template <>
struct EnumNames<ImageType> {
    static constexpr std::array<const char*, 2> names{"Simple", "Filled"};
};
template <>
struct EnumNames<FillMethod> {
    static constexpr std::array<const char*, 3> names{"Horizontal", "Vertical", "Radial360"};
};

void Image::Describe(TypeInfo<Image>& t) {
    t.Base<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("imageType", &Image::type)  // "type" names the component in scene data
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("preserveAspect", &Image::preserveAspect)
        .Property<float>("fillAmount", &Image::fillAmount, &Image::SetFillAmount)
        .Requires<RectTransform>();
}

Rect Image::drawRect() const {
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect();
    Sprite* s = sprite.get();
    if (!preserveAspect || !s || s->rect().width <= 0.0f || s->rect().height <= 0.0f || r.width <= 0.0f ||
        r.height <= 0.0f)
        return r;
    float aspect = s->rect().width / s->rect().height;
    if (r.width / r.height > aspect) {
        float w = r.height * aspect;
        return {r.center().x - w * 0.5f, r.y, w, r.height};
    }
    float h = r.width / aspect;
    return {r.x, r.center().y - h * 0.5f, r.width, h};
}

void Image::Populate(UIDrawList& list, float alpha) {
    Rect r = drawRect();
    Sprite* s = sprite.get();
    Rect uv = s ? s->uvRect() : Rect(0, 0, 1, 1);
    list.SetTexture(s ? s->texture() : nullptr);
    Color c = VertexColor(alpha);
    if (type == ImageType::Simple) {
        const Vector3 corners[4] = {World({r.xMin(), r.yMin()}), World({r.xMax(), r.yMin()}),
                                    World({r.xMax(), r.yMax()}), World({r.xMin(), r.yMax()})};
        const Vector2 uvs[4] = {{uv.xMin(), uv.yMin()}, {uv.xMax(), uv.yMin()}, {uv.xMax(), uv.yMax()},
                                {uv.xMin(), uv.yMax()}};
        list.AddQuad(corners, uvs, c);
        return;
    }
    FillMesh mesh = BuildFillMesh(fillMethod, fillOrigin, fillClockwise, _fillAmount);
    std::vector<UIVertex> points;
    points.reserve(mesh.points.size());
    for (Vector2 n : mesh.points) {
        Vector2 local{r.x + r.width * n.x, r.y + r.height * n.y};
        points.push_back({World(local), {uv.x + uv.width * n.x, uv.y + uv.height * n.y}, c});
    }
    list.AddMesh(points, mesh.triangles);
}

}  // namespace engine

ENGINE_COMPONENT(engine::Image)
