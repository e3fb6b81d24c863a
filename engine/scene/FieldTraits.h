#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/DataValue.h"
#include "engine/scene/DataWriter.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/TypeRegistry.h"

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class GameObject;
class Component;
class Transform;
class Asset;

// Names of an enum's members, for scene data and log lines. Specialize:
//   template <> struct EnumNames<ControlType> {
//       static constexpr std::array<const char*, 2> names{"Joystick", "Buttons"}; };
// Members are then read by name (or by number) and printed by name.
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::names; };

template <class E>
std::string EnumToString(E value) {
    if constexpr (NamedEnum<E>) {
        auto i = static_cast<size_t>(value);
        if (i < EnumNames<E>::names.size()) return EnumNames<E>::names[i];
    }
    return std::to_string(static_cast<long long>(value));
}

// A set of physics layers: a bit mask, read from a number or a list of names.
struct LayerMask {
    uint32_t value = 0;
    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
    static int NameToLayer(const std::string& name);     // -1 when unknown
    static std::string LayerToName(int layer);           // "" when unnamed
    static LayerMask GetMask(const std::vector<std::string>& names);
    bool operator==(const LayerMask&) const = default;
};

// Loads an asset by content path for a reference field; defined with Resources.
Object* LoadAssetForField(const std::string& path, LoadContext& ctx, const DataValue& at);
// A template's prototype object by name, or nullptr with a warning.
GameObject* LoadTemplateForField(const std::string& name, LoadContext& ctx, const DataValue& at);
// The first component of a type on an object (for Ref<Component type> fields).
Object* PickForReference(GameObject* go, const std::type_info& type, Object* (*cast)(Object*));
void WarnType(LoadContext& ctx, const DataValue& v, const char* expected);
// A number that does not fit the field (an int past 2147483647, a float past
// 3.4e38): refused, the default is kept.
void WarnOutOfRange(LoadContext& ctx, const DataValue& v, double low, double high);
// An integer read from designer data when it lies in [low, high]; anything else
// is warned about and gives nothing.
std::optional<long long> ReadIntegerIn(const DataValue& v, long long low, long long high, LoadContext& ctx);
// A number that rounds to a finite float.
std::optional<float> ReadFloat(const DataValue& v, LoadContext& ctx);
// Reads the fields of `self` (of record `record` and its bases) from an object.
void ReadRecordFields(const TypeRecord& record, void* self, Object* asObject, const DataValue& v, LoadContext& ctx);
void CopyRecordFields(const TypeRecord& record, const Object& src, Object& dst, CloneContext& ctx);

// How a field type is read from designer data and copied by Instantiate.
// Specialize it for value types of your own.
template <class T, class Enable = void>
struct FieldTraitsImpl {
    static_assert(sizeof(T) == 0, "no FieldTraits for this field type: specialize engine::FieldTraits");
};

template <class T>
struct FieldTraits : FieldTraitsImpl<T> {};

template <class T>
struct CopyByValue {
    static void Copy(const T& src, T& dst, CloneContext&) { dst = src; }
};

template <>
struct FieldTraitsImpl<bool> : CopyByValue<bool> {
    static void Read(const DataValue& v, bool& out, LoadContext& ctx) {
        if (auto b = v.AsBool()) out = *b;
        else if (auto i = v.AsInteger()) out = *i != 0;
        else WarnType(ctx, v, "a boolean");
    }
    static void Write(bool value, DataWriter& out) { out.Bool(value); }
};

template <class T>
struct FieldTraitsImpl<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> : CopyByValue<T> {
    static_assert(sizeof(T) < sizeof(long long) || std::is_signed_v<T>);
    static void Read(const DataValue& v, T& out, LoadContext& ctx) {
        constexpr auto low = static_cast<long long>(std::numeric_limits<T>::min());
        constexpr auto high = static_cast<long long>(std::numeric_limits<T>::max());
        if (auto i = ReadIntegerIn(v, low, high, ctx)) out = static_cast<T>(*i);
    }
    static void Write(T value, DataWriter& out) { out.Int(static_cast<long long>(value)); }
};

template <class T>
struct FieldTraitsImpl<T, std::enable_if_t<std::is_floating_point_v<T>>> : CopyByValue<T> {
    static void Read(const DataValue& v, T& out, LoadContext& ctx) {
        if constexpr (std::is_same_v<T, float>) {
            if (auto f = ReadFloat(v, ctx)) out = *f;
        } else if (auto d = v.AsNumber()) {
            out = static_cast<T>(*d);
        } else {
            WarnType(ctx, v, "a number");
        }
    }
    static void Write(T value, DataWriter& out) { out.Float(static_cast<float>(value)); }
};

