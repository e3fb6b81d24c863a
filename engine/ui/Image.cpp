/*
 * Draws a sprite or a flat colour as one quad, or as a mesh covering the filled part. Populate
 * takes the rect from drawRect, which may shrink it to keep the sprite's shape, and maps positions
 * and texture coordinates over it. Fill origins are numbers whose meaning depends on fillMethod,
 * so the setters check them against the current method, and Populate checks the pair again because
 * both fields are public.
 */
#include "engine/ui/Image.h"

#include "engine/core/Log.h"
#include "engine/scene/FieldTraits.h"
#include "engine/ui/RectTransform.h"

namespace engine {

template <>
struct FieldTraitsImpl<Image::FillOriginEntry> : CopyByValue<Image::FillOriginEntry> {
    // An integer is tried first, then a string. A value that is neither leaves the entry as it
    // was.
    static void Read(const DataValue& v, Image::FillOriginEntry& out, LoadContext& ctx) {
        if (auto i = v.AsInteger()) out = {static_cast<int>(*i), {}};
        else if (auto s = v.AsString()) out = {0, *s, true};
        else WarnType(ctx, v, "a fill origin (a number or a name)");
    }
};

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
        // After the method: designer data is read in key order, and "fillMethod"
        // comes before "fillOrigin", so a name is looked up in the right method.
        .Property<FillOriginEntry>("fillOrigin", &Image::fillOriginEntry, &Image::SetFillOriginEntry)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("preserveAspect", &Image::preserveAspect)
        .Property<float>("fillAmount", &Image::fillAmount, &Image::SetFillAmount)
        .Requires<RectTransform>();
}

bool Image::RefuseOrigin(const std::string& origin) {
    // FillOriginName gives null for a number the method does not have. The kept origin may itself
    // be such a number after a change of method, hence the fallback text: a null pointer must not
    // be appended to a string.
    Log::Warning("Image '" + name() + "': the " + EnumToString(fillMethod) + " fill has no origin " + origin +
                 " (it has " + FillOriginList(fillMethod) + "); the origin stays " +
                 (FillOriginName(fillMethod, fillOrigin) ? FillOriginName(fillMethod, fillOrigin) : "the first"));
    return false;
}

bool Image::SetFillOrigin(int origin) {
    if (!FillOriginName(fillMethod, origin)) return RefuseOrigin(std::to_string(origin));
    fillOrigin = origin;
    return true;
}

bool Image::SetFillOrigin(std::string_view name) {
    // A negative result means the name is unknown to this method. The lookup uses fillMethod as it
    // is now, so set the method before the name.
    int origin = FillOriginByName(fillMethod, name);
    if (origin < 0) return RefuseOrigin("\"" + std::string(name) + "\"");
    fillOrigin = origin;
    return true;
}

void Image::SetFillOriginEntry(const FillOriginEntry& entry) {
    if (entry.byName) SetFillOrigin(entry.name);
    else SetFillOrigin(entry.number);
}

Rect Image::drawRect() const {
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect();
    Sprite* s = sprite.get();
    // Without a sprite, or with an empty side on either rect, there is no usable aspect, and the
    // divisions below would be by zero.
    if (!preserveAspect || !s || s->rect().width <= 0.0f || s->rect().height <= 0.0f || r.width <= 0.0f ||
        r.height <= 0.0f)
        return r;
    float aspect = s->rect().width / s->rect().height;
    // A 200x100 sprite has aspect 2. In a 300x100 rect, 3 > 2, so the width becomes 200 with 50
    // left free on each side; in a 100x100 rect the height becomes 50, centred vertically.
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
        // Corners and texture coordinates must run in the same order, here from the lower left
        // through the lower right.
        const Vector3 corners[4] = {World({r.xMin(), r.yMin()}), World({r.xMax(), r.yMin()}),
                                    World({r.xMax(), r.yMax()}), World({r.xMin(), r.yMax()})};
        const Vector2 uvs[4] = {{uv.xMin(), uv.yMin()}, {uv.xMax(), uv.yMin()}, {uv.xMax(), uv.yMax()},
                                {uv.xMin(), uv.yMax()}};
        list.AddQuad(corners, uvs, c);
        return;
    }
    // Code may switch the method after the origin was set: a pair that does not
    // fit is drawn from the method's first origin and reported once.
    if (!FillOriginName(fillMethod, fillOrigin) && (fillOrigin != _warnedOrigin || fillMethod != _warnedMethod)) {
        // Remembering the pair keeps this per-draw check from logging again until the origin or
        // the method changes.
        _warnedOrigin = fillOrigin;
        _warnedMethod = fillMethod;
        Log::Warning("Image '" + name() + "': the " + EnumToString(fillMethod) + " fill has no origin " +
                     std::to_string(fillOrigin) + " (it has " + FillOriginList(fillMethod) + "); it fills from " +
                     FillOriginName(fillMethod, 0));
    }
    FillMesh mesh = BuildFillMesh(fillMethod, fillOrigin, fillClockwise, _fillAmount);
    std::vector<UIVertex> points;
    points.reserve(mesh.points.size());
    for (Vector2 n : mesh.points) {
        // Mesh points are fractions of the rect. Using the same fraction for position and texture
        // cuts the sprite off at the fill edge instead of squeezing it: n.x = 0.5 is the middle of
        // both.
        Vector2 local{r.x + r.width * n.x, r.y + r.height * n.y};
        points.push_back({World(local), {uv.x + uv.width * n.x, uv.y + uv.height * n.y}, c});
    }
    list.AddMesh(points, mesh.triangles);
}

}  // namespace engine

ENGINE_COMPONENT(engine::Image)
