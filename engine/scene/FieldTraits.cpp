#include "engine/scene/FieldTraits.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/Resources.h"

#include <fmt/format.h>

namespace engine {

void WarnType(LoadContext& ctx, const DataValue& v, const char* expected) {
    ctx.Warn(v, fmt::format("expected {}, found {}; the default is kept", expected, v.Dump()));
}

void WarnRange(LoadContext& ctx, const DataValue& v) {
    ctx.Warn(v, fmt::format("{} is out of range for this field; the default is kept", v.Dump()));
}

void ReadFloats(const DataValue& v, float* out, int count, LoadContext& ctx) {
    if (!v.IsArray() || static_cast<int>(v.Size()) != count) {
        WarnType(ctx, v, fmt::format("a list of {} numbers", count).c_str());
        return;
    }
    float tmp[4];
    for (int i = 0; i < count; ++i) {
        auto d = v.At(i).AsNumber();
        if (!d) return WarnType(ctx, v, fmt::format("a list of {} numbers", count).c_str());
        tmp[i] = static_cast<float>(*d);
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
        float q[4] = {0, 0, 0, 1};
        const char* keys[4] = {"x", "y", "z", "w"};
        for (int i = 0; i < 4; ++i) {
            auto f = v.Find(keys[i]);
            auto d = f ? f->AsNumber() : std::nullopt;
            if (!d) return WarnType(ctx, v, "a quaternion {x, y, z, w}");
            q[i] = static_cast<float>(*d);
        }
        out = glm::normalize(Quaternion(q[3], q[0], q[1], q[2]));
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
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < v.Size(); ++i) {
            auto d = v.At(i).AsNumber();
            if (!d) return WarnType(ctx, v, "a colour [r, g, b, a]");
            c[i] = static_cast<float>(*d);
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
        if (l >= 0) m.value |= 1u << l;
    }
    return m;
}

void FieldTraitsImpl<LayerMask>::Read(const DataValue& v, LayerMask& out, LoadContext& ctx) {
    if (auto i = v.AsInteger()) {
        out.value = static_cast<uint32_t>(*i);
        return;
    }
    if (v.IsArray()) {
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
        if (key == "type") continue;
        const FieldRecord* field = nullptr;
        const TypeRecord* owner = nullptr;
        for (const TypeRecord* t = &record; t && !field; t = t->base())
            for (auto& f : t->fields)
                if (f.name == key) {
                    field = &f;
                    owner = t;
                    break;
                }
        if (!field) {
            ctx.Warn(*v.Find(key), fmt::format("{} has no field \"{}\"", record.name, key));
            continue;
        }
        void* target = self;
        if (asObject && owner->cast) target = owner->cast(asObject);
        if (!target) continue;
        field->read(target, *v.Find(key), ctx);
    }
}

void CopyRecordFields(const TypeRecord& record, const Object& src, Object& dst, CloneContext& ctx) {
    for (const TypeRecord* t = &record; t; t = t->base()) {
        if (!t->cast) continue;
        const void* s = t->cast(const_cast<Object*>(&src));
        void* d = t->cast(&dst);
        if (!s || !d) continue;
        for (auto& f : t->fields) f.copy(s, d, ctx);
    }
}

void FieldTraitsImpl<PersistentEvent>::Read(const DataValue& v, PersistentEvent& out, LoadContext& ctx) {
    if (!v.IsArray()) return WarnType(ctx, v, "a list of calls");
    out.calls.clear();
    out.calls.resize(v.Size());
    for (size_t i = 0; i < v.Size(); ++i) {
        DataValue c = v.At(i);
        PersistentCall& call = out.calls[i];
        auto comp = c.Find("component");
        auto op = c.Find("operation");
        if (!comp || !op || !comp->AsString() || !op->AsString()) {
            ctx.Warn(c, "a call needs \"component\" and \"operation\" names");
            continue;
        }
        call.component = *comp->AsString();
        call.operation = *op->AsString();
        if (auto arg = c.Find("argument")) {
            if (auto b = arg->AsBool()) call.argument = *b;
            else if (arg->IsInteger()) call.argument = static_cast<int>(*arg->AsInteger());
            else if (auto d = arg->AsNumber()) call.argument = static_cast<float>(*d);
            else if (auto s = arg->AsString()) call.argument = *s;
            else ctx.Warn(*arg, "an argument must be a boolean, number or string");
        }
        if (auto target = c.Find("target")) FieldTraits<Ref<GameObject>>::Read(*target, call.target, ctx);
        else ctx.Warn(c, "a call needs a \"target\" object path");
        const TypeRecord* r = TypeRegistry::Find(call.component);
        if (!r) ctx.Warn(c, "unknown component type \"" + call.component + "\"");
        else if (!r->FindOperation(call.operation))
            ctx.Warn(c, call.component + " has no bindable operation \"" + call.operation + "\"");
    }
}

void FieldTraitsImpl<PersistentEvent>::Copy(const PersistentEvent& src, PersistentEvent& dst, CloneContext& ctx) {
    dst.calls = src.calls;
    for (auto& c : dst.calls) c.target = ctx.Remap(c.target);
}

}  // namespace engine