template <>
struct FieldTraitsImpl<std::string> : CopyByValue<std::string> {
    static void Read(const DataValue& v, std::string& out, LoadContext& ctx) {
        if (auto s = v.AsString()) out = *s;
        else WarnType(ctx, v, "a string");
    }
    static void Write(const std::string& value, DataWriter& out) { out.String(value); }
};

template <class E>
struct FieldTraitsImpl<E, std::enable_if_t<std::is_enum_v<E>>> : CopyByValue<E> {
    static void Read(const DataValue& v, E& out, LoadContext& ctx) {
        if (v.IsNumber()) {
            // Only the members there are: a number past them would be a value
            // no switch in the game expects.
            long long count = 0;
            if constexpr (NamedEnum<E>) count = static_cast<long long>(EnumNames<E>::names.size());
            else count = static_cast<long long>(std::numeric_limits<std::underlying_type_t<E>>::max()) + 1;
            long long low = 0;
            if constexpr (!NamedEnum<E> && std::is_signed_v<std::underlying_type_t<E>>)
                low = static_cast<long long>(std::numeric_limits<std::underlying_type_t<E>>::min());
            if (auto i = ReadIntegerIn(v, low, count - 1, ctx)) out = static_cast<E>(*i);
            return;
        }
        if constexpr (NamedEnum<E>) {
            if (auto s = v.AsString()) {
                for (size_t i = 0; i < EnumNames<E>::names.size(); ++i)
                    if (*s == EnumNames<E>::names[i]) {
                        out = static_cast<E>(i);
                        return;
                    }
                ctx.Warn(v, "unknown member \"" + *s + "\"");
                return;
            }
        }
        WarnType(ctx, v, "an enum member");
    }
};

void ReadFloats(const DataValue& v, float* out, int count, LoadContext& ctx);

template <>
struct FieldTraitsImpl<Vector2> : CopyByValue<Vector2> {
    static void Read(const DataValue& v, Vector2& out, LoadContext& ctx) { ReadFloats(v, &out.x, 2, ctx); }
};
template <>
struct FieldTraitsImpl<Vector3> : CopyByValue<Vector3> {
    static void Read(const DataValue& v, Vector3& out, LoadContext& ctx) { ReadFloats(v, &out.x, 3, ctx); }
};
template <>
struct FieldTraitsImpl<Vector4> : CopyByValue<Vector4> {
    static void Read(const DataValue& v, Vector4& out, LoadContext& ctx) { ReadFloats(v, &out.x, 4, ctx); }
};
// Euler degrees [x, y, z], or a quaternion {"x","y","z","w"}.
template <>
struct FieldTraitsImpl<Quaternion> : CopyByValue<Quaternion> {
    static void Read(const DataValue& v, Quaternion& out, LoadContext& ctx);
};
// "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] in 0..1.
template <>
struct FieldTraitsImpl<Color> : CopyByValue<Color> {
    static void Read(const DataValue& v, Color& out, LoadContext& ctx);
};
// A number, or a list of layer names.
template <>
struct FieldTraitsImpl<LayerMask> : CopyByValue<LayerMask> {
    static void Read(const DataValue& v, LayerMask& out, LoadContext& ctx);
};

template <class T>
struct FieldTraitsImpl<std::vector<T>> {
    static void Read(const DataValue& v, std::vector<T>& out, LoadContext& ctx) {
        if (!v.IsArray()) {
            WarnType(ctx, v, "a list");
            return;
        }
        // A list of numbers with one that does not fit is refused whole: half
        // a list is not what the file meant.
        std::vector<T> before;
        if constexpr (std::is_arithmetic_v<T>) before = out;
        size_t refused = ctx.refusals().size();
        // Sized first so that references resolved later point at stable elements.
        out.clear();
        out.resize(v.Size());
        for (size_t i = 0; i < v.Size(); ++i) FieldTraits<T>::Read(v.At(i), out[i], ctx);
        if constexpr (std::is_arithmetic_v<T>)
            if (ctx.refusals().size() != refused) out = std::move(before);
    }
    static void Copy(const std::vector<T>& src, std::vector<T>& dst, CloneContext& ctx) {
        dst.clear();
        dst.resize(src.size());
        for (size_t i = 0; i < src.size(); ++i) FieldTraits<T>::Copy(src[i], dst[i], ctx);
    }
    static void Write(const std::vector<T>& values, DataWriter& out)
        requires detail::WritableField<T>
    {
        out.BeginList();
        for (const T& v : values) FieldTraits<T>::Write(v, out);
        out.EndList();
    }
};

