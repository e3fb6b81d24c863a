/*
 * Turns designer data into field values and copies fields between objects. ReadRecordFields
 * matches each key of a data object to a registered field and calls that field's reader, which for
 * the larger types is one of the Read functions here. Bad values are reported through the
 * LoadContext. References to assets and templates go through Resources and layer names through
 * ProjectSettings, while copying hands references to the CloneContext to be remapped.
 */
#include "engine/scene/FieldTraits.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/JsonText.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/Resources.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {
constexpr double kFloatMax = static_cast<double>(std::numeric_limits<float>::max());
}  // namespace

void WarnType(LoadContext& ctx, const DataValue& v, const char* expected) {
    ctx.Warn(v, fmt::format("expected {}, found {}; the default is kept", expected, v.Dump()));
}

namespace {
// Integer bounds as integers, float bounds in their shortest float text.
std::string Bound(double d) {
    // Below 1e15 the cast to long long cannot overflow. The largest float takes the other branch
    // and prints as 3.4028235e+38, without the extra digits of its double form.
    if (std::fabs(d) < 1e15 && d == std::trunc(d)) return fmt::format("{}", static_cast<long long>(d));
    return fmt::format("{}", static_cast<float>(d));
}
}  // namespace

void WarnOutOfRange(LoadContext& ctx, const DataValue& v, double low, double high) {
    // Reported with Refuse, not Warn: the reader for lists of numbers compares the size of
    // ctx.refusals() before and after to decide whether to put the old list back.
    ctx.Refuse(v, fmt::format("{} is outside {}..{}; the default is kept", v.Dump(), Bound(low), Bound(high)));
}

// Only reports; applying the limit is up to the caller. Value 12 with limit 10 reads "12 is above
// 10, the limit; 10 is used".
void WarnLimited(LoadContext& ctx, const DataValue& at, double value, double limit) {
    ctx.Warn(at, fmt::format("{} is {} {}, the limit; {} is used", value, value < limit ? "below" : "above", limit,
                             limit));
}

std::optional<long long> ReadIntegerIn(const DataValue& v, long long low, long long high, LoadContext& ctx) {
    if (!v.IsNumber()) {
        WarnType(ctx, v, "an integer");
        return std::nullopt;
    }
    auto i = v.AsInteger();
    if (!i) {
        // A whole number too big for any integer, or a fraction.
        double d = *v.AsNumber();
        // 1e30 equals its own truncation, so it is reported as out of range; 2.5 does not, so it
        // is reported as the wrong type.
        if (d == std::trunc(d)) WarnOutOfRange(ctx, v, static_cast<double>(low), static_cast<double>(high));
        else WarnType(ctx, v, "an integer");
        return std::nullopt;
    }
    // Compared and printed as integers, since a double would lose digits past 2^53.
    if (*i < low || *i > high) {
        ctx.Refuse(v, fmt::format("{} is outside {}..{}; the default is kept", *i, low, high));
        return std::nullopt;
    }
    return i;
}

std::optional<float> ReadFloat(const DataValue& v, LoadContext& ctx) {
    auto d = v.AsNumber();
    if (!d) {
        WarnType(ctx, v, "a number");
        return std::nullopt;
    }
    auto f = DoubleToFloat(*d);
    if (!f) WarnOutOfRange(ctx, v, -kFloatMax, kFloatMax);
    return f;
}

void ReadFloats(const DataValue& v, float* out, int count, LoadContext& ctx) {
    if (!v.IsArray() || static_cast<int>(v.Size()) != count) {
        WarnType(ctx, v, fmt::format("a list of {} numbers", count).c_str());
        return;
    }
    // Values gather here first, so a bad element leaves out untouched: [1, "a", 3] changes
    // nothing. The buffer limits count to 4, and out must point at count floats in a row.
    float tmp[4];
    for (int i = 0; i < count; ++i) {
        if (!v.At(i).IsNumber()) return WarnType(ctx, v, fmt::format("a list of {} numbers", count).c_str());
        auto f = ReadFloat(v.At(i), ctx);
        if (!f) return;
        tmp[i] = *f;
    }
    for (int i = 0; i < count; ++i) out[i] = tmp[i];
}

