#pragma once
#include "engine/core/Log.h"
#include "engine/core/TypeRecord.h"

#include <functional>
#include <string>
#include <type_traits>

namespace engine {

class Component;
template <class T> struct FieldTraits;

namespace detail {
template <class M>
concept WritableField = requires(const M& value, DataWriter& out) { FieldTraits<M>::Write(value, out); };
}  // namespace detail

// The values a designer number may take: counts, sizes and speeds that the
// game loops over or divides by. A value outside is brought to the nearest
// end with a warning naming the file and the place.
struct FieldLimits {
    double min;
    double max;
};
// Warns that `value` at `at` was brought to `limit`.
void WarnLimited(LoadContext& ctx, const DataValue& at, double value, double limit);

// The builder handed to a type's static Describe function: it fills the
// core's TypeRecord with readers and copiers made from FieldTraits.
template <class T>
class TypeInfo {
public:
    explicit TypeInfo(TypeRecord& record) : _r(record) {}

    template <class B>
    TypeInfo& Base() {
        static_assert(std::is_base_of_v<B, T>);
        _r.baseType = typeid(B);
        return *this;
    }

    template <class M>
    TypeInfo& Field(const std::string& name, M T::*member) {
        CheckName(name);
        FieldRecord f;
        f.name = name;
        f.read = [member](void* self, const DataValue& v, LoadContext& ctx) {
            FieldTraits<M>::Read(v, static_cast<T*>(self)->*member, ctx);
        };
        f.copy = [member](const void* src, void* dst, CloneContext& ctx) {
            FieldTraits<M>::Copy(static_cast<const T*>(src)->*member, static_cast<T*>(dst)->*member, ctx);
        };
        if constexpr (detail::WritableField<M>)
            f.write = [member](const void* self, DataWriter& out) {
                FieldTraits<M>::Write(static_cast<const T*>(self)->*member, out);
            };
        _r.fields.push_back(std::move(f));
        return *this;
    }

    // A number field with the values it may take (see FieldLimits).
    template <class M>
    TypeInfo& Field(const std::string& name, M T::*member, FieldLimits limits) {
        static_assert(std::is_arithmetic_v<M>, "limits apply to number fields");
        Field(name, member);
        _r.fields.back().read = [member, limits](void* self, const DataValue& v, LoadContext& ctx) {
            M& field = static_cast<T*>(self)->*member;
            M value = field;
            FieldTraits<M>::Read(v, value, ctx);
            double d = static_cast<double>(value);
            double limit = d < limits.min ? limits.min : d > limits.max ? limits.max : d;
            if (limit != d) {
                WarnLimited(ctx, v, d, limit);
                value = static_cast<M>(limit);
            }
            field = value;
        };
        return *this;
    }

    // A field read and written through accessors (flags whose change must
    // run code, such as a collider's trigger switch).
    template <class V, class G, class S>
    TypeInfo& Property(const std::string& name, G getter, S setter) {
        CheckName(name);
        FieldRecord f;
        f.name = name;
        f.read = [getter, setter](void* self, const DataValue& v, LoadContext& ctx) {
            T* t = static_cast<T*>(self);
            V value = (t->*getter)();
            FieldTraits<V>::Read(v, value, ctx);
            (t->*setter)(value);
        };
        f.copy = [getter, setter](const void* src, void* dst, CloneContext& ctx) {
            const T* s = static_cast<const T*>(src);
            T* d = static_cast<T*>(dst);
            V value = (d->*getter)();
            FieldTraits<V>::Copy((s->*getter)(), value, ctx);
            (d->*setter)(value);
        };
        _r.fields.push_back(std::move(f));
        return *this;
    }