template <class T, size_t N>
struct FieldTraitsImpl<std::array<T, N>> {
    static void Read(const DataValue& v, std::array<T, N>& out, LoadContext& ctx) {
        if (!v.IsArray() || v.Size() != N) {
            WarnType(ctx, v, ("a list of " + std::to_string(N)).c_str());
            return;
        }
        for (size_t i = 0; i < N; ++i) FieldTraits<T>::Read(v.At(i), out[i], ctx);
    }
    static void Copy(const std::array<T, N>& src, std::array<T, N>& dst, CloneContext& ctx) {
        for (size_t i = 0; i < N; ++i) FieldTraits<T>::Copy(src[i], dst[i], ctx);
    }
};

// References:
// - to objects and components of the same file: a path string "Root/Child";
// - to a template's object: {"template": "Name"};
// - to assets (settings, sprites, sounds): a content path, "Settings/Settings_Developer".
template <class T>
struct FieldTraitsImpl<Ref<T>> {
    static void Read(const DataValue& v, Ref<T>& out, LoadContext& ctx) {
        if (v.IsNull()) {
            out.Reset();
            return;
        }
        if constexpr (std::is_base_of_v<Asset, T>) {
            auto path = v.AsString();
            if (auto obj = v.Find("asset")) path = obj->AsString();
            if (!path) return WarnType(ctx, v, "an asset path");
            Object* asset = LoadAssetForField(*path, ctx, v);
            if (!asset) return;
            T* typed = dynamic_cast<T*>(asset);
            if (!typed) return ctx.Warn(v, "asset \"" + *path + "\" is a " + asset->TypeName() + ", not a " +
                                              ShortTypeName<T>());
            out = Ref<T>(typed);
        } else {
            if (auto tmpl = v.Find("template")) {
                auto name = tmpl->AsString();
                if (!name) return WarnType(ctx, *tmpl, "a template name");
                GameObject* proto = LoadTemplateForField(*name, ctx, v);
                if (proto) Assign(proto, out, ctx, v.path());
                return;
            }
            auto path = v.AsString();
            if (!path) return WarnType(ctx, v, "an object path");
            std::string at = v.path();
            ctx.ResolveLater(*path, at, [&out, &ctx, at](GameObject* go) { Assign(go, out, ctx, at); });
        }
    }
    static void Copy(const Ref<T>& src, Ref<T>& dst, CloneContext& ctx) { dst = ctx.Remap(src); }

private:
    static void Assign(GameObject* go, Ref<T>& out, LoadContext& ctx, const std::string& at) {
        Object* picked = PickForReference(go, typeid(T), [](Object* o) -> Object* {
            return dynamic_cast<T*>(o) ? o : nullptr;
        });
        if (!picked) return ctx.Warn(at, "the object has no " + ShortTypeName<T>());
        out = Ref<T>(dynamic_cast<T*>(picked));
    }
};

// Nested records with a static Describe (registered with ENGINE_STRUCT).
template <class T>
struct FieldTraitsImpl<T, std::enable_if_t<std::is_class_v<T> && detail::Describable<T> &&
                                           !std::is_base_of_v<Object, T>>> {
    static void Read(const DataValue& v, T& out, LoadContext& ctx) {
        if (!v.IsObject()) return WarnType(ctx, v, "an object");
        const TypeRecord* r = TypeRegistry::Find(typeid(T));
        if (!r) return ctx.Warn(v, ShortTypeName<T>() + " is not registered (ENGINE_STRUCT)");
        ReadRecordFields(*r, &out, nullptr, v, ctx);
    }
    static void Copy(const T& src, T& dst, CloneContext& ctx) {
        dst = src;
        const TypeRecord* r = TypeRegistry::Find(typeid(T));
        if (!r) return;
        for (const TypeRecord* t = r; t; t = t->base())
            for (auto& f : t->fields) f.copy(&src, &dst, ctx);
    }
};

}  // namespace engine

#include "engine/core/PersistentEvent.h"

namespace engine {

// [{"target": "Canvas/Screen", "component": "LevelEndUI", "operation": "Next", "argument": 1}, ...]
template <>
struct FieldTraitsImpl<PersistentEvent> {
    static void Read(const DataValue& v, PersistentEvent& out, LoadContext& ctx);
    static void Copy(const PersistentEvent& src, PersistentEvent& dst, CloneContext& ctx);
};

}  // namespace engine