void FieldTraitsImpl<Quaternion>::Read(const DataValue& v, Quaternion& out, LoadContext& ctx) {
    if (v.IsArray() && v.Size() == 3) {
        Vector3 e(0.0f);
        ReadFloats(v, &e.x, 3, ctx);
        out = QuaternionFromEuler(e);
        return;
    }
    if (v.IsObject()) {
        // Held in the order of the keys, x to w. glm's constructor takes w first, which is why
        // q[3] leads below.
        float q[4] = {0, 0, 0, 1};
        const char* keys[4] = {"x", "y", "z", "w"};
        for (int i = 0; i < 4; ++i) {
            auto f = v.Find(keys[i]);
            if (!f || !f->IsNumber()) return WarnType(ctx, v, "a quaternion {x, y, z, w}");
            auto d = ReadFloat(*f, ctx);
            if (!d) return;
            q[i] = *d;
        }
        // A zero quaternion has no direction: normalising it gives NaNs.
        Quaternion read(q[3], q[0], q[1], q[2]);
        float length = glm::length(read);
        // The negated test also refuses a NaN length. isfinite catches overflow: a component of
        // 1e20 squares to 1e40, past the largest float, and the length becomes infinite.
        if (!(length > 1e-6f) || !std::isfinite(length)) return WarnType(ctx, v, "a quaternion of non-zero length");
        out = glm::normalize(read);
        return;
    }
    WarnType(ctx, v, "Euler degrees [x, y, z]");
}

void FieldTraitsImpl<Color>::Read(const DataValue& v, Color& out, LoadContext& ctx) {
    if (auto s = v.AsString()) {
        if (!Color::FromHex(*s, out)) WarnType(ctx, v, "a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        return;
    }
    if (v.IsArray() && (v.Size() == 3 || v.Size() == 4)) {
        // Alpha starts at 1, so a list of three such as [1, 0, 0] gives an opaque red.
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < v.Size(); ++i) {
            if (!v.At(i).IsNumber()) return WarnType(ctx, v, "a colour [r, g, b, a]");
            auto f = ReadFloat(v.At(i), ctx);
            if (!f) return;
            c[i] = *f;
        }
        out = {c[0], c[1], c[2], c[3]};
        return;
    }
    WarnType(ctx, v, "a colour");
}

int LayerMask::NameToLayer(const std::string& name) { return ProjectSettings::LayerIndex(name); }
std::string LayerMask::LayerToName(int layer) { return ProjectSettings::LayerName(layer); }

LayerMask LayerMask::GetMask(const std::vector<std::string>& names) {
    LayerMask m;
    for (auto& n : names) {
        int l = NameToLayer(n);
        // Unknown names come back as -1 and are left out without a message. Layers 0 and 3 give 1
        // | 8 = 9.
        if (l >= 0) m.value |= 1u << l;
    }
    return m;
}

void FieldTraitsImpl<LayerMask>::Read(const DataValue& v, LayerMask& out, LoadContext& ctx) {
    if (v.IsNumber()) {
        // The upper bound is 4294967295, so a number may set all 32 bits; long long holds it
        // without wrapping.
        auto i = ReadIntegerIn(v, 0, std::numeric_limits<uint32_t>::max(), ctx);
        if (i) out.value = static_cast<uint32_t>(*i);
        return;
    }
    if (v.IsArray()) {
        // Starts empty, so the listed names replace the default mask instead of adding to it. An
        // empty list gives 0, and an unknown name costs only its own bit.
        LayerMask m;
        for (size_t i = 0; i < v.Size(); ++i) {
            auto name = v.At(i).AsString();
            int layer = name ? LayerMask::NameToLayer(*name) : -1;
            if (layer < 0) {
                ctx.Warn(v.At(i), "unknown layer " + v.At(i).Dump());
                continue;
            }
            m.value |= 1u << layer;
        }
        out = m;
        return;
    }
    WarnType(ctx, v, "a layer mask (a number or a list of layer names)");
}

Object* LoadAssetForField(const std::string& path, LoadContext& ctx, const DataValue& at) {
    Asset* a = Resources::LoadAsset(path, true);
    if (!a) ctx.Warn(at, "no asset at \"" + path + "\"; the reference stays empty");
    return a;
}

GameObject* LoadTemplateForField(const std::string& name, LoadContext& ctx, const DataValue& at) {
    GameObject* proto = Resources::LoadTemplate(name);
    if (!proto) ctx.Warn(at, "no template \"" + name + "\"; the reference stays empty");
    return proto;
}

// Tries the object itself, then its transform, then its components in order, and returns the first
// that cast accepts. A Ref<GameObject> therefore gets the object itself. Null when go is null or
// nothing matches.
Object* PickForReference(GameObject* go, const std::type_info& type, Object* (*cast)(Object*)) {
    if (!go) return nullptr;
    if (cast(go)) return go;
    if (std::type_index(type) == std::type_index(typeid(Transform)) || cast(&go->transform()))
        if (cast(&go->transform())) return &go->transform();
    for (auto& c : go->components())
        if (cast(c.get())) return c.get();
    return nullptr;
}