    TypeInfo& Operation(const std::string& name, void (T::*op)()) {
        return AddOp(name, OperationRecord::Arg::None,
                     [op](void* self, const OpArg&) { (static_cast<T*>(self)->*op)(); });
    }
    TypeInfo& Operation(const std::string& name, void (T::*op)(bool)) {
        return AddOp(name, OperationRecord::Arg::Bool, [op](void* self, const OpArg& a) {
            (static_cast<T*>(self)->*op)(std::holds_alternative<bool>(a) ? std::get<bool>(a) : false);
        });
    }
    TypeInfo& Operation(const std::string& name, void (T::*op)(int)) {
        return AddOp(name, OperationRecord::Arg::Int, [op](void* self, const OpArg& a) {
            (static_cast<T*>(self)->*op)(std::holds_alternative<int>(a) ? std::get<int>(a) : 0);
        });
    }
    TypeInfo& Operation(const std::string& name, void (T::*op)(float)) {
        return AddOp(name, OperationRecord::Arg::Float, [op](void* self, const OpArg& a) {
            float v = std::holds_alternative<float>(a) ? std::get<float>(a)
                      : std::holds_alternative<int>(a) ? static_cast<float>(std::get<int>(a)) : 0.0f;
            (static_cast<T*>(self)->*op)(v);
        });
    }
    TypeInfo& Operation(const std::string& name, void (T::*op)(const std::string&)) {
        return AddOp(name, OperationRecord::Arg::String, [op](void* self, const OpArg& a) {
            (static_cast<T*>(self)->*op)(std::holds_alternative<std::string>(a) ? std::get<std::string>(a) : "");
        });
    }

    template <class U>
    TypeInfo& Requires() {
        _r.required.push_back(typeid(U));
        return *this;
    }
    TypeInfo& Order(int order) {
        _r.order = order;
        _r.hasOrder = true;
        return *this;
    }

private:
    // In scene data "type" names the component or asset type itself.
    void CheckName(const std::string& name) const {
        if (name == "type" && _r.kind != TypeRecord::Kind::Struct)
            Log::Error(_r.name + ": a field may not be called \"type\" (scene data uses it for the type name)");
    }
    TypeInfo& AddOp(const std::string& name, OperationRecord::Arg arg,
                    std::function<void(void*, const OpArg&)> call) {
        _r.operations.push_back({name, arg, std::move(call)});
        return *this;
    }
    TypeRecord& _r;
};

namespace detail {
template <class T>
concept Describable = requires(TypeInfo<T>& info) { T::Describe(info); };

template <class T>
TypeRecord& RegisterCommon(TypeRecord::Kind kind) {
    TypeRecord& r = TypeRegistry::Ensure(typeid(T));
    r.kind = kind;
    if constexpr (std::is_base_of_v<Object, T>) {
        r.cast = [](Object* o) -> void* { return static_cast<void*>(dynamic_cast<T*>(o)); };
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            r.create = [] { return std::unique_ptr<Object>(new T()); };
    }
    if constexpr (Describable<T>) {
        TypeInfo<T> info(r);
        T::Describe(info);
    }
    return r;
}
}  // namespace detail

template <class T> bool RegisterComponent() { detail::RegisterCommon<T>(TypeRecord::Kind::Component); return true; }
template <class T> bool RegisterAsset() { detail::RegisterCommon<T>(TypeRecord::Kind::Asset); return true; }
template <class T> bool RegisterStruct() { detail::RegisterCommon<T>(TypeRecord::Kind::Struct); return true; }

}  // namespace engine

#define ENGINE_DETAIL_CONCAT2(a, b) a##b
#define ENGINE_DETAIL_CONCAT(a, b) ENGINE_DETAIL_CONCAT2(a, b)
// Registers a type for scene data; put it in the type's .cpp, outside any namespace.
#define ENGINE_COMPONENT(T) \
    static const bool ENGINE_DETAIL_CONCAT(engine_registered_, __LINE__) = ::engine::RegisterComponent<T>();
#define ENGINE_ASSET(T) \
    static const bool ENGINE_DETAIL_CONCAT(engine_registered_, __LINE__) = ::engine::RegisterAsset<T>();
#define ENGINE_STRUCT(T) \
    static const bool ENGINE_DETAIL_CONCAT(engine_registered_, __LINE__) = ::engine::RegisterStruct<T>();

// Field<M> reads and copies through FieldTraits<M>: whoever describes a type
// needs the traits too.
#include "engine/scene/FieldTraits.h"
