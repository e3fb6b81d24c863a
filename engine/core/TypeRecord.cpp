/*
 * Holds one record per registered type, found by type or by short name, and answers questions
 * about a type by walking from its record up through its bases. Registration calls Ensure and
 * fills in the record it returns; lookups hand out const pointers into the same registry.
 */
#include "engine/core/TypeRecord.h"

#include "engine/core/Log.h"

#include <map>
#include <mutex>
#include <unordered_map>

namespace engine {
namespace {

// byType owns the records; byName points at them. Each record is its own allocation, so its
// address survives growth of the map.
struct Registry {
    std::unordered_map<std::type_index, std::unique_ptr<TypeRecord>> byType;
    std::map<std::string, TypeRecord*> byName;
};

Registry& R() {
    // Built on first use, so registration from static initialisers works in whatever order they
    // run.
    static Registry r;
    return r;
}

}  // namespace

TypeRecord& TypeRegistry::Ensure(std::type_index type) {
    auto& reg = R();
    auto it = reg.byType.find(type);
    if (it != reg.byType.end()) return *it->second;
    auto rec = std::make_unique<TypeRecord>();
    rec->type = type;
    rec->name = ShortTypeName(type);
    TypeRecord& ref = *rec;
    reg.byType.emplace(type, std::move(rec));
    // emplace keeps an existing entry, so the first type holds the name; the second can still be
    // found by its type.
    auto [pos, inserted] = reg.byName.emplace(ref.name, &ref);
    if (!inserted) Log::Warning("Two registered types share the name \"" + ref.name + "\"; scene data finds the first");
    return ref;
}

const TypeRecord* TypeRegistry::Find(std::type_index type) {
    auto& reg = R();
    auto it = reg.byType.find(type);
    return it == reg.byType.end() ? nullptr : it->second.get();
}

const TypeRecord* TypeRegistry::Find(const std::string& name) {
    auto& reg = R();
    auto it = reg.byName.find(name);
    return it == reg.byName.end() ? nullptr : it->second;
}

std::vector<const TypeRecord*> TypeRegistry::All() {
    std::vector<const TypeRecord*> out;
    // Goes by name, so the result is sorted, and a type whose name was already taken is left out.
    for (auto& [name, rec] : R().byName) out.push_back(rec);
    return out;
}

// typeid on a reference gives the object's dynamic type. The lookup is exact: an unregistered
// subclass yields null, not its base's record.
const TypeRecord* TypeRegistry::Of(const Object& object) { return Find(std::type_index(typeid(object))); }

const TypeRecord* TypeRecord::base() const {
    // void stands for "no base". A base that was not registered also gives null and ends the walks
    // below.
    if (baseType == std::type_index(typeid(void))) return nullptr;
    return TypeRegistry::Find(baseType);
}

const FieldRecord* TypeRecord::FindField(const std::string& field) const {
    // The nearest type wins, so a derived field hides one of the same name in a base.
    for (const TypeRecord* t = this; t; t = t->base())
        for (auto& f : t->fields)
            if (f.name == field) return &f;
    return nullptr;
}

const OperationRecord* TypeRecord::FindOperation(const std::string& op) const {
    for (const TypeRecord* t = this; t; t = t->base())
        for (auto& o : t->operations)
            if (o.name == op) return &o;
    return nullptr;
}

int TypeRecord::ExecutionOrder() const {
    // hasOrder tells an explicit order of 0, which overrides the base's, from no order at all.
    for (const TypeRecord* t = this; t; t = t->base())
        if (t->hasOrder) return t->order;
    return 0;
}

bool TypeRecord::IsA(const std::string& typeName) const {
    for (const TypeRecord* t = this; t; t = t->base())
        if (t->name == typeName) return true;
    return false;
}

}  // namespace engine