void ReadRecordFields(const TypeRecord& record, void* self, Object* asObject, const DataValue& v, LoadContext& ctx) {
    for (const std::string& key : v.Keys()) {
        const FieldRecord* field = nullptr;
        const TypeRecord* owner = nullptr;
        // Searches from the derived record towards its bases, so a derived field hides a base
        // field of the same name.
        for (const TypeRecord* t = &record; t && !field; t = t->base())
            for (auto& f : t->fields)
                if (f.name == key) {
                    field = &f;
                    owner = t;
                    break;
                }
        // On a component or an asset "type" names what to create, and was
        // read by the loader. A nested record may have a field of that name
        // (a designer tween's kind); without one, the key is a tag as well.
        if (key == "type" && (asObject || !field)) continue;
        if (!field) {
            ctx.Warn(*v.Find(key), fmt::format("{} has no field \"{}\"", record.name, key));
            continue;
        }
        void* target = self;
        // A field's reader expects a pointer to the class that declares the field, which may be a
        // base at another address inside the object. Nested records pass no asObject and use self
        // as it is.
        if (asObject && owner->cast) target = owner->cast(asObject);
        if (!target) continue;
        field->read(target, *v.Find(key), ctx);
    }
}

void CopyRecordFields(const TypeRecord& record, const Object& src, Object& dst, CloneContext& ctx) {
    for (const TypeRecord* t = &record; t; t = t->base()) {
        if (!t->cast) continue;
        // cast takes a non-const Object, hence the const_cast; the source is only read through the
        // const pointer.
        const void* s = t->cast(const_cast<Object*>(&src));
        void* d = t->cast(&dst);
        // Either object may lack this record's type; its fields are then skipped and the walk goes
        // on to the base.
        if (!s || !d) continue;
        for (auto& f : t->fields) f.copy(s, d, ctx);
    }
}

void FieldTraitsImpl<PersistentEvent>::Read(const DataValue& v, PersistentEvent& out, LoadContext& ctx) {
    if (!v.IsArray()) return WarnType(ctx, v, "a list of calls");
    out.calls.clear();
    // Sized once, before any target is read: a target given by path is resolved later through a
    // reference into this vector, and growing it in the loop would leave that reference dangling.
    out.calls.resize(v.Size());
    for (size_t i = 0; i < v.Size(); ++i) {
        DataValue c = v.At(i);
        PersistentCall& call = out.calls[i];
        auto comp = c.Find("component");
        auto op = c.Find("operation");
        if (!comp || !op || !comp->AsString() || !op->AsString()) {
            ctx.Warn(c, "a call needs \"component\" and \"operation\" names");
            // The entry stays in the list with its default values, so later calls keep the
            // positions they have in the file.
            continue;
        }
        call.component = *comp->AsString();
        call.operation = *op->AsString();
        if (auto arg = c.Find("argument")) {
            // The order of the tests picks the argument's type: true gives a bool, 1 an int, 1.5 a
            // float. An integer outside int is reported and the argument keeps its default.
            if (auto b = arg->AsBool()) call.argument = *b;
            else if (arg->IsInteger()) {
                if (auto i = ReadIntegerIn(*arg, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), ctx))
                    call.argument = static_cast<int>(*i);
            } else if (arg->IsNumber()) {
                if (auto f = ReadFloat(*arg, ctx)) call.argument = *f;
            } else if (auto s = arg->AsString()) {
                call.argument = *s;
            } else {
                ctx.Warn(*arg, "an argument must be a boolean, number or string");
            }
        }
        if (auto target = c.Find("target")) FieldTraits<Ref<GameObject>>::Read(*target, call.target, ctx);
        else ctx.Warn(c, "a call needs a \"target\" object path");
        // These checks only warn. The call is kept with the names it was given, even when the type
        // or operation is unknown.
        const TypeRecord* r = TypeRegistry::Find(call.component);
        if (!r) ctx.Warn(c, "unknown component type \"" + call.component + "\"");
        else if (!r->FindOperation(call.operation))
            ctx.Warn(c, call.component + " has no bindable operation \"" + call.operation + "\"");
    }
}

void FieldTraitsImpl<PersistentEvent>::Copy(const PersistentEvent& src, PersistentEvent& dst, CloneContext& ctx) {
    dst.calls = src.calls;
    // The assignment above copied the targets as they were in the source, so each goes through
    // Remap, as single references do.
    for (auto& c : dst.calls) c.target = ctx.Remap(c.target);
}

}  // namespace engine
