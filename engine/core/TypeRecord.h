#pragma once
#include "engine/core/Object.h"
#include "engine/core/TypeName.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <variant>
#include <vector>

namespace engine {

// Designer data and copying live in the scene layer; the records only carry
// its readers and copiers, type-erased.
class DataValue;
class LoadContext;
class CloneContext;
class DataWriter;

// A constant argument of an operation bound from scene data.
using OpArg = std::variant<std::monostate, bool, int, float, std::string>;

struct FieldRecord {
    std::string name;
    std::function<void(void* self, const DataValue& value, LoadContext& ctx)> read;
    std::function<void(const void* src, void* dst, CloneContext& ctx)> copy;
    // Empty for field types that are read but never written (references,
    // assets): only saved records are written.
    std::function<void(const void* self, DataWriter& out)> write;
};

struct OperationRecord {
    enum class Arg { None, Bool, Int, Float, String };
    std::string name;
    Arg arg = Arg::None;
    std::function<void(void* self, const OpArg& arg)> call;
};

// What the engine knows of a registered type: how to make it, its designer
// fields, the operations scene data may bind, its requirements and order.
struct TypeRecord {
    enum class Kind { Component, Asset, Struct };
    std::string name;
    std::type_index type = typeid(void);
    std::type_index baseType = typeid(void);
    Kind kind = Kind::Struct;
    std::function<std::unique_ptr<Object>()> create;  // components and assets
    void* (*cast)(Object*) = nullptr;                 // Object* to this type, as void*
    std::vector<FieldRecord> fields;
    std::vector<OperationRecord> operations;
    std::vector<std::type_index> required;
    int order = 0;
    bool hasOrder = false;

    const TypeRecord* base() const;
    // Searches this type, then its bases.
    const FieldRecord* FindField(const std::string& field) const;
    const OperationRecord* FindOperation(const std::string& op) const;
    int ExecutionOrder() const;
    bool IsA(const std::string& typeName) const;
};

class TypeRegistry {
public:
    static TypeRecord& Ensure(std::type_index type);
    static const TypeRecord* Find(std::type_index type);
    static const TypeRecord* Find(const std::string& name);
    static std::vector<const TypeRecord*> All();
    // The record of an object's most derived registered type.
    static const TypeRecord* Of(const Object& object);
};

}  // namespace engine
